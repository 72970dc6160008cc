// Scripted pointer input for tests and the headless host: presses, clicks and drags on objects named by
// path ("UI/UI_Main/BuySkillButton") or on screen points, each step followed by a frame, so handlers see
// the input the way a player's fingers give it. Steps on a missing or inactive object log an error and
// return false.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class HeadlessHost;
class SceneObject;

class InputInjector {
public:
    // Frames run as world.step(1/60 s), or through the host.
    explicit InputInjector(World& world);
    explicit InputInjector(HeadlessHost& host);

    // The screen point at the centre of an object's rectangle; nothing when the path names no active object.
    std::optional<Vec2> screenPointOf(std::string_view path) const;
    static Vec2 screenPointOf(const SceneObject& object);

    bool press(std::string_view path);
    bool release(std::string_view path);
    bool click(std::string_view path);
    // Press on `from`, move in `frames` equal steps, release over the end; one frame per step.
    bool drag(std::string_view from, std::string_view to, int frames = 10);
    bool drag(std::string_view from, Vec2 to, int frames = 10);

    void pressAt(Vec2 screen);
    void moveTo(Vec2 screen);
    void releaseAt(Vec2 screen);
    void clickAt(Vec2 screen);
    void dragBetween(Vec2 from, Vec2 to, int frames = 10);

    // Typing into the focused input field, and its keys.
    void type(std::string_view utf8);
    void key(UiKey k);

    void frame() { frame_(); }

private:
    std::optional<Vec2> pointOrLog(std::string_view path, const char* step) const;
    World& world_;
    std::function<void()> frame_;
};

}  // namespace engine
