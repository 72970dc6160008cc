/*
 * Settles an attack at the moment the machine leaves the move, before the next state is entered.
 * The recorded buffs are handled first, then the heal is worked out and given, and the death check
 * comes last, so it sees what the earlier steps did.
 */
#include "combat/fsm/CAttackState.h"

#include "combat/battle/BattleManager.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffType.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "core/Utils.h"

void CAttackState::Exit(FSMCore& fsm) {
    CAnimaState::Exit(fsm);
    CControler* fighter = fsm.customData();
    // A Shower fighter skips the whole settlement, before the battle manager is even fetched.
    if (!fighter || fighter->cType() == CControler::CType::Shower) return;
    BattleManager* battle = BattleManager::Instance();
    fighter->SetUpUsedBuff(fighter->curAttackUid(), battle->curBattleRoundCount(),
                           Utils::GetBuffTypeFilter({CBuffType::du, CBuffType::shuairuo, CBuffType::pofang,
                                                     CBuffType::tiebi, CBuffType::paidu}));
    // A fighter without an equipment component heals at the plain rate.
    const CEquipment* worn = fighter->cEquipment();
    const float healFactor = worn ? worn->GetHealAddtion() : 1.0f;
    const CBuffer* buffer = fighter->cBuffer();
    // The equipment factor scales the buffs' heal: 1.5 times 20 gives 30. Without a buffer or a
    // status the heal is 0, and text, effect and recovery are all skipped.
    const double heal = buffer && fighter->Status()
                            ? static_cast<double>(healFactor) * buffer->CalculateHeal(*fighter->Status())
                            : 0;
    if (heal > 0) {
        BuffHelper::ShowBuffText(
            BuffHelper::GetBuffName(CBuffType::huifu) + "+" + Utils::GetNumberString(heal, "0.00"),
            CBuffType::huifu, fighter);
        BuffHelper::ShowHealEffect(fighter);
        battle->Recover(fighter, heal);
    }
    if (fighter->ContainSpecialBuff(CBuffType::xuli)) {
        BuffHelper::ShowXuliEffect(fighter);
        BuffHelper::AddBuffIcon(CBuffType::xuli, fighter);
    }
    fighter->CheckDeath();
}
