// The treasure shop: box rows sold for rewarded adverts on a daily count and a cooldown, for coins, or
// for adverts first and coins once they are used up; and, once opened by progress, free equipment
// cards taken for one advert each.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipItem.h"
#include "screens/shop/TreasureData.h"

class AwardConfig;

// One box row.
class TreasureInfo : public engine::Component {
public:
    std::shared_ptr<TreasureData> treasure;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> intervalText;
    std::shared_ptr<::AwardConfig> AwardConfig;
    engine::Ref<engine::Text> CoinHint;
    float HintTime = 1.5f;
    engine::Ref<engine::SceneObject> redPoint;

    FIELDS(engine::Component, treasure, title, Icon, btnBuy, intervalText, AwardConfig, CoinHint, HintTime,
           redPoint)

    // Redraws the row from the player record.
    void Init();
    void OnSecond() { Init(); }
    void BuyAction();

    // Seconds of the cooldown left since the stored moment, within 0 and `intervalTime`.
    static float getResetTime(const std::string& stamp, float intervalTime);
    // The countdown: "01:02:05" with hours, "02:05" without; parts of a second are cut.
    static std::string sec_to_hms(double seconds);

protected:
    void onStart() override;

private:
    // The box's slot in the record's arrays; none when the record has no such slot.
    std::optional<size_t> slot() const;
    // The record's count and stamp of this box; none without a slot.
    int* count() const;
    std::string* stamp() const;
    engine::Text* buyText() const;
    void ShowCoinHint();
    // Opens the reward box; a box bought with an advert is counted (and saved) when it is collected.
    void OpenBox(bool countAdvert);
    engine::TweenHandle hintFade_;
};

// One free equipment card.
class UI_Reward_Treasure : public engine::Component {
public:
    // The width at which a refresh keeps the card's present size.
    static constexpr float KeepSize = 260;

    int index = 0;
    engine::Ref<::EquipItem> EquipItem;
    engine::Ref<engine::SceneObject> AlreadyGet;
    engine::Ref<engine::Text> EquipName;
    engine::Ref<engine::Button> ADGet;

    FIELDS(engine::Component, index, EquipItem, AlreadyGet, EquipName, ADGet)

    void UpdateUI(float width);
    void onADGet();

protected:
    void onStart() override;

private:
    // The template's scales, which the card's width multiplies.
    bool scalesKept_ = false;
    engine::Vec3 equipScale_{1, 1, 1};
    engine::Vec3 buttonScale_{1, 1, 1};
};

class UI_Treasure : public UIBase {
public:
    static constexpr float FreeCardAspect = 1.3269231f;

    engine::Ref<engine::Button> Back;
    engine::Ref<engine::Text> CoinNum;
    std::vector<engine::Ref<TreasureInfo>> _infos;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::SceneObject> FreeTitle;
    engine::Ref<engine::SceneObject> FreeGroup;

    FIELDS(UIBase, Back, CoinNum, Content, FreeTitle, FreeGroup)

    // The shop last opened.
    static engine::Ref<UI_Treasure>& Instance();

    void OnView() override;
    void OnDisview() override;
    void RefreshTop();
    void OnFreeChanged();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine TimeChange();
    bool laying_ = false;  // the free section is being laid out (a rebuild lays it out again)
};
