#pragma once
// Fields of behaviours made from state-machine and timeline data.

#include <string_view>

#include "engine/core/Archive.h"

namespace engine::detail {

// Logs what went wrong reading a behaviour's fields; silent when source is empty.
void ReportFieldErrors(const Archive& a, std::string_view type, std::string_view source);

template <class T>
void ReadBehaviourFields(T& b, const Json* fields, std::string_view type, std::string_view source) {
  if constexpr (HasFields<T>) {
    if (!fields) return;
    Archive a(Reading, *fields);
    a.SetSource(std::string(source));
    a.ValueOf(b);
    ReportFieldErrors(a, type, source);
  }
}

}  // namespace engine::detail
