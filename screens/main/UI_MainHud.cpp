// The main screen's head-up display of the fight: the health bars over the two fighters, the floating
// damage and heal numbers, and the full-screen mask. The bars and numbers belong to the fight, so they
// follow game time.
#include <algorithm>
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/ReboundEffect.h"
#include "core/text/ExtensionLan.h"
#include "engine/base/Utf.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Outline.h"
#include "screens/hud/UI_CharEffect.h"
#include "screens/main/UI_Main.h"

namespace {

// The same value is the distance a floating number climbs and the headroom InsideFight keeps above
// it, so a number placed inside a known region also ends its climb inside.
constexpr float kFloatRise = 100;
constexpr int kHealFontSize = 25;

engine::RectTransform* rectOf(engine::Image* image) {
    return image ? image->getComponent<engine::RectTransform>() : nullptr;
}

void setShown(engine::Image* image, bool shown) {
    if (image) image->gameObject().setActive(shown);
}

// The amount of a floating number: whole below 10,000, else in units with two decimals, and never a
// trailing ".00".
std::string floatAmount(double amount) {
    // The test is strict, so exactly 10,000 still takes the whole form.
    std::string text = Utils::GetNumberString(amount, amount > 10000 ? "0.00" : "0");
    // The search covers the whole string, not just its end, because a unit may follow the
    // decimals: 2.00 plus a unit becomes 2 plus that unit, while 2.50 keeps its zero.
    for (std::size_t at; (at = text.find(".00")) != std::string::npos;) text.erase(at, 3);
    return text;
}

// The added 0.001 keeps the divisor above zero when GetHealth() is 0. Its price is a full bar just
// short of 1: 100 of 100 gives 100 / 100.001, about 0.99999.
float fillOf(const CControler& fighter) {
    const CStatus* status = fighter.Status();
    if (!status) return 0;
    return static_cast<float>(Utils::Clamp01(status->GetCurrentHealth() / (status->GetHealth() + 0.001)));
}

// A fighter without a status counts as dead, so UpdateHealthBar hides its bar before fillOf is
// asked.
bool isDead(const CControler& fighter) {
    const CStatus* status = fighter.Status();
    return !status || status->isDead();
}

}  // namespace

