// What the desktop window's state means to the game. On a desktop, another window taking the focus
// is not leaving the game: only a window the player cannot see (minimised or hidden) pauses it, as a
// phone app sent to the background does (the game stamps its offline time and saves); shown again, it
// resumes.
#pragma once

namespace engine {
class World;
}

enum class WindowChange { Shown, Hidden, Minimized, Restored, Maximized, FocusGained, FocusLost };

class WindowVisibility {
public:
    explicit WindowVisibility(engine::World& world) : world_(world) {}

    // Tells the world of a pause or a resume when the change makes one; true when it did.
    bool apply(WindowChange change);
    bool paused() const { return paused_; }

private:
    engine::World& world_;
    bool paused_ = false;
};
