// A scripted player: the shipped game, headless, played through the real main screen as a sensible
// player would (buy when the money suffices, merge equal tiles, equip the strongest, sell the weakest
// when the grid is full, collect what the panels offer, raise stars and inner power in the skill book
// when it allows, wear the best equipment, dissolve and recycle the rest and upgrade what is worn
// through the bag, challenge a lost boss again once stronger, tap through the reward boxes, open the
// shop's boxes and take its free pieces), until a
// stage level is reached or the time runs out. It prints one line every ten levels: game time, wins,
// defeats, money, inner power, the mean merge level of the equipped tiles, the stars of each group
// skill and the equipment's attack and health multipliers, the table that the content's pacing is
// measured against (data/README.md).
//
//   scripted_player [--levels 300] [--hours 48] [--seed 1] [--every 10] [--adverts 1] [--save-to DIR]
//
// With --adverts 1 the player also takes every advert offer (the simulated adverts finish): the boosts
// whenever one has run out, random money and level-ups, the sign-in twice over and the revive.
// With --save-to the game quits at the end as a player's would (it saves) and its saves are copied to
// DIR/Save (the benchmarks' later-game fixture is written so).
//
// With PLAYER_LOG set in the environment the game's log is echoed, and a stall prints the board.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveJsonWriter.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"
#include "engine/time/ClockSource.h"
#include "engine/time/StableClock.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputInjector.h"
#include "engine/ui/ScrollRect.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/challenge/UI_ChallengeManager.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "features/equipment/EquipItem.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/equipment/UI_EquipDetail.h"
#include "features/equipment/UI_Pack.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_ChooseDisciple.h"
#include "features/school/UI_SchoolMain.h"
#include "features/story/UI_Story.h"
#include "screens/board/UI_Skill.h"
#include "screens/hud/UI_LevelBar.h"
#include "screens/main/UI_Main.h"
#include "screens/rewards/UI_Reward.h"
#include "screens/shop/UI_Treasure.h"
#include "screens/skills/UI_OpSkill.h"
#include "screens/skills/UI_Quality.h"
#include "screens/skills/UI_SkillDetail.h"
#include "screens/skills/UI_Skills.h"
#include "skills/SkillGroup.h"
#include "tutorials/GuideManager.h"
#include "tutorials/guides/GuidePanel.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    int levels = 300;
    double hours = 48;
    std::uint64_t seed = 1;
    int every = 10;
    bool adverts = false;
    std::string saveTo;
};

std::optional<Settings> parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--levels")
            s.levels = std::atoi(value);
        else if (key == "--hours")
            s.hours = std::atof(value);
        else if (key == "--seed")
            s.seed = std::strtoull(value, nullptr, 10);
        else if (key == "--every")
            s.every = std::max(1, std::atoi(value));
        else if (key == "--adverts")
            s.adverts = std::atoi(value) != 0;
        else if (key == "--save-to")
            s.saveTo = value;
        else
            return std::nullopt;
    }
    return s;
}

const std::string kMain = "UI/UI_Main/";
const std::string kPack = "UI/UI_Pack/";
const std::string kDetail = "UI/UI_EquipDetail/";
// Taps of one kind in one visit of the bag, should a panel not answer as expected.
constexpr int kTapsAtMost = 40;
std::string storageSlot(int i) {
    return kMain + "BoardArea/Storage/" + std::to_string(i);
}
std::string equipSlot(int i) {
    return kMain + "BoardArea/EquipRow/" + std::to_string(i);
}

// The challenge, at every tenth stage level once it opens, entered by the pointer during a stage fight:
// the first map left to play is chosen on the map list, its next stages fought with the five skills of
// the highest stars until one is lost, and a map's box opened once its five stages are won. The stage
// level at which each stage first fell is kept for the table at the end.
class ChallengePlayer {
public:
    ChallengePlayer(engine::InputInjector& input, engine::HeadlessHost& host) : input_(input), host_(host) {}

    // True when the player went into the challenge (the main screen is on top again afterwards).
    bool visit() {
        const auto* record = GameManager::Instance()->GetPlayerData();
        const auto config = GameConfigMgr::Instance()->gameConfig();
        const int L = record->maxPassedSceneLevel;
        if (!config || L < config->unlockChallengeLevel || L < nextVisit_) return false;
        if (!BattleManager::Instance()->isUnderGroupBattle()) return false;
        nextVisit_ = (L / 10 + 1) * 10;
        input_.click(kMain + "BottomButtons/ChallengeButton");
        host_.runSeconds(0.5);
        if (const auto* maps = shownPanel<UI_ChallengeManager>("UI_ChallengeManager")) {
            playMaps(*maps, L);
            input_.click("UI/UI_ChallengeManager/Frame/BtnBack");
            host_.runSeconds(1);
        }
        return true;
    }

    // One row per map: where it opens and the stage level at which each stage first fell.
    void report() const {
        std::printf("\nchallenge map\topens at\tstage 1\tstage 2\tstage 3\tstage 4\tstage 5\tprogress\n");
        const auto& maps = GameConfigMgr::Instance()->ChallengeDatas;
        for (size_t m = 0; m < maps.size(); ++m) {
            std::printf("%zu\t%d", m + 1, maps[m].unlockLevel);
            for (size_t s = 0; s < 5; ++s) {
                const int level = m < fell_.size() ? fell_[m][s] : 0;
                level ? std::printf("\t%d", level) : std::printf("\t-");
            }
            std::printf("\t%d\n", UI_ChallengeManager::Progress(static_cast<int>(m)));
        }
    }

private:
    template <class T>
    static const T* shownPanel(const char* name) {
        const T* panel = UIMgr::Instance()->FindUI<T>(name);
        return panel && panel->gameObject().activeSelf() ? panel : nullptr;
    }

