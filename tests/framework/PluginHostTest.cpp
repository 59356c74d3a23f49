// The plug-in interface: declarations, host objects, the services a plug-in reaches through the
// resolver, and a real plug-in library (PluginProbe.cpp) loaded through them.
#include "framework/plugin/CodePointString.h"
#include "framework/plugin/PluginRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace PluginHost;

namespace {

// The resolver returns an untyped address and the cast is unchecked, so the caller must pair each
// service name with its own function type. An unknown name gives null.
template <class Service>
Service Resolve(const char* name) {
  return reinterpret_cast<Service>(PluginRuntime::ResolveService(name));
}

// Parentheses after a parameter's name or after the result type make it an array, whatever the
// element type: "words() as object" and "as Dictionary()" both give K::Array, while "key as
// Dictionary" gives K::Object. A declaration without a result type is valid and yields K::None.
TEST(MethodDeclarationTest, Signatures) {
  using K = ValueKind;
  struct Case {
    const char* declaration;
    bool valid;
    std::vector<ValueKind> parameters;
    ValueKind result;
  };
  const std::vector<Case> cases = {
      {"MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)", true,
       {K::Array, K::Array, K::Array}, K::None},
      {"GetCompletedPuzzleGrid() as Dictionary()", true, {}, K::Array},
      {"GetWorstCaseMaxAttemptCount() as UInt64", true, {}, K::UInt64},
      {"Cancel(cancelStrategy as integer)", true, {K::Integer}, K::None},
      {"El(pos as integer) as string\n", true, {K::Integer}, K::String},
      {"Find(key as Dictionary, on as boolean) as double", true, {K::Object, K::Boolean}, K::Double},
      {"Len() As Integer", true, {}, K::Integer},
      {"Len() integer", false, {}, K::None},
      {"Len() junk as integer", false, {}, K::None},
      {"Len() as", false, {}, K::None},
      {"Len() as integer extra", false, {}, K::None},
      {"Len() as as integer", false, {}, K::None},
      {"Len(", false, {}, K::None},
      {"Len)(", false, {}, K::None},
      {"(x as integer)", false, {}, K::None},
      {"Get Value() as integer", false, {}, K::None},
      {"9Lives() as integer", false, {}, K::None},
      {"Set(x integer)", false, {}, K::None},
      {"Set(x as integer,)", false, {}, K::None},
      {"Set(, x as integer)", false, {}, K::None},
      {"Set(x(y) as integer)", false, {}, K::None},
      {"", false, {}, K::None},
  };
  for (const Case& c : cases) {
    const MethodSignature signature = ParseMethodDeclaration(c.declaration);
    EXPECT_EQ(signature.valid, c.valid) << c.declaration;
    // In refused rows the parameters and result are only fillers, since a signature that is not
    // valid promises nothing about them.
    if (!c.valid) continue;
    EXPECT_EQ(signature.parameters, c.parameters) << c.declaration;
    EXPECT_EQ(signature.result, c.result) << c.declaration;
  }
  // Normalizing trims both ends and shrinks each run of blanks to one space, but it adds none,
  // which is why "Len()as integer" further down is a different declaration.
  EXPECT_EQ(NormalizeDeclaration("  Len()   as integer\n"), "Len() as integer");
  // The comparison a method look-up makes without normalizing a copy.
  EXPECT_TRUE(MatchesNormalizedDeclaration("Len() as integer", "  Len()   as integer\n"));
  // This pair and the next cut one side short in turn, so a match on a common beginning is not
  // enough: both texts must end together.
  EXPECT_FALSE(MatchesNormalizedDeclaration("Len() as integer", "Len() as"));
  EXPECT_FALSE(MatchesNormalizedDeclaration("Len() as", "Len() as integer"));
  EXPECT_FALSE(MatchesNormalizedDeclaration("Len() as integer", "Len()as integer"));
}

TEST(CodePointStringTest, CountsCodePoints) {
  // Nine bytes but six characters: é takes two bytes and the euro sign three. El counts from 1, so
  // 2 is é and 6 the euro sign, and positions 0 and 7 on either side give an empty string.
  const CodePointString word("h\xC3\xA9llo\xE2\x82\xAC");
  EXPECT_EQ(word.Len(), 6);
  EXPECT_EQ(word.El(2), "\xC3\xA9");
  EXPECT_EQ(word.El(6), "\xE2\x82\xAC");
  EXPECT_EQ(word.El(0), "");
  EXPECT_EQ(word.El(7), "");
}

TEST(PluginServicesTest, HostMethodsByDeclaration) {
  auto word = MakeHostObject<CodePointString>("ab\xC3\xA9");
  auto load = Resolve<WLLoadObjectMethodService>(WL_SERVICE_LOAD_OBJECT_METHOD);
  auto bytes = Resolve<WLStringBytesService>(WL_SERVICE_STRING_BYTES);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);
  const WLObject handle = ToHandle<WLObject>(word.get());

