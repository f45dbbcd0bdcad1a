#include "KyrtfoUnicodeStringUtil.h"

#include <string>

#include "KyrUnicodeString.h"

namespace {
// The platform string's strip of both ends: blanks are spaces, tabs and line ends.
std::string Stripped(const char* text) {
  std::string s = text ? text : "";
  const char* blanks = " \t\r\n";
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const std::size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}
}  // namespace

bool KyrtfoUnicodeStringUtil::Separate(const KyrUnicodeString& text,
                                       const KyrUnicodeString& separator,
                                       KyrListValKyrUnicodeString& output) {
  output.RemoveAll();
  const std::string whole = Stripped(text.CastToCharPtr());
  const std::string cut = separator.CastToCharPtr();
  if (cut.empty() || whole.empty()) return false;
  std::size_t at = whole.find(cut);
  if (at == std::string::npos) {
    output.Append(KyrUnicodeString(whole.c_str()));
    return false;
  }
  std::size_t start = 0;
  while (at != std::string::npos) {
    if (at > start) output.Append(KyrUnicodeString(whole.substr(start, at - start).c_str()));
    start = at + cut.size();
    at = whole.find(cut, start);
  }
  if (start < whole.size()) output.Append(KyrUnicodeString(whole.substr(start).c_str()));
  return true;
}