    void playMaps(const UI_ChallengeManager& maps, int L) {
        const auto& all = GameConfigMgr::Instance()->ChallengeDatas;
        for (int round = 0; round < 12; ++round) {
            int m = 0;
            while (m < static_cast<int>(all.size()) && UI_ChallengeManager::Progress(m) >= 6) ++m;
            if (m >= static_cast<int>(all.size()) || !UI_ChallengeManager::CanChoose(m)) return;
            if (maps.CurMapIndex() != m) {
                const std::string item =
                    "UI/UI_ChallengeManager/Frame/MapList/MapGroup/Map_" + std::to_string(m);
                // A map beyond the screen's edge is dragged into view first.
                const float width = static_cast<float>(engine::Screen::width());
                for (int i = 0; i < 4; ++i) {
                    const auto at = input_.screenPointOf(item);
                    if (!at || at->x < width * 0.9f) break;
                    input_.dragBetween({width * 0.7f, at->y}, {width * 0.2f, at->y}, 10);
                    host_.runSeconds(0.5);
                }
                input_.click(item);
                host_.runSeconds(0.3);
                if (maps.CurMapIndex() != m) return;
            }
            const int r = UI_ChallengeManager::Progress(m);
            if (r == 5) {
                openBox();
                continue;
            }
            if (!fight(m, r, L)) return;
        }
    }

    void openBox() {
        input_.click("UI/UI_ChallengeManager/Frame/ChallengeGroup/Box");
        host_.runSeconds(0.5);
        for (int i = 0; i < 60; ++i) {
            auto* box = UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward");
            if (!box || !box->gameObject().activeSelf()) break;
            if (engine::Button* next = box->NextTap())
                input_.clickAt(engine::InputInjector::screenPointOf(next->gameObject()));
            host_.runSeconds(0.5);
        }
        host_.runSeconds(1);
    }

    // The stage r + 1 of map m; true when it was won.
    bool fight(int m, int r, int L) {
        input_.click("UI/UI_ChallengeManager/Frame/ChallengeGroup/Stage" + std::to_string(r + 1));
        host_.runSeconds(0.3);
        const UI_ChallengeMode* panel = shownPanel<UI_ChallengeMode>("UI_ChallengeMode");
        if (!panel || !panel->ui_Shortage) return false;
        // The five tiles of the highest stars, in the grid's order among equals.
        std::vector<int> slots;
        for (const auto& [slot, tile] : panel->ui_Shortage->shortageSkills)
            if (tile) slots.push_back(slot);
        std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
            return panel->ui_Shortage->SkillAt(a)->Level > panel->ui_Shortage->SkillAt(b)->Level;
        });
        for (size_t k = 0; k < slots.size() && k < 5; ++k) {
            input_.drag("UI/UI_ChallengeMode/Board/Storage/" + std::to_string(slots[k]),
                        "UI/UI_ChallengeMode/Board/EquipRow/" + std::to_string(k), 6);
            host_.runSeconds(0.1);
        }
        input_.click("UI/UI_ChallengeMode/Board/BtnBattle");
        for (double t = 0; t < 600; t += 0.5) {
            if (shownPanel<UIBase>("UI_ChallengeWin") || shownPanel<UIBase>("UI_ChallengeLose")) break;
            host_.runSeconds(0.5);
        }
        if (shownPanel<UIBase>("UI_ChallengeWin")) {
            if (fell_.size() <= static_cast<size_t>(m)) fell_.resize(static_cast<size_t>(m) + 1);
            if (!fell_[static_cast<size_t>(m)][static_cast<size_t>(r)])
                fell_[static_cast<size_t>(m)][static_cast<size_t>(r)] = L;
            input_.click("UI/UI_ChallengeWin/Card/BtnGet");
            host_.runSeconds(1);
            return true;
        }
        // A fight that does not end in ten minutes is given up.
        if (!shownPanel<UIBase>("UI_ChallengeLose")) {
            input_.click("UI/UI_ChallengeMode/Board/BtnBack");
            host_.runSeconds(0.5);
        }
        input_.click("UI/UI_ChallengeLose/Card/BtnBack");
        host_.runSeconds(0.5);
        return false;
    }

    engine::InputInjector& input_;
    engine::HeadlessHost& host_;
    int nextVisit_ = 0;
    std::vector<std::array<int, 5>> fell_;
};

class Player {
public:
    Player(engine::HeadlessHost& host, UI_Main& main, bool adverts)
        : input_(host), host_(host), main_(main), adverts_(adverts) {}

    // One decision, then the frames it takes.
    void act() {
        if (followGuide()) return;
        if (!onTop()) {
            answerPanel();
            return;
        }
        if (challenge_.visit()) return;
        useSkillBook();
        tendEquipment();
        if (readStory() || tendMeridians() || tendSchool()) return;
        if (takeOffer() || mergeStorage() || mergeIntoRow() || equip() || upgradeRow() || buy() ||
            trashWeakest() || retryBoss() || visitShop())
            return;
        host_.runSeconds(0.25);
    }

    // Story steps read so far.
    int storySteps() const { return storySteps_; }
    const ChallengePlayer& challenge() const { return challenge_; }

    // A boss lost: the hero's power then, and when.
    void noteDefeat() {
        defeatPower_ = heroPower();
        defeatTime_ = host_.world().clock().time();
    }

private:
    UI_Shortage& storage() const { return *main_.ui_Shortage; }
    UI_Equipement& row() const { return *main_.ui_Equipement; }
    bool onTop() const { return UIMgr::Instance()->TopUI.get() == &main_; }
    static bool free(const UI_Skill* t) {
        return t && !t->isDraging() && !t->delayShow() && !t->isDestroy() && !t->isFlying && t->canDrag;
    }
    bool drag(const std::string& from, const std::string& to) {
        const bool done = input_.drag(from, to, 6);
        host_.runSeconds(0.1);
        return done;
    }

    // A tutorial's finger, followed: the tap or the drag it shows, else the tutorial is waited for (it
    // points, or shows a result, for a while). A reward box it opened is tapped through. True while a
    // tutorial is open.
    bool followGuide() {
        if (!GuideManager::HasInstance() || !GuideManager::Instance()->inGuide()) return false;
        UIBase* top = UIMgr::Instance()->TopUI.get();
        if (auto* box = dynamic_cast<UI_Reward*>(top)) {
            answerRewardBox(*box);
            return true;
        }
        auto* guide = dynamic_cast<GuidePanel*>(top);
        if (!guide) {
            // A panel the tutorial opened under itself, or a pop-up over it: its own answer, never a close.
            if (auto* school = dynamic_cast<UI_SchoolMain*>(top)) nameSchool(*school);
            host_.runSeconds(0.25);
            return true;
        }
        if (guide->dragFrom() && guide->dragTo()) {
            input_.dragBetween(engine::InputInjector::screenPointOf(*guide->dragFrom()),
                               engine::InputInjector::screenPointOf(*guide->dragTo()), 6);
            host_.runSeconds(0.5);
        } else if (engine::SceneObject* target = guide->tapTarget()) {
            input_.clickAt(engine::InputInjector::screenPointOf(*target));
            host_.runSeconds(0.25);
        } else {
            host_.runSeconds(0.25);
        }
        return true;
    }

