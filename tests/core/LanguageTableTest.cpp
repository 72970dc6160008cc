// Keeps the English table complete: every literal text the code hands to the language lookup, and every
// configuration text the loaders pass through it, must have an entry in data/Language/en.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/text/LanObject.h"
#include "engine/base/Json.h"
#include "engine/base/Utf.h"

namespace fs = std::filesystem;

namespace {

// Root of the scanned source tree, set by the build; paths in failure messages are given relative
// to it.
const fs::path kRoot = WUXIA_SOURCE_DIR;

// Reads bytes unchanged, without line-end conversion. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Failures are recorded with EXPECT, since ASSERT needs a function returning void. A table that
// does not load therefore comes back as a default LanObject and the calling test goes on with it.
LanObject loadTable(const char* name) {
    LanObject table;
    const auto json = engine::parseJson(readFile(kRoot / "data/Language" / name), name);
    EXPECT_TRUE(json) << name << " is not valid JSON";
    if (json) {
        engine::JsonReader reader(name);
        EXPECT_TRUE(reader.read(*json, table)) << name << " does not read as a language table";
    }
    return table;
}

// "{0}", "{1:0.00}" ... as they stand in a text.
std::set<std::string> placeholders(const std::string& text) {
    // A set, so a placeholder used twice counts once and word order in a translation does not
    // matter.
    std::set<std::string> found;
    // The search resumes one character after the opening brace, not after the closing one, so an
    // inner brace gets its own turn: "{{0}}" first yields the item "{0", which is refused, then
    // "0", which is stored as "{0}".
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace from here on, later opening braces cannot have one either.
        if (close == std::string::npos) break;
        const std::string item = text.substr(open + 1, close - open - 1);
        // The cast matters: bytes of Chinese UTF-8 text are negative where char is signed, and
        // isdigit is undefined for such values.
        if (!item.empty() && std::isdigit(static_cast<unsigned char>(item[0])))
            found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

// Returns the first index at or after i that holds no white space. The result may be the end of
// the text, so callers check the bound before reading.
size_t skipSpace(std::string_view code, size_t i) {
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    return i;
}

// The literal texts of Lan("..."), ExtensionLan::Lan("...") and Lan(u8"..."), also across line breaks;
// calls on anything but a single literal are left alone.
std::vector<std::string> lookedUpLiterals(std::string_view code) {
    std::vector<std::string> found;
    for (size_t at = code.find("Lan"); at != std::string_view::npos; at = code.find("Lan", at + 3)) {
        // Refuses a longer identifier that merely ends in Lan, such as PlayLan. In
        // ExtensionLan::Lan the first match is refused for the same reason, and the second passes
        // because a colon stands before it.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
            continue;
        size_t i = skipSpace(code, at + 3);
        // Also drops names that go on after Lan, such as LanObject or LanText.
        if (i >= code.size() || code[i] != '(') continue;
        i = skipSpace(code, i + 1);
        // Steps over the u8 prefix and stops on the quote, where a plain literal already stands.
        if (code.substr(i, 3) == "u8\"") ++i, ++i;
        if (i >= code.size() || code[i] != '"') continue;
        std::string literal;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            // An escape is taken as a pair, so an escaped quote does not end the literal.
            if (code[i] == '\\' && i + 1 < code.size()) {
                const char c = code[++i];
                // Newline and tab are decoded; after another backslash the next character stands
                // for itself, which turns \" into a bare quote.
                literal += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                literal += code[i];
            }
        }
        // If the literal never closed, i is already at the end and goes one past it here; the
        // bound check below then refuses the text.
        i = skipSpace(code, i + 1);
        // The parenthesis must follow at once: in Lan("a" + name) the text is known only at run
        // time, so "a" is not a key.
        if (i < code.size() && code[i] == ')') found.push_back(literal);
    }
    return found;
}

// Where a text reaches the lookup from, for the failure message.
using Uses = std::map<std::string, std::string>;

// A text used in several places keeps the first one found, because emplace does not overwrite. The
// use is stored as a path relative to the root.
void collectCodeLiterals(Uses& uses) {
    for (const char* folder : {"core", "combat", "skills", "screens", "features", "tutorials"}) {
        if (!fs::exists(kRoot / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(kRoot / folder)) {
            const auto ext = file.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            // The file's text is a temporary that may be gone before the loop body runs. The
            // literals are copies of their own, so they outlive it.
            for (auto& literal : lookedUpLiterals(readFile(file.path())))
                uses.emplace(std::move(literal), fs::relative(file.path(), kRoot).string());
        }
    }
}

// Members of configuration assets whose texts the loaders and panels pass through the lookup.
const std::set<std::string> kLookedUpMembers = {"skillName", "skillTypeName", "acupName",
                                                "mapName",   "missionName",   "heroName",
                                                "heroDesc",  "levelName",     "equipmentName"};

// Walks a configuration file to its full depth. parentMember is the member name under which j was
// reached; it is what tells a disciple's "name" from any other "name".
void collectDataTexts(const engine::Json& j, const std::string& parentMember, const std::string& where,
                      Uses& uses) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool lookedUp =
                kLookedUpMembers.count(it.key()) || (parentMember == "disciple" && it.key() == "name");
            // A looked-up member that holds an object or array instead of text falls through to
            // the recursion, so texts nested in it are still found.
            if (lookedUp && it->is_string() && !it->get<std::string>().empty())
                uses.emplace(it->get<std::string>(), where + ": " + it.key());
            else if (it.key() == "moneyUnit" && it->is_array())  // the names of the money's steps
                for (const auto& unit : *it) {
                    if (unit.is_string()) uses.emplace(unit.get<std::string>(), where + ": moneyUnit");
                }
            else
                collectDataTexts(*it, it.key(), where, uses);
        }
    } else if (j.is_array()) {
        // Items inherit the array's own member name, so an object in a "disciple" list is still
        // seen as a disciple.
        for (const auto& item : j) collectDataTexts(item, parentMember, where, uses);
    }
}

