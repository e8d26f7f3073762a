/*
 * Logs the errors an archive gathered while reading a behaviour's fields, one message each,
 * prefixed with the source and behaviour type.
 */
#include "engine/anim/BehaviourFields.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportFieldErrors(const Archive& a, std::string_view type, std::string_view source) {
  if (source.empty()) return;
  for (const std::string& e : a.Errors()) {
    std::string msg;
    msg.append("'").append(source).append("': behaviour ").append(type).append(": ").append(e);
    Log::Error(msg);
  }
}

}  // namespace engine::detail
