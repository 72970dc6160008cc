/*
 * Stores the target frame rate in the current Services: 0 stays 0, while -5 becomes -1.
 */
#include "engine/render/Application.h"

#include "engine/scene/Services.h"

namespace engine {

int Application::targetFrameRate() {
    return Services::current().targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    Services::current().targetFrameRate = framesPerSecond < -1 ? -1 : framesPerSecond;
}

}  // namespace engine
