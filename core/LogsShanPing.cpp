/*
 * Runs the splash as a routine begun in onStart, so the one-second wait suspends only the routine,
 * not the game.
 */
#include "core/LogsShanPing.h"

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(LogsShanPing)

void LogsShanPing::onStart() {
    startRoutine(PlaySplash(), "PlaySplash");
}

engine::Routine LogsShanPing::PlaySplash() {
    engine::Log::info("开始播放闪屏");
    co_await engine::WaitSeconds{1};
    world().loadScene(kGameScene);
}
