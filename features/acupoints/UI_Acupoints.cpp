/*
 * Runs the meridian panel: one tab gains acupoint power by meditating, another spends it on the
 * next point, and a page lists the totals. OnView chooses the line and point on offer, and both
 * tabs work from that choice and from the saved addition data, which is fetched anew instead of
 * being kept. While the meditation tab is visible, onUpdate keeps its countdown and buttons
 * current. After a gain, a skip or an opened point the panel is opened again through UIMgr.
 * Adverts and delays answer later, so they compare showing_ with the value they started with.
 */
#include "features/acupoints/UI_Acupoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/PanelControls.h"
#include "core/ui/PlaceOver.h"
#include "core/ui/UIMgr.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "features/acupoints/AcupointEffect.h"
#include "features/acupoints/PlayerAcupoint.h"
#include "features/acupoints/UI_AcupointsInfo.h"
#include "features/skins/HeroSkinData.h"
#include "features/skins/HeroSkins.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_Acupoints)

namespace {

GameManager::AdditionSaveData* addition() {
    return GameManager::Instance()->GetAdditionData();
}

std::shared_ptr<GameConfig> config() {
    return GameConfigMgr::Instance()->gameConfig();
}

int levelReached() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    // Without player data the player counts as being at level 1.
    return player ? player->maxPassedSceneLevel : 1;
}

// Null when there is no hero or no meridian component yet; callers then show a multiplier of 1,
// which reads as 100%.
const CStatus* heroStatus() {
    const CAcupoint* meridians = GameManager::Instance()->HeroAcupoint();
    const CControler* hero = meridians ? meridians->cControler() : nullptr;
    return hero ? hero->Status() : nullptr;
}

void setTappable(const engine::Ref<engine::Button>& button, bool tappable) {
    if (engine::Button* b = button.get()) b->setInteractable(tappable);
}

// A multiplier of 1.25 is formatted as 125; the caller adds the percent sign.
std::string percent(float multiplier) {
    return Utils::GetNumberString(static_cast<double>(multiplier) * 100, "0");
}

// A fraction as a percentage, with as many decimals as it needs.
std::string fractionPercent(float fraction) {
    char buffer[32];
    // %g drops trailing zeros and hides float rounding: 0.05 becomes 5 and 0.125 becomes 12.5.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(fraction) * 100);
    return std::string(buffer) + "%";
}

}  // namespace

void UI_Acupoints::onCreate() {
    UIBase::onCreate();
    // Both particle systems are looked up by object name. Either may be absent, so each use checks
    // its reference first.
    if (engine::SceneObject* glow = gameObject().findDeep("PowerupGlow"))
        glow_ = glow->getComponent<engine::ParticleSystem>();
    if (engine::SceneObject* burst = gameObject().findDeep("PowerupActivateBlue"))
        activateGlow_ = burst->getComponent<engine::ParticleSystem>();
}

void UI_Acupoints::onStart() {
    if (engine::Button* back = BackButton.get()) {
        // The listener keeps a Ref and asks it for the panel at the click, so it does not rely on
        // a raw pointer staying valid.
        const engine::Ref<UI_Acupoints> self(this);
        back->onClick.addListener([self] {
            if (UI_Acupoints* panel = self.get()) UIMgr::Instance()->CloseUI(panel->Identity);
        });
    }
    ListenClick(DoGainPowerButton.get(), this, &UI_Acupoints::StartMeditation);
    ListenClick(DoubleButton.get(), this, &UI_Acupoints::DoubleGain);
    ListenClick(GainButton.get(), this, &UI_Acupoints::NormalGain);
    ListenClick(gainPointButton.get(), this, &UI_Acupoints::GainPoint);
    ListenClick(SkipButton.get(), this, &UI_Acupoints::Skip);
    ListenClick(TotalButton.get(), this, &UI_Acupoints::ShowTotal);
    ListenClick(CloseTotalButton.get(), this, &UI_Acupoints::CloseTotal);
    ListenClick(GainPowerButton.get(), this, &UI_Acupoints::SelectGainPowerPanel);
    ListenClick(GainAcuButton.get(), this, &UI_Acupoints::SelectAcuPanel);
}

// ---------------------------------------------------------------------------------------------
// Showing the panel

