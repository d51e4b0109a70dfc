/*
 * Runs posted tasks one by one on a single thread, which leaves only when it is stopping and the
 * queue is empty.
 */
#include "audio/reaper.h"

namespace audio {

Reaper::Reaper() : thread_([this] { run(); }) {}

Reaper::~Reaper()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Reaper::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void Reaper::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty())
            return; // stopping, and nothing is left
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // The task runs unlocked, so that other threads can post meanwhile and a task can call
        // post() itself without a deadlock.
        lock.unlock();
        task();
        task = nullptr; // what it holds goes on this thread too
        lock.lock();
    }
}

} // namespace audio
