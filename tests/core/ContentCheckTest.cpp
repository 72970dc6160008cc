// The shipped configuration under data/Config, loaded whole as the game loads it: every constraint the
// code relies on holds and every reference resolves. A failure names the asset and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/StateSpell.h"
#include "core/config/CSVTableManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "engine/anim/Animator.h"
#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "features/acupoints/UI_AcupointsInfo.h"
#include "features/challenge/UI_ChallengeShortage.h"
#include "features/school/SchoolManager.h"
#include "features/story/StoryDictionary.h"
#include "screens/popups/UI_SignIn.h"
#include "screens/shop/FreeTreasureData.h"
#include "screens/shop/TreasureData.h"
#include "skills/moves/SkillMoves.h"

namespace {

constexpr int kStoryTutorialLastLevel = 22;  // the story tutorials run on stage levels up to 22
constexpr int kBossEvery = 5;                // the stage-level bar draws every fifth level as a boss
constexpr int kSceneryLevels = 50;           // the scenery changes every 50 stage levels

// The problems found, each as "asset: field: problem".
class Problems {
public:
    // Every finding goes through here, so one run of a test lists all the broken assets at once
    // instead of stopping at the first. The three parts are joined with a colon, and callers put
    // the asset path first and the field second to keep the report readable.
    void add(const std::string& asset, const std::string& field, const std::string& problem) {
        list_.push_back(asset + ": " + field + ": " + problem);
    }
    // The arguments are evaluated before the call, even when ok is true. A message must therefore
    // never read through a pointer that the condition itself tests for null; callers handle that
    // case with an if and a direct add, or with a fixed text.
    void check(bool ok, const std::string& asset, const std::string& field, const std::string& problem) {
        if (!ok) add(asset, field, problem);
    }
    // Each entry starts with a line feed, so the text can be appended straight to a failed
    // expectation and puts one problem on each line. Without problems the result is an empty
    // string.
    std::string report() const {
        std::string text;
        for (const auto& p : list_) text += "\n  " + p;
        return text;
    }
    bool empty() const { return list_.empty(); }

private:
    std::vector<std::string> list_;
};

// The quotes keep an empty name, or one with a stray blank at its end, visible in the report.
std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Loads the configuration once for the whole suite and gives the tests one way of working: walk
// the loaded assets, collect what is wrong in a Problems list, and expect that list to be empty at
// the end. The static helpers hold the rules that several tests share, such as those for sprites,
// templates, buffs, equipment effects and reward pieces. The world, the manager and the load
// messages are shared by all tests, so a test should only read the assets: a changed one would be
// seen by the tests that run after it.
class ContentCheck : public ::testing::Test {
protected:
    // The order matters. The manager lives on an object of the world, so the world comes first;
    // the resource root must point at data before Instance() loads anything; and the log capture
    // has to be running by then, or the messages of the load would be lost.
    static void SetUpTestSuite() {
        world_ = new engine::World();
        enginetest::useSourceResources("data");
        capture_ = new engine::LogCapture();
        mgr_ = GameConfigMgr::Instance();
        // Copied before the capture is deleted. Ending the capture here also keeps messages that
        // later tests provoke out of the load's record.
        loadLog_ = capture_->messages();
        delete capture_;
        capture_ = nullptr;
    }
    // The suite owns the world but not the manager, which lives in that world. Nothing may use
    // mgr() or config() after this point.
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }

    static GameConfigMgr& mgr() { return *mgr_; }
    // Reads straight through the manager's pointer, so it may be called only once the load has
    // produced a game configuration.
    static const GameConfig& config() { return *mgr_->gameConfig(); }

    // Every asset of a folder with its path, as the manager loaded it (the store shares the objects).
    template <class T>
    static std::vector<std::pair<std::string, std::shared_ptr<T>>> assets(std::string_view folder) {
        // A path that does not load as T is left out here without a report, and a loop over an
        // empty result checks nothing. A test that needs at least one asset must ask for it
        // separately, as the story test does.
        std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
        for (const auto& path : engine::Resources::list(folder))
            if (auto a = engine::Resources::load<T>(path)) out.emplace_back(path, a);
        return out;
    }

    // An unnamed template and a name that resolves to nothing are reported apart, because the
    // first is an unfilled field and the second a wrong path or a missing file.
    static void checkTemplate(Problems& p, const std::string& asset, const std::string& field,
                              const std::string& path) {
        if (path.empty()) return p.add(asset, field, "no template named");
        if (!engine::Resources::loadTemplate(path)) p.add(asset, field, "no template " + inQuotes(path));
    }
    // The path is judged before the disk is searched: an empty or unsafe path is reported as such
    // and never reaches the file lookup. Only a well-formed path can be reported as lacking its
    // picture.
    static void checkSprite(Problems& p, const std::string& asset, const std::string& field,
                            const std::string& path) {
        if (path.empty() || !engine::Resources::isSafePath(path))
            return p.add(asset, field, "sprite path " + inQuotes(path) + " is not a resource path");
        p.check(hasPicture(path), asset, field, "no picture for " + inQuotes(path));
    }
    // Configuration and templates name a sprite without its extension, so the lookup tries the
    // three picture formats in turn. One match is enough.
    static bool hasPicture(const std::string& path) {
        return engine::Resources::findFile(path, {".png", ".bmp", ".jpg"}).has_value();
    }

    // The parameters a buff kind reads are present and are rates or percentages of sense.
    static void checkBuff(Problems& p, const std::string& asset, const std::string& field,
                          const BuffData& buff) {
        // The kind is validated first because both the parameter count and the name used in the
        // message are looked up by it. An unknown kind ends the check, as there is no rule to hold
        // its parameters against.
        const auto kind = buff.buffType;
        if (!engine::enumIsValid(kind)) return p.add(asset, field, "unknown buff kind");
        const size_t needs = BuffData::NeededParams(kind);
        p.check(buff.buffParams.size() >= needs, asset, field,
                std::string(engine::enumName(kind)) + " needs " + std::to_string(needs) + " parameters");
        // The finite test is needed besides the sign test: positive infinity is not negative and
        // would pass the comparison alone.
        for (float v : buff.buffParams)
            p.check(std::isfinite(v) && v >= 0, asset, field, "negative parameter");
        // An iron wall of 1 or more would turn a hit into none or into healing.
        if (kind == CBuffType::tiebi) p.check(buff.Param(0) < 1, asset, field, "iron-wall rate of 1 or more");
    }

    // The texts of one table asset hold no empty row, trailing line feed included.
    static void checkNoEmptyRows(Problems& p, const std::string& table) {
        // Works on the raw text, before any parsing. "a\nb" passes, "a\nb\n" fails on its last
        // character, and "a\n\nb" fails on the doubled line feed. With Windows line ends the blank
        // row shows as a line feed, a carriage return and a line feed, which is the second pattern
        // searched for.
        const auto text = engine::Resources::loadText(table);
        if (!text) return p.add(table, "text", "missing");
        // The empty test comes first because back() must not be called on an empty string. A table
        // without any text thus passes here; the tests that need rows count them on the loaded
        // data.
        p.check(text->empty() || text->back() != '\n', table, "text",
                "ends with a line feed (an empty last row)");
        p.check(text->find("\n\n") == std::string::npos && text->find("\n\r\n") == std::string::npos, table,
                "text", "holds an empty row");
    }

    // Effect parameters are plain strings whose meaning depends on the effect type, so a wrong one
    // can go unnoticed until the effect is read. Each branch checks the form its type expects.
    // Equipment qualities, set bonuses and the disciples' skills all pass through here and so obey
    // the same rules.
    static void checkEquipmentEffect(Problems& p, const std::string& asset, const std::string& field,
                                     const EquipmentData::EquipmentEffect& e) {
        using T = EquipmentData::EffectType;
        const auto& params = e.effectParams;
        auto isNumber = [](const std::string& s) { return engine::parseDouble(s).has_value(); };
        // The form is exact: three characters, a group letter, a comma and a place from 1 to 4.
        // "B,4" passes; "A,5", "A1" and "A, 1" do not. The length is tested first, so the indexing
        // stays inside the string.
        auto isSkill = [](const std::string& s) {
            return s.size() == 3 && (s[0] == 'A' || s[0] == 'B' || s[0] == 'C') && s[1] == ',' &&
                   s[2] >= '1' && s[2] <= '4';
        };
        // A buff kind the detail panel can name (the empty kinds have no text).
        auto isBuff = [](const std::string& s) {
            const auto kind = engine::enumParse<CBuffType>(s);
            return kind && *kind != CBuffType::Invaild && *kind != CBuffType::qiangqusan;
        };
        switch (e.effectType) {
            // An Invalid effect stands for no effect, so its parameters are not looked at.
            case T::Invalid:
                return;
            case T::EnhanceSkillAtk:
            case T::EnhanceSkillHp:
                p.check(params.size() >= 2 && isSkill(params[0]) && isNumber(params[1]), asset, field,
                        "expects a skill (\"A,1\") and a fraction");
                return;
            case T::EnhanceBuffValue:
            case T::EnhanceBuffRound:
                p.check(params.size() >= 2 && isBuff(params[0]) && isNumber(params[1]), asset, field,
                        "expects a buff kind name and a number");
                // The number test above also accepts a fraction, which cannot be a count of
                // rounds, so the value is parsed again as an integer. The size is asked once more
                // because the check above only reports a short list and does not stop.
                if (e.effectType == T::EnhanceBuffRound && params.size() >= 2)
                    p.check(engine::parseInt(params[1]).has_value(), asset, field,
                            "rounds are a whole number");
                return;
            // The remaining types are held to one rule: their first parameter is a number. A newly
            // added type lands here as well, so one that takes another form needs its own branch.
            default:
                p.check(!params.empty() && isNumber(params[0]), asset, field, "expects a fraction");
        }
    }

