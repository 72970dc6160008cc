// An interface image showing an off-screen picture that a camera draws (RenderTexture) stretched over
// its rectangle, tinted by its colour. Without a picture, or where nothing draws pictures (the
// headless host), it shows nothing.
#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<const RenderTexture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const RenderTexture> t) { texture_ = std::move(t); }

    FIELDS_PRIVATE(Graphic, texture)

private:
    std::shared_ptr<const RenderTexture> texture_;
};

}  // namespace engine
