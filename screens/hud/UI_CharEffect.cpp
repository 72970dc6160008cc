/*
 * Plays a skill's title as a banner, one piece after another, and then removes itself. Play lays
 * the title out over the child slots and starts one timer per piece; each timer leads to ShowChar,
 * whose scale tween ends in LandChar, which plays the sound and has Overlay add a fading copy.
 * Meanwhile onUpdate adds up real time and destroys the banner once ShowTime is reached, whatever
 * is still moving. Layout and timers both take their pieces from pieces(), so their counts agree.
 */
#include "screens/hud/UI_CharEffect.h"

#include <algorithm>

#include "core/TimerManager.h"
#include "core/fx/SoundMgr.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/VantoCustomExtion.h"
#include "engine/base/Utf.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_CharEffect)

namespace {

constexpr float kBannerWidth = 550;

// The pieces a title is spelled in, one a slot: its characters, or the words of a title written with
// spaces (the English one), the words past the last slot joining the last.
std::vector<std::string> piecesOf(std::string_view text, std::size_t slots) {
    std::vector<std::string> out;
    // Without a space the title is split by character and slots is not applied. Pieces beyond the
    // last slot are dropped later: ResetChars runs out of texts and ShowChar ignores their index.
    if (text.find(' ') == std::string_view::npos) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            // Moves pos past one whole code point, so a character of several bytes stays in one
            // piece.
            engine::nextCodePoint(text, pos);
            out.emplace_back(text.substr(start, pos - start));
        }
        return out;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        // An empty stretch, as between two spaces in a row, makes no piece.
        if (end > pos) {
            // With three slots "a b c d" becomes "a", "b" and "c d". A slot count of 0 means no
            // limit, which also keeps back() from being called on an empty list.
            if (slots > 0 && out.size() == slots)
                out.back() += " " + std::string(text.substr(pos, end - pos));
            else
                out.emplace_back(text.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return out;
}

// A word is drawn about 0.6 of the font size per letter; it keeps within its slot.
int fittingFontSize(const std::vector<std::string>& pieces, float slotWidth, int size) {
    std::size_t longest = 0;
    for (const std::string& piece : pieces) longest = std::max(longest, engine::countCodePoints(piece));
    if (longest <= 1) return size;
    return std::min(size, static_cast<int>(slotWidth / (0.6f * static_cast<float>(longest))));
}

engine::Color withAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void UI_CharEffect::onStart() {
    CollectChars();
}

// Runs from both onStart and Play, since Play may come first; the flag keeps the slots from being
// listed twice.
void UI_CharEffect::CollectChars() {
    if (collected_) return;
    collected_ = true;
    for (const auto& child : gameObject().children()) ui_chars.emplace_back(child.get());
    ResetChars();
}

std::vector<std::string> UI_CharEffect::pieces() const {
    return piecesOf(ExtensionLan::Lan(skillName_), ui_chars.size());
}

void UI_CharEffect::ResetChars() {
    const std::vector<std::string> chars = pieces();
    // The pieces share the banner's width evenly: four give 137.5 each. The lower bound of 1
    // avoids a division by zero for an empty title.
    const float slotWidth = kBannerWidth / static_cast<float>(std::max<std::size_t>(chars.size(), 1));
    if (auto* grid = getComponent<engine::GridLayoutGroup>(); grid && !chars.empty()) {
        grid->setEnabled(true);
        grid->setCellSize({slotWidth, grid->cellSize().y});
    }
    for (const auto& ref : ui_chars) {
        engine::SceneObject* slot = ref.get();
        if (!slot) continue;
        slot->transform().setLocalScale(ScaleFrom1);
        slot->setActive(false);
        // Everything under a slot is taken for an old overlay copy and removed, so a slot cannot
        // have lasting children of its own.
        for (const auto& copy : slot->children()) world().destroy(copy.get());
    }
    // The overlay copies of an earlier play are on their way out and take no character.
    size_t next = 0;
    // The slots have just been switched off, so the search must take in inactive objects.
    for (engine::Text* text : gameObject().getComponentsInChildren<engine::Text>(true)) {
        if (text->gameObject().isDestroyPending() || next >= chars.size()) continue;
        // The size is remembered once, from before any fitting. Otherwise a long word would shrink
        // the text for every later title too.
        if (charFontSize_ == 0) charFontSize_ = text->fontSize();
        text->setFontSize(fittingFontSize(chars, slotWidth, charFontSize_));
        text->setText(chars[next++]);
    }
    showTimer = 0;
    // Setting the clock to now keeps the time before this play out of showTimer.
    _lastRealTime = engine::Time::realtimeSinceStartup();
}

void UI_CharEffect::Play(float time, const std::string& skillName) {
    // An empty name or the test name repeats the last title. The name is set before CollectChars,
    // whose reset already spells it.
    if (!skillName.empty() && skillName != "TestCharEffect") skillName_ = skillName;
    CollectChars();
    ResetChars();
    gameObject().setActive(true);
    const engine::Ref<UI_CharEffect> self(this);
    const size_t count = pieces().size();
    // The starts are staggered by heap: at 0.1 the third piece starts after 0.2. A timer that
    // fires after the banner is gone finds a null Ref and does nothing.
    for (size_t i = 0; i < count; ++i)
        TimerManager::Instance()->ApplyTimer(
            heap * static_cast<float>(i),
            [self, i] {
                if (UI_CharEffect* banner = self.get()) banner->ShowChar(i);
            },
            true);
    // This covers the whole play, staggering and tweens included; a value too short cuts off the
    // last pieces.
    ShowTime = time;
}

void UI_CharEffect::ShowChar(size_t index) {
    engine::SceneObject* slot = index < ui_chars.size() ? ui_chars[index].get() : nullptr;
    if (!slot) return;
    // The starting scale is set before the slot becomes visible below, so it is not seen at the
    // size an earlier play left.
    slot->transform().setLocalScale(ScaleFrom1);
    const engine::Ref<UI_CharEffect> self(this);
    const engine::Ref<engine::SceneObject> landed(slot);
    engine::tweenScale(slot->transform(), ScaleTo1, step1Time)
        .setDelay(step1Delay)
        .setUpdate(true)
        .onComplete([self, landed] {
            // Banner and slot are checked separately, as either may be gone when the tween ends.
            if (UI_CharEffect* banner = self.get(); banner && landed) banner->LandChar(*landed.get());
        });
    slot->setActive(true);
}

void UI_CharEffect::LandChar(engine::SceneObject& slot) {
    SoundMgr::Instance()->PlaySound(soundName, 1, false);
    engine::tweenScale(slot.transform(), ScaleTo2, step2Time).setUpdate(true);
    Overlay(slot);
}

void UI_CharEffect::Overlay(engine::SceneObject& slot) {
    engine::SceneObject* copy = world().instantiate(slot, &slot);
    if (!copy) return;
    // The copy brings the slot's own placement along, which as a child of that slot would count a
    // second time. Clearing it puts the copy exactly over the character.
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalRotation({});
    copy->transform().setLocalScale(overlayScaleFrom);
    engine::tweenScale(copy->transform(), overlayScaleTo, overTime).setUpdate(true);
    engine::Text* text = copy->getComponent<engine::Text>();
    if (!text) {
        if (auto* image = copy->getComponent<engine::Image>()) {
            image->setColor(overlayColorFrom);
            engine::tweenColor(*image, overlayColorTo, overTime).setUpdate(true);
        }
        return;
    }
    // The overlay keeps the character's own colours and takes only the overlay's alphas.
    if (textFromColor == engine::Color::white()) {
        // White in textFromColor means the colours are not chosen yet. The first overlay fills
        // them from its own text and shadow, and later ones reuse them; a different colour set
        // beforehand is kept.
        textFromColor = withAlpha(text->color(), overlayColorFrom.a);
        textToColor = withAlpha(text->color(), overlayColorTo.a);
        if (const auto* shadow = copy->getComponent<engine::Shadow>()) {
            shadowFromColor = withAlpha(shadow->effectColor(), overlayColorFrom.a);
            shadowToColor = withAlpha(shadow->effectColor(), overlayColorTo.a);
        }
    }
    text->setColor(textFromColor);
    engine::tweenColor(*text, textToColor, overTime).setUpdate(true);
    for (engine::Shadow* shadow : copy->getComponents<engine::Shadow>()) {
        shadow->setEffectColor(shadowFromColor);
        VantoCustomExtion::DOColor(*shadow, shadowToColor, overTime).setUpdate(true);
    }
}

void UI_CharEffect::onUpdate() {
    if (TestPlay) {
        TestPlay = false;
        // The empty name replays the current title, and ShowTime is passed back unchanged.
        Play(ShowTime, "");
    }
    const double now = engine::Time::realtimeSinceStartup();
    // Measured on the real clock, so a paused or slowed game does not lengthen the banner's stay.
    showTimer += static_cast<float>(now - _lastRealTime);
    _lastRealTime = now;
    if (showTimer >= ShowTime) {
        // Hidden at once, because the destruction may take effect later. A ShowTime of 0 ends the
        // banner at its first update.
        gameObject().setActive(false);
        world().destroy(&gameObject());
    }
}
