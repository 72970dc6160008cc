// Shows the particle effects of the skill moves from templates under "Prefabs/Effect/", pooled per
// name: an effect that has shown for its time goes back to the pool and is reused by the next request.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSinglton.h"
#include "core/fx/EffectRecyle.h"

class EffectManager : public MonoSinglton<EffectManager> {
public:
    static constexpr std::string_view RESOURCES_PATH = "Prefabs/Effect/";

    // Every template asked for so far; a name whose template is missing keeps an empty entry, so the
    // store is asked once per name.
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> originalAssets;
    // Idle effects by name, last in first out.
    std::map<std::string, std::vector<engine::Ref<EffectRecyle>>, std::less<>> effectObjectPool;

    // With a parent the effect tracks it at the offset `localPosition`; without one it is placed once
    // at the world position `localPosition`. `revert` mirrors it along z. Shows for `showTime` seconds of
    // game time.
    void ShowEffect(std::string_view effect_identity, engine::SceneObject* parent, engine::Vec3 localPosition,
                    float showTime, bool revert);
    // An idle effect of that name, or a new instance; null when the template is missing.
    EffectRecyle* ApplyEffect(std::string_view effect_identity);
    void Recyle(EffectRecyle* effect);

private:
    engine::SceneObject* Template(std::string_view effect_identity);
};
