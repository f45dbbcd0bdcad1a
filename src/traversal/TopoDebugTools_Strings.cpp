/*
 * Reads integers from environment variables, pads numbers with zeros, and joins, splits and
 * searches text with separators. StringContainsField builds on the rest: SplitString cuts the text
 * by moving a byte position through StringGetNextField, and StringContainsPrefix tests the pieces.
 * The position belongs to the caller, so no state is kept here between calls.
 */
#include "TopoDebugTools.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "KyrEnvironment.h"

int TopoDebugTools::IntegerGetEnv(const char* name) {
  const char* value = name ? KyrGetEnv(name) : nullptr;
  // std::atoi reads only a leading number: "12abc" gives 12, and text without one gives 0, the
  // same answer as an unset variable.
  return value ? std::atoi(value) : 0;
}

KyrUnicodeString TopoDebugTools::ConvertToStringNCharacters(int value, int n) {
  // One zero for each power of ten from 10^(n - 1) down to 10 that is above the value: counted
  // from the value's digits, so that a large n does not overflow the power.
  const std::string digits = std::to_string(value);
  const int zeros = value < 0 ? n - 1 : n - static_cast<int>(digits.size());
  const std::string text = std::string(zeros > 0 ? static_cast<size_t>(zeros) : 0u, '0') + digits;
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

// Appends without emptying fields first. With ';' the text "a;;b;" gives "a", an empty field and
// "b"; a separator at the very end starts no further field.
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
  // Steps past the separator: in "ab;c" the position goes from 0 to 3, then to 4, the length,
  // which ends the loop in SplitString.
  position = static_cast<int>(end == std::string_view::npos ? all.size() : end + 1);
  return KyrUnicodeString(field.c_str());
}

bool TopoDebugTools::StringContainsField(const KyrUnicodeString& text,
                                         const KyrUnicodeString& name, KyrUnicodeString* value,
                                         char separator) {
  KyrListValKyrUnicodeString fields;
  SplitString(text, separator, fields);
  // The first match wins, and value is left untouched when there is none. A name of "size=" finds
  // "5" in the field "size=5".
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