    // A reward row has three forms, tried in this order: buying material, which needs no further
    // data; an equipment piece, which must exist in the named quality; and a skill fragment, whose
    // place must be 1 to 4. The place is ignored for the first two. The skill group is not checked
    // here.
    static void checkFragment(Problems& p, const std::string& asset, const std::string& field, bool isBuyMat,
                              const std::string& equip, QualityLevel quality, int place) {
        if (isBuyMat) return;
        if (!equip.empty()) {
            const auto piece = mgr().FindEquipmentData(equip);
            if (!piece) return p.add(asset, field, "no equipment " + inQuotes(equip));
            // Finding the piece is not enough: its setups are stored per quality, so a reward in a
            // quality the piece does not define would have nothing to show or grant.
            p.check(piece->FindQualityByLevel(quality) != nullptr, asset, field,
                    equip + " has no quality " + std::string(engine::enumName(quality)));
            return;
        }
        p.check(place >= 1 && place <= 4, asset, field,
                "skill place " + std::to_string(place) + " is not 1 to 4");
    }

    // The reward box merges a draw into the first earlier entry that is no piece and has the draw's group
    // and skill place (material counts as A, 0), so a piece row must have a group and place of its own.
    static void checkPiecesStandAlone(Problems& p, const std::string& asset, const AwardConfig& award) {
        using Type = SkillGroupData::GroupType;
        // Starts with the slot of the material, since a piece at A, 0 would merge into it. The
        // first loop then adds every row that is no piece, wherever it stands in the list, so a
        // piece is also compared with rows that come after it.
        std::vector<std::pair<Type, int>> taken = {{Type::A, 0}};
        for (const auto& e : award.Lottery)
            if (e.isBuyMat || e.equipIdentity.empty())
                taken.emplace_back(e.isBuyMat ? Type::A : e.GroupType, e.StarLevel);
        // A guaranteed skill drop takes a slot too. If it is tied to a group only that slot
        // counts; otherwise any of the three groups may come up and all three are taken. With
        // dropStar 2 and no fixed group, a piece at A, 2, B, 2 or C, 2 would be reported.
        if (award.hasMustDrop && award.equipIdentity.empty())
            for (const Type group : {Type::A, Type::B, Type::C})
                if (!award.dropInGroup || group == award.dropGroup) taken.emplace_back(group, award.dropStar);
        // Only the pieces are tested in this pass. If the box holds a fragment at B, 2 and two
        // pieces at B, 2 and C, 5, the first piece is reported and the second passes.
        for (size_t i = 0; i < award.Lottery.size(); ++i) {
            const auto& e = award.Lottery[i];
            if (e.isBuyMat || e.equipIdentity.empty()) continue;
            const std::pair<Type, int> at{e.GroupType, e.StarLevel};
            p.check(std::find(taken.begin(), taken.end(), at) == taken.end(), asset,
                    "Lottery[" + std::to_string(i) + "]",
                    e.equipIdentity + " has the group and place of another entry, so it would merge into it");
            // Added whether or not it clashed, so that two pieces sharing a slot are caught as
            // well: the later one finds the earlier one here.
            taken.push_back(at);
        }
    }

    // Exists only while the configuration loads, and is null again before the first test runs.
    static inline engine::LogCapture* capture_ = nullptr;
    static inline engine::World* world_ = nullptr;
    static inline GameConfigMgr* mgr_ = nullptr;
    // A copy of what the load logged, kept for the whole suite so that the test which judges it
    // does not depend on the order in which the tests run.
    static inline std::vector<engine::LogMessage> loadLog_;
};

// The files under data/Config are the generator's output; a hand edit would be lost at the next run.
TEST_F(ContentCheck, MatchesItsGenerator) {
    // The line goes through the shell, so python3 must be found on the path, and the quotes keep a
    // source directory with blanks in its name together as one argument. With --check the script
    // is asked to compare, and an exit status of 0 means that nothing differs.
    const std::string command =
        "python3 \"" + std::string(WUXIA_SOURCE_DIR) + "/tools/gen_content.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "data/ differs from what tools/gen_content.py writes";
}

