/*
 * Supplies the window title as a literal valid for the whole run.
 */
#include "core/GameInfo.h"

const char* gameTitle() {
    return "Wuxia Merge";
}
