// Wakes a thread that waits for the output callback to take samples. The
// callback side only exchanges an atomic and, when someone waits, posts a
// semaphore: no lock, no allocation. Waiters re-check their condition, so a
// spare wake-up is harmless.
#pragma once

#include <atomic>
#include <cerrno>

#include <semaphore.h>

namespace audio {

class OutputSignal
{
public:
    OutputSignal() { sem_init(&sem_, 0, 0); }
    ~OutputSignal() { sem_destroy(&sem_); }
    OutputSignal(const OutputSignal &) = delete;
    OutputSignal &operator=(const OutputSignal &) = delete;

    // Any thread, the real-time one included: wakes the waiter if there is one.
    void notify()
    {
        order_.fetch_add(1, std::memory_order_seq_cst);
        if (waiting_.exchange(false, std::memory_order_acq_rel))
            sem_post(&sem_);
    }
    // Wakes the waiter even if it is about to block (used on abort).
    void wake()
    {
        waiting_.store(false, std::memory_order_release);
        sem_post(&sem_);
    }

    // One waiting thread at a time: blocks until ready() holds. ready() must
    // become true through a change followed by notify() or wake().
    template <typename Ready> void wait(Ready ready)
    {
        while (!ready()) {
            waiting_.store(true, std::memory_order_seq_cst);
            // Both sides step order_ between their write and their read:
            // either the notifier sees the flag, or we see its change here.
            order_.fetch_add(1, std::memory_order_seq_cst);
            if (ready())
                return;
            while (sem_wait(&sem_) != 0 && errno == EINTR) {
            }
        }
    }

private:
    sem_t sem_;
    std::atomic<bool> waiting_{false};
    std::atomic<unsigned> order_{0}; // a fence both threads can see (and sanitizers too)
};

} // namespace audio
