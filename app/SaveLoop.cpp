#include "app/SaveLoop.h"

#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/host/HeadlessHost.h"

int runSaveLoop(GameApp& app) {
    engine::HeadlessHost host(app.world());
    const bool started =
        host.runUntil([] { return GameManager::HasInstance() && GameManager::Instance()->GetPlayerData(); });
    if (!started) {
        std::fprintf(stderr, "save loop: the game did not start\n");
        return 1;
    }
    GameManager* game = GameManager::Instance();
    GameManager::PlayerSaveData& player = *game->GetPlayerData();
    std::fprintf(stderr, "save loop: running\n");
    // The record changes its length from save to save, so a torn file could not pass for a whole one.
    for (unsigned long n = 0;; ++n) {
        player.AddMoney(1.25);
        player.collectStoryReward.push_back("story" + std::to_string(n));
        if (player.collectStoryReward.size() > 40) player.collectStoryReward.clear();
        game->Save();
    }
}
