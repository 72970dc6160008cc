/*
 * Runs a fighter from creation to removal: it links the sibling components, fills the state
 * machine, and then advances that machine and the timed move once per frame. The hero's equip
 * slots and an enemy's skill list are walked by the same cursor, currentRoundSkill. EqupeSkill
 * sets the current skill, from which the state name, animation and distance are read step by step.
 * A pause stops the whole update, while a hit-stop holds back the machine and the move until its
 * real-time span is over.
 */
#include "combat/fighter/CControler.h"

#include <algorithm>

#include "combat/battle/BattleLookups.h"
#include "combat/battle/BattleManager.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/StateSpell.h"
#include "combat/fsm/states/DeadState.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/board/UI_Skill.h"

REGISTER_COMPONENT(CControler)

namespace {

// The equip row holds five slots at most.
constexpr int kMaxEquipSlots = 5;

// The player's record of a skill group, or null (no record loaded, or no group of that type).
SkillGroup* playerSkillGroup(SkillGroupData::GroupType type) {
    // The result points into the loaded record's own list, so it is valid only until that list is
    // resized or replaced. With duplicate types the first group wins.
    if (!GameManager::HasInstance()) return nullptr;
    GameManager::PlayerSaveData* record = GameManager::Instance()->GetPlayerData();
    if (!record) return nullptr;
    for (SkillGroup& group : record->playerSkillGroups)
        if (group.groupType == static_cast<int>(type)) return &group;
    return nullptr;
}

}  // namespace

CControler::CControler() = default;
CControler::~CControler() = default;

void CControler::onCreate() {
    cStatus = getComponent<CStatus>();
    if (cStatus) {
        // The callback holds a Ref instead of the bare pointer, so a death reported after this
        // component is gone does nothing.
        engine::Ref<CControler> self(this);
        cStatus->onDead.push_back([self] {
            if (self) self->OnDead();
        });
    }
    cEquipment_ = getComponent<CEquipment>();
    cAcupoint_ = getComponent<CAcupoint>();
    // Every change of the worn pieces reaches the status's multipliers.
    if (cEquipment_ && cStatus) {
        const engine::Ref<CStatus> status = cStatus;
        cEquipment_->onChangeEquipment = [status](CEquipment& worn) {
            if (status) status->onChangeEquipment(worn);
        };
    }
    rigi = getComponent<engine::Rigidbody>();
    characterFSM_ = std::make_unique<CFSM>();
    characterFSM_->SetCustomData(this);
    StateSpell::SpellAllState(*characterFSM_);
}

CStatus* CControler::Status() const {
    return cStatus.get();
}

CBuffer* CControler::cBuffer() const {
    return getComponent<CBuffer>();
}

// Set-up ---------------------------------------------------------------------------------------------

void CControler::LoadModel(engine::SceneObject* temp) {
    if (!temp) return;
    // The members are assigned only once the copy exists, so a null template or a failed
    // instantiation leaves the previous model, animator and root bone in place.
    engine::SceneObject* model = world().instantiate(*temp, &gameObject());
    if (!model) return;
    model->transform().setLocalPosition({0, 0, 0});
    CharModel = model;
    animator = model->getComponent<engine::Animator>();
    rootBone = model->childCount() > 0 ? model->child(0) : nullptr;
}

void CControler::LoadModel(std::string_view modelPath) {
    engine::SceneObject* temp = engine::Resources::loadTemplate(modelPath);
    if (!temp) {
        engine::Log::error("No fighter model at " + std::string(modelPath));
        return;
    }
    LoadModel(temp);
}

void CControler::SetCType(CType type) {
    cType_ = type;
}

void CControler::InitEnemyStatus(std::vector<EnemyData::EnemySkill> skills) {
    enemySkills = std::move(skills);
    if (cStatus) cStatus->InitEnemyStatus();
}

void CControler::InitPlayerStatus(const std::vector<EquipGroup>&) {
    DoRefreshStatusPower();
}

void CControler::DoRefreshStatusPower() {
    if (!cStatus) return;
    cStatus->CalculateSkillHealth();
    cStatus->RefreshPower();
}

// Turning mirrors the fighter through the sign of its z scale, which PlaceEffect later reads to
// find the side it faces. The z size itself is overwritten with 1 or -1, while x and y are kept.
void CControler::SetToward(Toward tw) {
    if (tw == toward) return;
    toward = tw;
    engine::Transform& t = transform();
    const engine::Vec3 s = t.localScale();
    t.setLocalScale({s.x, s.y, tw == Toward::Left ? -1.0f : 1.0f});
}

// Skills ---------------------------------------------------------------------------------------------

void CControler::AddSkill(int slot, const UI_Skill* ui_Skill) {
    // An occupied slot keeps its group; putting another skill there needs RemoveSkill first. The
    // power is recomputed below even when nothing was added.
    if (ui_Skill && !playerEquipGroup.contains(slot))
        playerEquipGroup.emplace(slot, EquipGroup(ui_Skill->Level, playerSkillGroup(ui_Skill->groupType)));
    DoRefreshStatusPower();
}