  // The look-up returns an untyped function, so the cast must repeat the declaration's types with
  // the object's handle put first. The trailing newline does not hinder the match.
  auto len = reinterpret_cast<int32_t (*)(WLObject)>(load(handle, "Len() as integer\n"));
  auto el = reinterpret_cast<WLString (*)(WLObject, int32_t)>(load(handle, "El(pos as integer) as string\n"));
  ASSERT_NE(len, nullptr);
  ASSERT_NE(el, nullptr);
  EXPECT_EQ(len(handle), 3);
  // The third character is é, which starts at the third byte and fills two. Its length therefore
  // has to come back through the out parameter.
  WLString third = el(handle, 3);
  size_t length = 0;
  const char* text = bytes(third, &length);
  EXPECT_EQ(std::string(text, length), "\xC3\xA9");
  // The string that el returned is a reference the caller owns. Strings have no release service of
  // their own here, so the handle is cast to an object handle.
  release(reinterpret_cast<WLObject>(third));
  EXPECT_EQ(load(handle, "Mid(pos as integer) as string"), nullptr);
  // A plain HostString offers no Len method, so the same declaration that worked on the
  // CodePointString finds nothing.
  auto plain = MakeHostObject<HostString>("x");
  EXPECT_EQ(load(ToHandle<WLObject>(plain.get()), "Len() as integer"), nullptr);
}

TEST(PluginServicesTest, ArraysHandOutTheirOwnReferences) {
  auto array = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  auto element = MakeHostObject<HostString>("mask");
  array->Append(element);
  // An empty reference still takes up a place in the array, at index 1.
  array->Append({});
  auto ubound = Resolve<WLArrayUBoundService>(WL_SERVICE_ARRAY_UBOUND);
  auto getString = Resolve<WLArrayGetStringService>(WL_SERVICE_ARRAY_GET_STRING);
  auto getObject = Resolve<WLArrayGetObjectService>(WL_SERVICE_ARRAY_GET_OBJECT);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);
  const WLArray handle = ToHandle<WLArray>(array.get());
  // The upper bound is the last index and not the count: two elements give 1. That leaves -1 for
  // an array that is empty or missing.
  EXPECT_EQ(ubound(handle), 1);
  EXPECT_EQ(ubound(nullptr), -1);
  WLString got = getString(handle, 0);
  EXPECT_EQ(element->ReferenceCount(), 3) << "ours, the array's and the plug-in's";
  release(reinterpret_cast<WLObject>(got));
  EXPECT_EQ(element->ReferenceCount(), 2);
  // Null stands both for an empty element and, in the next line, for an index past the end, so a
  // plug-in cannot tell the two apart by the result.
  EXPECT_EQ(getString(handle, 1), nullptr);
  EXPECT_EQ(getObject(handle, 5), nullptr);

  auto integers = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  integers->AppendInteger(42);
  auto getInteger = Resolve<WLArrayGetIntegerService>(WL_SERVICE_ARRAY_GET_INTEGER);
  EXPECT_EQ(getInteger(ToHandle<WLArray>(integers.get()), 0), 42);
  // An index past the end reads as 0, the same as a stored zero, so callers need the upper bound
  // to know the difference.
  EXPECT_EQ(getInteger(ToHandle<WLArray>(integers.get()), 1), 0);
}

