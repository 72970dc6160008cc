// The frame calls each system only in the steps its class has: an override of its own, one it inherits
// from a system class between it and System, or one made while a step of the frame runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class InputOnly : public System {
public:
    void input(World&) override { g_calls.push_back("input"); }
};

// Inherits InputOnly's input step and adds the end of the frame.
class InputAndEnd : public InputOnly {
public:
    void endOfFrame(World&) override { g_calls.push_back("end"); }
};

class EveryStep : public System {
public:
    void input(World&) override { g_calls.push_back("all.input"); }
    void fixedStep(World&, float) override { g_calls.push_back("all.fixed"); }
    void hierarchyChanged(World&, SceneObject&) override { g_calls.push_back("all.hierarchy"); }
    void afterRoutines(World&) override { g_calls.push_back("all.routines"); }
    void layout(World& world) override {
        g_calls.push_back("all.layout");
        // The first layout step makes a system that has a layout step too: it joins this very walk.
        if (!world.findSystem<LayoutOnly>()) world.system<LayoutOnly>();
    }
    void endOfFrame(World&) override { g_calls.push_back("all.end"); }

    class LayoutOnly : public System {
    public:
        void layout(World&) override { g_calls.push_back("late.layout"); }
    };
};

TEST(SystemStepsTest, EachSystemIsCalledInTheStepsItsClassHasInTheOrderSystemsWereMade) {
    g_calls.clear();
    World world;
    world.system<InputAndEnd>();
    world.system<EveryStep>();
    world.system<InputOnly>();
    world.createObject("a").setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"all.hierarchy"}));

    g_calls.clear();
    world.step(world.clock().fixedDeltaTime());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "all.input", "input", "all.fixed", "all.routines",
                                                 "all.layout", "late.layout", "end", "all.end"}));
    g_calls.clear();
    world.step(world.clock().fixedDeltaTime());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "all.input", "input", "all.fixed", "all.routines",
                                                 "all.layout", "late.layout", "end", "all.end"}));
    EXPECT_NE(world.findSystem<EveryStep::LayoutOnly>(), nullptr);
    EXPECT_EQ(world.findSystem<InputOnly>(), &world.system<InputOnly>());
}

}  // namespace
