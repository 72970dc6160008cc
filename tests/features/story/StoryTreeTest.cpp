// The story tree over small stories written for the test (numbered 1 and up beside the shipped story 0,
// chosen by the record's story number), then the shipped story's tree after the panel has played it
// through every ending.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "engine/platform/Files.h"
#include "features/story/StoryGame.h"

namespace {

using Node = UI_StoryStruct::StoryNode;

// A step of a test story: title, and where choices A and B lead (0: the choice ends the story).
struct Step {
    // Also decides the end mark: a title holding UI_StoryStruct::EndingWord gets none.
    std::string title;
    int a, b;
};

// Builds a story file's content. Steps are numbered by position from 1, so the a and b of a Step
// refer to places in this list; each step pays 1 coin.
engine::Json storyJson(int id, const std::vector<Step>& steps) {
    engine::Json list = engine::Json::array();
    // A lead of 0 sets storyEnd and leaves unLockId at 0, which the story check accepts only for a
    // choice that ends the story.
    auto choice = [](int leads) {
        return engine::Json{
            {"storyEnd", leads == 0}, {"unLockId", leads}, {"btnText", "x"}, {"storyResult", "y"}};
    };
    for (size_t i = 0; i < steps.size(); ++i)
        list.push_back({{"stepId", i + 1},
                        {"Title", steps[i].title},
                        {"rewardNum", 1},
                        {"StoryText", "t"},
                        {"SelA", choice(steps[i].a)},
                        {"SelB", choice(steps[i].b)}});
    return {{"StoryId", id}, {"StoryDatas", list}};
}

// The resources are copied once for the suite and shared, while each test keeps its records in a
// folder of its own.
class StoryTreeTest : public ::testing::Test {
protected:
    // The shipped resources with the test stories beside the shipped one.
    static void SetUpTestSuite() {
        resources_ = new enginetest::TempFolder();
        const auto root = resources_->path() / "data";
        // The changes below go to this copy, so the source tree's data stays as it is.
        std::filesystem::copy(std::filesystem::path(WUXIA_SOURCE_DIR) / "data", root,
                              std::filesystem::copy_options::recursive);
        // Story 1 is a fork: step 1 leads to 2 and 3, and both are final. Story 2 is a diamond: 2
        // and 3 both lead to 4 by choice A and end by choice B.
        const std::map<int, std::vector<Step>> stories = {
            {1, {{"一", 2, 3}, {"二", 0, 0}, {"三", 0, 0}}},
            {2, {{"一", 2, 3}, {"二", 4, 0}, {"三", 4, 0}, {"结局·合", 0, 0}}},
        };
        // A view smaller than the small charts, so that they scroll.
        const auto panel = root / "Prefabs/UI/UI_StoryStruct.json";
        // Replaces the first component of View, taken to be its RectTransform, with a centred one
        // of 400 by 200. The chart of story 1 is 1000 by 450, so it can scroll both ways.
        auto json = engine::Json::parse(*engine::Files::readText(panel));
        for (auto& child : json["children"][0]["children"])
            if (child["name"] == "View")
                child["components"][0] = {{"type", "RectTransform"},    {"anchorMin", {0.5, 0.5}},
                                          {"anchorMax", {0.5, 0.5}},    {"pivot", {0.5, 0.5}},
                                          {"anchoredPosition", {0, 0}}, {"sizeDelta", {400, 200}}};
        engine::Files::writeText(panel, json.dump());
        for (const auto& [id, steps] : stories)
            engine::Files::writeText(root / "Config/Story" / ("Test_" + std::to_string(id) + ".json"),
                                     storyJson(id, steps).dump());
    }
    static void TearDownTestSuite() {
        delete resources_;
        resources_ = nullptr;
    }

    // Opens the tree for a record.
    UI_StoryStruct& open(int storyId, int stepId, std::vector<std::string> played) {
        // EXPECT, because ASSERT needs a function returning void. `played` holds reward keys such
        // as "1_2" for story 1, step 2. Every call starts a new game, so a tree returned earlier
        // is dead after it.
        EXPECT_TRUE(run.start({{"storyId", storyId}, {"stepId", stepId}, {"collectStoryReward", played}},
                              (resources_->path() / "data").string()));
        UIMgr::Instance()->OpenUI<UI_StoryStruct>("UI_StoryStruct");
        run.game->harness->frames(2);
        return *run.tree();
    }
    static engine::Vec2 at(const Node& node) { return node.rect->anchoredPosition(); }
    static std::string titleOf(const Node& node) {
        return node.rect->gameObject().getComponentInChildren<engine::Text>(true)->text();
    }
    // Tells whether the box's "Current" child is switched on, the sign of the step the record
    // stands at.
    static bool marked(const Node& node) { return node.rect->gameObject().find("Current")->activeSelf(); }
    // The lines and end marks drawn, told apart by their width.
    static std::vector<engine::Image*> drawn(UI_StoryStruct& tree, bool lines) {
        std::vector<engine::Image*> out;
        // Lines and end marks share linePanel. An image whose object has the name of lineTemp is
        // taken as a line, any other as an end mark.
        for (auto* image : tree.linePanel->gameObject().getComponentsInChildren<engine::Image>())
            if ((image->gameObject().name() == tree.lineTemp->gameObject().name()) == lines)
                out.push_back(image);
        return out;
    }

