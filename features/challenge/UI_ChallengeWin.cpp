/*
 * Shows one equipment piece as a prize and hands it over when the button is pressed. ShowEquip
 * keeps the piece and a callback and arms the button; Collect takes both back out while it grants
 * the piece, reports the win to the map panel and closes this one. The stored piece and the
 * listener id together make sure that one ShowEquip pays at most once.
 */
#include "features/challenge/UI_ChallengeWin.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "features/challenge/UI_ChallengeManager.h"
#include "features/equipment/UI_EquipDetail.h"

REGISTER_COMPONENT(UI_ChallengeWin)

UI_ChallengeWin::UI_ChallengeWin()
    : qualityColor{engine::Color(217 / 255.0f, 207 / 255.0f, 189 / 255.0f),
                   engine::Color(131 / 255.0f, 233 / 255.0f, 158 / 255.0f),
                   engine::Color(85 / 255.0f, 174 / 255.0f, 220 / 255.0f),
                   engine::Color(205 / 255.0f, 97 / 255.0f, 226 / 255.0f),
                   engine::Color(255 / 255.0f, 213 / 255.0f, 44 / 255.0f)} {}

void UI_ChallengeWin::ShowEquip(const PlayerEquipment& piece, std::function<void()> onCollected) {
    piece_ = piece;
    onCollected_ = std::move(onCollected);
    const EquipmentData::QualitySetup* setup = piece.qualitySetup();
    if (engine::Text* name = EquipName.get()) {
        const auto q = static_cast<size_t>(piece.qualityLevel);
        // The quality serves as the index, held to the last entry: a quality of 7 would take
        // colour 4.
        name->setColor(qualityColor[std::min(q, qualityColor.size() - 1)]);
        name->setText(setup ? ExtensionLan::Lan(setup->equipmentName) : piece.identity());
    }
    if (engine::Image* frame = BGQuality.get()) frame->setSprite(piece.getQualitySprite());
    if (engine::Image* icon = EquipIcon.get())
        icon->setSprite(setup && !setup->icon.empty() ? engine::Resources::load<engine::Sprite>(setup->icon)
                                                      : nullptr);
    std::string info;
    if (setup)
        for (const auto& effect : setup->equipmentEffects) {
            const std::string line = UI_EquipDetail::Effect2Str(effect);
            if (!info.empty()) info += "\n";
            info += line;
        }
    // This runs over the finished text, so commas from every effect line become spaces while the
    // line breaks stay.
    std::replace(info.begin(), info.end(), ',', ' ');
    setText(EquipInfo, info);
    // One listener: one collect, one piece, one step of progress.
    if (engine::Button* get = BtnGet.get()) {
        // The id of the last listener is dropped first; otherwise a second ShowEquip would leave
        // two listeners on the button.
        get->onClick.removeListener(collectListener_);
        const engine::Ref<UI_ChallengeWin> self(this);
        collectListener_ = get->onClick.addListener([self] {
            if (UI_ChallengeWin* panel = self.get()) panel->Collect();
        });
    }
}

void UI_ChallengeWin::Collect() {
    if (engine::Button* get = BtnGet.get()) get->onClick.removeListener(collectListener_);
    collectListener_ = {};
    if (!piece_) return;
    // The piece is copied out and cleared before any other panel is called, so a Collect that
    // comes in again stops at the check above and grants nothing.
    const PlayerEquipment piece = *piece_;
    piece_.reset();
    GameManager::Instance()->GainEquipment(piece, false);
    if (auto* maps = UIMgr::Instance()->OpenUI<UI_ChallengeManager>("UI_ChallengeManager"))
        maps->ChallengeWin();
    UIMgr::Instance()->CloseUI(Identity);
    // The callback is moved out and the member emptied before the call, so a callback that shows
    // the next piece can store a new one without it being wiped here.
    const auto collected = std::move(onCollected_);
    onCollected_ = {};
    if (collected) collected();
}

void UI_ChallengeWin::OnDisview() {
    UIBase::OnDisview();
    // Closing disarms the button as well, and only another ShowEquip arms it again.
    if (engine::Button* get = BtnGet.get()) get->onClick.removeListener(collectListener_);
    collectListener_ = {};
}