TEST(PluginServicesTest, DictionariesFromThePlugIn) {
  auto classRef = Resolve<WLGetClassReferenceService>(WL_SERVICE_GET_CLASS_REFERENCE)("Dictionary");
  ASSERT_NE(classRef, nullptr);
  EXPECT_EQ(Resolve<WLGetClassReferenceService>(WL_SERVICE_GET_CLASS_REFERENCE)("NoSuchClass"), nullptr);
  // Adopt takes over the reference that the new-instance service returned without adding another.
  // The dictionary is thus given back when this variable ends and is missing from the releases
  // below.
  auto dictionary = HostRef<HostDictionary>::Adopt(static_cast<HostDictionary*>(
      FromHandle(Resolve<WLNewInstanceService>(WL_SERVICE_NEW_INSTANCE)(classRef))));
  auto build = Resolve<WLBuildStringService>(WL_SERVICE_BUILD_STRING);
  auto toVariant = Resolve<WLStringToVariantService>(WL_SERVICE_STRING_TO_VARIANT);
  auto integer = Resolve<WLIntegerToVariantService>(WL_SERVICE_INTEGER_TO_VARIANT);
  auto set = Resolve<WLDictionaryValueSetterService>(WL_SERVICE_DICTIONARY_VALUE_SETTER);
  auto release = Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT);

  // The length is passed explicitly and counts the six bytes of "StartX", without the terminating
  // null.
  WLString keyText = build("StartX", 6, WL_ENCODING_UTF8);
  WLVariant key = toVariant(keyText);
  WLVariant one = integer(1);
  WLVariant two = integer(2);
  const WLObject handle = ToHandle<WLObject>(dictionary.get());
  set(handle, key, one);
  set(handle, key, two);
  set(handle, nullptr, one);
  // Three calls leave one entry: the second replaced 1 by 2, and the one with a null key was
  // ignored.
  EXPECT_EQ(dictionary->Count(), 1u) << "setting a key again replaces its value";
  EXPECT_EQ(dictionary->IntegerValue("StartX"), 2);
  // Each build and conversion call handed out a reference of its own, so the text and the three
  // variants are released one by one, even though the dictionary has been set with them.
  for (void* reference : {static_cast<void*>(keyText), static_cast<void*>(key), static_cast<void*>(one),
                          static_cast<void*>(two)})
    release(static_cast<WLObject>(reference));
  EXPECT_EQ(PluginRuntime::ResolveService("NoSuchService"), nullptr);
}

