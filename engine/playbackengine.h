// What playback, the spectrum and the window's start-up need of the audio
// library, as one small interface: the library's engine (libraryengine.h)
// implements it over our C API and the connection worker; tests use a fake.
#pragma once

#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// A stream of the engine; 0 stands for none.
using StreamHandle = quint32;

// The tags a stream may carry.
enum class StreamTag
{
    Meta, // the latest Shoutcast metadata text
    Ogg,  // Vorbis/Opus comments, a list
    Http, // the HTTP answer's header lines, a list
    Icy   // the ICY answer's header lines, a list
};

struct StreamPositions
{
    quint64 downloaded = 0; // bytes since the stream opened
    quint64 capacity = 0;   // size of the download buffer, 0 = unknown
    quint64 buffered = 0;   // downloaded and not yet decoded
    bool connected = false; // the server connection lasts
    quint64 bitRate = 0;    // bits per second of the stream, 0 = not known
};

// Tag texts copied out of the library; a null array stands for a tag the stream
// does not carry. Lists are NUL-terminated strings ended by an empty one.
struct StreamTags
{
    QByteArray meta; // the latest Shoutcast metadata text
    QByteArray ogg;  // Vorbis/Opus comments
};

// How the library is to reach the network; read from the configuration.
struct EngineNetwork
{
    QByteArray userAgent;
    QByteArray proxy; // "user:pass@host:port", empty for none
};

// What the library measured of a stream's loudness and the gain it applies.
struct StreamLoudness
{
    float measuredLufs = 0.0f; // 0 while not known
    float seconds = 0.0f;      // of sound measured
    float gainDb = 0.0f;
};

// A stream's time shift, in stream positions (bytes since it opened).
struct TimeShiftState
{
    bool kept = false;   // the stream keeps what it receives
    quint64 start = 0;   // the oldest byte kept
    quint64 read = 0;    // the next byte decoded
    quint64 skipped = 0; // dropped before they were decoded
    quint64 heard = 0;   // heard now
    bool replay = false; // heard before: a jump went back and has not caught up
    quint64 gapMs = 0;   // without a connection while behind live (it connected again)
    QString failure;     // why it ended, in the system's words; empty while it goes on
};

// An output device of the sound server.
struct OutputDevice
{
    QString name;        // the server's name, what a choice is stored by
    QString description; // what the user reads
    bool isDefault = false;
    bool current = false; // the sound plays there now
};

