// The advert facade. A caller sets ADFinishCallBack to its handler and calls ShowReward with the name of
// the offer; the facade mutes the music, pauses the battle and hands the request to the advert
// messenger. Every request is answered exactly once: true after a video watched to the end, false for
// every other end, which the answer names. While an advert shows, `playing` is set and the game manager
// holds the battle paused.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Enum.h"

class GDTAD {
public:
    NAMED_ENUM_NESTED(AdEnd, int, Finished = 0, Failed = 1, Skipped = 2, NotShown = 3)
    using FinishHandler = std::function<void(bool finished, AdEnd end)>;

    static inline bool playing = false;
    static inline std::string playSceneId;
    static inline std::function<void()> ADExposeCallBack;
    static inline std::function<void()> ADLoadedCallBack;
    static inline FinishHandler ADFinishCallBack;
    static inline std::function<void()> ADClickCallBack;
    static inline std::function<void(const std::string&)> ADErrorCallBack;

    static bool couldShow() { return true; }
    // False when the request could not be made (no messenger); the handler then has its answer already.
    static bool ShowReward(const std::string& position);
    static void Init(const std::string& appId, const std::string& placementId);

    // Analytics hooks: there is no analytics service, so nothing is sent.
    static void sendCounter(bool won, int nextLevel);
    static void sendSchoolCounter(int count);
    static void sendAcupointCounter(int uid, int pointIndex);
    static void sendChallengeWin(int mapIndex, int challengeIndex);

    // Forgets the handlers and the playing flag (a new run).
    static void Reset();
};
