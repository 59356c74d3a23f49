#include "framework/plugin/MethodDeclaration.h"

#include <algorithm>
#include <cctype>

namespace PluginHost {

namespace {

// The white space of the "C" locale, whatever locale the program runs in: declarations are ASCII,
// and a plug-in looks up two of them per word of a list, so this is asked millions of times.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Splits "x as type" at the word "as" (any letter case); false when there is none.
bool SplitAtAs(const std::string& text, std::string& left, std::string& right) {
  const std::string lower = Lower(text);
  for (size_t i = 1; i + 3 < lower.size(); ++i) {
    if (IsSpace(lower[i - 1]) && lower.compare(i, 2, "as") == 0 && IsSpace(lower[i + 2])) {
      left = Trim(text.substr(0, i));
      right = Trim(text.substr(i + 2));
      return !left.empty() && !right.empty();
    }
  }
  return false;
}

ValueKind KindOfType(const std::string& typeName, bool isArray) {
  if (isArray) return ValueKind::Array;
  const std::string type = Lower(typeName);
  if (type == "integer") return ValueKind::Integer;
  if (type == "uint64") return ValueKind::UInt64;
  if (type == "double") return ValueKind::Double;
  if (type == "boolean") return ValueKind::Boolean;
  if (type == "string") return ValueKind::String;
  return ValueKind::Object;
}

bool EndsWithEmptyParentheses(std::string& text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "()") == 0) {
    text = Trim(text.substr(0, text.size() - 2));
    return true;
  }
  return false;
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Hands each character of the declaration's normalized form to `take`, which answers whether
// to go on; false when it stopped.
template <class Take>
bool ForEachNormalizedChar(std::string_view declaration, Take&& take) {
  bool pendingSpace = false;
  bool started = false;
  for (const char c : declaration) {
    if (IsSpace(c)) {
      pendingSpace = started;
      continue;
    }
    if (pendingSpace && !take(' ')) return false;
    pendingSpace = false;
    started = true;
    if (!take(c)) return false;
  }
  return true;
}

}  // namespace

std::string NormalizeDeclaration(const std::string& declaration) {
  std::string result;
  ForEachNormalizedChar(declaration, [&result](char c) {
    result += c;
    return true;
  });
  return result;
}

bool MatchesNormalizedDeclaration(const std::string& normalized, std::string_view declaration) {
  size_t position = 0;
  const bool alike = ForEachNormalizedChar(declaration, [&](char c) {
    return position < normalized.size() && normalized[position++] == c;
  });
  return alike && position == normalized.size();
}

MethodSignature ParseMethodDeclaration(const std::string& declaration) {
  MethodSignature signature;
  const std::string text = NormalizeDeclaration(declaration);
  const size_t open = text.find('(');
  if (open == std::string::npos) return signature;
  // The list's own closing parenthesis, past those of array parameters "name()".
  size_t close = std::string::npos;
  for (size_t i = open + 1, depth = 1; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return signature;
  signature.name = Trim(text.substr(0, open));
  if (!IsIdentifier(signature.name)) return signature;

  const std::string parameterText = Trim(text.substr(open + 1, close - open - 1));
  if (!parameterText.empty()) {
    size_t begin = 0;
    while (begin <= parameterText.size()) {
      size_t comma = parameterText.find(',', begin);
      if (comma == std::string::npos) comma = parameterText.size();
      std::string name;
      std::string type;
      if (!SplitAtAs(parameterText.substr(begin, comma - begin), name, type)) return signature;
      const bool isArray = EndsWithEmptyParentheses(name);
      if (!IsIdentifier(name) || !IsIdentifier(type)) return signature;
      signature.parameters.push_back(KindOfType(type, isArray));
      begin = comma + 1;
    }
  }

  const std::string rest = Trim(text.substr(close + 1));
  if (!rest.empty()) {
    std::string asWord;
    std::string type;
    // Only "as" may stand between the parameter list and the result type.
    if (!SplitAtAs("x " + rest, asWord, type) || asWord != "x") return signature;
    const bool isArray = EndsWithEmptyParentheses(type);
    if (!IsIdentifier(type)) return signature;
    signature.result = KindOfType(type, isArray);
  }
  signature.valid = true;
  return signature;
}

}  // namespace PluginHost
