// The world layer and the canvas layer of the desktop host drawing the game screen into a picture in
// memory, on SDL's software renderer, for tests that look at what the window shows. `keep` writes the
// picture to the folder WUXIA_PICTURES names, when it is set, to be looked at.
#pragma once

#if WUXIA_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/CanvasLayer.h"
#include "app/desktop/FontSet.h"
#include "app/desktop/Painter.h"
#include "app/desktop/PngWriter.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/WorldLayer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace enginetest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The world layer and the canvas layer drawing the game screen into a picture in memory.
class SoftwareScreen {
public:
    SoftwareScreen() {
        TTF_Init();
        width_ = engine::Screen::width();
        height_ = engine::Screen::height();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        fonts_ = std::make_unique<desktop::FontSet>(desktop::locateInterfaceFont());
        texts_ = std::make_unique<desktop::TextCache>(renderer_, *fonts_);
        canvases_ = std::make_unique<desktop::CanvasLayer>();
        world_ = std::make_unique<desktop::WorldLayer>(*canvases_);
    }
    ~SoftwareScreen() {
        world_.reset();
        canvases_.reset();
        texts_.reset();
        fonts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    bool ready() const { return renderer_ != nullptr; }

    void draw(engine::World& world) {
        desktop::Painter painter(renderer_, *texts_, width_, height_);
        painter.clear({0, 0, 0, 255});
        world_->draw(world, painter);
        canvases_->draw(world, painter);
        SDL_RenderFlush(renderer_);
        rgb_.assign(static_cast<size_t>(width_) * height_ * 3, 0);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb_.data(), width_ * 3);
        texts_->endFrame();
    }
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
        return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
    }
    // How many pixels of a box differ between this picture and another.
    int differing(const SoftwareScreen& other, SDL_Rect box) const {
        int n = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) n += !(at(x, y) == other.at(x, y));
        return n;
    }
    int colours(SDL_Rect box) const {
        std::set<int> seen;
        for (int y = box.y; y < box.y + box.h; y += 2)
            for (int x = box.x; x < box.x + box.w; x += 2) {
                const Rgb c = at(x, y);
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return static_cast<int>(seen.size());
    }
    void keep(const std::string& name) const {
        if (const char* folder = std::getenv("WUXIA_PICTURES"))
            desktop::writePng(std::string(folder) + "/" + name, width_, height_, rgb_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<desktop::FontSet> fonts_;
    std::unique_ptr<desktop::TextCache> texts_;
    std::unique_ptr<desktop::CanvasLayer> canvases_;
    std::unique_ptr<desktop::WorldLayer> world_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace enginetest

#endif  // WUXIA_HAVE_DESKTOP
