// A scripted player: the shipped game, headless, played through the real main screen as a sensible
// player would (buy when the money suffices, merge equal tiles, equip the strongest, sell the weakest
// when the grid is full, collect what the panels offer, raise stars and inner power when the fragments
// and material suffice, wear the best equipment, challenge a lost boss again once stronger), until a
// stage level is reached or the time runs out. It prints one line every ten levels: game time, wins,
// defeats, money, inner power, the mean merge level of the equipped tiles and the stars of each
// group skill, the table that the content's pacing is measured against (data/README.md).
//
//   scripted_player [--levels 300] [--hours 48] [--seed 1] [--every 10] [--save-to DIR]
//
// With --save-to the game quits at the end as a player's would (it saves) and its saves are copied to
// DIR/Save (the benchmarks' later-game fixture is written so).
//
// With PLAYER_LOG set in the environment the game's log is echoed, and a stall prints the board.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputInjector.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/board/UI_Skill.h"
#include "screens/hud/UI_LevelBar.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    int levels = 300;
    double hours = 48;
    std::uint64_t seed = 1;
    int every = 10;
    std::string saveTo;
};

std::optional<Settings> parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--levels") s.levels = std::atoi(value);
        else if (key == "--hours") s.hours = std::atof(value);
        else if (key == "--seed") s.seed = std::strtoull(value, nullptr, 10);
        else if (key == "--every") s.every = std::max(1, std::atoi(value));
        else if (key == "--save-to") s.saveTo = value;
        else return std::nullopt;
    }
    return s;
}

const std::string kMain = "UI/UI_Main/";
std::string storageSlot(int i) { return kMain + "BoardArea/Storage/" + std::to_string(i); }
std::string equipSlot(int i) { return kMain + "BoardArea/EquipRow/" + std::to_string(i); }

class Player {
public:
    Player(engine::HeadlessHost& host, UI_Main& main) : input_(host), host_(host), main_(main) {}

    // One decision, then the frames it takes.
    void act() {
        if (!onTop()) {
            answerPanel();
            return;
        }
        upgradeSkills();
        raiseInnerPower();
        wearEquipment();
        if (mergeStorage() || mergeIntoRow() || equip() || upgradeRow() || buy() || trashWeakest() || retryBoss()) return;
        host_.runSeconds(0.25);
    }

    // A boss lost: the hero's power then, and when.
    void noteDefeat() {
        defeatPower_ = heroPower();
        defeatTime_ = host_.world().clock().time();
    }

private:
    UI_Shortage& storage() const { return *main_.ui_Shortage; }
    UI_Equipement& row() const { return *main_.ui_Equipement; }
    bool onTop() const { return UIMgr::Instance()->TopUI.get() == &main_; }
    static bool free(const UI_Skill* t) { return t && !t->isDraging() && !t->delayShow() && !t->isDestroy() && !t->isFlying && t->canDrag; }
    bool drag(const std::string& from, const std::string& to) {
        const bool done = input_.drag(from, to, 6);
        host_.runSeconds(0.1);
        return done;
    }

    // A panel over the main screen: its plain answer (collect, confirm the sale), else it is closed.
    void answerPanel() {
        UIBase* top = UIMgr::Instance()->TopUI.get();
        if (!top) return;
        const std::string& name = top->Identity;
        if (name == "UI_OffLine") input_.click("UI/UI_OffLine/Card/getButton");
        // The only sale that asks is one the player chose (the grid was full), so it is confirmed.
        else if (name == "UI_TrashConfrim") input_.click("UI/UI_TrashConfrim/Card/ConfrimBtn");
        // No adverts: the revive offer is refused, so the defeat stands and the level before is replayed.
        else if (name == "UI_Reborn") input_.click("UI/UI_Reborn/Card/backButton");
        else UIMgr::Instance()->CloseUI(name);
        host_.runSeconds(2);
    }

