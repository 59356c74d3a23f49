// The host side of the plug-in interface: declarations, host objects and the services a
// plug-in reaches through the resolver.
#include "framework/plugin/CodePointString.h"
#include "framework/plugin/PluginRuntime.h"

#include <gtest/gtest.h>

using namespace PluginHost;

namespace {

// The cast is unchecked: Service has to be the function type that belongs to the name. An unknown
// name resolves to null, which must not be called.
template <class Service>
Service Resolve(const char* name) {
  return reinterpret_cast<Service>(PluginRuntime::ResolveService(name));
}

TEST(MethodDeclarationTest, Signatures) {
  using K = ValueKind;
  struct Case {
    const char* declaration;
    bool valid;
    std::vector<ValueKind> parameters;
    ValueKind result;
  };
  // Empty parentheses after a parameter name or a result type make it an array, a class name such
  // as Dictionary makes it an object, and a missing result gives None. The invalid cases lack an
  // "as", a closing parenthesis or a method name.
  const std::vector<Case> cases = {
      {"MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)", true,
       {K::Array, K::Array, K::Array}, K::None},
      {"GetCompletedPuzzleGrid() as Dictionary()", true, {}, K::Array},
      {"GetWorstCaseMaxAttemptCount() as UInt64", true, {}, K::UInt64},
      {"Cancel(cancelStrategy as integer)", true, {K::Integer}, K::None},
      {"El(pos as integer) as string\n", true, {K::Integer}, K::String},
      {"Find(key as Dictionary, on as boolean) as double", true, {K::Object, K::Boolean}, K::Double},
      {"Len() integer", false, {}, K::None},
      {"Len(", false, {}, K::None},
      {"(x as integer)", false, {}, K::None},
      {"Set(x integer)", false, {}, K::None},
  };
  for (const Case& c : cases) {
    const MethodSignature signature = ParseMethodDeclaration(c.declaration);
    EXPECT_EQ(signature.valid, c.valid) << c.declaration;
    // For an invalid declaration only the valid flag is checked; the parameters and result in its
    // case are fillers.
    if (!c.valid) continue;
    EXPECT_EQ(signature.parameters, c.parameters) << c.declaration;
    EXPECT_EQ(signature.result, c.result) << c.declaration;
  }
  // Outer white space goes and inner runs of spaces shrink to one. The method lookups further down
  // pass declarations with a trailing newline.
  EXPECT_EQ(NormalizeDeclaration("  Len()   as integer\n"), "Len() as integer");
}

TEST(CodePointStringTest, CountsCodePoints) {
  // Nine bytes but six code points: the second takes two bytes and the last takes three. Positions
  // count from 1, so 0 and 7 both fall outside and give an empty string.
  const CodePointString word("h\xC3\xA9llo\xE2\x82\xAC");
  EXPECT_EQ(word.Len(), 6);
  EXPECT_EQ(word.El(2), "\xC3\xA9");
  EXPECT_EQ(word.El(6), "\xE2\x82\xAC");
  EXPECT_EQ(word.El(0), "");
  EXPECT_EQ(word.El(7), "");
}

// A method is looked up by its declaration text and comes back as a plain function that takes the
// object's handle as its first argument.
TEST(PluginServicesTest, HostMethodsByDeclaration) {
  auto word = MakeHostObject<CodePointString>("ab\xC3\xA9");
  auto load = Resolve<WLLoadObjectMethodService>(WL_SERVICE_LOAD_OBJECT_METHOD);
  auto bytes = Resolve<WLStringBytesService>(WL_SERVICE_STRING_BYTES);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);
  const WLObject handle = ToHandle<WLObject>(word.get());

  // The function type in the cast must agree with the declaration text, as the compiler can't
  // check one against the other.
  auto len = reinterpret_cast<int32_t (*)(WLObject)>(load(handle, "Len() as integer\n"));
  auto el = reinterpret_cast<WLString (*)(WLObject, int32_t)>(load(handle, "El(pos as integer) as string\n"));
  ASSERT_NE(len, nullptr);
  ASSERT_NE(el, nullptr);
  EXPECT_EQ(len(handle), 3);
  WLString third = el(handle, 3);
  size_t length = 0;
  // The bytes are read with their length and copied into a std::string before the release, since
  // the pointer belongs to the string object.
  const char* text = bytes(third, &length);
  EXPECT_EQ(std::string(text, length), "\xC3\xA9");
  // The string returned by El is a reference the caller has to give back.
  release(reinterpret_cast<WLObject>(third));
  EXPECT_EQ(load(handle, "Mid(pos as integer) as string"), nullptr);
  auto plain = MakeHostObject<HostString>("x");
  // The lookup depends on the object's class: the declaration found on a CodePointString above
  // gives null on a plain HostString.
  EXPECT_EQ(load(ToHandle<WLObject>(plain.get()), "Len() as integer"), nullptr);
}

