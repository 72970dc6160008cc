/*
 * Keeps a row of level icons and slides it by one spacing whenever the current level changes.
 * InitLevels places the first icons; LeftScroll and RightScoll change CurrentLevel, start a tween
 * on each icon and redraw it through SetLevel. isScrolling_ blocks a second slide until a timer
 * slightly longer than the tweens has fired, and after a left slide that timer also adds an icon
 * on the right and may drop one on the left. The strip owns its icons through shared pointers,
 * while button and timer callbacks hold weak ones.
 */
#include "screens/hud/UI_LevelBar.h"

#include <climits>
#include <exception>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(UI_LevelBar)

namespace {

constexpr int kBossEvery = 5;
constexpr int kEarlierLevels = 5;
// The number placed at the start, not a cap. A strip begun at level 1 holds levels 1 to 14 by
// level 5, since each left slide adds an icon and the first removal comes at level 6.
constexpr int kIconCount = 10;
constexpr float kCurrentScale = 1.08f;
constexpr float kScaleTime = 0.1f;
constexpr float kButtonDelay = 0.5f;

std::shared_ptr<const engine::Sprite> levelSprite(bool boss) {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (!config) return nullptr;
    const std::string& path = boss ? config->BossLevelSprite : config->NormalLevelSprite;
    return path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path);
}

