// What the skill panels show alike: a progress text with its bar, the full bar of a last level, and a
// sprite by its resource path.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace SkillBookShow {

// "held/need" on the text and held ÷ need on the bar (either may be missing).
void Progress(engine::Text* text, engine::Image* bar, int held, int need);
// A full bar and the last level's text.
void Full(engine::Text* text, engine::Image* bar, std::string_view maxText);
// The sprite at `path`; no sprite for an empty path.
void SetSprite(engine::Image* image, const std::string& path);
void SetShown(engine::SceneObject* object, bool shown);

}  // namespace SkillBookShow