    bool mergeStorage() {
        if (storage().isAutoMerge) return false;
        for (const auto& [a, ta] : storage().shortageSkills)
            for (const auto& [b, tb] : storage().shortageSkills)
                if (a < b && free(ta.get()) && free(tb.get()) && ta->groupType == tb->groupType && ta->Level == tb->Level)
                    return drag(storageSlot(a), storageSlot(b)) && (host_.runSeconds(1.1), true);
        return false;
    }
    bool mergeIntoRow() {
        for (const auto& [a, ta] : storage().shortageSkills)
            for (const auto& [b, tb] : row().equipSkills)
                if (free(ta.get()) && free(tb.get()) && ta->groupType == tb->groupType && ta->Level == tb->Level)
                    return drag(storageSlot(a), equipSlot(b)) && (host_.runSeconds(1.1), true);
        return false;
    }
    // The strongest stored tile.
    std::optional<int> strongest() const {
        std::optional<int> best;
        for (const auto& [slot, tile] : storage().shortageSkills)
            if (free(tile.get()) && (!best || tile->Level > storage().SkillAt(*best)->Level)) best = slot;
        return best;
    }
    bool equip() {
        const auto best = strongest();
        if (!best) return false;
        for (int s = 0; s < row().SlotCount; ++s)
            if (row().isSlotEmpty(s)) return drag(storageSlot(*best), equipSlot(s));
        return false;
    }
    bool upgradeRow() {
        const auto best = strongest();
        if (!best) return false;
        std::optional<int> weakest;
        for (const auto& [slot, tile] : row().equipSkills)
            if (free(tile.get()) && (!weakest || tile->Level < row().SkillAt(*weakest)->Level)) weakest = slot;
        if (!weakest || row().SkillAt(*weakest)->Level >= storage().SkillAt(*best)->Level) return false;
        return drag(storageSlot(*best), equipSlot(*weakest));
    }
    bool buy() {
        const auto* player = GameManager::Instance()->GetPlayerData();
        const auto price = GameConfigMgr::Instance()->FindBuyData(player->buyLevel);
        if (!price || player->GetMoney() < price->BuyCost || storage().GetFirstEmptySlot() < 0) return false;
        input_.click(kMain + "BoardArea/BuySkillButton");
        host_.runSeconds(0.1);
        return true;
    }
    // The skill book is not built yet: spend the fragments as its upgrade button does (one star per
    // press, then a save), and activate the group skill that now hits hardest, as its activate button.
    void upgradeSkills() {
        bool changed = false;
        for (const auto type : {SkillGroupData::GroupType::A, SkillGroupData::GroupType::B, SkillGroupData::GroupType::C}) {
            SkillGroup* group = GameManager::Instance()->GetSkillGroup(type);
            if (!group) continue;
            const int count = static_cast<int>(group->skillStarLevel.size());
            for (int i = 0; i < count; ++i)
                while (group->canLevelUp(i)) {
                    group->SkillLevelUp(i);
                    GameManager::Instance()->Save();
                    changed = true;
                }
            int best = group->groupIndex;
            for (int i = 0; i < count; ++i) {
                const auto* row = group->GetSingleSkillData(i);
                const auto* held = group->GetSingleSkillData(best);
                if (group->isGroupUnlock(i) && row && (!held || !group->isGroupUnlock(best) || row->BaseAttack > held->BaseAttack))
                    best = i;
            }
            if (best != group->groupIndex && group->ChangeGroupIndex(best)) changed = true;
        }
        if (changed) host_.runSeconds(0.1);
    }
    // The inner-power panel is not built yet: its level-up button calls the game's level-up.
    void raiseInnerPower() {
        bool raised = false;
        while (GameManager::Instance()->BuyLevelUp()) raised = true;
        if (raised) host_.runSeconds(0.1);
    }
    // The equipment panel is not built yet: wear a bag piece that beats the worn one of its kind, as
    // its wear button does (the worn one goes back to the bag).
    void wearEquipment() {
        GameManager* game = GameManager::Instance();
        const GameManager::AdditionSaveData* bag = game->GetAdditionData();
        if (!bag || !game->HeroEquipment()) return;
        for (const std::string& text : bag->shortageEquipments) {
            const auto piece = PlayerEquipment::FromSaveString(text);
            if (!piece || !piece->isConfigured()) continue;
            const PlayerEquipment* worn = game->GetCurEquipment(piece->equipmentData->equipmentTpye);
            if (worn && worth(*worn) >= worth(*piece)) continue;
            const std::optional<PlayerEquipment> old = worn ? std::optional<PlayerEquipment>(*worn) : std::nullopt;
            game->RemoveEquipment(*piece, false);
            if (old) {
                game->UnuseEquipment(*old);
                game->GainEquipment(*old, false);
            }
            game->UseEquipment(*piece);
            host_.runSeconds(0.1);
            return;
        }
    }
    // A piece's first effect: the same kind for every piece of a type, growing with set and quality.
    static double worth(const PlayerEquipment& piece) {
        const auto* setup = piece.qualitySetup();
        if (!setup || setup->equipmentEffects.empty() || setup->equipmentEffects.front().effectParams.empty()) return 0;
        return std::atof(setup->equipmentEffects.front().effectParams.front().c_str());
    }

