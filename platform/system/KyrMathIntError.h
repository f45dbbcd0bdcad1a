#pragma once

#include "KyrError.h"

/// An internal failure of the mathematics layer (catalogue "KyrMathematics"), such as a working
/// copy that could not be had ("MathIntNullPointer_ERR_100"). Thrown by value through KYR_THROW.
class KyrMathIntError : public KyrInternalError {
 public:
  /// The error of message identifier `messageId` in the catalogue "KyrMathematics".
  explicit KyrMathIntError(std::string messageId);
  KYR_DECLARE_ERROR_CLASS();
};