void UI_Acupoints::OnView() {
    UIBase::OnView();
    // Marks a new showing. Advert callbacks and the delay in GainPoint remember the old number and
    // give up when it no longer matches.
    ++showing_;
    // Paired with ResumeBattle in OnDisview.
    GameManager::Instance()->PauseBattle();
    SetUpHero();
    // Has to come before the texts and buttons below, which read the chosen line and point.
    ChooseLineAndPoint();

    auto* record = addition();
    setText(AcuNameText, curAcupointsData ? curAcupointsData->totalName : std::string());
    setText(AcuEffectText, "整条脉全打通可获得效果：" +
                               (curAcupointsData ? GetAcuEffectString(*curAcupointsData) : std::string()));
    setText(AcupowerText, Utils::GetNumberString(record ? record->acuPower : 0, "0"));

    SelectGainPowerPanel();
    const bool running = record && record->inGainAcuPower;
    // Ready means that a meditation was started and its time has run out, but its power has not
    // been collected yet.
    const bool ready = running && GameManager::Instance()->GetGainAcuRestTime() <= 0;
    setShown(DoGainPowerButton, !running);
    setShown(DoubleButton, ready);
    setShown(GainButton, ready);
    setShown(TotalPanel, false);
    setShown(PointEffectObject.get(), false);

    const bool locked = LineLocked();
    // LineLocked is true only with a line loaded, so curAcupointsData can be read here. An
    // unlockSceneLevel of 10 is worded as passing level 9.
    if (locked)
        setText(unlockText, "通过" + std::to_string(curAcupointsData->unlockSceneLevel - 1) + "关解锁经脉");
    setShown(unlockText, locked);
    setTappable(gainPointButton, !locked);
    // Comes after the lock handling because it reuses the same text and button, and its message
    // must win.
    if (AllOpen()) {
        setText(unlockText, "已打通所有经脉");
        setShown(unlockText, true);
        setTappable(gainPointButton, false);
    }
    const AcupointsData::Acupoint* point = OfferedPoint();
    // The red marker shows only while a point is left to open and the saved power covers its cost.
    setShown(panelRed.get(), !AllOpen() && point && record && record->acuPower >= point->needMat);
}

void UI_Acupoints::OnDisview() {
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
}

void UI_Acupoints::ChooseLineAndPoint() {
    curAcuUid = 1;
    auto* record = addition();
    if (record) {
        auto& lines = record->playerAcupoints;
        // Sorts the saved list itself, not a copy, so ShowTotal also lists the lines by uid
        // afterwards. The reverse search below depends on this order.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const PlayerAcupoint& a, const PlayerAcupoint& b) { return a.uid < b.uid; });
        // Records the hero's meridians skip (an unknown line, a point past its line) are passed over.
        const auto last =
            std::find_if(lines.rbegin(), lines.rend(), [](const PlayerAcupoint& p) { return p.Usable(); });
        if (last != lines.rend()) {
            const PlayerAcupoint& line = *last;
            // Usable has already confirmed that the configuration exists, so the pointer can be
            // followed without a check.
            const int points = static_cast<int>(line.acupointsData()->acupoints.size());
            if (!line.isAllAcuUnlock()) {
                curAcuUid = line.uid;
                curPointIndex = line.unlockIndex + 1;
            } else if (GameConfigMgr::Instance()->FindAcupointsData(line.uid + 1)) {
                curAcuUid = line.uid + 1;
                curPointIndex = 0;
            } else {
                curAcuUid = line.uid;
                curPointIndex = points - 1;
            }
        }
    }
    curAcupointsData = GameConfigMgr::Instance()->FindAcupointsData(curAcuUid);
    // The point offered always lies on its line.
    const int points = curAcupointsData ? static_cast<int>(curAcupointsData->acupoints.size()) : 0;
    // The inner max keeps the upper bound from falling below the lower one when the line is
    // missing or empty. The index is then 0, and OfferedPoint still returns null.
    curPointIndex = std::clamp(curPointIndex, 0, std::max(points - 1, 0));
}

