/*
 * Draws a box's rewards, presents them one by one and hands them over on collection. ShowReward
 * has to follow OnView, which clears the configuration, entries and finish callback of the
 * previous opening. When the drop-in animation ends the box accepts taps; ShowIndexAnim,
 * BoxAnimShow and SingleShow then pass control round in a loop, with showIndex as the next entry,
 * until ShowResult lays the cards out. onGet grants _rewardDatas and saves. opening_ rises on
 * opening and on closing, so late timers, tweens and advert answers can tell they are out of date.
 */
#include "screens/rewards/UI_Reward.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/AwardConfig.h"
#include "core/fx/SoundMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/popups/UI_Tips.h"
#include "screens/rewards/UI_Reward_Item.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Reward)

namespace {

using Type = SkillGroupData::GroupType;

// Shared key under which SingleShow is started and stopped, so a tap or a close can cancel its
// wait.
constexpr const char* kSingleShow = "SingleShow";

int compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A draw joins the first entry it matches, judged on that entry: a piece by identity and quality, the
// rest by group and skill place.
void mergeDraw(std::vector<RewardData>& entries, const RewardData& draw) {
    for (RewardData& entry : entries) {
        const bool same =
            entry.equipIdentity.empty()
                ? draw.Type == entry.Type && draw.groupIndex == entry.groupIndex
                : draw.equipIdentity == entry.equipIdentity && draw.equipLevel == entry.equipLevel;
        if (same) {
            entry.rewardNum += draw.rewardNum;
            return;
        }
    }
    entries.push_back(draw);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Drawing and handing over

std::vector<RewardData> UI_Reward::DrawEntries(AwardConfig& config, std::optional<RewardData>* dropData) {
    config.LoadTable();
    std::vector<RewardData> entries;
    if (config.buyMat > 0) entries.emplace_back(Type::A, 0, config.buyMat, true, "", QualityLevel::White);
    // A guaranteed drop uses up one of these: dropCount 5 with hasMustDrop leaves 4 random draws.
    int draws = config.dropCount;
    if (config.hasMustDrop) {
        const GameManager::PlayerSaveData* player =
            GameManager::HasInstance() ? GameManager::Instance()->GetPlayerData() : nullptr;
        // Without player data one group is assumed. With an empty group list the condition below
        // falls back to type 0, so range is not asked for an empty span.
        const int groups = player ? static_cast<int>(player->playerSkillGroups.size()) : 1;
        const auto type = config.dropInGroup
                              ? config.dropGroup
                              : static_cast<Type>(groups > 0 ? engine::Random::range(0, groups) : 0);
        entries.emplace_back(type, config.dropStar, config.dropNum, false, config.equipIdentity,
                             config.equipLevel);
        // A copy of the guaranteed entry as configured, taken before random draws can merge into
        // it and raise its amount.
        if (dropData) *dropData = entries.back();
        --draws;
    }
    if (config.DropAll) {
        // Each listed drop becomes its own entry, on top of a guaranteed one; the draw count plays
        // no part here.
        for (const RewardData& drop : config.getAllDrop()) entries.push_back(drop);
    } else {
        // A draw that yields nothing is not repeated, so there can be fewer rewards than draws.
        for (int i = 0; i < draws; ++i)
            if (const auto draw = config.getRandomReward()) {
                if (entries.empty())
                    entries.push_back(*draw);
                else
                    mergeDraw(entries, *draw);
            }
    }
    // By skill place, then by group: material (place 0) first.
    std::sort(entries.begin(), entries.end(), [](const RewardData& a, const RewardData& b) {
        // The factor 2 lets the place outweigh the group: a lower place with a higher group gives
        // -2 + 1 = -1 and still sorts first, while equal places leave the group's -1, 0 or 1 to
        // decide.
        return 2 * compare(a.groupIndex, b.groupIndex) +
                   compare(static_cast<int>(a.Type), static_cast<int>(b.Type)) <
               0;
    });
    return entries;
}

void UI_Reward::Grant(const RewardData& entry, GameManager& game) {
    // Asked first, because the buy material entry made by DrawEntries also has an empty
    // equipIdentity and, with place 0, would give nothing in the next branch.
    if (entry.isBuyMat) {
        game.GainBuyLevelMat(entry.rewardNum);
    } else if (entry.equipIdentity.empty()) {
        // Places count from 1 in an entry and from 0 in GainMat: place 3 becomes index 2. An entry
        // without a known group, or with place 0, gives nothing.
        if (SkillGroup* group = game.GetSkillGroup(entry.Type); group && entry.groupIndex >= 1)
            group->GainMat(entry.groupIndex - 1, entry.rewardNum);
    } else {
        for (int i = 0; i < entry.rewardNum; ++i)
            game.GainEquipment(PlayerEquipment(entry.equipIdentity, entry.equipLevel), false);
    }
}

UI_Reward::GridShape UI_Reward::GridFor(int count, float canvasWidth) {
    // 80 is the outer padding and 20 the gap that caculateGroup sets, so the numbers must change
    // together. On a canvas 1080 wide, 9 cards give 3 columns of (1080 - 80 - 40) / 3 = 320, and
    // 10 cards give 4 columns of (1080 - 80 - 60) / 4 = 235.
    const int columns = count <= 9 ? 3 : 4;
    return {columns, (canvasWidth - 80 - 20 * static_cast<float>(columns - 1)) / static_cast<float>(columns)};
}

// ---------------------------------------------------------------------------------------------------
// Opening and closing

void UI_Reward::onStart() {
    ListenClick(back.get(), this, &UI_Reward::OnDisview);
    ListenClick(btnGet.get(), this, &UI_Reward::onGet);
    ListenClick(WindowClick.get(), this, &UI_Reward::onWindowClick);
    ListenClick(btnGetOther.get(), this, &UI_Reward::onGetOther);
}

void UI_Reward::OnView() {
    // Captured by the timer below, so it does not pause the fight for a box that was closed, or
    // closed and reopened, before it fires.
    const int opening = ++opening_;
    const engine::Ref<UI_Reward> self(this);
    // The box covers the fight a moment after it starts to drop in.
    TimerManager::Instance()->ApplyTimer(
        1,
        [self, opening] {
            UI_Reward* panel = self.get();
            if (panel && panel->opening_ == opening && panel->gameObject().activeSelf())
                GameManager::Instance()->PauseBattle();
        },
        true);
    gameObject().setAsLastSibling();
    setShown(ResultPage.get(), false);
    SetTapOpen(false);
    _rewardDatas.clear();
    _dropData.reset();
    _config.reset();
    finishAction = nullptr;
    showIndex = 0;
    UIBase::OnView();
    setShown(back.get(), false);
    setShown(BackGround.get(), false);
    setShown(BoxPart.get(), false);
    if (engine::SceneObject* stage = AwardPart.get()) stage->setActive(false);
}

void UI_Reward::OnDisview() {
    // Counting up turns away callbacks still on their way, such as an advert's answer or the pause
    // timer from OnView.
    ++opening_;
    stopRoutine(kSingleShow);
    boxTween_.kill();
    UIBase::OnDisview();
    SetTapOpen(false);
    engine::Time::setTimeScale(1);
    setShown(BackGround.get(), false);
    setShown(BoxPart.get(), false);
    if (engine::SceneObject* stage = AwardPart.get()) stage->setActive(false);
    // The panel closes itself rather than through the panel manager, which would otherwise still count
    // the hidden box as the top panel and keep the fight paused.
    UIMgr::Instance()->FindTopUI();
    GameManager::Instance()->ResumeBattle();
}

void UI_Reward::ShowReward(const std::shared_ptr<AwardConfig>& config, std::function<void()> onFinish) {
    finishAction = std::move(onFinish);
    if (!config) {
        engine::Log::warning("The reward box has no configuration: nothing is drawn");
        // Moved out of the member and run last, after the panel has closed, so the caller still
        // gets its callback though no box was shown.
        auto finish = std::move(finishAction);
        finishAction = nullptr;
        // Nothing is shown, so nothing may stay over the fight either.
        if (gameObject().activeSelf()) OnDisview();
        if (finish) finish();
        return;
    }
    config->LoadTable();
    _config = config;
    setShown(btnGetOther.get(), config->showOtherReward);
    if (BoxPart) BoxPart->setSprite(engine::Resources::load<engine::Sprite>(config->boxImage));
    showIndex = 0;
    // The contents are drawn while the box is still dropping in, so they are settled before the
    // first tap is possible; nothing is granted until onGet.
    DoOneAnim();
    _rewardDatas = DrawEntries(*config, &_dropData);
}

void UI_Reward::SetTapOpen(bool open) {
    if (engine::Button* tap = WindowClick.get()) tap->setInteractable(open);
}

void UI_Reward::PlayOpenSound() const {
    if (!openSound.empty() && SoundMgr::HasInstance()) SoundMgr::Instance()->PlaySound(openSound, 1, false);
}

void UI_Reward::ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    engine::ParticleSystem* p = effect.get();
    if (!p) return;
    p->gameObject().setActive(shown);
    if (shown)
        p->play();
    else
        p->stop();
}

// ---------------------------------------------------------------------------------------------------
// The ceremony

void UI_Reward::DoOneAnim() {
    engine::Image* box = BoxPart.get();
    if (!box) return;
    engine::Transform& t = box->transform();
    box->gameObject().setActive(true);
    // Read before the box jumps to the mark, because the last step of the sequence settles at this
    // height.
    const float rest = t.localPosition().y;
    engine::Color c = box->color();
    c.r = c.g = c.b = 1;
    c.a = 0;
    box->setColor(c);
    t.setLocalScale({0.4f, 0.6f, 0.6f});
    const engine::SceneObject* mark = gameObject().find("BoxPos");
    const engine::Vec3 at = mark ? mark->transform().localPosition() : t.localPosition();
    t.setLocalPosition(at);
    const float p = at.y;

    // The box fades in while rising 100 above the mark, falls back, squashes on landing, pauses,
    // then springs to full size at 150 above the mark and settles at its rest height.
    engine::Sequence s = engine::Tween::sequence();
    s.append(engine::tweenFade(*box, 1, OneUp));
    s.join(engine::tweenScaleX(t, 0.6f, OneUp));
    s.join(engine::tweenLocalMoveY(t, p + 100, OneUp));
    s.append(engine::tweenLocalMoveY(t, p, OneDown));
    // Inserted at an absolute time just before the fall ends, so the squash overlaps the landing.
    // With OneUp 0.3 and OneDown 0.2 the box lands at 0.5, the squash starts at 0.48 and the
    // recovery at 0.68.
    s.insert(OneUp + OneDown - 0.02f, engine::tweenScaleY(t, 0.5f, OneDown));
    s.insert(OneUp + 2 * OneDown - 0.02f, engine::tweenScaleY(t, 0.6f, OneDown));
    s.appendInterval(0.3f);
    s.append(engine::tweenScaleY(t, 0.4f, 0.15f));
    s.append(engine::tweenScale(t, engine::Vec3{1, 1, 1}, 0.25f));
    s.join(engine::tweenLocalMoveY(t, p + 150, 0.25f));
    s.append(engine::tweenLocalMoveY(t, rest, 1.2f));
    const engine::Ref<UI_Reward> self(this);
    const int opening = opening_;
    s.setEase(engine::Ease::InCirc);
    s.setUpdate(true);
    s.setTarget(box->gameObject());
    s.onComplete([self, opening] {
        UI_Reward* panel = self.get();
        if (!panel || panel->opening_ != opening) return;
        setShown(panel->BackGround.get(), true);
        panel->SetTapOpen(true);
        panel->ShowEffect(panel->daiji, true);
    });
    s.play();
    boxTween_ = s;
}

void UI_Reward::onWindowClick() {
    if (!_config) return;
    if (engine::SceneObject* stage = AwardPart.get()) stage->setActive(false);
    // A tap cuts the wait short. Left running, the routine would advance to a further entry on its
    // own while this one is still being shown.
    stopRoutine(kSingleShow);
    ShowIndexAnim();
}

void UI_Reward::ShowIndexAnim() {
    ShowEffect(daiji, false);
    engine::Image* box = BoxPart.get();
    // Also taken when there is no box to animate, so the rewards can still be collected. With 3
    // entries the loop ends here at showIndex 3.
    if (showIndex >= static_cast<int>(_rewardDatas.size()) || !box) {
        SetTapOpen(true);
        PlayOpenSound();
        ShowResult();
        return;
    }
    // Taps stay off through the hop and the card's rise, until BoxAnimShow turns them on again; a
    // tap in between would skip ahead of the entry being shown.
    SetTapOpen(false);
    engine::Transform& t = box->transform();
    const bool first = showIndex == 0;
    const engine::Ref<UI_Reward> self(this);
    const int opening = opening_;
    engine::Sequence s = engine::Tween::sequence();
    s.append(engine::tweenScaleY(t, 0.8f, 0.15f));
    if (first)
        s.appendCallback([self] {
            if (UI_Reward* panel = self.get()) panel->ShowEffect(panel->baozha, true);
        });
    s.append(engine::tweenScaleY(t, 1, 0.15f));
    s.appendCallback([self, opening, first] {
        UI_Reward* panel = self.get();
        if (!panel || panel->opening_ != opening) return;
        panel->PlayOpenSound();
        if (first) {
            if (panel->BoxPart && panel->_config)
                panel->BoxPart->setSprite(
                    engine::Resources::load<engine::Sprite>(panel->_config->boxOpenImage));
            panel->ShowEffect(panel->baozha, false);
        }
        panel->ShowEffect(panel->daiji, true);
        panel->BoxAnimShow();
    });
    s.setUpdate(true);
    s.setTarget(box->gameObject());
    s.play();
    boxTween_ = s;
}

void UI_Reward::BoxAnimShow() {
    if (showIndex >= static_cast<int>(_rewardDatas.size())) return;
    // Copied, then counted past at once: when SingleShow or a tap comes next, showIndex already
    // names the following entry, or equals the list size after the last one.
    const RewardData entry = _rewardDatas[static_cast<size_t>(showIndex)];
    ++showIndex;
    engine::SceneObject* stage = AwardPart.get();
    if (!stage) {
        // With no stage there is no card to raise, but the wait still runs so the ceremony reaches
        // the result page.
        startRoutine(SingleShow(), kSingleShow);
        SetTapOpen(true);
        return;
    }
    stage->setActive(true);
    engine::Transform& t = stage->transform();
    engine::Vec3 at = t.localPosition();
    // From its rest at 200 the card drops to -100, then rises back to 200 in 0.3 s.
    at.y -= 300;
    t.setLocalPosition(at);
    const engine::Ref<UI_Reward> self(this);
    const int opening = opening_;
    engine::tweenLocalMoveY(t, 200, 0.3f).setUpdate(true).setTarget(*stage).onComplete([self, opening] {
        UI_Reward* panel = self.get();
        if (!panel || panel->opening_ != opening) return;
        panel->startRoutine(panel->SingleShow(), kSingleShow);
        panel->SetTapOpen(true);
    });
    for (int i = 0; i < stage->childCount(); ++i)
        if (auto* card = stage->child(i)->getComponent<UI_Reward_Item>()) {
            card->Init(entry, false);
            break;
        }
}

engine::Routine UI_Reward::SingleShow() {
    co_await engine::WaitSeconds{IntervalTime};
    if (showIndex >= static_cast<int>(_rewardDatas.size()))
        ShowResult();
    else
        ShowIndexAnim();
}

void UI_Reward::ShowResult() {
    if (engine::SceneObject* stage = AwardPart.get()) stage->setActive(false);
    ShowEffect(daiji, false);
    engine::SceneObject* page = ResultPage.get();
    // A page already open is left alone; otherwise a later tap on the box would build its cards
    // again.
    if (!page || page->activeSelf()) return;
    page->setActive(true);
    if (engine::GridLayoutGroup* grid = RewardGroup.get()) {
        engine::SceneObject& group = grid->gameObject();
        for (int i = group.childCount() - 1; i >= 0; --i) {
            // Out of the grid at once, gone at the end of the frame.
            engine::SceneObject* old = group.child(i);
            old->setActive(false);
            world().destroy(old);
        }
    }
    caculateGroup(static_cast<int>(_rewardDatas.size()));
    for (const RewardData& entry : _rewardDatas) AddCard(entry, false);
}

void UI_Reward::caculateGroup(int count) {
    engine::GridLayoutGroup* grid = RewardGroup.get();
    if (!grid) return;
    const GridShape shape = GridFor(count, UIMgr::Instance()->canvasWidth);
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(shape.columns);
    grid->setPadding(engine::RectOffset{40, 40, 0, 0});
    grid->setSpacing({20, 15});
    grid->setCellSize({shape.cellWidth, shape.cellWidth * templateScale});
}

void UI_Reward::AddCard(const RewardData& entry, bool isOther) {
    engine::GridLayoutGroup* grid = RewardGroup.get();
    if (!grid) return;
    engine::SceneObject* card = engine::Resources::instantiate(rewardTemplate, &grid->gameObject());
    UI_Reward_Item* item = card ? card->getComponent<UI_Reward_Item>() : nullptr;
    // A failed template costs only the card: the entry stays in _rewardDatas and is granted all
    // the same.
    if (!item) {
        if (card) world().destroy(card);
        engine::Log::error("No reward card template " + rewardTemplate);
        return;
    }
    item->Init(entry, isOther);
}

// ---------------------------------------------------------------------------------------------------
// More rewards and collecting

void UI_Reward::onGetOther() {
    if (!ResultPage || !ResultPage->activeSelf()) return;
    const engine::Ref<UI_Reward> self(this);
    const int opening = opening_;
    UI_Tips::RequestRewardAdvert("getMoreMat", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_Reward* panel = self.get();
        // An answer after the box was collected or closed adds nothing.
        if (!finished || !panel || panel->opening_ != opening || !panel->gameObject().activeSelf()) return;
        // One extra round per box: the button returns only with a later ShowReward. An advert that
        // did not finish leaves it in place for another try.
        setShown(panel->btnGetOther.get(), false);
        panel->DropOtherData();
    });
}