    // A panel over the main screen: its plain answer (collect, confirm the sale), else it is closed.
    void answerPanel() {
        UIBase* top = UIMgr::Instance()->TopUI.get();
        if (!top) return;
        const std::string& name = top->Identity;
        if (name == "UI_OffLine") input_.click("UI/UI_OffLine/Card/getButton");
        // The only sale that asks is one the player chose (the grid was full), so it is confirmed.
        else if (name == "UI_TrashConfrim")
            input_.click("UI/UI_TrashConfrim/Card/ConfrimBtn");
        // Without adverts the revive offer is refused, so the defeat stands and the level before is replayed.
        else if (name == "UI_Reborn")
            input_.click(adverts_ ? "UI/UI_Reborn/Card/rebornButton" : "UI/UI_Reborn/Card/backButton");
        else if (name == "UI_SignIn")
            input_.click(adverts_ ? "UI/UI_SignIn/Card/doubleGetButton" : "UI/UI_SignIn/Card/getButton");
        // The offers below open only when the player took them, so for their advert.
        else if (name == "UI_AdPop")
            input_.click("UI/UI_AdPop/Card/btnAd");
        else if (name == "UI_RandomMoney")
            input_.click("UI/UI_RandomMoney/Card/getButton");
        else if (name == "UI_RandomLvUp")
            input_.click("UI/UI_RandomLvUp/Card/getButton");
        else if (auto* box = dynamic_cast<UI_Reward*>(top))
            return answerRewardBox(*box);
        else if (auto* shop = dynamic_cast<UI_Treasure*>(top))
            return answerShop(*shop);
        // A new skill is looked at and taken.
        else if (name == "UI_NewSkill")
            input_.click("UI/UI_NewSkill/Card/uiGetButton");
        // The challenge tutorial leaves its first stage set up: the player goes back, and the challenge
        // visits play it.
        else if (name == "UI_ChallengeMode")
            input_.click("UI/UI_ChallengeMode/Board/BtnBack");
        else if (name == "UI_ChallengeManager")
            input_.click("UI/UI_ChallengeManager/Frame/BtnBack");
        else
            UIMgr::Instance()->CloseUI(name);
        host_.runSeconds(2);
    }
    // The shop, once its button shows, every ten minutes of play: the adverts (which the simulated
    // service finishes) and the boxes the coins pay for, then today's free pieces.
    bool visitShop() {
        engine::Button* button = main_.ShopButton.get();
        const double now = host_.world().clock().time();
        if (!button || !button->gameObject().activeInHierarchy() || now - lastShopVisit_ < 600) return false;
        lastShopVisit_ = now;
        shopPresses_ = 0;
        input_.click(kMain + "BottomButtons/ShopButton");
        host_.runSeconds(0.5);
        return true;
    }
    void answerShop(UI_Treasure& shop) {
        const auto* player = GameManager::Instance()->GetPlayerData();
        // A press that changes nothing (no advert to show) is not pressed for ever.
        if (++shopPresses_ <= 12) {
            for (TreasureInfo* row : shop.gameObject().getComponentsInChildren<TreasureInfo>()) {
                if (!row->treasure || !row->btnBuy || !row->btnBuy->interactable()) continue;
                const TreasureData& box = *row->treasure;
                const size_t slot = static_cast<size_t>(std::max(0, box.boxId));
                const int used = slot < player->BoxAdCount.size() ? player->BoxAdCount[slot] : box.adCount;
                const bool byCoins =
                    box.awardMethod == TreasureData::AwardType::COSTGEM ||
                    (box.awardMethod == TreasureData::AwardType::WATCHTHENCOST && used >= box.adCount);
                if (byCoins && player->GetCoin() < box.costCount) continue;
                input_.clickAt(engine::InputInjector::screenPointOf(row->btnBuy->gameObject()));
                host_.runSeconds(2.5);  // the advert, then the box drops in (or the coins fly)
                return;
            }
            for (UI_Reward_Treasure* card : shop.gameObject().getComponentsInChildren<UI_Reward_Treasure>()) {
                if (!card->ADGet || !card->ADGet->gameObject().activeInHierarchy()) continue;
                input_.clickAt(engine::InputInjector::screenPointOf(card->ADGet->gameObject()));
                host_.runSeconds(0.5);
                return;
            }
        }
        UIMgr::Instance()->CloseUI(shop.Identity);
        host_.runSeconds(0.5);
    }
    // The reward box: a tap on each card as it waits, then collect, which leads on to the next level.
    void answerRewardBox(UI_Reward& box) {
        if (engine::Button* next = box.NextTap())
            input_.clickAt(engine::InputInjector::screenPointOf(next->gameObject()));
        host_.runSeconds(0.5);
    }

    // A story showing is ready: read the step, take a choice drawn from the seeded source (the rewind
    // button on a final step), wait for the coins and continue.
    bool readStory() {
        GameManager* game = GameManager::Instance();
        const auto* record = game->GetPlayerData();
        const auto config = GameConfigMgr::Instance()->gameConfig();
        if (!config || record->maxPassedSceneLevel < config->unlockPlotLevel || record->storyShowCount <= 0 ||
            game->GetStoryShowRestTime() >= UI_Story::CooldownTolerance)
            return false;
        input_.click(kMain + "BottomButtons/MissionButton");
        host_.runSeconds(0.5);
        const UI_Story* story = UIMgr::Instance()->FindUI<UI_Story>("UI_Story");
        if (!story || !story->gameObject().activeSelf() || !story->ShownStep()) return false;
        if (!story->ShownStep()->IsFinal()) {
            input_.click(engine::Random::range(0, 2) == 0 ? "UI/UI_Story/Card/btnPlayA"
                                                          : "UI/UI_Story/Card/btnPlayB");
            host_.runSeconds(2.5);
        }
        input_.click("UI/UI_Story/Card/btnEnd");
        host_.runSeconds(2.5);
        ++storySteps_;
        return true;
    }

