// Each move played by the hero against one enemy through the headless host: the combat trace shows
// the move's events, reactions, effects, sounds, hit-stops, shakes and damage ticks at the frames its
// data gives, the attacker ends in idle, the opponent settles, and the ticks add up to the attack. Also
// the display-only fighter's part, and opponents that die or go in the middle of a move.
#include <gtest/gtest.h>

#include "../combat/FightField.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Number.h"
#include "skills/moves/SkillMoves.h"

namespace {

using Kind = CombatTrace::Kind;
using Op = SkillMoveData::Call::Op;

constexpr double kAttack = 27720;  // divides by every tick count from 1 to 12
constexpr double kStep = 1.0 / 60.0;

// One expected trace line; a sound matches any of its names.
struct Line {
    Line(std::int64_t frame_, Kind kind_, std::string subject_, std::string text_ = {},
         std::string detail_ = {}, double value_ = 0, std::vector<std::string> sounds_ = {})
        : frame(frame_),
          kind(kind_),
          subject(std::move(subject_)),
          text(std::move(text_)),
          detail(std::move(detail_)),
          value(value_),
          sounds(std::move(sounds_)) {}
    std::int64_t frame;
    Kind kind;
    std::string subject, text, detail;
    double value;
    std::vector<std::string> sounds;
};

std::string show(const Line& l) {
    return std::to_string(l.frame) + " " + std::string(engine::enumName(l.kind)) + " " + l.subject + " " +
           l.text + " " + l.detail + " " + engine::formatDoubleShortest(l.value);
}

// A fighter's hit-stop as the fighter keeps it: real time from its start, lengthened by a second one.
struct Stop {
    bool on = false;
    double start = 0;
    float length = 0;
    void freeze(float t, double now, std::int64_t frame, const std::string& who, std::vector<Line>& out) {
        if (on) {
            length += t;
            out.push_back({frame, Kind::HitStop, who, "longer", "", length});
            return;
        }
        on = true, start = now, length = t;
        out.push_back({frame, Kind::HitStop, who, "begin", "", t});
    }
    void update(double now, std::int64_t frame, const std::string& who, std::vector<Line>& out) {
        if (on && now - start >= length) {
            on = false;
            out.push_back({frame, Kind::HitStop, who, "end", "", 0});
        }
    }
};

float launchSpeed(const std::string& text) {
    const auto comma = text.find(',');
    const float height = engine::parseFloat(text.substr(0, comma)).value_or(0);
    const float distance = engine::parseFloat(text.substr(comma + 1)).value_or(0);
    return Utils::GetFloatSpeed(height, distance, {0, 0, 1}).y;
}

// What the move's data makes the trace show, frame by frame, when it is entered after frame `frame`
// at real time `real`: the hero ticks its timeline only while not frozen, at the normal time scale.
std::vector<Line> expectedTrace(const SkillMoveData& data, std::int64_t frame, double real, double damage) {
    std::vector<Line> out;
    Stop hero, enemy;
    std::vector<bool> fired(data.timeline.size(), false);
    const float total = Utils::Frame2Second(data.frames, 1);
    float timer = 0;
    for (bool ended = false; !ended;) {
        ++frame;
        real += kStep;
        if (hero.on) {
            hero.update(real, frame, "Hero", out);
        } else {
            timer += static_cast<float>(kStep);
            for (std::size_t i = 0; i < data.timeline.size(); ++i) {
                const auto& beat = data.timeline[i];
                if (fired[i] || !(data.FireTime(beat) <= timer)) continue;
                fired[i] = true;
                std::string names;
                for (const auto& n : beat.handlers) names += (names.empty() ? "" : "+") + n;
                out.push_back({frame, Kind::Event, "Hero", names, "", data.FireTime(beat)});
                for (const auto& name : beat.handlers)
                    for (const auto& c : data.FindHandler(name)->calls) {
                        const std::string effect = c.text.substr(0, c.text.find(','));
                        switch (c.op) {
                            case Op::Hit:
                            case Op::Fly:
                                out.push_back({frame, Kind::Reaction, "Hero", "Enemy", c.text,
                                               c.op == Op::Hit ? c.value : c.time});
                                break;
                            case Op::Float:
                                out.push_back(
                                    {frame, Kind::Reaction, "Hero", "Enemy", "Float", launchSpeed(c.text)});
                                break;
                            case Op::SelfEffect:
                            case Op::OtherEffect:
                                out.push_back({frame, Kind::Effect, "Hero", effect, "", c.value});
                                break;
                            case Op::CameraShake:
                                out.push_back({frame, Kind::Effect, "Hero", "CameraShake"});
                                break;
                            case Op::Sound:
                                out.push_back({frame, Kind::Sound, "Hero", "", "", 0, c.sounds});
                                break;
                            case Op::FreezeSelf:
                                hero.freeze(c.value, real, frame, "Hero", out);
                                break;
                            case Op::FreezeOther:
                                enemy.freeze(c.value, real, frame, "Enemy", out);
                                break;
                            case Op::Damage:
                                out.push_back({frame, Kind::Hit, "Hero", "Enemy", "", damage});
                                break;
                            case Op::Trigger:
                            case Op::Motion:
                                break;
                        }
                    }
            }
            if (total <= timer) {
                out.push_back({frame, Kind::State, "Hero", "", "IdleState"});
                ended = true;
            }
        }
        enemy.update(real, frame, "Enemy", out);
    }
    return out;
}

// The trace lines the expectation speaks of: the hero's part and the enemy's hit-stops.
std::vector<CombatTrace::Entry> observed(std::size_t from, std::int64_t until) {
    std::vector<CombatTrace::Entry> out;
    const auto& entries = CombatTrace::Get().entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.frame > until) break;
        const bool hero = e.subject == "Hero" && e.kind != Kind::Random;
        if (hero || (e.subject == "Enemy" && e.kind == Kind::HitStop)) out.push_back(e);
    }
    return out;
}

