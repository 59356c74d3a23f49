// A host word object for hosts without a grapheme string of their own (tools, tests): the
// class "xString" with the two methods a plug-in calls back, counting UTF-8 code points as
// characters.
#pragma once

#include "framework/plugin/HostClass.h"
#include "framework/plugin/HostObjects.h"

#include <string>
#include <vector>

namespace PluginHost {

class CodePointString : public HostObject {
 public:
  static constexpr const char* kLenDeclaration = "Len() as integer";
  static constexpr const char* kElDeclaration = "El(pos as integer) as string";

  explicit CodePointString(const std::string& utf8);
  static const HostClass& StaticClass();

  int32_t Len() const { return static_cast<int32_t>(mCharacters.size()); }
  // The 1-based character; the empty text outside 1 to Len.
  std::string El(int32_t position) const;

 private:
  std::vector<std::string> mCharacters;
};

}  // namespace PluginHost
