/*
 * Paints the world's canvases by walking each one's object tree from parent to child, so children
 * cover their parents. Alpha multiplies down the tree, clips nest on the painter's stack, and
 * holder_ carries the box of the nearest rectangle down to figures, which have none of their own.
 * Images repeat their shape for each shadow or outline, while a text hands its effects to the
 * painter as part of one look. Textures, render targets and poses are made on first use. Particles
 * need canvas_, which draw() sets for the canvas being walked.
 */
#include "app/desktop/CanvasLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/FigurePainter.h"
#include "app/desktop/Painter.h"
#include "app/desktop/ParticlePainter.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace desktop {
namespace {

using Corners = CanvasLayer::Corners;

// The smallest upright box around the corners; for a turned rectangle it is larger than the
// rectangle itself.
SDL_FRect bounds(const Corners& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const SDL_FPoint& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Corners shifted(Corners c, float dx, float dy) {
    for (SDL_FPoint& p : c) p.x += dx, p.y += dy;
    return c;
}

// Fractions with y upward, in the order of the corners: lower left, upper left, upper right, lower
// right.
const std::vector<engine::Vec2> kWhole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// The point where a ray from the middle of the unit square, `degrees` clockwise from straight up, leaves it.
engine::Vec2 edgePoint(double degrees) {
    const double a = degrees * M_PI / 180;
    const double dx = std::sin(a), dy = std::cos(a);
    // Stretches the direction until its larger part reaches half a side: at 45 degrees both parts
    // are 0.707, t is 0.707 and the point is the corner (1, 1).
    const double t = 0.5 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)};
}

// The shown part of a filled image, in the rectangle's own fractions.
std::vector<engine::Vec2> filledPart(engine::Image::FillMethod method, int origin, float amount) {
    using Method = engine::Image::FillMethod;
    // An empty outline tells drawImage to paint nothing.
    if (amount <= 0) return {};
    if (amount >= 1) return kWhole;
    switch (method) {
        case Method::Horizontal: {
            // Origin 1 fills from the right: an amount of 0.25 covers 0.75 to 1 there, and 0 to
            // 0.25 otherwise.
            const float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
            return {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
        }
        case Method::Vertical: {
            // The same along the height: from the top with origin 1, otherwise from the bottom.
            const float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
            return {{0, a}, {0, b}, {1, b}, {1, a}};
        }
        case Method::Radial360: {
            // Clockwise from the top (0), right (1), bottom (2) or left (3); square corners are kept
            // exactly, so the edges stay straight.
            const double start = std::clamp(origin, 0, 3) * 90.0, end = start + 360.0 * amount;
            // A fan around the middle: origin 1 with an amount of 0.5 runs from 90 to 270 degrees
            // and takes in the corners at 135 and 225.
            std::vector<engine::Vec2> fan{{0.5f, 0.5f}, edgePoint(start)};
            // The end can come close to 270 + 360 = 630 degrees, so corners are sought beyond one
            // full turn.
            for (double corner = 45; corner < 720; corner += 90)
                if (corner > start && corner < end) fan.push_back(edgePoint(corner));
            fan.push_back(edgePoint(end));
            return fan;
        }
    }
    return kWhole;
}

engine::Color scaled(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

BoxAlign columnOf(engine::Vec2 fractions) {
    return fractions.x == 0 ? BoxAlign::Start : fractions.x == 1 ? BoxAlign::End : BoxAlign::Center;
}
// The fractions are measured from the top left, so 0 is the top row.
BoxAlign rowOf(engine::Vec2 fractions) {
    return fractions.y == 0 ? BoxAlign::Start : fractions.y == 1 ? BoxAlign::End : BoxAlign::Center;
}

// A colour with the text's own alpha taken out: fading a text changes only how its picture is drawn,
// not the picture, so the cache keeps it.
Rgba withoutAlpha(engine::Color c, float textAlpha) {
    // A run of alpha 0.4 in a text of alpha 0.5 keeps 0.8, and drawText applies the 0.5 again when
    // drawing. The cap covers a colour more opaque than its text.
    if (textAlpha > 0) c.a = std::min(1.0f, c.a / textAlpha);
    return Painter::toRgba(c);
}

// Whether the corners make an upright rectangle, neither turned nor mirrored.
bool upright(const Corners& c) {
    // Pixels count downward, so the lower left corner has the larger y. The comparison is exact:
    // even a slight turn fails it, and the image is then drawn without slices.
    return c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y && c[3].x > c[0].x &&
           c[0].y > c[1].y;
}

// A nine-slice picture over an upright rectangle: corners at their size (times `unitPixels`), edges
// stretched along, the middle both ways. Borders wider than the rectangle shrink to fit it.
void drawSliced(Painter& painter, SDL_Texture* texture, const engine::Sprite& sprite, const SDL_FRect& box,
                float unitPixels, Rgba tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto& b = sprite.border;  // left, bottom, right, top
    // Source rows count from the top of the picture, so the top border, b[3], comes first in srcY
    // and the bottom one, b[1], last.
    const int srcX[4] = {0, static_cast<int>(b[0]), tw - static_cast<int>(b[2]), tw};
    const int srcY[4] = {0, static_cast<int>(b[3]), th - static_cast<int>(b[1]), th};
    // The lower bound of 1e-3 keeps a sprite without borders on this axis from dividing by zero.
    const float across = std::min(1.0f, box.w / std::max(1e-3f, (b[0] + b[2]) * unitPixels));
    const float down = std::min(1.0f, box.h / std::max(1e-3f, (b[1] + b[3]) * unitPixels));
    // One factor for both directions keeps the corners in proportion. Borders of 20 and 20 at 2
    // pixels per unit want 80 pixels; in a box 40 wide across is 0.5, and with enough height each
    // corner becomes 20 pixels wide.
    const float fit = std::min(across, down) * unitPixels;
    // On whole pixels, so that neighbouring slices meet without a seam of the background between them.
    const float dstX[4] = {std::round(box.x), std::round(box.x + b[0] * fit),
                           std::round(box.x + box.w - b[2] * fit), std::round(box.x + box.w)};
    const float dstY[4] = {std::round(box.y), std::round(box.y + b[3] * fit),
                           std::round(box.y + box.h - b[1] * fit), std::round(box.y + box.h)};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect src{srcX[column], srcY[row], srcX[column + 1] - srcX[column],
                               srcY[row + 1] - srcY[row]};
            const SDL_FRect dst{dstX[column], dstY[row], dstX[column + 1] - dstX[column],
                                dstY[row + 1] - dstY[row]};
            // A border of zero, or borders that meet in the middle, give slices with no source
            // pixels; they are skipped.
            if (src.w > 0 && src.h > 0) painter.texture(texture, &src, dst, tint);
        }
}

}  // namespace

