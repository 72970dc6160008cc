// The component of every fighter (the hero, each enemy, the skill preview's display-only fighter): its
// model and animator, rigid body, state machine with all the states, facing, skills, a timed
// straight-line move, the battle's pause, hit-stops and the hand-off of its death to the battle. The
// states and skill moves act on fighters only through it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/buffs/BuffData.h"
#include "combat/buffs/CBuffType.h"
#include "combat/fighter/EnemyData.h"
#include "combat/fighter/EquipGroup.h"
#include "combat/fsm/CFSM.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "skills/SkillData.h"

class CAcupoint;
class CBuffer;
class CEquipment;
class CStatus;
class UI_Skill;

class CControler : public engine::Component {
public:
    NAMED_ENUM_NESTED(CType, int, None = 0, Player = 1, Snotlings = 2, Boss = 3, Shower = 4, Max = 5)
    NAMED_ENUM_NESTED(Toward, int, Right = 0, Left = 1)

    class FloatParam {
    public:
        float upTime = 0;
        float downTime = 0;
    };

    // One recorded buff with its lifetime, counted in the owner's attacks or in the duel's turns.
    class UsedBuff {
    public:
        NAMED_ENUM_NESTED(EffectType, int, Time = 0, AttackUid = 1, Round = 2)

        UsedBuff() = default;
        // The lifetime by kind, from the owner's attack counter before the attack and the turn counter.
        UsedBuff(const BuffData& data, int attackUid, int round, const CControler& owner);

        EffectType effectType = EffectType::Time;
        BuffData buffData;
        int starAttackUid = 0;
        int endAttackUid = 0;
        int startRound = 0;
        int endRound = 0;

        bool HasStarted(int attackUid, int round) const;
        bool HasEnded(int attackUid, int round) const;
    };

    // The height of the battle ground.
    static constexpr float kGroundHeight = -22.06f;

    CControler();
    ~CControler() override;

    engine::Ref<engine::SceneObject> CharModel;
    Toward toward = Toward::Right;
    int currentRoundSkill = 0;
    std::map<int, EquipGroup> playerEquipGroup;
    std::vector<EnemyData::EnemySkill> enemySkills;
    engine::Ref<engine::Animator> animator;
    std::string CurState;
    engine::Ref<engine::Rigidbody> rigi;
    engine::Ref<engine::SceneObject> rootBone;
    bool isPause = false;
    engine::Ref<engine::SceneObject> EffectC4;
    engine::Ref<engine::SceneObject> EffectC1;
    FIELDS_NONE(engine::Component)

