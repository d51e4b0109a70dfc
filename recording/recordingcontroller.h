// Recording the playing stream, one file per track: the record toggle, the
// stop before the stream goes, the file names and the state the window shows.
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QTimer>

#include "recording/recordingencoder.h"

// No widgets; main thread only.
class RecordingController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RecordingController)
public:
    explicit RecordingController(std::shared_ptr<RecordingEncoder> pEncoder,
                                 QObject *pParent = nullptr);
    ~RecordingController() override;

    // The recording folder, ending in "/"; made when a recording starts.
    void setFolder(const QString &pFolder) { folder_ = pFolder; }
    // Keep the station's own frames instead of encoding to MPEG-4/AAC.
    void setOriginalFormat(bool pOriginal) { original_ = pOriginal; }

    // Stops a running recording; otherwise starts one of pStream (0 = none
    // plays) into a file named after pTitle.
    void toggle(StreamHandle pStream, const QString &pTitle);
    // A new track is heard: a running recording goes on in a file of its own,
    // named after pTitle. Nothing while nothing records, nor while the file
    // running has no title yet (the first title is that file's own track).
    void split(StreamHandle pStream, const QString &pTitle);
    // Stops a running recording; nothing when none runs.
    void stop();
    // The station plays on from a new stream (a second connection took over
    // from a stalled one): a running recording goes on from it, in a new file
    // named after the same track.
    void replaceStream(StreamHandle pFrom, StreamHandle pTo);

    bool isRecording() const { return encoder_ != 0; }
    EncoderHandle encoder() const { return encoder_; }
    // The file being written, or the last one written.
    QString filePath() const { return path_; }

signals:
    // After every toggle and stop that got that far: the button animates
    // while true. A refused start sends only failed().
    void recordingChanged(bool pRecording);
    // An error text for the user, with the library's error code that goes with it.
    void failed(const QString &pMessage, int pErrorCode);
    // The file could not be written any more (a full disk), noticed within half
    // a second or at the stop: a text for the user; the recording is stopped.
    void writeFailed(const QString &pMessage);

private:
    // False when the library refused (failed() was sent).
    bool start(StreamHandle pStream, const QString &pTitle);
    bool stopEncoder();
    void setEncoder(EncoderHandle pEncoder);
    void checkWriting();
    void reportWriteFailure();

    std::shared_ptr<RecordingEncoder> library_; // shared by every recording of the program
    QString folder_;
    bool original_ = false;
    EncoderHandle encoder_ = 0; // the running recording, 0 = none
    QString path_;
    QString title_;     // the track the running file is named after
    QTimer writeWatch_; // runs while recording
    bool writeFailureShown_ = false;
};
