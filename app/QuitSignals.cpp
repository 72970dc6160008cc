#include "app/QuitSignals.h"

#include <csignal>

namespace QuitSignals {
namespace {

volatile std::sig_atomic_t gReceived = 0;
bool gInstalled = false;

extern "C" void onQuitSignal(int) {
    gReceived = 1;
}

}  // namespace

void install() {
    if (gInstalled) return;
    gInstalled = true;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and sleeps resume (the loop checks every frame); a second signal ends the process
    // at once, for a game that no longer answers.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool received() {
    return gReceived != 0;
}

void reset() {
    gReceived = 0;
}

}  // namespace QuitSignals