    // After a lost boss the strip offers a new challenge; take it once the hero's power has grown a
    // tenth, or after five minutes of the level before.
    bool retryBoss() {
        UI_LevelBar* bar = main_.uiLevelBar.get();
        UI_LevelBar::LevelItem* item = bar ? bar->GetBossLevelItem() : nullptr;
        engine::Button* button = item ? item->challengeBossButton.get() : nullptr;
        if (!button) return false;
        const double now = host_.world().clock().time();
        if (heroPower() < defeatPower_ * 1.1 && now - defeatTime_ < 300) return false;
        input_.clickAt(engine::InputInjector::screenPointOf(button->gameObject()));
        host_.runSeconds(0.1);
        return true;
    }
    static double heroPower() {
        const CControler* hero = BattleManager::Instance()->playerCtl.get();
        const CStatus* status = hero ? hero->Status() : nullptr;
        return status ? status->battlePower : 0;
    }

    // A full grid with nothing to merge: sell the weakest tile, but keep fresh tiles of the buy level
    // while others are there, so the next purchases still find partners (selling each new purchase
    // would jam the grid for good).
    bool trashWeakest() {
        if (!storage().isFull()) return false;
        const int fresh = GameManager::Instance()->GetPlayerData()->buyLevel;
        std::optional<int> weakest;
        const auto rank = [fresh](const UI_Skill& t) { return t.Level <= fresh ? 1000 + t.Level : t.Level; };
        for (const auto& [slot, tile] : storage().shortageSkills)
            if (free(tile.get()) && (!weakest || rank(*tile) < rank(*storage().SkillAt(*weakest)))) weakest = slot;
        return weakest && drag(storageSlot(*weakest), kMain + "BoardArea/TrashCan");
    }

    engine::InputInjector input_;
    engine::HeadlessHost& host_;
    UI_Main& main_;
    double defeatPower_ = 0;
    double defeatTime_ = 0;
};

std::string stars(SkillGroupData::GroupType type) {
    const SkillGroup* group = GameManager::Instance()->GetSkillGroup(type);
    std::string out;
    if (group)
        for (size_t i = 0; i < group->skillStarLevel.size(); ++i) {
            if (i) out += '/';
            out += std::to_string(group->GetStarLevel(static_cast<int>(i)));
        }
    return out;
}

