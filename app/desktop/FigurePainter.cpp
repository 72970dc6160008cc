/*
 * Turns a pose's joint angles into points in a small side-on frame and paints them as lines,
 * circles and quads. The joints are worked out first, from the hips outwards, and one mapping then
 * takes each point to picture pixels, so spin, facing and size are applied in a single place.
 * Nothing tests depth: what is painted later covers what came before, which makes the order of the
 * drawing calls part of the picture. No state is kept between calls.
 */
#include "app/desktop/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/desktop/Painter.h"

namespace desktop {
namespace {

constexpr float kRadians = static_cast<float>(M_PI / 180);
const Rgba kInk{31, 26, 23, 255};
const Rgba kSteel{216, 220, 224, 255};
const Rgba kWood{122, 86, 52, 255};

struct V {
    float u, v;
};
V operator+(V a, V b) {
    return {a.u + b.u, a.v + b.v};
}
V operator*(V a, float s) {
    return {a.u * s, a.v * s};
}
V lerp(V a, V b, float t) {
    return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}
// A limb pointing `degrees` from straight down, positive forward.
V limb(float degrees) {
    // At 0 degrees this gives (0, -1), straight down; at 90 it gives (1, 0), straight ahead.
    return {std::sin(degrees * kRadians), -std::cos(degrees * kRadians)};
}

// Darkening comes first, then the flash moves each channel up to 70% of the way to white: 55 at
// full flash becomes 55 + 200 * 0.7 = 195. Channels stay within a byte as long as `flash` is 0 to
// 1 and `darken` is at most 1. Alpha is untouched.
Rgba lit(Rgba c, float flash, float darken = 1) {
    auto channel = [&](std::uint8_t v) {
        const float d = v * darken;
        return static_cast<std::uint8_t>(std::lround(d + (255 - d) * flash * 0.7f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

// The length and '#' are checked before parsing, and `end` must reach the terminator, so "#12G456"
// stops at the G and gives the grey. The shifts pick out the bytes: "#7A716A" becomes 122, 113,
// 106.
Rgba FigurePainter::colour(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return {122, 113, 106, 255};
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex.c_str() + 1, &end, 16);
    if (*end != '\0') return {122, 113, 106, 255};
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v), 255};
}

// Lengths are fractions of the figure's height, so one pose serves any size. The far arm and leg
// go down first in darker tones, then the near leg, the robe, the sash and the head, and last the
// near arm with the weapon; moving a block changes what hides what.
void FigurePainter::draw(Painter& painter, const FigurePose& p, const FigureLook& look, const Placement& at) {
    const float h = at.height;
    // Figure units (u ahead, v up, feet at 0) into picture pixels, turned round the hips by the spin.
    const V hip{p.x, 0.48f + p.y};
    // A positive spin carries a point above the hips backward, so 90 degrees puts the head behind
    // them.
    const float spinCos = std::cos(p.spin * kRadians), spinSin = std::sin(p.spin * kRadians);
    auto px = [&](V q) {
        const float du = q.u - hip.u, dv = q.v - hip.v;
        const V r{hip.u + du * spinCos - dv * spinSin, hip.v + du * spinSin + dv * spinCos};
        // Facing mirrors only the horizontal part, and v is subtracted because picture y grows
        // downward. Without spin, feet at (100, 300), height 200 and facing -1 put the point (0.1,
        // 0.5) at (80, 200).
        return SDL_FPoint{at.feet.x + r.u * h * at.facing, at.feet.y - r.v * h};
    };
    auto stroke = [&](V a, V b, Rgba c, float width) {
        const SDL_FPoint pa = px(a), pb = px(b);
        // The ink line is two pixels wider than the colour over it, leaving about a pixel of
        // outline on each side at any figure size. The circle rounds off the far end, where the
        // next segment or the hand joins.
        painter.line(pa, pb, kInk, width * h + 2);
        painter.line(pa, pb, c, width * h);
        painter.fillCircle(pb, width * h / 2, c);
    };

    const float f = at.flash;
    const Rgba robe = lit(colour(look.robe), f), robeBack = lit(colour(look.robe), f, 0.72f);
    const Rgba trousers = lit(colour(look.trousers), f), trousersBack = lit(colour(look.trousers), f, 0.72f);
    const Rgba sash = lit(colour(look.sash), f), skin = lit(colour(look.skin), f),
               hair = lit(colour(look.hair), f);

    const V upDir{std::sin(p.torso * kRadians), std::cos(p.torso * kRadians)};  // leaning forward
    const V shoulder = hip + upDir * 0.27f, neck = hip + upDir * 0.3f;
    const V head =
        neck + V{std::sin((p.torso + p.head) * kRadians), std::cos((p.torso + p.head) * kRadians)} * 0.09f;
    // Angles add up along the arm, and the torso's lean is part of the sum, so turning an upper
    // joint carries the forearm and hand with it. The legs below leave the torso out and keep
    // their stance when the body leans.
    const V elbowF = shoulder + limb(p.armF + p.torso) * 0.16f;
    const V handF = elbowF + limb(p.armF + p.torso + p.foreF) * 0.15f;
    const V elbowB = shoulder + limb(p.armB + p.torso) * 0.16f;
    const V handB = elbowB + limb(p.armB + p.torso + p.foreB) * 0.15f;
    const V kneeF = hip + limb(p.legF) * 0.25f, footF = kneeF + limb(p.legF + p.shinF) * 0.24f;
    const V kneeB = hip + limb(p.legB) * 0.25f, footB = kneeB + limb(p.legB + p.shinB) * 0.24f;

    // A soft shadow on the ground, smaller while the figure is in the air.
    const float lift = std::clamp(1 - std::max(0.0f, p.y) * 1.5f, 0.4f, 1.0f);
    painter.fillEllipse(at.feet, 0.2f * h * lift, 0.035f * h * lift, Rgba{0, 0, 0, 90});

    stroke(shoulder, elbowB, robeBack, 0.05f);
    stroke(elbowB, handB, robeBack, 0.045f);
    // `skin` already carries the flash, so it is passed as 0 here and only the darkening is
    // applied.
    painter.fillCircle(px(handB), 0.028f * h, lit(skin, 0, 0.85f));
    stroke(hip, kneeB, trousersBack, 0.06f);
    stroke(kneeB, footB, trousersBack, 0.052f);
    stroke(hip, kneeF, trousers, 0.06f);
    stroke(kneeF, footF, trousers, 0.052f);

    // The robe: a skirt from the waist that swings with the thighs, then the body.
    const V waistF = hip + V{0.07f, 0.03f}, waistB = hip + V{-0.07f, 0.03f};
    // The hem follows each thigh nine tenths of the way to the knee. The extra offsets ahead and
    // behind keep the skirt open when both thighs point the same way.
    const V hemF = lerp(hip, kneeF, 0.9f) + V{0.05f, 0}, hemB = lerp(hip, kneeB, 0.9f) + V{-0.06f, 0};
    painter.fillQuad({px(waistB), px(waistF), px(hemF), px(hemB)}, robe);
    painter.line(px(hemB), px(hemF), kInk, 0.012f * h + 1);
    // Perpendicular to `upDir`: an upright torso gives (1, 0). Offsets along it lean with the
    // body, unlike the plain V offsets of the skirt and the sash's end.
    const V side{upDir.v, -upDir.u};  // across the torso, towards the front
    painter.fillQuad({px(hip + side * -0.075f), px(hip + side * 0.07f), px(shoulder + side * 0.065f),
                      px(shoulder + side * -0.07f)},
                     robe);
    painter.line(px(shoulder + side * 0.05f), px(hip + upDir * 0.12f + side * -0.02f), kInk, 0.01f * h + 1);
    // The sash round the waist, its ends trailing behind.
    painter.line(px(hip + upDir * 0.05f + side * -0.075f), px(hip + upDir * 0.05f + side * 0.072f), sash,
                 0.04f * h);
    const V knot = hip + upDir * 0.05f + side * -0.07f;
    painter.line(px(knot), px(knot + V{-0.1f, -0.08f}), sash, 0.018f * h + 1);

    // The head: hair behind, the face ahead of it, a topknot.
    painter.fillCircle(px(head), 0.08f * h + 1, kInk);
    painter.fillCircle(px(head + V{-0.012f, 0.006f}), 0.078f * h, hair);
    painter.fillCircle(px(head + V{0.018f, -0.01f}), 0.062f * h, skin);
    painter.fillCircle(px(head + upDir * 0.075f + V{-0.03f, 0}), 0.03f * h, hair);

    stroke(shoulder, elbowF, robe, 0.05f);
    stroke(elbowF, handF, robe, 0.045f);
    painter.fillCircle(px(handF), 0.03f * h, skin);

    // The weapon's angle is added to the whole arm's, so it turns with the hand. With the arm
    // hanging, an upright torso and a weapon angle of 80, it points almost level ahead. A weapon
    // name that matches no branch draws nothing.
    const V grip = limb(p.armF + p.torso + p.foreF + p.weapon);
    if (look.weapon == "sword") {
        painter.line(px(handF), px(handF + grip * 0.42f), kSteel, 0.016f * h + 1);
        // Shorter than it is wide, this line shows as a bar across the blade at the hand.
        painter.line(px(handF + grip * -0.02f), px(handF + grip * 0.02f), kInk, 0.05f * h);
    } else if (look.weapon == "blade") {
        painter.line(px(handF), px(handF + grip * 0.34f), kSteel, 0.034f * h + 1);
        painter.line(px(handF), px(handF + grip * 0.03f), kInk, 0.05f * h);
    } else if (look.weapon == "staff") {
        painter.line(px(handF + grip * -0.3f), px(handF + grip * 0.45f), lit(kWood, f), 0.022f * h + 1);
    } else if (look.weapon == "spear") {
        painter.line(px(handF + grip * -0.35f), px(handF + grip * 0.5f), lit(kWood, f), 0.018f * h + 1);
        painter.line(px(handF + grip * 0.5f), px(handF + grip * 0.6f), kSteel, 0.03f * h + 1);
        painter.fillCircle(px(handF + grip * 0.49f), 0.02f * h, lit(Rgba{179, 38, 30, 255}, f));
    }
}

}  // namespace desktop
