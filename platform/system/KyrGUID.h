#pragma once

#include <cstdint>
#include <string>

/// A 128-bit identifier of a class or an interface.
struct KyrGUID {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

  /// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional); answers false and leaves
  /// `out` unchanged when the text is not of that form.
  static bool Parse(const char* text, KyrGUID& out);
  /// The identifier as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
  std::string ToString() const;
  /// A stable identifier derived from a name (the same name always gives the same identifier).
  static KyrGUID FromName(const char* name);

  bool operator==(const KyrGUID& other) const;
  bool operator!=(const KyrGUID& other) const { return !(*this == other); }
  bool operator<(const KyrGUID& other) const;
};

using KyrIID = KyrGUID;
using KyrCLSID = KyrGUID;
