/* The plug-in interface between the framework (the host) and a plug-in library such as Gridwell.
 *
 * Plain C, so that neither side needs the other's compiler settings, Qt or standard library types.
 *
 * Loading: the host opens the library, looks up the entry point WL_PLUGIN_ENTRY_SYMBOL and calls it
 * with its service resolver. The library asks the resolver for each host service by name and
 * registers its classes through the service "RegisterClass".
 *
 * References: every host value (string, array, dictionary, variant, class instance) is reached
 * through an opaque reference. A reference that a service or a host method returns belongs to the
 * receiver, which gives it back with "ReleaseObject"; references passed as arguments are only
 * borrowed for the call. A plug-in method that returns a reference hands it to its caller.
 *
 * Calling convention of a method declaration (both for the plug-in's methods that the host binds
 * and for host object methods that the plug-in looks up): the instance comes first, then one C
 * argument per declared parameter, then the declared result:
 *     integer -> int32_t      UInt64 -> uint64_t     double -> double      boolean -> bool
 *     string  -> WLString     "name() as T" and a result "T()" -> WLArray
 *     any other type (object, a class name) -> WLObject     no result -> void
 */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WL_PLUGIN_INTERFACE_VERSION 9
#define WL_CLASS_DEFINITION_VERSION 9

/* Opaque references. All four point at host objects; an array, a string or a variant may be
 * passed where an object is expected after a cast. */
typedef struct WLObjectOpaque* WLObject;
typedef struct WLStringOpaque* WLString;
typedef struct WLArrayOpaque* WLArray;
typedef struct WLVariantOpaque* WLVariant;
typedef struct WLClassOpaque* WLClassRef;

typedef void* (*WLServiceResolver)(const char* serviceName);
typedef void (*WLPluginEntry)(WLServiceResolver resolver);
#define WL_PLUGIN_ENTRY_SYMBOL "WLPluginMain"

/* Property type names. */
#define WL_TYPE_INTEGER "Integer"
#define WL_TYPE_BOOLEAN "Boolean"
#define WL_TYPE_STRING "String"

/* Property flags value of a plain property. */
#define WL_PROPERTY_FLAGS_PLAIN 4u

/* Markers in a property entry's getter and setter: the host reads and writes the field at the
 * entry's offset in the instance's data block directly. A String field holds a WLString that the
 * host keeps a reference to and releases when the field is overwritten or the instance goes. */
#define WL_DIRECT_FIELD_GETTER ((const void*)(uintptr_t)1)
#define WL_DIRECT_FIELD_SETTER ((const void*)(uintptr_t)2)

typedef struct WLPropertyDefinition {
  const char* group;
  const char* name;
  const char* type;
  uint32_t flags;
  const void* getter;
  const void* setter;
  size_t offset;
} WLPropertyDefinition;

typedef struct WLMethodDefinition {
  const void* function; /* the implementing function, called by the convention above */
  const void* setter;   /* unused, NULL */
  const char* declaration;
  uint32_t flags;
} WLMethodDefinition;

typedef void (*WLInstanceHook)(WLObject instance);

typedef struct WLClassDefinition {
  uint32_t version; /* WL_CLASS_DEFINITION_VERSION */
  const char* name;
  const char* superName; /* NULL: none */
  uint32_t dataSize;     /* bytes of the instance's data block, zeroed when an instance is made */
  WLInstanceHook initializer;
  WLInstanceHook finalizer;
  const WLPropertyDefinition* properties;
  uint32_t propertyCount;
  const WLMethodDefinition* methods;
  uint32_t methodCount;
} WLClassDefinition;

/* Text encodings of "BuildString". */
#define WL_ENCODING_UTF8 0x08000100u

/* Host services, by the name the resolver knows them by, with their C types. */
#define WL_SERVICE_REGISTER_PLUGIN_VERSION "RegisterPluginVersion"
typedef void (*WLRegisterPluginVersionService)(int32_t version);

#define WL_SERVICE_REGISTER_CLASS "RegisterClass"
typedef void (*WLRegisterClassService)(const WLClassDefinition* definition);

/* NULL when the host has no class of that name. */
#define WL_SERVICE_GET_CLASS_REFERENCE "GetClassReference"
typedef WLClassRef (*WLGetClassReferenceService)(const char* className);

#define WL_SERVICE_GET_INSTANCE_DATA "GetInstanceData"
typedef void* (*WLGetInstanceDataService)(WLObject instance, const WLClassDefinition* definition);

/* -1 for an empty (or missing) array. */
#define WL_SERVICE_ARRAY_UBOUND "ArrayUBound"
typedef int32_t (*WLArrayUBoundService)(WLArray array);

/* NULL for a missing element or an index out of range. */
#define WL_SERVICE_ARRAY_GET_OBJECT "ArrayGetObject"
typedef WLObject (*WLArrayGetObjectService)(WLArray array, int32_t index);

/* 0 for an index out of range. */
#define WL_SERVICE_ARRAY_GET_INTEGER "ArrayGetInteger"
typedef int32_t (*WLArrayGetIntegerService)(WLArray array, int32_t index);

#define WL_SERVICE_ARRAY_GET_STRING "ArrayGetString"
typedef WLString (*WLArrayGetStringService)(WLArray array, int32_t index);

/* Inserts at index (0 to the element count), moving later elements up. */
#define WL_SERVICE_ARRAY_INSERT_OBJECT "ArrayInsertObject"
typedef void (*WLArrayInsertObjectService)(WLArray array, int32_t index, WLObject value);

/* An array of objects with upperBound + 1 empty elements (-1: no elements). */
#define WL_SERVICE_NEW_OBJECT_ARRAY "NewObjectArray"
typedef WLArray (*WLNewObjectArrayService)(int32_t upperBound);

/* The bytes stay valid while the caller holds the string. NULL string: NULL, length 0. */
#define WL_SERVICE_STRING_BYTES "StringBytes"
typedef const char* (*WLStringBytesService)(WLString string, size_t* length);

#define WL_SERVICE_BUILD_STRING "BuildString"
typedef WLString (*WLBuildStringService)(const char* bytes, size_t length, uint32_t encoding);

/* The function implementing the method of that declaration on the object's class, called by the
 * convention above; NULL when the class has no such method. Leading and trailing white space of
 * the declaration, a final line feed included, does not count. */
#define WL_SERVICE_LOAD_OBJECT_METHOD "LoadObjectMethod"
typedef void* (*WLLoadObjectMethodService)(WLObject object, const char* declaration);

#define WL_SERVICE_NEW_INSTANCE "NewInstance"
typedef WLObject (*WLNewInstanceService)(WLClassRef classRef);

#define WL_SERVICE_STRING_TO_VARIANT "StringToVariant"
typedef WLVariant (*WLStringToVariantService)(WLString string);

#define WL_SERVICE_INTEGER_TO_VARIANT "IntegerToVariant"
typedef WLVariant (*WLIntegerToVariantService)(int32_t value);

#define WL_SERVICE_RELEASE_OBJECT "ReleaseObject"
typedef void (*WLReleaseObjectService)(WLObject object);

/* Sets one key of a host dictionary. */
#define WL_SERVICE_DICTIONARY_VALUE_SETTER "dictionaryValueSetter"
typedef void (*WLDictionaryValueSetterService)(WLObject dictionary, WLVariant key, WLVariant value);

#ifdef __cplusplus
}
#endif
