#pragma once

#include <cstdio>
#include <string>

/// The message identifier of an error of the topology model: `family` followed by an underscore
/// and `code` in upper-case hexadecimal (0x20001 of "TopObjInternalError":
/// "TopObjInternalError_20001").
inline std::string KyrTopObjMessageId(const char* family, int code) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s_%X", family, code);
  return buf;
}
