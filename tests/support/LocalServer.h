/*
 * Wraps an httplib server whose listening loop runs on a separate thread. A test adds its handlers
 * through Routes, calls Start, and then builds addresses with Url, which has a real port only once
 * Start has bound one.
 */
#pragma once
// A server on 127.0.0.1 at a free port, serving on its own thread until the test ends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace eng::test {

class LocalServer {
public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->set_read_timeout(2, 0);
        server_->set_write_timeout(2, 0);
    }
    ~LocalServer() { Stop(); }

    httplib::Server& Routes() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the loop to come up, at most 500 sleeps of 2 ms, about one second.
        for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_->is_running());
    }
    void Stop() {
        // A second Stop, or one without a started thread, does nothing. Stopping comes before the
        // join because the thread ends only when listening does.
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace eng::test
