/*
 * Runs HttpClient against a server inside the test process. The fixture registers fixed routes and
 * starts the server; the tests download from it and check status, body, final address and error
 * text together. The RedirectTarget cases need no server, as they only work on strings. The last
 * test writes its own certificate and starts a TLS server that the client has to turn down.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "support/LocalServer.h"
#include "support/TempFolder.h"

namespace eng {
namespace {

using test::LocalServer;

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
    // The routes go in before Start, so the first request already finds them. /hop1 is two
    // redirects away from /ok, which the limit test counts on.
    void SetUp() override {
        auto& r = server_.Routes();
        r.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        r.Get("/bom", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xEF\xBB\xBFname,value\n", "text/csv");
        });
        r.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        r.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 302); });
        r.Get("/dir/to-relative", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("../ok", 301);
        });
        r.Get("/hop1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop2", 307); });
        r.Get("/hop2", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 308); });
        r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
        r.Get("/no-location", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
        // Holds the answer back until TearDown sets release_, or for 5 seconds at most. With the
        // predicate, a handler that begins to wait after the release returns at once.
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Start();
    }
    void TearDown() override {
        {
            // Setting the flag under the lock keeps the wakeup from falling between the handler's
            // check and its sleep. The release comes before Stop so that no handler is still
            // waiting out its 5 seconds.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.Stop();
    }

    // Declared first and so destroyed last, after the mutex and condition variable that the /slow
    // handler uses; hence the explicit Stop in TearDown, while those still exist.
    LocalServer server_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpClientTest, StatusRedirectsAndBom) {
    struct Case {
        const char* path;
        bool ok;
        int status;
        const char* body;
        const char* finalPath;
    } cases[] = {
        {"/ok", true, 200, "hello", "/ok"},
        {"/bom", true, 200, "name,value\n", "/bom"},
        {"/missing", false, 404, "", nullptr},
        {"/fail", false, 500, "", nullptr},
        {"/to-ok", true, 200, "hello", "/ok"},
        {"/dir/to-relative", true, 200, "hello", "/ok"},
        {"/hop1", true, 200, "hello", "/ok"},
        {"/loop", false, 302, "", nullptr},
        {"/no-location", false, 302, "", nullptr},
    };
    // The error text is empty exactly when ok is true. A failed download has an empty body but
    // keeps the last status: /loop uses up its 5 redirects and reports 302.
    for (const auto& c : cases) {
        const HttpResult r = HttpClient::DownloadText(server_.Url(c.path), {2, 2, 5});
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.error.empty(), c.ok) << c.path;
        if (c.finalPath) {
            EXPECT_EQ(r.finalUrl, server_.Url(c.finalPath));
        }
        if (!c.ok && c.status >= 400) {
            EXPECT_NE(r.error.find(std::to_string(c.status)), std::string::npos) << r.error;
        }
    }
}

TEST_F(HttpClientTest, RedirectLimitIsHonoured) {
    // /hop1 leads to /hop2 and then to /ok, so a limit of 1 fails and 2 is just enough. A limit of
    // 0 refuses even the single step of /to-ok.
    EXPECT_FALSE(HttpClient::DownloadText(server_.Url("/hop1"), {2, 2, 1}).ok);
    EXPECT_TRUE(HttpClient::DownloadText(server_.Url("/hop1"), {2, 2, 2}).ok);
    EXPECT_FALSE(HttpClient::DownloadText(server_.Url("/to-ok"), {2, 2, 0}).ok);
}

TEST_F(HttpClientTest, SlowAnswerTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    const HttpResult r = HttpClient::DownloadText(server_.Url("/slow"), {2, 1, 0});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    // The handler would answer after 5 seconds, so finishing within 4 shows that the client gave
    // up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(HttpClientTest, UnreachableAndMalformedAddressesFail) {
    // The port is read while the server runs. TearDown calls Stop again, so Stop has to accept a
    // second call.
    const int port = server_.Port();
    server_.Stop();
    EXPECT_FALSE(HttpClient::DownloadText("http://127.0.0.1:" + std::to_string(port) + "/ok", {1, 1, 0}).ok);
    // In order: empty, another scheme, no scheme, no host, a user name, a port above 65535, a
    // space.
    for (const char* bad : {"", "ftp://127.0.0.1/x", "127.0.0.1/ok", "http://", "http://user@127.0.0.1/",
                            "http://127.0.0.1:99999/", "http://127.0.0.1/a b"}) {
        const HttpResult r = HttpClient::DownloadText(bad, {1, 1, 0});
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

TEST(HttpRedirectTest, NeverLeavesHttps) {
    struct Case {
        const char* from;
        const char* location;
        const char* next;  // nullptr: refused
    } cases[] = {
        {"https://a.example/x/y", "http://a.example/z", nullptr},
        {"https://a.example/x/y", "HTTP://a.example/z", nullptr},
        {"https://a.example/x/y", "ftp://a.example/z", nullptr},
        {"https://a.example/x/y", "", nullptr},
        {"https://a.example/x/y", "https://b.example/z", "https://b.example/z"},
        {"https://a.example/x/y", "//b.example/z", "https://b.example/z"},
        {"https://a.example/x/y", "/z?q=1", "https://a.example/z?q=1"},
        {"https://a.example:8443/x/y", "z", "https://a.example:8443/x/z"},
        {"https://a.example/x/y/z", "../../w/./v?a=../b", "https://a.example/w/v?a=../b"},
        {"https://a.example/x", "/../../", "https://a.example/"},
        {"https://a.example/x", "/a/..", "https://a.example/"},
        {"http://a.example/x", "https://a.example/x", "https://a.example/x"},
        {"http://a.example/x", "http://b.example/", "http://b.example/"},
    };
    // Relative locations resolve against the source's directory: ../../w/./v from /x/y/z starts in
    // /x/y/, climbs to the root and gives /w/v, while dots inside the query stay. Climbing above
    // the root stops there. The scheme is compared without regard to case, so HTTP is refused like
    // http.
    for (const auto& c : cases) {
        std::string error;
        auto next = HttpClient::RedirectTarget(c.from, c.location, &error);
        if (c.next) {
            EXPECT_EQ(next, std::string(c.next)) << c.from << " -> " << c.location << ": " << error;
        } else {
            EXPECT_EQ(next, std::nullopt) << c.from << " -> " << c.location;
            EXPECT_FALSE(error.empty());
        }
    }
}

// A throwaway self-signed certificate for 127.0.0.1.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) return false;
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Subject and issuer are the same name and the certificate is signed with its own key, so no
    // authority stands behind it.
    X509_set_issuer_name(cert, name);
    // X509_sign returns the signature size, or 0 on failure.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    if (FILE* f = std::fopen(certPath.c_str(), "wb")) {
        ok = ok && PEM_write_X509(f, cert);
        std::fclose(f);
    } else {
        ok = false;
    }
    if (FILE* f = std::fopen(keyPath.c_str(), "wb")) {
        // Without a cipher the key is written unencrypted, so loading it needs no passphrase.
        ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
    } else {
        ok = false;
    }
    // The certificate holds its own reference to the key, so both are freed; name belongs to the
    // certificate and is not.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(HttpsTest, UntrustedCertificateIsRefused) {
    test::TempFolder tmp;
    const std::string cert = (tmp / "cert.pem").string();
    const std::string key = (tmp / "key.pem").string();
    ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
    auto ssl = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    ASSERT_TRUE(ssl->is_valid());
    LocalServer server(std::move(ssl));
    bool served = false;
    server.Routes().Get("/ok", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    server.Start();
    const HttpResult r = HttpClient::DownloadText(server.Url("/ok", "https"), {2, 2, 0});
    // Stopped before served is read, because the handler would set it on a server thread.
    server.Stop();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(served);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace eng
