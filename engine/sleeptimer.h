// The sleep timer: after the length chosen, or at the end of the track that
// plays, playback stops as with Stop. A timed sleep fades the stream's own
// volume (not the device's) to silence over its last 30 seconds (over all of
// it, when it is shorter).
#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// "20m", "90s", "1h", a bare number of minutes, or "off" (0); nullopt for
// anything else. In milliseconds.
std::optional<qint64> parseSleepLength(const QString &pText);

// Main thread only.
class SleepTimer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SleepTimer)
public:
    static constexpr qint64 defaultFadeMs = 30000;

    explicit SleepTimer(QObject *pParent = nullptr);

    void setFadeMs(qint64 pMs) { fadeMs_ = pMs; }
    // Stops playback pLengthMs from now; a new length while one runs starts
    // again from it. 0 turns the timer off.
    void start(qint64 pLengthMs);
    // Stops playback when the track that plays now ends.
    void startAtTrackEnd();
    void cancel();

    bool isActive() const { return timed_ || atTrackEnd_; }
    bool atTrackEnd() const { return atTrackEnd_; }
    // Time left; 0 when no length runs.
    qint64 remainingMs() const;
    // "Sleep in 12 min", "Sleep in 40 s", "Sleep after this track"; empty when off.
    QString shortText() const;

    // Playback heard a new track: the end of the one a sleep waited for.
    void trackChanged();

signals:
    // The stream's own volume, falling during the fade; 1 again after it.
    void gainChanged(float pGain);
    // Time to stop.
    void expired();
    // shortText() changed, or the timer stopped.
    void textChanged(const QString &pText);

private:
    void tick();
    void finish();
    void showText();

    QTimer tick_;
    QElapsedTimer clock_;
    qint64 endMs_ = 0; // on clock_
    qint64 fadeMs_ = defaultFadeMs;
    qint64 fadeSpanMs_ = defaultFadeMs; // the fade of the length that runs
    bool timed_ = false;
    bool atTrackEnd_ = false;
    bool fading_ = false;
    QString text_;
};
