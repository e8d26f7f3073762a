#pragma once
// Recorded start values of animated properties, applied to reset a model before it is shown.

#include <string>
#include <vector>

struct ClipData {
  float startValue = 0;
  std::string path;          // child below the animated root, as the child lookup takes it
  std::string propertyName;  // for example "m_LocalPosition.x"

  ClipData() = default;
  ClipData(float value, std::string p, std::string property)
      : startValue(value), path(std::move(p)), propertyName(std::move(property)) {}

  template <class A>
  void Fields(A& a) {
    a("startValue", startValue);
    a("path", path);
    a("propertyName", propertyName);
  }
};

// A data asset authored with the scenes ("datas": [...]).
struct AnimationClipData {
  std::vector<ClipData> datas;

  template <class A>
  void Fields(A& a) {
    a("datas", datas);
  }
  // Reads the asset at a resource path; empty (and an error log) when missing or malformed.
  static AnimationClipData Load(const std::string& resourcePath);
};
