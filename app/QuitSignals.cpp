#include "app/QuitSignals.h"

#include <csignal>

namespace QuitSignals {
namespace {

volatile std::sig_atomic_t gReceived = 0;
bool gInstalled = false;

extern "C" void onQuitSignal(int signal) {
    // A second Ctrl+C ends a game that no longer answers at once. SIGTERM stays graceful however often
    // it comes: process managers often send it both to the process and to its group.
    if (signal == SIGINT && gReceived) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    gReceived = 1;
}

}  // namespace

void install() {
    if (gInstalled) return;
    gInstalled = true;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and sleeps resume; the loop checks every frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool received() {
    return gReceived != 0;
}

}  // namespace QuitSignals
