// The main screen's per-frame work: its texts, the board's real-time timers, the boost countdowns, the
// red points, and the pop-ups that wait until the main screen is on top (new skills, the revive offer,
// condition tutorials); and the marks the battle asks for (in-use slot, the random level-up box).
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/battle/BattleManager.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PlaceOver.h"
#include "core/ui/UIMgr.h"
#include "core/ui/VantoCustomExtion.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/time/StableClock.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "features/acupoints/AcupointsData.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_Reborn.h"
#include "skills/NewSkillMark.h"
#include "tutorials/GuideManager.h"

namespace {

using Guide = GuideManager::ConditionGuideState;

// Seconds between two refreshes of the countdown texts.
constexpr float kTextRefresh = 0.5f;
constexpr float kTrashGuideWait = 3;
// The test is strict, so the trash can tutorial is first possible at level 24.
constexpr int kTrashGuideLevel = 23;

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

// Called every frame for many marks, so the object is switched only when its state really changes.
void setActive(engine::SceneObject& o, bool shown) {
    if (o.activeSelf() != shown) o.setActive(shown);
}

template <class T>
void setShown(const engine::Ref<T>& control, bool shown) {
    if (T* c = control.get()) setActive(c->gameObject(), shown);
}

void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) setActive(*o, shown);
}

// A missing object counts as hidden.
bool isShown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->activeSelf();
}

// The text child of a mark object ("StoryTips/Text").
engine::Text* textChild(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return nullptr;
    // The first child with a text wins; the object's own text is used only when no child has one.
    for (const auto& child : object->children())
        if (auto* text = child->getComponent<engine::Text>()) return text;
    return object->getComponent<engine::Text>();
}

// A new-skill mark is the group's letter, '#' and the skill's index in its group (0 to 3).
bool isSkillMark(const std::string& mark) {
    return NewSkillMark::Parse(mark).has_value();
}

// Lays an effect over a board slot, in front of the tiles.
void placeOverSlot(engine::RectTransform& effect, const engine::RectTransform& slot) {
    placeOver(effect, slot.gameObject());
    // Only the depth is replaced; x and y stay where placeOver has put them.
    const engine::Vec3 at = effect.transform().localPosition();
    effect.transform().setLocalPosition({at.x, at.y, -10});
}

}  // namespace

bool UI_Main::IsTop() const {
    return UIMgr::Instance()->TopUI.get() == this;
}

// Texts and timers come first, then the marks and waiting pop-ups. The checks that need the main
// screen on top ask IsTop at their own turn, so a panel opened earlier in the same frame can hold
// back those after it; their flags and queue stay set for a later frame.
void UI_Main::onUpdate() {
    UpdateTexts();
    UpdateStatus();
    UpdateHealthBar();
    // The board's timers and the countdowns count real time, so they run on while the fight is paused.
    const double now = engine::Time::realtimeSinceStartup();
    // Subtracted as doubles and only then narrowed: around 100000 seconds neighbouring floats are
    // 1/128 s apart, too coarse to measure a single frame.
    const auto heap = static_cast<float>(now - _lastUpdateTime);
    _lastUpdateTime = now;
    if (ui_Equipement) ui_Equipement->Update(heap);
    if (ui_Shortage) ui_Shortage->Update(heap);
    UpdateTimeText(heap);

    GameManager* game = GameManager::Instance();
    const auto* player = game->GetPlayerData();
    const auto* addition = game->GetAdditionData();
    setShown(skillUpArrow, player && player->haveItemLevelUp);
    setShown(AcupointRedPoint, CheckAcupointRed());
    CheckNewSkillHint();
    CheckEffect();
    CheckShowNewSkill();
    CheckTrashCanGuide();
    if (game->ShowEQGuide()) GuideManager::Instance()->StartConditionGuide(Guide::OpenEquipmentGuide);
    if (const auto c = GameConfigMgr::Instance()->gameConfig()) {
        const int L = player ? player->maxPassedSceneLevel : 1;
        // Between fights the challenge button looks locked, as its handler refuses then.
        setShown(ChallengeButtonLock,
                 !(L >= c->unlockChallengeLevel && BattleManager::Instance()->isUnderGroupBattle()));
    }
    setShown(ShopRedpoint, CheckTreasureRed());
    CheckShowReborn();
    setShown(PackRedPoint, addition && addition->showSkinRed);
    // CheckSystemOpenGuide raises the flag. It is cleared before the start, so one raise leads to
    // one start, and it stays raised while a lock or another panel is in the way.
    if (showChallengeOpenGuide && !isShown(ChallengeButtonLock) && IsTop()) {
        showChallengeOpenGuide = false;
        GuideManager::Instance()->StartConditionGuide(Guide::OpenChallengeGuide);
    }
    CheckRandomMoney();
    CheckLvUpBox();
    CheckReferencePower();
}

