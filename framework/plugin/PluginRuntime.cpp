/*
 * Loads plug-in libraries, offers them the host's services and keeps the classes they register.
 * LoadLibrary opens a library and calls its entry point with ResolveService, through which the
 * plug-in fetches functions from a table by name. The services are plain functions without a
 * context argument, so those needing the registry go through the single PluginRuntime. They turn
 * opaque references back into host objects, and those that depend on a particular type compare the
 * object's class first. An object reference they return carries one count for the caller, while
 * arguments stay the caller's own.
 */
#include "framework/plugin/PluginRuntime.h"

#include <dlfcn.h>

#include <cstring>

namespace PluginHost {

namespace {

// The class address decides, so a null reference or an object of another class gives null. The
// handle must otherwise point at a live host object, since its class is read from it.
HostArray* AsArray(WLArray array) {
  HostObject* object = FromHandle(array);
  if (!object || object->Class() != &HostArray::StaticClass()) return nullptr;
  return static_cast<HostArray*>(object);
}

HostString* AsString(HostObject* object) {
  if (!object || object->Class() != &HostString::StaticClass()) return nullptr;
  return static_cast<HostString*>(object);
}

// Declared early because the service table needs their addresses, while their bodies need
// PluginRuntimeAccess, defined after the table.
void RegisterPluginVersionService(int32_t version);
void RegisterClassService(const WLClassDefinition* definition);

WLClassRef GetClassReferenceService(const char* className) {
  // FindClass takes a std::string, which cannot be built from null.
  if (!className) return nullptr;
  const HostClass* found = PluginRuntime::Instance().FindClass(className);
  // The result is the address of a HostClass, which has no reference count, so it must not be
  // given to ReleaseObject. NewInstanceService casts it back to const.
  return reinterpret_cast<WLClassRef>(const_cast<HostClass*>(found));
}

void* GetInstanceDataService(WLObject instance, const WLClassDefinition* definition) {
  HostObject* object = FromHandle(instance);
  // The definition must be the same pointer that was registered, not an equal copy; a match makes
  // the cast below valid. Null is refused separately because the host's own classes have a null
  // definition and would otherwise match it.
  if (!object || !object->Class() || object->Class()->Definition() != definition || !definition) return nullptr;
  return static_cast<PluginInstance*>(object)->Data();
}

int32_t ArrayUBoundService(WLArray array) {
  HostArray* hostArray = AsArray(array);
  return hostArray ? hostArray->UBound() : -1;
}

WLObject ArrayGetObjectService(WLArray array, int32_t index) {
  HostArray* hostArray = AsArray(array);
  HostObject* element = hostArray ? hostArray->ObjectAt(index) : nullptr;
  if (!element) return nullptr;
  // ObjectAt only lends the element. The extra count is the one the plug-in gives back, and the
  // array keeps its own.
  element->Retain();
  return ToHandle<WLObject>(element);
}

int32_t ArrayGetIntegerService(WLArray array, int32_t index) {
  HostArray* hostArray = AsArray(array);
  return hostArray ? hostArray->IntegerAt(index) : 0;
}

WLString ArrayGetStringService(WLArray array, int32_t index) {
  HostArray* hostArray = AsArray(array);
  // An element that is not a string gives null, just like a missing one.
  HostString* element = AsString(hostArray ? hostArray->ObjectAt(index) : nullptr);
  if (!element) return nullptr;
  element->Retain();
  return ToHandle<WLString>(element);
}

void ArrayInsertObjectService(WLArray array, int32_t index, WLObject value) {
  HostArray* hostArray = AsArray(array);
  // An integer array is left alone: its bound is taken from the integers, so an inserted object
  // would never show.
  if (!hostArray || hostArray->Type() != HostArray::ElementType::Object) return;
  // The value is only borrowed from the caller, so Share adds a count for the array. A null value
  // inserts a missing element.
  hostArray->Insert(index, HostRef<HostObject>::Share(FromHandle(value)));
}

WLArray NewObjectArrayService(int32_t upperBound) {
  auto* array = new HostArray(HostArray::ElementType::Object);
  array->Resize(upperBound);
  return ToHandle<WLArray>(array);
}

const char* StringBytesService(WLString string, size_t* length) {
  HostString* hostString = AsString(FromHandle(string));
  // The length is set in the null case too, so the caller can read it either way. The returned
  // pointer leads into the string's own buffer.
  if (length) *length = hostString ? hostString->Bytes().size() : 0;
  return hostString ? hostString->Bytes().data() : nullptr;
}

WLString BuildStringService(const char* bytes, size_t length, uint32_t encoding) {
  // Exactly length bytes are copied, so the input may contain zero bytes and needs no terminator.
  // Null bytes give an empty string whatever the length.
  return ToHandle<WLString>(new HostString(std::string(bytes ? bytes : "", bytes ? length : 0), encoding));
}

void* LoadObjectMethodService(WLObject object, const char* declaration) {
  HostObject* hostObject = FromHandle(object);
  if (!hostObject || !hostObject->Class() || !declaration) return nullptr;
  return const_cast<void*>(hostObject->Class()->FindMethod(declaration));
}

WLObject NewInstanceService(WLClassRef classRef) {
  const auto* hostClass = reinterpret_cast<const HostClass*>(classRef);
  if (!hostClass) return nullptr;
  // Detach hands the new object's only count to the plug-in. A class without a factory yields null
  // here.
  return ToHandle<WLObject>(hostClass->NewInstance().Detach());
}

WLVariant StringToVariantService(WLString string) {
  HostString* hostString = AsString(FromHandle(string));
  if (!hostString) return nullptr;
  // The variant copies the bytes, so the string may be released straight afterwards. The encoding
  // is not carried over.
  return ToHandle<WLVariant>(new HostVariant(HostValue(hostString->Bytes())));
}

WLVariant IntegerToVariantService(int32_t value) { return ToHandle<WLVariant>(new HostVariant(HostValue(value))); }

void ReleaseObjectService(WLObject object) {
  if (HostObject* hostObject = FromHandle(object)) hostObject->Release();
}

void DictionaryValueSetterService(WLObject dictionary, WLVariant key, WLVariant value) {
  HostObject* object = FromHandle(dictionary);
  HostObject* keyObject = FromHandle(key);
  HostObject* valueObject = FromHandle(value);
  // All three references are checked before anything is written, so a wrong one leaves the
  // dictionary unchanged. SetValue copies the value, and the variants still belong to the caller.
  if (!object || object->Class() != &HostDictionary::StaticClass()) return;
  if (!keyObject || keyObject->Class() != &HostVariant::StaticClass()) return;
  if (!valueObject || valueObject->Class() != &HostVariant::StaticClass()) return;
  static_cast<HostDictionary*>(object)->SetValue(static_cast<HostVariant*>(keyObject)->Value(),
                                                 static_cast<HostVariant*>(valueObject)->Value());
}

struct Service {
  const char* name;
  void* function;
};

// A template, so that services of any signature fit the one pointer type in the table. Turning a
// function pointer into void* is something dlsym platforms support.
template <class F>
void* ServiceAddress(F function) {
  return reinterpret_cast<void*>(function);
}

// The cast hides each signature from the compiler. A service here must therefore be kept in step
// by hand with its typedef in PluginInterface.h, which the plug-in uses to call it.
const Service kServices[] = {
    {WL_SERVICE_REGISTER_PLUGIN_VERSION, ServiceAddress(&RegisterPluginVersionService)},
    {WL_SERVICE_REGISTER_CLASS, ServiceAddress(&RegisterClassService)},
    {WL_SERVICE_GET_CLASS_REFERENCE, ServiceAddress(&GetClassReferenceService)},
    {WL_SERVICE_GET_INSTANCE_DATA, ServiceAddress(&GetInstanceDataService)},
    {WL_SERVICE_ARRAY_UBOUND, ServiceAddress(&ArrayUBoundService)},
    {WL_SERVICE_ARRAY_GET_OBJECT, ServiceAddress(&ArrayGetObjectService)},
    {WL_SERVICE_ARRAY_GET_INTEGER, ServiceAddress(&ArrayGetIntegerService)},
    {WL_SERVICE_ARRAY_GET_STRING, ServiceAddress(&ArrayGetStringService)},
    {WL_SERVICE_ARRAY_INSERT_OBJECT, ServiceAddress(&ArrayInsertObjectService)},
    {WL_SERVICE_NEW_OBJECT_ARRAY, ServiceAddress(&NewObjectArrayService)},
    {WL_SERVICE_STRING_BYTES, ServiceAddress(&StringBytesService)},
    {WL_SERVICE_BUILD_STRING, ServiceAddress(&BuildStringService)},
    {WL_SERVICE_LOAD_OBJECT_METHOD, ServiceAddress(&LoadObjectMethodService)},
    {WL_SERVICE_NEW_INSTANCE, ServiceAddress(&NewInstanceService)},
    {WL_SERVICE_STRING_TO_VARIANT, ServiceAddress(&StringToVariantService)},
    {WL_SERVICE_INTEGER_TO_VARIANT, ServiceAddress(&IntegerToVariantService)},
    {WL_SERVICE_RELEASE_OBJECT, ServiceAddress(&ReleaseObjectService)},
    {WL_SERVICE_DICTIONARY_VALUE_SETTER, ServiceAddress(&DictionaryValueSetterService)},
};

}  // namespace

// The two registration services reach the runtime's private registry.
class PluginRuntimeAccess {
 public:
  static void RegisterVersion(int32_t version) { PluginRuntime::Instance().mVersions.push_back(version); }
  static void RegisterClass(const WLClassDefinition* definition) {
    PluginRuntime::Instance().RegisterPluginClass(definition);
  }
};

namespace {
// The reopened unnamed namespace is the same one as above, so these are the bodies of the
// functions already in the table.
void RegisterPluginVersionService(int32_t version) { PluginRuntimeAccess::RegisterVersion(version); }
void RegisterClassService(const WLClassDefinition* definition) { PluginRuntimeAccess::RegisterClass(definition); }
}  // namespace

PluginRuntime& PluginRuntime::Instance() {
  static PluginRuntime runtime;
  return runtime;
}

PluginRuntime::PluginRuntime() {
  // Listed from the start so that plug-ins can find them by name. Of the four, only Dictionary has
  // a factory.
  mHostClasses = {&HostString::StaticClass(), &HostArray::StaticClass(), &HostVariant::StaticClass(),
                  &HostDictionary::StaticClass()};
}

void* PluginRuntime::ResolveService(const char* serviceName) {
  if (!serviceName) return nullptr;
  // Names match exactly, letter case included; an unknown name gives null.
  for (const Service& service : kServices)
    if (std::strcmp(service.name, serviceName) == 0) return service.function;
  return nullptr;
}

bool PluginRuntime::LoadLibrary(const std::string& path, std::string& error) {
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL keeps
  // the library's symbols from being used to resolve those of libraries loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* message = dlerror();
    // dlerror may return null, which must not be assigned to a std::string.
    error = message ? message : "the library could not be opened";
    return false;
  }
  void* entry = dlsym(handle, WL_PLUGIN_ENTRY_SYMBOL);
  if (!entry) {
    error = path + " has no plug-in entry point " WL_PLUGIN_ENTRY_SYMBOL;
    dlclose(handle);
    return false;
  }
  // From here the library stays open, because registered classes keep pointers to its definitions
  // and functions.
  RunEntry(reinterpret_cast<WLPluginEntry>(entry));
  return true;
}

