#pragma once

#include <array>
#include <cstdint>

#include "KyrExplicitCheckTypes.h"
#include "KyrOrxPool.h"

class KyrMathStream;
class KyrOrxOutput;

/// How one parameter of an anomaly class is typed, set, scaled, dumped and defaulted.
struct KyrExplicitCheckParameterInfo {
  const char* field;         ///< the parameter's name
  char type;                 ///< 'd' double, 'i' 32-bit integer, 'b' boolean
  double defaultDouble;      ///< default of a double
  int32_t defaultInteger;    ///< default of an integer
  bool defaultBoolean;       ///< default of a boolean
  int label;                 ///< the KyrExplicitLabelParameter that sets it, 0 for none
  bool refused;              ///< set by no SetParameter call: only a stream record carries it
  char scale;                ///< 0 none, 'f' times the length factor, 'p' times it when above 0
  int dumpPosition;          ///< line of the dump (the type line is 1), 0 when not dumped
  const char* dumpText;      ///< the text of that line
  char dumpStyle;            ///< 0 the value, '1' a flag as 0/1, 'y' Yes/No, 'm' Length/Area
};

/// One field of the stream record of an anomaly: which parameter, the labels of the writer and
/// of the reader, and the record versions that carry it (first to last, both included).
struct KyrExplicitCheckRecordItem {
  int parameter;
  const char* writeLabel;
  const char* readLabel;
  short firstVersion;
  short lastVersion;
};

/// What an anomaly class is: its number, class name, name text, check family, whether its check
/// needs the context bodies, its parameters and its stream record.
struct KyrExplicitCheckAnomalyClassInfo {
  KyrOrxExplicitCheckAnomaly number;
  const char* className;
  const char* nameText;
  int family;
  bool usesContextBodies;
  const KyrExplicitCheckParameterInfo* parameters;
  int nbParameters;
  const KyrExplicitCheckRecordItem* record;
  int nbRecordItems;

  /// The class of `number`, null when the number has none (1, 31, 32, outside 0 to 122).
  static const KyrExplicitCheckAnomalyClassInfo* Of(KyrOrxExplicitCheckAnomaly number);
  /// The number of classes (120) and the class at 0-based `index`, in catalogue order.
  static int Count();
  static const KyrExplicitCheckAnomalyClassInfo& At(int index);
};

/// The base of the anomaly objects of the explicit checks. An anomaly object stands for the
/// selection of one check and carries its parameters; it is shared by reference count (1 when
/// the factory returns it) and comes from the pool of its class.
///
/// Parameters: every class keeps the parameters its description lists, with their defaults
/// (a double at -1.0 and an integer at -1 are unset). SetParameter stores a value of the label's
/// type unchanged; a class without a parameter of the value's type prints one "WARNING : " line
/// to the standard output and stores nothing; an unknown label is ignored without a message.
/// Typed accessors of the derived classes read them, some scaled by the process-wide length
/// scale factor (KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor); stored values never
/// change by scaling.
class KyrExplicitCheck_AnomalyBase {
 public:
  /// Returns the object to its class's pool.
  virtual ~KyrExplicitCheck_AnomalyBase() = default;
  KyrExplicitCheck_AnomalyBase(const KyrExplicitCheck_AnomalyBase&) = delete;
  KyrExplicitCheck_AnomalyBase& operator=(const KyrExplicitCheck_AnomalyBase&) = delete;

  /// Sets the double parameter of `label` (see the class comment). Classes 42, 43 and 44 refuse
  /// label 23 with two warning lines.
  virtual void SetParameter(KyrExplicitLabelParameter label, double value);
  /// Sets the integer parameter of `label`.
  virtual void SetParameter(KyrExplicitLabelParameter label, int32_t value);
  /// Sets the boolean parameter of `label`.
  virtual void SetParameter(KyrExplicitLabelParameter label, unsigned char value);
  /// The anomaly number of the class.
  virtual KyrOrxExplicitCheckAnomaly GetType() const = 0;
  /// Writes the parameter record of the class for record version `version` to `stream`.
  virtual void Write(KyrMathStream& stream, short version) const;
  /// Reads the parameter record of the class for record version `version` from `stream`.
  virtual void Read(KyrMathStream& stream, short version);
  /// Writes the type line, then one line per dumped parameter, to `out`.
  virtual void Dump(KyrOrxOutput& out) const;

  /// Adds one reference.
  void AddRef() { ++_RefCount; }
  /// Removes one reference and destroys the object when none is left; answers the count as it
  /// was before the call.
  int Release();
  /// The object itself when its number is `number`, else null.
  KyrExplicitCheck_AnomalyBase* CastToType(KyrOrxExplicitCheckAnomaly number);

  /// The reference count.
  int GetRefCount() const { return _RefCount; }
  /// 1 the internal anomalies as a whole, 2 a specific check of the explicit-check services,
  /// 3 an anomaly that the topology check-up reports.
  int GetCheckFamily() const { return _CheckFamily; }
  /// Whether the check needs the cell tables of the context bodies.
  bool UsesContextBodies() const { return _UsesContextBodies; }
  /// The description of the class.
  const KyrExplicitCheckAnomalyClassInfo& GetClassInfo() const { return *info_; }
  /// The stored value of the parameter at 0-based `index` of the class (unscaled).
  double GetStoredDouble(int index) const { return values_[index].d; }
  int32_t GetStoredInteger(int index) const { return values_[index].i; }
  bool GetStoredBoolean(int index) const { return values_[index].b; }

 protected:
  explicit KyrExplicitCheck_AnomalyBase(const KyrExplicitCheckAnomalyClassInfo* info);

  /// The parameter at `index` as the check run reads it (scaled as its description says).
  double ReadDouble(int index) const;
  int32_t ReadInteger(int index) const { return values_[index].i; }
  bool ReadBoolean(int index) const { return values_[index].b; }

 private:
  struct Value {
    double d = 0.0;
    int32_t i = 0;
    bool b = false;
  };
  static constexpr int kMaxParameters = 8;

  // The parameter of the value's type that `label` selects, -1 when none.
  int FindParameter(char type, KyrExplicitLabelParameter label) const;
  bool HasParameterOfType(char type) const;
  void Refuse(const char* what) const;

  int _RefCount = 1;
  int _CheckFamily = 0;
  bool _UsesContextBodies = false;
  const KyrExplicitCheckAnomalyClassInfo* info_;
  std::array<Value, kMaxParameters> values_{};
};

/// The base of the thirteen edge anomalies whose check may leave out the edges of wire domains
/// or of loop domains: their first two parameters are the flags CheckWireDomain and
/// CheckLoopDomain (labels 19 and 20, true after creation).
class KyrExplicitCheck_DomainFilterAnomalyBase : public KyrExplicitCheck_AnomalyBase {
 public:
  /// Whether the check covers the edges of wire domains.
  bool GetCheckWireDomain() const { return ReadBoolean(0); }
  /// Whether the check covers the edges of loop domains.
  bool GetCheckLoopDomain() const { return ReadBoolean(1); }

 protected:
  using KyrExplicitCheck_AnomalyBase::KyrExplicitCheck_AnomalyBase;
};

/// A new anomaly object of the class of `number` (reference count 1, its family, its context
/// flag and its default parameters); null for a number without class (1, 31, 32, negative or
/// above 122) and when the class's pool gives nothing.
KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_CreateAnomaly(KyrOrxExplicitCheckAnomaly number);
