/*
 * Makes sure a graphic has a rectangle from creation on, and looks up its canvas on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::onCreate() {
    if (!rectTransformOf(gameObject())) gameObject().addComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* rt = rectTransformOf(gameObject());
    // A missing rectangle is added here too, so this const getter can change the object.
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return canvasOf(gameObject());
}

}  // namespace engine