bool matches(const Line& l, const CombatTrace::Entry& e) {
    if (l.frame != e.frame || l.kind != e.kind || l.subject != e.subject) return false;
    if (l.kind == Kind::Sound) return std::find(l.sounds.begin(), l.sounds.end(), e.text) != l.sounds.end();
    if (l.kind == Kind::State) return l.detail == e.detail;
    return l.text == e.text && l.detail == e.detail && std::fabs(l.value - e.value) < 1e-6;
}

std::string showEntry(const CombatTrace::Entry& e) {
    return CombatTrace::Line(e);
}

class MoveField : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept out of the stage's own fight: outside the stage mode the main screen's level banner begins
        // no stage battle, which would reset this duel in the middle of a move.
        GameManager::Instance()->SetGameMode(GameManager::GameMode::ShowMode);
        std::tie(hero, enemy) = field.duel();
        enemy->Status()->BaseHealth = 1e9;
        enemy->InitEnemyStatus({});
        hero->Status()->SetTotalAttack(kAttack);
    }
    // Enters the move with the shipped skill that names it.
    void attack(const std::string& move) {
        auto skill = GameConfigMgr::Instance()->FindSkillData(move);
        ASSERT_NE(skill, nullptr);
        ASSERT_EQ(skill->stateName, move);
        hero->EqupeSkill(skill);
        hero->SwitchState(move);
    }
    bool idle(const CControler* c) const { return c->CurState == "IdleState"; }

    FightField field;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

class SkillMovePlayTest : public MoveField, public ::testing::WithParamInterface<std::string> {};