const AcupointsData::Acupoint* UI_Acupoints::OfferedPoint() const {
    if (!curAcupointsData || curPointIndex < 0 ||
        curPointIndex >= static_cast<int>(curAcupointsData->acupoints.size()))
        return nullptr;
    // Points into the configuration that curAcupointsData keeps alive, so the result must not be
    // held after the panel changes line.
    return &curAcupointsData->acupoints[static_cast<size_t>(curPointIndex)];
}

bool UI_Acupoints::AllOpen() const {
    return GameManager::Instance()->AllAcupointsUnlock();
}

bool UI_Acupoints::LineLocked() const {
    // A missing line does not count as locked.
    return curAcupointsData && levelReached() < curAcupointsData->unlockSceneLevel;
}

void UI_Acupoints::SetUpHero() {
    // The old model goes first, since this runs on every showing and models would otherwise pile
    // up under the parent. heroModel_ is cleared at once so that the early returns below leave no
    // reference to a removed model.
    if (engine::RectTransform* parent = HeroParent.get()) HeroSkins::RemoveModels(parent->gameObject());
    heroModel_ = nullptr;
    const HeroSkinData::HeroInfo* worn = HeroSkins::Worn();
    if (!worn || !HeroParent) return;
    engine::SceneObject* model = HeroSkins::InstantiateOnUi(worn->HeroObject, HeroParent->gameObject());
    if (!model) return;
    if (auto* animator = model->getComponent<engine::Animator>(); animator && AnimatorController)
        animator->setRuntimeAnimatorController(AnimatorController);
    heroModel_ = model;
}

// ---------------------------------------------------------------------------------------------
// The meditation tab

void UI_Acupoints::SetTabLooks(bool meditation) {
    if (engine::Button* tab = GainPowerButton.get())
        if (auto* image = tab->gameObject().getComponent<engine::Image>())
            image->setSprite(meditation ? selectedSprite : unselectedSprite);
    if (engine::Button* tab = GainAcuButton.get())
        if (auto* image = tab->gameObject().getComponent<engine::Image>())
            image->setSprite(meditation ? unselectedSprite : selectedSprite);
}

void UI_Acupoints::SetGlow(bool active) {
    if (engine::ParticleSystem* glow = glow_.get()) glow->gameObject().setActive(active);
}

void UI_Acupoints::SelectGainPowerPanel() {
    SetGlow(true);
    const auto* record = addition();
    // The glow plays only during a meditation, and isPlaying keeps a running effect from being
    // started again.
    if (engine::ParticleSystem* glow = glow_.get();
        glow && record && record->inGainAcuPower && !glow->isPlaying())
        glow->play();
    SetTabLooks(true);
    setShown(AcuNameText, false);
    setShown(GainPowerPanel, true);
    setShown(GainAcuPanel, false);
    // The point map is only hidden here; SelectAcuPanel destroys it and builds a new one.
    if (UI_AcupointsInfo* map = curAcuMap.get()) map->gameObject().setActive(false);
    UpdateMeditation();
}

void UI_Acupoints::onUpdate() {
    // The countdown needs refreshing only while its tab can be seen.
    if (GainPowerPanel && GainPowerPanel->gameObject().activeInHierarchy()) UpdateMeditation();
}

