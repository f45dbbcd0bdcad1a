#pragma once

#include <cstdint>

#include "KyrExplicitCheckTypes.h"
#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"
#include "KyrPGMExplicitReport.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

class KyrHTabKyrIOrxObjectByTag;
class KyrIOrxObject;

/// The report of one anomaly found by an explicit check: the objects involved (object 1 is the
/// master object), the anomaly identifier (the name under which the check reported it), the
/// check's detailed message, the kind (the anomaly number; 0 for the check-up's internal events,
/// 9999 for names the catalogue does not know), the values with one value type per position
/// for the kinds that have a value layout, and the severity (1 warning, 2 error).
///
/// Reports come only from KyrCreateKyrExplicitReport (reference count 1) and go only through
/// Release. The creator sets the kind, then the values (which fixes the value types).
class KyrExplicitReport final : public KyrPGMExplicitReport {
 public:
  /// A new report on `objects` (appended, not counted) with the identifier `anomaly`, the
  /// severity and the detailed message; null when the pool gives nothing. A report with objects
  /// keeps a set of them by persistent tag (its creation failing raises the out-of-memory error).
  static KyrExplicitReport* KyrCreateKyrExplicitReport(const KyrListPtrKyrIOrxObject& objects,
                                                       const KyrUnicodeString& anomaly,
                                                       KyrExplicitCheckSeverity severity,
                                                       const KyrUnicodeString& message);

  // KyrPGMExplicitReport
  void GetListOfObjectInAnomalies(KyrListPtrKyrIOrxObject& objects) const override;
  void GetAnomalyMessage(KyrUnicodeString& text) const override;
  int GetSeverity() const override { return severity_; }
  int GetType() const override { return kind_; }
  void GetListOfValues(KyrRawColldouble& values) const override;
  unsigned AddRef() override { return ++refCount_; }
  unsigned Release() override;
  /// Writes the severity, identifier, catalogue name, objects and typed values.
  void Dump(KyrOrxOutput& out) const override;
  const KyrUnicodeString& GetDetailedAnomalyMessage() const override { return message_; }
  // KyrExplicitReport_Descriptions.cpp
  KyrUnicodeString* GetAnomalyDescription() const override;
  KyrUnicodeString* GetAnomalyDetailedDescription() const override;
  // KyrExplicitReport_Values.cpp
  void GetValueInfo(KyrListValKyrOrxCheckAnomalyValueInfo& infos) const override;

  /// Sets the kind; call it before SetListOfValues, whose value types depend on it.
  void SetType(KyrOrxExplicitCheckAnomaly kind) { kind_ = kind; }
  /// Appends `values`, then computes the value types while none are set.
  void SetListOfValues(const KyrRawColldouble& values);
  /// Appends `types` to the value types.
  void SetListOfValueTypes(const KyrListValShort& types);
  /// Replaces the objects by `objects` (the tag set stays as made at creation).
  void SetListOfObjectsOfAnomaly(const KyrListPtrKyrIOrxObject& objects);
  /// Multiplies the length-like values by `factor` (a tolerance of kind 10 by its square).
  void ApplyScale(double factor);
  /// The kind plus the persistent tags of the objects (32-bit wrap); 0 after a null report when
  /// an object is null.
  uint32_t HashKey() const;
  /// 0 when `other` describes the same anomaly (kind, severity, objects by tag, values within
  /// tolerance, identifier), 1 otherwise; 0 after a null report when this report has no usable
  /// master object or `other` is null.
  int IsEqual(const KyrPGMExplicitReport* other) const;

  /// The value types, one per value for the kinds with a layout.
  const KyrListValShort& GetListOfValueTypes() const { return types_; }
  /// The values.
  const KyrRawColldouble& GetValues() const { return values_; }

  KYR_DECLARE_POOL();

 private:
  KyrExplicitReport(const KyrListPtrKyrIOrxObject& objects, const KyrUnicodeString& anomaly,
                    KyrExplicitCheckSeverity severity, const KyrUnicodeString& message);
  ~KyrExplicitReport() override;

  // KyrExplicitReport_Values.cpp: fills the value types from the kind and the values.
  void ComputeValueTypes();

  KyrListPtrKyrIOrxObject objects_;
  KyrUnicodeString anomaly_;
  KyrUnicodeString message_;
  KyrOrxExplicitCheckAnomaly kind_ = 0;
  KyrRawColldouble values_;
  KyrListValShort types_;
  KyrExplicitCheckSeverity severity_ = 0;
  KyrHTabKyrIOrxObjectByTag* tags_ = nullptr;
  uint32_t refCount_ = 1;
};

/// Three-way order of two reports for sorting: by the 8-bit bytes of their identifiers (a
/// longer identifier with the same start after), then an error after a warning; -1 after a null
/// report when either is null.
int TrivialIndexSortKyrExplicitReport(const KyrPGMExplicitReport* a, const KyrPGMExplicitReport* b);
