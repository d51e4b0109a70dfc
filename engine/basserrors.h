// Audio-library error codes in words, and the texts of the error boxes.
#pragma once

#include <QMap>
#include <QString>

// Filled once at start-up; main thread only.
extern QMap<int, QString> BassErrorMap;

// Clears the map and inserts the 36 known codes with their (translated) texts.
void fillBassErrorMap(QMap<int, QString> &pMap);

// The text of an error box: the message, the code and its description.
QString bassErrorText(const char *pMessage, int pCode, const QMap<int, QString> &pMap);

// The text of a start-up failure box.
QString startupErrorText(const char *pText, unsigned pCode);

// "user:pass@host:port"; either part may be absent.
QString bassProxyText(const QString &pHost, const QString &pPort, const QString &pUser,
                      const QString &pPass);
