// The engine state that the main thread, the connection worker and the audio
// library's callback threads share, and the objects that carry their signals.
#pragma once

#include <atomic>
#include <cstdint>

#include <QObject>
#include <QString>
#include <QThread>

#include "audio/audiolib.h"

// Plain atomic loads and stores; no read-modify-write from two threads.
extern std::atomic<HSTREAM> chan;           // the stream being played or buffered, 0 = none
extern std::atomic<bool> cthread;           // the worker is inside an open attempt
extern std::atomic<bool> bConnecting;       // a URL was handed over and the open has not returned
extern std::atomic<bool> bStreamOpened;     // opened, and pre-buffering has not started yet
extern std::atomic<bool> bRestartURL;       // the stream ended and asks for a reconnect
extern std::atomic<int64_t> tConnect;       // monotonic ms when the current URL was handed over
extern std::atomic<int> lastOpenHttpStatus; // HTTP status of the last failed open, 0 = none

int64_t monotonicMs();

// Opens one stream URL at a time, off the main thread. The URL is written by the
// main thread before start() and read by the worker.
class MyThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

    QString url;
    void OpenURL();

signals:
    void ConnectionStartFailed();

protected:
    void run() override;
};

// Relays what the worker and the library callbacks learn to the main window; lives
// in the main thread, so its signals arrive there queued and in order.
class MyGlobalHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void PlaybackStarts() { emit SendPlaybackStarts(); }

signals:
    void SendUpdTrackInfo(QString pTrackInfo);
    void SendUpdRadioInfo(QString pRadioTitle, QString pRadioWeb, QString pGenre, QString pBPS);
    void SendSyncLost();
    void SendPlaybackStarts();
    void SendClickRecord();
};

extern MyThread tURL;
extern MyGlobalHandler mgh;

// Library callbacks.
void DownloadProc(const void *pBuffer, DWORD pLength, void *pUser);
void MetaSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
void EndSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
