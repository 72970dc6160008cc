/*
 * Lends out effect instances and takes them back. ShowEffect draws one through ApplyEffect, places
 * it and calls InitEffect, which starts its countdown; when that ends, the effect's own update
 * calls Recyle, which files it under its name for the next request. Templates are cached apart
 * from the instances.
 */
#include "core/fx/EffectManager.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

engine::SceneObject* EffectManager::Template(std::string_view effect_identity) {
    if (const auto it = originalAssets.find(effect_identity); it != originalAssets.end())
        return it->second.get();
    engine::SceneObject* prototype =
        engine::Resources::loadTemplate(std::string(RESOURCES_PATH) + std::string(effect_identity));
    // A null result is stored too, so the lookup above answers later requests and the error below
    // is logged once per name.
    originalAssets.emplace(std::string(effect_identity), prototype);
    if (!prototype) engine::Log::error("Can't Load Effect By Identity = " + std::string(effect_identity));
    return prototype;
}

EffectRecyle* EffectManager::ApplyEffect(std::string_view effect_identity) {
    if (const auto it = effectObjectPool.find(effect_identity); it != effectObjectPool.end()) {
        auto& idle = it->second;
        // An idle effect can only vanish with the world, but a dead entry is skipped all the same.
        while (!idle.empty()) {
            engine::Ref<EffectRecyle> top = idle.back();
            idle.pop_back();
            if (top) return top.get();
        }
    }
    engine::SceneObject* prototype = Template(effect_identity);
    if (!prototype) return nullptr;
    engine::SceneObject* instance = world().instantiate(*prototype);
    if (!instance) return nullptr;
    // A template may carry its own EffectRecyle; adding a second would run two countdowns on one
    // instance.
    if (auto* own = instance->getComponent<EffectRecyle>()) return own;
    return instance->addComponent<EffectRecyle>();
}

void EffectManager::ShowEffect(std::string_view effect_identity, engine::SceneObject* parent,
                               engine::Vec3 localPosition, float showTime, bool revert) {
    EffectRecyle* effect = ApplyEffect(effect_identity);
    if (!effect) return;
    engine::Transform& t = effect->transform();
    // This is the scale noted at creation, not the current one, so mirroring never builds on an
    // earlier mirroring: a z of 1 becomes -1 each time.
    engine::Vec3 scale = effect->localScale();
    if (revert) {
        scale.z = -scale.z;
        // An offset from a parent is mirrored with the effect, so z 2 becomes -2. A world position
        // is used as given.
        if (parent) localPosition.z = -localPosition.z;
    }
    t.setLocalScale(scale);
    if (parent) {
        effect->SetfollowTrans(parent);
        effect->offset = localPosition;
        // Placed at once too, so that it never shows a frame where it last was.
        effect->Follow();
    } else {
        // A reused effect still hangs under the manager's object, where Recyle put it.
        effect->gameObject().setParent(nullptr);
        t.setPosition(localPosition);
    }
    // Comes last because it activates the object, which by then has its scale and place.
    effect->InitEffect(std::string(effect_identity), showTime);
}

void EffectManager::Recyle(EffectRecyle* effect) {
    if (!effect) return;
    // The name is the one InitEffect stored, so the effect returns to the list it is looked up in.
    auto& idle = effectObjectPool[effect->effect_identity()];
    effect->ResetLocalParams();
    effect->gameObject().setParent(&gameObject());
    effect->gameObject().setActive(false);
    // The effect's update calls Follow whether or not it was given a parent, so a target left here
    // would drag a later, parentless use along.
    effect->DisplayFollow.reset();
    effect->followTrans.reset();
    effect->offset = {};
    idle.emplace_back(effect);
}
