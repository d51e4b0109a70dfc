// Splits a Shoutcast/Icecast byte stream into audio bytes and metadata
// blocks: after every `interval` audio bytes comes one length byte (times 16)
// and that many bytes of metadata text, padded with NULs. Some servers put a
// block before the first audio byte; it is dropped, neither audio nor text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

class IcyMetadataSplitter
{
public:
    // interval 0 = the stream carries no metadata.
    explicit IcyMetadataSplitter(size_t interval)
        : interval_(interval), state_(interval > 0 ? State::Start : State::Audio),
          audioLeft_(interval)
    {}

    // Appends the audio bytes of data to *audio and each complete, non-empty
    // metadata text to *texts (trailing NULs removed).
    void feed(const uint8_t *data, size_t size, std::vector<uint8_t> *audio,
              std::vector<std::string> *texts);

    // Parses an icy-metaint header value; 0 when absent or not a sane interval.
    static size_t parseInterval(const std::string &value);

private:
    enum class State
    {
        Start, // the first bytes: a metadata block or audio?
        Audio,
        Length,
        Text
    };
    enum class StartKind
    {
        Block,
        Audio,
        Undecided
    };
    // What the bytes seen at the start are, as far as they tell.
    StartKind classifyStart() const;

    size_t interval_;
    State state_;
    size_t audioLeft_; // audio bytes until the next length byte
    size_t textLeft_ = 0;
    std::string text_;      // the block being collected
    std::string start_;     // Start: the bytes seen so far
    bool dropText_ = false; // the block being collected came before any audio
};

} // namespace audio
