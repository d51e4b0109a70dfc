// Opens stream URLs off the main thread: each open blocks until the server
// has answered or the connect time-out has passed.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "audio/audiolib.h"

// Opens run side by side on threads of the worker's own, so a slow server
// never holds up the open of the station picked after it. Results arrive
// queued on the worker's thread, with the token given to open().
class ConnectionWorker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ConnectionWorker)
public:
    // pProc and pUser go to every stream as its download callback.
    ConnectionWorker(DOWNLOADPROC *pProc, void *pUser, QObject *pParent = nullptr);
    ~ConnectionWorker() override; // waits for the opens under way

    void open(quint64 pToken, const QString &pUrl);
    // Returns once no open is under way any more.
    void waitForDone();

signals:
    void opened(quint64 pToken, HSTREAM pStream);
    // pReason is the library's own short text for the failure, maybe empty.
    void openFailed(quint64 pToken, int pErrorCode, int pHttpStatus, const QString &pReason);

private:
    DOWNLOADPROC *proc_;
    void *user_;
    QThreadPool pool_;
};
