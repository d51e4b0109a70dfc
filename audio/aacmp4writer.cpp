/*
 * Turns a stream of PCM bytes into AAC packets and hands them to FFmpeg's MP4 muxer, whose output
 * comes back through writePacket() into file_. create() sets up the encoder, muxer and file in one
 * go; write() then gathers samples in frame_ and passes each full frame to encode(), which cuts a
 * fragment whenever enough audio has gone out. finish() drains what is left and writes the
 * trailer. Success, failure and destruction all end in abandon(), which releases everything and
 * may run more than once.
 */
#include "audio/aacmp4writer.h"

#include <cstring>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"

namespace audio {

namespace {
// The muxer's output collects in a buffer of this size; avio_flush() pushes out what is still in
// it.
constexpr int ioBufferSize = 32 * 1024;
constexpr double fragmentSeconds = 1.0;
} // namespace

std::unique_ptr<AacMp4Writer> AacMp4Writer::create(const std::string &path, int rate, int channels,
                                                   int bitRate, int *error)
{
    // Plain new, as the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<AacMp4Writer> writer(new AacMp4Writer);
    *error = writer->open(path, rate, channels, bitRate);
    if (*error != 0) {
        // No half-made file stays behind.
        const bool created = writer->file_.isOpen();
        // Closes the file, which is why isOpen() is asked before. When file_.create() itself
        // failed, nothing at the path is removed.
        writer->abandon();
        if (created)
            ::unlink(path.c_str());
        return nullptr;
    }
    return writer;
}

AacMp4Writer::~AacMp4Writer()
{
    abandon();
}

// Returns 0 or a BASS error code. It may return with only some of the members allocated; create()
// then calls abandon(), which copes with the null ones.
int AacMp4Writer::open(const std::string &path, int rate, int channels, int bitRate)
{
    if (rate <= 0 || channels < 1 || channels > 2 || bitRate <= 0)
        return BASS_ERROR_ILLPARAM;
    channels_ = channels;
    if (const int err = file_.create(path))
        return err;
    const AVCodec *aac = avcodec_find_encoder_by_name("aac");
    if (!aac)
        return BASS_ERROR_CODEC;
    codec_ = avcodec_alloc_context3(aac);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!codec_ || !frame_ || !packet_)
        return BASS_ERROR_MEM;
    // Planar float: each channel has its own array in frame_->data, so write() has to split the
    // interleaved input.
    codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec_->sample_rate = rate;
    av_channel_layout_default(&codec_->ch_layout, channels);
    codec_->bit_rate = bitRate;
    // One tick is one sample, so timestamps are plain sample counts.
    codec_->time_base = AVRational{1, rate};
    // Puts the decoder's setup data in the codec context instead of the packets; MP4 keeps it in
    // the header.
    codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec_, aac, nullptr) < 0)
        return BASS_ERROR_CODEC;

    frame_->format = codec_->sample_fmt;
    frame_->sample_rate = rate;
    // The encoder dictates how many samples a frame holds; the buffer allocated below is sized by
    // it.
    frame_->nb_samples = codec_->frame_size;
    if (av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout) < 0 ||
        av_frame_get_buffer(frame_, 0) < 0)
        return BASS_ERROR_MEM;
    fragmentSamples_ = static_cast<int64_t>(rate * fragmentSeconds);

    if (avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr) < 0 || !format_)
        return BASS_ERROR_MEM;
    auto *ioBuffer = static_cast<uint8_t *>(av_malloc(ioBufferSize));
    // No read and no seek callback: the muxer can only append, which the fragmented layout allows.
    format_->pb = ioBuffer ? avio_alloc_context(ioBuffer, ioBufferSize, 1, this, nullptr,
                                                &AacMp4Writer::writePacket, nullptr)
                           : nullptr;
    if (!format_->pb) {
        // Without a context the buffer still belongs to us; once there is one, abandon() frees it
        // through pb.
        av_free(ioBuffer);
        return BASS_ERROR_MEM;
    }
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVStream *stream = avformat_new_stream(format_, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec_) < 0)
        return BASS_ERROR_MEM;
    // Only a wish: avformat_write_header() may choose another time base, so encode() rescales each
    // packet.
    stream->time_base = codec_->time_base;

    // An empty 'moov' up front and self-contained fragments that we cut
    // ourselves: every fragment on disk is playable without what follows.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movflags", "frag_custom+empty_moov+default_base_moof", 0);
    const int ret = avformat_write_header(format_, &options);
    av_dict_free(&options);
    // Written now, so that a full disk shows at once; synced with the first fragment.
    if (ret >= 0)
        avio_flush(format_->pb);
    // avio_flush() returns nothing, so a failed write shows only in writeFailed_.
    if (ret < 0 || writeFailed_)
        return BASS_ERROR_CREATE;
    return 0;
}

int AacMp4Writer::writePacket(void *opaque, uint8_t *data, int size)
{
    auto *self = static_cast<AacMp4Writer *>(opaque);
    // The first failure sticks: no later block is written after a gap.
    if (self->writeFailed_ || !self->file_.write(data, static_cast<size_t>(size))) {
        self->writeFailed_ = true;
        return AVERROR(EIO);
    }
    return size;
}

