/*
 * Collects log messages and draws them as a clickable list with a detail pane. onCreate subscribes
 * to the log and registers OnGUI with the debug view; HandleLog then stores each accepted message,
 * and OnGUI draws what is stored. The picked row is kept as an index into logInfos, so entries
 * must keep their positions. SetGUIColor and ResetGUIColor work through gui_, which is set only
 * while OnGUI runs.
 */
#include "core/ui/DebugConsole.h"

#include "core/text/TextFormat.h"
#include "engine/render/Screen.h"
#include "engine/scene/Services.h"

namespace {
struct LogUidCounter {
    uint64_t last = 0;
};
}  // namespace

uint64_t& DebugConsole::logUidCounter() {
    return engine::Services::current().slot<LogUidCounter>().last;
}

std::string DebugConsole::LogInfo::conditionStr() const {
    const std::string time =
        TextFormat::Format("{0:00}:{1:00}:{2:00}", timeStamp.hour(), timeStamp.minute(), timeStamp.second());
    return TextFormat::Format("[{0}]  {1}", time, condition);
}

void DebugConsole::StartDebugConsole(bool onlyError) {
    Instance()->onlyError = onlyError;
}

void DebugConsole::onCreate() {
    MonoSinglton<DebugConsole>::onCreate();
    // The log outlives every world; the listener checks that the console still does.
    logSubscription_ =
        engine::Log::subscribe([self = engine::Ref<DebugConsole>(this)](const engine::LogMessage& m) {
            if (self) self->HandleLog(m);
        });
    font.fontSize = 24;
    font.textColor = engine::Color{0.8f, 0.8f, 0.8f, 1};
    world().system<engine::DebugView>().add(*this, [this](engine::DebugView& gui) { OnGUI(gui); });
}

void DebugConsole::onDestroy() {
    engine::Log::unsubscribe(logSubscription_);
}

void DebugConsole::HandleLog(const engine::LogMessage& message) {
    const bool isError = message.level == engine::LogLevel::Error;
    // Filters on arrival: messages dropped here do not appear if onlyError is turned off later.
    if (onlyError && !isError) return;
    LogInfo info;
    // Counts up before use, so the first message gets uid 1.
    info.uid = ++logUidCounter();
    info.timeStamp = engine::DateTime::now();
    info.color = isError ? engine::Color{1, 0, 0, 1} : grey_color;
    info.condition = message.text;
    info.stackTrace = message.stack;
    logInfos.push_back(std::move(info));
}

void DebugConsole::SetGUIColor(engine::Color color) {
    if (!gui_) return;
    // Holds one colour only, so each SetGUIColor needs its ResetGUIColor before the next; nested
    // calls would lose the outer colour.
    rawColor = gui_->color();
    gui_->setColor(color);
}

void DebugConsole::ResetGUIColor() {
    if (gui_) gui_->setColor(rawColor);
}

void DebugConsole::OnGUI(engine::DebugView& gui) {
    gui_ = &gui;
    const float buttonWidth = static_cast<float>(engine::Screen::width() / 10);
    const float buttonHeight = static_cast<float>(engine::Screen::height() / 20);
    if (!showGUI) {
        if (gui.button("Show Console", buttonWidth, buttonHeight)) showGUI = true;
        // Cleared before each return, so the pointer is not used after the draw it belongs to.
        gui_ = nullptr;
        return;
    }
    gui.beginBox();
    gui.label("Console:");
    gui.space(10);
    gui.beginScroll(logScrollPos, static_cast<float>(engine::Screen::height() / 3));
    const engine::DebugStyle plain = gui.style();
    for (size_t i = 0; i < logInfos.size(); ++i) {
        gui.setStyle(font);
        // While nothing is picked the comparison is false and the row keeps its own colour.
        SetGUIColor(curInfo == i ? blue_color : logInfos[i].color);
        // The detail pane below shows a click in the same draw; the row turns blue in the next
        // one, as its colour was set before the button.
        if (gui.button(logInfos[i].conditionStr())) curInfo = i;
        ResetGUIColor();
        // Restores the style row by row, so the list's font does not reach the detail pane.
        gui.setStyle(plain);
        gui.space(10);
    }
    gui.endScroll();
    gui.beginScroll(detailScrollPos);
    gui.space(20);
    gui.beginBox();
    gui.label("Detail:");
    gui.space(10);
    if (curInfo) {
        gui.label(logInfos[*curInfo].conditionStr());
        gui.space(20);
        gui.label(logInfos[*curInfo].stackTrace);
    }
    gui.endBox();
    gui.endScroll();
    gui.endBox();
    if (gui.button("Hide Console", buttonWidth, buttonHeight)) showGUI = false;
    gui_ = nullptr;
}
