#include "audio/decoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "audio/heardtimeline.h"
#include "audio/loudness.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
#include <libswresample/swresample.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"
#include "audio/downloadbuffer.h"
#include "audio/pcmring.h"
#include "audio/pcmtap.h"

namespace audio {

namespace {

constexpr int ioBufferSize = 16 * 1024;
// Enough to recognise any of our formats; a live MP3 stream needs far less.
constexpr int maxProbeBytes = 32 * 1024;
// The demuxer's seek index, in bytes (a few hundred entries).
constexpr unsigned maxIndexBytes = 4096;
// Bytes of a recognised format that may pass without one decoded frame.
constexpr int64_t maxBytesBeforeAudio = 128 * 1024;
// Consecutive bad packets after which a stream counts as broken.
constexpr int maxConsecutiveErrors = 200;

// Bytes looked at before the format is chosen.
constexpr int quickProbeBytes = 4096;

// The demuxer a server's content type stands for, if any.
const char *formatForContentType(const std::string &contentType)
{
    std::string type = contentType.substr(0, contentType.find(';'));
    for (auto &c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    static const struct
    {
        const char *type;
        const char *format;
    } table[] = {
        {"audio/mpeg", "mp3"},   {"audio/mp3", "mp3"},    {"audio/mpeg3", "mp3"},
        {"audio/x-mpeg", "mp3"}, {"audio/aac", "aac"},    {"audio/aacp", "aac"},
        {"audio/x-aac", "aac"},  {"audio/x-aacp", "aac"}, {"application/ogg", "ogg"},
        {"audio/ogg", "ogg"},    {"audio/x-ogg", "ogg"},  {"audio/vorbis", "ogg"},
        {"audio/opus", "ogg"},   {"audio/flac", "flac"},  {"audio/x-flac", "flac"},
    };
    for (const auto &entry : table) {
        if (type == entry.type)
            return entry.format;
    }
    return nullptr;
}

int refuseNestedOpen(AVFormatContext *, AVIOContext **, const char *url, int, AVDictionary **)
{
    debugLog("decoder: refused to open %s", url);
    return AVERROR(EPERM);
}

} // namespace

Decoder::Decoder(DownloadBuffer &input, PlaybackSource &output, int outputRate,
                 const std::atomic<bool> &abort)
    : input_(input), output_(output), outputRate_(outputRate), abort_(abort),
      loudness_(std::make_unique<LoudnessMeter>(outputRate))
{}

Decoder::~Decoder()
{
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    swr_free(&resampler_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int Decoder::readPacket(void *opaque, uint8_t *buffer, int size)
{
    auto *self = static_cast<Decoder *>(opaque);
    if (self->preludeGiven_ < self->prelude_.size()) {
        const size_t n =
            std::min(static_cast<size_t>(size), self->prelude_.size() - self->preludeGiven_);
        std::memcpy(buffer, self->prelude_.data() + self->preludeGiven_, n);
        if (self->preludeGiven_ == 0)
            self->streamOffsets_.push_back(
                StreamOffset{self->bytesGiven_, self->input_.readPosition(), true});
        self->preludeGiven_ += n;
        self->bytesGiven_ += int64_t(n);
        return static_cast<int>(n);
    }
    for (;;) {
        // Waiting for the network: what is heard meanwhile still counts.
        uint64_t from = 0;
        const long n = self->input_.readFor(buffer, static_cast<size_t>(size), 50, &from);
        if (n > 0) {
            if (self->timeline_ && self->input_.keepsHistory())
                self->timeline_->addBytesAt(from, buffer, size_t(n));
            if (self->scanChains_)
                self->oggChains_.scan(from, buffer, size_t(n));
            const uint64_t offset = from - uint64_t(self->bytesGiven_);
            if (self->streamOffsets_.empty() || self->streamOffsets_.back().pinned ||
                self->streamOffsets_.back().offset != offset)
                self->streamOffsets_.push_back(StreamOffset{self->bytesGiven_, offset, false});
            self->bytesGiven_ += n;
            return static_cast<int>(n);
        }
        if (n == 0)
            return AVERROR_EOF; // the download ended (or was aborted)
        if (interrupted(self))
            return AVERROR_EXIT;
        if (self->jumpPending())
            return AVERROR(EAGAIN); // the run loop jumps, then reads on
        if (self->deadlineUs_ == 0) // not while opening, on the creating thread
            self->catchUp();
    }
}

int Decoder::interrupted(void *opaque)
{
    auto *self = static_cast<Decoder *>(opaque);
    if (self->abort_)
        return 1;
    const int64_t deadline = self->deadlineUs_;
    return deadline != 0 && av_gettime_relative() > deadline;
}

std::vector<std::string> Decoder::streamComments() const
{
    std::vector<std::string> list;
    const AVDictionary *dict = format_->streams[streamIndex_]->metadata;
    if (!dict || av_dict_count(dict) == 0)
        dict = format_->metadata;
    const AVDictionaryEntry *e = nullptr;
    while ((e = av_dict_get(dict, "", e, AV_DICT_IGNORE_SUFFIX)))
        list.push_back(std::string(e->key) + "=" + e->value);
    return list;
}

int Decoder::openCodec()
{
    const AVCodecParameters *par = format_->streams[streamIndex_]->codecpar;
    const AVCodec *codec = avcodec_find_decoder(par->codec_id);
    if (!codec)
        return BASS_ERROR_CODEC;
    avcodec_free_context(&codec_);
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_ || avcodec_parameters_to_context(codec_, par) < 0)
        return BASS_ERROR_MEM;
    codec_->thread_count = 1;
    if (avcodec_open2(codec_, codec, nullptr) < 0)
        return BASS_ERROR_CODEC;
    codecExtradata_.assign(par->extradata, par->extradata + par->extradata_size);
    return 0;
}

const AVInputFormat *Decoder::probe(const std::string &contentType, int64_t deadlineUs)
{
    // A clear answer from the first bytes wins; otherwise the content type
    // decides at once instead of waiting for more data.
    std::vector<uint8_t> head(quickProbeBytes + AVPROBE_PADDING_SIZE, 0);
    const int64_t waitMs = std::max<int64_t>(0, (deadlineUs - av_gettime_relative()) / 1000);
    const size_t got = input_.peek(head.data(), quickProbeBytes, static_cast<int>(waitMs));
    if (got > 0) {
        AVProbeData pd{};
        pd.filename = "";
        pd.buf = head.data();
        pd.buf_size = static_cast<int>(got);
        int score = 0;
        const AVInputFormat *format = av_probe_input_format3(&pd, 1, &score);
        if (format && score > AVPROBE_SCORE_RETRY)
            return format;
    }
    if (const char *name = formatForContentType(contentType)) {
        if (got > 0)
            return av_find_input_format(name);
    }
    const AVInputFormat *format = nullptr;
    if (av_probe_input_buffer2(io_, &format, "", nullptr, 0, maxProbeBytes) < 0)
        return nullptr;
    return format;
}

int Decoder::open(const std::string &contentType, int64_t deadlineUs)
{
    deadlineUs_ = deadlineUs;
    const auto failure = [&](int code) {
        // Out of time, or the server closed before the format was known.
        if (av_gettime_relative() > deadlineUs)
            return BASS_ERROR_TIMEOUT;
        return code;
    };

    auto *ioBuffer = static_cast<uint8_t *>(av_malloc(ioBufferSize));
    io_ =
        avio_alloc_context(ioBuffer, ioBufferSize, 0, this, &Decoder::readPacket, nullptr, nullptr);
    format_ = avformat_alloc_context();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!ioBuffer || !io_ || !format_ || !packet_ || !frame_)
        return BASS_ERROR_MEM;
    io_->seekable = 0;
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->interrupt_callback = {&Decoder::interrupted, this};
    // The demuxer reads the bytes handed to it and nothing else: a body that
    // names other resources (concat lists, playlists, references) never opens
    // a file or URL. Nested demuxers inherit the whitelist, not io_open.
    format_->io_open = &refuseNestedOpen;
    format_->protocol_whitelist = av_strdup("none");
    format_->probesize = maxProbeBytes;
    format_->max_analyze_duration = 500000;
    // Nothing seeks in a stream that is read once, yet the demuxer indexes every
    // frame (about 1 KB per second of MP3, up to 1 MB): keep that index tiny.
    format_->max_index_size = maxIndexBytes;

    const AVInputFormat *inputFormat = probe(contentType, deadlineUs);
    if (!inputFormat)
        return failure(BASS_ERROR_FILEFORM);
    debugLog("format %s", inputFormat->name);
    formatName_ = inputFormat->name;
    isOgg_ = formatName_ == "ogg";
    if (!isOgg_) {
        scanChains_ = false;
        oggChains_ = OggChainHeaders();
    }
    if (avformat_open_input(&format_, "", inputFormat, nullptr) < 0) {
        format_ = nullptr; // freed by avformat_open_input on failure
        return failure(BASS_ERROR_FILEFORM);
    }
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex_ < 0) {
        // Formats that only announce their streams with the first packets.
        if (avformat_find_stream_info(format_, nullptr) < 0)
            return failure(BASS_ERROR_FILEFORM);
        streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (streamIndex_ < 0)
            return failure(streamIndex_ == AVERROR_DECODER_NOT_FOUND ? BASS_ERROR_CODEC
                                                                     : BASS_ERROR_FILEFORM);
    }
    if (const int err = openCodec())
        return err;
    output_.channels = std::clamp(codec_->ch_layout.nb_channels, 1, 2);
    if (isOgg_)
        comments_ = streamComments();
    format_->streams[streamIndex_]->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
    format_->event_flags &= ~AVFMT_EVENT_FLAG_METADATA_UPDATED;

