// The helpers that place things of the fight on the interface: screen positions of fighters and the
// title banner.
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/Utils.h"
#include "core/ui/UIMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace {

// Used both for the existence test and for the banner, so the two cannot drift apart.
constexpr const char* kCharEffectPath = "Prefabs/UI/UIEffect/TestCharEffect";

}  // namespace

// Null when the scene has no camera at all; the position helper accepts that.
const engine::Camera* Utils::BattleCamera() {
    if (const engine::Camera* main = engine::Camera::main()) return main;
    const auto cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// Looks the camera up on each call.
engine::Vec2 Utils::GetRootboneScreenPosition(const CControler* controler) {
    return GetRootboneScreenPosition(controler, BattleCamera());
}

engine::Vec2 Utils::GetRootboneScreenPosition(const CControler* controler, const engine::Camera* camera) {
    if (!controler || !camera) return {};
    const engine::SceneObject* bone = controler->rootBone.get();
    // A fighter without a root bone is placed by its own transform.
    const engine::Vec3 world = (bone ? bone->transform() : controler->transform()).position();
    const engine::Vec3 screen = camera->worldToScreenPoint(world);
    const UIMgr* ui = UIMgr::Instance();
    // Scales pixels to canvas units: x = 1280 on a screen 2560 wide with a canvas of 1280 gives
    // 640. The UIMgr must exist by now, as its pointer is used unchecked.
    return {screen.x * ui->canvasWidth / static_cast<float>(engine::Screen::width()),
            screen.y * ui->canvasHeigth / static_cast<float>(engine::Screen::height())};
}

// The template is tested before anything else, so a missing one leaves the fighters unfrozen too.
// Hero and enemy are each optional, but the BattleManager must exist.
void Utils::ShowCharEffect(std::string_view effectName, float showTime, engine::Vec2 offset) {
    if (!engine::Resources::exists(kCharEffectPath, {".json"})) return;
    BattleManager* battle = BattleManager::Instance();
    if (CControler* hero = battle->playerCtl.get()) hero->FreezeSelf(showTime);
    if (CControler* enemy = battle->currentTargetEnemy.get()) enemy->FreezeSelf(showTime);
    // The banner belongs over the fight on the main screen; without one the fighters only hold still.
    if (BattleView* view = battle->View())
        view->ShowTitleBanner(kCharEffectPath, effectName, showTime, offset);
}

// The boss test and the freeze in ShowCharEffect() both read currentTargetEnemy, so the boss
// tested is also the enemy that is held still.
bool Utils::ShowSkillCharEffect(std::string_view effectName, float showTime, engine::Vec2 offset) {
    const CControler* target = BattleManager::Instance()->currentTargetEnemy.get();
    if (!target || target->cType() != CControler::CType::Boss) return false;
    ShowCharEffect(effectName, showTime, offset);
    return true;
}
