// The pauses between reconnect attempts after a lost connection.
#pragma once

// 0.5 s, doubling up to 30 s; back to 0.5 s once a connection succeeds.
class ReconnectBackoff
{
public:
    int nextDelayMs();
    void reset()
    {
        delayMs = kFirstMs;
        attempts = 0;
    }
    // The attempt after the first pause is the first one.
    bool isFirstAttempt() const { return attempts <= 1; }

private:
    static constexpr int kFirstMs = 500;
    static constexpr int kLongestMs = 30000;
    int delayMs = kFirstMs;
    int attempts = 0;
};
