/*
 * Looks up the framework's functions by name and keeps them as typed pointers. Resolve has to
 * succeed before Text, Release or TextVariant is used, since they call the stored pointers
 * unchecked. The dictionary setter stands apart: it is looked up on first use through gResolver,
 * and SetDictionaryValue does nothing without it.
 */
#include "Gridwell/HostServices.h"

#include <mutex>

namespace Gridwell {

WLServiceResolver gResolver = nullptr;
HostServices gHost;

namespace {
template <class Function>
bool ResolveInto(WLServiceResolver resolver, const char* name, Function& function) {
  // The cast is unchecked, so each name must be paired with a field of the matching signature.
  function = reinterpret_cast<Function>(resolver(name));
  return function != nullptr;
}
}  // namespace

bool HostServices::Resolve(WLServiceResolver resolver) {
  bool all = true;
  // The &= makes every lookup run even after a failure, so one missing service still leaves the
  // later fields filled.
  all &= ResolveInto(resolver, WL_SERVICE_REGISTER_PLUGIN_VERSION, RegisterPluginVersion);
  all &= ResolveInto(resolver, WL_SERVICE_REGISTER_CLASS, RegisterClass);
  all &= ResolveInto(resolver, WL_SERVICE_GET_CLASS_REFERENCE, GetClassReference);
  all &= ResolveInto(resolver, WL_SERVICE_GET_INSTANCE_DATA, GetInstanceData);
  all &= ResolveInto(resolver, WL_SERVICE_ARRAY_UBOUND, ArrayUBound);
  all &= ResolveInto(resolver, WL_SERVICE_ARRAY_GET_OBJECT, ArrayGetObject);
  all &= ResolveInto(resolver, WL_SERVICE_ARRAY_GET_INTEGER, ArrayGetInteger);
  all &= ResolveInto(resolver, WL_SERVICE_ARRAY_GET_STRING, ArrayGetString);
  all &= ResolveInto(resolver, WL_SERVICE_ARRAY_INSERT_OBJECT, ArrayInsertObject);
  all &= ResolveInto(resolver, WL_SERVICE_NEW_OBJECT_ARRAY, NewObjectArray);
  all &= ResolveInto(resolver, WL_SERVICE_STRING_BYTES, StringBytes);
  all &= ResolveInto(resolver, WL_SERVICE_BUILD_STRING, BuildString);
  all &= ResolveInto(resolver, WL_SERVICE_LOAD_OBJECT_METHOD, LoadObjectMethod);
  all &= ResolveInto(resolver, WL_SERVICE_NEW_INSTANCE, NewInstance);
  all &= ResolveInto(resolver, WL_SERVICE_STRING_TO_VARIANT, StringToVariant);
  all &= ResolveInto(resolver, WL_SERVICE_INTEGER_TO_VARIANT, IntegerToVariant);
  all &= ResolveInto(resolver, WL_SERVICE_RELEASE_OBJECT, ReleaseObject);
  return all;
}

std::string HostServices::Text(WLString string) const {
  if (!string) return std::string();
  size_t length = 0;
  const char* bytes = StringBytes(string, &length);
  // The explicit length keeps zero bytes inside the text: four bytes with a zero in third place
  // stay four.
  return bytes ? std::string(bytes, length) : std::string();
}

void HostServices::Release(void* reference) const {
  if (reference) ReleaseObject(static_cast<WLObject>(reference));
}

void SetDictionaryValue(WLObject dictionary, WLVariant key, WLVariant value) {
  static WLDictionaryValueSetterService setter = nullptr;
  static std::once_flag resolved;
  // The lookup runs once, so gResolver must be set before the first call; a null setter is kept
  // for good.
  std::call_once(resolved, [] {
    if (gResolver)
      setter = reinterpret_cast<WLDictionaryValueSetterService>(gResolver(WL_SERVICE_DICTIONARY_VALUE_SETTER));
  });
  if (!dictionary || !key || !value || !setter) return;
  setter(dictionary, key, value);
}

WLVariant TextVariant(const std::string& text) {
  WLString string = gHost.BuildString(text.data(), text.size(), WL_ENCODING_UTF8);
  WLVariant variant = gHost.StringToVariant(string);
  // The intermediate string is given back here, which leaves the caller just the variant to
  // release.
  gHost.Release(string);
  return variant;
}

}  // namespace Gridwell