// The renderer of the first painter is kept and later painters are not looked at, so one layer has
// to stay with one renderer.
RenderTargets& CanvasLayer::renderTargets(const Painter& painter) {
    if (!targets_) targets_ = std::make_unique<RenderTargets>(painter.renderer());
    return *targets_;
}

void CanvasLayer::draw(engine::World& world, Painter& painter) {
    if (!sprites_) sprites_ = std::make_unique<SpriteTextures>(painter.renderer());
    for (engine::Canvas* canvas : engine::UiRaycaster::canvasesInDrawOrder(world)) {
        canvas_ = canvas;
        drawTree(canvas->gameObject(), painter, 1, canvas->scaleFactor());
    }
    // Canvases can be gone by the next frame, so the pointer is not kept; drawParticles does
    // nothing while it is null.
    canvas_ = nullptr;
}

// Paints one object, then its children. alpha arrives as the product of the groups above and is a
// copy, so a group met here fades this subtree and not the siblings; canvasScale goes down
// unchanged.
void CanvasLayer::drawTree(engine::SceneObject& object, Painter& painter, float alpha, float canvasScale) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    const engine::Vec3 scale = object.transform().localScale();
    if (scale.x == 0 || scale.y == 0) return;  // flat: nothing of it or below it shows

    engine::RectTransform* rect = nullptr;
    engine::Graphic* graphic = nullptr;
    const engine::Mask* mask = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    bool clips = false;
    // One pass sorts the components by kind. The first rectangle, graphic and particle system
    // found are used, while the alphas of several groups multiply.
    for (const auto& c : object.components()) {
        engine::Component* comp = c.get();
        if (comp->isDestroyPending()) continue;
        // Tested before enabled(), so the rectangle places its object whether or not it is
        // enabled.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(comp)) {
            if (!rect) rect = rt;
        } else if (!comp->enabled()) {
            continue;
        } else if (auto* g = dynamic_cast<engine::Graphic*>(comp)) {
            if (!graphic) graphic = g;
        } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(comp)) {
            if (!particles) particles = p;
        } else if (auto* group = dynamic_cast<engine::CanvasGroup*>(comp)) {
            alpha *= group->alpha();
        } else if (auto* m = dynamic_cast<engine::Mask*>(comp)) {
            mask = m;
            clips = true;
        } else if (dynamic_cast<engine::RectMask2D*>(comp)) {
            clips = true;
        }
    }
    // Groups further down could only multiply a zero, so the subtree is left out. No clip has been
    // pushed yet, which keeps pushes and pops paired.
    if (alpha <= 0) return;
    // Without a rectangle there is no box to clip to or to hand down, so the children keep the
    // holder_ of the nearest rectangle above.
    if (!rect) {
        if (const auto* animator = object.getComponent<engine::Animator>(); animator && animator->enabled())
            drawFigure(*animator, painter);
        if (particles) drawParticles(*particles, painter, alpha);
        for (const auto& child : object.children()) drawTree(*child, painter, alpha, canvasScale);
        return;
    }
    Corners corners;
    const auto world = rect->worldCorners();
    // Converted corner by corner, so a turned or mirrored rectangle keeps its shape; the box
    // serves clipping and visibility.
    for (int i = 0; i < 4; ++i) corners[i] = painter.fromScreen(engine::Vec2{world[i].x, world[i].y});
    const SDL_FRect box = bounds(corners);

    // A mask may hide its own graphic and still clip its children. The last argument is the
    // object's own share of the scale: a full scale of 3 on a canvas scale of 2 passes 1.5.
    if (graphic && (!mask || mask->showMaskGraphic()) && painter.visible(box))
        drawGraphic(*graphic, corners, painter, alpha, canvasScale,
                    std::abs(object.transform().lossyScale().y) / canvasScale);
    // Over the object's own graphic, under its children.
    if (particles) drawParticles(*particles, painter, alpha);

    // Clipping uses the upright box, so a turned mask clips to the box around it.
    if (clips) painter.pushClip(box);
    // Put back after the children, so that the next sibling's figures do not stand in this box.
    const SDL_FRect outer = holder_;
    holder_ = box;
    // A clipping box out of view hides its children too. Without a clip a child may lie outside
    // its parent, so the children are still visited.
    if (!clips || painter.visible(box))
        for (const auto& child : object.children()) drawTree(*child, painter, alpha, canvasScale);
    holder_ = outer;
    if (clips) painter.popClip();
}

