/*
 * Runs the game in an SDL window: it opens the window, renderer, fonts and sound, then loops
 * through input, a world step, drawing and presenting until something ends the run. The layers
 * draw bottom to top into one off-screen picture of the game screen, which is then fitted into the
 * window. Pointer and wheel points go the other way, from window to game screen, and are offered
 * to the layers top to bottom. The loop relies on everything the setup makes, so it may start only
 * after the setup has succeeded. A run with a frame count is scripted: it takes fixed time steps
 * and stops by itself.
 */
#include "app/desktop/DesktopHost.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/CanvasLayer.h"
#include "app/desktop/DebugViewLayer.h"
#include "app/desktop/FontLocator.h"
#include "app/desktop/MixerAudioBackend.h"
#include "app/desktop/Painter.h"
#include "app/desktop/PngWriter.h"
#include "app/desktop/StartFailureOverlay.h"
#include "app/desktop/WorldLayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"

namespace desktop {
namespace {

// A scripted frame advances the game by this much however long it really took, so 60 frames are
// one second of game time on a slow machine too.
constexpr double kScriptedStep = 1.0 / 60.0;
// Used when the application asks for no rate, that is, zero or less.
constexpr int kDefaultFrameRate = 60;
constexpr float kWheelPixels = 40;  // one notch of the mouse wheel
const Rgba kBackground{0, 0, 0, 255};

// The ticks are subtracted as whole numbers and only then converted: 5000 ticks at 1,000,000 a
// second give 5 ms.
double millisecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

// Looks only at the environment, so a yes is no promise that the display answers; create() checks
// the driver SDL really got.
bool DesktopHost::displayAvailable() {
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER");
}

// Null means the caller has to run without a window, whether there was no display or the setup
// failed. A host that fails halfway is destroyed here, and its destructor releases just the parts
// that were made.
std::unique_ptr<DesktopHost> DesktopHost::open(GameApp& app) {
    if (!displayAvailable()) {
        engine::Log::info("No display: running headless");
        return nullptr;
    }
    std::unique_ptr<DesktopHost> host(new DesktopHost(app));
    if (!host->create()) {
        engine::Log::warning("No window could be opened: running headless");
        return nullptr;
    }
    return host;
}

// The order matters: hints before SDL starts, the window before its renderer, the renderer before
// the screen picture and the text cache. On failure it returns at once and leaves the cleaning up
// to the destructor.
bool DesktopHost::create() {
    // The game's own handlers turn SIGINT and SIGTERM into a saving quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touch and mouse are read apart: no mouse events made up from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL 2 holds the screen saver off by default; with this hint the desktop's own setting stays
    // in force.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::warning(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    // Set before the checks below, so that SDL is shut down even when one of them gives up.
    sdlStarted_ = true;
    // When the display cannot be reached SDL falls back to drawing off screen; nobody would see that
    // window, so the game runs headless instead, unless that driver was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!envSet("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
        engine::Log::warning("The display cannot be reached (SDL offers only \"" + driver + "\")");
        return false;
    }
    engine::Log::info("Video driver: " + driver);
    if (TTF_Init() != 0) {
        // Not a reason to stop: the game goes on, and the font set further down is made without a
        // font.
        engine::Log::warning(std::string("SDL_ttf could not start; texts are not drawn: ") + TTF_GetError());
    } else {
        ttfStarted_ = true;
    }

    screenWidth_ = engine::Screen::kDefaultWidth;
    screenHeight_ = engine::Screen::kDefaultHeight;

