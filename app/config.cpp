#include "app/config.h"

#include <QDebug>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "app/identity.h"

QString Proxy;
QString ProxyPort;
QString ProxyUser;
QString ProxyPass;

PlayerConfig readPlayerConfig(const QString &pFileName)
{
    QSettings file(pFileName, QSettings::IniFormat);
    file.setIniCodec("ISO 8859-1");
    PlayerConfig config;
    config.proxy = file.value("proxy", QString()).toString();
    config.proxyPort = file.value("proxyport", QString()).toString();
    config.proxyUser = file.value("proxyuser", QString()).toString();
    config.proxyPass = file.value("proxypass", QString()).toString();
    config.recPath = recordingPath(file.value("recpath", QString()).toString());
    const QString recFormat = file.value("recformat", QString()).toString().trimmed().toLower();
    config.recOriginal = recFormat == QLatin1String("original");
    if (!recFormat.isEmpty() && !config.recOriginal && recFormat != QLatin1String("mp4"))
        qDebug() << "Unknown recformat" << recFormat << "- recording to mp4";
    config.serviceHost =
        file.value("servicehost", QLatin1String(identity::kServiceHost)).toString();
    qDebug() << "Recording path =" << config.recPath;
    if (!config.proxy.isEmpty())
        qDebug() << "Proxy=" << config.proxy;
    return config;
}

QString recordingPath(QString pConfigured)
{
    pConfigured.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    if (!pConfigured.isEmpty()) {
        if (!pConfigured.endsWith(QLatin1Char('/')))
            pConfigured += QLatin1Char('/');
        return pConfigured;
    }
    const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
    const QString folder = music.isEmpty() ? QDir::homePath() : music.first();
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

void applyProxySettings(const PlayerConfig &pConfig)
{
    Proxy = pConfig.proxy;
    ProxyPort = pConfig.proxyPort;
    ProxyUser = pConfig.proxyUser;
    ProxyPass = pConfig.proxyPass;
}