void CanvasLayer::drawFigure(const engine::Animator& animator, Painter& painter) {
    // A box this low has no room for a figure; leaving here also puts off loading the poses.
    if (holder_.h < 2) return;
    // The flag is set whatever load() gives back, so a failed load is not repeated on every frame.
    if (!posesTried_) poses_.load(), posesTried_ = true;
    // From the animator's own object up to the root, nearest name first.
    std::vector<std::string_view> names;
    for (const engine::SceneObject* o = &animator.gameObject(); o; o = o->parent())
        names.push_back(o->name());
    const FigureLook& look = poses_.lookOf(names);
    const std::string& state = animator.currentStateName();
    // In a box 200 pixels high the feet stand 190 below its top, and the figure's size is 170
    // times the scale of its look.
    const SDL_FPoint feet{holder_.x + holder_.w / 2, holder_.y + holder_.h * 0.95f};
    FigurePainter::draw(painter, poses_.poseAt(state, animator.normalizedTime()), look,
                        {feet, holder_.h * 0.85f * look.scale, 1.0f, 0.0f});
}

void CanvasLayer::drawParticles(const engine::ParticleSystem& system, Painter& painter, float alpha) {
    if (!canvas_ || system.particleCount() == 0) return;
    const engine::Canvas& canvas = *canvas_;
    // Sized as the canvas's images are: in canvas units times the scale of the object below the canvas.
    // The root canvas's own scale turns canvas units into world units, so it is taken out.
    const float rootScale = std::abs(canvas.rootCanvas().transform().lossyScale().y);
    // Written as a negation so that it refuses NaN as well as zero before the division below.
    if (!(rootScale > 0)) return;
    // An object scale of 0.02 under a root scale of 0.01 with a canvas factor of 1.5 gives 3
    // pixels per unit of size.
    const float pixelsPerSize =
        std::abs(system.transform().lossyScale().y) / rootScale * canvas.scaleFactor();
    // The callback takes a particle's world position through the canvas's screen points to the
    // painter's pixels.
    paintParticles(system, painter, pixelsPerSize, alpha,
                   [&](engine::Vec3 world) -> std::optional<SDL_FPoint> {
                       return painter.fromScreen(canvas.worldToScreen(world));
                   });
}