void UI_Acupoints::UpdateMeditation() {
    const auto configs = config();
    const auto* record = addition();
    if (!configs || !record) return;
    GameManager* game = GameManager::Instance();
    // Can fall below zero if the daily allowance is smaller than the count already used; the text
    // then shows 0 and the start button stays blocked.
    const int left = configs->GetDayGainAcuCount() - record->gainAcuPowerCount;
    setText(RestCountText, left <= 0 ? "0" : std::to_string(left));
    // Power for one full meditation, rounded to a whole number: a multiplier of 1.2 at 5 per
    // second over a duration of 300 shows 1800.
    const double gain = std::nearbyint(configs->GetGainAcuPowerMulti() * configs->GetAcuPowerPerSecond() *
                                       static_cast<double>(configs->GainAcuOnceDuration));
    setText(GainPowerText, Utils::GetNumberString(gain, "0"));

    const bool running = record->inGainAcuPower;
    // The rest time is 0 when nothing is running, so it cannot tell idle from finished by itself.
    // That is why the conditions below test running as well: idle shows the start button, a
    // positive rest shows the skip button, and a finished run shows the two gain buttons.
    const float rest = running ? game->GetGainAcuRestTime() : 0;
    setShown(DoGainPowerButton, !running);
    setTappable(DoGainPowerButton, left > 0);
    setShown(DoubleButton, running && rest <= 0);
    setShown(GainButton, running && rest <= 0);
    // The button's parent is switched, so whatever else sits in that holder appears and disappears
    // with it.
    if (engine::Button* skip = SkipButton.get())
        if (engine::SceneObject* holder = skip->gameObject().parent()) holder->setActive(running && rest > 0);
    if (running) {
        // This runs every frame, hence the isPlaying check. A glow hidden by another page is left
        // alone.
        if (engine::ParticleSystem* glow = glow_.get();
            glow && glow->gameObject().activeInHierarchy() && !glow->isPlaying())
            glow->play();
        setText(RestTitleText, "剩余时间:");
        setText(RestTimeText, Utils::GetTimeString(rest));
    } else {
        setText(RestTitleText, "打坐时间:");
        // While idle, the same text shows how long a new meditation would take.
        setText(RestTimeText, Utils::GetTimeString(configs->GetGainAcuOnceDuration()));
    }
}

void UI_Acupoints::StartMeditation() {
    const auto* record = addition();
    // A second tap during a running meditation does nothing.
    if (!record || record->inGainAcuPower) return;
    GameManager::Instance()->SyncGainAcuPower();
    UpdateMeditation();
}

void UI_Acupoints::NormalGain() {
    // The meditation is ended before the panel is opened again, so that the panel reads the
    // changed record. The effect comes last and plays over the refreshed panel. DoubleGain follows
    // the same order, passing true.
    GameManager::Instance()->EndGainAcupower(false);
    UIMgr::Instance()->OpenUI<UI_Acupoints>(Identity);
    PlayFinishAcupointEffect();
}

void UI_Acupoints::AfterAdvert(const std::string& position, void (*reward)(UI_Acupoints&)) {
    // The reward is a plain function pointer, so the lambdas given to it cannot capture anything.
    // They get the panel as an argument, after the checks in the callback have passed.
    const engine::Ref<UI_Acupoints> self(this);
    const int showing = showing_;
    UI_Tips::RequestRewardAdvert(position, [self, showing, reward](bool finished, GDTAD::AdEnd) {
        UI_Acupoints* panel = self.get();
        // Fetched again when the advert ends, since the meditation may have been collected in the
        // meantime.
        const auto* record = addition();
        // Only a finished advert counts, and only for the meditation it was asked for.
        if (!panel || !finished || panel->showing_ != showing || !record || !record->inGainAcuPower) return;
        reward(*panel);
    });
}

void UI_Acupoints::DoubleGain() {
    AfterAdvert("acupoint_gainAcu", [](UI_Acupoints& panel) {
        GameManager::Instance()->EndGainAcupower(true);
        UIMgr::Instance()->OpenUI<UI_Acupoints>(panel.Identity);
        panel.PlayFinishAcupointEffect();
    });
}

void UI_Acupoints::Skip() {
    AfterAdvert("acupoint_faster", [](UI_Acupoints& panel) {
        GameManager::Instance()->FasterGainAcuPower();
        UIMgr::Instance()->OpenUI<UI_Acupoints>(panel.Identity);
    });
}

void UI_Acupoints::PlayFinishAcupointEffect() {
    if (engine::ParticleSystem* glow = glow_.get()) glow->stop();
    if (engine::ParticleSystem* burst = activateGlow_.get()) {
        burst->gameObject().setActive(true);
        burst->play();
    }
    // Orbs go under the overlay when the panel has one, otherwise directly under the panel.
    engine::SceneObject* parent = Overlay ? &Overlay->gameObject() : &gameObject();
    for (int i = 0; i < OrbCount; ++i) {
        engine::SceneObject* orb = engine::Resources::instantiate(OrbTemplate, parent);
        // A missing template would fail for every orb, so one warning is enough and the loop ends.
        if (!orb) {
            engine::Log::warning(std::string("UI_Acupoints: no orb template ") + OrbTemplate);
            return;
        }
        engine::Transform& t = orb->transform();
        t.setLocalScale({100, 100, 100});
        t.setLocalPosition({0, 185, -100});
        // An even choice picks the side first, so an orb starts turned at least 45 degrees one way
        // or the other and never points straight along its parent.
        const int angle = engine::Random::range(0, 2) == 0 ? engine::Random::range(45, 135)
                                                           : engine::Random::range(-135, -45);
        t.setLocalEulerAngles({0, 0, static_cast<float>(angle)});
        // The target has to be handed over here, because AcupointEffect does not look one up when
        // it is created.
        if (auto* effect = orb->getComponent<AcupointEffect>()) effect->FlyTo(PowerIcon.get());
    }
}

