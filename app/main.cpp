/*
 * Turns the command line into one GameApp and gives it to a single way of running: the save loop
 * if asked for, else the desktop window, else a headless run. Each path calls start() itself,
 * after the refusal check and the signal set-up.
 */
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/SaveLoop.h"
#include "engine/base/Log.h"

#ifdef WUXIA_HAVE_DESKTOP
#include "app/desktop/DesktopHost.h"
#endif

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = parseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    GameApp app(*options);
    if (!app.startRefusal().empty()) return kExitStartRefused;
    QuitSignals::install();
    if (options->saveLoop) {
        app.start();
        return runSaveLoop(app);
    }
#ifdef WUXIA_HAVE_DESKTOP
    if (!options->headless) {
        // Opened before start(), so a null host falls through to the headless run with the game
        // not yet started.
        if (auto host = desktop::DesktopHost::open(app)) {
            app.start();
            return app.exitStatus(host->run());
        }
    }
#else
    if (!options->headless) engine::Log::info("Built without the desktop window: running headless");
#endif
    // The game still runs without a window; only the picture asked for cannot be made.
    const bool screenshotMissed = !options->screenshot.empty();
    if (screenshotMissed) engine::Log::error("No window, so no screenshot: " + options->screenshot);
    app.start();
    engine::Log::info("Running headless");
    const int code = app.runHeadless();
    // A missed screenshot turns only a 0 into 1; a failing run keeps its own code.
    return screenshotMissed && code == 0 ? 1 : code;
}
