/*
 * Starts a rewarded video through the advert messenger. Music and battle are held before the
 * messenger is asked, so a failure at any later step has to release both and then answer the
 * caller through the finish handler.
 */
#include "core/GDTAD.h"

#include <exception>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/NimboAdsMsg.h"
#include "core/fx/SoundMgr.h"
#include "engine/base/Log.h"

bool GDTAD::ShowReward(const std::string& position) {
    engine::Log::info("ShowReward " + position);
    try {
        SoundMgr::Instance()->SetBgmMute(true);
        GameManager::Instance()->PauseBattle();
        NimboAdsMsg* messenger = NimboAdsMsg::ins();
        if (!messenger) throw std::runtime_error("no advert messenger in the scene");
        // Set before the request, because the game manager's per-frame step resumes the battle
        // while this flag is clear.
        playing() = true;
        messenger->ShowRewardedAd(ADFinishCallBack());
        return true;
    } catch (const std::exception& e) {
        SoundMgr::Instance()->SetBgmMute(false);
        if (GameManager::HasInstance()) GameManager::Instance()->ResumeBattle();
        engine::Log::error(std::string("ShowReward:") + e.what());
        // Cleared before the handler runs, so a handler that asks for another advert keeps the
        // flag its own request sets.
        playing() = false;
        if (ADFinishCallBack()) ADFinishCallBack()(false, AdEnd::NotShown);
        return false;
    }
}

void GDTAD::Init(const std::string& /*appId*/, const std::string& placementId) {
    playSceneId() = placementId;
}

void GDTAD::sendCounter(bool /*won*/, int /*nextLevel*/) {}
void GDTAD::sendSchoolCounter(int /*count*/) {}
void GDTAD::sendAcupointCounter(int /*uid*/, int /*pointIndex*/) {}
void GDTAD::sendChallengeWin(int /*mapIndex*/, int /*challengeIndex*/) {}
