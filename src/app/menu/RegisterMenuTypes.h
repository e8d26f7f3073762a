#pragma once
// Registers the app's menu services' component types; RegisterGameTypes calls it.

void RegisterMenuTypes();
