#pragma once

#include <cstddef>

#include "KyrXBoolean.h"

/// A boolean that starts false and that its holder can only switch to true (assignment from
/// another KyrXBooleanFalse copies its byte, whatever it is).
class KyrXBooleanFalse : public KyrXBoolean {
 public:
  /// A boolean holding 0.
  KyrXBooleanFalse() : KyrXBoolean(0) {}
  /// A copy of `other`'s byte.
  KyrXBooleanFalse(const KyrXBooleanFalse& other) = default;
  /// Copies the byte of `other`; answers this object.
  KyrXBooleanFalse& operator=(const KyrXBooleanFalse& other) {
    KyrXBoolean::operator=(other);
    return *this;
  }
  /// Copies the byte of `other`; answers this object.
  KyrXBooleanFalse& operator=(KyrXBooleanFalse&& other) {
    KyrXBoolean::operator=(other);
    return *this;
  }
  /// Sets the byte to 1.
  void SetTrue() { SetValue(1); }

  /// Class-level allocation of one object.
  static void* operator new(std::size_t size);
  /// Class-level release of one object.
  static void operator delete(void* p);
};
