/*
 * Turns a text look into one picture with its colours, outline and shadow. The coloured runs are
 * flattened into single glyphs that remember their run, broken into lines, and drawn piece by
 * piece into a fill layer and an outline coverage layer. These are then stacked as shadow, outline
 * and fill and written to a surface. The picture also records where the text block begins inside
 * it, since outline and shadow need room around the block.
 */
#include "app/desktop/TextComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Utf.h"

namespace desktop {
namespace {

struct Glyph {
    std::string utf8;
    char32_t code = 0;
    int run = 0;
};

using Line = std::pair<size_t, size_t>;  // [begin, end) in the glyphs

bool isWide(char32_t c) {
    // CJK scripts, their punctuation and full-width forms break between any two characters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Carriage returns are dropped here, so a Windows line end counts as one line break.
std::vector<Glyph> flatten(const TextLook& look) {
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < look.runs.size(); ++r) {
        const std::string& text = look.runs[r].text;
        for (size_t pos = 0; pos < text.size();) {
            const char32_t code = engine::nextCodePoint(text, pos);
            if (code == U'\r') continue;
            Glyph g;
            g.code = code;
            g.run = static_cast<int>(r);
            engine::appendUtf8(g.utf8, code);
            glyphs.push_back(std::move(g));
        }
    }
    return glyphs;
}

// A glyph without metrics counts as zero wide, so it never forces a line break.
int advanceOf(TTF_Font* font, char32_t code) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return 0;
    return advance;
}

std::string textOf(const std::vector<Glyph>& glyphs, size_t begin, size_t end) {
    std::string s;
    for (size_t i = begin; i < end; ++i) s += glyphs[i].utf8;
    return s;
}

// Measures the whole string, kerning included, unlike the summed advances used for wrapping; the
// two can differ slightly.
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Drops spaces at the end of a wrapped line: they take no room at the edge.
Line trimmed(const std::vector<Glyph>& glyphs, Line line) {
    while (line.second > line.first && glyphs[line.second - 1].code == U' ') --line.second;
    return line;
}

// Returns ranges of glyphs, at least one even for an empty text, because the end of the text
// closes a line just as a newline does. Empty lines are kept and take up height.
std::vector<Line> breakLines(const std::vector<Glyph>& glyphs, TTF_Font* font, int wrapWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs[i].code != U'\n') continue;
        // [start, i) is one hard line; wrap it when asked.
        if (wrapWidth <= 0) {
            lines.emplace_back(start, i);
        } else {
            size_t lineStart = start;
            size_t lastBreak = start;  // a break before this glyph is allowed
            int width = 0;
            // With glyphs 10 wide and a limit of 50, "abc defg" reaches 60 at "e". The last break
            // is before "d", so "abc" becomes a line without its space, and the new line starts at
            // "d" with a width of 20 for "de".
            for (size_t j = start; j < i; ++j) {
                const char32_t c = glyphs[j].code;
                if (j > lineStart &&
                    (c == U' ' || isWide(c) || isWide(glyphs[j - 1].code) || glyphs[j - 1].code == U' '))
                    lastBreak = j;
                // A space that passes the limit does not wrap by itself, since it would be trimmed
                // from the line's end anyway; the next visible glyph does.
                width += advanceOf(font, c);
                // A word longer than the line is not cut: it runs over, as a single word would.
                if (width > wrapWidth && lastBreak > lineStart && c != U' ') {
                    const size_t cut = lastBreak;
                    lines.push_back(trimmed(glyphs, {lineStart, cut}));
                    lineStart = cut;
                    while (lineStart < i && glyphs[lineStart].code == U' ') ++lineStart;
                    lastBreak = lineStart;
                    width = 0;
                    // The glyphs from the break up to this one have moved to the new line, so its
                    // width is counted again from there.
                    for (size_t k = lineStart; k <= j; ++k) width += advanceOf(font, glyphs[k].code);
                }
            }
            lines.push_back(trimmed(glyphs, {lineStart, i}));
        }
        start = i + 1;
    }
    return lines;
}

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

// Paints `color` with the given coverage over the pixel ("over" on straight alpha).
void over(Pixel& dst, const Rgba& color, float coverage) {
    // Half-covered white over opaque black gives sa 0.5, keep 0.5, oa 1 and a colour of 127.5. On
    // an empty pixel keep is 0 and the colour comes out unchanged, with only the alpha low.
    // Leaving early on zero also avoids dividing by zero.
    const float sa = coverage * color.a / 255.0f;
    if (sa <= 0) return;
    const float keep = dst.a * (1 - sa);
    const float oa = sa + keep;
    dst.r = (color.r * sa + dst.r * keep) / oa;
    dst.g = (color.g * sa + dst.g * keep) / oa;
    dst.b = (color.b * sa + dst.b * keep) / oa;
    dst.a = oa;
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * w_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

private:
    int w_, h_;
    std::vector<Pixel> pixels_;
};

// Calls paint(x, y, coverage) for every covered pixel of a piece of text drawn at (x, y).
template <class Paint>
void drawPiece(TTF_Font* font, const std::string& text, int x, int y, Paint&& paint) {
    if (text.empty()) return;
    // Drawn in white because only the alpha is read, as coverage; the caller brings the colour.
    // The conversion below makes sure that alpha is the top byte of each pixel.
    SurfacePtr drawn(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) return;
    if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        drawn.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!drawn) return;
    }
    SDL_LockSurface(drawn.get());
    for (int row = 0; row < drawn->h; ++row) {
        const auto* line =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + row * drawn->pitch);
        for (int col = 0; col < drawn->w; ++col)
            if (const Uint32 alpha = line[col] >> 24) paint(x + col, y + row, alpha / 255.0f);
    }
    SDL_UnlockSurface(drawn.get());
}

}  // namespace

