#include "KyrTopObjInputError.h"

#include <cstdio>
#include <string>

namespace {
std::string MessageIdOf(int code) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "TopObjInputError_%X", code);
  return buf;
}
}  // namespace

KyrTopObjInputError::KyrTopObjInputError(int code, const char* source)
    : KyrInputError(MessageIdOf(code), "KyrTopologicalObjects"), code_(code) {
  if (source) AddParameter(source);
}

KYR_DEFINE_ERROR_CLASS(KyrTopObjInputError, KyrInputError)
