/*
 * Stores a request's outcome and lets routines wait for it.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

WaitUntil HttpRequest::untilDone() const {
    // The captured shared pointer keeps the request alive while a routine waits.
    return WaitUntil{[self = shared_from_this()] { return self->isDone(); }};
}

void HttpRequest::finish(std::string error, std::string text, long responseCode) {
    error_ = std::move(error);
    text_ = std::move(text);
    responseCode_ = responseCode;
    done_ = true;
}

}  // namespace engine
