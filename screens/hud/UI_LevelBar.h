// The strip of stage icons at the top of the main screen: the current level in the middle, up to five
// earlier levels to its left, every fifth level drawn as a boss. An advance or a step back slides the
// whole strip by one icon; after a lost boss fight the boss icon ahead offers a challenge button.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_LevelBar : public engine::Component {
public:
    // One icon: a copy of the icon template.
    class LevelItem {
    public:
        engine::Ref<engine::Image> lvIconImage;  // its object is the icon's, named after the level
        engine::Ref<engine::Text> lvText;
        engine::Ref<engine::Button> challengeBossButton;
        int LevelID = 0;

        void SetLevel(int level, int curLevel);
        void MoveLeft(float time);
        void MoveRight(float time);
        void onChallengeBoss();

        engine::RectTransform* rect() const;
        bool buttonShown() const;

    private:
        friend class UI_LevelBar;
        engine::Ref<UI_LevelBar> bar_;
        bool buttonActive = false;
    };

    // Icons stand this far apart; the current level's icon is at x = 0 inside the mask.
    static constexpr float kSpacing = 100;

    engine::Ref<engine::RectTransform> maskTransform;
    engine::Ref<engine::SceneObject> LevelItemTemp;
    float ScrollTime = 1;
    int CurrentLevel = 0;
    FIELDS(engine::Component, maskTransform, LevelItemTemp, ScrollTime)

    // The icons in stage order, leftmost first.
    std::vector<std::shared_ptr<LevelItem>> LevelItems;

    void InitLevels();
    // One level forward (slides left) and one back (slides right); dropped while a slide runs.
    void LeftScroll();
    void RightScoll();
    void onScrollEnd(bool left);
    void RefreshLevelInfo();
    // The first icon whose challenge-boss button is shown, or none.
    LevelItem* GetBossLevelItem() const;
    std::shared_ptr<LevelItem> CreateLevelItem();

    bool isScrolling() const { return isScrolling_; }

protected:
    void onStart() override;

private:
    // A new icon of `level` under the mask at x, shown and drawn against the current level.
    void PlaceLevelItem(int level, float x);
    // The held icon, for callbacks that may outlive it.
    std::weak_ptr<LevelItem> itemOf(const LevelItem* item) const;
    bool isScrolling_ = false;
};
