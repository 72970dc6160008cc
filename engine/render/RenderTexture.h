// An off-screen picture that one camera draws into and interface images (RawImage) show, read as a
// data asset by path ("Textures/SkillPreview": {"width": 512, "height": 512}). The asset's identity is
// the picture: every user of the path shares it. The headless host draws nothing into it.
#pragma once

#include <algorithm>

#include "engine/base/Reflect.h"

namespace engine {

struct RenderTexture {
    static constexpr int kLargest = 4096;

    int width = 256;
    int height = 256;
    FIELDS(NoBase, width, height)

    // The size in pixels, kept within 1 and kLargest whatever the asset says.
    int pixelWidth() const { return std::clamp(width, 1, kLargest); }
    int pixelHeight() const { return std::clamp(height, 1, kLargest); }
};

}  // namespace engine