void UI_Reward::DropOtherData() {
    if (!_config) return;
    // An addition of 0 gives two draws, an addition of 1 gives three.
    const int draws = GameManager::Instance()->GetAcuTreasureAddition() + 2;
    std::vector<RewardData> extra;
    for (int i = 0; i < draws; ++i) {
        const auto draw = _config->getRandomReward();
        if (!draw) continue;
        // Draws join only among themselves and not with entries already laid out, so the amounts
        // on the existing cards stay right.
        const auto same = std::find_if(extra.begin(), extra.end(), [&](const RewardData& e) {
            return e.Type == draw->Type && e.groupIndex == draw->groupIndex;
        });
        if (same != extra.end())
            same->rewardNum += draw->rewardNum;
        else
            extra.push_back(*draw);
    }
    // Appended to the main list so that onGet hands them over with the rest. The grid is sized
    // again for the new total: 8 entries plus 2 extra go from 3 columns to 4.
    _rewardDatas.insert(_rewardDatas.end(), extra.begin(), extra.end());
    caculateGroup(static_cast<int>(_rewardDatas.size()));
    for (const RewardData& entry : extra) AddCard(entry, true);
}

// The button that moves the ceremony on right now: collect on the result page, otherwise the box
// while it accepts taps. Null means that nothing can be pressed at the moment or that no box is
// being shown.
engine::Button* UI_Reward::NextTap() const {
    if (!gameObject().activeInHierarchy() || !_config) return nullptr;
    if (ResultPage && ResultPage->activeSelf()) return btnGet.get();
    engine::Button* tap = WindowClick.get();
    return tap && tap->interactable() ? tap : nullptr;
}

void UI_Reward::onGet() {
    // Collecting hides the page, so a second press is turned away here and grants nothing.
    if (!ResultPage || !ResultPage->activeSelf()) return;
    GameManager& game = *GameManager::Instance();
    for (const RewardData& entry : _rewardDatas) Grant(entry, game);
    game.Save();
    _rewardDatas.clear();
    // Emptied before the call, so the callback cannot run a second time for the same box.
    auto finish = std::move(finishAction);
    finishAction = nullptr;
    if (finish) finish();
    setShown(ResultPage.get(), false);
    OnDisview();
}