void CControler::RemoveSkill(int slot) {
    if (playerEquipGroup.erase(slot) == 0) return;
    DoRefreshStatusPower();
}

const EquipGroup* CControler::GetCurEquipGroup() {
    // The equip row belongs to the main screen; without one the row has its full length.
    const BattleView* view = battle::view();
    const int n = view ? view->EquipRowSlotCount().value_or(kMaxEquipSlots) : kMaxEquipSlots;
    // The cursor wraps before it advances: with five slots, 4 becomes -1 and then 0. The -1 from
    // ResetRoundSkill also leads to slot 0. Testing with >= covers a row that has become shorter
    // than the cursor. An empty slot still uses up its turn and yields null.
    if (currentRoundSkill >= n - 1) currentRoundSkill = -1;
    ++currentRoundSkill;
    const auto it = playerEquipGroup.find(currentRoundSkill);
    return it == playerEquipGroup.end() ? nullptr : &it->second;
}

int CControler::getCurChallengeSkillGroupIndex() const {
    if (!UIMgr::HasInstance()) return 0;
    // The challenge row's choice, whatever panel is on top of the challenge screen.
    const auto* challenge = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode");
    if (!challenge) return 0;
    // The cursor is read without being moved, so after GetCurEquipGroup this concerns the slot
    // just chosen. A cursor still at -1, or past the row's choices, falls back to index 0.
    if (currentRoundSkill < 0 || currentRoundSkill >= static_cast<int>(challenge->skillIndexForGroup.size()))
        return 0;
    return challenge->skillIndexForGroup[static_cast<std::size_t>(currentRoundSkill)];
}

const EnemyData::EnemySkill* CControler::GetCurEnemySkill() {
    if (enemySkills.empty()) return nullptr;
    const int count = static_cast<int>(enemySkills.size());
    // The second modulo keeps a negative cursor in range: with three skills, -1 gives -1 + 3 = 2,
    // the last one. Unlike the equip row, the cursor is read first and advanced afterwards, and it
    // is not wrapped itself.
    const int index = ((currentRoundSkill % count) + count) % count;
    ++currentRoundSkill;
    return &enemySkills[static_cast<std::size_t>(index)];
}

// Each call counts as a new attack, even with the same skill again, because buff lifetimes can be
// measured by this counter. The step goes back to 0 so that a multi-step skill starts from its
// first entry.
void CControler::EqupeSkill(std::shared_ptr<SkillData> skillData) {
    curSkill_ = std::move(skillData);
    curSkillStep = 0;
    ++curAttackUid_;
}

std::string CControler::GetCurSkillStateName() const {
    if (!curSkill_) return {};
    if (!curSkill_->isMultiStepSkill) return curSkill_->stateName;
    // NextSkillStep advances without a limit, so the step can pass the end of the list; the empty
    // name then means that no step is left.
    if (curSkillStep < 0 || curSkillStep >= static_cast<int>(curSkill_->skillStepList.size())) return {};
    return curSkill_->skillStepList[static_cast<std::size_t>(curSkillStep)].stateName;
}

std::string CControler::GetCurSkillAnimation() const {
    if (!curSkill_) return {};
    if (!curSkill_->isMultiStepSkill) return curSkill_->animation;
    if (curSkillStep < 0 || curSkillStep >= static_cast<int>(curSkill_->skillStepList.size())) return {};
    return curSkill_->skillStepList[static_cast<std::size_t>(curSkillStep)].animation;
}

float CControler::GetCurSkillAtkDistance() const {
    if (!curSkill_) return 0;
    if (!curSkill_->isMultiStepSkill) return curSkill_->attackDistance;
    // Past the last step the distance is the largest float, so a check for being within reach
    // passes at any gap. Having no skill at all gives 0 instead.
    if (curSkillStep < 0 || curSkillStep >= static_cast<int>(curSkill_->skillStepList.size()))
        return std::numeric_limits<float>::max();
    return curSkill_->skillStepList[static_cast<std::size_t>(curSkillStep)].attackDistance;
}

std::shared_ptr<SkillData> CControler::FindSkillData(std::string_view identity) const {
    return GameConfigMgr::Instance()->FindSkillData(identity);
}

// States and pause -----------------------------------------------------------------------------------

void CControler::SwitchState(std::string_view stateName) {
    characterFSM_->SwitchState(stateName);
}

void CControler::ForceStateEnd() {
    // Only animation states can be ended this way; the cast gives null for other states and for no
    // state, and the call then does nothing.
    if (auto* state = dynamic_cast<CAnimaState*>(characterFSM_->CurState())) state->ForceEnd();
}

