// The on-screen log viewer that the configuration can switch on: a "Show Console" button that opens a
// list of every kept log line, newest last, with the selected line's text and stack below it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSinglton.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/debug/DebugView.h"
#include "engine/time/DateTime.h"

class DebugConsole : public MonoSinglton<DebugConsole> {
public:
    class LogInfo {
    public:
        uint64_t uid = 0;
        engine::DateTime timeStamp;
        engine::Color color;
        std::string condition;
        std::string stackTrace;
        // "[HH:mm:ss]  message"
        std::string conditionStr() const;
    };

    engine::Color grey_color{0.8f, 0.8f, 0.8f, 1};
    engine::Color blue_color{0, 0.9f, 0.9f, 1};
    // The last line number given, kept in the world's services.
    static uint64_t& logUidCounter();
    bool onlyError = false;
    std::vector<LogInfo> logInfos;

    static void StartDebugConsole(bool onlyError);
    void SetGUIColor(engine::Color color);
    void ResetGUIColor();

    bool isShown() const { return showGUI; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void HandleLog(const engine::LogMessage& message);
    void OnGUI(engine::DebugView& gui);

    bool showGUI = false;
    engine::DebugStyle font;
    engine::Vec2 logScrollPos;
    engine::Vec2 detailScrollPos;
    std::optional<size_t> curInfo;  // index into logInfos, which only grows
    engine::Color rawColor;
    engine::DebugView* gui_ = nullptr;  // set while drawing
    int logSubscription_ = 0;
};
