#include "TopoDebugTools.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "KyrEnvironment.h"

int TopoDebugTools::IntegerGetEnv(const char* name) {
  const char* value = name ? KyrGetEnv(name) : nullptr;
  return value ? std::atoi(value) : 0;
}

KyrUnicodeString TopoDebugTools::ConvertToStringNCharacters(int value, int n) {
  std::string text;
  long long power = 1;
  for (int i = 1; i < n; ++i) power *= 10;
  while (value < power && power >= 10) {
    text += '0';
    power /= 10;
  }
  text += std::to_string(value);
  return KyrUnicodeString(text.c_str());
}

KyrUnicodeString TopoDebugTools::MergeStrings(const KyrListValKyrUnicodeString& texts,
                                              char separator) {
  std::string merged;
  for (int i = 1; i <= texts.Size(); ++i) {
    if (i > 1) merged += separator;
    merged += texts[i].CastToCharPtr();
  }
  return KyrUnicodeString(merged.c_str());
}

void TopoDebugTools::SplitString(const KyrUnicodeString& text, char separator,
                                 KyrListValKyrUnicodeString& fields) {
  const int length = text.GetLengthInByte();
  int position = 0;
  while (position < length) fields.Append(StringGetNextField(text, position, separator));
}

KyrUnicodeString TopoDebugTools::StringGetNextField(const KyrUnicodeString& text, int& position,
                                                    char separator) {
  const std::string_view all(text.CastToCharPtr(), static_cast<size_t>(text.GetLengthInByte()));
  if (position < 0 || static_cast<size_t>(position) >= all.size()) return KyrUnicodeString();
  const size_t end = all.find(separator, static_cast<size_t>(position));
  const size_t stop = end == std::string_view::npos ? all.size() : end;
  const std::string field(all.substr(static_cast<size_t>(position), stop - position));
  position = static_cast<int>(end == std::string_view::npos ? all.size() : end + 1);
  return KyrUnicodeString(field.c_str());
}

bool TopoDebugTools::StringContainsField(const KyrUnicodeString& text,
                                         const KyrUnicodeString& name, KyrUnicodeString* value,
                                         char separator) {
  KyrListValKyrUnicodeString fields;
  SplitString(text, separator, fields);
  for (int i = 1; i <= fields.Size(); ++i)
    if (StringContainsPrefix(fields[i], name, value)) return true;
  return false;
}

bool TopoDebugTools::StringContainsPrefix(const KyrUnicodeString& text,
                                          const KyrUnicodeString& prefix, KyrUnicodeString* rest) {
  const std::string_view all(text.CastToCharPtr(), static_cast<size_t>(text.GetLengthInByte()));
  const std::string_view head(prefix.CastToCharPtr(),
                              static_cast<size_t>(prefix.GetLengthInByte()));
  if (all.substr(0, head.size()) != head) return false;
  if (rest) *rest = KyrUnicodeString(std::string(all.substr(head.size())).c_str());
  return true;
}
