/*
 * Separates a radio byte stream into audio and metadata text with a state machine that can stop
 * and resume at any byte. The state, the counts of bytes still due and the partly collected text
 * live in members, so chunks may be cut anywhere but must arrive in order. The first bytes are
 * held back until classifyStart can name them, then replayed through feed in the state that fits.
 */
#include "audio/icymetadata.h"

#include <algorithm>
#include <cctype>

namespace audio {

namespace {
// Real servers use 8 KB to 64 KB. Anything far beyond that is not a metadata
// interval we can trust, so the stream is read as plain audio.
constexpr size_t maxInterval = 1024 * 1024;

// What a block at the very start begins with, after its length byte.
constexpr const char *blockStarts[] = {"streamtitle=", "streamurl="};
} // namespace

// Blanks are skipped wherever they stand, so "16 000" gives 16000, while a sign, comma or letter
// rejects the whole value.
size_t IcyMetadataSplitter::parseInterval(const std::string &value)
{
    size_t result = 0;
    bool digits = false;
    for (char c : value) {
        if (c == ' ' || c == '\t')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        digits = true;
        result = result * 10 + static_cast<size_t>(c - '0');
        // Checked after each digit, so result is at most maxInterval before the next
        // multiplication and cannot overflow, however long the value is.
        if (result > maxInterval)
            return 0;
    }
    return digits ? result : 0;
}

// Compares only the bytes that are there, ignoring case: after the length byte, "Stre" fits the
// first key and stays Undecided, while "StreamU" fails it and is tried against the second. start_
// must hold at least one byte.
IcyMetadataSplitter::StartKind IcyMetadataSplitter::classifyStart() const
{
    if (start_[0] == '\0') // a zero length byte cannot be told from audio
        return StartKind::Audio;
    const std::string rest = start_.substr(1);
    for (const char *key : blockStarts) {
        const std::string k(key);
        const size_t n = std::min(rest.size(), k.size());
        bool same = true;
        for (size_t i = 0; i < n && same; ++i)
            same = std::tolower(static_cast<unsigned char>(rest[i])) == k[i];
        if (same)
            return rest.size() >= k.size() ? StartKind::Block : StartKind::Undecided;
    }
    return StartKind::Audio;
}

void IcyMetadataSplitter::feed(const uint8_t *data, size_t size, std::vector<uint8_t> *audio,
                               std::vector<std::string> *texts)
{
    if (interval_ == 0) {
        audio->insert(audio->end(), data, data + size);
        return;
    }
    size_t pos = 0;
    while (pos < size) {
        switch (state_) {
        case State::Start: {
            start_ += static_cast<char>(data[pos++]);
            const StartKind kind = classifyStart();
            if (kind == StartKind::Undecided)
                break;
            // start_ is emptied and state_ changed before the nested call; otherwise the replayed
            // bytes would be collected as a start again.
            std::string seen;
            seen.swap(start_);
            state_ = kind == StartKind::Block ? State::Length : State::Audio;
            dropText_ = kind == StartKind::Block;
            feed(reinterpret_cast<const uint8_t *>(seen.data()), seen.size(), audio, texts);
            break;
        }
        case State::Audio: {
            const size_t n = std::min(audioLeft_, size - pos);
            audio->insert(audio->end(), data + pos, data + pos + n);
            pos += n;
            audioLeft_ -= n;
            if (audioLeft_ == 0)
                state_ = State::Length;
            break;
        }
        case State::Length:
            // A length byte of 3 announces 48 bytes of text; 0 means no text, and the next
            // interval begins at once.
            textLeft_ = size_t(data[pos++]) * 16;
            text_.clear();
            if (textLeft_ == 0) {
                state_ = State::Audio;
                audioLeft_ = interval_;
            } else {
                state_ = State::Text;
            }
            break;
        case State::Text: {
            const size_t n = std::min(textLeft_, size - pos);
            text_.append(reinterpret_cast<const char *>(data + pos), n);
            pos += n;
            textLeft_ -= n;
            if (textLeft_ == 0) {
                // The text ends at the first NUL, so a block of nothing but NULs becomes empty and
                // is not reported.
                const auto end = text_.find('\0');
                if (end != std::string::npos)
                    text_.erase(end);
                if (!text_.empty() && !dropText_)
                    texts->push_back(text_);
                dropText_ = false;
                state_ = State::Audio;
                audioLeft_ = interval_;
            }
            break;
        }
        }
    }
}

} // namespace audio
