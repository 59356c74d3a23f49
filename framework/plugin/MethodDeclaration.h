// Method declarations of the plug-in interface: "Name(param as type, list() as type) as type".
// Both sides look methods up by these strings, so the host checks a declaration against the C
// signature it is about to call before it trusts the function pointer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PluginHost {

// The C type a declared value travels as (see the calling convention in PluginInterface.h).
enum class ValueKind { None, Integer, UInt64, Double, Boolean, String, Object, Array };

struct MethodSignature {
  bool valid = false;
  std::string name;
  std::vector<ValueKind> parameters;
  ValueKind result = ValueKind::None;
};

// Parses a declaration; `valid` is false when it does not have the form above.
MethodSignature ParseMethodDeclaration(const std::string& declaration);

// The form two declarations are compared in: surrounding white space (a final line feed
// included) dropped and inner runs of white space made one space.
std::string NormalizeDeclaration(const std::string& declaration);
// Whether the declaration's normalized form is the given one, without making a copy of it.
bool MatchesNormalizedDeclaration(const std::string& normalized, std::string_view declaration);

}  // namespace PluginHost
