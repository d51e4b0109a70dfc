// The tags of one channel. Network and decoder threads replace them; any
// thread reads them. Every text handed out is kept, unchanged, for the life
// of the store (see BASS_ChannelGetTags for the rule callers rely on).
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace audio {

class TagStore
{
public:
    // One text (META). False when the store is full and the tag keeps its
    // previous value.
    bool setText(int type, const std::string &text);
    // A list of strings, stored NUL-separated and ended by an empty string.
    bool setList(int type, const std::vector<std::string> &items);
    // Null when the channel has no such tag.
    const char *get(int type) const;

private:
    bool store(int type, std::string bytes);

    mutable std::mutex mutex_;
    // Set nodes never move, so their texts stay put; a repeated text is kept once.
    std::set<std::string> texts_;                // guarded by mutex_
    std::map<int, const std::string *> current_; // guarded by mutex_
    size_t bytes_ = 0;                           // guarded by mutex_
};

} // namespace audio
