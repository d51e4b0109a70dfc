// A picture that comes from outside (a station's logo from the web or a file)
// made into a small image, decoded only when it is safe to.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The image in pBytes as a logo (pSide pixels at most on its longer side),
// decoded only when its format is a raster one we read (PNG, JPEG, GIF, ICO,
// BMP: no SVG, which may point at other files) and its size, told by its
// header, is at most largestLogoSource on each side; a null image and *pWhy
// otherwise.
constexpr int largestLogoSource = 2048;
QImage decodeLogo(const QByteArray &pBytes, int pSide, QString *pWhy);