    // A portrait window that fits the desktop, at most the game screen's own size.
    int windowHeight = screenHeight_;
    SDL_Rect usable;
    // Nine tenths leave room for the window's frame: with 1000 usable points the window is at most
    // 900 high. If the bounds cannot be read, the game screen's own height stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        windowHeight = std::min(windowHeight, usable.h * 9 / 10);
    // Applied after the desktop limit, so on a very low desktop this minimum wins; it is the same
    // 320 the window may later be shrunk to.
    windowHeight = std::max(windowHeight, 320);
    // Multiplied before it is divided, since width / height of a portrait screen would be 0 in
    // whole numbers.
    const int windowWidth = windowHeight * screenWidth_ / screenHeight_;
    const std::string title = std::string(kGameDisplayName) + " " + kGameVersion;
    // Without the high-density flag the renderer's output would not have more pixels than the
    // window has points, and the density step below would find nothing to do.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                               windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::warning(std::string("SDL could not open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    setWindowIcon();
    visibility_ = std::make_unique<WindowVisibility>(app_.world());
    // Both attempts ask for target textures, because the whole game is drawn into a texture first;
    // the software renderer is the fallback where no accelerated one can be made.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        engine::Log::warning(std::string("SDL could not make a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) engine::Log::info(std::string("Renderer: ") + info.name);
    // On a high-density display each window point is several pixels: the game screen is drawn at the
    // display's density, so that it is as sharp as the display rather than a small picture enlarged.
    int pointsHigh = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, nullptr, &pointsHigh);
    SDL_GetRendererOutputSize(renderer_, nullptr, &pixelsHigh);
    // A window 800 points high with 1600 pixels has a density of 2, so the game screen doubles in
    // both directions.
    if (pointsHigh > 0 && pixelsHigh > pointsHigh) {
        const double density = static_cast<double>(pixelsHigh) / pointsHigh;
        screenWidth_ = static_cast<int>(std::lround(screenWidth_ * density));
        screenHeight_ = static_cast<int>(std::lround(screenHeight_ * density));
        engine::Log::info("High-density display: the game screen is " + std::to_string(screenWidth_) + "x" +
                          std::to_string(screenHeight_));
    }
    // The engine must hold the same size as the picture: pointer points are worked out from these
    // members, while the debug view flips them with the engine's height.
    engine::Screen::setSize(screenWidth_, screenHeight_);
    if (!createScreenTexture()) return false;
    // Text entry (and an input method) is on only while an input field is being edited.
    SDL_StopTextInput();

    fonts_ = std::make_unique<FontSet>(ttfStarted_ ? locateInterfaceFont() : std::nullopt);
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);

    // Installed before the first scene, so that no source has played on the silent backend.
    if (auto mixer = MixerAudioBackend::open()) {
        // The plain pointer is taken before the audio system becomes the owner. If no mixer opens
        // it stays null, and the backend already in place is kept.
        mixer_ = mixer.get();
        app_.world().system<engine::AudioSystem>().setBackend(std::move(mixer));
    }

    // Bottom to top.
    auto canvases = std::make_unique<CanvasLayer>();
    // The world layer is given a reference to the canvas layer, so it has to be made before the
    // pointer is moved away; the layer itself stays where it is in memory.
    addLayer(std::make_unique<WorldLayer>(*canvases));
    addLayer(std::move(canvases));
    addLayer(std::make_unique<DebugViewLayer>());
    addLayer(std::make_unique<AdvertOverlay>());
    auto failure = std::make_unique<StartFailureOverlay>();
    // Kept beside the owning list so that the failure loop can ask this overlay whether it was
    // dismissed.
    startFailure_ = failure.get();
    addLayer(std::move(failure));
    return true;
}

// A missing icon costs a warning and nothing else.
void DesktopHost::setWindowIcon() {
    const auto file = engine::Resources::findFile("Icon/wuxia-merge", {".bmp"});
    SDL_Surface* icon = file ? SDL_LoadBMP(file->c_str()) : nullptr;
    if (!icon) {
        engine::Log::warning("The window has no icon: Icon/wuxia-merge.bmp cannot be read");
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Serves both the first setup and a lost render device, which is why an earlier picture is
// released first.
bool DesktopHost::createScreenTexture() {
    if (screen_) SDL_DestroyTexture(screen_);
    // The picture is smoothed when the window shows it smaller or larger than its own size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screenWidth_,
                                screenHeight_);
    // SDL reads this hint when a texture is made, so smoothing holds for the screen picture and
    // textures made later do not inherit it from here.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!screen_) {
        engine::Log::warning(std::string("SDL could not make the screen picture: ") + SDL_GetError());
        return false;
    }
    return true;
}

DesktopHost::~DesktopHost() {
    // The mixer closes with SDL: the world, which lives on, gets a silent backend back.
    if (mixer_)
        app_.world().system<engine::AudioSystem>().setBackend(std::make_unique<engine::SilentAudioBackend>());
    // Users go before what they use: layers and cached texts before the renderer their textures
    // belong to, the text cache before its fonts, the fonts before SDL_ttf, and the renderer
    // before its window.
    layers_.clear();
    texts_.reset();
    fonts_.reset();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
}

