#include "app/GameApp.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = parseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    GameApp app(*options);
    app.start();
    return app.runHeadless();
}
