/*
 * Passes the advert package's events on to the callbacks held by GDTAD, skipping those that are
 * not set. The end of a video also clears the playing flag and brings the music back.
 */
#include "core/GDTObject.h"

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/fx/SoundMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(GDTObject)

void GDTObject::onCreate() {
    world().keepAcrossScenes(gameObject());
}

void GDTObject::setUpAdListener() {
    engine::Log::info("GDTAD: no ad-mediation package on this platform");
}

void GDTObject::onRewardLoaded() {
    engine::Log::info("GDTAD Loaded");
    if (GDTAD::ADLoadedCallBack()) GDTAD::ADLoadedCallBack()();
}

void GDTObject::onRewardExposed() {
    engine::Log::info("GDTAD onRewardExposed");
    if (GDTAD::ADExposeCallBack()) GDTAD::ADExposeCallBack()();
}

void GDTObject::onAdClick() {
    if (GDTAD::ADClickCallBack()) GDTAD::ADClickCallBack()();
}

void GDTObject::onAdError(const std::string& message) {
    engine::Log::info("GDTAD onAdError");
    if (GDTAD::ADErrorCallBack()) GDTAD::ADErrorCallBack()(message);
}

void GDTObject::onAdFinish(const std::string& completed) {
    engine::Log::info("GDTAD onAdFinish  观看是否完成" + completed);
    if (GDTAD::ADFinishCallBack()) {
        // Only the exact text "yes" counts as watched; any other text, an empty one included, is
        // answered as Failed.
        const bool finished = completed == "yes";
        if (finished && GameManager::HasInstance()) GameManager::Instance()->NotifyAdShow();
        GDTAD::ADFinishCallBack()(finished, finished ? GDTAD::AdEnd::Finished : GDTAD::AdEnd::Failed);
        // The battle is not resumed here: with the flag clear, the game manager's next frame does
        // it if a battle screen is on top.
        GDTAD::playing() = false;
    }
    SoundMgr::Instance()->SetBgmMute(false);
}