bool AacMp4Writer::write(const uint8_t *data, size_t size)
{
    // 2 bytes for mono, 4 for stereo.
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    int16_t sample[2];
    while (size > 0) {
        // A sample frame split by the queue is put together first.
        if (!partial_.empty() || size < frameBytes) {
            // Takes only what completes the sample frame: in stereo, with 3 bytes kept and 10
            // arriving, 1 is taken here and 9 remain, which make two whole frames and 1 byte to
            // keep.
            const size_t take = std::min(frameBytes - partial_.size(), size);
            partial_.insert(partial_.end(), data, data + take);
            data += take;
            size -= take;
            if (partial_.size() < frameBytes)
                return true;
            std::memcpy(sample, partial_.data(), frameBytes);
            partial_.clear();
        } else {
            std::memcpy(sample, data, frameBytes);
            data += frameBytes;
            size -= frameBytes;
        }
        // The encoder may still hold the last frame's buffer.
        if (filled_ == 0 && av_frame_make_writable(frame_) < 0)
            return false;
        // Maps to -1.0 up to just below 1.0: -32768 becomes -1.0 and 16384 becomes 0.5.
        for (int c = 0; c < channels_; ++c)
            reinterpret_cast<float *>(frame_->data[c])[filled_] = sample[c] / 32768.0f;
        if (++filled_ == frame_->nb_samples) {
            if (!encode(frame_))
                return false;
            filled_ = 0;
        }
    }
    return true;
}

// Sends one frame and writes out each packet that is ready. Null tells the encoder that no more
// follows and drains it; after that it takes no further frames.
bool AacMp4Writer::encode(const AVFrame *frame)
{
    if (frame) {
        // Set on frame_, since the parameter is const; callers pass either frame_ or null. With
        // frames of 1024 samples the timestamps run 0, 1024, 2048.
        frame_->pts = nextPts_;
        nextPts_ += frame->nb_samples;
    }
    if (avcodec_send_frame(codec_, frame) < 0)
        return false;
    AVStream *stream = format_->streams[0];
    for (;;) {
        const int ret = avcodec_receive_packet(codec_, packet_);
        // EAGAIN means the encoder wants more input, EOF that it is drained; both are the normal
        // way out.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            break;
        if (ret < 0)
            return false;
        // Counted before rescaling, while the duration is still in samples.
        samplesInFragment_ += packet_->duration > 0 ? packet_->duration : codec_->frame_size;
        av_packet_rescale_ts(packet_, codec_->time_base, stream->time_base);
        packet_->stream_index = 0;
        if (av_write_frame(format_, packet_) < 0)
            return false;
        // Cuts fall on packet borders, so a fragment may run slightly over: at 44100 Hz with
        // 1024-sample packets the cut comes after the 44th, at 45056 samples.
        if (samplesInFragment_ >= fragmentSamples_ && !flushFragment())
            return false;
    }
    return true;
}

// Ends the fragment under way and puts it on the disk.
bool AacMp4Writer::flushFragment()
{
    samplesInFragment_ = 0;
    // With frag_custom, a null packet makes the muxer end the current fragment.
    if (av_write_frame(format_, nullptr) < 0)
        return false;
    avio_flush(format_->pb);
    return !writeFailed_ && file_.sync();
}

bool AacMp4Writer::finish()
{
    // Null after an earlier finish() or abandon(), so a second call reports failure and touches
    // nothing.
    if (!format_)
        return false;
    bool ok = true;
    if (filled_ > 0) {
        // A short last frame where the encoder takes one, else padded with silence.
        for (int c = 0; c < channels_; ++c)
            std::memset(reinterpret_cast<float *>(frame_->data[c]) + filled_, 0,
                        sizeof(float) * static_cast<size_t>(frame_->nb_samples - filled_));
        // Such an encoder gets just the filled_ real samples; the zeros set above then go unused.
        if (codec_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)
            frame_->nb_samples = filled_;
        ok = encode(frame_);
    }
    // From here on the first failure skips the remaining steps, but the clean-up below is still
    // reached.
    ok = ok && encode(nullptr);
    ok = ok && av_write_trailer(format_) >= 0;
    avio_flush(format_->pb);
    ok = ok && !writeFailed_ && file_.sync();
    if (!ok)
        file_.cutBack();
    abandon();
    return ok;
}

void AacMp4Writer::abandon()
{
    if (format_) {
        if (format_->pb) {
            // Frees the buffer through pb rather than by the pointer from open(), because FFmpeg
            // may have replaced it; avio_context_free() does not free it.
            av_freep(&format_->pb->buffer);
            avio_context_free(&format_->pb);
        }
        avformat_free_context(format_);
        format_ = nullptr;
    }
    if (writeFailed_)
        file_.cutBack();
    file_.close();
    // The FFmpeg free functions accept null and reset the pointer, so a repeated call does no
    // harm.
    avcodec_free_context(&codec_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

} // namespace audio
