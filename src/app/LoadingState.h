#pragma once
// Whether the launch's loading screen was made in this world and whether it has finished: the
// screens wait for it before they open.

struct LoadingState {
  static LoadingState& Instance();

  bool created = false;
  bool finished = false;
  // The screens may open: the loading screen has finished, or this world never made one
  // (scenes opened on their own, by tools and tests, have nothing to wait for).
  static bool Done() {
    const LoadingState& s = Instance();
    return s.finished || !s.created;
  }
};
