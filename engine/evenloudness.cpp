/*
 * Remembers how loud each station measured and gives that figure to the engine when a stream of
 * the station starts. The controller's signals drive it: apply() notes which station a stream
 * belongs to and passes on the known figure, and closing() reads the stream's measurement and
 * merges it into the memory, which then rewrites its file.
 */
#include "engine/evenloudness.h"

#include <cmath>

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include "engine/playbackcontroller.h"
#include "stations/radiocl.h"
#include "stations/stationextras.h"
#include "stations/stationlisttext.h"

namespace {

// A file much larger than any list of stations is not read.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

} // namespace

void LoudnessMemory::load(const QString &pFileName)
{
    fileName_ = pFileName;
    figures_.clear();
    order_.clear();
    QFile file(pFileName);
    // The file name is already kept at this point, so the first add() creates a file that was
    // missing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString &line : stationListLines(file.read(kMaxFileBytes))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3 || fields[0].isEmpty())
            continue;
        bool lufsOk = false;
        bool secondsOk = false;
        const float lufs = fields[1].toFloat(&lufsOk);
        const float seconds = fields[2].toFloat(&secondsOk);
        // The comparisons are written as negated ranges so that NaN, which fails every comparison,
        // is rejected too. Zero is refused because it stands for an unknown loudness.
        if (!lufsOk || !secondsOk || !(lufs >= -70.0f && lufs < 0.0f) || !(seconds > 0.0f))
            continue;
        // A key that appears twice keeps its first place in the order but takes the figure of the
        // later line.
        if (!figures_.contains(fields[0]))
            order_ << fields[0];
        figures_.insert(fields[0], Figure{lufs, std::min(seconds, maxSeconds)});
    }
}

bool LoudnessMemory::add(const QString &pKey, float pLufs, float pSeconds)
{
    if (pKey.isEmpty() || !(pLufs >= -70.0f && pLufs < 0.0f) || !(pSeconds > 0.0f))
        return false;
    Figure figure{pLufs, pSeconds};
    if (figures_.contains(pKey)) {
        const Figure known = figures_.value(pKey);
        // LUFS is logarithmic, so the mean is taken over energies: -20 and -10 LUFS over 100 s
        // each give 0.01 and 0.1, a mean of 0.055 and so about -12.6 LUFS, not -15.
        const double energy = (double(known.seconds) * std::pow(10.0, known.lufs / 10.0) +
                               double(pSeconds) * std::pow(10.0, pLufs / 10.0)) /
                              double(known.seconds + pSeconds);
        figure.lufs = float(10.0 * std::log10(energy));
        figure.seconds = known.seconds + pSeconds;
    } else {
        order_ << pKey;
    }
    // The cap limits the weight of the past: against a known 3600 s, a new play of 1200 s counts
    // for a quarter.
    figure.seconds = std::min(figure.seconds, maxSeconds);
    figures_.insert(pKey, figure);
    if (fileName_.isEmpty())
        return true;
    // The old file stays in place until commit() succeeds. The figure in memory is already updated
    // by then, even when false is returned.
    QSaveFile out(fileName_);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "Unable to write" << fileName_ << out.errorString();
        return false;
    }
    for (const QString &key : order_) {
        const Figure f = figures_.value(key);
        out.write(key.toUtf8() + '\t' + QByteArray::number(f.lufs, 'f', 1) + '\t' +
                  QByteArray::number(f.seconds, 'f', 0) + '\n');
    }
    if (!out.commit()) {
        qDebug() << "Unable to write" << fileName_ << out.errorString();
        return false;
    }
    return true;
}

EvenLoudness::EvenLoudness(PlaybackEngine *pEngine, PlaybackController *pControl, QObject *pParent)
    : QObject(pParent), engine_(pEngine), control_(pControl)
{
    // Both come right before the stream plays.
    connect(control_, &PlaybackController::connectionEstablished, this,
            [this] { apply(control_->stream()); });
    connect(control_, &PlaybackController::streamReplaced, this,
            [this](StreamHandle pFrom, StreamHandle pTo) {
                closing(pFrom); // freed right after, without a closing of its own
                apply(pTo);
            });
    connect(control_, &PlaybackController::streamClosing, this, &EvenLoudness::closing);
}

void EvenLoudness::setEnabled(bool pEnabled)
{
    qDebug() << "Even loudness" << (pEnabled ? "on" : "off");
    enabled_ = pEnabled;
    if (const StreamHandle stream = control_->stream())
        apply(stream);
}

void EvenLoudness::apply(StreamHandle pStream)
{
    const RadioCL *station = control_->station();
    if (!pStream || !station)
        return;
    const QString key = stationKey(*station);
    // Noted even while the feature is off, so measuring goes on. The key is kept by stream because
    // the controller may already hold the next station when this stream closes.
    keys_.insert(pStream, key);
    const LoudnessMemory::Figure figure = memory_.figure(key);
    if (enabled_)
        qDebug() << "Loudness of" << key << "known:" << figure.lufs << "LUFS over" << figure.seconds
                 << "s";
    engine_->setLoudness(pStream, enabled_ ? targetLufs : 0.0f, figure.lufs);
}

// The stream is still there: what it measured is read before it goes.
void EvenLoudness::closing(StreamHandle pStream)
{
    // take() also removes the entry, so a stream is counted once. A stream that closed before it
    // was ready to play has no key and is skipped.
    const QString key = keys_.take(pStream);
    if (key.isEmpty())
        return;
    const StreamLoudness measured = engine_->loudness(pStream);
    if (measured.measuredLufs == 0.0f || measured.seconds < minSeconds)
        return;
    qDebug() << "Loudness of" << key << "measured:" << measured.measuredLufs << "LUFS over"
             << measured.seconds << "s";
    memory_.add(key, measured.measuredLufs, measured.seconds);
}
