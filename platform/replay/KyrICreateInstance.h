#pragma once

#include "KyrBaseUnknown.h"

/// The instance-creation interface of the object model: an object that presents it makes new
/// objects of the class it stands for. The object model reaches it through the binding of a
/// companion class (an extension of the class to create) to this interface.
class KyrICreateInstance : public KyrBaseUnknown {
 public:
  /// The interface identifier ("IID_KyrICreateInstance").
  static const KyrIID& ClassIID();

  /// Makes a new object of the class this interface stands for and stores it in `out` with one
  /// reference held by the caller (null when it cannot be made). Answers 0 (KYR_S_OK) in both
  /// cases; KYR_E_FAIL for a null `out`.
  virtual long CreateInstance(void** out) = 0;
};
