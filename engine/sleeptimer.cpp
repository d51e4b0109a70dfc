/*
 * Reads a sleep length from text and runs one sleep at a time, either for a length or to the end
 * of a track. A timed sleep keeps its end on clock_ and tick() measures what is left, so late
 * ticks don't add up; trackChanged() ends the other kind. Both end in finish(), which clears the
 * state before it signals. fading_ remembers that a lowered gain has to go back to 1.
 */
#include "engine/sleeptimer.h"

#include <algorithm>
#include <cmath>

#include <QDebug>
#include <QRegularExpression>

namespace {

constexpr int kTickMs = 1000;
constexpr int kFadeTickMs = 100; // the fade steps a tenth of a second

} // namespace

// Case and outer blanks don't count: "20m" gives 20 * 60000 = 1200000, a bare "90" is ninety
// minutes, and "0" means the same as "off".
std::optional<qint64> parseSleepLength(const QString &pText)
{
    const QString text = pText.trimmed().toLower();
    if (text == QLatin1String("off"))
        return 0;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})\\s*(s|m|min|h)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 number = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    const qint64 unitMs = unit == QLatin1String("s")   ? 1000
                          : unit == QLatin1String("h") ? 3600000
                                                       : 60000;
    // Five digits at most, so even 99999 h is about 3.6e11 and fits. "24h" just passes the limit
    // below, "1441" minutes does not.
    const qint64 ms = number * unitMs;
    // Up to a day: anything longer is a typing error, not a sleep.
    if (ms > 24 * 3600000LL)
        return std::nullopt;
    return ms;
}

SleepTimer::SleepTimer(QObject *pParent) : QObject(pParent)
{
    connect(&tick_, &QTimer::timeout, this, &SleepTimer::tick);
    clock_.start();
}

void SleepTimer::start(qint64 pLengthMs)
{
    if (pLengthMs <= 0) {
        cancel();
        return;
    }
    qDebug() << "Sleep timer:" << pLengthMs / 1000 << "s";
    const bool wasFading = fading_;
    timed_ = true;
    atTrackEnd_ = false;
    fading_ = false;
    endMs_ = clock_.elapsed() + pLengthMs;
    // A length shorter than the fade fades over the whole of it.
    fadeSpanMs_ = std::min(fadeMs_, pLengthMs);
    // Back to the slow tick, since a fade may have left the fast one running. The gain returns to
    // 1 before tick() may start a new fade.
    tick_.start(kTickMs);
    if (wasFading)
        emit gainChanged(1.0f);
    tick();
}

void SleepTimer::startAtTrackEnd()
{
    qDebug() << "Sleep timer: at the end of this track";
    const bool wasFading = fading_;
    timed_ = false;
    fading_ = false;
    atTrackEnd_ = true;
    tick_.stop();
    if (wasFading)
        emit gainChanged(1.0f);
    showText();
}

void SleepTimer::cancel()
{
    if (!isActive())
        return;
    qDebug() << "Sleep timer off";
    const bool wasFading = fading_;
    timed_ = false;
    atTrackEnd_ = false;
    fading_ = false;
    tick_.stop();
    if (wasFading)
        emit gainChanged(1.0f);
    showText();
}

qint64 SleepTimer::remainingMs() const
{
    return timed_ ? std::max<qint64>(0, endMs_ - clock_.elapsed()) : 0;
}

QString SleepTimer::shortText() const
{
    if (atTrackEnd_)
        return tr("Sleep after this track");
    if (!timed_)
        return QString();
    const qint64 left = remainingMs();
    // Both units round up: 1 ms left shows 1 s, and 60001 ms shows 2 min.
    if (left < 60000)
        return tr("Sleep in %1 s").arg((left + 999) / 1000);
    return tr("Sleep in %1 min").arg((left + 59999) / 60000);
}

void SleepTimer::trackChanged()
{
    if (!atTrackEnd_)
        return;
    qDebug() << "Sleep timer: the track ended";
    finish();
}

void SleepTimer::tick()
{
    if (!timed_)
        return;
    const qint64 left = remainingMs();
    if (left <= 0) {
        finish();
        return;
    }
    if (left <= fadeSpanMs_) {
        if (!fading_) {
            fading_ = true;
            tick_.start(kFadeTickMs);
        }
        // left is at least 1 here, so a span of 0 never reaches the division. 15000 of 30000 ms
        // gives 0.5.
        const float gain = float(double(left) / double(fadeSpanMs_));
        emit gainChanged(std::clamp(gain, 0.0f, 1.0f));
    }
    showText();
}

// After a fade the gain is 0 before expired() and 1 only after it, so directly connected slots run
// in silence.
void SleepTimer::finish()
{
    timed_ = false;
    atTrackEnd_ = false;
    const bool wasFading = fading_;
    fading_ = false;
    tick_.stop();
    if (wasFading)
        emit gainChanged(0.0f);
    emit expired();
    // The next play is at the user's volume again.
    if (wasFading)
        emit gainChanged(1.0f);
    showText();
}

void SleepTimer::showText()
{
    const QString text = shortText();
    // The fast fade ticks mostly give the same text; it is sent once.
    if (text == text_)
        return;
    text_ = text;
    emit textChanged(text_);
}
