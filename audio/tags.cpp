#include "audio/tags.h"

namespace audio {

namespace {
// Replaced texts stay readable this long for callers that still hold a
// pointer, e.g. a sync callback reading the tag while newer ones arrive. The
// count limit bounds memory even for a server that floods metadata.
constexpr auto keepRetiredFor = std::chrono::seconds(5);
constexpr size_t maxRetired = 512;
} // namespace

void TagStore::store(int type, std::string bytes)
{
    auto next = std::make_shared<const std::string>(std::move(bytes));
    std::lock_guard<std::mutex> lock(mutex_);
    auto &slot = current_[type];
    const auto now = std::chrono::steady_clock::now();
    if (slot)
        retired_.push_back(Retired{slot, now});
    while (!retired_.empty() &&
           (retired_.size() > maxRetired || now - retired_.front().since > keepRetiredFor))
        retired_.pop_front();
    slot = std::move(next);
}

void TagStore::setText(int type, const std::string &text)
{
    store(type, text);
}

void TagStore::setList(int type, const std::vector<std::string> &items)
{
    std::string bytes;
    for (const auto &item : items) {
        bytes += item;
        bytes += '\0';
    }
    // The std::string's own terminator ends the list with an empty string.
    store(type, std::move(bytes));
}

const char *TagStore::get(int type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = current_.find(type);
    return it == current_.end() ? nullptr : it->second->c_str();
}

} // namespace audio
