// The host's values as a plug-in sees them: reference-counted objects behind the opaque
// references of PluginInterface.h (strings, arrays, variants, dictionaries, class instances).
#pragma once

#include "framework/plugin/PluginInterface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace PluginHost {

class HostClass;

// References cross the plug-in boundary as plain pointers, so the count lives in the object.
class HostObject {
 public:
  explicit HostObject(const HostClass* objectClass) : mClass(objectClass) {}
  virtual ~HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  void Retain() { ++mReferenceCount; }
  void Release() {
    if (--mReferenceCount == 0) delete this;
  }
  int ReferenceCount() const { return mReferenceCount; }
  const HostClass* Class() const { return mClass; }

 private:
  const HostClass* mClass;
  int mReferenceCount = 1;  // the creator's
};

// An owning reference to a host object.
template <class T>
class HostRef {
 public:
  HostRef() = default;
  static HostRef Adopt(T* object) {
    HostRef ref;
    ref.mObject = object;
    return ref;
  }
  static HostRef Share(T* object) {
    if (object) object->Retain();
    return Adopt(object);
  }
  HostRef(const HostRef& other) : mObject(other.mObject) {
    if (mObject) mObject->Retain();
  }
  HostRef(HostRef&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  HostRef(HostRef<U> other) : mObject(other.Detach()) {}
  HostRef& operator=(HostRef other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }
  ~HostRef() {
    if (mObject) mObject->Release();
  }

  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  // Gives the reference away, e.g. to a plug-in that will release it.
  T* Detach() { return std::exchange(mObject, nullptr); }

 private:
  T* mObject = nullptr;
};

template <class T, class... Args>
HostRef<T> MakeHostObject(Args&&... args) {
  return HostRef<T>::Adopt(new T(std::forward<Args>(args)...));
}

// Handles are the objects' addresses.
template <class Handle>
Handle ToHandle(HostObject* object) {
  return reinterpret_cast<Handle>(object);
}
template <class Handle>
HostObject* FromHandle(Handle handle) {
  return reinterpret_cast<HostObject*>(handle);
}

class HostString : public HostObject {
 public:
  explicit HostString(std::string bytes, uint32_t encoding = WL_ENCODING_UTF8);
  static const HostClass& StaticClass();
  const std::string& Bytes() const { return mBytes; }
  uint32_t Encoding() const { return mEncoding; }

 private:
  std::string mBytes;
  uint32_t mEncoding;
};

// A typed host array: its elements are objects (strings included) or integers. An object
// element may be missing (null).
class HostArray : public HostObject {
 public:
  enum class ElementType { Object, Integer };
  explicit HostArray(ElementType type);
  static const HostClass& StaticClass();

  ElementType Type() const { return mType; }
  int32_t UBound() const;
  void Append(HostRef<HostObject> element);
  void Insert(int32_t index, HostRef<HostObject> element);
  void AppendInteger(int32_t value);
  void Resize(int32_t upperBound);
  HostObject* ObjectAt(int32_t index) const;  // borrowed; null when missing or out of range
  int32_t IntegerAt(int32_t index) const;     // 0 out of range

 private:
  ElementType mType;
  std::vector<HostRef<HostObject>> mObjects;
  std::vector<int32_t> mIntegers;
};

// The value a variant or a dictionary entry holds.
using HostValue = std::variant<std::monostate, int32_t, std::string>;

class HostVariant : public HostObject {
 public:
  explicit HostVariant(HostValue value);
  static const HostClass& StaticClass();
  const HostValue& Value() const { return mValue; }

 private:
  HostValue mValue;
};

// The host class "Dictionary": keys in the order first set. A plug-in can hand back one
// dictionary per grid cell, a million of them on the largest grid, all with the same few keys:
// each distinct key is kept once for the whole program and the dictionaries point at it, and
// the entries grow by little, so a small dictionary stays small.
class HostDictionary : public HostObject {
 public:
  HostDictionary();
  static const HostClass& StaticClass();
  void SetValue(const HostValue& key, const HostValue& value);
  const HostValue* Lookup(const HostValue& key) const;
  std::optional<std::string> StringValue(const std::string& key) const;
  std::optional<int32_t> IntegerValue(const std::string& key) const;
  size_t Count() const { return mEntries.size(); }

 private:
  std::vector<std::pair<const HostValue*, HostValue>> mEntries;
};

// An instance of a class a plug-in registered: its data block laid out by the class's property
// table, which the host reads and writes directly.
class PluginInstance : public HostObject {
 public:
  PluginInstance(const HostClass* objectClass, const WLClassDefinition* definition);
  ~PluginInstance() override;

  const WLClassDefinition* Definition() const { return mDefinition; }
  void* Data() { return mData.get(); }

  // False when the class has no property of that name and type.
  bool SetInteger(const std::string& name, int32_t value);
  bool SetBoolean(const std::string& name, bool value);
  bool SetString(const std::string& name, const std::string& value);
  std::optional<int32_t> Integer(const std::string& name) const;
  std::optional<bool> Boolean(const std::string& name) const;
  std::optional<std::string> String(const std::string& name) const;

 private:
  const WLPropertyDefinition* FindProperty(const std::string& name, const char* type) const;
  unsigned char* Field(const WLPropertyDefinition& property) const;

  const WLClassDefinition* mDefinition;
  std::unique_ptr<std::max_align_t[]> mData;
};

}  // namespace PluginHost
