/*
 * Downloads text in a blocking loop that makes one request per pass. ParseUrl validates the
 * current address and splits it into the origin for a new client and the target to request. When
 * the answer is a redirect, RedirectTarget turns its location into the next absolute address and
 * the loop starts over. A call shares no state with other calls: its progress lives in the current
 * address and in the HttpResult, whose ok flag is set just before the successful return.
 */
#include "platform/HttpClient.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <cctype>
#include <vector>

#include "platform/Files.h"

namespace eng {

namespace {

// Filled by ParseUrl. There is no field for a user name, which is refused, or for a fragment,
// which is cut off.
struct Url {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // as written, IPv6 with brackets
    int port = 0;
    std::string target;  // path and query, at least "/"
};

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<Url> ParseUrl(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Url> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Runs over the whole text before it is split, so neither host nor target can carry a line
    // break into the request. Bytes from 0x80 up pass.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) return fail("address contains spaces or control characters");
    }
    const auto sep = text.find("://");
    if (sep == std::string::npos) return fail("not an absolute address");
    Url url;
    url.scheme = Lower(text.substr(0, sep));
    if (url.scheme != "http" && url.scheme != "https") return fail("only http and https are supported");
    const auto authStart = sep + 3;
    // The authority also ends at "?" or "#", so an address without a path still splits correctly,
    // and an "@" later in the path or query is not taken for a user name.
    auto authEnd = text.find_first_of("/?#", authStart);
    if (authEnd == std::string::npos) authEnd = text.size();
    std::string authority = text.substr(authStart, authEnd - authStart);
    if (authority.find('@') != std::string::npos) return fail("addresses with user names are refused");

    std::string portText;
    // An IPv6 host contains colons itself, so the port is looked for after the closing bracket:
    // "[::1]:8080" gives host "[::1]" and port text "8080".
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return fail("malformed host");
        url.host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return fail("malformed host");
            portText = authority.substr(close + 2);
        }
    } else {
        const auto colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (url.host.empty() || url.host == "[]") return fail("address has no host");
    // The scheme's default stands when there is no port text, which includes a host followed by a
    // bare colon.
    url.port = url.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        // At most five digits keeps the sum below within int; 99999 gets through here and is
        // refused by the range check.
        if (portText.size() > 5) return fail("malformed port");
        int port = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') return fail("malformed port");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return fail("malformed port");
        url.port = port;
    }
    std::string rest = text.substr(authEnd);
    // Fragments are not sent to a server. With the next line, "?q=1#top" becomes "/?q=1" and an
    // empty rest becomes "/".
    if (const auto hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);
    if (rest.empty() || rest[0] == '?') rest.insert(0, "/");
    url.target = rest;
    return url;
}

// Leaves out a port that is the scheme's default, so https on 443 has no port suffix while https
// on 8443 keeps ":8443".
std::string Origin(const Url& url) {
    const bool defaultPort = (url.scheme == "https" && url.port == 443) || (url.scheme == "http" && url.port == 80);
    return url.scheme + "://" + url.host + (defaultPort ? "" : ":" + std::to_string(url.port));
}

// Resolves "." and ".." segments of a path (the query is left alone).
std::string RemoveDotSegments(const std::string& target) {
    const auto q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? "" : target.substr(q);
    // Works as a stack: for "/a/b/../c" it holds a, b, then a, then a, c, giving "/a/c". A ".."
    // with nothing left to remove is ignored, so the path cannot climb above the root.
    std::vector<std::string> segments;
    size_t start = 1;  // path starts with '/'
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        const bool last = end == path.size();
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            // A final dot segment names a folder, so an empty segment keeps the trailing slash:
            // "/a/b/.." becomes "/a/".
            if (last) segments.emplace_back();
        } else if (segment == ".") {
            if (last) segments.emplace_back();
        } else {
            segments.push_back(std::move(segment));
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& segment : segments) out += "/" + segment;
    if (out.empty()) out = "/";
    return out + query;
}

// Names the host for the common failures; the rest fall back to the library's own name for the
// error.
std::string Describe(httplib::Error error, const std::string& host) {
    switch (error) {
        case httplib::Error::Connection: return "could not connect to " + host;
        case httplib::Error::ConnectionTimeout: return "connecting to " + host + " timed out";
        case httplib::Error::Read: return "reading from " + host + " failed or timed out";
        case httplib::Error::Write: return "sending to " + host + " failed or timed out";
        case httplib::Error::SSLConnection: return "secure connection to " + host + " failed";
        case httplib::Error::SSLLoadingCerts: return "trusted certificates could not be loaded";
        case httplib::Error::SSLServerVerification: return "certificate of " + host + " could not be verified";
        default: return httplib::to_string(error) + " error talking to " + host;
    }
}

