#include "tests/support/icecastserver.h"

#include <cmath>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

#include <unistd.h>

namespace testsupport {

namespace {

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// One blocking HTTP GET on loopback; returns the status line (empty on failure).
QByteArray httpStatus(quint16 port, const QByteArray &target, const QByteArray &auth)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(1000))
        return QByteArray();
    QByteArray request = "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
    if (!auth.isEmpty())
        request += "Authorization: Basic " + auth.toBase64() + "\r\n";
    socket.write(request + "\r\n");
    QByteArray answer;
    QDeadlineTimer deadline(2000);
    while (!answer.contains("\r\n") && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(100) && socket.state() != QAbstractSocket::ConnectedState)
            break;
        answer += socket.readAll();
    }
    return answer.left(answer.indexOf("\r\n"));
}

} // namespace

IcecastServer::IcecastServer() = default;

IcecastServer::~IcecastServer()
{
    stop();
}

QStringList IcecastServer::tools()
{
    return {QStringLiteral("icecast2"), QStringLiteral("ffmpeg")};
}

QString IcecastServer::url(const QString &mount) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(mount);
}

bool IcecastServer::start(const std::vector<Mount> &mounts, QString *error, quint16 fixedPort)
{
    // Now and then, on a loaded machine, a mount whose ffmpeg runs never goes
    // live on a server that answers otherwise: the whole server starts again,
    // on a port of its own (twice at most).
    for (int attempt = 1;; ++attempt) {
        if (startOnce(mounts, error, fixedPort))
            return true;
        if (fixedPort != 0 || attempt == 3 || !error->startsWith(QLatin1String("mount ")))
            return false;
        qWarning("Icecast starts again: %s", qPrintable(*error));
        stop();
    }
}

