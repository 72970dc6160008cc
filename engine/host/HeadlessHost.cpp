/*
 * Drives a world one step at a time: the hook gets the step first, then the world runs it, and the
 * loops stop once the world asks to quit.
 */
#include "engine/host/HeadlessHost.h"

namespace engine {

void HeadlessHost::frame() {
    if (hook_) hook_(step_);
    world_.step(step_);
}

void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count && !world_.quitRequested(); ++i) frame();
}

int HeadlessHost::runSeconds(double seconds, int maxFrames) {
    // Both clocks are read as offsets from here, so a run can begin in mid-game. The 1e-6 in the
    // check absorbs rounding in the summed steps, which could otherwise cost an extra frame.
    const double startGame = world_.clock().time();
    const double startReal = world_.clock().realtimeSinceStartup();
    int frames = 0;
    while (frames < maxFrames && !world_.quitRequested()) {
        const double game = world_.clock().time() - startGame;
        const double real = world_.clock().realtimeSinceStartup() - startReal;
        // A frozen game clock would never get there; real time bounds the run then.
        if (game >= seconds - 1e-6 || (world_.clock().timeScale() == 0 && real >= seconds - 1e-6)) break;
        frame();
        ++frames;
    }
    return frames;
}

bool HeadlessHost::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !world_.quitRequested(); ++i) {
        frame();
        if (condition()) return true;
    }
    // Also reached when no frame ran, as with maxFrames 0 or a quit already requested.
    return condition();
}

}  // namespace engine
