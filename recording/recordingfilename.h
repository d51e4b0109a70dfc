// The name of a recording's file, made from the track title: characters that
// a file name must not hold become "_", and a long title is shortened so that
// the name fits the file system. Pure functions, no file access of their own.
#pragma once

#include <functional>

#include <QString>

// The longest file name (not path) in bytes of the local 8-bit encoding.
constexpr int maxRecordingNameBytes = 255;

// Replaces \ / | ? " < > : * and control characters by "_", and so leading
// dots too: a title never names a hidden file or one outside the folder.
QString sanitizedRecordingTitle(QString pTitle);

// "<title>_<extension>" for number 1, "<title>_(<number>)<extension>" from
// 2 on, with the title shortened at a character boundary where the whole
// name would not fit into maxBytes.
QString recordingFileName(const QString &pTitle, const QString &pExtension, int pNumber,
                          int pMaxBytes = maxRecordingNameBytes);

// The first of those names, in this order, for which exists() is false;
// pFolder ends in "/". The title is sanitised here.
QString uniqueRecordingPath(const QString &pFolder, const QString &pTitle,
                            const QString &pExtension,
                            const std::function<bool(const QString &)> &pExists);
