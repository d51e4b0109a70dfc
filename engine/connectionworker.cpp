/*
 * Runs blocking stream opens as pool tasks and hands their outcome back through the event loop of
 * the thread this object lives in. Tasks may finish in another order than they were started, so
 * the token is what ties a result to its request.
 */
#include "engine/connectionworker.h"

#include <QDebug>
#include <QRunnable>

namespace {
// At most this many opens at once; later ones wait for a free thread.
constexpr int kParallelOpens = 4;
} // namespace

ConnectionWorker::ConnectionWorker(DOWNLOADPROC *pProc, void *pUser, QObject *pParent)
    : QObject(pParent), proc_(pProc), user_(pUser)
{
    pool_.setMaxThreadCount(kParallelOpens);
}

// The tasks use this object's members, so they must finish before any member is destroyed.
ConnectionWorker::~ConnectionWorker()
{
    waitForDone();
}

void ConnectionWorker::waitForDone()
{
    pool_.waitForDone();
}

void ConnectionWorker::open(quint64 pToken, const QString &pUrl)
{
    // The task captures its own copy of the bytes, which keeps constData() valid for the whole
    // blocking call.
    const QByteArray url = pUrl.toLocal8Bit();
    pool_.start(QRunnable::create([this, pToken, url] {
        qDebug() << "Creating stream";
        const HSTREAM stream = BASS_StreamCreateURL(
            url.constData(), 0, BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE,
            proc_, user_);
        // BASS keeps the error code per thread, so it is read here, straight after the open, and
        // carried along as a value.
        const int error = BASS_ErrorGetCode();
        const int httpStatus = stream ? 0 : BASS_ErrorGetHttpStatus();
        const QString reason = stream ? QString() : QString::fromUtf8(BASS_ErrorGetText());
        if (stream)
            qDebug() << "Stream opened";
        else
            qDebug() << "Can't open the url stream. BASS Error code=" << error;
        QMetaObject::invokeMethod(
            this,
            [this, pToken, stream, error, httpStatus, reason] {
                if (stream)
                    emit opened(pToken, stream);
                else
                    emit openFailed(pToken, error, httpStatus, reason);
            },
            Qt::QueuedConnection);
    }));
}
