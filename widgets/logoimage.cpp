/*
 * Checks the format found in the bytes, then the declared size, and only then decodes and shrinks.
 * Each refusal fills *pWhy, which must not be null, and returns a null image; success leaves *pWhy
 * untouched.
 */
#include "widgets/logoimage.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>

namespace {
const QList<QByteArray> kFormats{"png", "jpeg", "jpg", "gif", "ico", "bmp"};
constexpr qint64 kLargestPixels = qint64(largestLogoSource) * largestLogoSource;
} // namespace

QImage decodeLogo(const QByteArray &pBytes, int pSide, QString *pWhy)
{
    QBuffer buffer;
    buffer.setData(pBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (!kFormats.contains(format)) {
        *pWhy = format.isEmpty() ? QStringLiteral("not an image we read")
                                 : QStringLiteral("a %1 image").arg(QString::fromLatin1(format));
        return QImage();
    }
    // Asked before read(), so an oversized picture is refused without decoding its pixels; a size
    // the reader can't tell is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestLogoSource || size.height() > largestLogoSource ||
        qint64(size.width()) * size.height() > kLargestPixels) {
        *pWhy = QStringLiteral("an image of %1 x %2").arg(size.width()).arg(size.height());
        return QImage();
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        *pWhy = reader.errorString();
        return QImage();
    }
    // Shrinks but never enlarges: with pSide 64, 400 x 100 becomes 64 x 16, while 40 x 30 stays as
    // it is.
    return image.width() > pSide || image.height() > pSide
               ? image.scaled(pSide, pSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               : image;
}
