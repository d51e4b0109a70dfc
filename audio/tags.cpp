#include "audio/tags.h"

#include "audio/debuglog.h"

namespace audio {

namespace {
// Distinct texts of one stream stop being taken in beyond this: a station that
// changes its title every minute needs a few hundred kilobytes a week, while a
// server flooding new texts must not grow us without end.
constexpr size_t maxBytes = 16 * 1024 * 1024;
} // namespace

bool TagStore::store(int type, std::string bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = texts_.find(bytes);
    if (it == texts_.end()) {
        if (bytes_ + bytes.size() > maxBytes) {
            debugLog("tag store full, text dropped");
            return false;
        }
        bytes_ += bytes.size();
        it = texts_.insert(std::move(bytes)).first;
    }
    current_[type] = &*it;
    return true;
}

bool TagStore::setText(int type, const std::string &text)
{
    return store(type, text);
}

bool TagStore::setList(int type, const std::vector<std::string> &items)
{
    std::string bytes;
    for (const auto &item : items) {
        bytes += item;
        bytes += '\0';
    }
    // The std::string's own terminator ends the list with an empty string.
    return store(type, std::move(bytes));
}

const char *TagStore::get(int type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = current_.find(type);
    return it == current_.end() ? nullptr : it->second->c_str();
}

} // namespace audio
