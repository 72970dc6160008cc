// A game on the shipped content with the tutorials, played by the pointer: a new player's record (or one
// at a later stage), the tutorial on top, and the board, the saves and the fight to look at.
#pragma once

#include <string>

#include "combat/battle/BattleManager.h"
#include "screens/board/BoardGame.h"
#include "tutorials/GuideManager.h"

class GuideGame : public BoardGame {
public:
    using BoardGame::BoardGame;

    // A new player's record after the opening, with the tutorials still to come (the lists and groups
    // it lacks take their new-game values).
    static void writeNewGame(const std::filesystem::path& dataDir) {
        writeRecord(dataDir, {{"saveMoney", "100"}, {"curGuideState", 0}, {"shortageLevel", 5}});
    }

    UIBase* top() const { return UIMgr::Instance()->TopUI.get(); }
    std::string topName() const { return top() ? top()->Identity : std::string(); }
    GuideManager& guides() const { return *GuideManager::Instance(); }
    bool fighting() const { return !BattleManager::Instance()->currentSpawnData().empty(); }

    // A tap by path; false when the path shows nothing to tap.
    bool tap(const std::string& path) { return input->click(path); }
    // Runs until the tutorial of that name is on top (or the frames run out).
    bool untilTop(const std::string& name, int maxFrames = 60 * 600) {
        return harness->host().runUntil([this, name] { return topName() == name; }, maxFrames);
    }
};
