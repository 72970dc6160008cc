/*
 * Shows one equipment piece and carries out the actions on it. SetupEquip remembers the piece in
 * _equipment and its place in isSuit, and every later step works from these two. An action that
 * moves or changes the piece copies it, asks StillThere, works through the game manager's
 * RemoveEquipment and GainEquipment, and then calls RefreshPack, which draws the panel and the bag
 * from the remembered state. So _equipment and isSuit must be up to date before RefreshPack runs.
 */
#include "features/equipment/UI_EquipDetail.h"

#include <algorithm>

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/fx/AudioManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "features/equipment/UI_Pack.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_EquipDetail)

namespace {

// One name for three uses: the method bound in onCreate and the delayed call that PlayMagicBuff
// starts and cancels. They must stay the same text.
constexpr const char* kCloseMagicBuff = "CloseMagicBuff";
// The x of a label with a value beside it; SetupEffect puts a label without one at 0.
constexpr float kLabelWithValueX = -53;

// Gives a reference, so the empty name has to be a static that outlives the call.
const std::string& nameOf(const PlayerEquipment& piece) {
    static const std::string none;
    const auto* setup = piece.qualitySetup();
    return setup ? setup->equipmentName : none;
}

// A row's value: the first text among the label's children.
engine::Text* valueOf(const engine::Text& label) {
    // The list can hold the label's own text too, so that one is passed over.
    for (engine::Text* text : label.gameObject().getComponentsInChildren<engine::Text>(true))
        if (text != &label) return text;
    return nullptr;
}

// Only looks the bag up and may give null, so callers check it. Recycle uses OpenUI instead,
// because it needs the bag on screen.
UI_Pack* cachedPack() {
    return UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack");
}

void listen(engine::Button* button, UI_EquipDetail* panel, void (UI_EquipDetail::*action)()) {
    UIBase::ListenClick(button, panel, action);
}

}  // namespace

void UI_EquipDetail::onCreate() {
    UIBase::onCreate();
    listen(BtnBack.get(), this, &UI_EquipDetail::Back);
    listen(btnRestore.get(), this, &UI_EquipDetail::Restore);
    listen(btnDestroy.get(), this, &UI_EquipDetail::DestroyEquip);
    listen(btnLock.get(), this, &UI_EquipDetail::Lock);
    listen(btnUpgrade.get(), this, &UI_EquipDetail::Upgrade);
    listen(btnSuit.get(), this, &UI_EquipDetail::Suit);
    bindMethod(kCloseMagicBuff, [this](const std::string&) { CloseMagicBuff(); });
    // The equipment cell hands its piece over by name.
    const auto setupFromText = [this](bool worn) {
        // The message carries only a text, so the worn flag is fixed by the name it is sent to. An
        // unreadable text is logged and passed on as nothing, which leaves the piece shown before
        // in place.
        return [this, worn](const std::string& text) {
            auto piece = PlayerEquipment::FromSaveString(text);
            if (!piece) engine::Log::warning("UI_EquipDetail: <" + text + "> is no equipment piece");
            SetupEquip(piece, worn);
        };
    };
    bindMethod("SetupEquip", setupFromText(false));
    bindMethod("SetupWornEquip", setupFromText(true));
}

// ---------------------------------------------------------------------------------------------
// Showing a piece