// Each pass reads events, checks the reasons to stop, steps the world, then draws. The result is
// 0, or 1 when a requested screenshot could not be written.
int DesktopHost::run() {
    const AppOptions& options = app_.options();
    // Decided before the first events are read, because windowChange() ignores the window manager
    // in a scripted run.
    scripted_ = options.frames > 0;
    engine::World& world = app_.world();
    int frames = 0;
    int exitCode = 0;
    bool screenshotTaken = false;
    engine::Log::info("Window running");
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // Pushed before the queue is read, so the event takes effect in this same frame.
        if (scripted_) pushScriptedDrag(frames);
        if (!pumpEvents()) {
            engine::Log::info("Window closed");
            break;
        }
        if (QuitSignals::received()) {
            engine::Log::info("Quit signal received");
            break;
        }
        // Checked before the step, so a world that failed to start is not stepped again; the
        // failure loop takes over until it is dismissed, and then the run ends.
        if (!world.startFailure().empty()) {
            showStartFailure(frames, screenshotTaken, exitCode);
            break;
        }
        if (visibility_->paused()) {
            // Like a phone in the background: no frames run until the window is shown again.
            SDL_Delay(50);
            // Moves the clock along with the pause. Otherwise the first frame after ten hidden
            // minutes would step the world by 600 seconds at once.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double realDelta =
            scripted_ ? kScriptedStep : static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        world.step(realDelta);
        followTextEntry();
        drawAndPresent(frames, screenshotTaken, exitCode, frameStart);
        // A quit that comes with a start failure does not end the loop here: the next pass finds
        // the failure and shows it first.
        if (world.quitRequested() && world.startFailure().empty()) break;
        // The count went up while drawing, so a limit of 3 draws exactly three frames.
        if (scripted_ && frames >= options.frames) break;
        if (!scripted_) waitForNextFrame(frameStart);
    }
    // Without a frame count the picture is of the last frame before the quit.
    if (!options.screenshot.empty() && !screenshotTaken && frames > 0 && !writeScreenshot(options.screenshot))
        exitCode = 1;
    // Each way out of the loop comes through here, so a closed window, a signal and the last
    // scripted frame all end in the same quit.
    app_.quit();
    engine::Log::info("Drawing: " + drawTimes_.summary());
    engine::Log::info("Drawing and presenting: " + shownTimes_.summary());
    engine::Log::info("Whole frames: " + frameTimes_.summary());
    return exitCode;
}

// Needs four numbers, start x and y and end x and y, in window coordinates like real mouse events.
// Frame 70 presses, 71 to 80 move, 81 releases; with x going from 100 to 300, frame 75 is at t =
// 0.5 and x = 200.
void DesktopHost::pushScriptedDrag(int frame) {
    const std::vector<float>& drag = app_.options().drag;
    constexpr int kStart = 70, kSteps = 10;  // the splash takes the first second
    if (drag.size() != 4 || frame < kStart || frame > kStart + kSteps + 1) return;
    // Capped at the last step, so the release on frame 81 lands where the last move ended.
    const float t = static_cast<float>(std::min(frame - kStart, kSteps)) / kSteps;
    const int x = static_cast<int>(drag[0] + (drag[2] - drag[0]) * t);
    const int y = static_cast<int>(drag[1] + (drag[3] - drag[1]) * t);
    SDL_Event event{};
    if (frame == kStart || frame == kStart + kSteps + 1) {
        event.type = frame == kStart ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    } else {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
    }
    // The window id lies at the same place in button and motion events, so this one line serves
    // both.
    event.button.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
}

// The count rises first, so it includes the frame being drawn. A screenshot falls between the two
// timed parts: it adds to the whole frame's time but not to the time for drawing and presenting.
void DesktopHost::drawAndPresent(int& frames, bool& screenshotTaken, int& exitCode, Uint64 frameStart) {
    const AppOptions& options = app_.options();
    ++frames;
    const double drawn = drawFrame();
    if (scripted_ && frames >= options.frames && !options.screenshot.empty()) {
        if (!writeScreenshot(options.screenshot)) exitCode = 1;
        // Set even when writing failed, so that run() does not try a second time.
        screenshotTaken = true;
    }
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    present();
    // With a GPU renderer much of the drawing happens in the present, so both are counted.
    shownTimes_.add(drawn + millisecondsSince(presentStart));
    frameTimes_.add(millisecondsSince(frameStart));
}

// Takes the place of the main loop: the world is drawn but no longer stepped. The pause of 50 ms
// keeps it to at most 20 pictures a second.
void DesktopHost::showStartFailure(int& frames, bool& screenshotTaken, int& exitCode) {
    engine::Log::info("Showing why the game cannot start");
    const int limit = app_.options().frames;
    while (true) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        drawAndPresent(frames, screenshotTaken, exitCode, frameStart);
        // A scripted run leaves by its frame count, so nobody has to be there to dismiss the
        // message.
        if (scripted_ && frames >= limit) return;
        if (!scripted_) SDL_Delay(50);
        if (!pumpEvents() || QuitSignals::received() || startFailure_->dismissed() || failureDismissed_)
            return;
    }
}

