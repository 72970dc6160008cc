// SIGINT and SIGTERM end the game the way closing it on a phone does: the host sees the request at the
// next frame, tells the game it is quitting (so it saves) and exits normally.
#pragma once

namespace QuitSignals {

// Installs the handlers (once; later calls do nothing).
void install();
// Whether one of the signals came since start-up.
bool received();

}  // namespace QuitSignals
