#include "framework/plugin/HostClass.h"

#include "framework/plugin/MethodDeclaration.h"

namespace PluginHost {

HostClass::HostClass(std::string name, Factory factory, const WLClassDefinition* definition)
    : mName(std::move(name)), mFactory(std::move(factory)), mDefinition(definition) {}

void HostClass::AddMethod(const std::string& declaration, const void* function) {
  mMethods.emplace_back(NormalizeDeclaration(declaration), function);
}

const void* HostClass::FindMethod(std::string_view declaration) const {
  // Compared without a normalized copy: a plug-in asks for a word's methods once per word.
  for (const auto& [known, function] : mMethods)
    if (MatchesNormalizedDeclaration(known, declaration)) return function;
  return nullptr;
}

HostRef<HostObject> HostClass::NewInstance() const {
  if (!mFactory) return {};
  return mFactory(*this);
}

}  // namespace PluginHost
