// Encodes interleaved 16-bit PCM with FFmpeg's own AAC encoder into a
// fragmented MPEG-4 file: an empty 'moov' first, then one fragment per
// second of audio, each synced to the disk. A kill or power cut loses at
// most the fragment under way; finish() writes the rest and the index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/recorder.h"
#include "audio/recordfile.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace audio {

class AacMp4Writer final : public RecordWriter
{
public:
    // Creates the file and writes its header, on the caller's thread.
    // Null on failure, with *error set to a BASS error code.
    static std::unique_ptr<AacMp4Writer> create(const std::string &path, int rate, int channels,
                                                int bitRate, int *error);
    ~AacMp4Writer() override;

    // Whole or partial sample frames of 16-bit native-endian interleaved PCM.
    bool write(const uint8_t *data, size_t size) override;
    bool finish() override;
    void abandon() override;
    int systemError() const override { return file_.error(); }

private:
    AacMp4Writer() = default;
    int open(const std::string &path, int rate, int channels, int bitRate);
    bool encode(const AVFrame *frame);
    bool flushFragment();
    static int writePacket(void *opaque, uint8_t *data, int size);

    RecordFile file_;
    AVCodecContext *codec_ = nullptr;
    AVFormatContext *format_ = nullptr;
    AVFrame *frame_ = nullptr;
    AVPacket *packet_ = nullptr;
    int channels_ = 2;
    int filled_ = 0;      // samples in frame_ so far
    int64_t nextPts_ = 0; // in samples
    int64_t samplesInFragment_ = 0;
    int64_t fragmentSamples_ = 0;  // a fragment's length in samples
    std::vector<uint8_t> partial_; // bytes of a sample frame cut by the queue
    bool writeFailed_ = false;     // set by the I/O callback
};

} // namespace audio
