/*
 * Sets up the fighter of the skill preview once, then keeps one move looping on it. onStart builds
 * the fighter on the preview character, points the preview camera at it and hides the object.
 * ShowSkill stores a move and starts it at once, and the fixed update starts it again when the
 * fighter is back in IdleState. Both work from curSkilldata and shower, and start nothing while
 * either is null.
 */
#include "skills/SkillPreview.h"

#include "combat/camera/CameraFellow.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "skills/SkillData.h"

REGISTER_COMPONENT(SkillPreview)

namespace {
// The fighter's model comes from a template on layer 0; the whole figure takes the layer of the
// preview's character, so that only the preview camera films it.
void SetLayerBelow(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (const auto& child : object.children()) SetLayerBelow(*child, layer);
}
}  // namespace

void SkillPreview::onStart() {
    engine::SceneObject* character = previewChar.get();
    if (!character) {
        engine::Log::error("SkillPreview has no character to show moves on");
    } else {
        CControler* fighter = character->addComponent<CControler>();
        shower = fighter;
        const GameConfigMgr* config = GameConfigMgr::HasInstance() ? GameConfigMgr::Instance() : nullptr;
        if (config && config->gameConfig())
            fighter->LoadModel(config->gameConfig()->PlayerDefaultModel);
        else
            engine::Log::error("SkillPreview: no game configuration, the display fighter has no model");
        // Runs after LoadModel, so that the parts the model adds below the character get its layer
        // too.
        SetLayerBelow(*character, character->layer());
        rootBone = fighter->rootBone;
        if (CStatus* status = fighter->Status()) {
            status->SetBaseHealth(1);
            status->InitEnemyStatus();
        }
        fighter->SetCType(CControler::CType::Shower);
        if (CameraFellow* camera = previewCamera.get()) camera->FollowControler = fighter;
    }
    // Also reached when there is no character, so the preview hides even if the setup failed.
    SetActive(false);
}

void SkillPreview::ShowSkill(std::shared_ptr<SkillData> skillData) {
    // Stored before the check: a null move replaces the old one and ends the restarts, but a move
    // already running is not stopped here.
    curSkilldata = std::move(skillData);
    CControler* fighter = shower.get();
    if (!curSkilldata || !fighter) return;
    fighter->SwitchState(curSkilldata->stateName);
}

void SkillPreview::SetActive(bool active) {
    gameObject().setActive(active);
}

void SkillPreview::onFixedUpdate() {
    CControler* fighter = shower.get();
    if (!curSkilldata || !fighter) return;
    if (fighter->CurState == "IdleState") fighter->SwitchState(curSkilldata->stateName);
}
