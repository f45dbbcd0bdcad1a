#pragma once

#include "KyrCDMType.h"
#include "KyrManifoldBaseParameter.h"

class KyrDoubleManifoldParam;
class KyrIntManifoldParam;
class KyrManifold;
class KyrMathStream;
class KyrNullManifoldParam;
class KyrTolerance;
class KyrTransfoManifoldParam;
class KyrVectorManifoldParam;

/// The identifier of one editable quantity of a manifold: its key (which quantity), its
/// description (which occurrence of it) and, for the valued kinds, a value with a has-changed
/// flag. An interface: the typed kinds (integer, real, vector, transformation, no value) are
/// implemented by the library. Reference counted; a clone comes with one reference for the caller.
class KyrManifoldParamId : public KyrManifoldBaseParameter {
 public:
  ~KyrManifoldParamId() override;

  KyrManifoldParamId* GetAsManifoldParamId() override { return this; }

  virtual int GetKey() const = 0;
  virtual int GetDescription() const = 0;
  /// Whether the parameter takes part in edits: true unless a kind says otherwise.
  virtual bool GetActive() const { return true; }
  /// The implementation's validity answer (1 valid).
  virtual int Check() const = 0;
  /// The publication alias of the parameter on `manifold` (never null; empty when none).
  virtual const char* GetAlias(KyrManifold* manifold) const = 0;
  /// KYR_S_OK and the magnitude type of the value, or KYR_E_FAIL.
  virtual long GetMagnitude(KyrCDMType::Type& type) const = 0;
  /// Whether `other` names the same quantity (key and description; a kind may narrow it).
  virtual bool IsEquivalent(const KyrManifoldParamId* other) const = 0;
  /// A new parameter of the same kind with the same key, description and value.
  virtual long Clone(KyrManifoldParamId*& out) const = 0;
  /// A new parameter of the same kind, key and description, without value.
  virtual long CloneWithoutValue(KyrManifoldParamId*& out) const = 0;
  /// Writes this parameter's value into the matching value of `target`.
  virtual long SetThisValueTo(KyrManifoldParameter* target) const = 0;
  virtual bool GetHasChanged() const = 0;

  virtual KyrDoubleManifoldParam* GetAsDoubleManifoldParam() { return nullptr; }
  virtual KyrIntManifoldParam* GetAsIntManifoldParam() { return nullptr; }
  virtual KyrVectorManifoldParam* GetAsVectorManifoldParam() { return nullptr; }
  virtual KyrTransfoManifoldParam* GetAsTransfoManifoldParam() { return nullptr; }
  virtual KyrNullManifoldParam* GetAsNullManifoldParam() { return nullptr; }
  const KyrDoubleManifoldParam* GetAsDoubleManifoldParam() const {
    return const_cast<KyrManifoldParamId*>(this)->GetAsDoubleManifoldParam();
  }
  const KyrIntManifoldParam* GetAsIntManifoldParam() const {
    return const_cast<KyrManifoldParamId*>(this)->GetAsIntManifoldParam();
  }
  const KyrVectorManifoldParam* GetAsVectorManifoldParam() const {
    return const_cast<KyrManifoldParamId*>(this)->GetAsVectorManifoldParam();
  }
  const KyrTransfoManifoldParam* GetAsTransfoManifoldParam() const {
    return const_cast<KyrManifoldParamId*>(this)->GetAsTransfoManifoldParam();
  }
  const KyrNullManifoldParam* GetAsNullManifoldParam() const {
    return const_cast<KyrManifoldParamId*>(this)->GetAsNullManifoldParam();
  }

  /// Whether `other` is the same quantity with an equal value at `tolerance`.
  virtual bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const = 0;
  /// The full record (header and value part).
  virtual long Stream(KyrMathStream& stream) const = 0;
  /// The header alone.
  virtual long StreamWithoutValue(KyrMathStream& stream) const = 0;
  /// Reads the value part (the header was read by the loader that made the parameter).
  virtual long UnStream(KyrMathStream& stream, void* scaleManager) = 0;
};