void UI_Main::UpdateTexts() {
    GameManager* game = GameManager::Instance();
    const auto* player = game->GetPlayerData();
    // Without player data the texts keep what they last showed.
    if (!player) return;
    setTextOf(sceenLevelText, shownLevel, player->currentSceneLevel,
              [](int level) { return TextFormat::Format(ExtensionLan::Lan("第{0}关"), level); });
    const auto c = GameConfigMgr::Instance()->gameConfig();
    // In show mode the money text is left untouched.
    if (!(c && c->ShowMode))
        setTextOf(moneytext, shownMoney, player->GetMoney(),
                  [](double money) { return Utils::GetNumberString(money, "0.00"); });
    // The level and its cost change together, so both texts are rebuilt only when the buy level
    // differs from the one last shown.
    if (curBuyLevel != player->buyLevel) {
        curBuyLevel = player->buyLevel;
        setText(buyLevelText, TextFormat::Format(ExtensionLan::Lan("内力：{0}级"), curBuyLevel));
        const auto row = GameConfigMgr::Instance()->FindBuyData(curBuyLevel);
        // A level with no row in the buy table clears the cost, so the previous level's price does
        // not stay on screen.
        setText(buyCostText, row ? Utils::GetNumberString(row->BuyCost, "0") : std::string());
    }
}

// Adds up real time and refreshes the countdowns every half second. A long frame is caught up over
// the following ones: from 0, a heap of 1.2 refreshes once and leaves 0.7, so the next frame
// refreshes again.
void UI_Main::UpdateTimeText(float heap) {
    _updateTimeTimer += heap;
    if (_updateTimeTimer < kTextRefresh) return;
    // One refresh per frame; the rest carries over.
    _updateTimeTimer -= kTextRefresh;
    GameManager* game = GameManager::Instance();
    setText(AutoMergeText, Utils::GetTimeString(game->GetAutoMergeRestTime()));
    setText(DoubleAttackText, Utils::GetTimeString(game->GetDoubleAttackRestTime()));
    setText(DoubleBonusText, Utils::GetTimeString(game->GetDoubleBonusRestTime()));
    const auto* player = game->GetPlayerData();
    const float r = game->GetStoryShowRestTime();
    const int c = player ? player->storyShowCount : 0;
    // The two marks take turns. With 2 stories left and 30 seconds to wait the countdown shows; at
    // 0.2 seconds it gives way to the count, 2. With none left the interval mark shows whatever
    // the time, and carries the limit text.
    setShown(StoryIntervalText, std::abs(r) > 0.5f || c == 0);
    setShown(StoryTips, std::abs(r) < 0.5f && c > 0);
    if (isShown(StoryTips))
        if (engine::Text* text = textChild(StoryTips)) text->setText(TextFormat::Format("{0}", c));
    if (isShown(StoryIntervalText))
        if (engine::Text* text = textChild(StoryIntervalText))
            text->setText(c != 0 ? Utils::GetTimeString(r) : std::string("今日已达上限"));
}

// ---------------------------------------------------------------------------------------------
// Red points

bool UI_Main::CheckAcupointRed() const {
    // The dot has three causes, tested in turn: a meditation can be started today, a running one
    // has finished, or there is enough power to open the next point.
    GameManager* game = GameManager::Instance();
    const auto* addition = game->GetAdditionData();
    const auto c = GameConfigMgr::Instance()->gameConfig();
    if (!addition || !c) return false;
    // The limit the meditation itself enforces, with the meridians' own enhancement.
    if (!addition->inGainAcuPower && addition->gainAcuPowerCount < c->GetDayGainAcuCount()) return true;
    if (addition->inGainAcuPower && game->GetGainAcuRestTime() <= 0) return true;
    const GameConfigMgr* configs = GameConfigMgr::Instance();
    if (addition->playerAcupoints.empty()) {
        const auto first = configs->FindAcupointsData(1);
        return first && !first->acupoints.empty() && addition->acuPower >= first->acupoints.front().needMat;
    }
    // The last entry is taken as the line in progress; earlier entries are not looked at.
    const PlayerAcupoint& last = addition->playerAcupoints.back();
    const auto line = configs->FindAcupointsData(last.uid);
    if (!line) return false;
    // The point to open next is the one after the last opened.
    const int next = last.unlockIndex + 1;
    // A line opened to its end has no next point: with 9 points and unlockIndex 8, next is 9 and
    // the dot stays off. The range test also guards the index used below.
    if (next < 0 || next >= static_cast<int>(line->acupoints.size())) return false;
    return addition->acuPower >= line->acupoints[static_cast<size_t>(next)].needMat;
}