    // The meridians: collect a finished meditation, start the next while the day has some, and open
    // points while the power pays for them, all on the panel by the pointer.
    bool tendMeridians() {
        GameManager* game = GameManager::Instance();
        const auto config = GameConfigMgr::Instance()->gameConfig();
        const GameManager::AdditionSaveData* record = game->GetAdditionData();
        if (!config || !record || game->GetPlayerData()->maxPassedSceneLevel < config->unlockAcupointLevel)
            return false;
        const bool collect = record->inGainAcuPower && game->GetGainAcuRestTime() <= 0;
        const bool start =
            !record->inGainAcuPower && record->gainAcuPowerCount < config->GetDayGainAcuCount();
        if (!collect && !start && record->acuPower < nextPointCost_) return false;
        input_.click(kMain + "BottomButtons/AcupointsButton");
        host_.runSeconds(0.5);
        const UI_Acupoints* panel = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
        if (!panel || !panel->gameObject().activeSelf()) return false;
        const std::string tab = "UI/UI_Acupoints/Frame/";
        if (collect) {
            input_.click(tab + "GainPowerPanel/GainButton");
            host_.runSeconds(0.5);
        }
        if (!record->inGainAcuPower && record->gainAcuPowerCount < config->GetDayGainAcuCount()) {
            input_.click(tab + "GainPowerPanel/DoGainPowerButton");
            host_.runSeconds(0.25);
        }
        input_.click(tab + "GainAcuButton");
        host_.runSeconds(0.25);
        for (int i = 0; i < kTapsAtMost; ++i) {
            const auto line = GameConfigMgr::Instance()->FindAcupointsData(panel->CurAcuUid());
            const int point = panel->CurPointIndex();
            nextPointCost_ =
                line && !game->AllAcupointsUnlock() && point < static_cast<int>(line->acupoints.size())
                    ? line->acupoints[static_cast<size_t>(point)].needMat
                    : std::numeric_limits<double>::infinity();
            const bool usable = panel->gainPointButton && panel->gainPointButton->interactable();
            if (!usable || record->acuPower < nextPointCost_) break;
            input_.click(tab + "GainAcuPanel/gainPointButton");
            host_.runSeconds(0.75);
        }
        input_.click(tab + "BackButton");
        host_.runSeconds(0.25);
        return true;
    }

    // The naming panel that covers the school on the first visit: a name typed and confirmed.
    void nameSchool(const UI_SchoolMain& panel) {
        if (!panel.schoolNamePanel || !panel.schoolNamePanel->activeInHierarchy()) return;
        const std::string card = "UI/UI_SchoolMain/SchoolNamePanel/Card/";
        input_.click(card + "schoolName_if");
        input_.type("青云门");
        input_.click(card + "confirm_btn");
        host_.runSeconds(0.25);
    }

