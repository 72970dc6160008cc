// The advert facade. While a rewarded advert plays, `playing` is set and the game manager holds the
// battle paused.
#pragma once

class GDTAD {
public:
    static inline bool playing = false;
};
