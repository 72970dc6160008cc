#include "support/Harness.h"

#include "combat/trace/CombatTrace.h"
#include "engine/time/StableClock.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<enginetest::TempFolder>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = options.dataDir;
    }
    clock_ = std::make_shared<engine::ManualClockSource>();
    AppOptions app;
    app.headless = true;
    app.seed = options.seed;
    app.dataDir = dataDir_.string();
    app.resources = options.resources.empty() ? std::string(WUXIA_SOURCE_DIR) + "/data" : options.resources;
    app_ = std::make_unique<GameApp>(app);
    // Tests read the fight's trace back from memory.
    app_->world().system<CombatTrace>().setMemoryLimit(CombatTrace::kTestMemory);
    engine::StableClock::install(clock_);  // in the game's world, whose services die with it
    host_ = std::make_unique<engine::HeadlessHost>(app_->world(), options.step);
    // The device clock moves with the simulated real time.
    host_->onFrame([clock = clock_](double dt) { clock->advance(dt); });
}

GameHarness::~GameHarness() {
    host_.reset();
    app_.reset();
}

bool GameHarness::boot(const std::function<bool()>& until, int maxFrames) {
    app_->start();
    return host_->runUntil(until, maxFrames);
}