bool IcecastServer::startOnce(const std::vector<Mount> &mounts, QString *error, quint16 fixedPort)
{
    port_ = fixedPort != 0 ? fixedPort : freePort();
    if (!dir_.isValid() || port_ == 0) {
        *error = QStringLiteral("no temporary folder or port");
        return false;
    }
    const QString logDir = dir_.filePath(QStringLiteral("log"));
    QDir().mkpath(logDir);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    QString security = QStringLiteral("<security><chroot>0</chroot></security>");
    if (::geteuid() == 0) {
        // icecast2 refuses to run as root unless it changes owner; its log
        // folder must then belong to that owner.
        security = QStringLiteral("<security><chroot>0</chroot><changeowner><user>icecast2</user>"
                                  "<group>icecast</group></changeowner></security>");
        if (QProcess::execute(QStringLiteral("chown"),
                              {QStringLiteral("icecast2:icecast"), logDir}) != 0)
            QFile::setPermissions(logDir, QFileDevice::Permissions(0x7777));
    }
    QString mountXml;
    for (const Mount &m : mounts) {
        if (m.codec != QLatin1String("vorbis"))
            mountXml += QStringLiteral(
                            "<mount type=\"normal\"><mount-name>%1</mount-name><charset>%3"
                            "</charset><mp3-metadata-interval>%2</mp3-metadata-interval>"
                            "<http-headers><header name=\"icy-br\" value=\"128\"/></http-headers>"
                            "</mount>")
                            .arg(m.name)
                            .arg(m.metaInterval)
                            .arg(m.charset);
    }
    // A port picked free may be taken by another test before Icecast binds it:
    // Icecast then gives up at once, and another port is tried.
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            port_ = freePort();
        const QString xml =
            QStringLiteral(
                "<icecast><hostname>127.0.0.1</hostname>"
                "<limits><clients>20</clients><sources>4</sources><burst-on-connect>1"
                "</burst-on-connect><burst-size>65535</burst-size></limits>"
                "<authentication><source-password>SRC</source-password><admin-user>admin"
                "</admin-user><admin-password>ADM</admin-password></authentication>"
                "<listen-socket><port>%1</port><bind-address>127.0.0.1</bind-address>"
                "</listen-socket>%2"
                "<paths><basedir>/usr/share/icecast2</basedir><logdir>%3</logdir>"
                "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin"
                "</adminroot></paths><logging><errorlog>error.log</errorlog><loglevel>2</loglevel>"
                "</logging>%4</icecast>")
                .arg(port_)
                .arg(mountXml, logDir, security);
        const QString config = dir_.filePath(QStringLiteral("icecast.xml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0) {
            *error = QStringLiteral("cannot write %1").arg(config);
            return false;
        }
        file.close();

        icecast_ = std::make_unique<QProcess>();
        icecast_->setProcessChannelMode(QProcess::MergedChannels);
        icecast_->start(QStringLiteral("icecast2"), {QStringLiteral("-c"), config});
        if (!icecast_->waitForStarted(3000)) {
            *error = QStringLiteral("icecast2 did not start");
            return false;
        }
        // A machine busy with other tests may take a while.
        QDeadlineTimer up(20000);
        bool listening = false;
        while (!up.hasExpired() && icecast_->state() == QProcess::Running) {
            listening = !httpStatus(port_, "/", QByteArray()).isEmpty();
            if (listening)
                break;
            QThread::msleep(50);
        }
        if (listening)
            break;
        QFile log(QDir(logDir).filePath(QStringLiteral("error.log")));
        const QString said =
            QString::fromLocal8Bit(icecast_->readAll()) +
            (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                           : QString());
        icecast_->kill();
        icecast_->waitForFinished(3000);
        icecast_.reset();
        if (fixedPort != 0 || attempt == 3) {
            *error = QStringLiteral("icecast2 did not listen on port %1: %2").arg(port_).arg(said);
            return false;
        }
    }

    for (const Mount &m : mounts) {
        QStringList args{QStringLiteral("-loglevel"), QStringLiteral("error")};
        if (m.input.isEmpty())
            args << QStringLiteral("-nostdin") << QStringLiteral("-re") << QStringLiteral("-f")
                 << QStringLiteral("lavfi") << QStringLiteral("-i")
                 << QStringLiteral("sine=frequency=%1:sample_rate=44100").arg(m.frequency);
        else
            // Each packet goes out as it is made: the feed's timing is kept.
            args << QStringLiteral("-nostdin") << QStringLiteral("-f") << QStringLiteral("s16le")
                 << QStringLiteral("-ar") << QStringLiteral("44100") << QStringLiteral("-ac")
                 << QStringLiteral("2") << QStringLiteral("-follow") << QStringLiteral("1")
                 << QStringLiteral("-i") << QStringLiteral("file:") + m.input
                 << QStringLiteral("-flush_packets") << QStringLiteral("1");
        // The old SOURCE request: with PUT, ffmpeg now and then waits long for
        // Icecast's answer before it sends, and on a busy machine a mount was
        // not live after 10 s.
        args << QStringLiteral("-legacy_icecast") << QStringLiteral("1");
        args << QStringLiteral("-ac") << QStringLiteral("2");
        if (m.level != 0.0)
            args << QStringLiteral("-af")
                 << QStringLiteral("volume=%1dB").arg(m.level - 20.0 * std::log10(0.125 / M_SQRT2));
        if (m.codec == QLatin1String("mp3"))
            args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-b:a")
                 << QStringLiteral("128k") << QStringLiteral("-content_type")
                 << QStringLiteral("audio/mpeg") << QStringLiteral("-f") << QStringLiteral("mp3");
        else if (m.codec == QLatin1String("aac"))
            args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                 << QStringLiteral("128k") << QStringLiteral("-content_type")
                 << QStringLiteral("audio/aac") << QStringLiteral("-f") << QStringLiteral("adts");
        else
            // Held at its nominal rate: a pure tone would otherwise need a
            // fraction of it, and buffers are sized from the nominal rate.
            args << QStringLiteral("-c:a") << QStringLiteral("libvorbis") << QStringLiteral("-b:a")
                 << QStringLiteral("96k") << QStringLiteral("-minrate") << QStringLiteral("96k")
                 << QStringLiteral("-maxrate") << QStringLiteral("96k")
                 << QStringLiteral("-content_type") << QStringLiteral("application/ogg")
                 << QStringLiteral("-f") << QStringLiteral("ogg");
        if (!m.input.isEmpty() && m.codec == QLatin1String("vorbis"))
            args << QStringLiteral("-page_duration") << QStringLiteral("20000"); // not 1 s
        args << QStringLiteral("-ice_name") << QStringLiteral("Test FM")
             << QStringLiteral("-ice_genre") << QStringLiteral("Test");
        if (!m.website.isEmpty())
            args << QStringLiteral("-ice_url") << m.website;
        args << QStringLiteral("icecast://source:SRC@127.0.0.1:%1%2").arg(port_).arg(m.name);
        auto source = startSource(args);
        if (!source) {
            *error = QStringLiteral("ffmpeg did not start");
            return false;
        }
        sources_.push_back(std::move(source));
    }
    for (size_t i = 0; i < mounts.size(); ++i) {
        const Mount &m = mounts[i];
        // ffmpeg encodes in real time: on a busy machine its start may take a while.
        QDeadlineTimer live(20000);
        while (!mountAnswers(m.name)) {
            if (live.hasExpired()) {
                QFile log(QDir(logDir).filePath(QStringLiteral("error.log")));
                log.open(QIODevice::ReadOnly);
                QProcess *source = sources_[i].get();
                *error =
                    QStringLiteral("mount %1 never went live (ffmpeg %2): %3")
                        .arg(m.name, source->state() == QProcess::Running ? "running" : "ended",
                             QString::fromLocal8Bit(
                                 source->readAll() +
                                 log.readAll()
                                     .replace("Admin command metadata on non-existent source", "x")
                                     .left(3000)));
                return false;
            }
            QThread::msleep(100);
        }
    }
    return true;
}

