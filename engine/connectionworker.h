// Opens stream URLs off the main thread: each open blocks until the server has
// answered or the connect time-out has passed.
#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include <QByteArray>
#include <QtGlobal>

#include "audio/audiolib.h"

// What one open brought.
struct OpenResult
{
    quint64 token = 0;
    HSTREAM stream = 0; // 0 when it failed
    int errorCode = 0;
    int httpStatus = 0;
    std::string reason; // the library's own short text for a failure, maybe empty
};

// Each open runs on a thread of its own, so a slow server never holds up the
// open of the station picked after it. open() and the destructor on one thread;
// the result is handed to pDone on the open's thread.
class ConnectionWorker
{
public:
    // pProc and pUser go to every stream as its download callback.
    ConnectionWorker(DOWNLOADPROC *pProc, void *pUser, std::function<void(OpenResult)> pDone);
    ~ConnectionWorker(); // waits for the opens under way
    ConnectionWorker(const ConnectionWorker &) = delete;
    ConnectionWorker &operator=(const ConnectionWorker &) = delete;

    void open(quint64 pToken, const QByteArray &pUrl);
    // Returns once no open is under way any more.
    void waitForDone();

private:
    struct Job
    {
        std::thread thread;
        bool done = false; // guarded by mutex_
    };
    void joinFinished();

    DOWNLOADPROC *const proc_;
    void *const user_;
    const std::function<void(OpenResult)> done_;
    std::mutex mutex_;
    std::list<Job> jobs_; // the list itself: only the owner's thread
};