// Every sprite that a configuration asset or a template names has its picture (tools/gen_sprites.py draws
// them), so nothing shows as a placeholder.
TEST_F(ContentCheck, EveryNamedSpriteHasAPicture) {
    // Reads the JSON text itself instead of the loaded assets. That way a sprite is found in
    // whatever field it stands, including fields that no other test here knows about.
    Problems p;
    const std::filesystem::path root = engine::Resources::root();
    // A std::function and not a plain auto lambda, because the visitor calls itself for nested
    // values. It walks arrays and objects to any depth and looks only at strings.
    std::function<void(const engine::Json&, const std::string&)> visit = [&](const engine::Json& j,
                                                                             const std::string& asset) {
        if (j.is_string()) {
            const std::string value = j.get<std::string>();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. A text that merely mentions the folder further on is not taken for a
            // sprite path.
            if (value.rfind("Sprites/", 0) == 0) p.check(hasPicture(value), asset, value, "no picture");
        } else if (j.is_structured()) {
            for (const auto& item : j) visit(item, asset);
        }
    };
    // Guards against a walk that finds nothing: with no file read there would be no problem
    // either, and the test would pass without having checked anything.
    size_t files = 0;
    for (const char* top : {"Config", "Prefabs"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (entry.path().extension() != ".json") continue;
            // Made relative to the resource root because the loader takes such paths, and because
            // the report should not depend on where the sources lie on the machine.
            const std::string asset = std::filesystem::relative(entry.path(), root).string();
            const auto text = engine::Resources::loadText(asset);
            const auto json = text ? engine::parseJson(*text, asset) : std::nullopt;
            p.check(json.has_value(), asset, "text", "not readable JSON");
            // The comma joins two actions under the one if: the file is visited and then counted,
            // both only when it parsed. An unreadable file has already been reported by the check
            // before.
            if (json) visit(*json, asset), ++files;
        }
    EXPECT_GT(files, 0u);
    EXPECT_TRUE(p.empty()) << p.report();
}

// Judges the messages captured while the suite was set up, not those of the lookups the other
// tests make. Warnings count like errors, because a shipped configuration should load in silence;
// only informational lines are let through.
TEST_F(ContentCheck, LoadsWithoutAWarningOrError) {
    ASSERT_TRUE(mgr().IsLoaded());
    std::string problems;
    for (const auto& m : loadLog_)
        if (m.level != engine::LogLevel::Info) problems += "\n  " + m.text;
    EXPECT_TRUE(problems.empty()) << "loading the configuration reported:" << problems;
}

// Works from the bottom up: first the skills against the moves in code, then the three groups,
// their four skills each, and last the star rows that lead back to the skills.
TEST_F(ContentCheck, SkillsGroupsAndStarTables) {
    Problems p;
    std::set<std::string> states;
    // The tick counts must agree exactly. If a move deals 3 ticks while the asset says 4, each
    // tick would be worth a quarter and the attack would land only three quarters of its damage.
    for (const auto& [path, skill] : assets<SkillData>("Config/Skills")) {
        // The ticks of one attack add up to the whole attack only when the step count is the move's.
        const SkillMoveData* move = SkillMoves::Find(skill->stateName);
        if (!move) {
            p.add(path, "stateName", inQuotes(skill->stateName) + " is no skill move");
            continue;
        }
        // Only names of known moves get into this set, and two skills sharing a move count once.
        // That is why comparing its size with the number of moves further down shows whether any
        // move is left without data.
        states.insert(skill->stateName);
        p.check(skill->DamageStepCount == move->DamageTicks(), path, "DamageStepCount",
                std::to_string(skill->DamageStepCount) + " where " + skill->stateName + " deals " +
                    std::to_string(move->DamageTicks()) + " ticks");
        p.check(skill->attackDistance > 0, path, "attackDistance", "must be positive");
        p.check(!skill->skillName.empty() && !skill->skillTypeName.empty(), path, "skillName", "empty");
        p.check(!skill->animation.empty(), path, "animation", "empty");
    }
    p.check(states.size() == SkillMoves::All().size(), "Config/Skills", "stateName",
            std::to_string(states.size()) + " of the 36 moves have skill data");

    for (const auto type :
         {SkillGroupData::GroupType::A, SkillGroupData::GroupType::B, SkillGroupData::GroupType::C}) {
        const std::string letter(engine::enumName(type));
        const std::string where = "Config/GameConfig: skillGroups (" + letter + ")";
        int count = 0;
        // Adds 1 for each group of the wanted type and skips null entries. The lookup by type that
        // follows yields a single group, so anything but one makes it ambiguous or empty.
        for (const auto& g : config().skillGroups) count += g && g->groupType == type;
        p.check(count == 1, where, "groupType", std::to_string(count) + " groups of the type, not 1");
        const auto group = mgr().FindSkillGroup(type);
        if (!group) continue;
        p.check(group->groupSkillDatas.size() == 4, where, "groupSkillDatas",
                std::to_string(group->groupSkillDatas.size()) + " group skills, not 4");
        for (size_t i = 0; i < group->groupSkillDatas.size(); ++i) {
            const auto& gs = group->groupSkillDatas[i];
            // Rows can come from a table or stand directly in the group. The label names whichever
            // it is, so the report points at the place to edit, and only a named table has a text
            // to search for empty rows.
            const std::string table = gs.SingleSkillListTable.empty() ? where + "[" + std::to_string(i) + "]"
                                                                      : gs.SingleSkillListTable;
            if (!gs.SingleSkillListTable.empty()) checkNoEmptyRows(p, gs.SingleSkillListTable);
            checkSprite(p, where, "groupSkillDatas[" + std::to_string(i) + "].groupSkillIcon",
                        gs.groupSkillIcon);
            p.check(gs.starSkillList.size() >= 10, table, "rows",
                    std::to_string(gs.starSkillList.size()) + " star rows; the skill page shows star 10");
            for (size_t r = 0; r < gs.starSkillList.size(); ++r) {
                const auto& row = gs.starSkillList[r];
                const std::string field = "row " + std::to_string(r + 1);
                // Rows are counted from 0 but stars from 1, so the third row, r = 2, must carry
                // starLevel 3. This catches gaps, repeated stars and rows out of order alike.
                p.check(row.starLevel == static_cast<int>(r) + 1, table, field + " starLevel",
                        std::to_string(row.starLevel) + " breaks the numbering 1 to N");
                if (!row.skillData) p.add(table, field + " skillData", "names no loaded move");
                p.check(row.needMat > 0, table, field + " needMat", "must be positive");
                p.check(row.BaseAttack > 0 && row.BaseHealth > 0, table, field + " BaseAttack",
                        "must be positive");
                checkBuff(p, table, field + " buffData", row.buffData);
            }
        }
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

// Follows each stage level to its spawn set and on to its enemies, then checks all spawn sets and
// all enemies by themselves, because the challenge maps and the demo battle use sets that no stage
// level needs to name.
TEST_F(ContentCheck, StageLevelsSpawnSetsAndEnemies) {
    Problems p;
    const std::string table = "Config/Table/SceneLevelTable";
    p.check(mgr().MaxSceneLevel() >= 300, table, "rows", std::to_string(mgr().MaxSceneLevel()) + " levels");
    // Asks for every number up to the highest one instead of walking the rows, so a gap in the
    // numbering shows as a missing level.
    for (int level = 1; level <= mgr().MaxSceneLevel(); ++level) {
        const std::string field = "LevelID " + std::to_string(level);
        const auto data = mgr().FindSecenLevelData(level);
        if (!data) {
            p.add(table, field, "missing");
            continue;
        }
        // The two booleans are compared for equality, so both mistakes are caught: level 10
        // without the boss mark, and level 11 with it.
        p.check(data->isBossLevel == (level % kBossEvery == 0), table, field + " isBossLevel",
                "boss levels are every fifth level");
        p.check(data->RewardMoney > 0, table, field + " RewardMoney", "must be positive");
        p.check(data->sceneLevelMulti >= 0, table, field + " sceneLevelMulti", "negative");
        // The reward box is looked up for boss levels only; an ordinary level may leave DropUid
        // empty.
        if (data->isBossLevel) {
            if (!mgr().FindAwardConfig(data->DropUid))
                p.add(table, field + " DropUid", "no reward configuration " + inQuotes(data->DropUid));
        }
        if (!data->levelSpawnData) {
            p.add(table, field + " levelSpawnData", "no spawn set");
            continue;
        }
        const auto& spawn = *data->levelSpawnData;
        const std::string sp = "Config/SpawnEnemy/" + spawn.Identity;
        p.check(!spawn.spawnList.empty(), sp, "spawnList", "empty");
        // EnemyLevel counts the sceneries from 1. Levels 1 to 50 give 0 + 1 = 1, level 51 gives 50
        // / 50 + 1 = 2, and level 300 gives 299 / 50 + 1 = 6. Subtracting 1 first keeps level 50
        // in the first scenery.
        const int scenery = (level - 1) / kSceneryLevels + 1;
        for (size_t i = 0; i < spawn.spawnList.size(); ++i) {
            const auto enemy = mgr().FindEnemyDataByUid(spawn.spawnList[i].EnemyIdentity);
            if (!enemy) continue;  // reported with the spawn sets
            // The rule holds for every entry of the set, not just the first, so one set cannot
            // serve both a boss level and an ordinary one, nor can it serve levels of two
            // sceneries.
            const bool boss = enemy->enemyType == EnemyData::EnemyType::Boss;
            // A boss level spawns its first entry at once and is won with it; an ordinary level is won when
            // its ordinary enemies are dead.
            p.check(boss == data->isBossLevel, sp, "spawnList[" + std::to_string(i) + "]",
                    std::string(boss ? "a boss on an ordinary" : "an ordinary enemy on a boss") + " level");
            p.check(enemy->EnemyLevel == scenery, sp, "spawnList[" + std::to_string(i) + "]",
                    enemy->Identity + " belongs to another scenery");
        }
    }

    for (const auto& [path, spawn] : assets<SpawnData>("Config/SpawnEnemy")) {
        // Turns true at the first boss and stays so. An order of ordinary, boss, boss passes,
        // while ordinary, boss, ordinary is reported at its third entry.
        bool bossSeen = false;
        for (size_t i = 0; i < spawn->spawnList.size(); ++i) {
            const std::string field = "spawnList[" + std::to_string(i) + "].EnemyIdentity";
            const auto enemy = mgr().FindEnemyDataByUid(spawn->spawnList[i].EnemyIdentity);
            if (!enemy) {
                p.add(path, field, "no enemy " + inQuotes(spawn->spawnList[i].EnemyIdentity));
                continue;
            }
            const bool boss = enemy->enemyType == EnemyData::EnemyType::Boss;
            p.check(boss || !bossSeen, path, field, "an ordinary enemy after a boss");
            bossSeen = bossSeen || boss;
        }
        p.check(!spawn->spawnList.empty(), path, "spawnList", "empty");
        // The lower bound is strict: with equal distances an enemy could appear right where it
        // should stop and would have no way left to walk.
        p.check(spawn->MaxDistance2PC > spawn->MinDistance2PC && spawn->SpawnHeap > 0, path, "MaxDistance2PC",
                "enemies must be placed beyond where they stop");
    }
    const auto demo = mgr().FindSpawnData("TestSpawnData");
    p.check(demo != nullptr, "Config/SpawnEnemy/TestSpawnData", "Identity",
            "the demo battle's spawn set is missing");

    // Filled while the enemies are checked and read afterwards. Indexing creates a pair of zeros
    // for a level not seen before, which both the counting and the final loop rely on.
    std::map<int, std::pair<int, int>> kindsByLevel;  // EnemyLevel -> (ordinary, bosses)
    for (const auto& [path, enemy] : assets<EnemyData>("Config/Enemy")) {
        checkTemplate(p, path, "EnemyModel", enemy->EnemyModel);
        checkSprite(p, path, "HeadIcon", enemy->HeadIcon);
        p.check(enemy->Health > 0 && enemy->Attack > 0, path, "Health", "health and attack must be positive");
        p.check(!enemy->enemySkillList.empty(), path, "enemySkillList", "an enemy needs a skill");
        for (size_t i = 0; i < enemy->enemySkillList.size(); ++i) {
            const auto& s = enemy->enemySkillList[i];
            const std::string field = "enemySkillList[" + std::to_string(i) + "]";
            // Written as an if with a direct add, like the other failed lookups here: the identity
            // is quoted in the report, so a mistyped name can be searched for.
            if (!mgr().FindSkillData(s.SkillIdentity))
                p.add(path, field + ".SkillIdentity", "no skill " + inQuotes(s.SkillIdentity));
            p.check(s.SkillRate > 0, path, field + ".SkillRate", "must be positive");
            checkSprite(p, path, field + ".SkillIcon", s.SkillIcon);
            checkBuff(p, path, field + ".buffData", s.buffData);
        }
        auto& kinds = kindsByLevel[enemy->EnemyLevel];
        (enemy->enemyType == EnemyData::EnemyType::Boss ? kinds.second : kinds.first)++;
    }
    // The upper end is the scenery of the highest stage level, by the same rounding as above: 300
    // levels need sceneries 1 to 6. A scenery without any enemy yields the pair 0, 0 and is
    // reported like one that lacks only its bosses.
    for (int scenery = 1; scenery <= (mgr().MaxSceneLevel() - 1) / kSceneryLevels + 1; ++scenery) {
        const auto kinds = kindsByLevel[scenery];
        p.check(kinds.first > 0 && kinds.second > 0, "Config/Enemy", "EnemyLevel " + std::to_string(scenery),
                "every scenery needs ordinary enemies and bosses");
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

// An empty row can be lost or turned into a default entry when the table is parsed, so the texts
// are checked directly. A reward box without a table name has no text to look at and is skipped.
TEST_F(ContentCheck, TablesHoldNoEmptyRows) {
    Problems p;
    checkNoEmptyRows(p, "Config/Table/BuyConfig");
    for (const auto& [path, award] : assets<AwardConfig>("Config/Reward"))
        if (!award->LotteryTable.empty()) checkNoEmptyRows(p, award->LotteryTable);
    for (const auto& entry : config().ChallengeAsset->challengeSet) checkNoEmptyRows(p, entry.challengeItems);
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_F(ContentCheck, PricesAndRewards) {
    Problems p;
    const std::string buy = "Config/Table/BuyConfig";
    p.check(mgr().MaxBuyLevel() >= 2, buy, "rows", "the inner-power level needs levels to rise through");
    // Starting from 0 makes the first price positive, and the strict comparison makes each later
    // one dearer than the last. Prices 10, 12, 12 are reported at the third level. A missing row
    // leaves this value alone, so the next row is compared with the last one found.
    double lastPrice = 0;
    for (int level = 1; level <= mgr().MaxBuyLevel(); ++level) {
        const auto row = mgr().FindBuyData(level);
        if (!row) {
            p.add(buy, "BuyLevel " + std::to_string(level), "missing");
            continue;
        }
        p.check(row->BuyCost > lastPrice, buy, "BuyLevel " + std::to_string(level) + " BuyCost",
                "prices rise with the level");
        lastPrice = row->BuyCost;
    }

    for (const auto& [path, award] : assets<AwardConfig>("Config/Reward")) {
        checkSprite(p, path, "boxImage", award->boxImage);
        checkSprite(p, path, "boxOpenImage", award->boxOpenImage);
        p.check(!award->Lottery.empty(), path, "Lottery", "the box has nothing to draw");
        // The AwardCount values serve as the weights of a draw, and the sum is kept in a wider
        // type so that many large int values cannot overflow it.
        long long weight = 0;
        for (size_t i = 0; i < award->Lottery.size(); ++i) {
            const auto& e = award->Lottery[i];
            const std::string field = "Lottery[" + std::to_string(i) + "]";
            checkFragment(p, path, field, e.isBuyMat, e.equipIdentity, e.equipLevel, e.StarLevel);
            p.check(e.AwardCount >= 0, path, field + ".AwardCount", "negative");
            weight += e.AwardCount;
        }
        // A box that hands out all its entries needs neither weights nor a number of draws. For
        // the others a sum of 0 would leave the draw nothing to choose, even though a single entry
        // may well have weight 0.
        p.check(award->DropAll || weight > 0, path, "Lottery", "no entry has a weight");
        p.check(award->DropAll || award->dropCount > 0, path, "dropCount", "draws nothing");
        checkPiecesStandAlone(p, path, *award);
        // A guaranteed drop is never buying material, hence the fixed false: it names either an
        // equipment piece or a skill place. Its fields are read only when the flag is set, so a
        // box without one may leave them unfilled.
        if (award->hasMustDrop) {
            checkFragment(p, path, "dropStar", false, award->equipIdentity, award->equipLevel,
                          award->dropStar);
            p.check(award->dropNum > 0, path, "dropNum", "a guaranteed drop of nothing");
        }
    }
    p.check(mgr().FindAwardConfig("FreeAward_Guide") != nullptr, "Config/Reward/FreeAward_Guide", "asset",
            "the shop tutorial's gift is missing");
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_F(ContentCheck, EquipmentSetsAndFreeEquipment) {
    Problems p;
    for (const auto& [path, piece] : assets<EquipmentData>("Config/Equipment")) {
        // All five qualities are asked for by name, because rewards and upgrades look a setup up
        // by its quality. The number of setups alone would not show a doubled one that hides a
        // missing one.
        for (const auto quality : {QualityLevel::White, QualityLevel::Green, QualityLevel::Blue,
                                   QualityLevel::Purple, QualityLevel::Gold})
            p.check(piece->FindQualityByLevel(quality) != nullptr, path, "qualitySetups",
                    "no " + std::string(engine::enumName(quality)) + " setup");
        for (size_t q = 0; q < piece->qualitySetups.size(); ++q) {
            const auto& setup = piece->qualitySetups[q];
            const std::string field = "qualitySetups[" + std::to_string(q) + "]";
            checkSprite(p, path, field + ".icon", setup.icon);
            p.check(!setup.equipmentName.empty(), path, field + ".equipmentName", "empty");
            // An empty identity means that this quality belongs to no set, which is allowed. Only
            // a name that is given has to resolve.
            if (!setup.unitIdentity.empty() && !mgr().FindUnitsData(setup.unitIdentity))
                p.add(path, field + ".unitIdentity", "no equipment set " + inQuotes(setup.unitIdentity));
            for (size_t e = 0; e < setup.equipmentEffects.size(); ++e)
                checkEquipmentEffect(p, path, field + ".equipmentEffects[" + std::to_string(e) + "]",
                                     setup.equipmentEffects[e]);
        }
    }
    for (const auto type : {EquipmentData::EquipmentTpye::Weapon, EquipmentData::EquipmentTpye::Armor,
                            EquipmentData::EquipmentTpye::Shoe, EquipmentData::EquipmentTpye::Item})
        p.check(!mgr().FindEquipmentByType(type).empty(), "Config/Equipment", "equipmentTpye",
                "no piece of type " + std::string(engine::enumName(type)) + " for the free equipment");
    for (const auto& [path, unit] : assets<UnitData>("Config/Unit")) {
        p.check(!unit->unitEffects.empty(), path, "unitEffects", "a set without a bonus");
        for (size_t i = 0; i < unit->unitEffects.size(); ++i) {
            const auto& e = unit->unitEffects[i];
            // The upper limit equals the four equipment types checked above. A bonus asking for
            // five pieces could never become active, and one asking for none would need no set at
            // all.
            p.check(e.activeCount >= 1 && e.activeCount <= 4, path,
                    "unitEffects[" + std::to_string(i) + "].activeCount",
                    "a set bonus needs 1 to 4 worn pieces");
            checkEquipmentEffect(p, path, "unitEffects[" + std::to_string(i) + "].unitEffect", e.unitEffect);
        }
    }
    const std::string freePath = "Config/Treasure/Treasure_Free";
    const auto free = engine::Resources::load<FreeTreasureData>(freePath);
    if (!free) {
        p.add(freePath, "asset", "missing");
    } else {
        // With only three entries the list would already be at the level that triggers a refresh,
        // and would stay there after each one.
        p.check(free->TreasureInfos.size() >= 4, freePath, "TreasureInfos",
                "the shop refreshes the free pieces whenever three or fewer are left");
        for (size_t i = 0; i < free->TreasureInfos.size(); ++i) {
            const auto& info = free->TreasureInfos[i];
            // The identity matters only for entries that insist on a certain piece; the others may
            // leave it empty.
            if (info.mustInEquipment && !mgr().FindEquipmentData(info.equipIdentity))
                p.add(freePath, "TreasureInfos[" + std::to_string(i) + "].equipIdentity",
                      "no equipment " + inQuotes(info.equipIdentity));
        }
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_F(ContentCheck, AcupointsChallengeShopSkinsAndRanks) {
    Problems p;
    const std::string gc = "Config/GameConfig";
    // The number the next line must carry. It rises with every file, right or wrong, and so ends
    // one above the number of lines, which the check of the highest uid after the loop makes use
    // of.
    int expectedUid = 1;
    int lastUnlock = 0;
    for (const auto& [path, line] : assets<AcupointsData>("Config/Acupoint")) {
        p.check(line->uid == expectedUid++, path, "uid", "lines are numbered 1 to N in file order");
        p.check(!line->acupoints.empty(), path, "acupoints", "a line without points");
        // Two lower bounds in one: no line opens before the feature itself, and none before the
        // line ahead of it. Equal levels are allowed, so two lines may open together.
        p.check(
            line->unlockSceneLevel >= config().unlockAcupointLevel && line->unlockSceneLevel >= lastUnlock,
            path, "unlockSceneLevel", "lines open after the meridians and one after another");
        lastUnlock = line->unlockSceneLevel;
        for (size_t i = 0; i < line->acupoints.size(); ++i)
            p.check(line->acupoints[i].needMat > 0, path, "acupoints[" + std::to_string(i) + "].needMat",
                    "free point");
        // The point map shows one image per point of its line.
        const engine::SceneObject* map =
            line->acupointUI.empty() ? nullptr : engine::Resources::loadTemplate(line->acupointUI);
        // Null when the line names no point map, when the template does not load, or when the
        // component is missing. The check below tests it first and reports all three in the same
        // way.
        const UI_AcupointsInfo* info = map ? map->getComponent<UI_AcupointsInfo>() : nullptr;
        // Both the number and the references count: an image slot that exists but points at
        // nothing would pass a comparison of sizes alone.
        p.check(info && info->pointsImage.size() == line->acupoints.size() &&
                    std::all_of(info->pointsImage.begin(), info->pointsImage.end(),
                                [](const auto& image) { return bool(image); }),
                path, "acupointUI", "a point map with one image per point");
        using E = AcupointsData::EffectType;
        // Three effect types need no value and are let through. For the rest the first parameter
        // must be there and parse as a number, and the empty test comes first so that the index is
        // valid.
        const auto t = line->effectData.effectType;
        if (t != E::Invalid && t != E::TreasureAddition && t != E::GainAcuEnhance)
            p.check(!line->effectData.effectParams.empty() &&
                        engine::parseFloat(line->effectData.effectParams[0]),
                    path, "effectData.effectParams", "the effect needs its value");
    }
    // After 8 lines numbered 1 to 8 the counter stands at 9, so the highest uid must be 8. A
    // greater one means that a number was skipped.
    p.check(mgr().MaxAcupointUid() == expectedUid - 1, "Config/Acupoint", "uid",
            "the highest line is not the last");
    // The meridian tutorial collects one meditation after one speed-up and opens the first point with it.
    p.check(config().GainAcuFasterTime >= config().GainAcuOnceDuration, gc, "GainAcuFasterTime",
            "one speed-up must end a meditation");
    // The first point must not cost more than one full meditation brings in. At 2 power per second
    // over 30 seconds that is 60, so a price of 61 would leave the tutorial waiting for a point
    // the player cannot yet open.
    if (const auto first = mgr().FindAcupointsData(1); first && !first->acupoints.empty())
        p.check(first->acupoints[0].needMat <= config().AcuPowerPerSecond * config().GainAcuOnceDuration,
                "Config/Acupoint (uid 1)", "acupoints[0].needMat",
                "one meditation must pay for the first point");

    const auto& asset = config().ChallengeAsset;
    p.check(asset != nullptr, gc, "ChallengeAsset", "missing");
    p.check(!mgr().ChallengeDatas.empty(), gc, "ChallengeAsset.challengeSet", "no challenge map");
    // Compared with "at least", so two maps may open at the same level, but no map may open before
    // the one ahead of it.
    int lastMapUnlock = 0;
    for (const auto& map : mgr().ChallengeDatas) {
        const std::string where = gc + " ChallengeAsset.challengeSet[" + std::to_string(map.mapIndex) + "]";
        p.check(map.ChallengeItems.size() >= 5, where, "challengeItems", "a map has five stages");
        p.check(map.awardConfig != nullptr, where, "awardId", "no reward configuration");
        p.check(map.unlockLevel >= lastMapUnlock, where, "unlockLevel", "maps open one after another");
        lastMapUnlock = map.unlockLevel;
        checkSprite(p, where, "mapIcon", map.mapIcon);
        checkSprite(p, where, "mapBigIcon", map.mapBigIcon);
        for (size_t s = 0; s < map.ChallengeItems.size(); ++s) {
            const auto& item = map.ChallengeItems[s];
            const std::string field = "stage " + std::to_string(s + 1);
            if (!mgr().FindSpawnData(item.challengeSpawnId))
                p.add(where, field + " challengeSpawnId", "no spawn set " + inQuotes(item.challengeSpawnId));
            // The equipment name is the part before the first comma. Without a comma find returns
            // npos, and substr then takes the whole text, so both forms work. Whatever follows the
            // comma is not checked here.
            const auto comma = item.awardId.find(',');
            if (!mgr().FindEquipmentData(item.awardId.substr(0, comma)))
                p.add(where, field + " awardId", "no equipment " + inQuotes(item.awardId));
        }
    }
    // The tutorial starts at the level at which the feature unlocks, so the first map must be open
    // by then. Opening earlier does no harm.
    if (!mgr().ChallengeDatas.empty())
        p.check(mgr().ChallengeDatas[0].unlockLevel <= config().unlockChallengeLevel, gc,
                "unlockChallengeLevel", "the challenge tutorial needs its first map open");

    p.check(config().TreasureDatas.size() <= 4, gc, "TreasureDatas", "the player record has four box slots");
    for (size_t i = 0; i < config().TreasureDatas.size(); ++i) {
        const auto& box = config().TreasureDatas[i];
        if (!box) {
            p.add(gc, "TreasureDatas[" + std::to_string(i) + "]", "missing");
            continue;
        }
        // The place in the list and the id must agree, because the record's slots are numbered
        // like the boxes. A swapped pair would be reported twice, once for each place.
        p.check(box->boxId == static_cast<int>(i), gc, "TreasureDatas[" + std::to_string(i) + "].boxId",
                "a box sits at the place of its boxId");
    }

    const auto& skins = config().HeroSkinData;
    p.check(skins && !skins->HeroInfos.empty(), gc, "HeroSkinData", "no hero skin");
    if (skins) {
        // One below the lowest valid count, so that a first skin costing 0 adverts passes the
        // strict comparison. Counts of 0, 3, 3 are reported at the third skin, since two skins
        // would unlock at once.
        int lastAds = -1;
        for (size_t i = 0; i < skins->HeroInfos.size(); ++i) {
            const auto& skin = skins->HeroInfos[i];
            const std::string field = "HeroSkinData.HeroInfos[" + std::to_string(i) + "]";
            checkTemplate(p, gc, field + ".HeroObject", skin.HeroObject);
            p.check(skin.unLockAdCount > lastAds || (i == 0 && skin.unLockAdCount == 0), gc,
                    field + ".unLockAdCount", "skins unlock in order, the first from the start");
            lastAds = skin.unLockAdCount;
        }
        if (!skins->HeroInfos.empty())
            p.check(skins->HeroInfos[0].unLockAdCount == 0, gc, "HeroSkinData.HeroInfos[0]",
                    "the first skin is free");
    }
    checkTemplate(p, gc, "PlayerDefaultModel", config().PlayerDefaultModel);
    p.check(!config().levelInfos.empty(), gc, "levelInfos", "at least one rank");
    for (size_t i = 0; i < config().levelInfos.size(); ++i) {
        const auto& rank = config().levelInfos[i];
        const std::string field = "levelInfos[" + std::to_string(i) + "]";
        // The hero-level panel's bar divides by the step.
        p.check(rank.nextExp > 0, gc, field + ".nextExp", "an experience step of 0 or less");
        p.check(!rank.levelName.empty(), gc, field + ".levelName", "no name");
        checkSprite(p, gc, field + ".levelIcon", rank.levelIcon);
    }
    p.check(!config().rewardInfos.empty(), gc, "rewardInfos", "no sign-in day");
    // The sign-in panel has one day cell per configured day.
    const engine::SceneObject* signIn = engine::Resources::loadTemplate("Prefabs/UI/UI_SignIn");
    const UI_SignIn* panel = signIn ? signIn->getComponent<UI_SignIn>() : nullptr;
    // The panel reaches its cells by the day's index, so one cell too few would leave a day
    // without a place, and one too many would show a day without a reward. An unset cell fails as
    // well.
    p.check(panel && panel->dayItems.size() == config().rewardInfos.size() &&
                std::all_of(panel->dayItems.begin(), panel->dayItems.end(),
                            [](const auto& cell) { return bool(cell); }),
            "Prefabs/UI/UI_SignIn", "dayItems", "one day cell per day of rewardInfos");
    // Storage levels 0 to 5 are used as indexes, which takes six entries, not five.
    p.check(config().shortageNeedMat.size() >= 6, gc, "shortageNeedMat", "an entry per storage level 0 to 5");
    EXPECT_TRUE(p.empty()) << p.report();
}

// The story the panel tells (the first asset of its folder) and the tree charts (by its number): steps in
// order, choices that stay inside the story, every step reachable from step 1, and endings to reach.
TEST_F(ContentCheck, TheStoryIsWholeAndHasEndings) {
    // Each story is checked alone, for its structure by its own Problems() and for its texts,
    // payments and endings here. The numbers are compared across all stories.
    Problems p;
    const auto stories = assets<StoryDictionary>(StoryDictionary::Folder);
    if (stories.empty()) p.add(StoryDictionary::Folder, "", "no story");
    std::set<int> numbers;
    for (const auto& [path, story] : stories) {
        // Inserting reports whether the number was new, so a repeated StoryId is caught at the
        // second file that uses it, and the report names that file.
        p.check(numbers.insert(story->StoryId).second, path, "StoryId", "a second story of that number");
        for (const auto& problem : story->Problems()) p.add(path, "StoryDatas", problem);
        int endings = 0;
        for (const auto& step : story->StoryDatas) {
            const std::string field = "StoryDatas[" + std::to_string(step.stepId) + "]";
            // Adds 1 for a final step. Without any, a player could go on choosing and never finish
            // the story.
            endings += step.IsFinal();
            p.check(!step.Title.empty() && !step.StoryText.empty(), path, field, "a step without its texts");
            p.check(step.rewardNum > 0, path, field + ".rewardNum", "a step that pays nothing");
            // Both choices are looked at on every step, final steps included, so an ending must
            // carry its labels and results as well.
            for (const auto* choice : {&step.SelA, &step.SelB})
                p.check(!choice->btnText.empty() && !choice->storyResult.empty(), path, field,
                        "a choice without its label or result");
        }
        p.check(endings > 0, path, "StoryDatas", "no final step");
    }
    p.check(numbers.count(0) == 1, StoryDictionary::Folder, "StoryId", "no story 0 for a new record's tree");
    EXPECT_TRUE(p.empty()) << p.report();
}

// Values whose code default is 0 but whose feature needs one, and the order in which features open.
TEST_F(ContentCheck, FeaturesOpenOneAfterAnother) {
    // The features stand in the list in the order in which they should open, and the loop after it
    // compares neighbours. Moving an entry changes the rule, not just the layout.
    Problems p;
    const auto& c = config();
    const std::string gc = "Config/GameConfig";
    const std::pair<const char*, std::pair<int, int>> features[] = {
        {"Plot", {c.showPlotLevel, c.unlockPlotLevel}},
        {"Acupoint", {c.showAcupointLevel, c.unlockAcupointLevel}},
        {"Equip", {c.showEquipLevel, c.unlockEquipLevel}},
        {"Challenge", {c.showChallengeLevel, c.unlockChallengeLevel}},
        {"School", {c.showSchoolLevel, c.unlockSchoolLevel}},
    };
    int last = 0;
    for (const auto& [name, levels] : features) {
        const std::string field = std::string("unlock") + name + "Level";
        // Three limits hold together: a feature is shown no later than it unlocks, it unlocks
        // after the one before it, and it unlocks within the stage levels that exist. With Plot at
        // 10 and Acupoint at 10 the second is reported, because both would open at once.
        p.check(levels.first > 0 && levels.first <= levels.second, gc, field, "shown before it unlocks");
        p.check(levels.second > last, gc, field, "features open one after another");
        p.check(levels.second <= mgr().MaxSceneLevel(), gc, field, "beyond the last stage level");
        last = levels.second;
    }
    p.check(c.unlockAcupointLevel > kStoryTutorialLastLevel, gc, "unlockAcupointLevel",
            "the feature tutorials come after the story tutorials");
    p.check(c.freeEquipUnlockLevel >= c.unlockEquipLevel, gc, "freeEquipUnlockLevel",
            "free equipment waits for the equipment tutorial");
    // The waiting time is taken from a range, so its lower end must not lie above its upper end.
    // Equal ends are fine and give a fixed wait.
    p.check(c.RandomMoneyOpenLevel > 0 && c.RandomMoneyMinTime > 0 &&
                c.RandomMoneyMinTime <= c.RandomMoneyMaxTime && c.RandomMoneyRatio > 0 &&
                c.RandomMoneyDuration > 0,
            gc, "RandomMoney*", "the random money offer needs its level, waits, factor and duration");
    p.check(c.RandomLvUpOpenLevel > 0 && c.RandomLvUpMinTime > 0 &&
                c.RandomLvUpMinTime <= c.RandomLvUpMaxTime && c.RandomLvUpDuration > 0,
            gc, "RandomLvUp*", "the random level-up offer needs its level, waits and duration");
    p.check(c.AcuPowerPerSecond > 0, gc, "AcuPowerPerSecond", "meditation would gather nothing");
    p.check(c.FloatNormalFontSize > 0 && c.FloatEffectFontSize > 0, gc, "FloatNormalFontSize",
            "invisible numbers");
    // Four kinds share a colour, so 13 kinds need 13 / 4 rounded up, which is 4 entries, in both
    // lists.
    p.check(c.BuffTextColors.size() >= 4 && c.BuffOutlineColors.size() >= 4, gc, "BuffTextColors",
            "one colour per four buff kinds, up to kind 13");
    // The kinds are walked by number and cast, so this loop depends on the enum keeping its buffs
    // at 1 to 12. A kind added beyond that is not covered until the bound is raised.
    for (int kind = 1; kind <= 12; ++kind)
        p.check(c.GetBuffIcon(static_cast<CBuffType>(kind)) != nullptr, gc, "buffIcons",
                "no icon for " + std::string(engine::enumName(static_cast<CBuffType>(kind))));
    for (const auto& [field, clip] :
         {std::pair{"BossLevelBgm", c.BossLevelBgm}, {"NormalLevelBgm", c.NormalLevelBgm}})
        p.check(engine::Resources::exists("Sound/" + clip, {".wav", ".ogg"}), gc, field,
                "no clip " + inQuotes(clip));
    checkSprite(p, gc, "BossLevelSprite", c.BossLevelSprite);
    checkSprite(p, gc, "NormalLevelSprite", c.NormalLevelSprite);
    p.check(c.GroupSkillBgSprites.size() >= 4 && c.GroupSkillDetialBgSprites.size() >= 4, gc,
            "GroupSkillBgSprites", "one background per skill place");

    // Groups open one after another: purchases offer group B from level 6 and group C from 14 once its
    // first skill is unlocked; the first boss box and the shop tutorial's gift hand those out.
    auto unlockCost = [&](SkillGroupData::GroupType type) {
        // What the first skill of a group costs to unlock, read from its star 1 row. A missing
        // group or row gives 0, which any drop satisfies; the test of the groups and star tables
        // is the one that reports such a gap.
        const auto group = mgr().FindSkillGroup(type);
        const auto* row = group ? group->GetSingleSkillData(0, 1) : nullptr;
        return row ? row->needMat : 0;
    };
    const auto firstBoss = mgr().FindSecenLevelData(kBossEvery);
    const auto firstBox = firstBoss ? mgr().FindAwardConfig(firstBoss->DropUid) : nullptr;
    // All parts are needed together: the drop must be guaranteed, tied to group B, aimed at its
    // first place and large enough. If unlocking costs 10, a drop of 9 fails, because the player
    // would leave the first boss with the group still closed.
    p.check(firstBox && firstBox->hasMustDrop && firstBox->dropInGroup &&
                firstBox->dropGroup == SkillGroupData::GroupType::B && firstBox->dropStar == 1 &&
                firstBox->dropNum >= unlockCost(SkillGroupData::GroupType::B),
            "Config/Reward (first boss)", "hasMustDrop", "the first boss must unlock group B's first skill");
    const auto gift = mgr().FindAwardConfig("FreeAward_Guide");
    p.check(
        gift && gift->hasMustDrop && gift->dropInGroup && gift->dropGroup == SkillGroupData::GroupType::C &&
            gift->dropStar == 1 && gift->dropNum >= unlockCost(SkillGroupData::GroupType::C),
        "Config/Reward/FreeAward_Guide", "hasMustDrop", "the shop gift must unlock group C's first skill");

    // Money names: every amount the economy reaches has its unit. A generous bound of what a player can
    // hold: ten thousand times the dearest skill price or everything the stage levels pay.
    double payout = 0;
    // Sums what a single pass through the stages can pay: the reward of a level times the number
    // of enemies in its spawn set. A level without a spawn set is skipped here, as the stage test
    // reports it.
    for (int level = 1; level <= mgr().MaxSceneLevel(); ++level)
        if (const auto d = mgr().FindSecenLevelData(level); d && d->levelSpawnData)
            payout += d->RewardMoney * static_cast<double>(d->levelSpawnData->spawnList.size());
    const auto dearest = mgr().FindBuyData(mgr().MaxBuyLevel());
    const double reach = 1e4 * std::max(payout, dearest ? dearest->BuyCost : 0.0);
    // Each unit name covers four more digits, and amounts below 10000 need none. Two names reach
    // 10^12 and three reach 10^16. If the dearest price is 5 * 10^9, the bound is 5 * 10^13, so
    // two names are too few and three are enough.
    const double named = std::pow(10.0, 4.0 * (static_cast<double>(c.moneyUnit.size()) + 1));
    p.check(named > reach, gc, "moneyUnit",
            std::to_string(c.moneyUnit.size()) + " unit names do not reach " +
                engine::formatDoubleGeneral(reach));
    EXPECT_TRUE(p.empty()) << p.report();
}

}  // namespace

namespace {

// What the fighter states ask of every character model's animator: the triggers they set and the
// clips they fade into by name.
const std::vector<std::string> kStateTriggers = {
    "any2idle",     "any2run",       "any2get_up",     "any2ukemi",    "any2die",
    "any2float_up", "any2float_top", "any2float_down", "any2fly_land", "any2float_land"};
// These are found by name and not through a transition, so they are looked up among the
// controller's states, unlike the triggers above.
const std::vector<std::string> kStateClips = {"Idle",       "Hurt1",      "Hurt2",         "Hurt3",   "Hurt4",
                                              "Fly_1_loop", "Fly_2_loop", "Float_up_loop", "Lie_loop"};

// A transition counts only when the state it leads to exists. The search goes on past one with a
// missing target, since another transition may answer the same trigger properly.
bool hasTrigger(const engine::AnimatorController& c, const std::string& trigger) {
    for (const auto& t : c.transitions)
        if (t.trigger == trigger && c.findState(t.to) >= 0) return true;
    return false;
}

}  // namespace

// What the tutorials rely on: the merge-board tutorials follow the tiles of group A's first skill by its
// name ("A11") at the star a new game holds; stage 3's ten purchases need ten storage slots; the
// equipment tutorial upgrades the first piece that reaches the bag once the bag opens, so the box of
// the first boss level from there must bring a piece below the top quality; the challenge tutorial drags
// the tile of the challenge grid's slot 0, so a skill of the challenge set is unlocked from a new game on.
TEST_F(ContentCheck, WhatTheTutorialsRelyOn) {
    Problems p;
    const auto groupA = mgr().FindSkillGroup(SkillGroupData::GroupType::A);
    // The record of a new game, built by the same default the game uses, so the test follows any
    // change to the starting values. The cast is unchecked and relies on GetDefault() returning
    // this type.
    const auto fresh =
        std::static_pointer_cast<GameManager::PlayerSaveData>(GameManager::PlayerSaveData().GetDefault());
    if (groupA && !groupA->groupSkillDatas.empty() && fresh) {
        // The star at which group A's first skill starts. A stored 0 means a locked skill and is
        // raised to 1, so that a row is still looked up; a stored 3 is used as it is.
        int star = 1;
        for (const auto& g : fresh->playerSkillGroups)
            if (g.groupType == static_cast<int>(SkillGroupData::GroupType::A) && !g.skillStarLevel.empty())
                star = std::max(1, g.skillStarLevel[0]);
        const auto* first = groupA->GetSingleSkillData(0, star);
        p.check(first && first->skillData && first->skillData->identity.find("A11") != std::string::npos,
                "Config/SkillGroup/SkillGroupA", "groupSkillDatas[0]",
                "the first skill's move at the new game's star is not named with \"A11\"");
    } else {
        p.add("Config/SkillGroup/SkillGroupA", "groupSkillDatas", "no group A to lead the merge tutorials");
    }
    // Storage starts with five slots and gains one per level, so the check asks for a starting
    // shortageLevel of 5 or more.
    if (fresh)
        p.check(fresh->shortageLevel + 5 >= 10, "playerData.json", "shortageLevel",
                "fewer than ten storage slots at stage 3");
    // Becomes true as soon as one skill of the challenge set is unlocked in the new record. It
    // does not matter which one, because slot 0 only needs a tile to drag.
    bool slotZero = false;
    for (const std::string_view entry : UI_ChallengeShortage::shortageSkillss) {
        // An entry is a group letter, a separator and a number: "B,3" gives group B and place 3,
        // which is index 2 in the record's list of stars.
        const auto type = engine::enumParse<SkillGroupData::GroupType>(entry.substr(0, 1));
        const auto number = engine::parseInt(entry.substr(2));
        const auto data = type ? mgr().FindSkillGroup(*type) : nullptr;
        // An entry that cannot be read or names a skill the group does not have is passed over; it
        // cannot fill the slot. Testing the number for at least 1 also keeps the index below from
        // turning negative.
        if (!fresh || !data || !number || *number < 1 ||
            static_cast<int>(data->groupSkillDatas.size()) < *number)
            continue;
        for (const auto& g : fresh->playerSkillGroups)
            slotZero = slotZero || (g.groupType == static_cast<int>(*type) &&
                                    static_cast<int>(g.skillStarLevel.size()) >= *number &&
                                    g.skillStarLevel[*number - 1] > 0);
    }
    p.check(slotZero, "playerData.json", "playerSkillGroups",
            "no skill of the challenge set is unlocked for the challenge grid's slot 0");
    const auto& c = config();
    // Starts at the level that opens the bag and moves up to the next boss level: 23 becomes 25,
    // while 25 stays. The loop ends after at most four steps.
    int firstBoss = c.unlockEquipLevel;
    while (firstBoss % kBossEvery != 0) ++firstBoss;
    const auto level = mgr().FindSecenLevelData(firstBoss);
    const auto box = level ? mgr().FindAwardConfig(level->DropUid) : nullptr;
    const std::string where = box ? "Config/Reward/" + level->DropUid : "Config/Table/SceneLevelTable";
    // The comparison relies on the enum listing the qualities in rising order with Gold at the
    // top. A Gold piece could not be upgraded, and the tutorial would have nothing to show. The
    // piece must also be the guaranteed drop, since one that is only drawn by chance may not come.
    p.check(box && box->hasMustDrop && !box->equipIdentity.empty() && box->equipLevel < QualityLevel::Gold,
            where, "equipIdentity",
            "the box of level " + std::to_string(firstBoss) + " brings no piece below Gold");
    EXPECT_TRUE(p.empty()) << p.report();
}

// First collects every trigger the moves and skill assets can set, then holds every wearable model
// against the whole list, and last checks the build of the two fighter templates.
TEST_F(ContentCheck, FighterTemplatesModelsAndAnimators) {
    Problems p;
    const auto states = StateSpell::StateNames();
    const auto isState = [&](const std::string& name) {
        return std::find(states.begin(), states.end(), name) != states.end();
    };
    // One list for all models: a model must answer the animations of every skill, not only of
    // those its own enemy uses. Repeated triggers are harmless and only repeat a line in the
    // report.
    std::vector<std::string> skillTriggers;
    for (const auto& move : SkillMoves::All())
        for (const auto& handler : move.data().handlers)
            for (const auto& call : handler.calls)
                if (call.op == SkillMoveData::Call::Op::Trigger) skillTriggers.push_back(call.text);
    for (const auto& [path, skill] : assets<SkillData>("Config/Skills")) {
        p.check(isState(skill->stateName), path, "stateName",
                "names no fighter state: " + inQuotes(skill->stateName));
        skillTriggers.push_back(skill->animation);
        // The later steps of a skill name states and animations of their own. A wrong name there
        // would show only once the fight reached that step.
        for (size_t i = 0; i < skill->skillStepList.size(); ++i) {
            const auto& step = skill->skillStepList[i];
            p.check(isState(step.stateName), path, "skillStepList[" + std::to_string(i) + "].stateName",
                    "names no fighter state: " + inQuotes(step.stateName));
            skillTriggers.push_back(step.animation);
        }
    }

    // Every model a fighter can wear: the enemies', the default hero's and the skins'.
    std::set<std::string> models;
    for (const auto& [path, enemy] : assets<EnemyData>("Config/Enemy")) models.insert(enemy->EnemyModel);
    models.insert(config().PlayerDefaultModel);
    if (config().HeroSkinData)
        for (const auto& info : config().HeroSkinData->HeroInfos) models.insert(info.HeroObject);
    for (const auto& model : models) {
        // The template itself, not a copy placed in the world, so this test must not change it. If
        // it is missing, the rest of the checks for this model are skipped.
        engine::SceneObject* temp = engine::Resources::loadTemplate(model);
        if (!temp) {
            p.add(model, "template", "missing or invalid");
            continue;
        }
        p.check(temp->childCount() > 0, model, "children", "no root bone (the first child)");
        const auto* animator = temp->getComponent<engine::Animator>();
        // Null both without an Animator and without a controller on it. Either way the triggers
        // and clips cannot be checked, so one line is reported and the next model follows.
        const auto controller = animator ? animator->runtimeAnimatorController() : nullptr;
        if (!controller) {
            p.add(model, "Animator.controller", "no animator controller");
            continue;
        }
        for (const auto& problem : controller->problems()) p.add(model, "Animator.controller", problem);
        for (const auto& trigger : kStateTriggers)
            p.check(hasTrigger(*controller, trigger), model, "Animator.controller",
                    "no transition for the state trigger " + inQuotes(trigger));
        for (const auto& trigger : skillTriggers)
            p.check(hasTrigger(*controller, trigger), model, "Animator.controller",
                    "no transition for the skill animation " + inQuotes(trigger));
        for (const auto& clip : kStateClips)
            p.check(controller->findState(clip) >= 0, model, "Animator.controller",
                    "no clip " + inQuotes(clip) + " that a state fades into");
    }

    // The fighter templates: the body, then the status before the fighter, which reads it at its creation.
    for (const std::string path : {"Prefabs/Fighter/Hero", "Prefabs/Fighter/Enemy"}) {
        engine::SceneObject* temp = engine::Resources::loadTemplate(path);
        if (!temp) {
            p.add(path, "template", "missing or invalid");
            continue;
        }
        // Positions in the component list, with -1 for absent. The order in the list is the order
        // of creation, which is why the positions are compared and not just the presence.
        int status = -1, fighter = -1;
        bool body = false, feet = false;
        const auto& components = temp->components();
        for (size_t i = 0; i < components.size(); ++i) {
            const auto* c = components[i].get();
            // The casts accept derived classes too, so a template may use a specialised status or
            // fighter and still pass.
            if (dynamic_cast<const CStatus*>(c)) status = static_cast<int>(i);
            if (dynamic_cast<const CControler*>(c)) fighter = static_cast<int>(i);
            if (dynamic_cast<const engine::CapsuleCollider*>(c)) body = true;
            // A trigger box does not carry a body, so only a solid one counts as the feet. The
            // value is assigned anew for each box found: with several, the last one decides.
            if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) feet = !box->isTrigger;
        }
        p.check(fighter >= 0, path, "components", "no CControler");
        p.check(status >= 0 && status < fighter, path, "components", "CStatus must come before CControler");
        p.check(temp->getComponent<engine::Rigidbody>() != nullptr, path, "components", "no Rigidbody");
        p.check(body, path, "components", "no CapsuleCollider (the body)");
        p.check(feet, path, "components", "no solid BoxCollider (the feet)");
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

// What the skill moves name: every scheduled handler, reaction state, effect template and sound exists
// (the triggers are checked with the animators above).
TEST_F(ContentCheck, SkillMovesNameWhatExists) {
    using Op = SkillMoveData::Call::Op;
    // Moves refer to handlers, states, effects and sounds by text, which the compiler cannot
    // check. A misspelt name would otherwise show only when that frame of the move is played.
    Problems p;
    const auto states = StateSpell::StateNames();
    for (const auto& move : SkillMoves::All()) {
        const std::string asset(move.name);
        const SkillMoveData& data = move.data();
        // The timeline and the handlers are linked by name alone, so every name a beat lists is
        // looked up in the move's own handlers. The frame number in the report leads to the beat.
        for (const auto& beat : data.timeline)
            for (const auto& name : beat.handlers)
                p.check(data.FindHandler(name) != nullptr, asset, "frame " + std::to_string(beat.frame),
                        "no handler " + inQuotes(name));
        for (const auto& handler : data.handlers)
            for (const auto& call : handler.calls) {
                const std::string field = handler.name;
                // Only the hit and fly calls carry a state name in their text. Other calls use the
                // same field differently, so the operation must be tested before the text is read.
                if (call.op == Op::Hit || call.op == Op::Fly)
                    p.check(std::find(states.begin(), states.end(), call.text) != states.end(), asset, field,
                            "no state " + inQuotes(call.text));
                if (call.op == Op::SelfEffect || call.op == Op::OtherEffect) {
                    // The template name ends at the first comma and the folder is added in front,
                    // so "Spark,1" is looked up as Prefabs/Effect/Spark. A text without a comma is
                    // taken whole.
                    const std::string effect = call.text.substr(0, call.text.find(','));
                    checkTemplate(p, asset, field, "Prefabs/Effect/" + effect);
                }
                if (call.op == Op::Sound) {
                    p.check(!call.sounds.empty(), asset, field, "an empty sound list");
                    // Every clip of the list must exist, not just one, because a single missing
                    // clip would leave the call silent on some occasions only.
                    for (const auto& clip : call.sounds)
                        p.check(engine::Resources::exists("Sound/" + clip, {".wav", ".ogg"}), asset, field,
                                "no clip " + inQuotes(clip));
                }
            }
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

// The school: a roster the mission pool can use (it stops growing at twelve recruited; more would
// collapse it to the first mission), a mission for every place of the largest pool reached, seats the
// dispatch dialog can show, items that exist, and what the school tutorial does: disciple 0 takes
// mission 0 at once, one advert cut finishes it and a refresh is left for the day.
TEST_F(ContentCheck, TheSchoolRosterMissionsAndTutorial) {
    Problems p;
    const std::string path = SchoolManager::kDataPath;
    const auto school = engine::Resources::load<SchoolData>(path);
    // Stops the test here instead of collecting a problem, since everything below reads through
    // this pointer.
    ASSERT_TRUE(school) << path << " is missing";
    const int disciples = static_cast<int>(school->disciple.size());
    const int missions = static_cast<int>(school->mission.size());
    p.check(disciples >= 2 && disciples <= 12, path, "disciple",
            "holds " + std::to_string(disciples) + " disciples instead of 2 to 12");
    // Two lower bounds: a fixed 30 and the pool size for the full roster. The second is computed
    // by the game's own function, so it follows any change to how the pool grows.
    p.check(missions >= 30 && missions >= SchoolManager::MissionPoolSize(disciples), path, "mission",
            "holds " + std::to_string(missions) + " missions, fewer than 30 or than the largest pool");
    p.check(school->maximumDailyRefreshMissionCount >= 1, path, "maximumDailyRefreshMissionCount",
            "no refresh a day");
    p.check(school->missionCutdownTime > 0, path, "missionCutdownTime", "no cooldown");
    p.check(school->addMissionCount_minimum >= 1, path, "addMissionCount_minimum",
            "a refresh may add nothing");
    for (int i = 0; i < disciples; ++i) {
        const auto& d = school->disciple[i];
        const std::string field = "disciple[" + std::to_string(i) + "]";
        p.check(!d.name.empty(), path, field + ".name", "empty");
        p.check(d.addExp > 0 && d.addFighting > 0 && d.initFighting >= 0, path, field,
                "levels cost nothing or add no power");
        // The first disciple has none before it, so the test of the index comes first and keeps i
        // - 1 from reaching below 0. Equal costs are allowed.
        p.check(i == 0 || d.recruitExp >= school->disciple[i - 1].recruitExp, path, field + ".recruitExp",
                "below the one before");
        for (size_t e = 0; e < d.skill.size(); ++e)
            checkEquipmentEffect(p, path, field + ".skill[" + std::to_string(e) + "]", d.skill[e]);
    }
    for (int j = 0; j < missions; ++j) {
        const auto& m = school->mission[j];
        const std::string field = "mission[" + std::to_string(j) + "]";
        p.check(!m.missionName.empty(), path, field + ".missionName", "empty");
        p.check(m.missionPerson >= 1 && m.missionPerson <= 3, path, field + ".missionPerson",
                "not 1 to 3 seats");
        p.check(m.time > 0 && m.addTotalExp > 0 && m.addExp > 0, path, field,
                "takes no time or pays nothing");
        // The place is passed as 1 only to fill the parameter, because an equipment reward returns
        // before the place is looked at.
        if (m.itemType == ItemType::Equip)
            checkFragment(p, path, field + ".equipIdentity", false, m.equipIdentity, m.equipLevel, 1);
        if (m.itemType == ItemType::Skill) {
            // The empty equipment name sends the check to its skill branch, so skillType_small
            // must be 1 to 4. The group is checked here since checkFragment does not look at it.
            p.check(engine::enumIsValid(m.skillType_big), path, field + ".skillType_big", "no group");
            checkFragment(p, path, field + ".skillType_small", false, "", m.equipLevel, m.skillType_small);
        }
    }
    if (disciples > 0 && missions > 0) {
        const auto& first = school->disciple[0];
        const auto& mission = school->mission[0];
        p.check(first.recruitExp == 0, path, "disciple[0].recruitExp", "the first disciple is not free");
        // Level 1 already includes one share of addFighting. With 10 at the start and 5 per level
        // the disciple has 15, so a first mission asking for 16 would block the tutorial.
        p.check(first.initFighting + first.addFighting >= mission.needFighting, path,
                "mission[0].needFighting", "disciple 0 at level 1 cannot take the first mission");
        // A remaining time of exactly 0 counts as finished: a mission of 600 with an advert worth
        // 600 passes, and one worth 599 does not.
        p.check(mission.time - school->watchAdReduceTime <= 0, path, "watchAdReduceTime",
                "one advert does not finish the first mission");
    }
    EXPECT_TRUE(p.empty()) << p.report();
}