void CControler::Pause() {
    isPause = true;
    if (animator) {
        // Each Pause needs its Resume before the next one, since the speed is saved from the
        // animator, which stands at 0 while paused.
        rawAnimaSpeed_ = animator->speed;
        animator->speed = 0;
    }
}

void CControler::Resume() {
    isPause = false;
    if (animator) animator->speed = rawAnimaSpeed_;
}

// The timed move -------------------------------------------------------------------------------------

void CControler::MoveTo(engine::Vec3 postion, float time) {
    // A running move is never redirected: a new target is ignored until the old move has arrived
    // or StopMove was called.
    if (isMoving_) return;
    moveTargetPos = postion;
    moveTimer = 0;
    isMoving_ = true;
    moveTime = time;
    originalPos = transform().position();
}

void CControler::StopMove() {
    isMoving_ = false;
    moveTimer = 0;
}

void CControler::AdvanceMove(float delta) {
    if (!isMoving_) return;
    moveTimer += delta;
    // The position is computed from the start point and not from the last frame, so errors don't
    // add up. For a move of 0.5 s, a timer of 0.25 gives the midpoint, and 0.52 lands exactly on
    // the target.
    if (moveTimer <= moveTime) {
        transform().setPosition(engine::Vec3::lerp(originalPos, moveTargetPos, moveTimer / moveTime));
    } else {
        isMoving_ = false;
        transform().setPosition(moveTargetPos);
    }
}

float CControler::GetMove2OtherTime() const {
    const CControler* other = Other();
    if (!curSkill_ || !other || !cStatus || cStatus->MoveSpeed <= 0) return 0;
    // The goal lies in front of the opponent, on the side it faces. With the opponent at z = 10
    // facing left and a distance of 2, the goal is z = 8; from z = 0 at speed 4 that takes 2 s.
    const engine::Vec3 goal = other->transform().position() + other->CForward() * curSkill_->attackDistance;
    return (goal - transform().position()).length() / cStatus->MoveSpeed;
}

// Death and damage -----------------------------------------------------------------------------------

void CControler::OnDead() {
    CombatTrace::Add(CombatTrace::Kind::Death, gameObject().name(), "dead");
    engine::Ref<CControler> self(this);
    // Only a fighter that still exists and is still dead lies down; a revived one is left alone.
    TimerManager::Instance()->ApplyTimer(
        0.2f,
        [self] {
            CControler* fighter = self.get();
            if (!fighter || fighter->isDestroyPending() || !fighter->Status() || !fighter->Status()->isDead())
                return;
            fighter->ForceEnterDead();
        },
        false);
    // The battle is told at once; only the lying down waits for the timer.
    BattleManager::Instance()->OnCharacterDead(this);
}

void CControler::ForceEnterDead() {
    // Only standing and moving fighters drop directly; any other state is left to run on. CurState
    // is the text onUpdate last wrote, so these names must match the states' class names exactly,
    // spelling included.
    if (CurState == "IdleState" || CurState == "ToghterMoveState" || CurState == "MoveState" ||
        CurState == "RunSatte")
        SwitchState<DeadState>();
}

void CControler::CheckDeath() {
    if (cType_ == CType::Shower) return;
    BattleManager::Instance()->CheckDeath();
}

void CControler::OnDagame(double damage) {
    if (cStatus) cStatus->GetDamage(damage);
}

// The per-frame step ---------------------------------------------------------------------------------

void CControler::onUpdate() {
    // A pause also holds off the end of a hit-stop. Its real-time clock keeps running, though, so
    // a hit-stop that expired meanwhile ends in the first frame after Resume.
    if (isPause) return;
    if (isFreeze_) {
        // Real time is needed because the hit-stop slows the game to 0.3: measured in scaled time,
        // a stop of 0.1 s would last about 0.33 s.
        if (engine::Time::realtimeSinceStartup() - _lastFreezeTime >= curFreezeTime_) FreeTime();
    } else {
        const float delta = engine::Time::deltaTime();
        characterFSM_->TickTime(delta);
        // A state may have destroyed the fighter during its tick, so nothing more is moved in that
        // case.
        if (isDestroyPending()) return;
        AdvanceMove(delta);
    }
    // Written only when it changes: most frames stay in the state of the frame before.
    const FSMState* current = characterFSM_->CurState();
    const std::string_view name = current ? current->className() : std::string_view("Null");
    if (CurState != name) CurState.assign(name);
}

// Runs after the updates, so whatever moved the fighter during the frame is undone before it
// shows. The body's constraints stay locked until FreeTime restores them.
void CControler::onLateUpdate() {
    if (!isFreeze_) return;
    transform().setPosition(FreezePosition);
    if (rigi) rigi->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void CControler::onDestroy() {
    // A fighter that goes while frozen must not leave the game slowed.
    if (isFreeze_) {
        // The time scale is shared by the whole game, whereas the animator and body settings that
        // FreeTime also restores belong to this fighter alone.
        isFreeze_ = false;
        SetTimeScale(1);
    }
}
