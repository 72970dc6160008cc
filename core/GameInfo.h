#pragma once

// The game's name as the application data folder and the window title use it.
inline constexpr const char* kGameName = "wuxia-merge";
// The title shown on the window.
const char* gameTitle();
