// The advert facade. A caller sets ADFinishCallBack() to its handler and calls ShowReward with the name
// of the offer; the facade mutes the music, pauses the battle and hands the request to the advert
// messenger. Every request is answered exactly once: true after a video watched to the end, false for
// every other end, which the answer names. While an advert shows, `playing` is set and the game manager
// holds the battle paused. The facade's state lives in the world's services.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/scene/Services.h"

class GDTAD {
public:
    NAMED_ENUM_NESTED(AdEnd, int, Finished = 0, Failed = 1, Skipped = 2, NotShown = 3)
    using FinishHandler = std::function<void(bool finished, AdEnd end)>;

    static bool& playing() { return state().playing; }
    static std::string& playSceneId() { return state().playSceneId; }
    static std::function<void()>& ADExposeCallBack() { return state().ADExposeCallBack; }
    static std::function<void()>& ADLoadedCallBack() { return state().ADLoadedCallBack; }
    static FinishHandler& ADFinishCallBack() { return state().ADFinishCallBack; }
    static std::function<void()>& ADClickCallBack() { return state().ADClickCallBack; }
    static std::function<void(const std::string&)>& ADErrorCallBack() { return state().ADErrorCallBack; }

    static bool couldShow() { return true; }
    // False when the request could not be made (no messenger); the handler then has its answer already.
    static bool ShowReward(const std::string& position);
    static void Init(const std::string& appId, const std::string& placementId);

    // Analytics hooks: there is no analytics service, so nothing is sent.
    static void sendCounter(bool won, int nextLevel);
    static void sendSchoolCounter(int count);
    static void sendAcupointCounter(int uid, int pointIndex);
    static void sendChallengeWin(int mapIndex, int challengeIndex);

private:
    struct State {
        bool playing = false;
        std::string playSceneId;
        std::function<void()> ADExposeCallBack;
        std::function<void()> ADLoadedCallBack;
        FinishHandler ADFinishCallBack;
        std::function<void()> ADClickCallBack;
        std::function<void(const std::string&)> ADErrorCallBack;
    };
    static State& state() { return engine::Services::current().slot<State>(); }
};