float UI_Main::getResetTime(const TreasureData& treasure, const std::string& time) const {
    // A stored time that cannot be parsed gives 0, so the offer counts as ready rather than
    // blocked.
    const auto moment = StoredMoment::Parse(time);
    if (!moment) return 0;
    const double passed = engine::StableClock::now().secondsSince(*moment);
    // With an interval of 300, 120 seconds passed leave 180 and 400 leave 0. If the clock reads
    // earlier than the stored moment, the result stops at 300. The upper bound is kept from going
    // below zero because std::clamp requires ordered bounds.
    return static_cast<float>(std::clamp(static_cast<double>(treasure.intervalTime) - passed, 0.0,
                                         static_cast<double>(std::max(0.0f, treasure.intervalTime))));
}

// Lights the shop's dot as soon as one offer can be taken. The coin and free box offers need an
// advert left and their interval over; the max box needs only an advert left.
bool UI_Main::CheckTreasureRed() const {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player) return false;
    // The offer's slot in the saved arrays; a slot the record lacks is logged and the offer skipped.
    const auto count = [player](const TreasureData& t) -> std::optional<int> {
        // The id is tested against both arrays, because the caller indexes ADIntervalTime with it
        // once a count has been returned.
        if (t.boxId < 0 || static_cast<size_t>(t.boxId) >= player->BoxAdCount.size() ||
            static_cast<size_t>(t.boxId) >= player->ADIntervalTime.size()) {
            engine::Log::error("No saved advert count for shop box " + std::to_string(t.boxId));
            return std::nullopt;
        }
        return player->BoxAdCount[static_cast<size_t>(t.boxId)];
    };
    for (const auto* offer : {coinTreasure.get(), freeBoxTreasure.get()}) {
        if (!offer) continue;
        const auto used = count(*offer);
        // An offer with adCount 3 and 3 used has nothing left and is passed over even if its
        // interval is over. The array access is in range because used holds a value.
        if (used && offer->adCount - *used > 0 &&
            getResetTime(*offer, player->ADIntervalTime[static_cast<size_t>(offer->boxId)]) < 0.5f)
            return true;
    }
    if (const TreasureData* max = maxBoxTreasure.get())
        if (const auto used = count(*max)) return max->adCount - *used > 0;
    return false;
}

// ---------------------------------------------------------------------------------------------
// New skills

void UI_Main::CheckNewSkillHint() {
    // Runs every frame; the isShowSkillHintAnima flag makes both calls act only on a change, so
    // the animation is not restarted each time.
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (player && !player->newSkillHint.empty())
        ShowNewSkillHint();
    else
        HideNewSkillHint();
}

void UI_Main::ShowNewSkillHint() {
    if (isShowSkillHintAnima) return;
    setShown(newSkillHint, true);
    // Raised before the animation starts, because the loop's callback returns no target while the
    // flag is down.
    isShowSkillHintAnima = true;
    NewSkillHintAnima();
}

void UI_Main::HideNewSkillHint() {
    if (!isShowSkillHintAnima) return;
    setShown(newSkillHint, false);
    // With the flag down the loop's callback gives no target any more, and the kill below ends the
    // tween already in motion.
    isShowSkillHintAnima = false;
    if (newSkillHint) engine::Tweens::kill(newSkillHint->transform());
}

void UI_Main::NewSkillHintAnima() {
    const engine::Ref<UI_Main> self(this);
    // The loop gets its target through a callback instead of a fixed pointer: the callback yields
    // null once the screen is gone, the hint is hidden or the mark is missing.
    VantoCustomExtion::SquashMarkLoop([self]() -> engine::Transform* {
        UI_Main* main = self.get();
        return main && main->isShowSkillHintAnima && main->newSkillHint ? &main->newSkillHint->transform()
                                                                        : nullptr;
    });
}

