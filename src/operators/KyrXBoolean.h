#pragma once

#include <cstddef>

/// A boolean held in one byte, made only through a derived class (KyrXBooleanTrue,
/// KyrXBooleanFalse). Any non-zero byte counts as true for `!`, `&&` and `||`; `==`, `!=`,
/// GetValue and the conversion to int work on the stored byte itself.
class KyrXBoolean {
 public:
  /// The stored byte.
  unsigned char GetValue() const { return value_; }
  /// The stored byte widened to int (0 to 255).
  operator int() const { return value_; }
  /// 1 when the byte is 0, else 0.
  unsigned char operator!() const { return value_ == 0 ? 1 : 0; }
  /// 1 when both bytes are equal, else 0.
  unsigned char operator==(KyrXBoolean& other) const { return value_ == other.value_ ? 1 : 0; }
  /// 1 when the bytes differ, else 0.
  unsigned char operator!=(KyrXBoolean& other) const { return value_ != other.value_ ? 1 : 0; }
  /// 1 when both bytes are non-zero, else 0.
  unsigned char operator&&(KyrXBoolean& other) const {
    return value_ != 0 && other.value_ != 0 ? 1 : 0;
  }
  /// 1 when either byte is non-zero, else 0.
  unsigned char operator||(KyrXBoolean& other) const {
    return value_ != 0 || other.value_ != 0 ? 1 : 0;
  }
  /// Copies the byte of `other`; answers this object.
  KyrXBoolean& operator=(const KyrXBoolean& other) {
    value_ = other.value_;
    return *this;
  }
  /// Copies the byte of `other`; answers this object.
  KyrXBoolean& operator=(KyrXBoolean&& other) {
    value_ = other.value_;
    return *this;
  }
  /// A copy of `other`'s byte.
  KyrXBoolean(const KyrXBoolean& other) = default;

  /// Class-level allocation of one object.
  static void* operator new(std::size_t size);
  /// Class-level release of one object.
  static void operator delete(void* p);

 protected:
  /// A boolean holding `value`.
  explicit KyrXBoolean(unsigned char value) : value_(value) {}
  /// Stores `value`.
  void SetValue(unsigned char value) { value_ = value; }

 private:
  unsigned char value_;
};
