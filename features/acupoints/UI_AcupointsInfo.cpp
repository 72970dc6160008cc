/*
 * Writes a line's point names onto the images of its map and picks each image's sprite by its
 * place relative to the next point to open. InitPointsInfo has to run first: it stores the host
 * panel that owns the sprites, and without a host SetPointState changes nothing.
 */
#include "features/acupoints/UI_AcupointsInfo.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "features/acupoints/UI_Acupoints.h"

REGISTER_COMPONENT(UI_AcupointsInfo)

void UI_AcupointsInfo::InitPointsInfo(const AcupointsData& line, UI_Acupoints& host) {
    hostUI = &host;
    // The map has one image per point; a map that does not match writes only the points both have.
    for (size_t i = 0; i < pointsImage.size() && i < line.acupoints.size(); ++i) {
        engine::Image* image = pointsImage[i].get();
        engine::Text* name = image ? image->gameObject().getComponentInChildren<engine::Text>(true) : nullptr;
        if (!name) continue;
        name->setText(line.acupoints[i].acupName);
        name->setFontSize(24);
    }
}

void UI_AcupointsInfo::SetPointState(int next) {
    const UI_Acupoints* host = hostUI.get();
    if (!host) return;
    for (int i = 0; i < static_cast<int>(pointsImage.size()); ++i) {
        engine::Image* image = pointsImage[static_cast<size_t>(i)].get();
        if (!image) continue;
        // With `next` at 2, images 0 and 1 look opened, 2 is the current one and the rest are
        // locked.
        image->setSprite(i < next    ? host->pointUnlockedSprite
                         : i == next ? host->curPointSprite
                                     : host->pointLockedSprite);
    }
}

// Null also for an empty slot inside the range, so callers must check the result.
engine::Image* UI_AcupointsInfo::PointImage(int index) const {
    if (index < 0 || index >= static_cast<int>(pointsImage.size())) return nullptr;
    return pointsImage[static_cast<size_t>(index)].get();
}
