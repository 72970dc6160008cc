// The daily sign-in: one coin reward a day along the configured cycle of days, taken plainly or twice
// for a rewarded advert. Opened by the daily-reward manager at most once a run; kept between openings.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/popups/UI_DayItem.h"

class UI_SignIn : public UIBase {
public:
    // After the coins arrive the panel stays this long (real time).
    static constexpr float CloseDelay = 1;

    // One cell per configured day, in cycle order.
    std::vector<engine::Ref<UI_DayItem>> dayItems;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> doubleGetButton;
    engine::Ref<engine::Text> CoinNum;

    FIELDS(UIBase, dayItems, getButton, doubleGetButton, CoinNum)

    void OnView() override;
    void OnDisview() override;
    // Takes today's reward off the record: its coins, 0 when there is none.
    std::uint64_t GetRewardCoin();
    void onGet();
    void onDoubleGet();

protected:
    void onStart() override;

private:
    // Marks the day taken, moves the cycle on and pays `coins` with their flight from the day's cell.
    void Take(double coins);
    void ShowCoins();
    void Close();
    int opening_ = 0;
};
