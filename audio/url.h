// Parsing of stream URLs and of the proxy text. Only http and https are
// stream URLs; everything else is refused before any connection is made.
// A parsed URL is safe to put on a request line: its target is
// percent-encoded the way browsers do it and its host is plain ASCII.
#pragma once

#include <optional>
#include <string>

namespace audio {

struct Url
{
    bool tls = false; // https
    std::string host; // ASCII (international names in their ACE form); IPv6 without brackets
    int port = 80;
    std::string target = "/"; // path and query, percent-encoded, as sent in the request line
    std::string userInfo;     // "user:pass" before the host as written (still percent-encoded)

    std::string hostHeader() const; // host[:port] as sent in the Host header
    std::string text() const;       // the URL without user info
    // The user info percent-decoded, as it goes into a Basic authorisation.
    std::string credentials() const;
};

// Returns nothing for a malformed URL or a scheme other than http/https.
// Blanks around the URL and tabs and line breaks inside it are dropped;
// blanks, control and non-ASCII bytes in the path and query are
// percent-encoded.
std::optional<Url> parseUrl(const std::string &text);

// Resolves a reference (a Location header value or a playlist entry)
// against the URL it came from, by RFC 3986 reference resolution.
std::string resolveUrl(const Url &base, const std::string &reference);

// True when the text starts with a URI scheme ("http:", "file:", "C:").
bool hasScheme(const std::string &text);

struct Proxy
{
    std::string host;
    int port = 8080;
    std::string userInfo; // "user", "user:pass" or ":pass"; empty = no credentials
};

// "user:pass@host:port"; either part may be absent. Empty text = no proxy.
std::optional<Proxy> parseProxy(const std::string &text);

std::string base64(const std::string &data);
std::string percentDecode(const std::string &text);

bool startsWith(const std::string &s, const char *prefix);

// A text line without blanks and line ends around it (and without a leading BOM).
std::string trimLine(const std::string &s);

// ASCII letters in lower case; other bytes unchanged.
std::string asciiLower(std::string s);

} // namespace audio
