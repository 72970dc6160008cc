// The test harness: boots a headless world for the game's tests.