std::optional<TextPicture> TextComposer::compose(const TextLook& look) {
    if (look.empty()) return std::nullopt;
    // The same clamped value picks the outline font and sizes the margins, so the two always
    // agree.
    const int outline = FontSet::clampOutline(look.outline);
    TTF_Font* fill = fonts_.font(look.pixelSize, 0);
    TTF_Font* stroke = outline > 0 ? fonts_.font(look.pixelSize, outline) : nullptr;
    if (!fill || (outline > 0 && !stroke)) return std::nullopt;

    const std::vector<Glyph> glyphs = flatten(look);
    const std::vector<Line> lines = breakLines(glyphs, fill, look.wrapWidth);
    const int lineSkip =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * look.lineSpacing)));
    std::vector<int> widths;
    int blockWidth = 0;
    for (const Line& line : lines) {
        widths.push_back(widthOf(fill, textOf(glyphs, line.first, line.second)));
        blockWidth = std::max(blockWidth, widths.back());
    }
    // There is at least one line, so the subtraction cannot wrap round. The last line counts with
    // its full font height, not the line skip.
    const int blockHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(fill);
    if (blockWidth <= 0 || blockHeight <= 0) return std::nullopt;

    const int sx = look.shadow ? std::clamp(look.shadowX, -32, 32) : 0;
    const int sy = look.shadow ? std::clamp(look.shadowY, -32, 32) : 0;
    TextPicture picture;
    // Room is added on the side the shadow falls. With an outline of 2 and a shadow 3 to the left,
    // the block starts at 5 and the picture is 7 wider than it; with the shadow to the right it
    // starts at 2.
    picture.originX = outline + std::max(0, -sx);
    picture.originY = outline + std::max(0, -sy);
    picture.blockWidth = blockWidth;
    picture.blockHeight = blockHeight;
    const int w = blockWidth + 2 * outline + std::abs(sx);
    const int h = blockHeight + 2 * outline + std::abs(sy);

    Canvas fillLayer(w, h);
    // Outlines are gathered apart from the fills, as coverage only since they share one colour, so
    // that the outline of one piece cannot cover the letters of the piece before it.
    std::vector<float> strokeCover(static_cast<size_t>(w) * h, 0.0f);
    for (size_t l = 0; l < lines.size(); ++l) {
        const int slack = blockWidth - widths[l];
        int x = picture.originX + (look.lineAlign == LineAlign::Center  ? slack / 2
                                   : look.lineAlign == LineAlign::Right ? slack
                                                                        : 0);
        const int y = picture.originY + static_cast<int>(l) * lineSkip;
        // Pieces of one colour are drawn together so that kerning inside a piece is kept.
        for (size_t i = lines[l].first; i < lines[l].second;) {
            size_t j = i;
            while (j < lines[l].second && glyphs[j].run == glyphs[i].run) ++j;
            const std::string piece = textOf(glyphs, i, j);
            const Rgba color = look.runs[glyphs[i].run].color;
            drawPiece(fill, piece, x, y, [&](int px, int py, float c) {
                if (fillLayer.inside(px, py)) over(fillLayer.at(px, py), color, c);
            });
            // The outlined font's picture is larger by the outline on each side, so it starts that
            // much further up and left to lie centred behind the fill.
            if (stroke)
                drawPiece(stroke, piece, x - outline, y - outline, [&](int px, int py, float c) {
                    if (fillLayer.inside(px, py)) {
                        float& s = strokeCover[static_cast<size_t>(py) * w + px];
                        // Taking the larger coverage keeps overlapping outlines from adding up to
                        // a darker seam.
                        s = std::max(s, c);
                    }
                });
            x += widthOf(fill, piece);
            i = j;
        }
    }

    Canvas out(w, h);
    if (look.shadow) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Looks back from the shadow's pixel to the shape that casts it: with a shift of
                // 3, column 10 takes its coverage from column 7.
                const int fx = x - sx, fy = y - sy;
                if (!fillLayer.inside(fx, fy)) continue;
                const float shape =
                    std::max(fillLayer.at(fx, fy).a, strokeCover[static_cast<size_t>(fy) * w + fx]);
                over(out.at(x, y), look.shadowColor, shape);
            }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel& p = out.at(x, y);
            if (stroke) over(p, look.outlineColor, strokeCover[static_cast<size_t>(y) * w + x]);
            const Pixel& f = fillLayer.at(x, y);
            // The layer's alpha already holds the run colour's own alpha, so the colour goes in as
            // opaque; otherwise a translucent text would be thinned twice.
            if (f.a > 0)
                over(p, Rgba{static_cast<Uint8>(f.r), static_cast<Uint8>(f.g), static_cast<Uint8>(f.b), 255},
                     f.a);
        }

    picture.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture.surface) return std::nullopt;
    SDL_LockSurface(picture.surface.get());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture.surface->pixels) +
                                              y * picture.surface->pitch);
        for (int x = 0; x < w; ++x) {
            const Pixel& p = out.at(x, y);
            // Colours run from 0 to 255 but alpha from 0 to 1, hence the scaling of alpha alone;
            // the clamp keeps rounding errors from spilling into the neighbouring byte.
            auto byte = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
            row[x] = (byte(p.a * 255) << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
        }
    }
    SDL_UnlockSurface(picture.surface.get());
    return picture;
}

}  // namespace desktop
