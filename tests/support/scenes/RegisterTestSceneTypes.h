#pragma once
// The picture scenes' types (openers of screens with sample data, the test stage): only the test
// programs and the scenes program register them, so the game itself carries none.

void RegisterTestSceneTypes();

// Where the picture scenes and their templates live, beside the game's assets.
const char* TestSceneAssets();
