#include "engine/connectionworker.h"

#include <QDebug>

ConnectionWorker::ConnectionWorker(DOWNLOADPROC *pProc, void *pUser,
                                   std::function<void(OpenResult)> pDone)
    : proc_(pProc), user_(pUser), done_(std::move(pDone))
{}

ConnectionWorker::~ConnectionWorker()
{
    waitForDone();
}

void ConnectionWorker::waitForDone()
{
    for (Job &job : jobs_)
        job.thread.join();
    jobs_.clear();
}

void ConnectionWorker::joinFinished()
{
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        bool done = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done = it->done;
        }
        if (!done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = jobs_.erase(it);
    }
}

void ConnectionWorker::open(quint64 pToken, const QByteArray &pUrl)
{
    joinFinished();
    Job &job = jobs_.emplace_back();
    const std::string url = pUrl.toStdString();
    job.thread = std::thread([this, &job, pToken, url] {
        qDebug() << "Creating stream";
        OpenResult result;
        result.token = pToken;
        result.stream = BASS_StreamCreateURL(
            url.c_str(), 0, BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE, proc_,
            user_);
        result.errorCode = BASS_ErrorGetCode();
        if (result.stream) {
            qDebug() << "Stream opened";
        } else {
            result.httpStatus = BASS_ErrorGetHttpStatus();
            result.reason = BASS_ErrorGetText();
            qDebug() << "Can't open the url stream. BASS Error code=" << result.errorCode;
        }
        done_(std::move(result));
        const std::lock_guard<std::mutex> lock(mutex_);
        job.done = true;
    });
}