// Empties the queue once per frame. False means quit, and events still waiting behind the quit are
// left unread.
bool DesktopHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse and finger shut each other out: whichever presses first holds the one
                // pointer until it is released.
                if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                    mouseDown_ = true;
                    pointer(PointerPhase::Down, static_cast<float>(event.button.x),
                            static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Sent on even with no button down; pointer() drops moves that belong to no press.
                pointer(PointerPhase::Move, static_cast<float>(event.motion.x),
                        static_cast<float>(event.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // The sign is turned round: one notch away from the user arrives as -40 pixels,
                // one towards the user as +40.
                wheel(static_cast<float>(x), static_cast<float>(y), -event.wheel.preciseY * kWheelPixels);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                // Only the release of a press that was taken counts, so a click ignored during a
                // touch cannot end the finger's gesture.
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    pointer(PointerPhase::Up, static_cast<float>(event.button.x),
                            static_cast<float>(event.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One pointer, as the game is played with one finger: the first finger down leads.
                const SDL_TouchFingerEvent& f = event.tfinger;
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                // SDL gives finger positions as fractions of the window; multiplied by its size
                // they match the mouse, so 0.5 in a window 400 wide is x = 200.
                const float x = f.x * w, y = f.y * h;
                if (event.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
                    fingerDown_ = true;
                    // Remembered so that moving or lifting another finger neither drags nor ends
                    // this gesture.
                    finger_ = f.fingerId;
                    pointer(PointerPhase::Down, x, y);
                } else if (fingerDown_ && f.fingerId == finger_) {
                    const bool up = event.type == SDL_FINGERUP;
                    if (up) fingerDown_ = false;
                    pointer(up ? PointerPhase::Up : PointerPhase::Move, x, y);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Typing goes to the focused input field (a name, a code).
                if (!visibility_->paused()) engine::EventSystem::of(app_.world()).textInput(event.text.text);
                break;
            case SDL_KEYDOWN:
                // While a start failure stands, keys are not passed on to the game's input fields.
                if (!app_.world().startFailure().empty()) {
                    const SDL_Keycode key = event.key.keysym.sym;
                    failureDismissed_ = key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE;
                    break;
                }
                if (visibility_->paused()) break;
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                    engine::EventSystem::of(app_.world()).keyDown(engine::UiKey::Backspace);
                else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    engine::EventSystem::of(app_.world()).keyDown(engine::UiKey::Return);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone with the device; the caches make them again.
                texts_->clear();
                for (auto& layer : layers_) layer->texturesLost();
                createScreenTexture();
                break;
            default:
                break;
        }
    }
    return true;
}

void DesktopHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
            windowChange(WindowChange::Shown);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            windowChange(WindowChange::Hidden);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            windowChange(WindowChange::Minimized);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            windowChange(WindowChange::Restored);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            windowChange(WindowChange::Maximized);
            break;
        case SDL_WINDOWEVENT_CLOSE: {
            // Put on the queue rather than handled here, so that pumpEvents() meets it in its own
            // loop and stops at its one quit case.
            SDL_Event quit;
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
        default:
            break;
    }
}

void DesktopHost::windowChange(WindowChange change) {
    // A scripted run goes on whatever the window manager does with the window.
    if (scripted_ || !visibility_->apply(change)) return;
    // Sound follows the same paused state that keeps run() from stepping the world.
    if (mixer_) mixer_->pauseAll(visibility_->paused());
}

// Runs after each world step, so text entry starts and stops with the edited field, and the
// rectangle given to the input method follows a field that moves.
void DesktopHost::followTextEntry() {
    const std::optional<engine::Rect> field = engine::EventSystem::of(app_.world()).editedFieldScreenRect();
    if (!field) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, screenWidth_, screenHeight_);
    // Screen points count upwards and window points downwards, so the field's top edge is yMax: a
    // field from 100 to 150 has its top at 150. Taking the corners this way round gives a positive
    // height.
    const engine::Vec2 topLeft = box.toWindow({field->xMin(), field->yMax()}, screenWidth_, screenHeight_);
    const engine::Vec2 bottomRight =
        box.toWindow({field->xMax(), field->yMin()}, screenWidth_, screenHeight_);
    SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                  static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    // The candidates of an input method open below the field.
    SDL_SetTextInputRect(&rect);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

// The press decides who gets the whole gesture: the topmost layer that takes it, or else the game.
// Moves and the release then go to that owner alone, wherever they land.
void DesktopHost::pointer(PointerPhase phase, float windowX, float windowY) {
    int outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, screenWidth_, screenHeight_);
    // Only presses are refused there; a drag that strays over the bars must still reach its owner,
    // or its release would be lost.
    if (phase == PointerPhase::Down && !box.contains(windowX, windowY)) return;  // a press on the bars
    const engine::Vec2 screen = box.toScreen(windowX, windowY, screenWidth_, screenHeight_);
    engine::World& world = app_.world();
    if (phase == PointerPhase::Down) {
        // Forgets a gesture whose release never arrived, so the new press is offered afresh.
        pointerOwner_ = nullptr;
        gameHasPointer_ = false;
        // The topmost layer first: an overlay over the game takes the press before the game sees it.
        for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
            if ((*it)->pointer(world, phase, screen)) {
                pointerOwner_ = it->get();
                return;
            }
        gameHasPointer_ = true;
        gamePointer(world, PointerPhase::Down, screen);
        return;
    }
    if (pointerOwner_) {
        pointerOwner_->pointer(world, phase, screen);
        if (phase == PointerPhase::Up) pointerOwner_ = nullptr;
        return;
    }
    if (!gameHasPointer_) return;  // moves with no press: the game reads only gestures
    gamePointer(world, phase, screen);
    if (phase == PointerPhase::Up) gameHasPointer_ = false;
}

// Each turn of the wheel stands alone, with no owner kept from one to the next; if no layer takes
// it, it is dropped.
void DesktopHost::wheel(float windowX, float windowY, float pixels) {
    int outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, screenWidth_, screenHeight_);
    if (!box.contains(windowX, windowY)) return;
    const engine::Vec2 screen = box.toScreen(windowX, windowY, screenWidth_, screenHeight_);
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->wheel(app_.world(), screen, pixels)) return;
}