std::unique_ptr<QProcess> IcecastServer::startSource(const QStringList &pArgs)
{
    auto source = std::make_unique<QProcess>();
    source->setProcessChannelMode(QProcess::MergedChannels);
    source->start(QStringLiteral("ffmpeg"), pArgs);
    if (!source->waitForStarted(3000))
        return nullptr;
    return source;
}

bool IcecastServer::mountAnswers(const QString &mount)
{
    return httpStatus(port_, mount.toUtf8(), QByteArray()).contains(" 200");
}

void IcecastServer::stop()
{
    auto end = [](QProcess *p) {
        if (!p || p->state() == QProcess::NotRunning)
            return;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    };
    for (auto &s : sources_)
        end(s.get());
    sources_.clear();
    end(icecast_.get());
    icecast_.reset();
}

bool IcecastServer::adminMetadata(const QString &mount,
                                  const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mount"), mount);
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("updinfo"));
    for (const auto &f : fields)
        query.addQueryItem(f.first, f.second);
    const QByteArray target = "/admin/metadata?" + query.query(QUrl::FullyEncoded).toUtf8();
    return httpStatus(port_, target, "admin:ADM").contains(" 200");
}

bool IcecastServer::setSong(const QString &mount, const QString &song, bool pInMountCharset)
{
    QList<QPair<QString, QString>> fields{{QStringLiteral("song"), song}};
    if (pInMountCharset)
        fields << qMakePair(QStringLiteral("charset"), QStringLiteral("UTF-8"));
    return adminMetadata(mount, fields);
}

bool IcecastServer::setArtistTitle(const QString &mount, const QString &artist,
                                   const QString &title)
{
    return adminMetadata(mount,
                         {{QStringLiteral("artist"), artist}, {QStringLiteral("title"), title}});
}

} // namespace testsupport
