// What of one stream the listener has heard. The network thread hands over the
// audio bytes as they come and the metadata at its place among them; the
// decoder thread tells where each packet's bytes begin and where its samples
// go in the playback ring, and how far the output has taken the ring. From
// that the timeline gives the bytes back (to the recording of the station's
// own format) and runs the track changes once their first sample is heard, as
// the modelled library runs syncs without the mix-time flag.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace audio {

class HeardTimeline
{
public:
    using Event = std::function<void()>;
    using Bytes = std::function<void(const uint8_t *, size_t)>;

    // Receives the bytes once heard; on the decoder thread, set before it runs.
    explicit HeardTimeline(Bytes heardBytes) : heardBytes_(std::move(heardBytes)) {}

    // Network thread: the next audio bytes, metadata removed.
    void addBytes(const uint8_t *data, size_t size);
    // With a time shift the bytes come from the reader instead, as it reads
    // them (so that what waits in the store is not held in memory too): the
    // network thread only counts what arrived, for the events' places...
    void addReceived(size_t size);
    // ...and the decoder thread hands over what it read from stream position
    // `position` on. A position elsewhere than the last one's end is a jump:
    // what waited there is dropped.
    void addBytesAt(uint64_t position, const uint8_t *data, size_t size);
    // Network thread: the bytes before this stream position will never be
    // heard (the time shift dropped them unheard); they are not kept.
    void dropBytesBefore(uint64_t position);
    // Network thread: an event that belongs to the audio from the next byte on
    // (or from the start, for the stream's first). Returns that byte's position.
    uint64_t addEventAtByte(Event event);
    // Decoder thread: the input jumped to bytePos, whose sound begins at
    // ringSample (a jump in the time shift). What waited to be heard goes;
    // `current` (if any) runs as that sample is heard, the `later` events at
    // their bytes, in order.
    void restart(uint64_t bytePos, uint64_t ringSample,
                 std::vector<std::pair<uint64_t, Event>> later, Event current);
    // Any thread: the stream position of the packet heard now.
    uint64_t heardByte() const;

    // Any thread: a copy of the next bytes not heard yet, at most max of them;
    // bytes on their way to heardBytes_ at that moment count as not heard yet.
    std::vector<uint8_t> bytesAhead(size_t max);

    // Decoder thread: a packet of the stream begins at byte bytePos (-1: not
    // known) and its samples at ringSample in the playback ring.
    void packetAt(int64_t bytePos, uint64_t ringSample);
    // Decoder thread: an event that belongs to the audio from this ring sample on.
    void addEventAtSample(uint64_t ringSample, Event event);
    // Decoder thread: the output has taken the ring up to this sample. Gives the
    // bytes up to the packet being heard and runs the events that are due, in
    // their order.
    void heardUpTo(uint64_t ringSample);
    // Decoder thread: the ring sample of the next event waiting to be heard;
    // UINT64_MAX when none waits.
    uint64_t nextEventSample();
    // Decoder thread: the stream ended and was heard to its end; every byte goes
    // and every event left runs.
    void finish();

private:
    struct Checkpoint
    {
        uint64_t byte;
        uint64_t sample;
    };
    struct Timed
    {
        uint64_t position; // byte or sample
        Event event;
    };
    void releaseBytes(uint64_t upTo, std::vector<uint8_t> *out);
    void deliver(const std::vector<uint8_t> &pHeard);

    const Bytes heardBytes_;
    mutable std::mutex
        mutex_; // guards everything below; never held while an event or heardBytes_ runs
    std::vector<uint8_t> delivering_;    // released, handed to heardBytes_ but not taken yet
    std::deque<uint8_t> bytes_;          // received, not yet heard
    uint64_t bytesStart_ = 0;            // stream position of bytes_.front()
    uint64_t bytesEnd_ = 0;              // stream position after bytes_.back()
    uint64_t received_ = 0;              // bytes received in all: where events go
    bool anyEvent_ = false;              // the first event belongs to the start
    std::deque<Timed> byteEvents_;       // by byte position, waiting for their packet
    std::deque<Timed> sampleEvents_;     // by ring sample, waiting to be heard
    std::deque<Checkpoint> checkpoints_; // decoded packets not yet heard
    int64_t lastPacketByte_ = 0;
};

} // namespace audio
