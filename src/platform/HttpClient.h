#pragma once
// Text download over http/https. Certificates are verified; redirects are followed
// here (never from https to http); non-2xx answers are errors carrying the status.
// Blocking: call it from a worker thread, never from a frame.
#include <optional>
#include <string>

namespace eng {

struct HttpOptions {
    int connectTimeoutSec = 10;
    int readTimeoutSec = 20;
    int maxRedirects = 5;
};

struct HttpResult {
    bool ok = false;
    int status = 0;        // last HTTP status seen, 0 when none
    std::string body;      // text without a UTF-8 byte-order mark
    std::string error;     // why it failed, empty when ok
    std::string finalUrl;  // address the body came from
};

class HttpClient {
public:
    static HttpResult DownloadText(const std::string& url, const HttpOptions& options = {});

    // The address a redirect from `from` to `location` leads to, or nullopt (error
    // says why) when it is not http(s) or would go from https to http.
    static std::optional<std::string> RedirectTarget(const std::string& from, const std::string& location,
                                                     std::string* error = nullptr);

    // Bodies above this size are refused rather than held in memory.
    static constexpr size_t kMaxBodyBytes = 32u << 20;
};

}  // namespace eng
