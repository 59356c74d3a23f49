// A small plug-in library for the tests of the plug-in interface. Its class "Probe" takes
// references from the host, keeps one in its instance data until the instance goes and hands a
// new string back; the broken class definitions beside it must be refused by the host.
#include "framework/plugin/PluginInterface.h"

#include <string>

namespace {

WLArrayUBoundService gUBound;
WLArrayGetObjectService gGetObject;
WLArrayGetStringService gGetString;
WLStringBytesService gBytes;
WLBuildStringService gBuild;
WLReleaseObjectService gRelease;
WLGetInstanceDataService gInstanceData;

struct ProbeData {
  WLObject kept;
};

extern const WLClassDefinition kProbeClass;

ProbeData* Data(WLObject instance) { return static_cast<ProbeData*>(gInstanceData(instance, &kProbeClass)); }

// Counts the list's strings, giving back every reference it takes.
int32_t CountStrings(WLObject, WLArray list) {
  int32_t count = 0;
  for (int32_t i = 0; i <= gUBound(list); ++i) {
    WLString text = gGetString(list, i);
    if (!text) continue;
    ++count;
    gRelease(reinterpret_cast<WLObject>(text));
  }
  return count;
}

// Keeps the list's first element until the next call or the instance's end.
void KeepFirst(WLObject instance, WLArray list) {
  ProbeData* data = Data(instance);
  if (!data) return;
  if (data->kept) gRelease(data->kept);
  data->kept = gGetObject(list, 0);
}

void Finalize(WLObject instance) {
  ProbeData* data = Data(instance);
  if (!data || !data->kept) return;
  gRelease(data->kept);
  data->kept = nullptr;
}

// A new string holding the text twice; the caller owns it.
WLString Twice(WLObject, WLString text) {
  size_t length = 0;
  const char* bytes = gBytes(text, &length);
  std::string doubled(bytes ? bytes : "", length);
  doubled += doubled;
  return gBuild(doubled.data(), doubled.size(), WL_ENCODING_UTF8);
}

const WLMethodDefinition kProbeMethods[] = {
    {reinterpret_cast<const void*>(&CountStrings), nullptr, "CountStrings(list() as object) as integer", 0},
    {reinterpret_cast<const void*>(&KeepFirst), nullptr, "KeepFirst(list() as object)", 0},
    {reinterpret_cast<const void*>(&Twice), nullptr, "Twice(text as string) as string", 0},
};

const WLClassDefinition kProbeClass = {
    WL_CLASS_DEFINITION_VERSION, "Probe", nullptr, sizeof(ProbeData), nullptr, &Finalize, nullptr, 0,
    kProbeMethods, sizeof kProbeMethods / sizeof kProbeMethods[0],
};

// Written for another version of the interface, and without a name.
const WLClassDefinition kOtherVersionClass = {
    WL_CLASS_DEFINITION_VERSION + 1, "OtherVersion", nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0,
};
const WLClassDefinition kNamelessClass = {
    WL_CLASS_DEFINITION_VERSION, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0,
};
// Tables the host cannot read: a method without its declaration, a property table that is missing.
const WLMethodDefinition kUndeclaredMethod[] = {{reinterpret_cast<const void*>(&Twice), nullptr, nullptr, 0}};
const WLClassDefinition kUndeclaredMethodClass = {
    WL_CLASS_DEFINITION_VERSION, "UndeclaredMethod", nullptr, 0, nullptr, nullptr, nullptr, 0, kUndeclaredMethod, 1,
};
const WLClassDefinition kMissingPropertiesClass = {
    WL_CLASS_DEFINITION_VERSION, "MissingProperties", nullptr, 0, nullptr, nullptr, nullptr, 2, nullptr, 0,
};

template <class Service>
bool Resolve(WLServiceResolver resolver, const char* name, Service& service) {
  service = reinterpret_cast<Service>(resolver(name));
  return service != nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void WLPluginMain(WLServiceResolver resolver) {
  WLRegisterPluginVersionService registerVersion;
  WLRegisterClassService registerClass;
  if (!Resolve(resolver, WL_SERVICE_REGISTER_PLUGIN_VERSION, registerVersion) ||
      !Resolve(resolver, WL_SERVICE_REGISTER_CLASS, registerClass) ||
      !Resolve(resolver, WL_SERVICE_ARRAY_UBOUND, gUBound) ||
      !Resolve(resolver, WL_SERVICE_ARRAY_GET_OBJECT, gGetObject) ||
      !Resolve(resolver, WL_SERVICE_ARRAY_GET_STRING, gGetString) ||
      !Resolve(resolver, WL_SERVICE_STRING_BYTES, gBytes) || !Resolve(resolver, WL_SERVICE_BUILD_STRING, gBuild) ||
      !Resolve(resolver, WL_SERVICE_RELEASE_OBJECT, gRelease) ||
      !Resolve(resolver, WL_SERVICE_GET_INSTANCE_DATA, gInstanceData))
    return;
  registerVersion(WL_PLUGIN_INTERFACE_VERSION);
  registerClass(&kProbeClass);
  registerClass(&kOtherVersionClass);
  registerClass(&kNamelessClass);
  registerClass(&kUndeclaredMethodClass);
  registerClass(&kMissingPropertiesClass);
  registerClass(nullptr);
}
