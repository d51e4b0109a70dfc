#include "audio/url.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace audio {

namespace {

// Parses "host", "host:port", "[v6]" or "[v6]:port"; false when malformed.
bool splitHostPort(const std::string &authority, std::string *host, int *port)
{
    std::string rest;
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos)
            return false;
        *host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
    } else {
        const auto colon = authority.rfind(':');
        *host = authority.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : authority.substr(colon);
    }
    if (host->empty())
        return false;
    for (char c : *host) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '?' || c == '#')
            return false;
    }
    if (rest.empty())
        return true;
    if (rest[0] != ':')
        return false;
    rest.erase(0, 1);
    if (rest.empty())
        return true; // "host:" keeps the default port
    if (rest.size() > 5 || !std::all_of(rest.begin(), rest.end(), ::isdigit))
        return false;
    const int value = std::atoi(rest.c_str());
    if (value <= 0 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

std::string Url::hostHeader() const
{
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != (tls ? 443 : 80))
        h += ":" + std::to_string(port);
    return h;
}

std::string Url::text() const
{
    return std::string(tls ? "https://" : "http://") + hostHeader() + target;
}

std::optional<Url> parseUrl(const std::string &input)
{
    // Surrounding blanks and line ends come from playlists and config files.
    const auto first = input.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = input.find_last_not_of(" \t\r\n");
    const std::string text = input.substr(first, last - first + 1);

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
    const auto at = authority.rfind('@');
    if (at != std::string::npos) {
        url.userInfo = authority.substr(0, at);
        authority.erase(0, at + 1);
    }
    if (!splitHostPort(authority, &url.host, &url.port))
        return std::nullopt;
    if (pathStart != std::string::npos) {
        url.target = rest.substr(pathStart);
        const auto hash = url.target.find('#');
        if (hash != std::string::npos)
            url.target.erase(hash);
        if (url.target.empty() || url.target[0] != '/')
            url.target.insert(0, "/");
    }
    for (char c : url.target) {
        // A request line must not be split by the target.
        if (c == ' ' || c == '\r' || c == '\n' || c == '\0')
            return std::nullopt;
    }
    return url;
}

std::string resolveUrl(const Url &base, const std::string &location)
{
    if (location.find("://") != std::string::npos)
        return location;
    const std::string scheme = base.tls ? "https:" : "http:";
    if (location.rfind("//", 0) == 0)
        return scheme + location;
    std::string origin = scheme + "//" + base.hostHeader();
    if (!location.empty() && location[0] == '/')
        return origin + location;
    std::string dir = base.target.substr(0, base.target.find('?'));
    dir.erase(dir.rfind('/') + 1);
    return origin + dir + location;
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
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16) |
                           (static_cast<unsigned char>(data[i + 1]) << 8) |
                           static_cast<unsigned char>(data[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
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

std::string asciiLower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace audio
