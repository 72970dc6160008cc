// A local HTTP server for tests, on 127.0.0.1 and a free port chosen by the system; never another
// address. Routes are added before start(); the server stops when the object goes.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace test {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }

    // Answers a path with a fixed body.
    void serve(const std::string& path, std::string body, int status = 200) {
        server_.Get(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
    }

    // Binds and listens; -1 on failure. Returns once the server runs: a stop() that came before the
    // listening thread got going would be lost and leave that thread listening for ever.
    int start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ < 0) return port_;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }

    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace test