TEST_P(SkillMovePlayTest, TheTraceShowsTheMoveAtItsFramesAndTheWholeAttackOnce) {
    const std::string move = GetParam();
    const SkillMoveData& data = *SkillMoves::Find(move);
    const std::size_t m = FightField::mark();
    const std::int64_t start = field.frame();
    const double real = engine::Time::realtimeSinceStartup();
    attack(move);
    const double damage = kAttack / data.DamageTicks();
    const std::vector<Line> expected = expectedTrace(data, start, real, damage);
    const std::int64_t end = expected.back().frame;
    field.frames(static_cast<int>(end - start));
    EXPECT_EQ(hero->CurState, "IdleState");

    const auto seen = observed(m, end);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().kind, Kind::State);
    EXPECT_EQ(seen.front().detail, move);
    std::string diff;
    const std::size_t n = std::max(expected.size(), seen.size() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Line* l = i < expected.size() ? &expected[i] : nullptr;
        const CombatTrace::Entry* e = i + 1 < seen.size() ? &seen[i + 1] : nullptr;
        if (l && e && matches(*l, *e)) continue;
        diff += "\n  #" + std::to_string(i) + " expected " + (l ? show(*l) : "nothing") + "\n     seen     " +
                (e ? showEntry(*e) : "nothing");
        if (diff.size() > 4000) break;
    }
    EXPECT_TRUE(diff.empty()) << diff;

    // The opponent gets back on its feet; the ticks dealt the attack exactly once.
    field.frames(1);
    EXPECT_TRUE(field.until([&] { return idle(enemy) && !enemy->isFreeze(); }, 1200)) << enemy->CurState;
    EXPECT_EQ(hero->CurState, "IdleState");
    double dealt = 0;
    int hits = 0;
    for (const auto& e : FightField::about("Hero", m))
        if (e.kind == Kind::Hit) dealt += e.value, ++hits;
    EXPECT_EQ(hits, data.DamageTicks());
    EXPECT_NEAR(dealt, kAttack, 1e-6);
    EXPECT_NEAR(enemy->Status()->curHealth(), 1e9 - kAttack, 1e-3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

std::vector<std::string> moveNames() {
    std::vector<std::string> names;
    for (const auto& e : SkillMoves::All()) names.emplace_back(e.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(AllMoves, SkillMovePlayTest, ::testing::ValuesIn(moveNames()),
                         [](const auto& info) { return info.param; });

class SkillMoveEdgeTest : public MoveField {};

// The preview's display-only fighter plays its triggers, motions and own effects, and nothing else:
// no pause, no sound, no reaction, no damage.
TEST_F(SkillMoveEdgeTest, TheDisplayFighterPlaysOnlyItsOwnPart) {
    for (const std::string move : {"SkillA43", "SkillB41"}) {
        SCOPED_TRACE(move);
        CControler* shower = field.place("Shower" + move, CControler::CType::Shower, -4);
        shower->EqupeSkill(GameConfigMgr::Instance()->FindSkillData(move));
        const SkillMoveData& data = *SkillMoves::Find(move);
        const std::size_t m = FightField::mark();
        const std::int64_t start = field.frame();
        shower->SwitchState(move);
        ASSERT_TRUE(field.until([&] { return shower->CurState == "IdleState"; }));
        EXPECT_EQ(field.frame() - start, FightField::ticksFor(Utils::Frame2Second(data.frames, 1), kStep));
        std::vector<std::string> effects;
        for (const auto& e : FightField::about(shower->gameObject().name(), m)) {
            EXPECT_TRUE(e.kind == Kind::State || e.kind == Kind::Event || e.kind == Kind::Effect)
                << CombatTrace::Line(e);
            if (e.kind == Kind::Effect) effects.push_back(e.text);
        }
        EXPECT_TRUE(FightField::about("Enemy", m).empty());
        EXPECT_TRUE(FightField::about("Hero", m).empty());
        if (move == "SkillB41")
            EXPECT_EQ(effects, (std::vector<std::string>{"StormMissile", "CartoonyBodySlam"}));
        else
            EXPECT_EQ(effects.size(), 5u);  // two slashes each side and the trail
    }
    EXPECT_EQ(enemy->Status()->curHealth(), 1e9);
}

// A kill by a plain tick is taken only by the first tick with a death check (frame 88 of SkillA43); the
// move goes on to its end and the attacker idles.
TEST_F(SkillMoveEdgeTest, AnOpponentKilledByAPlainTickDiesAtTheFirstDeathCheck) {
    enemy->Status()->BaseHealth = 100;
    enemy->InitEnemyStatus({});
    const std::size_t m = FightField::mark();
    attack("SkillA43");
    field.frames(1);
    ASSERT_TRUE(field.until([&] { return idle(hero); }, 900));
    std::int64_t death = -1, check = -1, firstHit = -1;
    const auto& entries = CombatTrace::Get().entries();
    for (std::size_t i = m; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.subject == "Enemy" && e.kind == Kind::Death && e.text == "dead" && death < 0) death = e.frame;
        if (e.subject == "Hero" && e.kind == Kind::Hit && firstHit < 0) firstHit = e.frame;
        if (e.subject == "Hero" && e.kind == Kind::Event &&
            static_cast<float>(e.value) == Utils::Frame2Second(88, 1))
            check = e.frame;
    }
    EXPECT_LT(firstHit, check);
    EXPECT_EQ(death, check);
    EXPECT_TRUE(enemy->Status()->isDead());
    field.frames(300);
    EXPECT_EQ(hero->CurState, "IdleState");
}

// An opponent removed in the middle of a move leaves the rest of it without a target: the move plays
// its own part to the end and idles. The same for a kill whose body goes before the move ends.
TEST_F(SkillMoveEdgeTest, AnOpponentThatGoesInTheMiddleOfAMoveLeavesItToEndCleanly) {
    for (const std::string move : {"SkillA43", "SkillB43", "SkillC13"}) {
        SCOPED_TRACE(move);
        if (!enemy) {
            enemy = field.place("Enemy", CControler::CType::Snotlings, 3);
            enemy->SetToward(CControler::Toward::Left);
            BattleManager::Instance()->currentTargetEnemy = enemy;
        }
        attack(move);
        field.frames(25);
        field.harness.world().destroy(&enemy->gameObject());
        enemy = nullptr;
        ASSERT_TRUE(field.until([&] { return idle(hero); }, 900));
        field.frames(60);
        EXPECT_EQ(hero->CurState, "IdleState");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
