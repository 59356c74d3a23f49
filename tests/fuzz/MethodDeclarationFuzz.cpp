// The plug-in method-declaration parser: a plug-in library names its methods in these strings.
#include "framework/plugin/MethodDeclaration.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string declaration(reinterpret_cast<const char*>(data), size);
  PluginHost::ParseMethodDeclaration(declaration);
  const std::string normal = PluginHost::NormalizeDeclaration(declaration);
  // The normal form is a fixed point: comparing two declarations must not depend on which
  // side was normalized first.
  if (PluginHost::NormalizeDeclaration(normal) != normal) __builtin_trap();
  // The look-up's comparison agrees with comparing normal forms.
  if (!PluginHost::MatchesNormalizedDeclaration(normal, declaration)) __builtin_trap();
  if (PluginHost::MatchesNormalizedDeclaration(normal + "x", declaration)) __builtin_trap();
  PluginHost::ParseMethodDeclaration(normal);
  return 0;
}
