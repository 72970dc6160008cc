/*
 * Finds the main camera anew on each call and plays one fixed clip through it, so no camera or
 * source is held between calls.
 */
#include "core/fx/AudioManager.h"

#include "core/fx/SoundMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"

namespace {
struct NoCameraReported {
    bool reported = false;
};
}  // namespace

void AudioManager::ClcickButton() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // The flag lives in the services, so repeated clicks without a camera give one warning.
        bool& reported = engine::Services::current().slot<NoCameraReported>().reported;
        if (!reported) engine::Log::warning("No main camera to play the button sound through");
        reported = true;
        return;
    }
    auto clip = SoundMgr::Instance()->LoadClip("Sound/Upgrade");
    if (!clip) return;
    auto* source = camera->getComponent<engine::AudioSource>();
    // Added on the first click; later clicks on the same camera find it again.
    if (!source) source = camera->gameObject().addComponent<engine::AudioSource>();
    source->playOneShot(std::move(clip));
}
