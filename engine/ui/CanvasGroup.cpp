/*
 * Each query walks from the object up to the root and folds in the enabled groups it meets;
 * nothing is kept between calls, so a changed setting shows at once.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup)

namespace {
template <class F>
void forEachGroup(const SceneObject& object, F&& f) {
    // Starts at the object itself, and several groups on one object all count.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
    float a = 1;
    // Groups of 0.5 and 0.4 on the path give 0.2.
    forEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    bool yes = true;
    forEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable(); });
    return yes;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    bool yes = true;
    forEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts(); });
    return yes;
}

}  // namespace engine