void PluginRuntime::RunEntry(WLPluginEntry entry) { entry(&PluginRuntime::ResolveService); }

// The pointer is not owned, so the class must outlive its use here. If an earlier entry has the
// same name, FindClass returns that one.
void PluginRuntime::AddHostClass(const HostClass* hostClass) { mHostClasses.push_back(hostClass); }

const HostClass* PluginRuntime::FindClass(const std::string& name) const {
  // Plug-in classes are searched first, so one of them hides a host class added later under the
  // same name.
  for (const auto& pluginClass : mPluginClasses)
    if (pluginClass->Name() == name) return pluginClass.get();
  for (const HostClass* hostClass : mHostClasses)
    if (hostClass->Name() == name) return hostClass;
  return nullptr;
}

namespace {

// Whether the host can read every entry of the class's method and property tables: a table or an
// entry that points nowhere would crash the host at the first lookup or at an instance's end.
bool TablesAreReadable(const WLClassDefinition& definition) {
  // A null table is fine when its count is 0. A single entry with a null pointer refuses the whole
  // class.
  if (definition.methodCount > 0 && !definition.methods) return false;
  if (definition.propertyCount > 0 && !definition.properties) return false;
  for (uint32_t i = 0; i < definition.methodCount; ++i)
    if (!definition.methods[i].declaration || !definition.methods[i].function) return false;
  for (uint32_t i = 0; i < definition.propertyCount; ++i)
    if (!definition.properties[i].name || !definition.properties[i].type) return false;
  return true;
}

}  // namespace

