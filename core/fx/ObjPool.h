// A pool of interface items by template name ("Prefabs/UI/" + name): items pushed back wait inactive
// under the pool and are handed out again, last in first out.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSinglton.h"
#include "engine/base/Math.h"

class ObjPool : public MonoSinglton<ObjPool> {
public:
    static constexpr std::string_view objRoot = "Prefabs/UI/";

    engine::Vec3 objPos;
    std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>, std::less<>> stackDic;

    // A pooled item as it was pushed (inactive, under the pool), or a new instance as active as its
    // template; null when the template is missing.
    engine::SceneObject* Pop(std::string_view name);
    void Push(std::string_view name, engine::SceneObject* obj);

protected:
    void onCreate() override;
};
