/*
 * Reads the configuration file in two ways: through QSettings for simple values, and as raw lines
 * for those that may hold commas or semicolons. Everything lands in a PlayerConfig, with defaults
 * in place of missing or unusable values. The process-wide proxy strings change only when
 * applyProxySettings copies them from such a result.
 */
#include "app/config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "app/identity.h"
#include "app/inivalues.h"

QString Proxy;
QString ProxyPort;
QString ProxyUser;
QString ProxyPass;

PlayerConfig readPlayerConfig(const QString &pFileName)
{
    QSettings file(pFileName, QSettings::IniFormat);
    // Set before the first value is read, so that no text is decoded with another codec; the raw
    // read below uses Latin-1 as well.
    file.setIniCodec("ISO 8859-1");
    PlayerConfig config;
    config.proxy = file.value("proxy", QString()).toString();
    config.proxyPort = file.value("proxyport", QString()).toString();
    // Credentials as written on their lines: QSettings would split them at commas and
    // cut them at semicolons.
    QFile raw(pFileName);
    // A file that cannot be opened gives an empty table, and with it empty credentials and no
    // search pages.
    const QHash<QString, QString> general =
        raw.open(QIODevice::ReadOnly)
            ? iniSectionValues(QString::fromLatin1(raw.readAll()), QStringLiteral("General"))
            : QHash<QString, QString>();
    config.proxyUser = general.value(QStringLiteral("proxyuser"));
    config.proxyPass = general.value(QStringLiteral("proxypass"));
    // Search addresses as written too: they may hold both.
    for (int i = 1; i <= 9; ++i) {
        // Gaps are skipped: search1 and search3 alone give a list of two.
        const QString key = QStringLiteral("search%1").arg(i);
        if (general.contains(key))
            config.searchPages << general.value(key);
    }
    config.recPath = recordingPath(file.value("recpath", QString()).toString());
    // Blanks and case do not matter: " Original " counts as "original". An unknown word is logged
    // and leaves recOriginal false.
    const QString recFormat = file.value("recformat", QString()).toString().trimmed().toLower();
    config.recOriginal = recFormat == QLatin1String("original");
    if (!recFormat.isEmpty() && !config.recOriginal && recFormat != QLatin1String("mp4"))
        qDebug() << "Unknown recformat" << recFormat << "- recording to mp4";
    // value() gives an empty string for a missing key too, so the presence of the key is kept
    // separately.
    config.hasDirectoryHost = file.contains("directoryhost");
    config.directoryHost = file.value("directoryhost", QString()).toString();
    config.serviceHost =
        file.value("servicehost", QLatin1String(identity::kServiceHost)).toString();
    if (file.contains("timeshift")) {
        bool ok = false;
        // "30m" or an empty value fails the conversion and keeps the default; 1440 is still
        // accepted, 1441 is not.
        const int minutes = file.value("timeshift").toString().trimmed().toInt(&ok);
        // A day at most: more would only fill the disk.
        if (ok && minutes >= 0 && minutes <= 24 * 60)
            config.timeShiftMinutes = minutes;
        else
            qDebug() << "Unusable timeshift" << file.value("timeshift").toString() << "- keeping"
                     << config.timeShiftMinutes << "minutes";
    }
    config.timeShiftPath = file.value("timeshiftpath", QString()).toString();
    if (config.timeShiftPath.isEmpty())
        config.timeShiftPath = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    qDebug() << "Recording path =" << config.recPath;
    if (!config.proxy.isEmpty())
        qDebug() << "Proxy=" << config.proxy;
    return config;
}

QString recordingPath(QString pConfigured)
{
    pConfigured.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    if (!pConfigured.isEmpty()) {
        // "/home/u/rec" becomes "/home/u/rec/", so a file name can be appended directly.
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
