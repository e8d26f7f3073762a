#pragma once
// Whether the launch's loading screen was made in this world and whether it has finished: the
// screens wait for it before they open.

struct LoadingState {
  static LoadingState& Instance();

  bool created = false;
  bool finished = false;
};
