// Application-wide display settings. The target frame rate is a wish the desktop host honours;
// -1 leaves the platform's default.
#pragma once

namespace engine {

class Application {
public:
    static int targetFrameRate();
    // Values below -1 become -1.
    static void setTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
