#pragma once

#include "KyrListTypes.h"

class KyrOrxOutput;
class KyrRawColldouble;
class KyrUnicodeString;

/// The report of one anomaly found by an explicit check, as callers hold it: the objects
/// involved (the first is the master object), the anomaly's identifier text, its severity
/// (1 warning, 2 error) and kind, its values and the texts that explain it. Reference counted:
/// AddRef and Release answer the new count, and the last Release destroys the report.
class KyrPGMExplicitReport {
 public:
  /// Appends the objects of the report to `objects`.
  virtual void GetListOfObjectInAnomalies(KyrListPtrKyrIOrxObject& objects) const = 0;
  /// Assigns the anomaly's identifier text to `text`.
  virtual void GetAnomalyMessage(KyrUnicodeString& text) const = 0;
  /// The severity: 1 warning, 2 error.
  virtual int GetSeverity() const = 0;
  /// The anomaly kind.
  virtual int GetType() const = 0;
  /// Appends the report's values to `values`.
  virtual void GetListOfValues(KyrRawColldouble& values) const = 0;
  virtual unsigned AddRef() = 0;
  virtual unsigned Release() = 0;
  /// Writes the report's dump to `out`.
  virtual void Dump(KyrOrxOutput& out) const = 0;
  /// The detailed message of the check.
  virtual const KyrUnicodeString& GetDetailedAnomalyMessage() const = 0;
  /// A new text (the caller deletes it) with the short description of the kind.
  virtual KyrUnicodeString* GetAnomalyDescription() const = 0;
  /// A new text (the caller deletes it) with the detailed description of the kind, or empty.
  virtual KyrUnicodeString* GetAnomalyDetailedDescription() const = 0;
  /// Empties `infos` and fills it with the labelled values of the report.
  virtual void GetValueInfo(KyrListValKyrOrxCheckAnomalyValueInfo& infos) const = 0;

 protected:
  virtual ~KyrPGMExplicitReport() = default;
};
