#pragma once
// Text download over http/https. Certificates are verified; redirects are followed
// here (never from https to http); non-2xx answers are errors carrying the status.
// Blocking: call it from a worker thread, never from a frame.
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
};

}  // namespace eng
