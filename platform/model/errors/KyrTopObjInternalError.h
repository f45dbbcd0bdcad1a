#pragma once

#include "KyrError.h"

/// Internal failure of the topology model, with a numeric code. The codes the model uses:
/// 0x20001 operation not provided by the class; 0x20002 wrong dimension; 0x20009 invalid input,
/// context or upward modelling; 0x2000b orientation argument out of range; 0x2000d location
/// refused, or a missing or unexpected element; 0x2000f position out of range; 0x20010 link
/// change on a topology under removal and the like. A thrower may add the member's name and its
/// class name as the error's two parameters.
class KyrTopObjInternalError : public KyrInternalError {
 public:
  static constexpr int kNotProvided = 0x20001;
  static constexpr int kWrongDimension = 0x20002;
  static constexpr int kInvalidUpwardModelling = 0x20009;
  static constexpr int kBadOrientation = 0x2000b;
  static constexpr int kBrokenInvariant = 0x2000d;
  static constexpr int kPositionOutOfRange = 0x2000f;
  static constexpr int kLinkChangeRefused = 0x20010;

  /// An error with the code (message identifier "TopObjInternalError_<code in hexadecimal>").
  explicit KyrTopObjInternalError(int code);
  /// The same, naming the member and its class.
  KyrTopObjInternalError(int code, const char* member, const char* className);
  KYR_DECLARE_ERROR_CLASS();

  int GetCode() const { return code_; }

  /// Whether `error` is the "operation not provided" error (0x20001) that a not-yet-built member
  /// raises: a guard that absorbs platform errors lets it go on, so that no owed member hides.
  static bool IsNotYetBuilt(const KyrError& error);
  /// Inside a handler: throws the error being handled again when it is that error (of any
  /// handler, `catch (...)` included); does nothing otherwise, or outside a handler.
  static void RethrowIfNotYetBuilt();

 private:
  int code_;
};
