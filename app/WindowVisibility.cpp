/*
 * Turns window events into pause and resume calls on the world. The last state is remembered, so
 * Minimized followed by Hidden pauses once, and focus changes leave it as it was.
 */
#include "app/WindowVisibility.h"

#include "engine/scene/World.h"

bool WindowVisibility::apply(WindowChange change) {
    bool paused = paused_;
    switch (change) {
        case WindowChange::Hidden:
        case WindowChange::Minimized:
            paused = true;
            break;
        case WindowChange::Shown:
        case WindowChange::Restored:
        case WindowChange::Maximized:
            paused = false;
            break;
        case WindowChange::FocusGained:
        case WindowChange::FocusLost:
            break;
    }
    if (paused == paused_) return false;
    paused_ = paused;
    world_.applicationPause(paused);
    return true;
}