// Handles are cast to the wrong type on purpose. The services must look at the object behind the
// handle, answering with null, -1 or 0 or leaving the target unchanged.
TEST(PluginServicesTest, HandlesOfTheWrongKindOrNoneAreRefused) {
  auto strings = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  auto dictionary = MakeHostObject<HostDictionary>();
  strings->Append(dictionary);
  auto integers = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  auto text = MakeHostObject<HostString>("text");
  const WLArray notAnArray = ToHandle<WLArray>(text.get());
  const WLString notAString = ToHandle<WLString>(strings.get());

  EXPECT_EQ(Resolve<WLArrayUBoundService>(WL_SERVICE_ARRAY_UBOUND)(notAnArray), -1);
  EXPECT_EQ(Resolve<WLArrayGetObjectService>(WL_SERVICE_ARRAY_GET_OBJECT)(notAnArray, 0), nullptr);
  EXPECT_EQ(Resolve<WLArrayGetIntegerService>(WL_SERVICE_ARRAY_GET_INTEGER)(nullptr, 0), 0);
  EXPECT_EQ(Resolve<WLArrayGetStringService>(WL_SERVICE_ARRAY_GET_STRING)(ToHandle<WLArray>(strings.get()), 0), nullptr)
      << "a dictionary element is no string";
  // Still only this test's reference and the array's: a refused look-up must not leave an extra
  // one behind, since the caller got no handle to release.
  EXPECT_EQ(dictionary->ReferenceCount(), 2);

  auto insert = Resolve<WLArrayInsertObjectService>(WL_SERVICE_ARRAY_INSERT_OBJECT);
  // The handle is a real array this time, but one of integers, which takes no objects.
  insert(ToHandle<WLArray>(integers.get()), 0, ToHandle<WLObject>(text.get()));
  insert(notAnArray, 0, ToHandle<WLObject>(text.get()));
  insert(nullptr, 0, ToHandle<WLObject>(text.get()));
  EXPECT_EQ(integers->UBound(), -1);
  EXPECT_EQ(text->ReferenceCount(), 1) << "no array kept the text";

  // Starts at a value no refused call should leave, which proves that the length is reset to 0
  // along with the null result.
  size_t length = 99;
  EXPECT_EQ(Resolve<WLStringBytesService>(WL_SERVICE_STRING_BYTES)(notAString, &length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(Resolve<WLStringToVariantService>(WL_SERVICE_STRING_TO_VARIANT)(notAString), nullptr);
  EXPECT_EQ(Resolve<WLGetInstanceDataService>(WL_SERVICE_GET_INSTANCE_DATA)(ToHandle<WLObject>(text.get()), nullptr),
            nullptr);
  EXPECT_EQ(Resolve<WLLoadObjectMethodService>(WL_SERVICE_LOAD_OBJECT_METHOD)(nullptr, "Len() as integer"), nullptr);
  EXPECT_EQ(Resolve<WLLoadObjectMethodService>(WL_SERVICE_LOAD_OBJECT_METHOD)(ToHandle<WLObject>(text.get()), nullptr),
            nullptr);
  EXPECT_EQ(Resolve<WLNewInstanceService>(WL_SERVICE_NEW_INSTANCE)(nullptr), nullptr);

  // A dictionary is set only with variants, and only a dictionary is set.
  auto variant = HostRef<HostObject>::Adopt(
      FromHandle(Resolve<WLIntegerToVariantService>(WL_SERVICE_INTEGER_TO_VARIANT)(7)));
  auto set = Resolve<WLDictionaryValueSetterService>(WL_SERVICE_DICTIONARY_VALUE_SETTER);
  // One variant serves as both key and value, so in each of the three calls below just one
  // argument has the wrong kind: first the key, then the value, then the dictionary.
  const WLVariant key = ToHandle<WLVariant>(variant.get());
  set(ToHandle<WLObject>(dictionary.get()), ToHandle<WLVariant>(text.get()), key);
  set(ToHandle<WLObject>(dictionary.get()), key, ToHandle<WLVariant>(text.get()));
  set(ToHandle<WLObject>(text.get()), key, key);
  EXPECT_EQ(dictionary->Count(), 0u);
  Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT)(nullptr);

  // Null bytes with a stated length of 5 give an empty string object and not a null handle, so the
  // result still has to be released.
  WLString empty = Resolve<WLBuildStringService>(WL_SERVICE_BUILD_STRING)(nullptr, 5, WL_ENCODING_UTF8);
  EXPECT_EQ(static_cast<HostString*>(FromHandle(empty))->Bytes(), "");
  Resolve<WLReleaseObjectService>(WL_SERVICE_RELEASE_OBJECT)(reinterpret_cast<WLObject>(empty));
}

// The probe library stays loaded for the rest of the process, like every plug-in library.
PluginRuntime& RuntimeWithProbe() {
  // The static initializer runs on the first call only, so the library is loaded once however many
  // tests ask for it, and in whatever order they run.
  static const bool loaded = [] {
    std::string error;
    const bool ok = PluginRuntime::Instance().LoadLibrary(PLUGIN_PROBE_PATH, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  // Repeated outside the initializer so that a failed load is reported in each test that calls
  // this, and not just in the first.
  EXPECT_TRUE(loaded);
  return PluginRuntime::Instance();
}

TEST(PluginLibraryTest, ALibraryThatIsNoPlugInIsNotLoaded) {
  std::string error;
  EXPECT_FALSE(PluginRuntime::Instance().LoadLibrary("/nonexistent/libNothing.so", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // The math library opens without trouble but lacks the entry point, which makes this a different
  // failure from the missing file above. The message has to say so.
  EXPECT_FALSE(PluginRuntime::Instance().LoadLibrary("libm.so.6", error));
  EXPECT_NE(error.find("has no plug-in entry point WLPluginMain"), std::string::npos) << error;
}

TEST(PluginLibraryTest, OnlySoundClassDefinitionsAreRegistered) {
  PluginRuntime& runtime = RuntimeWithProbe();
  const HostClass* probe = runtime.FindClass("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->Definition(), nullptr);
  // A refused class must not spoil its neighbours: these three are absent although Probe, from the
  // same library, was registered.
  for (const char* refused : {"OtherVersion", "UndeclaredMethod", "MissingProperties"})
    EXPECT_EQ(runtime.FindClass(refused), nullptr) << refused;
  EXPECT_FALSE(runtime.NewPluginInstance("OtherVersion"));
  EXPECT_FALSE(runtime.NewPluginInstance("String")) << "a host class is no plug-in class";
  EXPECT_NE(std::count(runtime.AnnouncedVersions().begin(), runtime.AnnouncedVersions().end(),
                       WL_PLUGIN_INTERFACE_VERSION),
            0);

  // Opened again, the library registers again; the class keeps its first record.
  std::string error;
  // Loading the library a second time succeeds, and the pointer must stay the same because callers
  // may still hold the earlier one.
  ASSERT_TRUE(runtime.LoadLibrary(PLUGIN_PROBE_PATH, error)) << error;
  EXPECT_EQ(runtime.FindClass("Probe"), probe);
}

// Bind compares the C++ signature in the template with the kinds parsed from the declaration. The
// refused rows each break one thing: the C++ result type, the declared parameter type, the
// declaration's syntax and the class name. An unsuccessful Bind gives an object that tests false.
TEST(PluginLibraryTest, MethodsBindOnlyWithTheirOwnSignature) {
  RuntimeWithProbe();
  EXPECT_TRUE(PluginMethod<WLString(WLString)>::Bind("Probe", "Twice(text as string) as string\n"));
  EXPECT_FALSE(PluginMethod<int32_t(WLString)>::Bind("Probe", "Twice(text as string) as string"));
  EXPECT_FALSE(PluginMethod<WLString(WLString)>::Bind("Probe", "Twice(text as integer) as string"));
  EXPECT_FALSE(PluginMethod<WLString(WLString)>::Bind("Probe", "Twice(text string) as string"));
  EXPECT_FALSE(PluginMethod<WLString(WLString)>::Bind("NoSuchClass", "Twice(text as string) as string"));
}

TEST(PluginLibraryTest, ReferencesCrossTheLibraryBoundaryCounted) {
  PluginRuntime& runtime = RuntimeWithProbe();
  auto count = PluginMethod<int32_t(WLArray)>::Bind("Probe", "CountStrings(list() as object) as integer");
  auto keep = PluginMethod<void(WLArray)>::Bind("Probe", "KeepFirst(list() as object)");
  auto twice = PluginMethod<WLString(WLString)>::Bind("Probe", "Twice(text as string) as string");
  ASSERT_TRUE(count && keep && twice);

  auto first = MakeHostObject<HostString>("ab");
  auto second = MakeHostObject<HostString>("cd");
  auto list = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  list->Append(first);
  // The empty element and the dictionary are there to be passed over: of the list's four elements,
  // only the first and last are strings, so the count below is 2.
  list->Append({});
  list->Append(MakeHostObject<HostDictionary>());
  list->Append(second);
  const WLArray listHandle = ToHandle<WLArray>(list.get());
  {
    // The inner scope decides when the instance ends, so the counts after it can show what its
    // destruction gave back.
    HostRef<PluginInstance> probe = runtime.NewPluginInstance("Probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(count(*probe, listHandle), 2);
    EXPECT_EQ(first->ReferenceCount(), 2) << "each reference the plug-in took it gave back";
    EXPECT_EQ(second->ReferenceCount(), 2);

    keep(*probe, listHandle);
    EXPECT_EQ(first->ReferenceCount(), 3) << "ours, the list's and the plug-in's";
    auto other = MakeHostObject<HostArray>(HostArray::ElementType::Object);
    other->Append(second);
    // Keeping a new string must release the one kept before, so the first string falls from 3 to 2
    // while the second gains a reference.
    keep(*probe, ToHandle<WLArray>(other.get()));
    EXPECT_EQ(first->ReferenceCount(), 2);
    EXPECT_EQ(second->ReferenceCount(), 4) << "ours, two lists' and the plug-in's";

    WLString doubled = twice(*probe, ToHandle<WLString>(first.get()));
    ASSERT_NE(doubled, nullptr);
    // The plug-in passes its reference on to the caller. Adopt takes it without counting up, which
    // is why the count can be exactly 1.
    auto result = HostRef<HostObject>::Adopt(FromHandle(doubled));
    EXPECT_EQ(result->ReferenceCount(), 1) << "the returned string is the caller's alone";
    EXPECT_EQ(static_cast<HostString*>(result.get())->Bytes(), "abab");
  }
  // Two references went at the closing brace: the plug-in's and that of the other list, which was
  // local to the scope. From 4 that leaves this test's own and the first list's.
  EXPECT_EQ(second->ReferenceCount(), 2) << "the instance's end gave its reference back";
  EXPECT_EQ(first->ReferenceCount(), 2);
}

}  // namespace
