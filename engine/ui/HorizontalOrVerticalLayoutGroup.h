// Children in one line, each keeping its own size, with spacing between them.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        settingsChanged();
    }

    void applyLayout() override;

    FIELDS_PRIVATE(LayoutGroup, spacing)

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float spacing_ = 0;
    bool vertical_;
};

}  // namespace engine
