// The equipment detail panel over the bag: one piece's name, icon, frame, lock and the effects of its
// quality and of the next, with its actions: wear or take off, lock or unlock, upgrade one quality for
// iron, restore to White after a rewarded advert, and recycle for iron. Every action goes through the
// game manager's equipment operations and then redraws the bag. An action goes ahead only while the
// piece is still where the panel found it (in the bag, or worn); otherwise it changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/PlayerEquipment.h"

class UI_EquipDetail : public UIBase {
public:
    static constexpr int EffectRows = 5;

    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> QualityBg;
    engine::Ref<engine::Button> btnRestore;
    engine::Ref<engine::Button> btnDestroy;
    engine::Ref<engine::Button> btnLock;
    engine::Ref<engine::Button> btnSuit;
    engine::Ref<engine::Button> btnUpgrade;
    bool isSuit = false;
    bool LevelMax = false;
    engine::Ref<engine::Text> UpgradeNum;
    engine::Ref<engine::SceneObject> LockObject;
    engine::Ref<engine::ParticleSystem> MagicBuff;
    // Each row is the label; its first child text is the value.
    std::vector<engine::Ref<engine::Text>> NowParamTexts;
    std::vector<engine::Ref<engine::Text>> UpgradeParamTexts;
    engine::Ref<engine::SceneObject> DestroyPop;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Button> Cancel;
    engine::Ref<engine::Button> Confirm;

    FIELDS(UIBase, BtnBack, Title, Icon, QualityBg, btnRestore, btnDestroy, btnLock, btnSuit, btnUpgrade,
           isSuit, LevelMax, UpgradeNum, LockObject, MagicBuff, NowParamTexts, UpgradeParamTexts, DestroyPop,
           DescText, Cancel, Confirm)

    // The display text of one effect: a label, one ',' and a value (empty for a fixed text), or the
    // empty text for an effect it cannot show (logged).
    static std::string Effect2Str(const EquipmentData::EquipmentEffect& effect);

    // Shows a piece, worn or in the bag; nothing shows after a recycle.
    void SetupEquip(const std::optional<PlayerEquipment>& piece, bool worn);
    // The piece shown, nothing after a recycle.
    const std::optional<PlayerEquipment>& equipment() const { return _equipment; }

    // The button actions.
    void Suit();
    void Lock();
    void Upgrade();
    void Restore();
    void DestroyEquip();
    void Back();
    // Shows the remembered piece again and redraws the bag.
    void RefreshPack();
    void CloseMagicBuff();
    // Fills up to five rows from the setup's effects; rows past its effects stay empty.
    static void SetupEffect(const EquipmentData::QualitySetup* setup,
                            const std::vector<engine::Ref<engine::Text>>& rows);

protected:
    void onCreate() override;

private:
    // Whether the piece is still where the panel found it; when not, says so, redraws the bag and
    // the action stops.
    bool StillThere(const PlayerEquipment& piece, bool worn, const char* action);
    // Takes the piece out, changes it and puts it back the same way (bag or worn).
    bool Replace(const PlayerEquipment& piece, bool worn,
                 const std::function<void(PlayerEquipment&)>& change);
    void Recycle();
    void PlayMagicBuff();

    std::optional<PlayerEquipment> _equipment;
};
