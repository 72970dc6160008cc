// The desktop window under a virtual X display: a scripted run writes a picture of the first screen.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/TestEnv.h"
#include "engine/base/Json.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::string error;
    double packed = 1;
};

std::uint32_t big32(const std::string& s, size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Reads the PNG form the game writes (8-bit RGB, no row filters), checking every chunk's checksum as
// a viewer would; `packed` is the share of the raw pixel bytes the file takes.
Picture readPng(const std::string& file) {
    Picture p;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string png = buffer.str();
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0)
        return p.error = "no PNG signature", p;
    std::string zlib;
    for (size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = big32(png, at);
        if (at + 12 + length > png.size()) return p.error = "chunk past the end", p;
        const std::string typed = png.substr(at + 4, 4 + length);
        if (crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())) !=
            big32(png, at + 8 + length))
            return p.error = "bad checksum", p;
        const std::string type = typed.substr(0, 4), body = typed.substr(4);
        if (type == "IHDR") {
            p.width = static_cast<int>(big32(body, 0));
            p.height = static_cast<int>(big32(body, 4));
            if (body.substr(8, 5) != std::string("\x08\x02\x00\x00\x00", 5))
                return p.error = "not 8-bit RGB", p;
        } else if (type == "IDAT") {
            zlib += body;
        }
        at += 12 + length;
    }
    const size_t row = static_cast<size_t>(p.width) * 3;
    std::string raw((row + 1) * std::max(p.height, 0), '\0');
    uLongf rawSize = raw.size();
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(zlib.data()), zlib.size()) != Z_OK)
        return p.error = "the pixels do not inflate", p;
    raw.resize(rawSize);
    p.packed = static_cast<double>(png.size()) / static_cast<double>(std::max<size_t>(raw.size(), 1));
    if (p.width <= 0 || p.height <= 0 || raw.size() != (row + 1) * p.height)
        return p.error = "wrong pixel count", p;
    for (int y = 0; y < p.height; ++y)
        p.rgb.insert(p.rgb.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
    return p;
}

std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 24-bit BMP whose pixel (x, y from the top-left) is `magenta(x, y) ? magenta : cyan`.
template <class Magenta>
void writeBmp(const std::string& file, int width, int height, Magenta magenta) {
    auto le32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto le16 = [](std::string& out, std::uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    const int row = (width * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    le32(bmp, static_cast<std::uint32_t>(14 + 40 + row * height));
    le32(bmp, 0);
    le32(bmp, 14 + 40);
    le32(bmp, 40);
    le32(bmp, static_cast<std::uint32_t>(width));
    le32(bmp, static_cast<std::uint32_t>(height));
    le16(bmp, 1);
    le16(bmp, 24);
    for (int i = 0; i < 6; ++i) le32(bmp, 0);
    for (int y = height - 1; y >= 0; --y) {  // rows from the bottom, blue-green-red per pixel
        std::string line;
        for (int x = 0; x < width; ++x)
            line += magenta(x, y) ? std::string("\xff\x00\xff", 3) : std::string("\xff\xff\x00", 3);
        line.resize(static_cast<size_t>(row), '\0');
        bmp += line;
    }
    std::ofstream(file, std::ios::binary) << bmp;
}

// Two pixels side by side: magenta, cyan.
void writeTwoPixelBmp(const std::string& file) {
    writeBmp(file, 2, 1, [](int x, int) { return x == 0; });
}

struct Rgb {
    int r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb&) const = default;
};

Rgb at(const Picture& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * p.width + x) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
}

bool near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Runs the game in a window under a virtual display for 120 frames and reads the picture it wrote; the
// run's log is kept in `output`. Nothing is read when the build has no desktop host.
class DesktopScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }

    // `screen` sizes the virtual display ("800x1400x24"); the default display may be too small for a
    // window at the game's own size, which then shrinks and moves what is under given window pixels.
    Picture run(const std::string& extraArguments = "", const std::string& screen = "") {
        const std::string picture = (temp / "screen.png").string();
        const std::string log = (temp / "log.txt").string();
        // Leaks are not looked for here: the X, GL and desktop-bus libraries keep memory until exit.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy xvfb-run -a " +
            (screen.empty() ? std::string() : "-s \"-screen 0 " + screen + "\" ") +
            std::string(WUXIA_BINARY) + " --screenshot " + picture + " --frames 120 --seed 1 --data-dir " +
            (temp / "data").string() + " " + extraArguments + " >" + log + " 2>&1";
        status = std::system(command.c_str());
        output = readAll(log);
        withoutWindow = output.find("No window") != std::string::npos;
        return readPng(picture);
    }

    enginetest::TempFolder temp;
    int status = -1;
    std::string output;
    bool withoutWindow = false;
};

}  // namespace

