/*
 * Turns each get() into a job for the worker thread and later matches the answer to its request by
 * id. send() records the request before submitting the job, input() collects the answers, and
 * deliver() fills in the request and then calls the handler.
 */
#include "engine/net/HttpSystem.h"

#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/net/HttpWorker.h"

namespace engine {

HttpSystem::HttpSystem() = default;

HttpSystem::~HttpSystem() {
    // Joins the worker first, so that nothing is written after the requests are let go.
    worker_.reset();
    // Handlers are not called here; code still holding a request sees it done, with an error.
    for (auto& [id, p] : pending_) p.request->finish("cancelled: the world was closed", {}, 0);
}

std::shared_ptr<HttpRequest> HttpSystem::get(std::string url, Handler onDone) {
    return send(std::move(url), std::move(onDone), nullptr);
}

std::shared_ptr<HttpRequest> HttpSystem::get(std::string url, Component& owner, Handler onDone) {
    return send(std::move(url), std::move(onDone), &owner);
}

void HttpSystem::setTimeout(float seconds) {
    // NaN would pass a plain <= 0 test, hence isfinite.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::warning("HTTP timeout must be a positive number of seconds; kept " +
                     std::to_string(timeoutSeconds_));
        return;
    }
    timeoutSeconds_ = seconds;
}

std::shared_ptr<HttpRequest> HttpSystem::send(std::string url, Handler onDone, Component* owner) {
    // The thread starts with the first request, so a world that sends none has none.
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    auto request = std::make_shared<HttpRequest>(url);
    const uint64_t id = nextId_++;
    const int64_t frame = World::hasCurrent() ? World::current().clock().frameCount() : 0;
    // hasOwner is kept beside the Ref because an empty Ref alone could not tell a request without
    // an owner from one whose owner is gone.
    pending_.emplace(id, Pending{request, std::move(onDone), owner != nullptr, Ref<Component>(owner), frame});
    worker_->submit({id, std::move(url), std::lround(timeoutSeconds_ * 1000.0f)});
    return request;
}

void HttpSystem::input(World& world) {
    if (!worker_) return;
    for (auto& a : worker_->takeAnswers())
        arrived_.push_back({a.id, std::move(a.error), std::move(a.body), a.responseCode});
    const int64_t frame = world.clock().frameCount();
    std::vector<Arrived> held;
    // Handlers may send new requests, so the list being delivered is taken out first.
    for (auto& a : std::exchange(arrived_, {})) {
        const auto it = pending_.find(a.id);
        if (it == pending_.end()) continue;
        // A request sent in frame 7 is held while the count is 7 and delivered from 8 on.
        if (it->second.sentInFrame >= frame) {
            held.push_back(std::move(a));
            continue;
        }
        // The entry leaves the map before the handler runs, since a handler may call get() and
        // change pending_.
        Pending p = std::move(it->second);
        pending_.erase(it);
        deliver(p, a);
    }
    for (auto& a : held) arrived_.push_back(std::move(a));
}

void HttpSystem::deliver(Pending& p, Arrived& a) {
    // Comes before the handler checks, so a routine waiting on the request goes on even when the
    // handler is dropped.
    p.request->finish(std::move(a.error), std::move(a.body), a.responseCode);
    if (!p.onDone) return;
    if (p.hasOwner && (!p.owner || p.owner->isDestroyPending())) return;
    // Caught here so that one failing handler does not keep the remaining answers from being
    // delivered.
    try {
        p.onDone(*p.request);
    } catch (const std::exception& e) {
        Log::error("HTTP answer handler for " + p.request->url() + " failed: " + e.what());
    }
}

}  // namespace engine
