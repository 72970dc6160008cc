// A headless interface for tests: a 1080x1920 screen, one canvas, helpers that make rectangles and
// images, and scripted input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInjector.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::setSize(1080, 1920);
        canvasObject = &world.createObject("UI");
        canvas = canvasObject->addComponent<Canvas>();
    }

    // A rectangle of that size centred at `pos` (anchored at the parent's centre).
    SceneObject& rect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {}) {
        SceneObject& o = world.createObject(name, parent ? parent : canvasObject);
        auto* rt = o.addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return o;
    }
    // The same with an image that catches the pointer.
    SceneObject& image(const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {}) {
        SceneObject& o = rect(name, parent, size, pos);
        o.addComponent<Image>();
        return o;
    }
    // Screen point of a canvas point given from the screen centre (the canvas has scale 1 here).
    static Vec2 screen(Vec2 fromCentre) { return Vec2{540, 960} + fromCentre; }
    void frame() { world.step(1.0 / 60.0); }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    InputInjector input{world};
};

}  // namespace ui_test
