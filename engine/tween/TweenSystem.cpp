#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
void stopAfterFailure(TweenNode& node, const std::string& what) {
    Log::error("tween stopped: " + what, "tween step");
    try {
        node.kill(false);
    } catch (...) {
        // Its kill callback failed as well; the tween is out of play all the same.
    }
}
}  // namespace

TweenSystem::~TweenSystem() {
    // Tweens end with the world without firing anything: their targets are being torn down too.
    for (auto& n : nodes_) n->onKill = nullptr;
    for (auto& n : madeDuringStep_) n->onKill = nullptr;
}

void TweenSystem::add(std::shared_ptr<TweenNode> node) {
    (stepping_ ? madeDuringStep_ : nodes_).push_back(std::move(node));
}

void TweenSystem::afterRoutines(World& world) {
    const double scaled = world.clock().deltaTime();
    const double real = world.clock().unscaledDeltaTime();
    stepping_ = true;
    // Nothing is added to nodes_ during the step (new nodes wait in madeDuringStep_), so indexes hold.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        TweenNode& node = *nodes_[i];
        if (!inPlay(node) || node.paused) continue;
        try {
            node.advance(node.ignoreTimeScale ? real : scaled);
        } catch (const std::exception& e) {
            stopAfterFailure(node, e.what());
        } catch (...) {
            stopAfterFailure(node, "unknown error");
        }
    }
    stepping_ = false;
    std::erase_if(nodes_, [](const auto& n) { return !inPlay(*n); });
    for (auto& n : madeDuringStep_) nodes_.push_back(std::move(n));
    madeDuringStep_.clear();
}

std::vector<std::shared_ptr<TweenNode>> TweenSystem::snapshot() const {
    std::vector<std::shared_ptr<TweenNode>> all;
    all.reserve(nodes_.size() + madeDuringStep_.size());
    for (const auto* list : {&nodes_, &madeDuringStep_})
        for (const auto& n : *list)
            if (inPlay(*n)) all.push_back(n);
    return all;
}

int TweenSystem::kill(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Completion callbacks may make or kill tweens, so walk a copy.
    for (const auto& n : snapshot())
        if (inPlay(*n)) count += n->killTarget(target, complete);
    return count;
}

bool TweenSystem::isTweening(const Object* target) const {
    if (!target) return false;
    const auto has = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& n) { return inPlay(*n) && n->tweensTarget(target); });
    };
    return has(nodes_) || has(madeDuringStep_);
}

int TweenSystem::killAll(bool complete) {
    int count = 0;
    for (const auto& n : snapshot()) {
        if (!inPlay(*n)) continue;
        n->kill(complete);
        ++count;
    }
    return count;
}

int TweenSystem::playingCount() const {
    const auto count = [](const auto& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& n) { return inPlay(*n); });
    };
    return static_cast<int>(count(nodes_) + count(madeDuringStep_));
}

}  // namespace engine
