/*
 * Puts new nodes into play in the current world's tween system, which shares ownership, while the
 * returned handle is weak and must be made before the node is moved away.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/World.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenHandle Tween::start(std::shared_ptr<TweenNode> node) {
    TweenHandle handle(node);
    World::current().system<TweenSystem>().add(std::move(node));
    return handle;
}

Sequence Tween::sequence() {
    auto node = std::make_shared<SequenceNode>();
    Sequence handle(node);
    World::current().system<TweenSystem>().add(std::move(node));
    return handle;
}

}  // namespace engine
