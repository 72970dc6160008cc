// One map of the challenge map list: its picture and name, the lock while the map is not yet open by the
// stage level reached, the completion mark and the selection frame; a tap chooses the map when it can be
// chosen, or says why not.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChallengeData;

class ChalllengeMapItem : public engine::Component {
public:
    engine::Ref<engine::Text> MapName;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::SceneObject> LockObject;
    engine::Ref<engine::Button> MapButton;
    engine::Ref<engine::SceneObject> Select;
    const ChallengeData* _challenge = nullptr;  // an entry of the configuration's map list

    FIELDS(engine::Component, MapName, Icon, LockObject, MapButton, Select)

    void SetupMap(const ChallengeData& map);
    // The lock, the faded picture and the completion mark by the progress and the level reached.
    void CheckMap();
    void setSelect(bool selected);

private:
    void OnMapButton();

    engine::ListenerId mapListener_;
};