void UI_Main::AddNewSkillShow(const std::string& mark) {
    if (newSkillShowTasks_.empty()) {
        newSkillShowTasks_.push_back(mark);
        return;
    }
    // A mark already waiting is not queued twice, so one skill is not announced twice in a row
    // from the queue.
    if (std::find(newSkillShowTasks_.begin(), newSkillShowTasks_.end(), mark) != newSkillShowTasks_.end())
        return;
    engine::Log::info("Push New Skill = " + mark);
    newSkillShowTasks_.push_back(mark);
}

// Announces at most one skill per frame, and only with the main screen on top. The newest goes
// first: with A then B queued, B is shown and A waits for a later frame.
void UI_Main::CheckShowNewSkill() {
    if (newSkillShowTasks_.empty() || !IsTop()) return;
    const std::string mark = newSkillShowTasks_.back();
    // Taken off before it is checked, so a malformed mark is logged once and dropped instead of
    // failing again every frame.
    newSkillShowTasks_.pop_back();
    if (!isSkillMark(mark)) {
        engine::Log::error("\"" + mark + "\" is not a new-skill mark; it is not announced");
        return;
    }
    if (UIBase* pop = UIMgr::Instance()->OpenUI<UIBase>("UI_NewSkill")) pop->callMethod("SetNewSkill", mark);
}

// ---------------------------------------------------------------------------------------------
// Marks on the equip row

void UI_Main::SetCurrentUseEquip(int slotIndex) {
    // Puts the in-use effect on the given slot. An index outside the row, or a screen without such
    // effects, leaves everything as it is.
    if (!ui_Equipement || slotIndex < 0 || slotIndex >= ui_Equipement->SlotCount || UsingSlotEffects.empty())
        return;
    const UI_Skill* tile = ui_Equipement->SkillAt(slotIndex);
    // Each skill group has its own effect, picked by the group's number. An empty slot, or a group
    // beyond the list, falls back to the first one.
    const auto which = tile ? static_cast<size_t>(tile->groupType) : 0;
    engine::RectTransform* effect = UsingSlotEffects[which < UsingSlotEffects.size() ? which : 0].get();
    engine::RectTransform* slot = ui_Equipement->equipSlots[static_cast<size_t>(slotIndex)].get();
    if (!effect || !slot) return;
    placeOverSlot(*effect, *slot);
    // Hidden and shown again, so it plays from the start.
    effect->gameObject().setActive(false);
    effect->gameObject().setActive(true);
    // Tells CheckEffect that there is something to hide once another panel covers the screen.
    playingEquipEffect = true;
}

void UI_Main::CheckEffect() {
    // HideEquipEffect clears the flag, so the effects are hidden once and not on every frame spent
    // under another panel.
    if (playingEquipEffect && !IsTop()) HideEquipEffect();
}

void UI_Main::HideEquipEffect() {
    for (const auto& effect : UsingSlotEffects)
        if (effect) effect->gameObject().setActive(false);
    playingEquipEffect = false;
}

void UI_Main::ShowLvUpBox() {
    // A box already on screen is left where it is, so a repeated call does not make it jump to
    // another slot.
    if (!LvBoxRect || LvBoxRect->gameObject().activeSelf() || !GameManager::Instance()->hasRandomLvUp())
        return;
    if (!ui_Equipement || ui_Equipement->equipSlots.empty()) return;
    std::vector<int> filled;
    // Filled slots are preferred, since the level-up needs a skill in the slot; with the whole row
    // empty the box goes over slot 0.
    for (int slot = 0; slot < ui_Equipement->SlotCount; ++slot)
        if (!ui_Equipement->isSlotEmpty(slot)) filled.push_back(slot);
    const int slotIndex =
        filled.empty()
            ? 0
            : filled[static_cast<size_t>(engine::Random::range(0, static_cast<int>(filled.size())))];
    engine::RectTransform* slot = ui_Equipement->equipSlots[static_cast<size_t>(slotIndex)].get();
    if (!slot) return;
    LvBoxRect->gameObject().setActive(true);
    LvBoxRect->transform().setPosition(slot->transform().position());
    const engine::Vec2 p = LvBoxRect->anchoredPosition();
    // Lifts the box from the slot's position by half the slot's height plus 32: over a slot 100
    // high it moves up 82. This has to follow setPosition, which would overwrite it.
    LvBoxRect->setAnchoredPosition({p.x, p.y + slot->height() / 2 + 32});
    engine::Button* button = LvBoxButon.get();
    if (!button) return;
    if (auto* rect = button->gameObject().getComponent<engine::RectTransform>()) {
        // The bobbing from an earlier showing is an endless loop, so it is ended before the button
        // is put back at its lowest point; otherwise two tweens would move the same button.
        engine::Tweens::kill(rect->transform());
        rect->setAnchoredPosition({0, -5});
        engine::tweenAnchorPos(*rect, {0, 0}, 0.8f).setLoops(-1, engine::LoopType::Yoyo).setUpdate(true);
    }
    // The listener of an earlier showing captured that showing's slot; left in place, one click
    // would act on both slots.
    button->onClick.removeAllListeners();
    const engine::Ref<UI_Main> self(this);
    button->onClick.addListener([self, slotIndex] {
        UI_Main* main = self.get();
        if (!main || !main->ui_Equipement) return;
        // Tested at the click and not when the box appears, as the slot may have been emptied
        // since, or was empty from the start when the box fell back to slot 0.
        if (main->ui_Equipement->isSlotEmpty(slotIndex)) {
            Utils::ShowSignPopups2(ExtensionLan::Lan("格子中需要有武功才能升级"));
            return;
        }
        // callMethod is handed its argument as text, so the slot index is sent as a string.
        if (UIBase* pop = UIMgr::Instance()->OpenUI<UIBase>("UI_RandomLvUp"))
            pop->callMethod("SetSkill", std::to_string(slotIndex));
    });
}