void CanvasLayer::drawGraphic(engine::Graphic& graphic, const Corners& corners, Painter& painter, float alpha,
                              float unitPixels, float scale) {
    // drawImage uses sprites_ without testing it, so it has to exist before the calls below.
    if (!sprites_) sprites_ = std::make_unique<SpriteTextures>(painter.renderer());
    // Outlines are collected too, being a kind of Shadow. They stay in component order, which
    // decides what covers what under an image.
    std::vector<const engine::Shadow*> effects;
    for (const auto& c : graphic.gameObject().components())
        if (auto* effect = dynamic_cast<const engine::Shadow*>(c.get());
            effect && effect->enabled() && !effect->isDestroyPending())
            effects.push_back(effect);
    // An image takes both scales as one factor. A text needs them apart, because its picture is
    // made at the canvas's scale alone.
    if (auto* image = dynamic_cast<engine::Image*>(&graphic))
        drawImage(*image, corners, effects, painter, alpha, unitPixels * scale);
    else if (auto* raw = dynamic_cast<engine::RawImage*>(&graphic)) {
        // A raw image whose texture gives no picture is left out.
        if (SDL_Texture* picture = renderTargets(painter).drawn(raw->texture()))
            painter.rectPart(corners, kWhole, picture, Painter::toRgba(scaled(raw->color(), alpha)));
    } else if (auto* text = dynamic_cast<engine::Text*>(&graphic))
        drawText(*text, corners, effects, painter, alpha, unitPixels, scale);
}

void CanvasLayer::drawImage(const engine::Image& image, const Corners& corners,
                            const std::vector<const engine::Shadow*>& effects, Painter& painter, float alpha,
                            float unitPixels) {
    const engine::Sprite* sprite = image.sprite().get();
    // Null without a sprite or without a picture for it; the shape is then painted in plain
    // colour.
    SDL_Texture* texture = sprite ? sprites_->get(*sprite) : nullptr;
    engine::Color color = image.color();
    // A sprite that has no picture shows its placeholder colour under the image's tint.
    if (sprite && !texture) {
        const engine::Color& p = sprite->placeholderColor;
        color = {color.r * p.r, color.g * p.g, color.b * p.b, color.a * p.a};
    }
    const std::vector<engine::Vec2> part =
        image.type() == engine::Image::Type::Filled
            ? filledPart(image.fillMethod(), image.fillOrigin(), image.fillAmount())
            : kWhole;
    // With nothing filled, the shadows and the label are left out as well.
    if (part.empty()) return;
    // The slices are upright boxes, so a turned, mirrored or filled image goes through rectPart
    // instead.
    const bool sliced =
        texture && sprite->sliced() && image.type() == engine::Image::Type::Simple && upright(corners);
    // Shared by the effects and the image itself, so that a shadow has exactly the shape of what
    // casts it.
    auto paint = [&](const Corners& at, Rgba tint) {
        if (sliced)
            drawSliced(painter, texture, *sprite, bounds(at), unitPixels, tint);
        else
            painter.rectPart(at, part, texture, tint);
    };
    // Painted before the image, so that they lie under it.
    for (const engine::Shadow* effect : effects) {
        // Made from the image's alpha times that of the groups, so an effect fades along with its
        // image.
        const Rgba shade = Painter::toRgba(effect->drawColor(color.a * alpha));
        auto drawAt = [&](engine::Vec2 d) {
            // Effect distances count upward and pixels downward: (2, -2) at 1.5 pixels per unit
            // moves the copy 3 right and 3 down.
            paint(shifted(corners, d.x * unitPixels, -d.y * unitPixels), shade);
        };
        // An outline is the shape repeated at each of its offsets, a plain shadow a single copy.
        if (auto* outline = dynamic_cast<const engine::Outline*>(effect))
            for (const engine::Vec2 d : outline->offsets()) drawAt(d);
        else
            drawAt(effect->effectDistance());
    }
    paint(corners, Painter::toRgba(scaled(color, alpha)));

    // The label stands in for the missing picture, on top of the placeholder colour.
    if (sprite && !texture && !sprite->label.empty()) {
        const SDL_FRect box = bounds(corners);
        TextLook look;
        // Chooses letters that stand out: yellow (1, 1, 0) gives 0.89 and gets dark ones, blue (0,
        // 0, 1) gives 0.11 and gets light ones.
        const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        look.runs.push_back(
            {sprite->label, luminance > 0.55f ? Rgba{20, 20, 20, 255} : Rgba{245, 245, 245, 255}});
        // A box 100 pixels high at 1 pixel per unit asks for 35 and gets 18; tiny and huge boxes
        // are held to 6 and 64.
        look.pixelSize = std::clamp(static_cast<int>(std::min(box.h * 0.35f, 18 * unitPixels)), 6, 64);
        look.wrapWidth = static_cast<int>(box.w);
        look.lineAlign = LineAlign::Center;
        // A label that does not fit is cut at the box instead of running over its neighbours.
        painter.pushClip(box);
        painter.text(look, box, BoxAlign::Center, BoxAlign::Center, color.a * alpha);
        painter.popClip();
    }
}

