/*
 * Implements the reference-counted values that host and plug-ins exchange. Strings, arrays,
 * variants and dictionaries each pass the address of one static HostClass to HostObject, and that
 * address serves as their type tag. Reads that miss answer with null, 0 or an empty optional. A
 * plug-in instance is a zeroed block of raw memory whose fields are found through the class's
 * property table and copied in and out byte by byte. The instance keeps only a pointer to its
 * definition, so the definition must outlive it.
 */
#include "framework/plugin/HostObjects.h"

#include "framework/plugin/HostClass.h"

#include <cstring>
#include <mutex>
#include <set>

namespace PluginHost {

HostString::HostString(std::string bytes, uint32_t encoding)
    : HostObject(&StaticClass()), mBytes(std::move(bytes)), mEncoding(encoding) {}

const HostClass& HostString::StaticClass() {
  // Made on first use and never moved, so its address can be compared with an object's Class(). It
  // has no factory, hence NewInstance on it gives an empty reference.
  static const HostClass stringClass("String");
  return stringClass;
}

HostArray::HostArray(ElementType type) : HostObject(&StaticClass()), mType(type) {}

const HostClass& HostArray::StaticClass() {
  static const HostClass arrayClass("Array");
  return arrayClass;
}

int32_t HostArray::UBound() const {
  // Only the vector of the array's own element type counts. Three elements give 2, an empty array
  // gives -1.
  const size_t count = mType == ElementType::Object ? mObjects.size() : mIntegers.size();
  return static_cast<int32_t>(count) - 1;
}

void HostArray::Append(HostRef<HostObject> element) { mObjects.push_back(std::move(element)); }

void HostArray::Insert(int32_t index, HostRef<HostObject> element) {
  // An index outside 0 to the element count means append: with two elements, both -1 and 7 become
  // 2.
  if (index < 0 || index > static_cast<int32_t>(mObjects.size())) index = static_cast<int32_t>(mObjects.size());
  mObjects.insert(mObjects.begin() + index, std::move(element));
}

void HostArray::AppendInteger(int32_t value) { mIntegers.push_back(value); }

void HostArray::Resize(int32_t upperBound) {
  // Widened before adding 1, so the largest int32_t cannot overflow. An upper bound of 4 gives
  // five elements, -1 or less gives none. Shrinking an object array releases the dropped
  // references; growing adds null ones.
  const size_t count = upperBound < 0 ? 0 : static_cast<size_t>(upperBound) + 1;
  if (mType == ElementType::Object) {
    mObjects.resize(count);
  } else {
    mIntegers.resize(count, 0);
  }
}

HostObject* HostArray::ObjectAt(int32_t index) const {
  // An array of the other element type reads as having no such element. The range test comes
  // before the cast, which would turn a negative index into a huge one.
  if (mType != ElementType::Object || index < 0 || index >= static_cast<int32_t>(mObjects.size())) return nullptr;
  return mObjects[static_cast<size_t>(index)].get();
}

int32_t HostArray::IntegerAt(int32_t index) const {
  if (mType != ElementType::Integer || index < 0 || index >= static_cast<int32_t>(mIntegers.size())) return 0;
  return mIntegers[static_cast<size_t>(index)];
}

HostVariant::HostVariant(HostValue value) : HostObject(&StaticClass()), mValue(std::move(value)) {}

const HostClass& HostVariant::StaticClass() {
  static const HostClass variantClass("Variant");
  return variantClass;
}

HostDictionary::HostDictionary() : HostObject(&StaticClass()) {}

const HostClass& HostDictionary::StaticClass() {
  // The factory lets plug-ins create dictionaries through NewInstance. Adopt takes over the
  // creator's count of 1 without adding another.
  static const HostClass dictionaryClass(
      "Dictionary", [](const HostClass&) { return HostRef<HostObject>::Adopt(new HostDictionary()); });
  return dictionaryClass;
}

namespace {

// The one copy of every dictionary key; the set's nodes never move, so the dictionaries keep
// plain pointers. Plug-ins may fill dictionaries from their own threads.
const HostValue& InternedKey(const HostValue& key) {
  static std::mutex guard;
  static std::set<HostValue> keys;
  const std::lock_guard<std::mutex> lock(guard);
  // Nothing is erased from the set, so the reference stays good after the lock is gone. The
  // integer 1 and the string "1" are different keys, as they are different alternatives of the
  // variant.
  return *keys.insert(key).first;
}

}  // namespace

void HostDictionary::SetValue(const HostValue& key, const HostValue& value) {
  // A key already present keeps its position and only its value changes. Keys are compared by
  // value, so this path does not need the lock.
  for (auto& entry : mEntries) {
    if (*entry.first == key) {
      entry.second = value;
      return;
    }
  }
  // Grows by half plus two, requesting capacities of 2, 5, then 9; the plus two gets an empty
  // vector started. Growth moves the entries, so pointers from an earlier Lookup do not survive
  // it.
  if (mEntries.size() == mEntries.capacity()) mEntries.reserve(mEntries.size() + mEntries.size() / 2 + 2);
  mEntries.emplace_back(&InternedKey(key), value);
}

const HostValue* HostDictionary::Lookup(const HostValue& key) const {
  for (const auto& entry : mEntries)
    if (*entry.first == key) return &entry.second;
  return nullptr;
}

std::optional<std::string> HostDictionary::StringValue(const std::string& key) const {
  const HostValue* value = Lookup(HostValue(key));
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

std::optional<int32_t> HostDictionary::IntegerValue(const std::string& key) const {
  const HostValue* value = Lookup(HostValue(key));
  // No conversion is made: a string "5" under this key gives no integer.
  if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
  return std::get<int32_t>(*value);
}

PluginInstance::PluginInstance(const HostClass* objectClass, const WLClassDefinition* definition)
    : HostObject(objectClass), mDefinition(definition) {
  // Rounds up to whole blocks: if max_align_t takes 32 bytes, a dataSize of 40 gives (40 + 31) /
  // 32 = 2. A size of 0 still gets one block, so Data() is not null.
  const size_t blocks = (definition->dataSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  mData = std::make_unique<std::max_align_t[]>(blocks == 0 ? 1 : blocks);
  std::memset(mData.get(), 0, (blocks == 0 ? 1 : blocks) * sizeof(std::max_align_t));
  // Runs last, because the hook may ask for the data block, which must already exist and be
  // zeroed.
  if (definition->initializer) definition->initializer(ToHandle<WLObject>(this));
}

PluginInstance::~PluginInstance() {
  // The finalizer goes first, while the string fields still hold their references; these are
  // released afterwards.
  if (mDefinition->finalizer) mDefinition->finalizer(ToHandle<WLObject>(this));
  for (uint32_t i = 0; i < mDefinition->propertyCount; ++i) {
    const WLPropertyDefinition& property = mDefinition->properties[i];
    if (std::strcmp(property.type, WL_TYPE_STRING) != 0) continue;
    WLString held = nullptr;
    std::memcpy(&held, Field(property), sizeof held);
    if (held) FromHandle(held)->Release();
  }
}

// Name, type and both direct-access markers must match. The type check keeps the copy sizes right:
// an integer written to a Boolean field would overwrite the bytes after it.
const WLPropertyDefinition* PluginInstance::FindProperty(const std::string& name, const char* type) const {
  for (uint32_t i = 0; i < mDefinition->propertyCount; ++i) {
    const WLPropertyDefinition& property = mDefinition->properties[i];
    if (name == property.name && std::strcmp(property.type, type) == 0 &&
        property.getter == WL_DIRECT_FIELD_GETTER && property.setter == WL_DIRECT_FIELD_SETTER)
      return &property;
  }
  return nullptr;
}

unsigned char* PluginInstance::Field(const WLPropertyDefinition& property) const {
  // The offset counts bytes, so the cast must come before the addition.
  return reinterpret_cast<unsigned char*>(mData.get()) + property.offset;
}

bool PluginInstance::SetInteger(const std::string& name, int32_t value) {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_INTEGER);
  if (!property) return false;
  std::memcpy(Field(*property), &value, sizeof value);
  return true;
}

bool PluginInstance::SetBoolean(const std::string& name, bool value) {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_BOOLEAN);
  if (!property) return false;
  const unsigned char byte = value ? 1 : 0;
  std::memcpy(Field(*property), &byte, 1);
  return true;
}

bool PluginInstance::SetString(const std::string& name, const std::string& value) {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_STRING);
  if (!property) return false;
  WLString old = nullptr;
  std::memcpy(&old, Field(*property), sizeof old);
  // The new string's initial count belongs to the field. The old string is released only after the
  // field points at the new one.
  WLString fresh = ToHandle<WLString>(new HostString(value));
  std::memcpy(Field(*property), &fresh, sizeof fresh);
  if (old) FromHandle(old)->Release();
  return true;
}

std::optional<int32_t> PluginInstance::Integer(const std::string& name) const {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_INTEGER);
  if (!property) return std::nullopt;
  int32_t value = 0;
  std::memcpy(&value, Field(*property), sizeof value);
  return value;
}

std::optional<bool> PluginInstance::Boolean(const std::string& name) const {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_BOOLEAN);
  if (!property) return std::nullopt;
  return *Field(*property) != 0;
}

std::optional<std::string> PluginInstance::String(const std::string& name) const {
  const WLPropertyDefinition* property = FindProperty(name, WL_TYPE_STRING);
  if (!property) return std::nullopt;
  WLString held = nullptr;
  std::memcpy(&held, Field(*property), sizeof held);
  // A field never set reads as an empty string, unlike an unknown property, which gives no value.
  if (!held) return std::string();
  return static_cast<HostString*>(FromHandle(held))->Bytes();
}

}  // namespace PluginHost
