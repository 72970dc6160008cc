// The advert service without a network: ready once initialised, it "plays" an advert for a delay of
// real time and then answers with a chosen result, or never answers. The settings
// WUXIA_ADVERT_RESULT (finished, skipped, failed or none) and WUXIA_ADVERT_DELAY (seconds) choose them,
// tests set them directly. The desktop host shows an overlay while isShowing() and may end the advert
// with closeNow().
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/AdvertService.h"

namespace engine {

class SimulatedAdvertService : public AdvertService {
public:
    static constexpr const char* ResultSetting = "WUXIA_ADVERT_RESULT";
    static constexpr const char* DelaySetting = "WUXIA_ADVERT_DELAY";
    static constexpr float MaxDelay = 3600;

    // Reads the two settings; a value that cannot be read is logged and the default kept (finished, 0 s).
    SimulatedAdvertService();

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(std::string_view placement) const override;
    void show(const std::string& placement, ResultHandler onResult) override;
    bool isShowing() const override { return showing_; }
    void update(World& world) override;

    // The answer of the next adverts; nothing means no answer at all.
    void setResult(std::optional<AdvertResult> result) { result_ = result; }
    std::optional<AdvertResult> result() const { return result_; }
    void setDelay(float seconds);
    float delay() const { return delay_; }
    // Whether placements are ready (they are unless a test says otherwise).
    void setReady(bool ready) { ready_ = ready; }
    const std::string& gameId() const { return gameId_; }

    // Ends the advert on the screen now; its answer (if any) follows in a later frame.
    void closeNow();
    // The real seconds left of the advert on the screen; nothing when none shows or it waits for closeNow.
    std::optional<float> remainingSeconds() const;

private:
    struct Showing {
        ResultHandler onResult;
        std::optional<AdvertResult> result;
        std::optional<float> remaining;  // real seconds; nothing waits for closeNow
        int64_t shownInFrame = 0;
        bool onScreen = false;  // false for refusals, which answer without showing anything
    };
    void finish(Showing& s);

    std::vector<Showing> pending_;
    std::optional<AdvertResult> result_ = AdvertResult::Finished;
    float delay_ = 0;
    std::string gameId_;
    bool initialized_ = false;
    bool ready_ = true;
    bool showing_ = false;
};

}  // namespace engine