// Other 3xx codes, such as 304, are not followed and end as an HTTP status error in DownloadText.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::optional<std::string> HttpClient::RedirectTarget(const std::string& from, const std::string& location,
                                                      std::string* error) {
    auto base = ParseUrl(from, error);
    if (!base) return std::nullopt;
    if (location.empty()) {
        if (error) *error = "redirect without a location";
        return std::nullopt;
    }
    std::string next;
    if (location.find("://") != std::string::npos) {
        next = location;
    } else if (location.rfind("//", 0) == 0) {
        // A location starting with "//" names a new host but keeps the scheme of the current
        // address.
        next = base->scheme + ":" + location;
    } else if (location[0] == '/') {
        next = Origin(*base) + location;
    } else {
        // Relative to the current path's folder.
        std::string path = base->target.substr(0, base->target.find('?'));
        // The target starts with "/", so rfind finds one. From "/a/b" the folder is "/a/", and
        // location "c" leads to "/a/c".
        path.erase(path.rfind('/') + 1);
        next = Origin(*base) + path + location;
    }
    // Parsing the joined address applies the same checks to a redirect as to a first address and
    // drops its fragment.
    auto target = ParseUrl(next, error);
    if (!target) return std::nullopt;
    next = Origin(*target) + RemoveDotSegments(target->target);
    // Compares parsed schemes, which are lower case, so "HTTP" is caught as well. Going from http
    // to https is allowed.
    if (base->scheme == "https" && target->scheme != "https") {
        if (error) *error = "redirect from https to http refused";
        return std::nullopt;
    }
    return next;
}

HttpResult HttpClient::DownloadText(const std::string& url, const HttpOptions& options) {
    HttpResult result;
    std::string current = url;
    // hop counts the redirects followed so far. With maxRedirects at 5, up to six requests are
    // made, and a redirect in the sixth answer is the error.
    for (int hop = 0;; ++hop) {
        std::string error;
        auto parsed = ParseUrl(current, &error);
        if (!parsed) {
            result.error = error;
            return result;
        }
        httplib::Client client(Origin(*parsed));
        client.enable_server_certificate_verification(true);
        // The library must not follow redirects by itself, or they would bypass RedirectTarget and
        // the hop limit.
        client.set_follow_location(false);
        client.set_keep_alive(false);
        // A zero timeout would fail every request at once; one second is the floor.
        client.set_connection_timeout(std::max(1, options.connectTimeoutSec), 0);
        client.set_read_timeout(std::max(1, options.readTimeoutSec), 0);
        client.set_write_timeout(std::max(1, options.readTimeoutSec), 0);

        bool tooLarge = false;
        // Returning false cancels the transfer, so an oversized body stops early. The limit is
        // 33554432 bytes; a body of exactly that size passes. tooLarge lets the error branch tell
        // this cancellation from a network failure.
        auto res = client.Get(parsed->target, [&](uint64_t received, uint64_t) {
            tooLarge = received > kMaxBodyBytes;
            return !tooLarge;
        });
        if (!res) {
            result.error = tooLarge ? "answer from " + parsed->host + " is too large"
                                    : Describe(res.error(), parsed->host);
            return result;
        }
        // Set before the outcome is known, so failures keep it too. If a later hop cannot connect,
        // the status is still that of the redirect before it.
        result.status = res->status;
        // A redirect status without a Location header falls through to the status check below and
        // is reported as an HTTP error.
        if (IsRedirect(res->status) && res->has_header("Location")) {
            if (hop >= options.maxRedirects) {
                result.error = "too many redirects";
                return result;
            }
            auto next = RedirectTarget(current, res->get_header_value("Location"), &error);
            if (!next) {
                result.error = error;
                return result;
            }
            current = *next;
            continue;
        }
        if (res->status < 200 || res->status > 299) {
            result.error = "HTTP status " + std::to_string(res->status) + " from " + parsed->host;
            return result;
        }
        result.ok = true;
        result.body = std::string(StripUtf8Bom(res->body));
        result.finalUrl = current;
        return result;
    }
}

}  // namespace eng
