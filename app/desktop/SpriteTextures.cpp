#include "app/desktop/SpriteTextures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

namespace desktop {
namespace {

bool isBmp(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    clear();
}

void SpriteTextures::clear() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    textures_.clear();
}

SDL_Texture* SpriteTextures::get(const engine::Sprite& sprite) {
    if (!sprite.file || sprite.file->empty()) return nullptr;
    // A file named inside the resource store is found there, wherever the game was started from; a
    // name that would leave the store is refused.
    std::filesystem::path path(*sprite.file);
    if (path.is_relative()) {
        if (!engine::Resources::isSafePath(*sprite.file)) {
            if (textures_.emplace(*sprite.file, nullptr).second)
                engine::Log::warning("Sprite " + sprite.name + ": the file " + *sprite.file +
                                     " is outside the store");
            return nullptr;
        }
        path = engine::Resources::root() / path;
    }
    const std::string file = path.string();
    if (const auto it = textures_.find(file); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (!isBmp(file)) {
        engine::Log::warning("Sprite " + sprite.name + ": only BMP pictures are drawn, " + file +
                             " shows as its placeholder");
    } else if (SDL_Surface* surface = SDL_LoadBMP(file.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (!texture && isBmp(file))
        engine::Log::warning("Sprite " + sprite.name + " cannot be read from " + file + ": " +
                             SDL_GetError());
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace desktop
