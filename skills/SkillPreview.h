// The skill panels' preview: a move looping on a display-only fighter (kind Shower, which never touches
// the battle) filmed by a camera of its own. The preview makes its fighter at start from `previewChar`
// with the hero's default model and hides itself; a panel gives it a move and shows it, and each time
// the fighter is idle again the move starts over.
#pragma once

#include <memory>

#include "combat/camera/CameraFellow.h"
#include "combat/fighter/CControler.h"
#include "core/MonoSinglton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class SkillData;

class SkillPreview : public MonoSinglton<SkillPreview> {
public:
    engine::Ref<engine::SceneObject> rootBone;
    engine::Ref<CameraFellow> previewCamera;
    engine::Ref<engine::SceneObject> previewChar;
    FIELDS(engine::Component, rootBone, previewCamera, previewChar)

    void ShowSkill(std::shared_ptr<SkillData> skillData);
    void SetActive(bool active);
    void SetCharOffset(float /*x*/, float /*y*/, float /*z*/) {}

    // The display fighter (null before the start or without `previewChar`).
    CControler* Shower() const { return shower.get(); }

protected:
    void onStart() override;
    void onFixedUpdate() override;

private:
    engine::Ref<CControler> shower;
    std::shared_ptr<SkillData> curSkilldata;
};
