// The desktop host: the game in an SDL2 window. The game screen keeps a fixed portrait size (the
// engine's Screen) and is drawn into a picture of that size, which is scaled into the window with bars
// where the aspect ratios differ. Each frame: window events become pointer input, focus changes become
// application pause and resume, the world steps with the real time that passed, and the layers draw.
// Closing the window, SIGINT and SIGTERM tell the game it is quitting, so it saves, and the host ends.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WindowVisibility.h"
#include "app/desktop/DrawLayer.h"
#include "app/desktop/FontSet.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/TextCache.h"

class GameApp;

namespace desktop {

class MixerAudioBackend;
class StartFailureOverlay;

class DesktopHost {
public:
    // Whether a window can be asked for at all (an X11 or Wayland display, or a chosen SDL video driver).
    static bool displayAvailable();
    // The host with its window, or null (logged) when no window can be made; the caller runs headless then.
    static std::unique_ptr<DesktopHost> open(GameApp& app);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the game or the player quits (or the --frames count is reached); the exit code.
    int run();

    // Appended layers draw over earlier ones; the host owns them.
    void addLayer(std::unique_ptr<DrawLayer> layer) { layers_.push_back(std::move(layer)); }

private:
    explicit DesktopHost(GameApp& app) : app_(app) {}
    bool create();
    bool createScreenTexture();
    // False when the window was closed.
    bool pumpEvents();
    // Queues the mouse events of the command line's drag that fall on this frame.
    void pushScriptedDrag(int frame);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void windowChange(WindowChange change);
    void setWindowIcon();
    // Draws the reason the game cannot start until the player has read it; the frames drawn go on
    // counting in `frames`.
    void showStartFailure(int& frames, bool& screenshotTaken, int& exitCode);
    // Draws, writes the --frames screenshot when due, presents and counts the frame.
    void drawAndPresent(int& frames, bool& screenshotTaken, int& exitCode, Uint64 frameStart);
    // Text entry is on while an input field is edited, placed over it for an input method's candidates.
    void followTextEntry();
    void pointer(PointerPhase phase, float windowX, float windowY);
    void wheel(float windowX, float windowY, float pixels);
    void gamePointer(engine::World& world, PointerPhase phase, engine::Vec2 screen);
    // Milliseconds spent.
    double drawFrame();
    void present();
    bool writeScreenshot(const std::string& file);
    void waitForNextFrame(Uint64 frameStart);

    GameApp& app_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;  // the game screen's picture
    int screenWidth_ = 0, screenHeight_ = 0;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<TextCache> texts_;
    MixerAudioBackend* mixer_ = nullptr;  // owned by the world's audio system
    std::vector<std::unique_ptr<DrawLayer>> layers_;
    DrawLayer* pointerOwner_ = nullptr;  // the layer that took the current press
    bool gameHasPointer_ = false;        // the game took the current press
    bool mouseDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    std::unique_ptr<WindowVisibility> visibility_;
    StartFailureOverlay* startFailure_ = nullptr;  // owned by layers_
    bool failureDismissed_ = false;                // Return or Escape on the start failure
    bool scripted_ = false;  // --frames: fixed steps, no waiting, window changes ignored
    FrameTimes drawTimes_;
    FrameTimes shownTimes_;
    FrameTimes frameTimes_;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
};

}  // namespace desktop
