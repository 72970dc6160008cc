// One HTTP GET as the game sees it: done or not, an error text (empty on success) and the body text.
// Only the main thread writes it, when the answer is delivered; it stays valid for as long as anyone
// holds it, whatever happens to the world that sent it.
//
//     auto request = world.system<HttpSystem>().get(url);
//     co_await request->untilDone();
//     if (request->error().empty()) use(request->text());
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"

namespace engine {

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty on success; a transport failure, a refused connection, a timeout or an HTTP error status.
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    // The HTTP status, 0 when no answer came.
    long responseCode() const { return responseCode_; }

    // For routines: waits until the answer is there.
    WaitUntil untilDone() const;

private:
    friend class HttpSystem;
    void finish(std::string error, std::string text, long responseCode);

    std::string url_;
    std::string error_;
    std::string text_;
    long responseCode_ = 0;
    bool done_ = false;
};

}  // namespace engine
