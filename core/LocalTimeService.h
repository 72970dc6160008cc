// The time service's stand-in when no service address is set: it answers in the service's own form,
// key '=' the Unix time in milliseconds, from this computer's clock (the one that ignores device-clock
// changes while the game runs).
#pragma once

#include <string>

class LocalTimeService {
public:
    static std::string Answer();
};