TEST_F(DesktopScreenshot, ShowsTheFirstScreen) {
    const Picture p = run();
    if (withoutWindow) GTEST_SKIP() << "built without the desktop host";
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Screenshot written"), std::string::npos) << output;
    EXPECT_NE(output.find("Drawing: 120 frames"), std::string::npos) << "the drawing times are printed\n"
                                                                     << output;
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    EXPECT_LT(p.packed, 0.5) << "the picture is written compressed";
    // The first screen after the splash is the opening's first picture over the whole screen: not the
    // empty black of a window nothing was drawn in.
    std::map<Rgb, int> counts;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) ++counts[at(p, x, y)];
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_FALSE(near(top->first, Rgb{0, 0, 0}, 2)) << "most of the picture is " << top->first;
}

// A resource folder named relative to where the game was started shows its pictures as an absolute one
// does.
TEST_F(DesktopScreenshot, ARelativeResourceFolderShowsItsPictures) {
    const auto data = std::filesystem::relative(std::string(WUXIA_SOURCE_DIR) + "/data");
    ASSERT_FALSE(data.empty());
    run("--resources " + data.string());
    if (withoutWindow) GTEST_SKIP() << "built without the desktop host";
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("outside the store"), std::string::npos) << output;
}

// The same run with a resource folder whose opening panel carries a test card over its first picture:
// known shapes at known places check images, fills, masks and texts as drawn.
TEST_F(DesktopScreenshot, DrawsImagesFillsMasksAndTexts) {
    const std::filesystem::path resources = temp / "resources";
    std::filesystem::copy(std::string(WUXIA_SOURCE_DIR) + "/data", resources,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path panel = resources / "Prefabs/UI/UI_OP.json";
    engine::Json json = engine::Json::parse(readAll(panel.string()));
    // Canvas units from the screen's centre, y upwards; the canvas is 1080 units wide on the 720-pixel
    // screen.
    auto rect = [](double x, double y, double w, double h) {
        return engine::Json::parse(R"({"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],
            "pivot":[0.5,0.5],"anchoredPosition":[)" +
                                   std::to_string(x) + "," + std::to_string(y) + "],\"sizeDelta\":[" +
                                   std::to_string(w) + "," + std::to_string(h) + "]}");
    };
    auto object = [&](const std::string& name, engine::Json rectangle, std::vector<std::string> components,
                      engine::Json children = engine::Json::array()) {
        engine::Json o{{"name", name}, {"layer", 5}, {"components", engine::Json::array({rectangle})}};
        for (const auto& c : components) o["components"].push_back(engine::Json::parse(c));
        o["children"] = children;
        return o;
    };
    engine::Json card = object("TestCard", engine::Json::parse(R"({"type":"RectTransform","anchorMin":[0,0],
        "anchorMax":[1,1],"pivot":[0.5,0.5],"anchoredPosition":[0,0],"sizeDelta":[0,0]})"),
                               {}, engine::Json::array());
    card["children"].push_back(object("Red", rect(-300, 600, 300, 150),
                                      {R"({"type":"Image","color":[1,0,0,1],"raycastTarget":false})"}));
    card["children"].push_back(
        object("Bar", rect(0, 300, 600, 60), {R"({"type":"Image","color":[0,1,0,1],"raycastTarget":false,
                                           "imageType":"Filled","fillMethod":"Horizontal","fillAmount":0.5})"}));
    card["children"].push_back(object(
        "Window", rect(0, 0, 300, 150),
        {R"({"type":"Image","color":[0,0,1,1],"raycastTarget":false})", R"({"type":"Mask"})"},
        engine::Json::array({object("Wide", rect(0, 0, 900, 60),
                                    {R"({"type":"Image","color":[1,1,0,1],"raycastTarget":false})"})})));
    card["children"].push_back(
        object("Caption", rect(300, -400, 400, 160),
               {R"({"type":"Text","text":"武侠","fontSize":100,"color":[1,1,1,1],
                                           "alignment":"MiddleCenter","raycastTarget":false})",
                R"({"type":"Outline","effectColor":[0,0,0,1],"effectDistance":[3,-3]})"}));
    // A sprite with a picture (two pixels: magenta, cyan) and one without, shown as its placeholder.
    std::filesystem::create_directories(resources / "Sprites/Test");
    writeTwoPixelBmp((resources / "Sprites/Test/pair.bmp").string());
    std::ofstream(resources / "Sprites/Test/pair.json")
        << R"({"name":"Sprites/Test/pair","file":"Sprites/Test/pair.bmp"})";
    std::ofstream(resources / "Sprites/Test/none.json")
        << R"({"name":"Sprites/Test/none","placeholderColor":[1,0.5,0,1],"label":"BUY"})";
    card["children"].push_back(
        object("Pair", rect(-300, -400, 300, 150),
               {R"({"type":"Image","color":[1,1,1,1],"sprite":"Sprites/Test/pair","raycastTarget":false})"}));
    // A nine-slice sprite: magenta corners of 10 pixels on cyan, stretched wide.
    writeBmp((resources / "Sprites/Test/frame.bmp").string(), 30, 30,
             [](int x, int y) { return (x < 10 || x >= 20) && (y < 10 || y >= 20); });
    std::ofstream(resources / "Sprites/Test/frame.json")
        << R"({"name":"Sprites/Test/frame","file":"Sprites/Test/frame.bmp","border":[10,10,10,10]})";
    card["children"].push_back(object(
        "Frame", rect(250, -700, 500, 150),
        {R"({"type":"Image","color":[1,1,1,1],"sprite":"Sprites/Test/frame","raycastTarget":false})"}));
    card["children"].push_back(
        object("Placeholder", rect(-300, -650, 300, 150),
               {R"({"type":"Image","color":[1,1,1,1],"sprite":"Sprites/Test/none","raycastTarget":false})"}));
    json["children"].push_back(card);
    std::ofstream(panel) << json.dump();

    const Picture p = run("--resources " + resources.string());
    if (withoutWindow) GTEST_SKIP() << "built without the desktop host";
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.width, 720);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    // Canvas point to picture pixel: 720 / 1080 pixels per unit, y downwards from the top.
    auto pixel = [&](double x, double y) {
        return at(p, static_cast<int>(360 + x * 2 / 3), static_cast<int>(640 - y * 2 / 3));
    };

    EXPECT_EQ(pixel(-300, 600), red);
    EXPECT_EQ(pixel(-300 - 140, 600 + 65), red) << "near the corner";
    EXPECT_NE(pixel(-300 - 160, 600), red) << "beside it";

    EXPECT_EQ(pixel(-250, 300), green);
    EXPECT_EQ(pixel(-50, 300), green);
    EXPECT_NE(pixel(50, 300), green) << "the bar is filled halfway";
    EXPECT_NE(pixel(250, 300), green);

    EXPECT_EQ(pixel(0, 0), yellow) << "the child over its mask";
    EXPECT_EQ(pixel(0, 60), blue) << "the mask's own image above the child";
    EXPECT_NE(pixel(-250, 0), yellow) << "the child is cut at the mask's edge";
    EXPECT_NE(pixel(250, 0), yellow);

    int white = 0, black = 0;
    for (int y = 640 + 400 * 2 / 3 - 50; y < 640 + 400 * 2 / 3 + 50; ++y)
        for (int x = 360 + 200 - 130; x < 360 + 200 + 130; ++x) {
            const Rgb c = at(p, x, y);
            white += near(c, {255, 255, 255}, 30);
            black += near(c, {0, 0, 0}, 30);
        }
    EXPECT_GT(white, 400) << "the caption's letters";
    EXPECT_GT(black, 200) << "their outline";

    EXPECT_EQ(pixel(-300 - 100, -400), (Rgb{255, 0, 255})) << "the sprite's left pixel";
    EXPECT_EQ(pixel(-300 + 100, -400), (Rgb{0, 255, 255})) << "the sprite's right pixel";
    const Rgb orange{255, 128, 0};
    EXPECT_TRUE(near(pixel(-300 - 140, -650 + 60), orange)) << pixel(-300 - 140, -650 + 60);
    int label = 0;
    for (int y = 640 + 650 * 2 / 3 - 40; y < 640 + 650 * 2 / 3 + 40; ++y)
        for (int x = 360 - 200 - 80; x < 360 - 200 + 80; ++x) label += at(p, x, y).r < 100;
    EXPECT_GT(label, 30) << "the placeholder's label in dark letters";

    const Rgb magenta{255, 0, 255}, cyan{0, 255, 255};
    EXPECT_EQ(pixel(4, -629), magenta) << "the nine-slice corner at its own size";
    EXPECT_EQ(pixel(496, -771), magenta) << "the opposite corner";
    EXPECT_EQ(pixel(40, -629), cyan) << "the top edge stretched, not the corner";
    EXPECT_EQ(pixel(250, -700), cyan) << "the middle";

    std::set<Rgb> colours;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) colours.insert(at(p, x, y));
    EXPECT_GE(colours.size(), 6u);
}

// A mouse drag in the window merges two equal tiles of the storage grid: the merged tile is saved in
// the slot it was dropped on, and the board shows tiles.
TEST_F(DesktopScreenshot, AMouseDragMergesTwoTilesOnTheBoard) {
    std::filesystem::create_directories(temp / "data" / "Save");
    std::ofstream(temp / "data" / "Save" / "playerData.json")
        << R"(0{"opLoaded":1,"curGuideState":11,"currentSceneLevel":4,"maxPassedSceneLevel":20,)"
        << R"("playerSkills":["A,2","A,2","B,1","C,3","Null","Null","Null","Null","Null","Null"],)"
        << R"("equipSkills":["B,2","A,1","Null","Null","Null"]})";
    // Storage slots 0 and 1 in window pixels (720 x 1280, y downward).
    const Picture p = run("--drag 107 987 233 987", "800x1400x24");
    if (withoutWindow) GTEST_SKIP() << "built without the desktop host";
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(p.error, "");
    const std::string saved = readAll((temp / "data" / "Save" / "playerData.json").string());
    EXPECT_NE(saved.find(R"("playerSkills":["Null","A,3","B,1","C,3")"), std::string::npos) << saved;
}