    // Properties.
    const std::shared_ptr<SkillData>& curSkill() const { return curSkill_; }
    int curAttackUid() const { return curAttackUid_; }
    CType cType() const { return cType_; }
    bool isMoving() const { return isMoving_; }
    bool QuickGetup() const { return QuickGetup_; }
    bool isFreeze() const { return isFreeze_; }
    float hitDistance() const { return hitDistance_; }
    float FlyTime() const { return FlyTime_; }
    float curRunTime() const { return curRunTime_; }
    CStatus* Status() const;
    bool isPlayer() const { return cType_ == CType::Player; }
    engine::Vec3 CForward() const {
        return toward == Toward::Right ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 0, -1};
    }
    CBuffer* cBuffer() const;
    CEquipment* cEquipment() const { return cEquipment_.get(); }
    CAcupoint* cAcupoint() const { return cAcupoint_.get(); }
    CFSM& characterFSM() { return *characterFSM_; }
    float rawAnimaSpeed() const { return rawAnimaSpeed_; }
    float curFreezeTime() const { return curFreezeTime_; }

    // Set-up.
    void LoadModel(engine::SceneObject* temp);
    void LoadModel(std::string_view modelPath);
    void SetCType(CType type);
    void InitEnemyStatus(std::vector<EnemyData::EnemySkill> skills);
    void InitPlayerStatus(const std::vector<EquipGroup>& eqs);
    void DoRefreshStatusPower();

    // Facing.
    void SetToward(Toward tw);
    static Toward OppositeToward(Toward tw) { return tw == Toward::Right ? Toward::Left : Toward::Right; }

    // Skills.
    void AddSkill(int slot, const UI_Skill* ui_Skill);
    void RemoveSkill(int slot);
    // Moves the slot cursor on and answers the group of that slot, or null for an empty slot.
    const EquipGroup* GetCurEquipGroup();
    int getCurChallengeSkillGroupIndex() const;
    void ResetRoundSkill() { currentRoundSkill = -1; }
    const EnemyData::EnemySkill* GetCurEnemySkill();
    void EqupeSkill(std::shared_ptr<SkillData> skillData);
    void NextSkillStep() { ++curSkillStep; }
    std::string GetCurSkillStateName() const;
    std::string GetCurSkillAnimation() const;
    float GetCurSkillAtkDistance() const;
    std::shared_ptr<SkillData> FindSkillData(std::string_view identity) const;
    bool GetSkillUsed(std::string_view /*identity*/) const { return false; }

    // States.
    void SwitchState(std::string_view stateName);
    template <class T>
    void SwitchState() {
        characterFSM_->SwitchState<T>();
    }
    void ForceStateEnd();

    // The battle's pause.
    void Pause();
    void Resume();

    // The timed move.
    void MoveTo(engine::Vec3 postion, float time);
    void StopMove();
    float GetMove2OtherTime() const;

    // Death and damage.
    void OnDead();
    void ForceEnterDead();
    void CheckDeath();
    void OnDagame(double damage);

    // Buff records: at most one per kind, in the order the kinds were first recorded; a new recording
    // of a kind takes the older one's place.
    const std::vector<std::pair<CBuffType, UsedBuff>>& usedBuffList() const { return usedBuffList_; }
    void AddUsedBuff(const std::vector<BuffData>& buffDatas, int attackUid, int round);
    // Applies the recorded buffs whose start has come and whose kind is in the filter; a recorded dispel
    // acts at once whatever the filter.
    void SetUpUsedBuff(int attackUid, int round, int filter);
    // Drops the recorded buffs whose end has come.
    void ClearUsedBuff(int attackUid, int round);
    void ClearSpecialBuff(CBuffType cBuffType);
    bool ContainSpecialBuff(CBuffType cBuffType) const;
    void ClearAllBuff();
    void RealAddBuff(const BuffData& buffData);
    void ReadRemoveBuff(CBuffType buffType);

    // Animation-event operations: on the fighter itself.
    void TriggerAnima(std::string_view animaState, float speed);
    void CrossFade(std::string_view animaName, float fade, float speed);
    void SetAnimateMotion(std::string_view CrossAnima);
    // Reactions forced on the opponent.
    void OtherHit(std::string_view hitState, float distance);
    void OtherFly(std::string_view flyState, float distance, float time, bool quickGetup);
    void OtherFloat(std::string_view height_distance, bool quickGetup);
    void OtherFlow(engine::Vec3 flow_init_speed, bool quickGetup);
    void Selflow(engine::Vec3 flow_init_speed);
    // Effects.
    void SelfEffect(std::string_view effectID_effectOffset, bool canRevert, float showTime, bool follow);
    void OtherEffect(std::string_view effectID_effectOffset, bool canRevert, float showTime, bool follow);
    void PlayEffect(std::string_view effectID, float showTime, engine::SceneObject* host, engine::Vec3 offset,
                    bool canRevert);
    // Damage, hit-stops, sound and camera.
    void DoDamageToOther(bool checkDeath);
    void FreezeSelf(float time);
    void FreezeOther(float time);
    void FreezeTime(float freezeTime);
    void FreeTime();
    void PlaySound(const std::vector<std::string>& soundName);
    void DoCameraShake();
    void ShowCharEffect(std::string_view chEfName, float showTime, engine::Vec2 offset,
                        std::string_view charge_efid_offset, float charge_ef_time, bool charge_ef_canRevert);
    // Movement.
    float MoveToOther();
    void RunForward(float runTime);
    void RunForwardDistance(float distance);
    const FloatParam& GetFloatParam() const { return curFloatParam; }
    void SetAlpha(float /*alpha*/) {}
    void TestAnimaEnevt(int param);

    // The opponent: the battle's current target for the hero, the hero for anyone else; null when
    // missing or going.
    CControler* Other() const;

protected:
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void AdvanceMove(float delta);
    void SetAnimaSpeed(float speed);
    // The effect placed once at the anchor's position plus the offset turned the way it faces.
    void PlaceEffect(const CControler& anchor, std::string_view effectID_effectOffset, bool canRevert,
                     float showTime, bool follow);
    static void SetTimeScale(float scale);

    std::shared_ptr<SkillData> curSkill_;
    int curAttackUid_ = 0;
    CType cType_ = CType::None;
    bool isMoving_ = false;
    bool QuickGetup_ = false;
    bool isFreeze_ = false;
    float hitDistance_ = 0;
    float FlyTime_ = 0;
    float curRunTime_ = 0;
    int curSkillStep = 0;
    std::unique_ptr<CFSM> characterFSM_;
    engine::Ref<CStatus> cStatus;
    engine::Ref<CEquipment> cEquipment_;
    engine::Ref<CAcupoint> cAcupoint_;
    std::vector<std::pair<CBuffType, UsedBuff>> usedBuffList_;
    engine::Vec3 originalPos;
    engine::Vec3 moveTargetPos;
    float moveTime = 0;
    float moveTimer = 0;
    engine::Vec3 FreezePosition;
    engine::RigidbodyConstraints rigidbodyConstraints = static_cast<engine::RigidbodyConstraints>(114);
    engine::Vec3 rigiVel;
    double _lastFreezeTime = 0;  // real time since start-up, kept in double so long runs stay exact
    float curFreezeTime_ = 0;
    float rawAnimaSpeed_ = 1;
    FloatParam curFloatParam;
};
