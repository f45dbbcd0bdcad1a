#pragma once

#include <iosfwd>

#include "KyrOrxStreamFormatLevels.h"
#include "live/KyrManifoldParamId.h"

class KyrMathStream;

/// The value part common to every typed manifold parameter: key, description, the has-changed
/// flag and the without-value mark, the common record header, and the value operations each type
/// supplies. The typed parameters embed it (or derive from it) and forward their interface to it.
///
/// Record of a parameter: Short "iVersion" 1, Long "childClass", Long "Key", Long "Description",
/// then the value part (StreamValue). At a stream level below 1712 only the value part is written
/// (each type writes nothing there). Child class codes: 1 integer, 2 real, 3 vector,
/// 4 transformation, 5 no value.
class KyrManifoldParamOrx {
 public:
  static constexpr int kFirstLevel = kKyrOrxStreamLevelDRepLabels;
  static constexpr int kInteger = 1;
  static constexpr int kDouble = 2;
  static constexpr int kVector = 3;
  static constexpr int kTransfo = 4;
  static constexpr int kNull = 5;

  KyrManifoldParamOrx(int key, int description);
  virtual ~KyrManifoldParamOrx();

  int GetKey() const { return key_; }
  int GetDescription() const { return description_; }
  /// Whether the parameter carries no value (its value field is then a placeholder).
  bool IsWithoutValue() const { return withoutValue_; }

  /// 1 for a valid value part (the no-value parameter answers 0).
  virtual int Check() const { return 1; }
  /// " KyrManifoldParameter Key=" key, new line, " Desc=" description, new line.
  virtual void Dump(std::ostream& out) const;
  virtual const char* GetAlias(KyrManifold* manifold) const = 0;
  virtual long GetMagnitude(KyrCDMType::Type& type) const = 0;
  /// The other identifier's key and description equal this parameter's.
  bool IsSameId(const KyrManifoldParamId* other) const;
  /// Same key and description (the no-value parameter also asks the other to be one).
  virtual bool IsEquivalent(const KyrManifoldParamId* other) const { return IsSameId(other); }
  virtual bool GetHasChanged() const { return hasChanged_; }
  virtual bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const = 0;
  /// The full record; see the class comment.
  long Stream(KyrMathStream& stream) const;
  /// The header alone, at any level; KYR_S_OK.
  long StreamWithoutValue(KyrMathStream& stream) const;
  virtual int GetChildClass() const = 0;
  virtual void StreamValue(KyrMathStream& stream) const = 0;
  virtual void UnStreamValue(KyrMathStream& stream) = 0;

  /// Whether the stream carries a level (a level holder); true when it does and that level is
  /// below 1712 (nothing of a parameter is written or read then).
  static bool HasLevel(const KyrMathStream& stream);
  static bool IsBelowFirstLevel(const KyrMathStream& stream);

 protected:
  void SetHasChanged() { hasChanged_ = true; }
  void SetWithoutValue() { withoutValue_ = true; }
  /// Reads a "HasChanged" flag: true sets the has-changed flag, false leaves it as it was.
  void ReadHasChanged(KyrMathStream& stream);

 private:
  int key_;
  int description_;
  bool hasChanged_ = false;
  bool withoutValue_ = false;
};

/// The value part of the typed parameters that hold one value of type `T`: the value (a
/// placeholder when the parameter is without value) and its setting and reading, which fail
/// (KYR_E_FAIL) on a parameter without value; a value set marks the parameter changed.
template <class T>
class KyrManifoldParamValueOrx : public KyrManifoldParamOrx {
 public:
  long SetValue(const T& value) {
    if (IsWithoutValue()) return KYR_E_FAIL;
    value_ = value;
    SetHasChanged();
    return KYR_S_OK;
  }
  long GetValue(T& value) const {
    if (IsWithoutValue()) return KYR_E_FAIL;
    value = value_;
    return KYR_S_OK;
  }
  /// The value, or the placeholder.
  const T& GetValue() const { return value_; }

 protected:
  KyrManifoldParamValueOrx(int key, int description, const T& value)
      : KyrManifoldParamOrx(key, description), value_(value) {}

  T value_;
};

/// The clone answer of the typed parameters: a new `Impl` made of `arguments` in `out` and
/// KYR_S_OK, or KYR_E_FAIL when none can be made.
template <class Impl, class... Arguments>
long KyrMakeManifoldParam(KyrManifoldParamId*& out, const Arguments&... arguments) {
  auto* made = new Impl(arguments...);
  if (!made) return KYR_E_FAIL;
  out = made;
  return KYR_S_OK;
}

/// Forwards the operations of a parameter interface `Itf` to the value part (GetImplOrx).
template <class Itf>
class KyrManifoldParamIdOf : public Itf {
 public:
  int GetKey() const override { return Orx().GetKey(); }
  int GetDescription() const override { return Orx().GetDescription(); }
  int Check() const override { return Orx().Check(); }
  const char* GetAlias(KyrManifold* manifold) const override { return Orx().GetAlias(manifold); }
  long GetMagnitude(KyrCDMType::Type& type) const override { return Orx().GetMagnitude(type); }
  bool IsEquivalent(const KyrManifoldParamId* other) const override {
    return Orx().IsEquivalent(other);
  }
  bool GetHasChanged() const override { return Orx().GetHasChanged(); }
  bool IsEqual(const KyrManifoldParamId* other, const KyrTolerance& tolerance) const override {
    return Orx().IsEqual(other, tolerance);
  }
  long Stream(KyrMathStream& stream) const override { return Orx().Stream(stream); }
  long StreamWithoutValue(KyrMathStream& stream) const override {
    return Orx().StreamWithoutValue(stream);
  }
  long UnStream(KyrMathStream& stream, void*) override {
    GetImplOrx().UnStreamValue(stream);
    return KYR_S_OK;
  }

  virtual KyrManifoldParamOrx& GetImplOrx() = 0;
  const KyrManifoldParamOrx& Orx() const {
    return const_cast<KyrManifoldParamIdOf*>(this)->GetImplOrx();
  }
};

/// Reads a full parameter record (the header, then the value part) into a new typed parameter
/// (one reference for the caller); null at a stream level below 1712, for a header of another
/// version on a stream without level (reported null), or for an unknown child class.
KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream);
/// Reads a header written by StreamWithoutValue into a new parameter without value (integer or
/// real only): KYR_S_OK and `result`, or KYR_E_FAIL.
long KyrLoadManifoldParamIdWithoutValue(KyrMathStream& stream, KyrManifoldParamId*& result);

/// The creation functions of the typed parameters: a valued parameter of `key`, `description`
/// and `value` with the has-changed flag clear (one reference for the caller); null when it
/// cannot be made.
class KyrMathTransformation;
class KyrMathVector;
KyrManifoldParamId* KyrCreateIntManifoldParam(int key, int description, int value);
KyrManifoldParamId* KyrCreateDoubleManifoldParam(int key, int description, double value);
KyrManifoldParamId* KyrCreateVectorManifoldParam(int key, int description,
                                                 const KyrMathVector& value);
KyrManifoldParamId* KyrCreateTransfoManifoldParam(int key, int description,
                                                  const KyrMathTransformation& value);
/// A parameter without value of `key` and `description`.
KyrManifoldParamId* KyrCreateNullManifoldParam(int key, int description);
