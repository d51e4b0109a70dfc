// The library thread that finishes freed streams: it joins their threads and
// releases their memory, so that BASS_StreamFree returns at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace audio {

class Reaper
{
public:
    Reaper();
    ~Reaper(); // runs every task posted so far, then joins the thread
    Reaper(const Reaper &) = delete;
    Reaper &operator=(const Reaper &) = delete;

    // Any thread; tasks run in the order they were posted.
    void post(std::function<void()> task);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_; // guarded by mutex_
    bool stopping_ = false;                   // guarded by mutex_
    std::thread thread_;
};

} // namespace audio