    static enginetest::TempFolder* resources_;
    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
};

// Filled by SetUpTestSuite before the first test and released after the last.
enginetest::TempFolder* StoryTreeTest::resources_ = nullptr;

// Only step 1 is played and the record stands at step 2. Each level down adds 150 to y and the
// second branch lies 400 to the right, so step 2 is at 300, 300 and step 3 at 700, 300.
TEST_F(StoryTreeTest, StepsArePlacedUnderTheStepThatFirstLeadsThere) {
    UI_StoryStruct& tree = open(1, 2, {"1_1"});
    ASSERT_EQ(tree.nodes.size(), 3u);
    struct Expect {
        int step;
        engine::Vec2 place;
        std::string title;
        bool current;
    };
    // Step 2 is not played but shows its title because it is the current step; step 3 is neither,
    // so its title is hidden.
    for (const Expect& e : {Expect{1, {300, 150}, "一", false}, Expect{2, {300, 300}, "二", true},
                            Expect{3, {700, 300}, "????", false}}) {
        SCOPED_TRACE(e.step);
        const Node& node = tree.nodes.at(e.step);
        EXPECT_EQ(at(node).x, e.place.x);
        EXPECT_EQ(at(node).y, e.place.y);
        EXPECT_EQ(titleOf(node), e.title);
        EXPECT_EQ(marked(node), e.current);
        EXPECT_EQ(node.rect->gameObject().name(), std::to_string(e.step));
    }
    // Only played steps draw the lines that lead to them: step 1 has none.
    EXPECT_TRUE(drawn(tree, true).empty());
    EXPECT_TRUE(drawn(tree, false).empty());
    // The bounds start at 0, 0 and not at the first box. The chart adds 300 on the right and 150
    // on top: 700 becomes 1000, and 300 becomes 450.
    const auto bounds = tree.Bounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 0);
    EXPECT_EQ(bounds.right, 700);
    EXPECT_EQ(bounds.top, 300);
    EXPECT_EQ(tree.structMap->sizeDelta().x, 1000);
    EXPECT_EQ(tree.structMap->sizeDelta().y, 450);
    EXPECT_NEAR(tree.scrollRect->normalizedPosition().x, 0.4f, 1e-4);
    EXPECT_NEAR(tree.scrollRect->normalizedPosition().y, 0.6667f, 1e-4);
    // The lines layer lies over the boxes' layer, the same size.
    EXPECT_EQ(tree.linePanel->sizeDelta().x, 1000);
    EXPECT_EQ(tree.linePanel->transform().position().y, tree.structMap->transform().position().y);
}

// Step 3 is not played, so the line from step 1 to it is missing and one line remains.
TEST_F(StoryTreeTest, APlayedStepDrawsItsLinesInTheChoicesColoursAndItsEndMark) {
    // Step 2 played: a line of choice A from step 1, and its ending choice A marked.
    UI_StoryStruct& tree = open(1, 1, {"1_1", "1_2"});
    auto lines = drawn(tree, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->color(), tree.SelAColor);
    const auto* rect = engine::rectTransformOf(lines[0]->gameObject());
    // A line is placed by its middle and its width is its length: from 300, 150 to 300, 300 the
    // middle is 300, 225 and the length 150.
    EXPECT_NEAR(rect->anchoredPosition().x, 300, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 225, 1e-3);
    EXPECT_NEAR(rect->sizeDelta().x, 150, 1e-3);
    auto marks = drawn(tree, false);
    // Both choices of step 2 end the story, yet it gets a single mark, in the colour of choice A
    // and at the height of its box.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->color(), tree.SelAColor);
    EXPECT_EQ(engine::rectTransformOf(marks[0]->gameObject())->anchoredPosition().y, 300);
    // Shown again, the tree is built afresh.
    UIMgr::Instance()->CloseUI("UI_StoryStruct");
    run.game->harness->frames(1);
    // `tree` is used again after the reopening, which relies on UIMgr showing the same panel
    // object. One line and three boxes mean that nothing of the first showing was left behind.
    UIMgr::Instance()->OpenUI<UI_StoryStruct>("UI_StoryStruct");
    run.game->harness->frames(1);
    EXPECT_EQ(drawn(tree, true).size(), 1u);
    EXPECT_EQ(tree.structMap->gameObject().childCount(), 3);
}

