// The host side of the plug-in interface: loads plug-in libraries, answers their service
// requests, keeps the classes they register, and binds their methods by declaration string.
#pragma once

#include "framework/plugin/HostClass.h"
#include "framework/plugin/HostObjects.h"
#include "framework/plugin/MethodDeclaration.h"
#include "framework/plugin/PluginInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace PluginHost {

// One per process: the resolver a library receives is a plain function, so the services it
// reaches must be process-wide. Used from the host's main thread only.
class PluginRuntime {
 public:
  static PluginRuntime& Instance();

  // Opens the shared library and calls its entry point with the service resolver. Libraries stay
  // loaded for the life of the process (their threads may still be running at exit).
  bool LoadLibrary(const std::string& path, std::string& error);
  // Calls an entry point directly, for a plug-in linked into the program.
  void RunEntry(WLPluginEntry entry);

  // The interface versions the loaded plug-ins announced, in order.
  const std::vector<int32_t>& AnnouncedVersions() const { return mVersions; }

  // The host's own classes (those a plug-in may call back into) are added here; the built-in
  // classes String, Array, Variant and Dictionary are always known.
  void AddHostClass(const HostClass* hostClass);
  const HostClass* FindClass(const std::string& name) const;

  // An instance of a class a plug-in registered; empty when there is no such class.
  HostRef<PluginInstance> NewPluginInstance(const std::string& className) const;

  // The function a plug-in registered for that declaration on that class, with the
  // declaration's signature; null when there is none.
  const void* FindMethod(const std::string& className, const std::string& declaration) const;

  static void* ResolveService(const char* serviceName);

 private:
  friend class PluginRuntimeAccess;
  PluginRuntime();
  void RegisterPluginClass(const WLClassDefinition* definition);

  std::vector<const HostClass*> mHostClasses;
  std::vector<std::unique_ptr<HostClass>> mPluginClasses;
  std::vector<int32_t> mVersions;
};

// The C type each declared kind travels as.
template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_void_v<T>) return ValueKind::None;
  else if constexpr (std::is_same_v<T, int32_t>) return ValueKind::Integer;
  else if constexpr (std::is_same_v<T, uint64_t>) return ValueKind::UInt64;
  else if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
  else if constexpr (std::is_same_v<T, bool>) return ValueKind::Boolean;
  else if constexpr (std::is_same_v<T, WLString>) return ValueKind::String;
  else if constexpr (std::is_same_v<T, WLArray>) return ValueKind::Array;
  else if constexpr (std::is_same_v<T, WLObject>) return ValueKind::Object;
  else static_assert(!sizeof(T), "no plug-in calling convention for this type");
}

// A plug-in method bound by its declaration string. Binding fails (the object tests false) when
// the class has no such method or when the declaration does not match the C signature the
// caller means to use, so a host that knows only the declarations cannot call with wrong types.
template <class Signature>
class PluginMethod;

template <class R, class... Args>
class PluginMethod<R(Args...)> {
 public:
  using Function = R (*)(WLObject, Args...);

  PluginMethod() = default;
  static PluginMethod Bind(const std::string& className, const std::string& declaration) {
    PluginMethod method;
    const MethodSignature signature = ParseMethodDeclaration(declaration);
    if (!signature.valid || signature.result != KindOf<R>()) return method;
    if (signature.parameters != std::vector<ValueKind>{KindOf<Args>()...}) return method;
    const void* function = PluginRuntime::Instance().FindMethod(className, declaration);
    method.mFunction = reinterpret_cast<Function>(const_cast<void*>(function));
    return method;
  }

  explicit operator bool() const { return mFunction != nullptr; }
  R operator()(PluginInstance& instance, Args... args) const {
    return mFunction(ToHandle<WLObject>(&instance), args...);
  }

 private:
  Function mFunction = nullptr;
};

}  // namespace PluginHost