void UI_EquipDetail::SetupEquip(const std::optional<PlayerEquipment>& piece, bool worn) {
    // Done before the check for a piece, so a question about recycling one piece never stays open
    // over another, nor after a recycle.
    if (engine::SceneObject* pop = DestroyPop.get()) pop->setActive(false);
    if (!piece) return;
    // RefreshPack passes _equipment itself, so `piece` can be this very member; assigning it to
    // itself changes nothing and `piece` stays usable below.
    _equipment = piece;
    isSuit = worn;
    const QualityLevel quality = piece->qualityLevel;
    LevelMax = quality == QualityLevel::Gold;

    if (engine::Button* lock = btnLock.get())
        if (auto* label = lock->gameObject().getComponentInChildren<engine::Text>(true))
            label->setText(piece->isLock ? "解锁" : "锁定");
    // Gold has nothing above it and White nothing below, so these buttons disappear there. Upgrade
    // and Restore check the quality again themselves.
    setShown(btnUpgrade.get(), !LevelMax);
    setShown(btnRestore.get(), quality != QualityLevel::White);

    if (LevelMax) {
        // A null setup empties the rows, which would otherwise keep the effects of the piece shown
        // before.
        SetupEffect(nullptr, UpgradeParamTexts);
        setText(UpgradeNum.get(), "");
    } else {
        // Gold was handled above, so the number plus one is still a member: White 0 leads to Green
        // 1, Purple 3 to Gold 4.
        const auto next = static_cast<QualityLevel>(static_cast<int>(quality) + 1);
        const auto* nextSetup =
            piece->equipmentData ? piece->equipmentData->FindQualityByLevel(next) : nullptr;
        // The price stands in the setup of the quality being reached, not in the current one.
        // Holding 3 with a need of 5 shows "3/5" and the red note; holding 5 shows "5/5" without
        // it.
        const int held = GameManager::Instance()->getEquipMat();
        const int need = nextSetup ? nextSetup->needMat : 0;
        std::string counts = TextFormat::Format("{0}/{1}", held, need);
        if (held < need) counts += "  <color=red>材料不足</color>";
        setText(UpgradeNum.get(), counts);
        SetupEffect(nextSetup, UpgradeParamTexts);
    }

    if (engine::SceneObject* mark = LockObject.get()) mark->setActive(piece->isLock);
    const auto* setup = piece->qualitySetup();
    SetupEffect(setup, NowParamTexts);

    // The button names what a tap will do, not the present state: a worn piece offers to be taken
    // off. The lock button's label follows the same rule.
    if (engine::Button* suit = btnSuit.get())
        if (auto* label = suit->gameObject().getComponentInChildren<engine::Text>(true))
            label->setText(worn ? "卸下" : "装备");
    setText(Title.get(), setup ? setup->equipmentName : std::string());
    if (engine::Image* frame = QualityBg.get()) frame->setSprite(piece->getQualitySprite());
    if (engine::Image* icon = Icon.get())
        icon->setSprite(setup && !setup->icon.empty() ? engine::Resources::load<engine::Sprite>(setup->icon)
                                                      : nullptr);
}

// Splits each effect's text from Effect2Str over a label and its value. The number of rows used is
// the smaller of EffectRows and the list's size, so effects past the fifth are not shown.
void UI_EquipDetail::SetupEffect(const EquipmentData::QualitySetup* setup,
                                 const std::vector<engine::Ref<engine::Text>>& rows) {
    for (size_t i = 0; i < static_cast<size_t>(EffectRows) && i < rows.size(); ++i) {
        engine::Text* label = rows[i].get();
        if (!label) continue;
        engine::Text* value = valueOf(*label);
        // Both texts are emptied before any check, so a row that gets no effect this time does not
        // keep its old one.
        label->setText("");
        if (value) value->setText("");
        if (!setup || i >= setup->equipmentEffects.size()) continue;
        const std::string shown = Effect2Str(setup->equipmentEffects[i]);
        if (shown.empty()) continue;
        // Cut at the first comma: "攻击力增加,25%" gives the label "攻击力增加" and the value "25%". A fixed
        // text ends in its comma, so its value is empty.
        const size_t comma = shown.find(',');
        const std::string first = shown.substr(0, comma);
        const std::string second = comma == std::string::npos ? std::string() : shown.substr(comma + 1);
        label->setText(first);
        if (value) value->setText(second);
        // A fixed text without a value stands in the middle of the row.
        engine::RectTransform& rect = label->rectTransform();
        // Set in both cases, because the same row may have held the other kind of text before; y
        // stays as laid out.
        rect.setAnchoredPosition({second.empty() ? 0 : kLabelWithValueX, rect.anchoredPosition().y});
    }
}

// After a recycle _equipment is empty: SetupEquip then only hides the question, and the bag is
// still redrawn.
void UI_EquipDetail::RefreshPack() {
    SetupEquip(_equipment, isSuit);
    if (UI_Pack* pack = cachedPack()) {
        pack->SetUpHero();
        pack->SetUpPack();
    }
}

// ---------------------------------------------------------------------------------------------
// Where the piece is

bool UI_EquipDetail::StillThere(const PlayerEquipment& piece, bool worn, const char* action) {
    // Pieces are compared by their whole save text, so a piece whose quality or lock has changed
    // elsewhere in the meantime counts as gone. A worn piece is looked for in the slot of its
    // type; without equipment data it has no slot and is not found.
    GameManager* game = GameManager::Instance();
    const std::string text = piece.GetSaveString();
    bool there = false;
    if (worn) {
        const PlayerEquipment* wearing =
            piece.equipmentData ? game->GetCurEquipment(piece.equipmentData->equipmentTpye) : nullptr;
        there = wearing && wearing->GetSaveString() == text;
    } else if (const auto* addition = game->GetAdditionData()) {
        const auto& bag = addition->shortageEquipments;
        there = std::find(bag.begin(), bag.end(), text) != bag.end();
    }
    if (there) return true;
    engine::Log::warning("UI_EquipDetail." + std::string(action) + ": the piece <" + text +
                         "> is no longer " + (worn ? "worn" : "in the bag") + "; nothing changes");
    if (UI_Pack* pack = cachedPack()) {
        pack->SetUpHero();
        pack->SetUpPack();
    }
    return false;
}