// The last stage level; the strip shows none past it.
int lastLevel() {
    // Without a positive maximum from the configuration the strip has no right end.
    const int last = GameConfigMgr::Instance()->MaxSceneLevel();
    return last > 0 ? last : INT_MAX;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One icon

engine::RectTransform* UI_LevelBar::LevelItem::rect() const {
    engine::Image* image = lvIconImage.get();
    return image ? image->getComponent<engine::RectTransform>() : nullptr;
}

bool UI_LevelBar::LevelItem::buttonShown() const {
    const engine::Button* button = challengeBossButton.get();
    return button && button->gameObject().activeSelf();
}

// Runs again on every slide and refresh, so each step here must bear repeating on the same icon.
void UI_LevelBar::LevelItem::SetLevel(int level, int curLevel) {
    engine::Image* icon = lvIconImage.get();
    if (!icon) return;
    icon->gameObject().setName(std::to_string(level));
    LevelID = level;
    engine::Button* button = challengeBossButton.get();
    engine::Text* number = lvText.get();
    if (level % kBossEvery != 0) {
        icon->setSprite(levelSprite(false));
        if (number) number->gameObject().setActive(true);
        if (button) button->gameObject().setActive(false);
    } else {
        icon->setSprite(levelSprite(true));
        if (number) number->gameObject().setActive(false);
        const auto* player = GameManager::Instance()->GetPlayerData();
        // The offer stands on the boss level directly ahead, if that is the one last failed: with
        // failedBossLevel 10 it shows while the current level is 9 and goes once it is 10.
        buttonActive = player && LevelID == player->failedBossLevel && LevelID == curLevel + 1;
        // itemOf finds an icon only when LevelItems already holds it; otherwise this pointer is
        // empty and the callbacks below do nothing.
        const std::weak_ptr<LevelItem> self = bar_ ? bar_->itemOf(this) : std::weak_ptr<LevelItem>();
        if (button) {
            if (buttonActive) {
                // The offer appears a moment after the strip settles, in real time.
                TimerManager::Instance()->ApplyTimer(
                    kButtonDelay,
                    [self] {
                        // The icon may have been dropped or redrawn during the delay, so
                        // buttonActive is read again here instead of being captured.
                        const auto item = self.lock();
                        if (engine::Button* b = item ? item->challengeBossButton.get() : nullptr)
                            b->gameObject().setActive(item->buttonActive);
                    },
                    true);
            } else {
                button->gameObject().setActive(false);
            }
            // Without this, each redraw would add one more listener and a single press would start
            // the challenge several times.
            button->onClick.removeAllListeners();
            button->onClick.addListener([self] {
                if (const auto item = self.lock()) item->onChallengeBoss();
            });
        }
    }
    if (buttonShown())
        GuideManager::Instance()->StartConditionGuide(GuideManager::ConditionGuideState::BossButtonGuide);
    // Only the current icon is enlarged; others get a tween only if their scale is off 1. An
    // exception from the tweens is logged, so the number below is still written.
    try {
        engine::Transform& t = icon->transform();
        if (level == curLevel)
            engine::tweenScale(t, kCurrentScale, kScaleTime).setUpdate(true);
        else if (t.localScale() != engine::Vec3{1, 1, 1})
            engine::tweenScale(t, 1.0f, kScaleTime).setUpdate(true);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    }
    if (number) number->setText(TextFormat::Format("{0}", level));
}

void UI_LevelBar::LevelItem::MoveLeft(float time) {
    // The target is counted from where the icon stands now, so a move begun in mid-slide would
    // leave it off the 100-unit grid. The strip's isScrolling_ check prevents that.
    if (engine::RectTransform* r = rect())
        engine::tweenAnchorPosX(*r, r->anchoredPosition().x - kSpacing, time).setUpdate(true);
}

void UI_LevelBar::LevelItem::MoveRight(float time) {
    engine::RectTransform* r = rect();
    if (!r) return;
    const engine::Ref<UI_LevelBar> bar = bar_;
    engine::tweenAnchorPosX(*r, r->anchoredPosition().x + kSpacing, time).setUpdate(true).onComplete([bar] {
        // Every icon's slide ends by redrawing the whole strip, not just itself.
        if (UI_LevelBar* strip = bar.get()) strip->RefreshLevelInfo();
    });
}

void UI_LevelBar::LevelItem::onChallengeBoss() {
    BattleManager* battle = BattleManager::Instance();
    const CControler* hero = battle->playerCtl.get();
    const CStatus* status = hero ? hero->Status() : nullptr;
    // A dead hero or a battle outside its group fight refuses the press; a missing hero or status
    // alone does not.
    if ((status && status->isDead()) || !battle->isUnderGroupBattle()) return;
    GameManager* game = GameManager::Instance();
    game->SetChallengeBoss();
    if (engine::Button* button = challengeBossButton.get(); button && game->canChallengeBoss(LevelID))
        button->gameObject().setActive(false);
    battle->SetImmChallengeBoss();
}

// ---------------------------------------------------------------------------------------------
// The strip

void UI_LevelBar::onStart() {
    InitLevels();
}

void UI_LevelBar::InitLevels() {
    const auto level = GameManager::Instance()->GetCurrentSceneLevel();
    const int current = level ? level->LevelID : 1;
    CurrentLevel = current;
    int first = current;
    float x0 = 0;
    // Both branches put the current level at x = 0. Level 3 starts with level 1 at -200, so 3
    // lands on 0; level 12 starts with level 7 at -500, so 12 lands on 0. At level 1 the row
    // simply starts at 0.
    if (current >= 2 && current <= kEarlierLevels) {
        first = 1;
        x0 = kSpacing - kSpacing * static_cast<float>(current);
    } else if (current > kEarlierLevels) {
        first = current - kEarlierLevels;
        x0 = -kSpacing * kEarlierLevels;
    }
    for (int k = 0; k < kIconCount && first + k <= lastLevel(); ++k)
        PlaceLevelItem(first + k, x0 + kSpacing * static_cast<float>(k));
}

std::shared_ptr<UI_LevelBar::LevelItem> UI_LevelBar::CreateLevelItem() {
    const engine::SceneObject* proto = LevelItemTemp.get();
    engine::SceneObject* parent = maskTransform ? &maskTransform->gameObject() : &gameObject();
    engine::SceneObject* copy = proto ? world().instantiate(*proto, parent) : nullptr;
    if (!copy) return nullptr;
    auto item = std::make_shared<LevelItem>();
    item->bar_ = this;
    item->lvIconImage = copy->getComponent<engine::Image>();
    item->lvText = copy->getComponentInChildren<engine::Text>(true);
    item->challengeBossButton = copy->getComponentInChildren<engine::Button>(true);
    return item;
}

void UI_LevelBar::PlaceLevelItem(int level, float x) {
    const auto item = CreateLevelItem();
    if (!item) return;
    if (engine::RectTransform* r = item->rect()) {
        r->transform().setLocalScale({1, 1, 1});
        r->setAnchoredPosition({x, 0});
        r->gameObject().setActive(true);
    }
    // The icon must be in the list before SetLevel, which looks it up there for its callbacks.
    LevelItems.push_back(item);
    item->SetLevel(level, CurrentLevel);
}

void UI_LevelBar::LeftScroll() {
    if (isScrolling_) return;
    isScrolling_ = true;
    // Raised before the icons are redrawn, so the new current icon grows while the strip is still
    // sliding.
    CurrentLevel += 1;
    const engine::Ref<UI_LevelBar> self(this);
    TimerManager::Instance()->ApplyTimer(
        ScrollTime + 0.1f,
        [self] {
            if (UI_LevelBar* bar = self.get()) bar->onScrollEnd(true);
        },
        true);
    for (const auto& item : LevelItems) {
        item->MoveLeft(ScrollTime);
        item->SetLevel(item->LevelID, CurrentLevel);
    }
}

void UI_LevelBar::RightScoll() {
    // Stepping back stops at level 1. This direction neither adds nor removes icons; its timer
    // only clears the flag.
    if (isScrolling_ || CurrentLevel < 2) return;
    CurrentLevel -= 1;
    isScrolling_ = true;
    const engine::Ref<UI_LevelBar> self(this);
    TimerManager::Instance()->ApplyTimer(
        ScrollTime + 0.1f,
        [self] {
            if (UI_LevelBar* bar = self.get()) bar->isScrolling_ = false;
        },
        true);
    for (const auto& item : LevelItems) {
        item->MoveRight(ScrollTime);
        item->SetLevel(item->LevelID, CurrentLevel);
    }
}

void UI_LevelBar::onScrollEnd(bool left) {
    isScrolling_ = false;
    if (!left || LevelItems.empty()) return;
    // Refers to the icon itself, not to the vector's slot, so it survives the push_back in
    // PlaceLevelItem.
    const LevelItem& last = *LevelItems.back();
    const engine::RectTransform* lastRect = last.rect();
    // The timer's extra 0.1 s lets the slide finish before this position is read: a last icon that
    // moved from 400 to 300 puts the new one at 400.
    if (last.LevelID < lastLevel())
        PlaceLevelItem(last.LevelID + 1, (lastRect ? lastRect->anchoredPosition().x : 0) + kSpacing);
    if (LevelItems.front()->LevelID <= CurrentLevel - kEarlierLevels) {
        // The scene object goes first, while the icon still leads to it. Erasing the entry then
        // gives up the strip's ownership, and a button timer still pending finds nothing to lock.
        if (engine::Image* icon = LevelItems.front()->lvIconImage.get()) world().destroy(&icon->gameObject());
        LevelItems.erase(LevelItems.begin());
    }
}

void UI_LevelBar::RefreshLevelInfo() {
    for (const auto& item : LevelItems) item->SetLevel(item->LevelID, CurrentLevel);
}

// The pointer is borrowed: it holds only until a left slide drops that icon.
UI_LevelBar::LevelItem* UI_LevelBar::GetBossLevelItem() const {
    for (const auto& item : LevelItems)
        if (item->buttonShown()) return item.get();
    return nullptr;
}

std::weak_ptr<UI_LevelBar::LevelItem> UI_LevelBar::itemOf(const LevelItem* item) const {
    for (const auto& held : LevelItems)
        if (held.get() == item) return held;
    return {};
}
