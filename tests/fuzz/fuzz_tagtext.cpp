// The texts a station sends about itself: the ICY metadata block (track text,
// UTF-8 or Latin-1, control bytes), the Ogg comments, and the icy-* headers.
#include "engine/tagtext.h"
#include "engine/trackinfo.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietTraces();
    fuzzsupport::Input in(data, size);
    const uint8_t mode = in.byte();
    const QByteArray bytes(reinterpret_cast<const char *>(in.rest()), int(in.left()));

    const QString decoded = decodeTagText(bytes);
    FUZZ_CHECK(!bytes.isEmpty() || decoded.isEmpty());
    bool found = false;
    streamTitle(bytes, &found);

    // The library hands out NUL-terminated texts; Ogg comments are a list of
    // them ended by an empty one.
    const QByteArray meta = bytes + '\0';
    QByteArray comments = bytes;
    comments.replace('\n', '\0');
    comments += QByteArray(2, '\0');
    int recNum = mode;
    const TrackText track =
        trackText((mode & 1) ? meta.constData() : nullptr,
                  (mode & 2) ? comments.constData() : nullptr, QStringLiteral("Previous"), recNum);
    for (const QChar c : track.title)
        FUZZ_CHECK(c.unicode() >= 0x20 || c == QLatin1Char('\t'));
    tagStrings(comments.constData());

    static const bool qualitiesFilled = (fillOggQualityMap(OggQualityMap), true); // once
    Q_UNUSED(qualitiesFilled)
    radioInfoFromHeaders(decoded.split(QLatin1Char('\n')), OggQualityMap);
    return 0;
}
