// The base of everything an interface draws (images, texts): a colour and whether it catches the
// pointer. Every graphic lives on a rectangle; one is added when the object has none. A graphic catches
// the pointer whatever its alpha, so a nearly transparent full-screen image still blocks what lies below.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRole.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() { setRoleTag(static_cast<unsigned char>(UiRole::Graphic)); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Keeps red, green and blue.
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    FIELDS_PRIVATE(Component, color, raycastTarget)

protected:
    void onCreate() override;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
