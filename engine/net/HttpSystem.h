// Asynchronous HTTP GET. The transfer runs on a worker thread; the answer is delivered on the main
// thread, in the input step of a later frame, never inside get(). A handler bound to a component is
// dropped when the component is gone by then; destroying the world aborts what is in flight.
//
//     auto& http = world().system<engine::HttpSystem>();
//     http.get(url, *this, [](const engine::HttpRequest& r) { if (r.error().empty()) parse(r.text()); });
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class HttpWorker;

class HttpSystem : public System {
public:
    using Handler = std::function<void(const HttpRequest&)>;

    HttpSystem();
    ~HttpSystem() override;

    std::shared_ptr<HttpRequest> get(std::string url, Handler onDone = {});
    // The handler runs only while `owner` still exists.
    std::shared_ptr<HttpRequest> get(std::string url, Component& owner, Handler onDone);

    // Seconds a request may take, connection included, before it answers with a timeout error.
    void setTimeout(float seconds);
    float timeout() const { return timeoutSeconds_; }

    // Requests sent and not yet delivered.
    size_t pendingCount() const { return pending_.size(); }

    void input(World& world) override;

private:
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        Handler onDone;
        bool hasOwner = false;
        Ref<Component> owner;
        int64_t sentInFrame = 0;
    };
    struct Arrived {
        uint64_t id;
        std::string error;
        std::string body;
        long responseCode;
    };

    std::shared_ptr<HttpRequest> send(std::string url, Handler onDone, Component* owner);
    void deliver(Pending& pending, Arrived& arrived);

    std::unique_ptr<HttpWorker> worker_;
    std::map<uint64_t, Pending> pending_;
    std::vector<Arrived> arrived_;  // answers held back because they came in the frame of their request
    uint64_t nextId_ = 1;
    float timeoutSeconds_ = 10;
};

}  // namespace engine
