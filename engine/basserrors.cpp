/*
 * Turns numeric error codes into translated sentences and builds the message texts that show them.
 * fillBassErrorMap() has to run before bassErrorText() can add a description, and the map travels
 * between them as a parameter. startupErrorText() shows the bare number and needs no map.
 * bassProxyText() stands apart from the errors: it only joins the parts of a proxy setting into
 * one string.
 */
#include "engine/basserrors.h"

#include <QCoreApplication>

QMap<int, QString> BassErrorMap;

void fillBassErrorMap(QMap<int, QString> &pMap)
{
    // QT_TRANSLATE_NOOP only marks each literal for the translation tools and leaves it as it is,
    // so the table can be static. The lookup in the loop below must use the same "MainWindow"
    // context, or the texts would stay untranslated.
    static const struct
    {
        int code;
        const char *text;
    } kErrors[] = {
        {0, QT_TRANSLATE_NOOP("MainWindow", "all is OK")},
        {1, QT_TRANSLATE_NOOP("MainWindow", "memory error")},
        {2, QT_TRANSLATE_NOOP("MainWindow", "can't open the file")},
        {3, QT_TRANSLATE_NOOP("MainWindow", "can't find a free/valid driver")},
        {4, QT_TRANSLATE_NOOP("MainWindow", "the sample buffer was lost")},
        {5, QT_TRANSLATE_NOOP("MainWindow", "invalid handle")},
        {6, QT_TRANSLATE_NOOP("MainWindow", "unsupported sample format")},
        {7, QT_TRANSLATE_NOOP("MainWindow", "invalid position")},
        {8, QT_TRANSLATE_NOOP("MainWindow", "BASS_Init has not been successfully called")},
        {9, QT_TRANSLATE_NOOP("MainWindow", "BASS_Start has not been successfully called")},
        {14, QT_TRANSLATE_NOOP("MainWindow", "already initialized/paused/whatever")},
        {18, QT_TRANSLATE_NOOP("MainWindow", "can't get a free channel")},
        {19, QT_TRANSLATE_NOOP("MainWindow", "an illegal type was specified")},
        {20, QT_TRANSLATE_NOOP("MainWindow", "an illegal parameter was specified")},
        {21, QT_TRANSLATE_NOOP("MainWindow", "no 3D support")},
        {22, QT_TRANSLATE_NOOP("MainWindow", "no EAX support")},
        {23, QT_TRANSLATE_NOOP("MainWindow", "illegal device number")},
        {24, QT_TRANSLATE_NOOP("MainWindow", "not playing")},
        {25, QT_TRANSLATE_NOOP("MainWindow", "illegal sample rate")},
        {27, QT_TRANSLATE_NOOP("MainWindow", "the stream is not a file stream")},
        {29, QT_TRANSLATE_NOOP("MainWindow", "no hardware voices available")},
        {31, QT_TRANSLATE_NOOP("MainWindow", "the MOD music has no sequence data")},
        {32, QT_TRANSLATE_NOOP("MainWindow", "no internet connection could be opened")},
        {33, QT_TRANSLATE_NOOP("MainWindow", "couldn't create the file")},
        {34, QT_TRANSLATE_NOOP("MainWindow", "effects are not available")},
        {37, QT_TRANSLATE_NOOP("MainWindow", "requested data is not available")},
        {38, QT_TRANSLATE_NOOP("MainWindow", "the channel is a \"decoding channel\"")},
        {39, QT_TRANSLATE_NOOP("MainWindow", "a sufficient DirectX version is not installed")},
        {40, QT_TRANSLATE_NOOP("MainWindow", "connection timedout")},
        {41, QT_TRANSLATE_NOOP("MainWindow", "unsupported file format")},
        {42, QT_TRANSLATE_NOOP("MainWindow", "unavailable speaker")},
        {43, QT_TRANSLATE_NOOP("MainWindow", "invalid BASS version (used by add-ons)")},
        {44, QT_TRANSLATE_NOOP("MainWindow", "codec is not available/supported")},
        {45, QT_TRANSLATE_NOOP("MainWindow", "the channel/file has ended")},
        {46, QT_TRANSLATE_NOOP("MainWindow", "the device is busy")},
        {-1, QT_TRANSLATE_NOOP("MainWindow", "some other mystery problem")},
    };
    pMap.clear();
    // The texts are translated here, once, with the translators installed at this moment. A
    // language changed later shows up only after the map is filled again.
    for (const auto &error : kErrors)
        pMap.insert(error.code, QCoreApplication::translate("MainWindow", error.text));
}

QString bassErrorText(const char *pMessage, int pCode, const QMap<int, QString> &pMap)
{
    // A code that is not in the map, such as 10, gives an empty description, so the number still
    // appears above a blank line. The three values go in with one arg() call, so a "%2" inside the
    // message itself is not replaced.
    return QCoreApplication::translate("MainWindow", "\n%1   \n(error code: %2)   \n%3   \n")
        .arg(QString::fromUtf8(pMessage), QString::number(pCode), pMap.value(pCode));
}

QString startupErrorText(const char *pText, unsigned pCode)
{
    // The code is unsigned: a caller that passes -1 gets 4294967295 in the text.
    return QCoreApplication::translate("MainWindow", "\n %1 \n Failed with Error %2: \n")
        .arg(QString::fromUtf8(pText), QString::number(pCode));
}

QString bassProxyText(const QString &pHost, const QString &pPort, const QString &pUser,
                      const QString &pPass)
{
    // A password without a user name would end up glued to the host name (and be
    // sent out in name look-ups), so it is left out.
    QString text;
    // With user "u", password "p", host "h" and port "80" the result is "u:p@h:80"; without the
    // password it is "u@h:80", and without the user "h:80".
    if (!pUser.isEmpty()) {
        text = pUser;
        if (!pPass.isEmpty())
            text += QLatin1Char(':') + pPass;
        text += QLatin1Char('@');
    }
    return text + pHost + QLatin1Char(':') + pPort;
}