void CanvasLayer::drawText(const engine::Text& text, const Corners& corners,
                           const std::vector<const engine::Shadow*>& effects, Painter& painter, float alpha,
                           float unitPixels, float scale) {
    const float textAlpha = text.color().a;
    const float drawnAlpha = textAlpha * alpha;
    // The negated tests also refuse NaN, which would otherwise reach the rounding to whole pixels
    // below.
    if (drawnAlpha <= 0 || text.fontSize() <= 0 || !(unitPixels > 0) || !(scale > 0)) return;
    TextLook look;
    for (const engine::TextRun& run : text.runs())
        look.runs.push_back({run.text, withoutAlpha(run.color, textAlpha)});
    if (look.empty()) return;
    // The picture is made at the canvas's scale; scaling the object itself (a pop-in tween) scales the
    // picture, so that it is not made again for every step of the tween.
    look.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * unitPixels)));
    // Measured at the canvas's scale like the letters, so lines break at the same words while the
    // object is being scaled.
    look.wrapWidth = std::max(1, static_cast<int>(std::lround(text.rectTransform().width() * unitPixels)));
    const engine::Vec2 anchor = engine::anchorFractionsFromTopLeft(text.alignment());
    const BoxAlign column = columnOf(anchor);
    // Lines within the text follow the same side as the whole block within its box.
    look.lineAlign = column == BoxAlign::Start ? LineAlign::Left
                     : column == BoxAlign::End ? LineAlign::Right
                                               : LineAlign::Center;
    // The look holds one outline and one shadow, so a later effect of the same kind replaces an
    // earlier one.
    for (const engine::Shadow* effect : effects) {
        const engine::Vec2 d = effect->effectDistance();
        if (dynamic_cast<const engine::Outline*>(effect)) {
            // The larger distance counts: (1, -2) at 1.5 pixels per unit gives 3. At least one
            // pixel is kept, so an outline does not vanish on a small canvas.
            look.outline = std::max(
                1, static_cast<int>(std::lround(std::max(std::abs(d.x), std::abs(d.y)) * unitPixels)));
            // The effect's colour is worked out with the text's alpha and then divided by it, as
            // the runs are, so a fade does not change the look.
            look.outlineColor = withoutAlpha(effect->drawColor(textAlpha), textAlpha);
        } else {
            look.shadow = true;
            look.shadowX = static_cast<int>(std::lround(d.x * unitPixels));
            look.shadowY = static_cast<int>(std::lround(-d.y * unitPixels));
            look.shadowColor = withoutAlpha(effect->drawColor(textAlpha), textAlpha);
        }
    }
    // The fade and the object's own scale are passed beside the look, not in it, so the same
    // picture serves each step of a tween.
    painter.text(look, bounds(corners), column, rowOf(anchor), drawnAlpha, scale);
}

}  // namespace desktop
