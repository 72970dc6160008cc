// Sprites by resource path: the picture file under data/ when there is one, a description in a .json
// beside it when given, and otherwise a placeholder whose colour and label come from the path, so that
// every named sprite shows something.
#include <functional>

#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

Color placeholderFor(std::string_view path) {
    // A stable, muted colour per path, so different pictures stay apart on screen.
    const size_t h = std::hash<std::string_view>{}(path);
    auto channel = [&](int shift) {
        return 0.35f + static_cast<float>((h >> shift) & 0xFF) / 255.0f * 0.45f;
    };
    return {channel(0), channel(8), channel(16), 1};
}

std::shared_ptr<Sprite> loadSprite(std::string_view path) {
    auto sprite = std::make_shared<Sprite>();
    if (Resources::exists(path, {".json"})) {
        if (auto text = Resources::loadText(std::string(path) + ".json"))
            if (auto json = parseJson(*text, path)) JsonReader(std::string(path)).read(*json, *sprite);
    }
    sprite->name = std::string(path);
    if (!sprite->file) {
        if (auto file = Resources::findFile(path, {".png", ".bmp", ".jpg"})) sprite->file = file->string();
    }
    if (sprite->label.empty()) {
        const auto slash = path.rfind('/');
        sprite->label = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    if (!Resources::exists(path, {".json"})) sprite->placeholderColor = placeholderFor(path);
    return sprite;
}

const bool registered = [] {
    Resources::registerLoader<Sprite>([](std::string_view path) -> std::shared_ptr<Sprite> {
        if (!Resources::isSafePath(path)) {
            Log::error("Refused sprite path \"" + std::string(path) + "\"");
            return nullptr;
        }
        return loadSprite(path);
    });
    return true;
}();

}  // namespace
}  // namespace engine