bool UI_EquipDetail::Replace(const PlayerEquipment& piece, bool worn,
                             const std::function<void(PlayerEquipment&)>& change) {
    GameManager* game = GameManager::Instance();
    // Nothing is added unless the removal worked, otherwise the player would end up with a second
    // piece.
    if (!game->RemoveEquipment(piece, worn)) return false;
    PlayerEquipment changed = piece;
    change(changed);
    game->GainEquipment(changed, worn);
    // The panel now remembers the changed piece, so the caller's RefreshPack shows it. Restore has
    // to undo this when another piece was on show.
    _equipment = changed;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Actions

void UI_EquipDetail::Suit() {
    engine::Log::info(TextFormat::Format("装备被点击 {0}", isSuit));
    if (!_equipment) return;
    // A copy, so that the steps below do not depend on the remembered member.
    const PlayerEquipment piece = *_equipment;
    if (!StillThere(piece, isSuit, "Suit")) return;
    GameManager* game = GameManager::Instance();
    if (isSuit) {
        game->RemoveEquipment(piece, true);
        game->GainEquipment(piece, false);
    } else {
        // isConfigured also guarantees the equipment data that is read next for the type.
        if (!piece.isConfigured() || !game->HeroEquipment()) {
            engine::Log::warning("UI_EquipDetail.Suit: <" + piece.GetSaveString() + "> cannot be worn now");
            return;
        }
        const EquipmentData::EquipmentTpye type = piece.equipmentData->equipmentTpye;
        // The slot is emptied first: the piece worn there goes back to the bag before the new one
        // is put on.
        if (const PlayerEquipment* wearing = game->GetCurEquipment(type)) {
            const PlayerEquipment old = *wearing;  // taking it off removes the hero's entry
            game->RemoveEquipment(old, true);
            game->GainEquipment(old, false);
        }
        game->RemoveEquipment(piece, false);
        game->GainEquipment(piece, true);
    }
    // Turned over before RefreshPack, which passes isSuit on to SetupEquip.
    isSuit = !isSuit;
    RefreshPack();
    UIMgr::Instance()->CloseUI(Identity);
}

void UI_EquipDetail::Lock() {
    if (!_equipment) return;
    engine::Button* button = btnLock.get();
    // Disabled while the change runs; every path from here on reaches the line that enables it
    // again.
    if (button) button->setInteractable(false);
    const PlayerEquipment piece = *_equipment;
    if (StillThere(piece, isSuit, "Lock")) {
        Replace(piece, isSuit, [](PlayerEquipment& p) { p.setLock(!p.isLock); });
        RefreshPack();
    }
    if (button) button->setInteractable(true);
}

void UI_EquipDetail::Upgrade() {
    if (!_equipment) return;
    const PlayerEquipment piece = *_equipment;
    // Also keeps the quality plus one below within the enum.
    if (piece.qualityLevel == QualityLevel::Gold) {
        engine::Log::warning(nameOf(piece) + " already in highest level");
        return;
    }
    engine::Button* button = btnUpgrade.get();
    if (button) button->setInteractable(false);
    const auto next = static_cast<QualityLevel>(static_cast<int>(piece.qualityLevel) + 1);
    const auto* nextSetup = piece.equipmentData ? piece.equipmentData->FindQualityByLevel(next) : nullptr;
    GameManager* game = GameManager::Instance();
    if (!nextSetup) {
        engine::Log::warning("UI_EquipDetail.Upgrade: <" + piece.GetSaveString() + "> has no next quality");
    } else if (StillThere(piece, isSuit, "Upgrade")) {
        // Read before paying, so the log of a refused upgrade gives the amount the player had. The
        // payment comes after StillThere, so no iron is spent on a piece that has gone.
        const int held = game->getEquipMat();
        if (game->CostEquipMat(nextSetup->needMat)) {
            AudioManager::Instance()->ClcickButton();
            // Only the quality changes; the lock and the place, bag or worn, are kept.
            Replace(piece, isSuit, [next](PlayerEquipment& p) { p.qualityLevel = next; });
            PlayMagicBuff();
            RefreshPack();
        } else {
            UI_Tips::ShowTips("铁块不足", 0, 1.5f, false);
            engine::Log::warning(TextFormat::Format(
                "Upgrade {0}  by {1}  to {2} no enough mat , curMat {3} need {4}", nameOf(piece),
                engine::enumName(piece.qualityLevel), engine::enumName(next), held, nextSetup->needMat));
        }
    }
    if (button) button->setInteractable(true);
}

void UI_EquipDetail::PlayMagicBuff() {
    engine::ParticleSystem* burst = MagicBuff.get();
    if (!burst) return;
    // The burst may still be showing from an upgrade just before. Its waiting close call is
    // cancelled, or it would hide the new burst early: started 0.6 into the delay of 1, the second
    // burst would vanish after 0.4.
    if (burst->gameObject().activeSelf()) {
        burst->stop();
        burst->clear();
        burst->play();
        cancelInvoke(kCloseMagicBuff);
    } else {
        burst->gameObject().setActive(true);
        burst->play();
    }
    invoke(kCloseMagicBuff, 1);
}

void UI_EquipDetail::CloseMagicBuff() {
    // Makes the object inactive, which is the state PlayMagicBuff tests to choose between a start
    // and a restart.
    if (engine::ParticleSystem* burst = MagicBuff.get()) burst->gameObject().setActive(false);
}

void UI_EquipDetail::Restore() {
    if (!_equipment) return;
    const PlayerEquipment piece = *_equipment;
    if (piece.qualityLevel == QualityLevel::White) {
        engine::Log::warning(nameOf(piece) + " level is last can not restore");
        return;
    }
    // Piece and place are captured as they were at the tap, since the panel may show something
    // else when the advert ends. The panel itself is held by a Ref and looked up again then, as it
    // may be gone.
    const bool worn = isSuit;
    const engine::Ref<UI_EquipDetail> self(this);
    UI_Tips::RequestRewardAdvert("equip_restore", [self, piece, worn](bool finished, GDTAD::AdEnd) {
        UI_EquipDetail* panel = self.get();
        if (!finished || !panel) return;
        // The advert may end long after the tap: the piece must still be where it was.
        if (!panel->StillThere(piece, worn, "Restore")) return;
        // The refund belongs to the quality being given up, so it is taken from the captured piece
        // and not from the White one.
        const auto* setup = piece.qualitySetup();
        const int refund = setup ? setup->recyleMat : 0;
        // Kept before Replace, which overwrites _equipment with the restored piece.
        const std::optional<PlayerEquipment> shown = panel->_equipment;
        const bool shownWorn = panel->isSuit;
        panel->Replace(piece, worn, [](PlayerEquipment& p) { p.qualityLevel = QualityLevel::White; });
        GameManager::Instance()->GainEquipMat(refund);
        // The panel keeps showing what it showed, restored if that was the piece.
        if (!shown || shown->GetSaveString() != piece.GetSaveString() || shownWorn != worn) {
            panel->_equipment = shown;
            panel->isSuit = shownWorn;
        }
        panel->RefreshPack();
    });
}

void UI_EquipDetail::DestroyEquip() {
    if (!_equipment) return;
    // White and Green are recycled at once; Blue, Purple and Gold ask first.
    if (_equipment->qualityLevel < QualityLevel::Blue) {
        Recycle();
        return;
    }
    if (engine::SceneObject* pop = DestroyPop.get()) pop->setActive(true);
    setText(DescText.get(), nameOf(*_equipment) + "\n是高等级装备, 是否回收?");
    const engine::Ref<UI_EquipDetail> self(this);
    if (engine::Button* cancel = Cancel.get()) {
        // The buttons are wired anew each time the question opens. Without clearing, a second
        // opening would leave two listeners and one tap would call Recycle twice.
        cancel->onClick.removeAllListeners();
        cancel->onClick.addListener([self] {
            if (UI_EquipDetail* panel = self.get())
                if (engine::SceneObject* pop = panel->DestroyPop.get()) pop->setActive(false);
        });
    }
    if (engine::Button* confirm = Confirm.get()) {
        confirm->onClick.removeAllListeners();
        confirm->onClick.addListener([self] {
            if (UI_EquipDetail* panel = self.get()) panel->Recycle();
        });
    }
}

void UI_EquipDetail::Recycle() {
    if (engine::SceneObject* pop = DestroyPop.get()) pop->setActive(false);
    if (!_equipment) return;
    const PlayerEquipment piece = *_equipment;
    if (!StillThere(piece, isSuit, "DestroyEquip")) return;
    GameManager* game = GameManager::Instance();
    // The refund is paid only when the removal worked.
    if (!game->RemoveEquipment(piece, isSuit)) return;
    const auto* setup = piece.qualitySetup();
    const int refund = setup ? setup->recyleMat : 0;
    // Emptied before RefreshPack, so the panel does not set up the recycled piece again.
    _equipment.reset();
    RefreshPack();
    // The refund takes exactly one way: handed to the bag's ShowSteelEffect when the bag opens, or
    // else straight to GainEquipMat.
    if (UI_Pack* pack = UIMgr::Instance()->OpenUI<UI_Pack>("UI_Pack"))
        pack->ShowSteelEffect(refund);
    else
        game->GainEquipMat(refund);
    UIMgr::Instance()->CloseUI(Identity);
}

void UI_EquipDetail::Back() {
    UIMgr::Instance()->CloseUI(Identity);
}
