// Start-up shared by the executable and the tests: filled in as the game's scenes arrive.
