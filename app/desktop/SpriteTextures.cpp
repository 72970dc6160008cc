/*
 * Turns a sprite's file name into a texture, reading each file once and remembering failures
 * beside successes. A relative name is checked and placed under the resource root before the
 * lookup, so the map is keyed by the full path.
 */
#include "app/desktop/SpriteTextures.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

namespace desktop {

SpriteTextures::~SpriteTextures() {
    clear();
}

// Forgets failed files too, so they are tried again on their next use; sprites already reported as
// having no file are not reported again.
void SpriteTextures::clear() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    textures_.clear();
}

SDL_Texture* SpriteTextures::get(const engine::Sprite& sprite) {
    if (!sprite.file || sprite.file->empty()) {
        if (withoutFile_.firstTime(sprite.name))
            engine::Log::warning("Sprite " + sprite.name + " has no picture; it shows as its placeholder");
        return nullptr;
    }
    // A file named inside the resource store is found there, wherever the game was started from; a
    // name that would leave the store is refused.
    std::filesystem::path path(*sprite.file);
    if (path.is_relative()) {
        if (!engine::Resources::isSafePath(*sprite.file)) {
            // The refused name is stored as given, with no texture, so the warning comes once per
            // file name and not once per drawn frame.
            if (textures_.emplace(*sprite.file, nullptr).second)
                engine::Log::warning("Sprite " + sprite.name + ": the file " + *sprite.file +
                                     " is outside the store");
            return nullptr;
        }
        path = engine::Resources::root() / path;
    }
    const std::string file = path.string();
    if (const auto it = textures_.find(file); it != textures_.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // pictures are drawn at many sizes
    } else {
        engine::Log::warning("Sprite " + sprite.name + " cannot be read from " + file + ": " +
                             IMG_GetError() + "; it shows as its placeholder");
    }
    // A null is stored as well: the lookup above then returns it without reading the disk or
    // warning again.
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace desktop
