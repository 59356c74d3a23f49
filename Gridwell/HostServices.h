// The framework services Gridwell uses, resolved once when the framework calls the entry point.
#pragma once

#include "framework/plugin/PluginInterface.h"

#include <cstdint>
#include <string>

namespace Gridwell {

struct HostServices {
  WLRegisterPluginVersionService RegisterPluginVersion = nullptr;
  WLRegisterClassService RegisterClass = nullptr;
  WLGetClassReferenceService GetClassReference = nullptr;
  WLGetInstanceDataService GetInstanceData = nullptr;
  WLArrayUBoundService ArrayUBound = nullptr;
  WLArrayGetObjectService ArrayGetObject = nullptr;
  WLArrayGetIntegerService ArrayGetInteger = nullptr;
  WLArrayGetStringService ArrayGetString = nullptr;
  WLArrayInsertObjectService ArrayInsertObject = nullptr;
  WLNewObjectArrayService NewObjectArray = nullptr;
  WLStringBytesService StringBytes = nullptr;
  WLBuildStringService BuildString = nullptr;
  WLLoadObjectMethodService LoadObjectMethod = nullptr;
  WLNewInstanceService NewInstance = nullptr;
  WLStringToVariantService StringToVariant = nullptr;
  WLIntegerToVariantService IntegerToVariant = nullptr;
  WLReleaseObjectService ReleaseObject = nullptr;

  // False when the host lacks a service the class cannot work without.
  bool Resolve(WLServiceResolver resolver);
  // The bytes of a host string; the empty text for a missing one.
  std::string Text(WLString string) const;
  void Release(void* reference) const;
};

extern WLServiceResolver gResolver;
extern HostServices gHost;

// A new host variant holding the text; the caller releases it.
WLVariant TextVariant(const std::string& text);

// Sets one key of a host dictionary; does nothing when the dictionary, the key or the value is
// missing or the host has no "dictionaryValueSetter".
void SetDictionaryValue(WLObject dictionary, WLVariant key, WLVariant value);

}  // namespace Gridwell
