// Splits a Shoutcast/Icecast byte stream into audio bytes and metadata
// blocks: after every `interval` audio bytes comes one length byte (times 16)
// and that many bytes of metadata text, padded with NULs.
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
    explicit IcyMetadataSplitter(size_t interval) : interval_(interval), audioLeft_(interval) {}

    // Appends the audio bytes of data to *audio and each complete, non-empty
    // metadata text to *texts (trailing NULs removed).
    void feed(const uint8_t *data, size_t size, std::vector<uint8_t> *audio,
              std::vector<std::string> *texts);

    // Parses an icy-metaint header value; 0 when absent or not a sane interval.
    static size_t parseInterval(const std::string &value);

private:
    enum class State
    {
        Audio,
        Length,
        Text
    };
    size_t interval_;
    State state_ = State::Audio;
    size_t audioLeft_; // audio bytes until the next length byte
    size_t textLeft_ = 0;
    std::string text_; // the block being collected
};

} // namespace audio
