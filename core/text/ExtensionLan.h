// Display texts through the language table: the Chinese text is the key and also what shows when no
// table has it.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ExtensionLan {
public:
    // The text in the current language; the text unchanged while no language manager exists.
    static std::string Lan(std::string_view txt);
    // Sets the text when there is a text component.
    static void SafeSet(engine::Text* txt, std::string_view str);
    static bool IsEmpty(std::string_view str) { return str.empty(); }
    // At most `len` characters (UTF-16 units, len ≥ 3): a longer text keeps its first len − 3 and "...".
    static std::string Cut(std::string_view str, int len);
    static void SetLan(engine::SceneObject* rootFbx);
};
