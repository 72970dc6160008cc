// The point map of one meridian line: one image per point along the channel over a body figure, in
// line order, each with the point's name; opened, next and closed points look different.
#pragma once

#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "features/acupoints/AcupointsData.h"

class UI_Acupoints;

class UI_AcupointsInfo : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> pointsImage;
    FIELDS(engine::Component, pointsImage)

    void InitPointsInfo(const AcupointsData& line, UI_Acupoints& host);
    // Points before `next` opened, `next` the one to open, the rest closed.
    void SetPointState(int next);
    // The image of the point, or none outside the map.
    engine::Image* PointImage(int index) const;

private:
    engine::Ref<UI_Acupoints> hostUI;
};
