// An on/off control: a tap flips it; its graphic (the check mark) shows while it is on.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onPointerClick(const PointerEventData& data) override;

    FIELDS_PRIVATE(Selectable, isOn, graphic)

protected:
    void onCreate() override;

private:
    void showGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
