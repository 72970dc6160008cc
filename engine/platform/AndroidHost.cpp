/*
 * Passes text messages from the activity to named scene objects. An answer goes through the
 * activity's host_ into post(), which queues it with a frame stamp, and input() sends it once the
 * world's frame count has moved past that stamp.
 */
#include "engine/platform/AndroidHost.h"

namespace engine {

void AndroidActivity::answer(std::string objectName, std::string method, std::string argument) {
    if (host_) host_->post(std::move(objectName), std::move(method), std::move(argument));
}

AndroidHost::AndroidHost() = default;

AndroidHost::~AndroidHost() {
    // messages_ is destroyed before activity_, so the link is cut first.
    if (activity_) activity_->host_ = nullptr;
}

AndroidActivity* AndroidHost::setActivity(std::unique_ptr<AndroidActivity> activity) {
    if (activity_) activity_->host_ = nullptr;
    activity_ = std::move(activity);
    if (activity_) activity_->host_ = this;
    return activity_.get();
}

void AndroidHost::post(std::string objectName, std::string method, std::string argument) {
    // With no current world the stamp is 0, so the message goes out once a frame count exceeds 0.
    const int64_t frame = World::hasCurrent() ? World::current().clock().frameCount() : 0;
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument), frame});
}

void AndroidHost::input(World& world) {
    const int64_t frame = world.clock().frameCount();
    std::vector<Message> due;
    std::erase_if(messages_, [&](Message& m) {
        if (m.postedInFrame >= frame) return false;
        // Due messages leave messages_ before any is sent, since a receiver that posts would
        // otherwise grow the vector being walked.
        due.push_back(std::move(m));
        return true;
    });
    // A receiver may call the activity again; its answers wait for the next frame.
    for (const Message& m : due) world.sendMessage(m.objectName, m.method, m.argument);
}

}  // namespace engine
