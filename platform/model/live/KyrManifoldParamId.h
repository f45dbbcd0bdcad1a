#pragma once

#include "KyrBaseUnknown.h"

class KyrMathStream;

/// The identifier of one parameter of a manifold, with the value it had when it was made:
/// reference counted. Its kind is 1 for an integer value, 2 for a real value and 5 for a null
/// parameter (a parameter named by its key alone, without value).
class KyrManifoldParamId : public KyrBaseUnknown {
 public:
  static constexpr short kInteger = 1;
  static constexpr short kDouble = 2;
  static constexpr short kNull = 5;

  /// A parameter of `key` and `kind` with `value` (ignored for a null parameter).
  KyrManifoldParamId(int key, short kind, double value = 0.0);
  ~KyrManifoldParamId() override;

  int GetKey() const { return key_; }
  short GetKind() const { return kind_; }
  double GetValue() const { return value_; }
  /// The parameter itself when it is a null parameter, else null.
  KyrManifoldParamId* GetAsNullManifoldParam() { return kind_ == kNull ? this : nullptr; }
  const KyrManifoldParamId* GetAsNullManifoldParam() const {
    return kind_ == kNull ? this : nullptr;
  }
  /// Whether `other` names the same parameter: same key and same kind (values are not compared).
  bool IsEquivalent(const KyrManifoldParamId* other) const;
  /// Whether `other` names the same parameter with the same value.
  bool IsEqual(const KyrManifoldParamId* other) const;
  /// The record: Short "ParamIdVersion" 1, Short "Kind", Long "Key", Double "Value".
  void Stream(KyrMathStream& stream) const;

 private:
  int key_;
  short kind_;
  double value_;
};

/// Reads a record written by KyrManifoldParamId::Stream: a new parameter (the caller holds its
/// reference), or null for a record of another version or kind.
KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream);