    // The school, every two minutes of play once it opens: name it, recruit whom the prestige allows,
    // raise the levels the experience pays for, collect finished missions, send the strongest idle
    // disciples on the waiting missions they can win, and draw new missions while few wait; all on the
    // panel by the pointer.
    bool tendSchool() {
        const auto config = GameConfigMgr::Instance()->gameConfig();
        const double now = host_.world().clock().time();
        if (!config ||
            GameManager::Instance()->GetPlayerData()->maxPassedSceneLevel < config->unlockSchoolLevel ||
            now - lastSchoolVisit_ < 120)
            return false;
        lastSchoolVisit_ = now;
        input_.click(kMain + "BottomButtons/SchoolButton");
        host_.runSeconds(0.5);
        UI_SchoolMain* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>("UI_SchoolMain");
        if (!panel || !panel->gameObject().activeSelf()) return false;
        const std::string root = "UI/UI_SchoolMain/";
        nameSchool(*panel);
        for (int i = 0; i < kTapsAtMost; ++i) {
            engine::SceneObject* button = nullptr;
            for (const auto& row : panel->GetDiscipleList())
                for (const char* name : {"Recruit_btn", "Upgrade_btn"})
                    if (engine::SceneObject* b = row ? row->findDeep(name) : nullptr; !button && tappable(b))
                        button = b;
            if (!button) break;
            tapInList(*button);
        }
        input_.click(root + "Frame/task_btn");
        host_.runSeconds(0.25);
        for (int i = 0; i < kTapsAtMost; ++i) {
            engine::SceneObject* get = firstTappable(panel->MissionContent(), "Get_btn");
            if (!get) break;
            tapInList(*get);
            input_.click(root + "AwardInfoPanel/Card/Confirm_btn");
            host_.runSeconds(0.5);
        }
        dispatchMissions(*panel);
        const SchoolSavaData* school = SchoolManager::Save();
        const SchoolManager* rules = SchoolManager::Instance();
        const auto waiting = [school] {
            return std::count_if(school->eachMissionInfo.begin(), school->eachMissionInfo.end(),
                                 [](const MissionSavaData& m) { return m.missionState == 0; });
        };
        // A refresh past the day's count asks for an advert: only a player who takes adverts presses it.
        if (school && rules->data && waiting() < 6 &&
            tappable(panel->refreshMission_btn ? &panel->refreshMission_btn->gameObject() : nullptr) &&
            (adverts_ || school->dailyRefreshMissionCount < rules->data->maximumDailyRefreshMissionCount)) {
            input_.click(root + "Frame/MissionPanel/refreshMission_btn");
            host_.runSeconds(0.5);
            dispatchMissions(*panel);
        }
        input_.click(root + "Frame/back_btn");
        host_.runSeconds(0.25);
        return true;
    }
    static bool tappable(const engine::SceneObject* o) {
        const auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        return button && o->activeInHierarchy() && button->interactable();
    }
    static engine::SceneObject* firstTappable(const engine::RectTransform* content, const char* name) {
        for (int k = 0; content && k < content->gameObject().childCount(); ++k)
            if (engine::SceneObject* b = content->gameObject().child(k)->findDeep(name); tappable(b))
                return b;
        return nullptr;
    }
    // A tap on a row's widget, once its list has been scrolled to show the row.
    void tapInList(const engine::SceneObject& widget) {
        engine::SceneObject* row = widget.parent();
        while (row && row->parent() && !row->parent()->getComponent<engine::GridLayoutGroup>())
            row = row->parent();
        auto* list = row ? row->getComponentInParent<engine::ScrollRect>() : nullptr;
        const auto* grid =
            row && row->parent() ? row->parent()->getComponent<engine::GridLayoutGroup>() : nullptr;
        if (list && grid && list->content() && list->viewport()) {
            const float pitch = grid->cellSize().y + grid->spacing().y;
            const float room = list->content()->rect().height - list->viewport()->rect().height;
            if (room > 0)
                list->setVerticalNormalizedPosition(1 -
                                                    std::clamp(row->siblingIndex() * pitch / room, 0.f, 1.f));
            host_.runFrames(1);
        }
        input_.clickAt(engine::InputInjector::screenPointOf(widget));
        host_.runSeconds(0.25);
    }
    // Each waiting mission that the idle disciples can win: the strongest are seated until the power
    // suffices, then it begins.
    void dispatchMissions(UI_SchoolMain& panel) {
        SchoolManager* rules = SchoolManager::Instance();
        const std::string dialog = "UI/UI_SchoolMain/UI_ChooseDisciplePanel/";
        for (int tries = 0; tries < kTapsAtMost; ++tries) {
            const SchoolSavaData* school = SchoolManager::Save();
            if (!school) return;
            std::vector<int> idle;
            for (int d = 0; d < static_cast<int>(school->discipleSavaData.size()); ++d)
                if (school->discipleSavaData[static_cast<size_t>(d)].state == 1) idle.push_back(d);
            std::stable_sort(idle.begin(), idle.end(), [rules](int a, int b) {
                return rules->DisciplePower(a) > rules->DisciplePower(b);
            });
            int chosenRow = -1;
            std::vector<int> team;
            for (int k = 0; k < static_cast<int>(school->eachMissionInfo.size()) && chosenRow < 0; ++k) {
                const MissionSavaData& m = school->eachMissionInfo[static_cast<size_t>(k)];
                const MissionStaticData* config = rules->MissionConfig(m.missionIndex);
                if (m.missionState != 0 || !config) continue;
                team.clear();
                int power = 0;
                for (const int d : idle) {
                    if (power >= config->needFighting ||
                        static_cast<int>(team.size()) >= config->missionPerson)
                        break;
                    team.push_back(d);
                    power += rules->DisciplePower(d);
                }
                if (power >= config->needFighting && !team.empty()) chosenRow = k;
            }
            engine::RectTransform* content = panel.MissionContent();
            if (chosenRow < 0 || !content || chosenRow >= content->gameObject().childCount()) return;
            engine::SceneObject* dispatch = content->gameObject().child(chosenRow)->findDeep("Dispatch_btn");
            if (!tappable(dispatch)) return;
            tapInList(*dispatch);
            const UI_ChooseDisciple* chooser =
                panel.chooseDisciplePanel
                    ? panel.chooseDisciplePanel->gameObject().getComponent<UI_ChooseDisciple>()
                    : nullptr;
            if (!chooser) return;
            for (const int d : team) {
                const std::string& name = rules->DiscipleConfig(d)->name;
                engine::RectTransform* free = chooser->FreeContent();
                for (int r = 0; free && r < free->gameObject().childCount(); ++r) {
                    engine::SceneObject* row = free->gameObject().child(r);
                    const auto* label = row->findDeep("Name_txt")
                                            ? row->findDeep("Name_txt")->getComponent<engine::Text>()
                                            : nullptr;
                    if (label && label->text() == name) {
                        tapInList(*row->findDeep("Name_txt"));
                        break;
                    }
                }
            }
            input_.click(dialog + "UI_MissionItem/Begin_btn");
            host_.runSeconds(0.25);
            // Refused after all (should the seats not have taken): the dialog is closed, nothing more tried.
            if (panel.chooseDisciplePanel) {
                input_.click(dialog + "Card/Close_btn");
                host_.runSeconds(0.25);
                return;
            }
        }
    }