TEST(PluginServicesTest, ArraysHandOutTheirOwnReferences) {
  auto array = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  auto element = MakeHostObject<HostString>("mask");
  array->Append(element);
  // An empty reference still takes a slot, so the upper bound below is 1, the last index, and
  // reading index 1 gives null just as the out-of-range index 5 does.
  array->Append({});
  auto ubound = Resolve<WLArrayUBoundService>(WL_SERVICE_ARRAY_UBOUND);
  auto getString = Resolve<WLArrayGetStringService>(WL_SERVICE_ARRAY_GET_STRING);
  auto getObject = Resolve<WLArrayGetObjectService>(WL_SERVICE_ARRAY_GET_OBJECT);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);
  const WLArray handle = ToHandle<WLArray>(array.get());
  EXPECT_EQ(ubound(handle), 1);
  EXPECT_EQ(ubound(nullptr), -1);
  // Reading an element adds a reference for the caller: the count goes from 2 to 3 here and back
  // to 2 with the release.
  WLString got = getString(handle, 0);
  EXPECT_EQ(element->ReferenceCount(), 3) << "ours, the array's and the plug-in's";
  release(reinterpret_cast<WLObject>(got));
  EXPECT_EQ(element->ReferenceCount(), 2);
  EXPECT_EQ(getString(handle, 1), nullptr);
  EXPECT_EQ(getObject(handle, 5), nullptr);

  auto integers = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  integers->AppendInteger(42);
  auto getInteger = Resolve<WLArrayGetIntegerService>(WL_SERVICE_ARRAY_GET_INTEGER);
  EXPECT_EQ(getInteger(ToHandle<WLArray>(integers.get()), 0), 42);
  // Past the end an integer array gives 0, which a caller can't tell from a stored 0, so the upper
  // bound has to be checked first.
  EXPECT_EQ(getInteger(ToHandle<WLArray>(integers.get()), 1), 0);
}

TEST(PluginServicesTest, DictionariesFromThePlugIn) {
  auto classRef = Resolve<WLGetClassReferenceService>(WL_SERVICE_GET_CLASS_REFERENCE)("Dictionary");
  ASSERT_NE(classRef, nullptr);
  EXPECT_EQ(Resolve<WLGetClassReferenceService>(WL_SERVICE_GET_CLASS_REFERENCE)("NoSuchClass"), nullptr);
  // The HostRef holds the new dictionary, so its handle is not among those released at the end.
  auto dictionary = HostRef<HostDictionary>::Adopt(static_cast<HostDictionary*>(
      FromHandle(Resolve<WLNewInstanceService>(WL_SERVICE_NEW_INSTANCE)(classRef))));
  auto build = Resolve<WLBuildStringService>(WL_SERVICE_BUILD_STRING);
  auto toVariant = Resolve<WLStringToVariantService>(WL_SERVICE_STRING_TO_VARIANT);
  auto integer = Resolve<WLIntegerToVariantService>(WL_SERVICE_INTEGER_TO_VARIANT);
  auto set = Resolve<WLDictionaryValueSetterService>(WL_SERVICE_DICTIONARY_VALUE_SETTER);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);

  // The length is given in bytes, 6 for "StartX".
  WLString keyText = build("StartX", 6, WL_ENCODING_UTF8);
  WLVariant key = toVariant(keyText);
  WLVariant one = integer(1);
  WLVariant two = integer(2);
  const WLObject handle = ToHandle<WLObject>(dictionary.get());
  set(handle, key, one);
  set(handle, key, two);
  set(handle, nullptr, one);
  // The first call stores 1, the second overwrites it with 2, and the one with a null key adds
  // nothing, which leaves one entry.
  EXPECT_EQ(dictionary->Entries().size(), 1u) << "setting a key again replaces its value";
  EXPECT_EQ(dictionary->IntegerValue("StartX"), 2);
  // The string and the variant made from it are separate references, so each is released, and the
  // same service takes both kinds.
  for (void* reference : {static_cast<void*>(keyText), static_cast<void*>(key), static_cast<void*>(one),
                          static_cast<void*>(two)})
    release(static_cast<WLObject>(reference));
  EXPECT_EQ(PluginRuntime::ResolveService("NoSuchService"), nullptr);
}

}  // namespace