    // The format is known once audio decodes: junk that merely resembles a
    // format fails here instead of at play time.
    const int64_t startPos = avio_tell(io_);
    int frames = 0;
    while (frames == 0) {
        const int ret = av_read_frame(format_, packet_);
        if (ret < 0)
            return failure(BASS_ERROR_FILEFORM);
        if (packet_->stream_index == streamIndex_) {
            if (timeline_)
                timeline_->packetAt(streamPosition(packet_->pos), output_.ring.totalWritten());
            decodePacket(packet_, &frames);
        }
        av_packet_unref(packet_);
        if (frames == 0 && avio_tell(io_) - startPos > maxBytesBeforeAudio)
            return BASS_ERROR_FILEFORM;
    }
    const AVCodecParameters *par = format_->streams[streamIndex_]->codecpar;
    bitRate_ = par->bit_rate > 0 ? par->bit_rate : codec_->bit_rate;
    if (bitRate_ <= 0)
        bitRate_ = format_->bit_rate;
    deadlineUs_ = 0;
    return 0;
}

int Decoder::decodePacket(const AVPacket *packet, int *frames)
{
    int ret = avcodec_send_packet(codec_, packet);
    if (ret < 0 && ret != AVERROR(EAGAIN))
        return ret;
    for (;;) {
        ret = avcodec_receive_frame(codec_, frame_);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return ret;
        const bool ok = writeFrame(frame_);
        av_frame_unref(frame_);
        if (!ok)
            return AVERROR_EXIT;
        ++*frames;
    }
}

bool Decoder::writeFrame(const AVFrame *frame)
{
    const int channels = frame->ch_layout.nb_channels;
    if (channels <= 0 || frame->sample_rate <= 0 || frame->nb_samples <= 0)
        return true;
    if (!resampler_ || swrFormat_ != frame->format || swrRate_ != frame->sample_rate ||
        swrChannels_ != channels) {
        swr_free(&resampler_);
        AVChannelLayout inLayout;
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&inLayout, channels);
        else
            av_channel_layout_copy(&inLayout, &frame->ch_layout);
        AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
        const int ret = swr_alloc_set_opts2(&resampler_, &outLayout, AV_SAMPLE_FMT_FLT, outputRate_,
                                            &inLayout, static_cast<AVSampleFormat>(frame->format),
                                            frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        if (ret < 0 || swr_init(resampler_) < 0) {
            swr_free(&resampler_);
            return true; // this frame is lost; the next one tries again
        }
        swrFormat_ = frame->format;
        swrRate_ = frame->sample_rate;
        swrChannels_ = channels;
        output_.channels = std::clamp(channels, 1, 2);
    }
    const int capacity = swr_get_out_samples(resampler_, frame->nb_samples);
    if (capacity <= 0)
        return true;
    converted_.resize(size_t(capacity) * 2);
    auto *out = reinterpret_cast<uint8_t *>(converted_.data());
    const int got =
        swr_convert(resampler_, &out, capacity, const_cast<const uint8_t **>(frame->extended_data),
                    frame->nb_samples);
    if (got <= 0)
        return true;
    return pushSamples(converted_.data(), size_t(got) * 2);
}

// The stream position of a byte the demuxer counts; -1 stays unknown.
int64_t Decoder::streamPosition(int64_t demuxerPos)
{
    if (demuxerPos < 0 || streamOffsets_.empty())
        return demuxerPos;
    // Packets come in order: what lies before this one is not asked for again.
    while (streamOffsets_.size() > 1 && streamOffsets_[1].from <= demuxerPos)
        streamOffsets_.pop_front();
    const StreamOffset &in = streamOffsets_.front();
    return in.pinned ? int64_t(in.offset) : demuxerPos + int64_t(in.offset);
}

void Decoder::catchUp()
{
    const size_t read = output_.ring.totalRead();
    // Copied out of the ring only while something records.
    if (!pcmTap_ || !pcmTap_->active()) {
        tapped_ = read;
        if (timeline_)
            timeline_->heardUpTo(read);
        return;
    }
    // The samples go to the recording in step with the events among them, so
    // that a track change splits it at its very sample.
    while (tapped_ < read) {
        size_t until = read;
        if (timeline_) {
            timeline_->heardUpTo(tapped_);
            const uint64_t next = timeline_->nextEventSample();
            if (next > tapped_ && next < until)
                until = static_cast<size_t>(next);
        }
        while (tapped_ < until) {
            const size_t n = std::min<size_t>(until - tapped_, 4096);
            taken_.resize(n);
            output_.ring.copyTaken(tapped_, taken_.data(), n);
            pcmTap_->feed(taken_.data(), n);
            tapped_ += n;
        }
    }
    if (timeline_)
        timeline_->heardUpTo(read);
}

bool Decoder::pushSamples(const float *samples, size_t count)
{
    loudness_->add(samples, count / 2, output_.loudness);
    // The ring holds a fraction of a second; when it is full we wait for the
    // output to take some (it may be away for long: the sound server is gone,
    // the listener paused).
    for (;;) {
        // What the output took leaves for the recording before it is written over.
        catchUp();
        const size_t n = output_.ring.write(samples, count);
        samples += n;
        count -= n;
        if (count == 0)
            return true;
        output_.consumed.wait(
            [this] { return abort_ || jumpPending() || output_.ring.space() > 0; });
        if (abort_)
            return false;
        if (jumpPending())
            return true; // the rest belongs to where it jumps from
    }
}

void Decoder::requestJump(uint64_t bytePos)
{
    jumpTo_.store(int64_t(bytePos), std::memory_order_release);
    output_.consumed.wake();
}

// On the decoder thread: the input goes on from elsewhere; what the demuxer,
// the codec, the resampler and the ring hold of before is dropped.
void Decoder::jump(DecoderEvents &events)
{
    const int64_t to = jumpTo_.exchange(-1, std::memory_order_acq_rel);
    if (to < 0)
        return;
    uint64_t at = input_.seekTo(uint64_t(to));
    prelude_.clear();
    preludeGiven_ = 0;
    if (isOgg_) {
        oggChains_.dropBefore(input_.historyStart());
        OggChainHeaders::Landing landing = oggChains_.land(at, lastPacketPos_);
        if (landing.from != at)
            at = input_.seekTo(landing.from);
        prelude_ = std::move(landing.prelude);
        lastPacketPos_ = at; // the chain the demuxer goes on in
    }
    // What the demuxer still holds of before (an Ogg page's packets) is not played.
    staleBefore_ = bytesGiven_;
    avio_flush(io_);      // a read context drops what it holds
    io_->eof_reached = 0; // a read broken off for the jump is no end
    io_->error = 0;
    avformat_flush(format_);
    if (codec_)
        avcodec_flush_buffers(codec_);
    swr_free(&resampler_);
    const uint64_t sample = output_.ring.totalWritten();
    output_.discardTo.store(sample, std::memory_order_release);
    events.jumped(at, sample);
}

void Decoder::run(DecoderEvents &events)
{
    // Kept for jumps only: a stream without a time shift has none.
    if (scanChains_ && !input_.keepsHistory()) {
        scanChains_ = false;
        oggChains_ = OggChainHeaders();
    }
    int errors = 0;
    for (;;) {
        if (abort_)
            return;
        if (jumpPending()) {
            jump(events);
            errors = 0;
        }
        const int ret = av_read_frame(format_, packet_);
        if (ret == AVERROR_EXIT || abort_)
            return;
        // A read broken off for a jump may look like an end to the demuxer.
        if (ret < 0 && jumpPending())
            continue;
        if (ret == AVERROR_EOF || ret == AVERROR(EIO) ||
            (ret < 0 && ++errors > maxConsecutiveErrors))
            break;
        if (ret < 0)
            continue;
        if (packet_->pos >= 0 && packet_->pos < staleBefore_) {
            av_packet_unref(packet_);
            continue;
        }
        AVStream *stream = format_->streams[packet_->stream_index];
        if (isOgg_ && packet_->stream_index == streamIndex_ &&
            ((stream->event_flags & AVSTREAM_EVENT_FLAG_METADATA_UPDATED) ||
             (format_->event_flags & AVFMT_EVENT_FLAG_METADATA_UPDATED))) {
            stream->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
            format_->event_flags &= ~AVFMT_EVENT_FLAG_METADATA_UPDATED;
            // A chained stream may bring new codec set-up along with its comments.
            const AVCodecParameters *par = stream->codecpar;
            if (std::vector<uint8_t>(par->extradata, par->extradata + par->extradata_size) !=
                codecExtradata_) {
                if (openCodec() != 0) {
                    av_packet_unref(packet_);
                    break;
                }
            }
            events.oggChainChanged(streamComments(), output_.ring.totalWritten(),
                                   uint64_t(std::max<int64_t>(0, streamPosition(packet_->pos))));
        }
        if (packet_->stream_index == streamIndex_) {
            const int64_t position = streamPosition(packet_->pos);
            if (position >= 0)
                lastPacketPos_ = uint64_t(position);
            if (timeline_)
                timeline_->packetAt(position, output_.ring.totalWritten());
            int frames = 0;
            const int dec = decodePacket(packet_, &frames);
            if (dec == AVERROR_EXIT) {
                av_packet_unref(packet_);
                return;
            }
            errors = dec < 0 ? errors + 1 : 0;
            if (errors > maxConsecutiveErrors) {
                av_packet_unref(packet_);
                break;
            }
        }
        av_packet_unref(packet_);
    }
    // Drain what the codec still holds.
    int frames = 0;
    decodePacket(nullptr, &frames);
}

} // namespace audio
