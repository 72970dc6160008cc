// Finds the font file the interface text is drawn with: the setting WUXIA_FONT when it names a readable
// file, else a CJK-capable font found through fontconfig (WenQuanYi Micro Hei first).
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

// The setting naming a font file (a path) to use instead of fontconfig's choice.
inline constexpr const char* kFontSetting = "WUXIA_FONT";

std::optional<FontFile> locateInterfaceFont();

}  // namespace desktop
