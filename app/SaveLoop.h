// A test-only run (the hidden option --save-loop): the game starts, then saves a changing record again
// and again until the process is killed, so that a test can kill it in the middle of a save.
#pragma once

class GameApp;

int runSaveLoop(GameApp& app);
