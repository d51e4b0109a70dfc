// Demuxes the downloaded bytes, decodes them and resamples to the output's
// float stereo, writing into the channel's PlaybackSource. open() runs on the
// creating thread; run() and everything after it only on the decoder thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "audio/oggchains.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFrame;
struct AVInputFormat;
struct AVPacket;
struct SwrContext;

namespace audio {

class DownloadBuffer;
class HeardTimeline;
class PcmTap;
struct PlaybackSource;
class LoudnessMeter;

class DecoderEvents
{
public:
    virtual ~DecoderEvents() = default;
    // A new logical Ogg stream began with these comments ("key=value"); its
    // first sample goes to ring position ringSample.
    // bytePos: the stream position of the chain's first packet.
    virtual void oggChainChanged(const std::vector<std::string> &comments, uint64_t ringSample,
                                 uint64_t bytePos) = 0;
    // The input went on from stream position bytePos (a jump in the time
    // shift); its sound begins at ring position ringSample.
    virtual void jumped(uint64_t bytePos, uint64_t ringSample) = 0;
};

class Decoder
{
public:
    Decoder(DownloadBuffer &input, PlaybackSource &output, int outputRate,
            const std::atomic<bool> &abort);
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // Finds the format, opens the codec and decodes the first audio, so that
    // a stream that is not audio fails here. Gives up at deadlineUs
    // (av_gettime_relative clock). Returns 0 or a BASS error code.
    // The server's content type picks the demuxer when the first bytes alone
    // are not conclusive (live streams start in the middle of a frame).
    int open(const std::string &contentType, int64_t deadlineUs);

    // Decodes until the input ends, a fatal error or abort.
    void run(DecoderEvents &events);

    // Gets every converted sample once the output has taken it (recording), on
    // the decoder thread; set before run().
    void setPcmTap(PcmTap *tap) { pcmTap_ = tap; }
    // Told where each packet's bytes and samples are, and how far the output has
    // taken the ring; set before open().
    void setTimeline(HeardTimeline *timeline) { timeline_ = timeline; }
    // Hands what the output took since the last call to the recording tap and
    // the timeline. Decoder thread only (also after run(), while the ring drains).
    void catchUp();
    // Any thread: go on from this stream position of the input (the time
    // shift); done on the decoder thread between two packets.
    void requestJump(uint64_t bytePos);
    // The demuxer's name ("mp3", "aac", "ogg", ...), known after open().
    const std::string &formatName() const { return formatName_; }

    int64_t bitRate() const { return bitRate_; }
    bool isOgg() const { return isOgg_; }
    // The Vorbis/Opus comments found at open (Ogg only).
    const std::vector<std::string> &comments() const { return comments_; }

private:
    static int readPacket(void *opaque, uint8_t *buffer, int size);
    static int interrupted(void *opaque);
    int openCodec();
    const AVInputFormat *probe(const std::string &contentType, int64_t deadlineUs);
    // Sends one packet and converts what comes out. < 0 on a decode error.
    int decodePacket(const AVPacket *packet, int *frames);
    bool writeFrame(const AVFrame *frame);
    bool pushSamples(const float *samples, size_t count);
    std::vector<std::string> streamComments() const;

    DownloadBuffer &input_;
    PlaybackSource &output_;
    const int outputRate_;
    const std::atomic<bool> &abort_;
    std::atomic<int64_t> deadlineUs_{0}; // 0 = none; read by the I/O callbacks

    AVIOContext *io_ = nullptr;
    AVFormatContext *format_ = nullptr;
    AVCodecContext *codec_ = nullptr;
    SwrContext *resampler_ = nullptr;
    AVFrame *frame_ = nullptr;
    AVPacket *packet_ = nullptr;
    int streamIndex_ = -1;
    std::vector<uint8_t> codecExtradata_; // what codec_ was opened with
    // Input format the resampler was set up for.
    int swrFormat_ = -1;
    int swrRate_ = 0;
    int swrChannels_ = 0;
    std::vector<float> converted_;
    int64_t bitRate_ = 0;
    bool isOgg_ = false;
    std::string formatName_;
    PcmTap *pcmTap_ = nullptr;
    std::unique_ptr<LoudnessMeter> loudness_; // what is decoded, measured
    // The demuxer counts the bytes it was given; the stream's own positions
    // differ by what the input dropped before the reader came to it (a pause
    // longer than the time shift keeps). From each byte count on, the
    // difference, oldest first; or, for bytes that are not the stream's own
    // (another chain's headers before a jump), the one position they stand at.
    struct StreamOffset
    {
        int64_t from;
        uint64_t offset;
        bool pinned;
    };
    std::deque<StreamOffset> streamOffsets_;
    int64_t bytesGiven_ = 0;
    int64_t streamPosition(int64_t demuxerPos);
    bool jumpPending() const { return jumpTo_.load(std::memory_order_acquire) >= 0; }
    void jump(DecoderEvents &events);
    std::atomic<int64_t> jumpTo_{-1}; // a jump asked for, -1 = none
    OggChainHeaders oggChains_;       // of what the time shift keeps
    bool scanChains_ = true;          // Ogg (or not known yet) with a time shift
    std::vector<uint8_t> prelude_;    // handed to the demuxer before the input
    size_t preludeGiven_ = 0;
    uint64_t lastPacketPos_ = 0; // stream position of the last packet demuxed
    int64_t staleBefore_ = -1;   // packets read before the last jump begin before this
    HeardTimeline *timeline_ = nullptr;
    size_t tapped_ = 0; // the ring samples handed to the tap so far
    std::vector<float> taken_;
    std::vector<std::string> comments_;
};

} // namespace audio
