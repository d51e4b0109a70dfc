// The tags of one channel. Network and decoder threads replace them; any
// thread reads them. A returned pointer stays valid for at least a few
// seconds after the tag changed (retired texts are kept for a while, within a
// fixed count) and until the channel is freed.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

class TagStore
{
public:
    // One text (META).
    void setText(int type, const std::string &text);
    // A list of strings, stored NUL-separated and ended by an empty string.
    void setList(int type, const std::vector<std::string> &items);
    // Null when the channel has no such tag.
    const char *get(int type) const;
    bool has(int type) const { return get(type) != nullptr; }

private:
    void store(int type, std::string bytes);

    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<const std::string>> current_; // guarded by mutex_
    struct Retired
    {
        std::shared_ptr<const std::string> text;
        std::chrono::steady_clock::time_point since;
    };
    std::deque<Retired> retired_; // guarded by mutex_
};

} // namespace audio
