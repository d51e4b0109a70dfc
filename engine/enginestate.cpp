#include "engine/enginestate.h"

#include <chrono>

#include <QDebug>

#include "engine/metadata.h"

std::atomic<HSTREAM> chan{0};
std::atomic<bool> cthread{false};
std::atomic<bool> bConnecting{false};
std::atomic<bool> bStreamOpened{false};
std::atomic<bool> bRestartURL{false};
std::atomic<int64_t> tConnect{0};
std::atomic<int> lastOpenHttpStatus{0};

MyThread tURL;
MyGlobalHandler mgh;

int64_t monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void MyThread::run()
{
    OpenURL();
}

void MyThread::OpenURL()
{
    cthread = true;
    BASS_StreamFree(chan.exchange(0));
    // A restart that the freed stream asked for is answered by this open; left
    // set, the next status tick would drop the new stream and start over.
    bRestartURL = false;
    qDebug() << "Creating stream";
    const HSTREAM stream = BASS_StreamCreateURL(
        url.toLocal8Bit().constData(), 0,
        BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE, DownloadProc, nullptr);
    const int error = BASS_ErrorGetCode();
    lastOpenHttpStatus = stream ? 0 : BASS_ErrorGetHttpStatus();
    chan = stream;
    bConnecting = false;
    tConnect = 0;
    if (stream)
        bStreamOpened = true;
    // Free for the next attempt before the result is announced: the main thread
    // may answer a failure with the next URL before this thread runs again.
    cthread = false;
    if (stream) {
        qDebug() << "Stream opened";
        mgh.PlaybackStarts();
    } else {
        qDebug() << "Can't open the url stream. BASS Error code=" << error;
        emit ConnectionStartFailed();
    }
}

void DownloadProc(const void *, DWORD, void *) {}

void MetaSync(HSYNC, DWORD, DWORD, void *)
{
    DoMeta();
}

void EndSync(HSYNC, DWORD, DWORD, void *)
{
    qDebug() << "EndSync";
    emit mgh.SendSyncLost();
    bRestartURL = true;
}
