#pragma once

#include "KyrError.h"

/// Bad input given to the topology model by its caller, with a numeric code (message identifier
/// "TopObjInputError_<code in hexadecimal>", catalogue "KyrTopologicalObjects"). A thrower may
/// name the source of the error as its parameter.
class KyrTopObjInputError : public KyrInputError {
 public:
  explicit KyrTopObjInputError(int code, const char* source = nullptr);
  KYR_DECLARE_ERROR_CLASS();

  int GetCode() const { return code_; }

 private:
  int code_;
};