// A file that does not parse adds no texts and does not fail the test by itself.
void collectConfigTexts(Uses& uses) {
    const fs::path config = kRoot / "data/Config";
    if (!fs::exists(config)) return;
    for (const auto& file : fs::recursive_directory_iterator(config)) {
        if (file.path().extension() != ".json") continue;
        const auto where = fs::relative(file.path(), kRoot).string();
        if (const auto json = engine::parseJson(readFile(file.path()), where))
            collectDataTexts(*json, "", where, uses);
    }
}

// Scene texts carrying LanText are looked up at start: its LanKey, or the object's own text without one.
void collectTemplateTexts(const engine::Json& object, const std::string& where, Uses& uses) {
    if (!object.is_object()) return;
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        // Both are gathered over the whole component list before anything is decided, since
        // LanText may stand before or after the Text it belongs to.
        const engine::Json* lanText = nullptr;
        std::string ownText;
        for (const auto& c : *components) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", "");
            if (type == "LanText") lanText = &c;
            if (type == "Text" && c.contains("text") && c["text"].is_string()) ownText = c["text"];
        }
        if (lanText) {
            // A LanKey that is absent, not a string or empty leaves the key empty, and the
            // object's own text is used instead.
            const std::string key =
                lanText->contains("LanKey") && (*lanText)["LanKey"].is_string() ? (*lanText)["LanKey"] : "";
            const std::string looked = key.empty() ? ownText : key;
            if (!looked.empty()) uses.emplace(looked, where + ": " + object.value("name", std::string("?")));
        }
    }
    // Children are visited whether or not the parent carries a LanText; the setting is not
    // inherited.
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children) collectTemplateTexts(child, where, uses);
}

// Takes in the whole prefab tree, unlike the last test of this file, which walks the UI folder.
void collectPrefabTexts(Uses& uses) {
    const fs::path prefabs = kRoot / "data/Prefabs";
    if (!fs::exists(prefabs)) return;
    for (const auto& file : fs::recursive_directory_iterator(prefabs)) {
        if (file.path().extension() != ".json") continue;
        const auto where = fs::relative(file.path(), kRoot).string();
        if (const auto json = engine::parseJson(readFile(file.path()), where))
            collectTemplateTexts(*json, where, uses);
    }
}

// Checks the scanners themselves on small samples, because a scanner that finds nothing would let
// the completeness test pass with no work done.
TEST(LanguageTable, TheScanFindsLiteralLookupsOnly) {
    const char* code = R"cpp(
        text->setText(ExtensionLan::Lan("第{0}关"));
        auto a = Lan(u8"暴击");
        auto b = ExtensionLan::Lan("血量: {0}%");
        auto c = ExtensionLan::Lan(skill->skillName);
        auto d = ExtensionLan::Lan("a" + name);
        auto e = PlayLan("not a lookup");
        auto f = Lan("say \"hi\"");
    )cpp";
    // Missing from the result are the variable argument, the literal joined to a name and PlayLan.
    // The last entry also shows that escaped quotes are decoded.
    EXPECT_EQ(lookedUpLiterals(code),
              (std::vector<std::string>{"第{0}关", "暴击", "血量: {0}%", "say \"hi\""}));
    // The doubled braces and {a} drop out because no digit follows the brace.
    EXPECT_EQ(placeholders("{0}% and {1:0.00} {{x}} {a}"), (std::set<std::string>{"{0}", "{1:0.00}"}));

    Uses fromTemplate;
    // Three cases: Cancel has no key and gives its own text, Title gives its key and not "x", and
    // Plain has no LanText and gives nothing.
    collectTemplateTexts(engine::Json::parse(R"({"name": "Panel", "children": [
        {"name": "Cancel", "components": [{"type": "Text", "text": "取消"}, {"type": "LanText"}]},
        {"name": "Title", "components": [{"type": "Text", "text": "x"}, {"type": "LanText", "LanKey": "剧情"}]},
        {"name": "Plain", "components": [{"type": "Text", "text": "不查"}]}]})"),
                         "Prefabs/UI/Panel", fromTemplate);
    EXPECT_EQ(fromTemplate.size(), 2u);
    EXPECT_TRUE(fromTemplate.count("取消") && fromTemplate.count("剧情"));
}