    // With adverts: an offer of the main screen that is there to take.
    bool takeOffer() {
        if (!adverts_) return false;
        GameManager* game = GameManager::Instance();
        const auto shown = [](const auto& control) {
            return control && control->gameObject().activeInHierarchy();
        };
        std::string button;
        if (game->hasRandomMoney() && shown(main_.RandomMoneyRect))
            button = "RandomMoney/RandomMoneyButton";
        else if (shown(main_.LvBoxRect))
            button = "LvBox/LvBoxButon";
        else if (game->GetDoubleAttackRestTime() < 1 && shown(main_.DoubleAttackButton))
            button = "Boosts/DoubleAttackButton";
        else if (game->GetDoubleBonusRestTime() < 1 && shown(main_.DoubleBonusButton))
            button = "Boosts/DoubleBonusButton";
        if (button.empty()) return false;
        input_.click(kMain + button);
        host_.runSeconds(0.1);
        return true;
    }
    bool mergeStorage() {
        if (storage().isAutoMerge) return false;
        for (const auto& [a, ta] : storage().shortageSkills)
            for (const auto& [b, tb] : storage().shortageSkills)
                if (a < b && free(ta.get()) && free(tb.get()) && ta->groupType == tb->groupType &&
                    ta->Level == tb->Level)
                    return drag(storageSlot(a), storageSlot(b)) && (host_.runSeconds(1.1), true);
        return false;
    }
    bool mergeIntoRow() {
        for (const auto& [a, ta] : storage().shortageSkills)
            for (const auto& [b, tb] : row().equipSkills)
                if (free(ta.get()) && free(tb.get()) && ta->groupType == tb->groupType &&
                    ta->Level == tb->Level)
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
            if (free(tile.get()) && (!weakest || tile->Level < row().SkillAt(*weakest)->Level))
                weakest = slot;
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
    // The skill book, by the pointer, whenever the skill button shows its arrow or its new-skill mark:
    // a star for every cell that shows its arrow, each new skill looked at, the strongest unlocked
    // skill of each group chosen, and the inner power raised while the book's arrow shows.
    void useSkillBook() {
        const bool arrow = main_.skillUpArrow && main_.skillUpArrow->activeSelf();
        const bool mark = main_.newSkillHint && main_.newSkillHint->gameObject().activeSelf();
        // A lit button that a visit could not darken is not opened again until something changes.
        if ((!arrow && !mark) || bookState() == lastBookState_) return;
        if (!press(kMain + "BottomButtons/SkillButton") || !shown("UI_Skills")) return;
        for (const auto type : kGroups) {
            for (int i = 0; i < 4; ++i) {
                const UI_OpSkill* cell = bookCell(type, i);
                const bool affordable = cell && cell->levelUpArrow && cell->levelUpArrow->activeSelf();
                if (!cell || !(affordable || cell->isShowSkillHintAnima) || !openPage(type, i)) continue;
                while (pageButton("levelUpButton")) press(kPage + "levelUpButton");
                press(kPage + "backButton");
            }
            const int best = strongest(type);
            if (best != GameManager::Instance()->GetSkillGroup(type)->groupIndex && openPage(type, best))
                press(kPage + "activeSkillButton");
        }
        const UI_Skills* book = UIMgr::Instance()->FindUI<UI_Skills>("UI_Skills");
        while (book->buyLevelArrow && book->buyLevelArrow->activeSelf() &&
               press("UI/UI_Skills/Card/BuyLevel") && shown("UI_Quality")) {
            const auto* panel = UIMgr::Instance()->FindUI<UI_Quality>("UI_Quality");
            const bool usable = panel->buttonBuyLevelUp && panel->buttonBuyLevelUp->interactable();
            if (usable) press("UI/UI_Quality/Card/buttonBuyLevelUp");
            // The button rests for 1.5 s of real time after a raise.
            while (panel->inLevelUpCD) host_.runSeconds(0.1);
            press("UI/UI_Quality/Card/backButton");
            if (!usable) break;
        }
        press("UI/UI_Skills/Card/backButton");
        lastBookState_ = bookState();
    }
    static constexpr std::array kGroups{SkillGroupData::GroupType::A, SkillGroupData::GroupType::B,
                                        SkillGroupData::GroupType::C};
    inline static const std::string kPage = "UI/UI_SkillDetail/Card/";
    bool press(const std::string& path) {
        const bool done = input_.click(path);
        host_.runSeconds(0.05);
        return done;
    }
    static bool shown(const char* name) {
        const UIBase* panel = UIMgr::Instance()->FindUI<UIBase>(name);
        return panel && panel->gameObject().activeSelf();
    }
    static UI_OpSkill* bookCell(SkillGroupData::GroupType type, int i) {
        UI_Skills* book = UIMgr::Instance()->FindUI<UI_Skills>("UI_Skills");
        const auto& cells = type == SkillGroupData::GroupType::A   ? book->AopSkill
                            : type == SkillGroupData::GroupType::B ? book->BopSkill
                                                                   : book->CopSkill;
        return i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)].get() : nullptr;
    }
    bool openPage(SkillGroupData::GroupType type, int i) {
        return press("UI/UI_Skills/Card/Row" + std::string(engine::enumName(type)) + "/Cell" +
                     std::to_string(i)) &&
               shown("UI_SkillDetail");
    }
    static bool pageButton(const char* name) {
        const auto* page = UIMgr::Instance()->FindUI<UI_SkillDetail>("UI_SkillDetail");
        const engine::Button* button = !page                                  ? nullptr
                                       : std::string(name) == "levelUpButton" ? page->levelUpButton.get()
                                                                              : page->activeSkillButton.get();
        return page && page->gameObject().activeSelf() && button && button->interactable();
    }
    // The unlocked group skill that hits hardest at its star, as the pages show.
    static int strongest(SkillGroupData::GroupType type) {
        const SkillGroup* group = GameManager::Instance()->GetSkillGroup(type);
        int best = group->groupIndex;
        for (int i = 0; i < static_cast<int>(group->skillStarLevel.size()); ++i) {
            const auto* row = group->GetSingleSkillData(i);
            const auto* held = group->GetSingleSkillData(best);
            if (group->isGroupUnlock(i) && row &&
                (!held || !group->isGroupUnlock(best) || row->BaseAttack > held->BaseAttack))
                best = i;
        }
        return best;
    }
    // What a visit to the book can act on: fragments, stars, selections, marks and inner-power material.
    static std::string bookState() {
        const auto* player = GameManager::Instance()->GetPlayerData();
        std::string state = std::to_string(player->buyLevel) + ":" + std::to_string(player->buyMat);
        for (const auto type : kGroups) {
            const SkillGroup* group = GameManager::Instance()->GetSkillGroup(type);
            state += "|" + std::to_string(group->groupIndex);
            for (size_t i = 0; i < group->skillStarLevel.size(); ++i)
                state += "," + std::to_string(group->skillStarLevel[i]) + "/" +
                         std::to_string(group->skillStarMats[i]);
        }
        for (const auto& m : player->newSkillHint) state += "|" + m;
        return state;
    }
    // Through the bag and the detail panels, whenever the bag or the iron changed since the last visit:
    // wear each bag piece that beats the worn one of its kind (the worn one goes back to the bag),
    // dissolve the weak pieces at once, recycle the stronger ones that are still not worth wearing,
    // then spend the iron on the cheapest upgrade of a worn piece while it suffices.
    void tendEquipment() {
        GameManager* game = GameManager::Instance();
        const GameManager::AdditionSaveData* record = game->GetAdditionData();
        if (!record || !game->HeroEquipment() || (record->shortageEquipments.empty() && !upgradable()))
            return;
        if (record->shortageEquipments == bagSeen_ && game->getEquipMat() == ironSeen_) return;
        if (!input_.click(kMain + "BottomButtons/PackButton")) return;
        host_.runSeconds(0.2);
        UI_Pack* pack = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack");
        if (!pack || !pack->gameObject().activeSelf()) return;
        for (int guard = 0; guard < kTapsAtMost; ++guard) {
            const EquipItem* better = betterPiece(*pack);
            if (!better) break;
            if (!tap(*better)) break;
            input_.click(kDetail + "Card/btnSuit");
            host_.runSeconds(0.2);
        }
        if (pack->btnDestroy->gameObject().activeSelf() && hasWeakPiece()) {
            input_.click(kPack + "Page/btnDestroy");
            host_.runSeconds(0.1);
            input_.click(kPack + "ConfirmPop/Card/ConfirmBtn");
            host_.runSeconds(2.5);  // the iron's flight
        }
        for (int guard = 0; guard < kTapsAtMost; ++guard) {
            const EquipItem* spare = sparePiece(*pack);
            if (!spare) break;
            if (!tap(*spare)) break;
            input_.click(kDetail + "Card/btnDestroy");
            host_.runSeconds(0.1);
            if (UI_EquipDetail* detail = UIMgr::Instance()->FindUI<UI_EquipDetail>("UI_EquipDetail");
                detail && detail->DestroyPop->activeSelf())
                input_.click(kDetail + "DestroyPop/Card/Confirm");
            host_.runSeconds(2.5);
        }
        for (int guard = 0; guard < kTapsAtMost; ++guard) {
            const EquipItem* cheapest = cheapestUpgrade(*pack);
            if (!cheapest) break;
            if (!tap(*cheapest)) break;
            input_.click(kDetail + "Card/btnUpgrade");
            host_.runSeconds(0.1);
            input_.click(kDetail + "Card/BtnBack");
            host_.runSeconds(0.1);
        }
        input_.click(kPack + "Page/backButton");
        host_.runSeconds(0.2);
        bagSeen_ = record->shortageEquipments;
        ironSeen_ = game->getEquipMat();
    }
    bool tap(const EquipItem& cell) {
        input_.clickAt(engine::InputInjector::screenPointOf(cell.BgQuality->gameObject()));
        host_.runSeconds(0.1);
        const auto* detail = UIMgr::Instance()->FindUI<UI_EquipDetail>("UI_EquipDetail");
        return detail && detail->gameObject().activeSelf();
    }
    static std::vector<EquipItem*> cells(const engine::RectTransform* group) {
        std::vector<EquipItem*> shown;
        if (group)
            for (EquipItem* cell : group->gameObject().getComponentsInChildren<EquipItem>())
                if (cell->equipment() && cell->equipment()->isConfigured()) shown.push_back(cell);
        return shown;
    }
    static const PlayerEquipment* wornOf(const PlayerEquipment& piece) {
        return GameManager::Instance()->GetCurEquipment(piece.equipmentData->equipmentTpye);
    }
    // The first bag cell whose piece beats the worn one of its kind.
    static const EquipItem* betterPiece(const UI_Pack& pack) {
        for (const EquipItem* cell : cells(pack.PackGroup.get())) {
            const PlayerEquipment* worn = wornOf(*cell->equipment());
            if (!worn || worth(*cell->equipment()) > worth(*worn)) return cell;
        }
        return nullptr;
    }
    static bool hasWeakPiece() {
        for (const std::string& text : GameManager::Instance()->GetAdditionData()->shortageEquipments) {
            const auto piece = PlayerEquipment::FromSaveString(text);
            if (piece && piece->isConfigured() && !piece->isLock && piece->qualityLevel < QualityLevel::Blue)
                return true;
        }
        return false;
    }
    // A bag piece not worth wearing now (the weak ones go with the bulk dissolve).
    static const EquipItem* sparePiece(const UI_Pack& pack) {
        for (const EquipItem* cell : cells(pack.PackGroup.get())) {
            const PlayerEquipment* worn = wornOf(*cell->equipment());
            if (worn && worth(*cell->equipment()) <= worth(*worn)) return cell;
        }
        return nullptr;
    }
    static int upgradeCost(const PlayerEquipment& piece) {
        if (piece.qualityLevel == QualityLevel::Gold) return -1;
        const auto* next = piece.equipmentData->FindQualityByLevel(
            static_cast<QualityLevel>(static_cast<int>(piece.qualityLevel) + 1));
        return next ? next->needMat : -1;
    }
    // The worn cell whose upgrade costs least, when the iron pays for it.
    static const EquipItem* cheapestUpgrade(const UI_Pack& pack) {
        const EquipItem* best = nullptr;
        const int iron = GameManager::Instance()->getEquipMat();
        for (const EquipItem* cell : cells(pack.HeroGroup.get())) {
            const int cost = upgradeCost(*cell->equipment());
            if (cost >= 0 && cost <= iron && (!best || cost < upgradeCost(*best->equipment()))) best = cell;
        }
        return best;
    }
    static bool upgradable() {
        const CEquipment* worn = GameManager::Instance()->HeroEquipment();
        const int iron = GameManager::Instance()->getEquipMat();
        for (const auto& [type, piece] : worn->CEquipments)
            if (const int cost = upgradeCost(piece); cost >= 0 && cost <= iron) return true;
        return false;
    }
    // A piece's first effect: the same kind for every piece of a type, growing with set and quality.
    static double worth(const PlayerEquipment& piece) {
        const auto* setup = piece.qualitySetup();
        if (!setup || setup->equipmentEffects.empty() || setup->equipmentEffects.front().effectParams.empty())
            return 0;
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
            if (free(tile.get()) && (!weakest || rank(*tile) < rank(*storage().SkillAt(*weakest))))
                weakest = slot;
        return weakest && drag(storageSlot(*weakest), kMain + "BoardArea/TrashCan");
    }

    engine::InputInjector input_;
    engine::HeadlessHost& host_;
    UI_Main& main_;
    bool adverts_;
    double defeatPower_ = 0;
    double defeatTime_ = 0;
    std::vector<std::string> bagSeen_;
    int ironSeen_ = -1;
    double lastShopVisit_ = -600;  // game time of the last visit to the shop
    int shopPresses_ = 0;
    int storySteps_ = 0;
    double lastSchoolVisit_ = -120;  // game time of the last visit to the school
    // What the next meridian point costs, as the panel last offered it (none known at first).
    double nextPointCost_ = 0;
    std::string lastBookState_;
    ChallengePlayer challenge_{input_, host_};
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