// Keeps the box's countdown current while it is visible and hides it once the manager no longer
// has the offer. Showing it again is left to ShowLvUpBox.
void UI_Main::CheckLvUpBox() {
    if (!LvBoxRect || !LvBoxRect->gameObject().activeSelf()) return;
    GameManager* game = GameManager::Instance();
    setText(LvBoxText, Utils::GetTimeString(game->GetRandomLvRestTime()));
    if (!game->hasRandomLvUp()) LvBoxRect->gameObject().setActive(false);
}

// Plays the level-up effect of the skill's group over its slot. Unlike SetCurrentUseEquip, a group
// without an effect shows nothing rather than the first one.
void UI_Main::ShowLvUpEffect(int slotIndex, SkillGroupData::GroupType groupType) {
    const auto which = static_cast<size_t>(groupType);
    if (!ui_Equipement || slotIndex < 0 ||
        static_cast<size_t>(slotIndex) >= ui_Equipement->equipSlots.size() ||
        which >= SkillLvUpEffects.size())
        return;
    engine::RectTransform* effect = SkillLvUpEffects[which].get();
    engine::RectTransform* slot = ui_Equipement->equipSlots[static_cast<size_t>(slotIndex)].get();
    if (!effect || !slot) return;
    placeOverSlot(*effect, *slot);
    effect->gameObject().setActive(false);
    effect->gameObject().setActive(true);
}

// ---------------------------------------------------------------------------------------------
// Waiting offers and tutorials

void UI_Main::CheckTrashCanGuide() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    GuideManager* guides = GuideManager::Instance();
    if (!player || player->maxPassedSceneLevel <= kTrashGuideLevel ||
        guides->isFinishConditionGuide(Guide::TrashCanGuide))
        return;
    if (!ui_Shortage || !ui_Shortage->isFull()) {
        // The board must stay full without a break: one free slot, even for a single frame, starts
        // the wait again.
        _shortageFullTimer = 0;
        return;
    }
    // This adds the engine's frame time, not the real-time heap that drives the board's own
    // timers.
    _shortageFullTimer += engine::Time::deltaTime();
    // The wait goes on counting during another tutorial, so this one can start as soon as that
    // ends, provided the board is still full.
    if (_shortageFullTimer >= kTrashGuideWait && !guides->inGuide())
        guides->StartConditionGuide(Guide::TrashCanGuide);
}

void UI_Main::CheckShowReborn() {
    if (!showReborn || !IsTop()) return;
    // Cleared before the panel is opened, so one request leads to one attempt whether or not the
    // panel appears.
    showReborn = false;
    if (UIMgr::Instance()->OpenUI<UI_Reborn>("UI_Reborn")) return;
    // Without the offer panel the offer counts as refused, so the fight goes on.
    engine::Log::warning("No revive offer to show: the defeat stands");
    UI_Reborn::Refuse();
}

void UI_Main::CheckRandomMoney() {
    GameManager* game = GameManager::Instance();
    const bool offered = game->hasRandomMoney();
    // The offer's area follows the manager's state each frame, and its countdown is written only
    // while the offer stands.
    setShown(RandomMoneyRect, offered);
    if (offered) setText(RandomMoneyRestTimeText, Utils::GetTimeString(game->GetRandomMoneyRestTime()));
}