// Every call and every signal on the main thread. Results of work done on other
// threads (opens, syncs, fetches) arrive as signals, queued, and carry the token
// or the stream they belong to.
class PlaybackEngine : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaybackEngine)
public:
    using QObject::QObject;

    // Start-up and shut-down, once each. start() brings the library up on the
    // default output; false with the library's error code when it cannot.
    virtual bool versionMatches() const = 0;
    virtual bool start(const EngineNetwork &pNetwork, int *pError) = 0;
    // The network options every stream opens with: playlists followed, no
    // pre-buffering inside the library, this connect time-out.
    virtual void configureNetwork(int pConnectTimeoutMs) = 0;
    // Waits for the opens under way, then frees the library with its streams.
    virtual void shutdown() = 0;
    // The code of the library's last failure on this thread.
    virtual int lastError() const = 0;

    // A token for open() and fetchPlaylist() that nobody else of this engine
    // uses: every user of the engine hears every answer and keeps its own.
    quint64 newToken() { return ++lastToken_; }
    // Opens pUrl off the main thread; answered by opened() or openFailed().
    virtual void open(quint64 pToken, const QString &pUrl) = 0;
    // Stops and frees a stream; harmless on 0 or a stream that is gone.
    virtual void free(StreamHandle pStream) = 0;
    virtual StreamPositions positions(StreamHandle pStream) const = 0;
    // A copy of one tag, null when the stream has none.
    virtual QByteArray tags(StreamHandle pStream, StreamTag pTag) const = 0;
    // From now on metadata changes and the end of pStream are reported.
    virtual void watch(StreamHandle pStream) = 0;
    // Starts pStream at this channel volume (an alarm starts from silence);
    // false with the library's error code.
    virtual bool play(StreamHandle pStream, int *pError, float pGain = 1.0f) = 0;
    // Time shift: streams opened from now on keep up to pSeconds of what they
    // receive (0: none) in files of pDir that go with them.
    virtual void configureTimeShift(int pSeconds, const QString &pDir) = 0;
    // The sound stops; a stream with a time shift receives on, and resume()
    // plays on from where it paused at the channel volume it had.
    virtual bool pause(StreamHandle pStream) = 0;
    virtual bool resume(StreamHandle pStream, int *pError) = 0;
    virtual TimeShiftState timeShift(StreamHandle pStream) const = 0;
    // Plays on from this stream position, within what the time shift keeps.
    virtual bool jump(StreamHandle pStream, quint64 pPosition) = 0;
    // The stream's own volume, 0 to 1 (a fade); play() sets it to 1.
    virtual void setStreamGain(StreamHandle pStream, float pGain) = 0;
    // Even loudness: the stream is brought towards pTargetLufs (0: its own
    // level, at once), starting from the station's figure from before
    // (pLearnedLufs, 0 for none).
    virtual void setLoudness(StreamHandle pStream, float pTargetLufs, float pLearnedLufs) = 0;
    virtual StreamLoudness loudness(StreamHandle pStream) const = 0;
    // False while the sound output has lost the sound server.
    virtual bool outputConnected() const = 0;
    // The device volume, 0 to 1; negative when it cannot be read.
    virtual float volume() const = 0;
    virtual void setVolume(float pVolume) = 0;
    // The stream's mute on the sound server, which a desktop mixer sets too.
    virtual bool outputMuted() const = 0;
    virtual void setOutputMuted(bool pMuted) = 0;
    // The sound server's devices, from a list that follows it; the count
    // moves whenever the list, the default or the device in use changed.
    virtual quint32 outputDeviceChanges() const = 0;
    virtual QVector<OutputDevice> outputDevices() const = 0;
    // Plays on this device while it is there, else on the default; empty
    // follows the default.
    virtual void setOutputDevice(const QString &pName) = 0;
    // A soft chime, over and over until it is freed: what an alarm plays when
    // no station can be played. 0 when it cannot be made.
    virtual StreamHandle startChime() = 0;
    // Fetches and reads a PLS or M3U playlist; answered by playlistFetched().
    virtual void fetchPlaylist(quint64 pToken, const QString &pUrl) = 0;

    // What pStream plays now, for the spectrum and the level meter: the left
    // peak in the low 16 bits, the right one in the high 16 bits; all ones
    // when there is no reading.
    virtual quint32 level(StreamHandle pStream) const = 0;
    // The magnitudes of a 2048-sample FFT, fftBins of them; false when
    // nothing could be read.
    static constexpr int fftBins = 1024;
    virtual bool fft(StreamHandle pStream, float *pBins) const = 0;
    // The latest frames as floats, interleaved, in *pSamples: pFrames of
    // them and room for as many again (silence when they could not be read).
    // Returns the stream's channel count, 0 when it is not known.
    virtual int waveform(StreamHandle pStream, int pFrames, std::vector<float> *pSamples) const = 0;

signals:
    void opened(quint64 pToken, StreamHandle pStream);
    // pHttpStatus is 0 when the failure came without one; pReason is short English.
    void openFailed(quint64 pToken, int pHttpStatus, const QString &pReason);
    // Some stream received data: pre-buffering may have made progress.
    void dataArrived();
    void tagsChanged(StreamHandle pStream, const StreamTags &pTags);
    // pComplete: the stream came to its own end (a finished programme) rather
    // than losing its connection.
    void ended(StreamHandle pStream, bool pComplete);
    // The playlist's stream URLs; empty when it could not be read or held none.
    void playlistFetched(quint64 pToken, const QStringList &pUrls);

private:
    quint64 lastToken_ = 0; // main thread
};
