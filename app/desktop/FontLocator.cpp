/*
 * Finds the font file for the interface texts: a configured path wins if it is a regular file,
 * otherwise fontconfig is asked with a preferred family and then a generic one. Each candidate has
 * to report Chinese coverage before it is accepted. The result is empty when nothing fits, with a
 * warning logged.
 */
#include "app/desktop/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace desktop {
namespace {

std::optional<FontFile> matchFont(FcConfig* config, const char* pattern) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> query(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
    if (!query) return std::nullopt;
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // with the configuration's rules and the defaults.
    FcConfigSubstitute(config, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, query.get(), &result),
                                                                  FcPatternDestroy);
    if (!match || result != FcResultMatch) return std::nullopt;
    // A match always comes back (fontconfig falls back to anything); only one that covers Chinese will do.
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &langs) != FcResultMatch ||
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang)
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    // Stays 0 when the pattern has no index; font collections hold several faces in one file.
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // `file` belongs to the matched pattern, which is destroyed on return, so the path has to be
    // copied here.
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> locateInterfaceFont() {
    if (const auto configured = engine::Settings::get(kFontSetting); configured && !configured->empty()) {
        std::error_code ec;
        // The error code overload reports a failed lookup as false instead of throwing. A path
        // that fails is only warned about, and the search goes on with fontconfig.
        if (std::filesystem::is_regular_file(*configured, ec)) return FontFile{*configured, 0};
        engine::Log::warning(std::string(kFontSetting) + " names no font file: " + *configured);
    }
    if (!FcInit()) {
        engine::Log::warning("fontconfig could not start; texts are not drawn");
        return std::nullopt;
    }
    FcConfig* config = FcConfigGetCurrent();
    std::optional<FontFile> found;
    for (const char* pattern : {"WenQuanYi Micro Hei:lang=zh-cn", "sans-serif:lang=zh-cn"})
        if ((found = matchFont(config, pattern))) break;
    // Only the file name is kept; fontconfig's tables are let go at once.
    FcFini();
    if (found) return found;
    engine::Log::warning(
        "No font with Chinese characters found (install fonts-wqy-microhei); texts are not drawn");
    return std::nullopt;
}

}  // namespace desktop
