#pragma once
// Numeric ids for shader property names, handed out once per name for the application's life.

#include <string>
#include <string_view>

namespace engine {

class PropertyId {
 public:
  static int ToId(std::string_view name);
  // The name behind an id; empty for an unknown id.
  static const std::string& Name(int id);
  static int Count();
};

}  // namespace engine
