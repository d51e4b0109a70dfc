// The library thread that runs sync callbacks, in the order they were
// posted. Callers never run user code on their own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace audio {

class SyncDispatcher
{
public:
    SyncDispatcher();
    ~SyncDispatcher(); // runs nothing more; joins the thread

    // Queues a task for the channel; any thread.
    void post(uint32_t channel, std::function<void()> task);
    // Drops the channel's queued tasks and waits for its running task to end,
    // unless called from that task itself. Nothing posted before returns runs
    // afterwards.
    void cancel(uint32_t channel);
    bool onDispatcherThread() const { return std::this_thread::get_id() == threadId_; }

private:
    struct Task
    {
        uint32_t channel;
        std::function<void()> call;
    };
    // Shared with the thread, so that the thread may outlive this object when
    // the library is freed from inside a callback.
    struct State
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<Task> queue; // guarded by mutex
        uint32_t running = 0;   // channel of the task being run; guarded by mutex
        bool stopping = false;  // guarded by mutex
    };
    static void run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_;
    std::thread::id threadId_;
};

} // namespace audio