// ---------------------------------------------------------------------------------------------
// The meridian tab

void UI_Acupoints::SelectAcuPanel() {
    SetGlow(false);
    SetTabLooks(false);
    setShown(AcuNameText, true);
    setShown(GainAcuPanel, true);
    setShown(GainPowerPanel, false);

    // The line may have changed since the last visit, so the old map is destroyed and not reused.
    // Clearing the reference covers the paths below that end without a new map.
    if (UI_AcupointsInfo* old = curAcuMap.get()) world().destroy(&old->gameObject());
    curAcuMap = nullptr;
    if (!curAcupointsData) return;
    engine::SceneObject* parent = Overlay ? &Overlay->gameObject() : &gameObject();
    // A line without a template path skips the loading and ends in the warning below; the point's
    // texts are still filled in.
    engine::SceneObject* map = curAcupointsData->acupointUI.empty()
                                   ? nullptr
                                   : engine::Resources::instantiate(curAcupointsData->acupointUI, parent);
    UI_AcupointsInfo* info = map ? map->getComponent<UI_AcupointsInfo>() : nullptr;
    if (!info) {
        engine::Log::warning("UI_Acupoints: no point map \"" + curAcupointsData->acupointUI + "\" for line " +
                             std::to_string(curAcuUid));
        // A template that loads but lacks the map component is removed again, so it does not stay
        // behind on the overlay.
        if (map) world().destroy(map);
    } else {
        map->setActive(true);
        info->InitPointsInfo(*curAcupointsData, *this);
        info->SetPointState(curPointIndex);
        curAcuMap = info;
        if (engine::SceneObject* effect = PointEffectObject.get()) {
            if (engine::Image* image = info->PointImage(curPointIndex)) {
                // An effect with a rectangle is fitted over the point's image; one without can
                // only take over its position.
                if (engine::RectTransform* rect = engine::rectTransformOf(*effect))
                    placeOver(*rect, image->gameObject());
                else
                    effect->transform().setPosition(image->transform().position());
            }
            // Over the point map, which comes after it.
            effect->setAsLastSibling();
        }
    }

    // Scales a channel from 0..1 to 0..255 and cuts off the fraction: 0.5 becomes 127, written 7f.
    // The masks below limit each channel to two hex digits, so the text always fits the 8 bytes:
    // the hash sign, six digits and the closing zero.
    const auto channel = [](float c) { return static_cast<int>(c * 255); };
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(textColor.r) & 0xff,
                  channel(textColor.g) & 0xff, channel(textColor.b) & 0xff);
    const AcupointsData::Acupoint* point = OfferedPoint();
    const auto* record = addition();
    if (!point || !record) return;
    const CStatus* status = heroStatus();
    const float atk = status ? status->acupoint_atk_addtion : 1;
    const float hp = status ? status->acupoint_hp_addtion : 1;
    setText(pointNameText, point->acupName);
    // The current total comes first, then what this point would add in the highlight colour: a
    // multiplier of 1.2 and an addition of 0.05 read as 120% and +5%.
    setText(pointAtkText,
            percent(atk) + "%   <color=" + colour + ">+" + fractionPercent(point->atkAddtion) + "</color>");
    setText(pointHpText,
            percent(hp) + "%   <color=" + colour + ">+" + fractionPercent(point->hpAddtion) + "</color>");
    // Written as power owned over power needed.
    setText(needPowerText, Utils::GetNumberString(record->acuPower, "0") + "/" +
                               Utils::GetNumberString(point->needMat, "0"));
    const bool shortOfPower = record->acuPower < point->needMat;
    if (shortOfPower) setText(canGainText, "真气不足");
    setShown(canGainText, shortOfPower);
    // With every line open there is nothing left to ask for.
    setShown(buttonRed.get(), !shortOfPower && !AllOpen());
}

