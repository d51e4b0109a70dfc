// Parsing of stream URLs and of the proxy text. Only http and https are
// stream URLs; everything else is refused before any connection is made.
#pragma once

#include <optional>
#include <string>

namespace audio {

struct Url
{
    bool tls = false; // https
    std::string host; // without brackets for IPv6 literals
    int port = 80;
    std::string target = "/"; // path and query, as sent in the request line
    std::string userInfo;     // "user:pass" before the host, if any

    std::string hostHeader() const; // host[:port] as sent in the Host header
    std::string text() const;       // the URL without user info
};

// Returns nothing for a malformed URL or a scheme other than http/https.
std::optional<Url> parseUrl(const std::string &text);

// Resolves a Location header value (absolute, scheme-relative, absolute path
// or relative path) against the URL that answered with it.
std::string resolveUrl(const Url &base, const std::string &location);

struct Proxy
{
    std::string host;
    int port = 8080;
    std::string userInfo; // "user", "user:pass" or ":pass"; empty = no credentials
};

// "user:pass@host:port"; either part may be absent. Empty text = no proxy.
std::optional<Proxy> parseProxy(const std::string &text);

std::string base64(const std::string &data);

// ASCII letters in lower case; other bytes unchanged.
std::string asciiLower(std::string s);

} // namespace audio
