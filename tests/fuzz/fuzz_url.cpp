// Stream URLs, redirect targets and the proxy text. A parsed URL must be safe
// on a request line (no blank, control byte or non-ASCII byte in its target or
// host) and read back as itself.
#include "audio/url.h"
#include "tests/fuzz/fuzzsupport.h"

using fuzzsupport::requestLineSafe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::Input in(data, size);
    const std::string text = in.restText();
    // The first line is a base URL, the rest a reference resolved against it.
    const size_t cut = text.find('\n');
    const std::string first = text.substr(0, cut);
    const std::string second = cut == std::string::npos ? std::string() : text.substr(cut + 1);

    audio::parseProxy(text);
    audio::percentDecode(text);
    audio::hasScheme(text);
    if (const auto url = audio::parseUrl(first)) {
        FUZZ_CHECK(requestLineSafe(url->target) && !url->target.empty());
        FUZZ_CHECK(requestLineSafe(url->host));
        FUZZ_CHECK(url->port > 0 && url->port < 65536);
        const auto again = audio::parseUrl(url->text());
        FUZZ_CHECK(again && again->text() == url->text());
        url->credentials();
        const std::string resolved = audio::resolveUrl(*url, second);
        if (const auto target = audio::parseUrl(resolved))
            FUZZ_CHECK(requestLineSafe(target->target));
    }
    return 0;
}
