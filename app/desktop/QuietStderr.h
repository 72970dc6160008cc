// Sends what libraries print on the standard error to /dev/null for a scope: the audio stack fills the
// terminal with lines about missing sound cards that mean nothing to a player, and the game already
// says in one line that it is silent.
#pragma once

namespace desktop {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real standard error while it is quiet
};

}  // namespace desktop