TEST(LanguageTable, EveryLookedUpTextHasAnEnglishEntry) {
    const LanObject en = loadTable("en.json");
    std::set<std::string> keys;
    // Keys and texts are both trimmed before they are compared, so blanks at either end do not
    // make an entry count as missing.
    for (const auto& entry : en.listLan) keys.insert(engine::trim(entry.key));

    Uses uses;
    collectCodeLiterals(uses);
    collectConfigTexts(uses);
    collectPrefabTexts(uses);
    // Gathered into one message, so that a single run names every missing text and where it is
    // used.
    std::string missing;
    for (const auto& [text, where] : uses)
        if (!keys.count(engine::trim(text))) missing += "\n  \"" + text + "\"  (" + where + ")";
    EXPECT_TRUE(missing.empty()) << "Texts passed to the language lookup without an entry in "
                                    "data/Language/en.json (add {\"key\": <text>, \"content\": <English>}):"
                                 << missing;
}

TEST(LanguageTable, EntriesAreUniqueAndKeepTheirPlaceholders) {
    const LanObject en = loadTable("en.json");
    const LanObject zh = loadTable("zh.json");
    EXPECT_EQ(en.Id, "en");
    std::map<std::string, std::string> chinese;
    for (const auto& entry : zh.listLan) {
        // Keys are compared after trimming, so two that differ just in outer blanks count as
        // repeated.
        EXPECT_TRUE(chinese.emplace(engine::trim(entry.key), entry.content).second)
            << "repeated in zh.json: " << entry.key;
    }
    std::set<std::string> seen;
    for (const auto& entry : en.listLan) {
        const std::string key = engine::trim(entry.key);
        EXPECT_TRUE(seen.insert(key).second) << "repeated in en.json: " << key;
        EXPECT_FALSE(entry.content.empty()) << key;
        // A key that names a text ("skill_f1") takes its placeholders from the Chinese table's text.
        const auto it = chinese.find(key);
        const std::string& source = it != chinese.end() ? it->second : entry.key;
        // The whole placeholder must match, format included: {0} in one text and {0:0.00} in the
        // other is a failure.
        EXPECT_EQ(placeholders(entry.content), placeholders(source)) << key;
    }
    // The other direction: the loop above would not notice a key that the English table lacks.
    for (const auto& [key, content] : chinese) EXPECT_TRUE(seen.count(key)) << "only in zh.json: " << key;
}

}  // namespace

// One language on a screen: a template text in Chinese is a text the player reads before any code
// writes it, so it goes through the lookup too. The boss banner's slots are written by the banner
// before they show.
TEST(LanguageTable, EveryChineseTemplateTextIsLookedUp) {
    std::string plain;
    // A std::function rather than auto, because the lambda has to call itself by name; it captures
    // itself by reference.
    const std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& object,
                                                                                  const std::string& where) {
        if (!object.is_object()) return;
        bool lookedUp = false;
        std::string text;
        if (const auto components = object.find("components");
            components != object.end() && components->is_array())
            for (const auto& c : *components) {
                if (!c.is_object()) continue;
                lookedUp = lookedUp || c.value("type", "") == "LanText";
                if (c.value("type", "") == "Text" && c.contains("text") && c["text"].is_string())
                    text = c["text"];
            }
        // Any letter past ASCII: Chinese, as the templates are written.
        const bool chinese = std::any_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) != 0; });
        if (chinese && !lookedUp)
            plain += "\n  \"" + text + "\"  (" + where + ": " + object.value("name", "?") + ")";
        if (const auto children = object.find("children"); children != object.end() && children->is_array())
            for (const auto& child : *children) walk(child, where);
    };
    // There is no check that the folder exists: if it were missing, the iterator would throw and
    // the test would fail instead of passing on nothing.
    for (const auto& file : fs::recursive_directory_iterator(kRoot / "data/Prefabs/UI")) {
        if (file.path().extension() != ".json" || file.path().stem() == "TestCharEffect") continue;
        const auto where = fs::relative(file.path(), kRoot).string();
        if (const auto json = engine::parseJson(readFile(file.path()), where)) walk(*json, where);
    }
    EXPECT_TRUE(plain.empty()) << "Template texts that show without the language lookup (add a LanText):"
                               << plain;
}
