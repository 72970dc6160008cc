/*
 * Writes counts, bars, sprites and visibility to widgets for the skill screens; each helper skips
 * a null widget, so a caller may pass one it has not been given.
 */
#include "screens/skills/SkillBookShow.h"

#include "core/text/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace SkillBookShow {

void Progress(engine::Text* text, engine::Image* bar, int held, int need) {
    if (text) text->setText(TextFormat::Format("{0}/{1}", held, need));
    // A need of 0 or less fills the bar and avoids a division by zero; 3 held of 4 needed gives
    // 0.75.
    if (bar) bar->setFillAmount(need > 0 ? static_cast<float>(held) / static_cast<float>(need) : 1.0f);
}

void Full(engine::Text* text, engine::Image* bar, std::string_view maxText) {
    if (text) text->setText(std::string(maxText));
    if (bar) bar->setFillAmount(1);
}

void SetSprite(engine::Image* image, const std::string& path) {
    if (image) image->setSprite(path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path));
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace SkillBookShow
