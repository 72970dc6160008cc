#include "engine/render/Application.h"

namespace engine {
namespace {
int g_targetFrameRate = -1;
}

int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate = framesPerSecond < -1 ? -1 : framesPerSecond;
}

}  // namespace engine
