/*
 * Cuts URL and proxy texts into checked parts and joins parts into text again. parseUrl() strips
 * the input, splits off scheme, user info and host, and encodes what remains as the target;
 * parseProxy() shares its host and port rules through splitHostPort(). resolveUrl() works on text
 * alone: it splits the reference, merges it with the base and returns a string that is neither
 * checked nor encoded until it passes through parseUrl(). No state is kept between calls.
 */
#include "audio/url.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <gnutls/gnutls.h>

namespace audio {

namespace {

// Plain char may be signed: a byte such as 0xC3 would compare as negative and be out of range for
// the <cctype> functions.
unsigned char byteAt(const std::string &s, size_t i)
{
    return static_cast<unsigned char>(s[i]);
}

// Browsers drop controls and blanks around a URL, and tabs and line breaks
// inside it (a URL wrapped in a playlist or pasted with a line end).
std::string stripBlanks(const std::string &input)
{
    size_t b = 0;
    size_t e = input.size();
    while (b < e && byteAt(input, b) <= 0x20)
        ++b;
    // The bound e > b ends the search on input that is all blanks, which gives an empty text.
    while (e > b && byteAt(input, e - 1) <= 0x20)
        --e;
    std::string out;
    out.reserve(e - b);
    for (size_t i = b; i < e; ++i) {
        if (input[i] != '\t' && input[i] != '\r' && input[i] != '\n')
            out += input[i];
    }
    return out;
}

bool isAsciiHostByte(unsigned char c)
{
    // The range test comes first because strchr() also finds the terminating NUL and would treat a
    // zero byte as listed.
    return c > 0x20 && c < 0x7F && !std::strchr("\"#%/:<>?@[\\]^`{|}", c);
}

// A host name as it may go into a request: ASCII, international names in
// their ACE form ("xn--..."), nothing that could end a header line.
bool normaliseHost(std::string *host)
{
    // Control bytes (a NUL would cut the name short in the IDNA mapping) are
    // refused before the mapping, an empty name after it.
    const auto mappable = [](char c) {
        return (c & 0x80) != 0 || isAsciiHostByte(static_cast<unsigned char>(c));
    };
    if (host->empty() || !std::all_of(host->begin(), host->end(), mappable))
        return false;
    // Pure ASCII names skip the mapping and keep their letter case.
    if (std::any_of(host->begin(), host->end(), [](char c) { return (c & 0x80) != 0; })) {
        gnutls_datum_t out{};
        if (gnutls_idna_map(host->data(), static_cast<unsigned>(host->size()), &out, 0) < 0)
            return false;
        host->assign(reinterpret_cast<const char *>(out.data), out.size);
        gnutls_free(out.data);
    }
    // The mapping yields new text, so its result must pass the strict ASCII test as well.
    return !host->empty() && std::all_of(host->begin(), host->end(), [](char c) {
        return isAsciiHostByte(static_cast<unsigned char>(c));
    });
}

// Checks the characters only. A zone suffix such as "%eth0" is refused because of its '%'.
bool isIpv6Literal(const std::string &host)
{
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

// Parses "host", "host:port", "[v6]" or "[v6]:port"; false when malformed.
bool splitHostPort(const std::string &authority, std::string *host, int *port)
{
    // What follows the host, with its colon, so that both forms share the port check below.
    std::string rest;
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos)
            return false;
        *host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (!isIpv6Literal(*host))
            return false;
    } else {
        // An IPv6 address without brackets fails here: "::1" splits into host ":" and port "1",
        // and normaliseHost() refuses the colon.
        const auto colon = authority.rfind(':');
        *host = authority.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : authority.substr(colon);
        if (!normaliseHost(host))
            return false;
    }
    if (rest.empty())
        return true;
    // Text straight after the bracket, as in "[::1]x", is malformed.
    if (rest[0] != ':')
        return false;
    rest.erase(0, 1);
    if (rest.empty())
        return true; // "host:" keeps the default port
    // Five digits at most keep atoi() within int; the digit test also rules out signs and blanks.
    if (rest.size() > 5 || !std::all_of(rest.begin(), rest.end(), ::isdigit))
        return false;
    const int value = std::atoi(rest.c_str());
    if (value <= 0 || value > 65535)
        return false;
    *port = value;
    // *port is written only when a valid port was given, so the caller must set its default
    // beforehand. *host may have changed even when the result is false.
    return true;
}

// Percent-encodes what may not stand in a request target: controls, blanks,
// non-ASCII bytes and the extra characters of the given set. '%' stays, so
// encoding twice changes nothing.
std::string percentEncode(const std::string &text, const char *extra)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A blank becomes "%20" and the byte 0xC3 becomes "%C3". NUL is caught by the first test,
        // before strchr() could match it.
        if (c <= 0x20 || c >= 0x7F || std::strchr(extra, c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// The path and query sets of the URL standard that browsers follow.
std::string encodeTarget(const std::string &target)
{
    // Only the first '?' separates; later ones belong to the query. The single quote is encoded in
    // the query alone: "/a b?x'y" becomes "/a%20b?x%27y".
    const auto query = target.find('?');
    std::string out = percentEncode(target.substr(0, query), "\"<>`{}");
    if (query != std::string::npos)
        out += "?" + percentEncode(target.substr(query + 1), "\"<>'");
    return out;
}

// The index of the colon is the length: 4 for "http:". Zero means no scheme, as in "a/b:c", where
// the slash ends the search.
size_t schemeLength(const std::string &s)
{
    if (s.empty() || !std::isalpha(byteAt(s, 0)))
        return 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const unsigned char c = byteAt(s, i);
        if (c == ':')
            return i;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

// The parts of a URI reference; the fragment is never needed.
struct Reference
{
    // The flags tell an empty part from an absent one: "a?" has an empty query and keeps its '?'
    // in text(), "a" has none.
    bool hasScheme = false;
    std::string scheme; // lower case
    bool hasAuthority = false;
    std::string authority;
    std::string path;
    bool hasQuery = false;
    std::string query;

    std::string text() const
    {
        std::string out;
        if (hasScheme)
            out += scheme + ":";
        if (hasAuthority)
            out += "//" + authority;
        out += path;
        if (hasQuery)
            out += "?" + query;
        return out;
    }
};

// Accepts any text, as nothing is validated here. "//h/p?q#f" gives authority "h", path "/p" and
// query "q".
Reference splitReference(const std::string &s)
{
    Reference r;
    size_t pos = 0;
    if (const size_t n = schemeLength(s)) {
        r.hasScheme = true;
        r.scheme = asciiLower(s.substr(0, n));
        pos = n + 1;
    }
    if (s.compare(pos, 2, "//") == 0) {
        // find_first_of() returns npos when nothing follows; min() turns that into the end of the
        // text.
        const size_t end = std::min(s.find_first_of("/?#", pos + 2), s.size());
        r.hasAuthority = true;
        r.authority = s.substr(pos + 2, end - pos - 2);
        pos = end;
    }
    const size_t pathEnd = std::min(s.find_first_of("?#", pos), s.size());
    r.path = s.substr(pos, pathEnd - pos);
    if (pathEnd < s.size() && s[pathEnd] == '?') {
        const size_t queryEnd = std::min(s.find('#', pathEnd), s.size());
        r.hasQuery = true;
        r.query = s.substr(pathEnd + 1, queryEnd - pathEnd - 1);
    }
    return r;
}

// The slash goes too: "/a/b" becomes "/a". Without a slash nothing remains.
void dropLastSegment(std::string *out)
{
    const auto slash = out->rfind('/');
    out->erase(slash == std::string::npos ? 0 : slash);
}


// Each round applies one rule to the front of in and moves finished segments to out. For
// "/a/b/../c", out grows to "/a/b", the "/../" cuts it back to "/a", and "/c" completes "/a/c".
std::string removeDotSegments(std::string in)
{
    std::string out;
    while (!in.empty()) {
        if (startsWith(in, "../")) {
            in.erase(0, 3);
        } else if (startsWith(in, "./") || startsWith(in, "/./")) {
            // Two characters suit both cases: "./" vanishes, while "/./" keeps its last slash to
            // begin the next segment.
            in.erase(0, 2);
        } else if (in == "/.") {
            in = "/";
        } else if (startsWith(in, "/../")) {
            // Leaves the closing slash of "/../" in place for the next segment.
            in.erase(0, 3);
            dropLastSegment(&out);
        } else if (in == "/..") {
            in = "/";
            dropLastSegment(&out);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // Starts behind a leading slash so that the slash moves along with its segment. At
            // least one character moves each time, so the loop ends.
            const auto next = in.find('/', in[0] == '/' ? 1 : 0);
            out += in.substr(0, next);
            in.erase(0, next);
        }
    }
    return out;
}

} // namespace

std::string Url::hostHeader() const
{
    // A colon can only mean IPv6 in a parsed host, since normaliseHost() refuses it in names.
    // "::1" with TLS and port 8443 gives "[::1]:8443".
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != (tls ? 443 : 80))
        h += ":" + std::to_string(port);
    return h;
}

std::string Url::text() const
{
    return std::string(tls ? "https://" : "http://") + hostHeader() + target;
}

std::string Url::credentials() const
{
    return percentDecode(userInfo);
}

std::optional<Url> parseUrl(const std::string &input)
{
    const std::string text = stripBlanks(input);
    // The scheme is required: "host/path" is refused, not completed.
    const auto sep = text.find("://");
    if (sep == std::string::npos)
        return std::nullopt;
    Url url;
    const std::string scheme = asciiLower(text.substr(0, sep));
    if (scheme == "https") {
        url.tls = true;
        url.port = 443;
    } else if (scheme != "http") {
        return std::nullopt;
    }
    const std::string rest = text.substr(sep + 3);
    const auto pathStart = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, pathStart);
    // The last '@' counts, so one inside a password stays there: "u:p@q@h" gives user info "u:p@q"
    // and host "h". An '@' in the path is already cut off.
    const auto at = authority.rfind('@');
    if (at != std::string::npos) {
        url.userInfo = authority.substr(0, at);
        authority.erase(0, at + 1);
    }
    if (!splitHostPort(authority, &url.host, &url.port))
        return std::nullopt;
    // Without a path, query or fragment the default target "/" stands.
    if (pathStart != std::string::npos) {
        std::string target = rest.substr(pathStart);
        const auto hash = target.find('#');
        if (hash != std::string::npos)
            target.erase(hash);
        if (target.empty() || target[0] != '/')
            target.insert(0, "/");
        url.target = encodeTarget(target);
    }
    return url;
}

bool hasScheme(const std::string &text)
{
    return schemeLength(stripBlanks(text)) > 0;
}

std::string resolveUrl(const Url &base, const std::string &reference)
{
    Reference b;
    b.hasScheme = true;
    b.scheme = base.tls ? "https" : "http";
    b.hasAuthority = true;
    // User info of the base goes along to references that stay on its host; one that names its own
    // authority takes only what it carries itself.
    b.authority = (base.userInfo.empty() ? "" : base.userInfo + "@") + base.hostHeader();
    const auto query = base.target.find('?');
    b.path = base.target.substr(0, query);
    b.hasQuery = query != std::string::npos;
    if (b.hasQuery)
        b.query = base.target.substr(query + 1);

    Reference r = splitReference(stripBlanks(reference));
    // "http:g" is relative to an http base, as browsers read it.
    if (r.hasScheme && r.scheme == b.scheme && !r.hasAuthority)
        r.hasScheme = false;
    Reference t;
    // An absolute reference owes nothing to the base. Other schemes are returned too; parseUrl()
    // is what refuses them.
    if (r.hasScheme) {
        t = r;
        t.path = removeDotSegments(r.path);
        return t.text();
    }
    t.hasScheme = true;
    t.scheme = b.scheme;
    if (r.hasAuthority) {
        t.hasAuthority = true;
        t.authority = r.authority;
        t.path = removeDotSegments(r.path);
        t.hasQuery = r.hasQuery;
        t.query = r.query;
        return t.text();
    }
    t.hasAuthority = true;
    t.authority = b.authority;
    // With the base "/a/b?x", an empty reference gives "/a/b?x" and "?y" gives "/a/b?y".
    if (r.path.empty()) {
        t.path = b.path;
        t.hasQuery = r.hasQuery || b.hasQuery;
        t.query = r.hasQuery ? r.query : b.query;
    } else {
        // A relative path replaces what follows the last slash of the base path: "c" against
        // "/a/b" gives "/a/c". The query of the base is dropped.
        if (r.path[0] == '/')
            t.path = removeDotSegments(r.path);
        else
            t.path = removeDotSegments(b.path.substr(0, b.path.rfind('/') + 1) + r.path);
        t.hasQuery = r.hasQuery;
        t.query = r.query;
    }
    return t.text();
}

std::optional<Proxy> parseProxy(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    Proxy proxy;
    std::string authority = text;
    const auto at = authority.rfind('@');
    if (at != std::string::npos) {
        proxy.userInfo = authority.substr(0, at);
        authority.erase(0, at + 1);
    }
    if (!splitHostPort(authority, &proxy.host, &proxy.port))
        return std::nullopt;
    return proxy;
}

std::string base64(const std::string &data)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size() because size() - 2 would wrap around for short input. Three bytes
    // form 24 bits and give four characters: "Man" becomes "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) |
                           (static_cast<unsigned char>(data[i + 1]) << 8) |
                           static_cast<unsigned char>(data[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One or two bytes are left, padded to four characters: "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size())
            v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < data.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// One pass only, so decoded text is not decoded again: "%2541" gives "%41". A '%' without two hex
// digits stays as it is, and so does '+'.
std::string percentDecode(const std::string &text)
{
    // Valid only for hex digits, which the loop checks before the call; 'F' gives 15.
    const auto hexValue = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c))
                   ? c - '0'
                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(byteAt(text, i + 1)) &&
            std::isxdigit(byteAt(text, i + 2))) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool startsWith(const std::string &s, const char *prefix)
{
    // compare() stops at the end of s, so a text shorter than the prefix is just unequal.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string trimLine(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (b == std::string::npos)
        return std::string();
    // Cannot fail or end up before b, because the byte at b is itself no blank.
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string asciiLower(std::string s)
{
    // The unsigned char parameter keeps bytes above 0x7F within the range tolower() accepts.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace audio