void UI_Main::InitHud() {
    HideBar();
    // The power-up effect and the recommended power wait for their moments.
    if (engine::SceneObject* effect = BattlePowerUpEffect.get()) effect->setActive(false);
    if (engine::Image* pop = RefrencePower.get()) pop->gameObject().setActive(false);
    if (engine::Button* button = RefrencePowerButton.get()) {
        // The listener keeps a Ref and tests it on each click, so it never relies on a bare this
        // pointer.
        const engine::Ref<UI_Main> self(this);
        button->onClick.addListener([self] {
            if (UI_Main* main = self.get()) main->ShowReferencePower();
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Health bars

UI_Main::FightRegion UI_Main::FightRegionNow() const {
    // Turns the area's anchors, which are fractions of the parent, and its offsets into two
    // corners in the parent's units. With a parent 1000 wide, anchors at 0.1 and 0.9 and offsets
    // of 20 and -20, x runs from 120 to 880.
    const engine::RectTransform* area = fightArea.get();
    const engine::RectTransform* parent = area ? area->parentRect() : nullptr;
    if (!parent) return {};
    const engine::Vec2 size = parent->rect().size();
    return {true,
            {area->anchorMin().x * size.x + area->offsetMin().x,
             area->anchorMin().y * size.y + area->offsetMin().y},
            {area->anchorMax().x * size.x + area->offsetMax().x,
             area->anchorMax().y * size.y + area->offsetMax().y}};
}

// Moves a centre point so that a box of the given half size stays in the region, with `rise` more
// kept free at the top. An unknown region leaves the point as it is. With x from 120 to 880 and a
// half width of 50, a point at 900 moves to 830.
engine::Vec2 UI_Main::InsideFight(const FightRegion& region, engine::Vec2 point, engine::Vec2 halfSize,
                                  float rise) {
    if (!region.known) return point;
    const auto keep = [](float v, float lo, float hi) {
        // std::clamp is undefined when the low bound exceeds the high one, which happens when the
        // box is larger than the region. The midpoint then centres it: 0 to 40 with a half size of
        // 30 gives bounds 30 and 10, hence 20.
        return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
    };
    return {keep(point.x, region.low.x + halfSize.x, region.high.x - halfSize.x),
            keep(point.y, region.low.y + halfSize.y, region.high.y - halfSize.y - rise)};
}

// Looks the region up on each call, which suits a single placement; UpdateHealthBar looks it up
// once and passes it to both bars.
engine::Vec2 UI_Main::InsideFight(engine::Vec2 point, engine::Vec2 halfSize, float rise) const {
    return InsideFight(FightRegionNow(), point, halfSize, rise);
}

// Moves the bar by the share `follow` of the way to its fighter: 1 lands on the goal at once,
// while 0.5 takes a bar at 200 with its goal at 300 to 250, then 275. The goal is limited to the
// region, not the current position, so a bar that starts outside glides in.
void UI_Main::PlaceBar(engine::Image* bar, const CControler* fighter, float follow,
                       const engine::Camera* camera, const FightRegion& region) {
    engine::RectTransform* rect = rectOf(bar);
    if (!rect || !fighter) return;
    const engine::Vec2 goal =
        InsideFight(region, Utils::GetRootboneScreenPosition(fighter, camera) + HealthBarOffset,
                    rect->sizeDelta() * 0.5f, 0);
    const engine::Vec2 from = rect->anchoredPosition();
    rect->setAnchoredPosition(from + (goal - from) * follow);
}

// Sets the drawn fills together with their targets, or the next updates would sweep the bars up
// from the last fight's values. The hero's bar jumps to its place with a follow of 1; the enemy's
// is left for UpdateHealthBar to bring over.
void UI_Main::ShowBar() {
    pcTargetFill = aiTargetFill = 1;
    if (engine::Image* fill = pcHealthBarFill.get()) fill->setFillAmount(1);
    if (engine::Image* fill = aiHealthBarFill.get()) fill->setFillAmount(1);
    PlaceBar(pcHealthBar.get(), BattleManager::Instance()->playerCtl.get(), 1, Utils::BattleCamera(),
             FightRegionNow());
    setShown(pcHealthBar.get(), true);
    setShown(aiHealthBar.get(), true);
    // Until this flag is set, UpdateHealthBar neither moves nor refills the bars.
    showBar = true;
}

void UI_Main::HideBar() {
    setShown(pcHealthBar.get(), false);
    setShown(aiHealthBar.get(), false);
    showBar = false;
}

// Gives a new enemy a full bar at once, rather than one that refills from where the last enemy's
// stood. It must also show the bar again, since UpdateHealthBar hides it on death or loss of the
// target but never turns it back on. The showBar flag is left alone.
void UI_Main::ResetEnemyHealthBar() {
    aiTargetFill = 1;
    if (engine::Image* fill = aiHealthBarFill.get()) fill->setFillAmount(1);
    setShown(aiHealthBar.get(), true);
}

void UI_Main::UpdateHealthBar() {
    const BattleManager* battle = BattleManager::Instance();
    const CControler* enemy = battle->currentTargetEnemy.get();
    // Tested ahead of showBar, so the enemy's bar goes away even while the bars are switched off.
    // The return ends the whole update: the hero's bar also keeps its place and fill until there
    // is a target again.
    if (!enemy) {
        setShown(aiHealthBar.get(), false);
        return;
    }
    if (!showBar) return;
    // The bars close half the way to their fighters each frame, whatever the frame's length.
    // One look for the battle camera and the fight's region serves both bars: placing a bar moves
    // neither.
    const engine::Camera* camera = Utils::BattleCamera();
    const FightRegion region = FightRegionNow();
    const auto follow = [this, camera, &region](engine::Image* bar, const CControler* fighter,
                                                float& target) {
        if (!fighter) return;
        // A dead fighter's bar is hidden and its target left at the last value read in life, so
        // nothing is computed from a fighter that may lack a status.
        if (isDead(*fighter)) {
            setShown(bar, false);
            return;
        }
        PlaceBar(bar, fighter, 0.5f, camera, region);
        target = fillOf(*fighter);
    };
    // Both targets are refreshed before the fills move below, so the fills head for this frame's
    // health.
    follow(pcHealthBar.get(), battle->playerCtl.get(), pcTargetFill);
    follow(aiHealthBar.get(), enemy, aiTargetFill);
    // The share of the remaining gap closed this frame. With a speed of 5 and a frame of 0.02 s it
    // is 0.1, so a fill at 0.8 heading for 0.3 goes to 0.75. The upper limit of 1 stops a long
    // frame from overshooting the target.
    const float t = std::clamp(HealthBarSpeed * world().clock().deltaTime(), 0.0f, 1.0f);
    if (engine::Image* fill = aiHealthBarFill.get())
        fill->setFillAmount(fill->fillAmount() + (aiTargetFill - fill->fillAmount()) * t);
    if (engine::Image* fill = pcHealthBarFill.get())
        fill->setFillAmount(fill->fillAmount() + (pcTargetFill - fill->fillAmount()) * t);
}

// Has the same effect as ClearBuffIcons(false).
void UI_Main::ClearEnemyBuffArea() {
    if (UI_BuffArea* area = enemyBuffArea.get()) area->ClearAllBuffIcon();
}

// As in the two methods below, heroSide picks the area, and a side without one is passed over
// silently.
void UI_Main::AddBuffIcon(bool heroSide, CBuffType buffType) {
    if (UI_BuffArea* area = (heroSide ? playerBuffArea : enemyBuffArea).get()) area->AddBuffIcon(buffType);
}

void UI_Main::RemoveBuffIcon(bool heroSide, CBuffType buffType) {
    if (UI_BuffArea* area = (heroSide ? playerBuffArea : enemyBuffArea).get()) area->RemoveBuffIcon(buffType);
}

void UI_Main::ClearBuffIcons(bool heroSide) {
    if (UI_BuffArea* area = (heroSide ? playerBuffArea : enemyBuffArea).get()) area->ClearAllBuffIcon();
}

// The offset replaces the template's own anchored position. The text is copied into a string, so
// the caller's view need only last for this call.
void UI_Main::ShowTitleBanner(const std::string& templatePath, std::string_view text, float showTime,
                              engine::Vec2 offset) {
    if (!gameSceneOverlay) return;
    engine::SceneObject* banner =
        engine::Resources::instantiate(templatePath, &gameSceneOverlay->gameObject());
    if (!banner) return;
    if (auto* rect = banner->getComponent<engine::RectTransform>()) rect->setAnchoredPosition(offset);
    if (auto* effect = banner->getComponent<UI_CharEffect>()) effect->Play(showTime, std::string(text));
}

// An empty optional means there is no equipment row, which a caller can tell apart from a row
// whose groups are empty.
std::optional<std::map<int, EquipGroup>> UI_Main::EquipRowGroups() const {
    if (!ui_Equipement) return std::nullopt;
    return ui_Equipement->GetEquipGroup();
}

std::optional<int> UI_Main::EquipRowSlotCount() const {
    if (!ui_Equipement) return std::nullopt;
    return ui_Equipement->SlotCount;
}

// ---------------------------------------------------------------------------------------------
// Floating numbers

void UI_Main::ShowDamage(double damage, CControler* controler, bool isCritical) {
    // Appended rather than prefixed: GCC 12 warns falsely on a literal + string at -O3.
    std::string text = std::string("-").append(floatAmount(damage));
    // The word for a critical hit goes in front of the minus sign.
    if (isCritical) text = ExtensionLan::Lan("暴击") + text;
    const auto config = GameConfigMgr::Instance()->gameConfig();
    // Without a config the font size is 0. A critical hit takes 0.7 s over the same climb as a
    // normal one's 0.5 s, so it rises more slowly and can be read longer.
    const int fontSize =
        config ? (isCritical ? config->FloatEffectFontSize : config->FloatNormalFontSize) : 0;
    ShowFloatText(text, controler, damageColor, damageOutline, fontSize, isCritical,
                  isCritical ? 0.7f : 0.5f);
}

// Unlike damage, a heal takes its size from a constant, so it needs no config.
void UI_Main::ShowHeal(double heal, CControler* controler) {
    ShowFloatText(std::string("+").append(floatAmount(heal)), controler, HealColor, HealOutline,
                  kHealFontSize, false, 0.5f);
}

// Reuses a text from the pool, or clones the prototype when none is left, then places it over the
// fighter and lets it climb. RecyleFloatText takes it back when the climb ends. Everything that
// varies must be written on each use, as a pooled text still carries its last one.
void UI_Main::ShowFloatText(const std::string& text, CControler* controler, engine::Color textColor,
                            engine::Color outLineColor, int fontSize, bool isCritical, float duration) {
    if (!controler) return;
    engine::Text* number = nullptr;
    // A pooled reference may have lost its text; such entries are dropped until a live one turns
    // up or the pool is empty.
    while (!number && !showTextPool.empty()) {
        number = showTextPool.back().get();
        showTextPool.pop_back();
    }
    if (!number) {
        const engine::Text* proto = floatNumberText.get();
        engine::SceneObject* parent =
            FloatNumberTextPanel ? &FloatNumberTextPanel->gameObject() : &gameObject();
        engine::SceneObject* made = proto ? world().instantiate(proto->gameObject(), parent) : nullptr;
        number = made ? made->getComponent<engine::Text>() : nullptr;
        if (!number) return;
    }
    number->setFontSize(fontSize);
    number->setColor(textColor);
    if (auto* outline = number->getComponent<engine::Outline>()) outline->setEffectColor(outLineColor);
    number->setText(text);
    // Wide enough for its letters (a Chinese one about a square), at most the text's own box.
    float letters = 0;
    // nextCodePoint moves `at` forward, which is what ends the loop. At size 25, "+1200" counts 5
    // x 0.6 = 3 letter widths, so 75 units: a half width of 37.5 if the box is no narrower, and a
    // half height of 15.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t letter = engine::nextCodePoint(text, at);
        letters += letter < 0x2E80 ? 0.6f : 1.0f;
    }
    const engine::Vec2 box = number->rectTransform().sizeDelta();
    const engine::Vec2 half{std::min(box.x, letters * static_cast<float>(fontSize)) * 0.5f,
                            static_cast<float>(fontSize) * 0.6f};
    // The start must be set before the tween below is made, because the tween's end is worked out
    // from the position at that moment.
    number->rectTransform().setAnchoredPosition(
        InsideFight(Utils::GetRootboneScreenPosition(controler) + engine::Vec2{0, FloatTextHeightOffset},
                    half, kFloatRise));
    // Written for normal hits too, since a reused number may have been a critical one last time.
    if (auto* pop = number->getComponent<ReboundEffect>()) pop->isCriticalStrike = isCritical;
    number->gameObject().setActive(true);
    engine::Transform& t = number->transform();
    const engine::Ref<UI_Main> self(this);
    const engine::Ref<engine::Text> moving(number);
    // Both the screen and the number are held by Ref: if the screen is gone nothing happens, and
    // RecyleFloatText ignores a null number.
    engine::tweenLocalMoveY(t, t.localPosition().y + kFloatRise, duration).onComplete([self, moving] {
        if (UI_Main* main = self.get()) main->RecyleFloatText(moving.get());
    });
}

// Hides the number before pooling it; ShowFloatText activates it again.
void UI_Main::RecyleFloatText(engine::Text* obj) {
    if (!obj) return;
    obj->gameObject().setActive(false);
    showTextPool.emplace_back(obj);
}

// ---------------------------------------------------------------------------------------------
// The mask

void UI_Main::ShowOverlay(std::function<void()> CB) {
    // Fades the mask in, starts its fade-out three seconds after the call, and runs CB when that
    // ends, at about 3.3 s. Without a mask CB runs at once, so whatever the caller has waiting
    // still goes ahead. If the mask is gone when the timer fires, CB is not run.
    engine::Image* mask = overlayMask.get();
    if (!mask) {
        if (CB) CB();
        return;
    }
    // The red channel serves for all three, so both fades keep one grey level and differ only in
    // alpha.
    const float grey = mask->color().r;
    engine::tweenColor(*mask, {grey, grey, grey, 1}, 0.3f).setUpdate(true);
    const engine::Ref<engine::Image> held(mask);
    TimerManager::Instance()->ApplyTimer(
        3,
        [held, grey, CB = std::move(CB)] {
            engine::Image* m = held.get();
            if (!m) return;
            engine::tweenColor(*m, {grey, grey, grey, 0}, 0.3f).setUpdate(true).onComplete([CB] {
                if (CB) CB();
            });
        },
        true);
}