// All four steps are played, so every link is drawn: one line into step 2, one into step 3 and two
// into step 4.
TEST_F(StoryTreeTest, AStepWithTwoParentsDrawsTwoLinesSideBySideAndAnEndingTitleTakesNoMark) {
    UI_StoryStruct& tree = open(2, 4, {"2_1", "2_2", "2_3", "2_4"});
    const Node& joined = tree.nodes.at(4);
    ASSERT_EQ(joined.fatherNodes.size(), 2u);
    // fatherSels runs parallel to fatherNodes and holds the choice that leads here, 0 for A. Both
    // parents reach step 4 by A.
    EXPECT_EQ(joined.fatherSels, (std::vector<int>{0, 0}));
    EXPECT_EQ(at(joined).x, 300);  // under its first parent, step 2
    EXPECT_EQ(at(joined).y, 450);
    auto lines = drawn(tree, true);
    ASSERT_EQ(lines.size(), 4u);
    // The two lines into step 4, shifted 10 to either side across their own direction.
    int shifted = 0;
    // The lines come in no assumed order, so each is tried against both parents. Its offset from
    // the midpoint between parent and child is split into a part along the line and a part across
    // it.
    for (auto* line : lines) {
        const auto* rect = engine::rectTransformOf(line->gameObject());
        const float turn = line->transform().localEulerAngles().z * engine::kDeg2Rad;
        const engine::Vec2 dir{std::cos(turn), std::sin(turn)};
        const engine::Vec2 up{-std::sin(turn), std::cos(turn)};
        for (size_t i = 0; i < 2; ++i) {
            const engine::Vec2 mid = (at(*joined.fatherNodes[i]) + at(joined)) * 0.5f;
            const engine::Vec2 shift = rect->anchoredPosition() - mid;
            // A line of this pair is moved only sideways, so the part along it must be 0 and the
            // part across it 10 either way; the rest are skipped.
            if (std::abs(shift.x * dir.x + shift.y * dir.y) > 1e-2f) continue;  // another line
            const float across = shift.x * up.x + shift.y * up.y;
            if (std::abs(std::abs(across) - 10) > 1e-2f) continue;
            EXPECT_NEAR(across, i == 0 ? -10 : 10, 1e-2);
            ++shifted;
        }
    }
    // Without this count the loop would pass even if no line had matched.
    EXPECT_EQ(shifted, 2);
    // Steps 2 and 3 end by their choice B; step 4 is an ending by its title.
    auto marks = drawn(tree, false);
    // Step 4 also ends by both choices but its title already says so; the two marks belong to
    // steps 2 and 3 and have the colour of choice B.
    ASSERT_EQ(marks.size(), 2u);
    for (auto* mark : marks) EXPECT_EQ(mark->color(), tree.SelBColor);
}

// An unknown story gives an empty chart, an unknown step a full chart with no box marked; both log
// a warning instead of failing.
TEST_F(StoryTreeTest, ARecordNamingNoStoryOrNoStepShowsWhatItCan) {
    UI_StoryStruct& empty = open(9, 1, {});
    EXPECT_TRUE(empty.nodes.empty());
    EXPECT_EQ(empty.structMap->gameObject().childCount(), 0);
    EXPECT_TRUE(run.game->harness->log().contains(engine::LogLevel::Warning, "No story numbered 9"));

    // This starts another game, so `empty` must not be touched from here on, and the log read
    // below is the new game's.
    UI_StoryStruct& lost = open(1, 7, {"1_1"});
    ASSERT_EQ(lost.nodes.size(), 3u);
    for (const auto& [id, node] : lost.nodes) EXPECT_FALSE(marked(node)) << id;
    EXPECT_NEAR(lost.scrollRect->normalizedPosition().y, 0, 1e-4);  // not scrolled to any step
    EXPECT_TRUE(run.game->harness->log().contains(engine::LogLevel::Warning, "names no step"));
}

