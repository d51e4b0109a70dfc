// A real Icecast server on a free loopback port, fed by ffmpeg with sine
// tones or what a growing file gives: MP3 and AAC mounts (ICY metadata every 16000
// bytes unless set) and Ogg Vorbis mounts. Titles change through Icecast's admin metadata call.
// Everything is started and stopped by this object.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class IcecastServer
{
public:
    struct Mount
    {
        Mount(QString pName, QString pCodec, int pFrequency = 440, QString pInput = QString(),
              int pMetaInterval = 16000, QString pCharset = QStringLiteral("UTF-8"))
            : name(std::move(pName)), codec(std::move(pCodec)), frequency(pFrequency),
              input(std::move(pInput)), metaInterval(pMetaInterval), charset(std::move(pCharset))
        {}
        QString name;  // "/live.mp3"
        QString codec; // "mp3", "aac" (ADTS) or "vorbis"
        int frequency = 440;
        // A file of raw s16le stereo 44.1 kHz to encode as it grows (e.g. a
        // ToneFeed's) instead of the tone; its writer keeps the time.
        QString input;
        // MP3 and AAC mounts: the bytes between two ICY metadata blocks, so a
        // title reaches listeners at most this far after it was set.
        int metaInterval = 16000;
        // MP3 and AAC mounts: the code page of their titles. A title given
        // to setSong(..., true) is sent in it, as a legacy station sends it.
        QString charset;
        // The station's web site, as its source tells it (icy-url); none when empty.
        QString website;
        // The tone's peak in each channel, dBFS; 0 keeps ffmpeg's (its sine is
        // at -18 dBFS, and made stereo at -21).
        double level = 0.0;
    };

    IcecastServer();
    ~IcecastServer();
    IcecastServer(const IcecastServer &) = delete;
    IcecastServer &operator=(const IcecastServer &) = delete;

    // The programs it runs.
    static QStringList tools();

    // Starts Icecast and one ffmpeg source per mount; waits until every mount
    // answers. *error describes what failed. A fixed port (e.g. the one of a
    // server stopped before) is used as given; 0 picks a free one.
    bool start(const std::vector<Mount> &mounts, QString *error, quint16 fixedPort = 0);
    void stop();

    quint16 port() const { return port_; }
    QString url(const QString &mount) const;

    // MP3 mounts: StreamTitle='song'. Ogg mounts: a new chain with these comments.
    // pInMountCharset: Icecast converts the title into the mount's charset.
    bool setSong(const QString &mount, const QString &song, bool pInMountCharset = false);
    bool setArtistTitle(const QString &mount, const QString &artist, const QString &title);

private:
    bool adminMetadata(const QString &mount, const QList<QPair<QString, QString>> &fields);
    bool startOnce(const std::vector<Mount> &mounts, QString *error, quint16 fixedPort);
    bool mountAnswers(const QString &mount);
    static std::unique_ptr<QProcess> startSource(const QStringList &pArgs);

    QTemporaryDir dir_;
    quint16 port_ = 0;
    std::unique_ptr<QProcess> icecast_;
    std::vector<std::unique_ptr<QProcess>> sources_;
};

} // namespace testsupport