// The mean merge level of the equipped tiles.
double rowLevel(const UI_Main& main) {
    const auto& tiles = main.ui_Equipement->equipSkills;
    double sum = 0;
    int count = 0;
    for (const auto& [slot, tile] : tiles)
        if (tile) sum += tile->Level, ++count;
    return count ? sum / count : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto settings = parse(argc, argv);
    if (!settings) {
        std::fprintf(stderr, "usage: scripted_player [--levels N] [--hours H] [--seed S] [--every N] [--save-to DIR]\n");
        return 2;
    }
    engine::Log::setEcho(std::getenv("PLAYER_LOG") != nullptr);
    const fs::path folder = fs::temp_directory_path() / ("wuxia-player-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Save");
    // A new game's record that has seen the opening: its storage level and starting money as a new
    // record has them (a record read from a file takes what it lacks from the plain defaults).
    engine::Files::writeText(folder / "Save" / "playerData.json",
                             R"(0{"opLoaded":1,"shortageLevel":5,"saveMoney":"100"})");

    AppOptions options;
    options.headless = true;
    options.seed = settings->seed;
    options.dataDir = folder.string();
    options.resources = std::string(WUXIA_SOURCE_DIR) + "/data";
    int status = 0;
    {
        GameApp app(options);
        engine::HeadlessHost host(app.world());
        app.start();
        const bool shown = host.runUntil(
            [] { return UIMgr::HasInstance() && UIMgr::Instance()->FindUI<UI_Main>("UI_Main") &&
                        UIMgr::Instance()->FindUI<UI_Main>("UI_Main")->ui_Shortage; },
            600);
        UI_Main* main = shown ? UIMgr::Instance()->FindUI<UI_Main>("UI_Main") : nullptr;
        if (!main) {
            std::fprintf(stderr, "the main screen did not open\n");
            status = 1;
        } else {
            Player player(host, *main);
            const auto* record = GameManager::Instance()->GetPlayerData();
            const BattleManager* battle = BattleManager::Instance();
            int defeatsSeen = 0, reported = 0;
            std::printf("level\tminutes\twins\tdefeats\tmoney\tinner\tmerge\tstarsA\tstarsB\tstarsC\n");
            const double limit = settings->hours * 3600;
            double lastProgress = 0;
            int lastLevel = record->maxPassedSceneLevel;
            while (record->maxPassedSceneLevel < settings->levels && app.world().clock().time() < limit) {
                player.act();
                if (battle->defeats() != defeatsSeen) {
                    defeatsSeen = battle->defeats();
                    player.noteDefeat();
                }
                const double now = app.world().clock().time();
                if (record->maxPassedSceneLevel != lastLevel) {
                    lastLevel = record->maxPassedSceneLevel;
                    lastProgress = now;
                }
                // Without a fight that advances, the climb stops; say so rather than wait for the limit.
                if (now - lastProgress > 1800) {
                    std::fprintf(stderr, "no stage level passed in 30 minutes of play at level %d\n", lastLevel);
                    if (std::getenv("PLAYER_LOG")) {
                        for (const auto& [slot, tile] : main->ui_Shortage->shortageSkills)
                            std::fprintf(stderr, "storage %d: %d %d\n", slot, tile ? static_cast<int>(tile->groupType) : -1, tile ? tile->Level : -1);
                        for (const auto& [slot, tile] : main->ui_Equipement->equipSkills)
                            std::fprintf(stderr, "row %d: %d %d\n", slot, tile ? static_cast<int>(tile->groupType) : -1, tile ? tile->Level : -1);
                    }
                    status = 3;
                    break;
                }
                if (record->maxPassedSceneLevel >= reported + settings->every) {
                    reported = record->maxPassedSceneLevel / settings->every * settings->every;
                    std::printf("%d\t%.1f\t%d\t%d\t%.3g\t%d\t%.1f\t%s\t%s\t%s\n", record->maxPassedSceneLevel, now / 60, battle->wins(),
                                battle->defeats(), record->GetMoney(), record->buyLevel, rowLevel(*main), stars(SkillGroupData::GroupType::A).c_str(),
                                stars(SkillGroupData::GroupType::B).c_str(), stars(SkillGroupData::GroupType::C).c_str());
                    std::fflush(stdout);
                }
            }
        }
        if (!settings->saveTo.empty() && status == 0) {
            app.quit();  // saves, and waits until the saves are on the disk
            const fs::path to = fs::path(settings->saveTo) / "Save";
            std::error_code error;
            fs::create_directories(to, error);
            for (const char* name : {"playerData.json", "additionData.json"})
                if (!error) fs::copy_file(folder / "Save" / name, to / name, fs::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "cannot write the saves to %s: %s\n", to.c_str(), error.message().c_str());
                status = 1;
            }
        }
    }
    fs::remove_all(folder);
    return status;
}
