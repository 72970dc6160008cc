// The main screen's power texts: the hero's fighting power counting up to its value, the double-attack
// multiplier, and the recommended power for the next boss level.
#include <cmath>
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fighter/EnemyData.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "screens/main/UI_Main.h"

namespace {

// The spacing assumed between boss levels; CheckReferencePower still tests isBossLevel on the
// level it arrives at.
constexpr int kBossEvery = 5;
constexpr float kPopFade = 0.5f;
// Counted from the start of the pop-up, not from the end of its fade-in: it is fully visible from
// 0.5 s to 3.5 s and gone at 4 s.
constexpr float kPopStay = 3.5f;

// A power: in units of ten thousand (with fewer decimals the larger it is) when `decider` is above
// 10,000, else whole.
std::string powerString(double shown, double decider) {
    // The decider is separate from the shown number so that the format holds still during a count:
    // on the way to 12,000, a shown 9,000 already takes the unit form.
    if (decider <= 10000) return Utils::GetNumberString(shown, "0");
    int unit = 0;
    const double value = Utils::FormatNumber(shown, unit);
    const auto& names = Utils::MoneyUnit();
    std::string text = Utils::RoundNumberString(value);
    // The unit counts from 1, with 0 for none, so unit 2 reads names[1]. A unit beyond the list
    // adds no name.
    if (unit > 0 && static_cast<size_t>(unit - 1) < names.size())
        text += ExtensionLan::Lan(names[static_cast<size_t>(unit - 1)]);
    return text;
}

void setShown(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

// Moves the shown power a fifth of the remaining gap on each call: from 0 towards 1000 it reads
// 200, 360, 488. It counts only while this screen is on top in scene level mode and the hero has a
// status; otherwise the number waits and the effect is hidden.
void UI_Main::UpdateStatus() {
    engine::SceneObject* effect = BattlePowerUpEffect.get();
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    const CStatus* status = hero ? hero->Status() : nullptr;
    const bool onTop = UIMgr::Instance()->TopUI.get() == this &&
                       GameManager::Instance()->gameMode() == GameManager::GameMode::SceneLevelMode;
    if (onTop && status) {
        const float multi = status->doubleMultiRate();
        if (engine::Text* text = MultiRateText.get()) {
            // The parent is switched rather than the text, so whatever surrounds the multiplier
            // disappears with it at 1 or below.
            if (engine::SceneObject* parent = text->gameObject().parent()) setShown(parent, multi > 1);
            if (multi > 1) text->setText(std::string("X").append(TextFormat::Format("{0}", multi)));
        }
        targetDisplayPower = status->battlePower;
        // Compared with the last target, not with the shown number, so a rise restarts the effect
        // once and not on each step of the count.
        if (targetDisplayPower > _lastTargePower && effect) {
            // Restarted, so that it plays again from its start.
            effect->setActive(false);
            effect->setActive(true);
        }
        _lastTargePower = targetDisplayPower;
        // Steps of a fifth only approach the target, so the count stops within a
        // hundred-thousandth of it: within 1 for a power of 100,000.
        if (std::fabs(curDisplayPower - targetDisplayPower) > targetDisplayPower * 0.00001) {
            curDisplayPower += (targetDisplayPower - curDisplayPower) * 0.2;
            if (engine::Text* text = statusText.get())
                text->setText(ExtensionLan::Lan("战斗力：") +
                              powerString(curDisplayPower, status->battlePower));
            // Leaves before the line that hides the effect, which therefore stays on during the
            // count.
            return;
        }
    }
    // The effect plays only while the number counts up.
    setShown(effect, false);
}

// Does its work only while the pop-up is active, and only when the reference level has changed
// since the last time.
void UI_Main::CheckReferencePower() {
    engine::Image* pop = RefrencePower.get();
    if (!pop || !pop->gameObject().activeSelf()) return;
    GameConfigMgr* configs = GameConfigMgr::Instance();
    const auto* player = GameManager::Instance()->GetPlayerData();
    const int highest = configs->MaxSceneLevel();
    const int current = player ? player->currentSceneLevel : 1;
    // The next boss level above the current one, or the last level near the end of the ladder.
    const int reference =
        current <= highest - kBossEvery ? current + kBossEvery - current % kBossEvery : highest;
    if (reference == cachedReferenceLevelId) return;
    // Stored before the checks below, so a level that fails them logs its error once and not on
    // every call.
    cachedReferenceLevelId = reference;
    const auto level = configs->FindSecenLevelData(reference);
    if (!level || !level->isBossLevel) {
        engine::Log::error("推荐战力关卡不是Boss关卡!");
        return;
    }
    const auto& spawn = level->levelSpawnData;
    // The first entry of the spawn list is taken as the boss.
    const auto enemy = spawn && !spawn->spawnList.empty()
                           ? configs->FindEnemyDataByUid(spawn->spawnList.front().EnemyIdentity)
                           : nullptr;
    if (!enemy || enemy->enemySkillList.empty()) {
        // Without a skill there is no mean rate and no power to recommend; the old text stays.
        engine::Log::error("推荐战力: the boss of stage level " + std::to_string(reference) +
                           (enemy ? " has no skills" : " is missing"));
        return;
    }
    float sum = 0;
    for (const auto& skill : enemy->enemySkillList) sum += skill.SkillRate;
    const int count = static_cast<int>(enemy->enemySkillList.size());
    // The empty skill list was turned away above, so the count is at least 1 here.
    const float mean = sum / static_cast<float>(count);
    engine::Log::info("推荐战力平均技能系数 = " + TextFormat::Format("{0}", mean) + "，总系数 = " +
                      TextFormat::Format("{0}", sum) + ",技能个数 = " + std::to_string(count));
    const auto config = configs->gameConfig();
    // 75 serves as the rate when there is no config.
    const double rate = config ? config->refrencePowerRate : 75;
    // The power is the rate times 1.5 to the level's multiplier times the mean skill rate: 75, a
    // multiplier of 2 and a mean of 2 give 75 x 2.25 x 2 = 337.5. The growth factor is rounded to
    // float first, so dropping that cast can change the last digits.
    const double power = rate *
                         static_cast<double>(static_cast<float>(std::pow(1.5, level->sceneLevelMulti))) *
                         static_cast<double>(mean);
    if (engine::Text* text = RefrencePowerText.get())
        text->setText(
            TextFormat::Format(ExtensionLan::Lan("下个强敌推荐战力：{0}"), powerString(power, power)));
}

// The pop-up's active state doubles as the sign that a showing is under way, so further clicks are
// ignored until the fade-out ends and deactivates it.
void UI_Main::ShowReferencePower() {
    engine::Image* pop = RefrencePower.get();
    if (!pop || pop->gameObject().activeSelf()) return;
    engine::Tweens::kill(pop->transform());
    pop->setColor({1, 1, 1, 0});
    engine::tweenColor(*pop, engine::Color::white(), kPopFade).setUpdate(true);
    engine::tweenColor(*pop, {1, 1, 1, 0}, kPopFade)
        .setDelay(kPopStay)
        .setUpdate(true)
        .onComplete([held = engine::Ref<engine::Image>(pop)] {
            if (engine::Image* p = held.get()) p->gameObject().setActive(false);
        });
    // The text has its own alpha, so it repeats the picture's fades with the same times to stay in
    // step.
    if (engine::Text* text = RefrencePowerText.get()) {
        text->setAlpha(0);
        engine::tweenFade(*text, 1, kPopFade).setUpdate(true);
        engine::tweenFade(*text, 0, kPopFade).setDelay(kPopStay).setUpdate(true);
    }
    // Its text is worked out by the next frame's check.
    pop->gameObject().setActive(true);
}
