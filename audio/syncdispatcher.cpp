/*
 * Runs posted tasks one at a time on a single thread: post() queues under the mutex and wakes
 * run(), which takes the front task and calls it unlocked. cancel() and the destructor meet that
 * loop through State, which the thread co-owns.
 */
#include "audio/syncdispatcher.h"

#include <algorithm>

namespace audio {

SyncDispatcher::SyncDispatcher() : thread_(&SyncDispatcher::run, state_)
{
    threadId_ = thread_.get_id();
}

SyncDispatcher::~SyncDispatcher()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
        state_->queue.clear();
    }
    state_->wake.notify_all();
    if (onDispatcherThread())
        thread_.detach(); // freed from inside a callback: the thread ends after it
    else
        thread_.join();
}

void SyncDispatcher::post(uint32_t channel, std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->stopping)
            return;
        state_->queue.push_back(Task{channel, std::move(task)});
    }
    state_->wake.notify_one();
}

void SyncDispatcher::cancel(uint32_t channel)
{
    std::unique_lock<std::mutex> lock(state_->mutex);
    auto &queue = state_->queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [channel](const Task &t) { return t.channel == channel; }),
                queue.end());
    // A task that cancels its own channel would wait for ever below, since running is reset only
    // after that task returns.
    if (onDispatcherThread())
        return;
    state_->idle.wait(lock, [&] { return state_->running != channel; });
}

void SyncDispatcher::run(std::shared_ptr<State> state)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
        if (state->stopping)
            return;
        Task task = std::move(state->queue.front());
        state->queue.pop_front();
        state->running = task.channel;
        // Unlocked so that the task may itself call post() or cancel(), which take this mutex.
        lock.unlock();
        task.call();
        task.call = nullptr; // release captures before waiters are told
        lock.lock();
        state->running = 0;
        state->idle.notify_all();
    }
}

} // namespace audio
