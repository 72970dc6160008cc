// The game scene's registry of shared sprites and interface templates (templates by resource path,
// "Prefabs/UI/SignPopups"). The first one made registers itself and survives scene loads; a later
// one removes itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

// Pure data apart from the registration in onCreate. Each data member is also named in the FIELDS
// list at the end, and a new one has to be added in both places.
class AssetsManager : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // Pairs an id with a template given as text. It has no base class, hence NoBase in its own
    // field list.
    class EffectPrefab {
    public:
        std::string id;
        std::string prefab;
        FIELDS(engine::NoBase, id, prefab)
    };

    // The sprites are shared and const: many users can hold one picture, and none can alter it
    // through these pointers. Each is null until it is filled in.
    SpritePtr UI_Guild_button_Gray;
    SpritePtr UI_Guild_button_green;
    SpritePtr UI_Guild_button_yellow;
    SpritePtr UI_Guild_frame_miss_1;
    SpritePtr UI_Guild_frame_miss_2;
    SpritePtr UI_Guild_icon_person;
    SpritePtr UI_Guild_person_free;
    SpritePtr UI_Guild_person_inMission;
    SpritePtr UI_button_blue;
    SpritePtr UI_button_gray;
    SpritePtr UI_button_yellow;
    // The three lists start empty and their length is not fixed here, so check an index against
    // the size before use.
    std::vector<SpritePtr> List_Equip_QualityLevel;
    std::vector<SpritePtr> List_Skill_QualityLevel;
    std::vector<SpritePtr> List_UI_Skills_frame_;
    SpritePtr UI_skill_icon_star;
    SpritePtr UI_Skills_frame_3;
    SpritePtr UI_skills_icon_lv;
    SpritePtr UI_NumFrame_gongfu;
    // Templates are held as text, not as loaded objects, so holding this registry does not by
    // itself keep a template loaded. An unset one is an empty string.
    std::string prefab_HeadIcon_img;
    std::string prefab_SignPopups;
    std::string prefab_SignPopups2;
    std::string prefab_UI_ChooseDisciplePanel;
    std::string prefab_UI_DiscipleItem;
    std::string prefab_UI_DiscipleItem_Free;
    std::string prefab_UI_MissionItem;
    std::string prefab_UI_Tips;
    // Kept in list order with no index by id, so finding an entry means walking the list.
    std::vector<EffectPrefab> effectList;

    // The first one made (kept in the world's services).
    static engine::Ref<AssetsManager>& Ins();

    FIELDS(engine::Component, UI_Guild_button_Gray, UI_Guild_button_green, UI_Guild_button_yellow,
           UI_Guild_frame_miss_1, UI_Guild_frame_miss_2, UI_Guild_icon_person, UI_Guild_person_free,
           UI_Guild_person_inMission, UI_button_blue, UI_button_gray, UI_button_yellow,
           List_Equip_QualityLevel, List_Skill_QualityLevel, List_UI_Skills_frame_, UI_skill_icon_star,
           UI_Skills_frame_3, UI_skills_icon_lv, UI_NumFrame_gongfu, prefab_HeadIcon_img, prefab_SignPopups,
           prefab_SignPopups2, prefab_UI_ChooseDisciplePanel, prefab_UI_DiscipleItem,
           prefab_UI_DiscipleItem_Free, prefab_UI_MissionItem, prefab_UI_Tips, effectList)

protected:
    void onCreate() override;
};
