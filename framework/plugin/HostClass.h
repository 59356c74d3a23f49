// A class the host knows by name: its methods by declaration string and, when a plug-in may
// create its objects, how to make one.
#pragma once

#include "framework/plugin/HostObjects.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PluginHost {

class HostClass {
 public:
  using Factory = std::function<HostRef<HostObject>(const HostClass&)>;

  explicit HostClass(std::string name, Factory factory = {}, const WLClassDefinition* definition = nullptr);

  const std::string& Name() const { return mName; }
  // The registration record of a plug-in's class; null for the host's own classes.
  const WLClassDefinition* Definition() const { return mDefinition; }

  void AddMethod(const std::string& declaration, const void* function);
  // Null when the class has no method of that declaration (compared normalized).
  const void* FindMethod(std::string_view declaration) const;
  // An empty reference when objects of this class are not made on request.
  HostRef<HostObject> NewInstance() const;

 private:
  std::string mName;
  Factory mFactory;
  const WLClassDefinition* mDefinition;
  std::vector<std::pair<std::string, const void*>> mMethods;
};

}  // namespace PluginHost
