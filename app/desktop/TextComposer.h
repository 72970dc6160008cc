// Turns a text look into a picture: breaks it into lines (at spaces, and between any two characters of
// Chinese text), draws each coloured piece with the interface font, and lays the shadow, the outline and
// the fill over each other.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "app/desktop/FontSet.h"
#include "app/desktop/TextLook.h"

namespace desktop {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextPicture {
    SurfacePtr surface;   // ARGB8888, not premultiplied
    int originX = 0;      // where the top-left corner of the text's own block lies in the picture
    int originY = 0;      // (the outline and the shadow reach beyond it)
    int blockWidth = 0;   // the widest line
    int blockHeight = 0;  // every line
};

class TextComposer {
public:
    explicit TextComposer(FontSet& fonts) : fonts_(fonts) {}
    // Nothing when the text is empty or no font is available.
    std::optional<TextPicture> compose(const TextLook& look);

private:
    FontSet& fonts_;
};

}  // namespace desktop