// A new game's record, whole as the game writes it, that has seen the opening; it needs the configuration
// (the game's resources set).
void writeSeedRecord(const fs::path& saves) {
    const auto record =
        std::static_pointer_cast<GameManager::PlayerSaveData>(GameManager::PlayerSaveData().GetDefault());
    record->opLoaded = 1;
    engine::Files::writeText(saves / record->GetFileName(), "0" + SaveJsonWriter::Write(*record));
}

}  // namespace

int main(int argc, char** argv) {
    const auto settings = parse(argc, argv);
    if (!settings) {
        std::fprintf(stderr,
                     "usage: scripted_player [--levels N] [--hours H] [--seed S] [--every N] [--adverts 0|1] "
                     "[--save-to DIR]\n");
        return 2;
    }
    engine::Log::setEcho(std::getenv("PLAYER_LOG") != nullptr);
    // The folders of earlier runs killed before they removed theirs go first.
    engine::Files::removeStaleFolders(fs::temp_directory_path(), "wuxia-player-");
    const fs::path folder = fs::temp_directory_path() / ("wuxia-player-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Save");

    AppOptions options;
    options.headless = true;
    options.seed = settings->seed;
    options.dataDir = folder.string();
    options.resources = std::string(WUXIA_SOURCE_DIR) + "/data";
    int status = 0;
    {
        GameApp app(options);
        writeSeedRecord(folder / "Save");
        // The device clock moves with the game's frames, so that cooldowns (the story's) pass as the
        // player plays; one seed still gives one run.
        const auto clock = std::make_shared<engine::ManualClockSource>();
        engine::StableClock::install(clock);
        engine::HeadlessHost host(app.world());
        host.onFrame([clock](double dt) { clock->advance(dt); });
        app.start();
        const bool shown = host.runUntil(
            [] {
                return UIMgr::HasInstance() && UIMgr::Instance()->FindUI<UI_Main>("UI_Main") &&
                       UIMgr::Instance()->FindUI<UI_Main>("UI_Main")->ui_Shortage;
            },
            600);
        UI_Main* main = shown ? UIMgr::Instance()->FindUI<UI_Main>("UI_Main") : nullptr;
        if (!main) {
            std::fprintf(stderr, "the main screen did not open\n");
            status = 1;
        } else {
            Player player(host, *main, settings->adverts);
            const auto* record = GameManager::Instance()->GetPlayerData();
            const BattleManager* battle = BattleManager::Instance();
            int defeatsSeen = 0, reported = 0;
            std::printf(
                "level\tminutes\twins\tdefeats\tmoney\tinner\tmerge\tstarsA\tstarsB\tstarsC\tequipAtk\tequipH"
                "p\tmeridianAtk\tmeridianH"
                "p\tschoolAtk\tschoolHp\n");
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
                    std::fprintf(stderr, "no stage level passed in 30 minutes of play at level %d\n",
                                 lastLevel);
                    if (std::getenv("PLAYER_LOG")) {
                        for (const auto& [slot, tile] : main->ui_Shortage->shortageSkills)
                            std::fprintf(stderr, "storage %d: %d %d\n", slot,
                                         tile ? static_cast<int>(tile->groupType) : -1,
                                         tile ? tile->Level : -1);
                        for (const auto& [slot, tile] : main->ui_Equipement->equipSkills)
                            std::fprintf(stderr, "row %d: %d %d\n", slot,
                                         tile ? static_cast<int>(tile->groupType) : -1,
                                         tile ? tile->Level : -1);
                    }
                    status = 3;
                    break;
                }
                if (record->maxPassedSceneLevel >= reported + settings->every) {
                    reported = record->maxPassedSceneLevel / settings->every * settings->every;
                    const CEquipment* worn = GameManager::Instance()->HeroEquipment();
                    const CAcupoint* meridians = GameManager::Instance()->HeroAcupoint();
                    const CControler* hero = battle->playerCtl.get();
                    const CStatus* status = hero ? hero->Status() : nullptr;
                    std::printf(
                        "%d\t%.1f\t%d\t%d\t%.3g\t%d\t%.1f\t%s\t%s\t%s\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n",
                        record->maxPassedSceneLevel, now / 60, battle->wins(), battle->defeats(),
                        record->GetMoney(), record->buyLevel, rowLevel(*main),
                        stars(SkillGroupData::GroupType::A).c_str(),
                        stars(SkillGroupData::GroupType::B).c_str(),
                        stars(SkillGroupData::GroupType::C).c_str(), worn ? worn->GetTotalAtkAddtion() : 1.0,
                        worn ? worn->GetTotalHpAddtion() : 1.0,
                        meridians ? meridians->GetTotalAtkAddtion() : 1.0,
                        meridians ? meridians->GetTotalHpAddtion() : 1.0,
                        status ? status->school_atk_addtion : 1.0f,
                        status ? status->school_hp_addtion : 1.0f);
                    std::fflush(stdout);
                }
            }
            player.challenge().report();
            std::fprintf(stderr, "story: %d steps read, %.0f coins\n", player.storySteps(),
                         record->GetCoin());
            if (const SchoolSavaData* school = SchoolManager::Save()) {
                std::string levels;
                for (const DiscipleSavaData& d : school->discipleSavaData)
                    if (d.state != 0) levels += (levels.empty() ? "" : "/") + std::to_string(d.level);
                std::fprintf(stderr,
                             "school: prestige %d, disciples recruited at levels %s, %zu missions listed\n",
                             school->totalExp, levels.c_str(), school->eachMissionInfo.size());
            }
            std::string conditions;
            if (const auto* addition = GameManager::Instance()->GetAdditionData())
                for (const std::string& name : addition->conditionGuideState) conditions += " " + name;
            std::fprintf(stderr, "tutorials: story step %d of 11, finished:%s\n", record->curGuideState,
                         conditions.c_str());
        }
        if (!settings->saveTo.empty() && status == 0) {
            app.quit();  // saves, and waits until the saves are on the disk
            const fs::path to = fs::path(settings->saveTo) / "Save";
            std::error_code error;
            fs::create_directories(to, error);
            for (const char* name : {"playerData.json", "additionData.json"})
                if (!error)
                    fs::copy_file(folder / "Save" / name, to / name, fs::copy_options::overwrite_existing,
                                  error);
            if (error) {
                std::fprintf(stderr, "cannot write the saves to %s: %s\n", to.c_str(),
                             error.message().c_str());
                status = 1;
            }
        }
    }
    fs::remove_all(folder);
    return status;
}
