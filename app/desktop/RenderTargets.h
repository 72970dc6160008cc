// The textures that cameras with an off-screen picture (engine::RenderTexture) draw into, one per
// picture, made at the picture's size on first use and made again when the size changes. Interface
// images (engine::RawImage) show them.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>

namespace engine {
struct RenderTexture;
}

namespace desktop {

class RenderTargets {
public:
    explicit RenderTargets(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RenderTargets() { clear(); }
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The texture to draw the picture into (null when the renderer cannot make one).
    SDL_Texture* target(const std::shared_ptr<const engine::RenderTexture>& picture);
    // The texture a camera drew the picture into, or null when none has yet.
    SDL_Texture* drawn(const std::shared_ptr<const engine::RenderTexture>& picture) const;
    void clear();

private:
    struct Entry {
        std::weak_ptr<const engine::RenderTexture> picture;  // a freed picture's address may be reused
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    const Entry* find(const std::shared_ptr<const engine::RenderTexture>& picture) const;

    SDL_Renderer* renderer_;
    std::map<const engine::RenderTexture*, Entry> entries_;
};

}  // namespace desktop
