// Loads one of the small configurations under tests/fixtures/config/ for a test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config/GameConfigMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

class ConfigFixture : public ::testing::Test {
protected:
    // A fresh world per configuration: the manager lives on an object of the world.
    // `before` runs in the new world before the manager is made (to place a language manager, say).
    GameConfigMgr& load(const std::string& name, const std::function<void(engine::World&)>& before = {}) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        enginetest::useSourceResources("tests/fixtures/config/" + name);
        if (before) before(*world_);
        return *GameConfigMgr::Instance();
    }

    void TearDown() override { world_.reset(); }

    // The error lines that mention every fragment.
    int errorsWith(std::initializer_list<std::string_view> fragments) const {
        int n = 0;
        for (const auto& m : log.messages()) {
            if (m.level != engine::LogLevel::Error) continue;
            bool all = true;
            for (auto f : fragments) all = all && m.text.find(f) != std::string::npos;
            n += all;
        }
        return n;
    }

    engine::LogCapture log;

private:
    std::unique_ptr<engine::World> world_;
};