void UI_Acupoints::GainPoint() {
    // Checked here too, so the player gets the message about the locked line and not the one about
    // missing power.
    if (LineLocked()) {
        Utils::ShowSignPopups("还未解锁经脉");
        return;
    }
    if (!GameManager::Instance()->GainAcupoint(curAcuUid, curPointIndex)) {
        Utils::ShowSignPopups("真气不足，无法打通经脉");
        return;
    }
    // Until the delay is over, curPointIndex still names the point just opened, so a second tap
    // must not get through. OnView sets the button again.
    setTappable(gainPointButton, false);
    setShown(PointEffectObject.get(), true);
    const int showing = showing_;
    // The panel and the number are parameters, not captures, because a coroutine copies its
    // parameters into its own frame. The lambda object is gone after this statement, and captures
    // would be gone with it when the routine resumes.
    startRoutine([](engine::Ref<UI_Acupoints> self, int showing) -> engine::Routine {
        co_await engine::WaitRealSeconds{NextPointDelay};
        UI_Acupoints* panel = self.get();
        // The panel may have been destroyed, closed or shown again during the wait; in these cases
        // the refresh is dropped.
        if (!panel || panel->showing_ != showing || !panel->gameObject().activeSelf()) co_return;
        UIMgr::Instance()->OpenUI<UI_Acupoints>(panel->Identity);
        // OnView selects the meditation tab, so this call must follow the opening to bring the
        // player back to the meridian tab.
        panel->SelectAcuPanel();
    }(engine::Ref<UI_Acupoints>(this), showing));
}

// ---------------------------------------------------------------------------------------------
// The totals page

void UI_Acupoints::ShowTotal() {
    if (engine::RectTransform* page = TotalPanel.get()) {
        page->gameObject().setActive(true);
        // Later siblings are drawn on top, and the point map may have been added to the overlay
        // after this page.
        page->gameObject().setAsLastSibling();
    }
    const CStatus* status = heroStatus();
    std::string text = "总攻击力:" + percent(status ? status->acupoint_atk_addtion : 1) + "%\r\n" +
                       "总血量:" + percent(status ? status->acupoint_hp_addtion : 1) + "%\r\n";
    // Adds one text line per completed meridian. Usable is tested first because it guarantees the
    // configuration that is dereferenced here.
    if (const auto* record = addition())
        for (const PlayerAcupoint& line : record->playerAcupoints)
            if (line.Usable() && line.isAllAcuUnlock())
                text += GetAcuEffectString(*line.acupointsData()) + "\r\n";
    setText(TotalText, text);
    // The glow is switched off while the page is open; CloseTotal switches it back on.
    SetGlow(false);
}

void UI_Acupoints::CloseTotal() {
    setShown(TotalPanel, false);
    SetGlow(true);
}

std::string UI_Acupoints::GetAcuEffectString(const AcupointsData& line) {
    using E = AcupointsData::EffectType;
    const auto& params = line.effectData.effectParams;
    // The parameter written as the number it reads as.
    std::string first;
    // Stays empty when the parameter is missing or is not a number. Otherwise %g tidies it, so
    // "3.0" is shown as 3.
    if (const auto value = params.empty() ? std::nullopt : engine::parseFloat(params[0])) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*value));
        first = buffer;
    }
    switch (line.effectData.effectType) {
        case E::D_AtkDuration:
            return "双倍攻击持续时间翻倍";
        case E::D_BonusDuration:
            return "双倍收益持续时间翻倍";
        case E::AutoDuration:
            return "自动合成持续时间翻倍";
        case E::TreasureAddition:
            return "关卡箱子广告多获得一枚武功碎片";
        case E::D_AtkMulti:
            return "双倍攻击效果加强为" + first + "倍";
        case E::D_BonusMulti:
            return "双倍收益效果加强为" + first + "倍";
        case E::GainAcuEnhance:
            return "打坐效果加强";
        // Invalid and unknown effects have no description, so callers get an empty string.
        default:
            return {};
    }
}