// Plays the shipped story through the panel: every path from step 1 to each ending, by the pointer.
TEST_F(StoryTreeTest, TheShippedStoryAfterAPlayThroughEveryEnding) {
    // No resources path is given, so this test runs on the shipped data. `story` points into them,
    // and no visit restarts the game.
    ASSERT_TRUE(run.start({{"stepId", 1}}));
    const StoryDictionary& story = run.shipped();
    // The shortest way to every step: the choices taken from step 1.
    std::map<int, std::vector<char>> way{{1, {}}};
    std::deque<int> open{1};
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        const auto* s = story.Step(at);
        for (const auto& [letter, choice] : {std::pair{'A', &s->SelA}, std::pair{'B', &s->SelB}}) {
            if (choice->storyEnd || way.count(choice->unLockId)) continue;
            way[choice->unLockId] = way[at];
            way[choice->unLockId].push_back(letter);
            open.push_back(choice->unLockId);
        }
    }
    // Equal counts mean that step 1 reaches every step, so way[] below has an entry for each of
    // them.
    ASSERT_EQ(static_cast<int>(way.size()), story.StepCount());
    // One visit a choice; every ending choice is taken once.
    auto visit = [&](char letter) {
        // Without this the cooldown after a visit and the day's 8 showings would stop the long run
        // of visits.
        run.readyForAVisit();
        ASSERT_TRUE(run.click(StoryGame::kStoryButton));
        ASSERT_NE(run.story(), nullptr) << UIMgr::Instance()->TopUI->Identity;
        // A final step has no choices to tap, so the letter is ignored and the end button pays and
        // closes.
        if (run.story()->ShownStep()->IsFinal()) {
            ASSERT_TRUE(run.click(StoryGame::kEnd));
        } else {
            ASSERT_TRUE(run.click(letter == 'A' ? StoryGame::kA : StoryGame::kB));
            run.seconds(StoryGame::kFlight);
            ASSERT_TRUE(run.click(StoryGame::kEnd));
        }
        run.seconds(StoryGame::kFlight);
        ASSERT_EQ(run.story(), nullptr);
    };
    std::set<int> endingsPlayed;
    for (const auto& s : story.StoryDatas) {
        for (const auto& [letter, choice] : {std::pair{'A', &s.SelA}, std::pair{'B', &s.SelB}}) {
            // A final step ends by both choices but is played through one button, so it is taken
            // once, under A.
            if (!choice->storyEnd || (s.IsFinal() && letter == 'B')) continue;
            // Holds in each round because the ending before it took the place back to 1; the ways
            // are all counted from there.
            ASSERT_EQ(run.player().stepId, 1);
            for (const char c : way[s.stepId]) visit(c);
            ASSERT_EQ(run.player().stepId, s.stepId);
            visit(letter);
            endingsPlayed.insert(s.stepId);
        }
    }
    EXPECT_GE(endingsPlayed.size(), 6u);

    UIMgr::Instance()->OpenUI<UI_StoryStruct>("UI_StoryStruct");
    run.game->harness->frames(2);
    UI_StoryStruct& tree = *run.tree();
    ASSERT_EQ(static_cast<int>(tree.nodes.size()), story.StepCount());
    std::set<std::pair<float, float>> places;
    // What the chart should show and the player should own, summed from the story and the
    // collected keys, so the checks hold for whichever steps the ways passed through.
    size_t lines = 0, marks = 0, paid = 0;
    for (const auto& s : story.StoryDatas) {
        const Node& node = tree.nodes.at(s.stepId);
        const bool played = run.collected(StoryDictionary::RewardKey(0, s.stepId));
        paid += played ? static_cast<size_t>(s.rewardNum) : 0;
        EXPECT_EQ(titleOf(node), played || s.stepId == 1 ? s.Title : "????") << s.stepId;
        EXPECT_EQ(marked(node), s.stepId == 1);
        places.insert({at(node).x, at(node).y});
        // The offset beyond the box must still fit on the chart, or the outermost boxes would be
        // cut off.
        EXPECT_LE(at(node).x + tree.SizeOffset.x, tree.structMap->sizeDelta().x) << s.stepId;
        EXPECT_LE(at(node).y + tree.SizeOffset.y, tree.structMap->sizeDelta().y) << s.stepId;
        if (!played) continue;
        // A played step draws one line per parent, whether or not that parent was the way taken.
        lines += node.fatherNodes.size();
        // Adds 1 for a played step with an ending choice, unless its title holds the ending word.
        marks += node.hasEnd && s.Title.find(UI_StoryStruct::EndingWord) == std::string::npos;
    }
    EXPECT_EQ(static_cast<int>(places.size()), story.StepCount()) << "two boxes share a place";
    EXPECT_EQ(drawn(tree, true).size(), lines);
    EXPECT_EQ(drawn(tree, false).size(), marks);
    EXPECT_GT(marks, 0u);
    // Steps near the start were visited many times, so equality shows that a step pays its reward
    // once.
    EXPECT_EQ(run.player().GetCoin(), static_cast<double>(paid));
}

}  // namespace