void PluginRuntime::RegisterPluginClass(const WLClassDefinition* definition) {
  // The version must match exactly, as the remaining fields are read by this layout. A refused
  // class is dropped without a report to the plug-in.
  if (!definition || !definition->name || definition->version != WL_CLASS_DEFINITION_VERSION) return;
  if (!TablesAreReadable(*definition)) return;
  auto pluginClass = std::make_unique<HostClass>(
      definition->name,
      [definition](const HostClass& self) {
        // The definition is captured as a pointer and must stay in place as long as the class.
        // NewInstance passes the class itself as self, so the instance points at the registered
        // record.
        return HostRef<HostObject>::Adopt(new PluginInstance(&self, definition));
      },
      definition);
  for (uint32_t i = 0; i < definition->methodCount; ++i) {
    const WLMethodDefinition& method = definition->methods[i];
    // If two entries have the same normalized declaration, lookups find the first.
    pluginClass->AddMethod(method.declaration, method.function);
  }
  // A class registered again (the same library opened twice) keeps its first record, which
  // instances made so far point at.
  if (FindClass(definition->name)) return;
  // Reached only for a new name. The check covers host classes as well, so a plug-in cannot take
  // over "String". Moving the unique_ptr leaves the class at its address, which handles and
  // instances rely on.
  mPluginClasses.push_back(std::move(pluginClass));
}

HostRef<PluginInstance> PluginRuntime::NewPluginInstance(const std::string& className) const {
  const HostClass* pluginClass = FindClass(className);
  // Host classes have no definition and are refused, even Dictionary with its factory. What
  // remains was built by RegisterPluginClass, whose factory makes a PluginInstance, so the cast
  // below holds.
  if (!pluginClass || !pluginClass->Definition()) return {};
  return HostRef<PluginInstance>::Adopt(static_cast<PluginInstance*>(pluginClass->NewInstance().Detach()));
}

const void* PluginRuntime::FindMethod(const std::string& className, const std::string& declaration) const {
  const HostClass* pluginClass = FindClass(className);
  // White space is normalized before comparing, so "Go()  as object" finds "Go() as object".
  // Letter case still counts, and "Go( )" differs from "Go()".
  return pluginClass ? pluginClass->FindMethod(declaration) : nullptr;
}

}  // namespace PluginHost