void DesktopHost::gamePointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) {
    engine::EventSystem& events = engine::EventSystem::of(world);
    switch (phase) {
        case PointerPhase::Down:
            events.pointerDown(screen);
            break;
        case PointerPhase::Move:
            events.pointerMove(screen);
            break;
        case PointerPhase::Up:
            events.pointerUp(screen);
            break;
    }
}

// Leaves the finished picture in screen_, where both present() and writeScreenshot() find it, and
// returns the milliseconds spent.
double DesktopHost::drawFrame() {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_SetRenderTarget(renderer_, screen_);
    Painter painter(renderer_, *texts_, screenWidth_, screenHeight_);
    painter.clear(kBackground);
    engine::World& world = app_.world();
    for (auto& layer : layers_) layer->draw(world, painter);
    // A clip that a layer set must not outlast the frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may queue drawing commands; flushing them here makes their work count in the time
    // measured below.
    SDL_RenderFlush(renderer_);
    texts_->endFrame();
    const double spent = millisecondsSince(start);
    drawTimes_.add(spent);
    return spent;
}

void DesktopHost::present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int outW = 0, outH = 0;
    // Asks for pixels, not the window points the pointer code uses, because the copy below works
    // in pixels; at a density of 2 a window 400 points wide gives 800.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, screenWidth_, screenHeight_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole window, so what the picture does not cover shows as black bars.
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, screen_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// Reads the off-screen picture rather than the window, so the file has the game screen's size and
// no bars, however the window was resized.
bool DesktopHost::writeScreenshot(const std::string& file) {
    SDL_SetRenderTarget(renderer_, screen_);
    // Three bytes a pixel with no padding between rows: 100 by 200 takes 60,000 bytes. The cast
    // comes first so that the product is not worked out as an int.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(screenWidth_) * screenHeight_ * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), screenWidth_ * 3) != 0) {
        engine::Log::error(std::string("Screenshot not taken: ") + SDL_GetError());
        return false;
    }
    if (!writePng(file, screenWidth_, screenHeight_, rgb)) return false;
    engine::Log::info("Screenshot written to " + file);
    return true;
}

void DesktopHost::waitForNextFrame(Uint64 frameStart) {
    const int rate = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                : kDefaultFrameRate;
    const double budget = 1000.0 / rate;
    const double spent = millisecondsSince(frameStart);
    // At 60 frames a second the budget is about 16.67 ms, so a frame that took 5 sleeps for 11,
    // the fraction being cut off. The check also keeps a late frame from turning a negative rest
    // into a huge unsigned delay.
    if (spent < budget - 1) SDL_Delay(static_cast<Uint32>(budget - spent));
}

}  // namespace desktop
