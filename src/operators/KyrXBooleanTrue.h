#pragma once

#include <cstddef>

#include "KyrXBoolean.h"

/// A boolean that starts true and that its holder can only switch to false (assignment from
/// another KyrXBooleanTrue copies its byte, whatever it is).
class KyrXBooleanTrue : public KyrXBoolean {
 public:
  /// A boolean holding 1.
  KyrXBooleanTrue() : KyrXBoolean(1) {}
  /// A copy of `other`'s byte.
  KyrXBooleanTrue(const KyrXBooleanTrue& other) = default;
  /// Copies the byte of `other`; answers this object.
  KyrXBooleanTrue& operator=(const KyrXBooleanTrue& other) {
    KyrXBoolean::operator=(other);
    return *this;
  }
  /// Copies the byte of `other`; answers this object.
  KyrXBooleanTrue& operator=(KyrXBooleanTrue&& other) {
    KyrXBoolean::operator=(other);
    return *this;
  }
  /// Sets the byte to 0.
  void SetFalse() { SetValue(0); }

  /// Class-level allocation of one object.
  static void* operator new(std::size_t size);
  /// Class-level release of one object.
  static void operator delete(void* p);
};
