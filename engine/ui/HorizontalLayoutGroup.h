// Children left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Passes false for the base's vertical flag at construction; spacing and applyLayout are
// inherited, so placement changes belong there.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    FIELDS_NONE(HorizontalOrVerticalLayoutGroup)
};

}  // namespace engine
