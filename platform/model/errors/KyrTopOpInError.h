#pragma once

#include "KyrError.h"
#include "KyrListTypes.h"

class KyrOrxDiagnosis;

/// An input error of a topological operator: a message identifier of a catalogue with a list
/// of diagnoses (KyrOrxDiagnosis) that say where and why. The error holds one reference on
/// each diagnosis of its list; copies of the error (errors are thrown by value) take their own
/// references, and the destructor releases them.
class KyrTopOpInError : public KyrInputError {
 public:
  /// An error of `messageId` in the catalogue `catalog` (null texts count as empty), without
  /// diagnosis.
  KyrTopOpInError(const char* messageId, const char* catalog);
  /// The same with the error number `errorNumber` (56 for refused polyhedral inputs...).
  KyrTopOpInError(int errorNumber, const char* messageId, const char* catalog);
  KyrTopOpInError(const KyrTopOpInError& other);
  KyrTopOpInError& operator=(const KyrTopOpInError& other);
  ~KyrTopOpInError() override;
  KYR_DECLARE_ERROR_CLASS();

  /// The error number, 0 unless given at construction.
  int GetErrorNumber() const { return errorNumber_; }
  /// The diagnoses, in order, without new references. `mode` is reserved (callers pass 1).
  const KyrListPtrKyrOrxDiagnosis& GetDiagnosisList(int mode = 1) const;
  /// Replaces the diagnoses by `diagnoses`, whose references pass to the error (the caller
  /// gives up one reference on each); the previous diagnoses are released. Null entries are
  /// dropped.
  void SetDiagnosisList(const KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// Appends `diagnosis`, whose reference passes to the error; a null goes to the null report.
  void AddDiagnosis(KyrOrxDiagnosis* diagnosis);
  /// The number of diagnoses.
  int GetDiagnosisCount() const { return diagnoses_.Size(); }

 private:
  void ReleaseDiagnoses();

  int errorNumber_ = 0;
  KyrListPtrKyrOrxDiagnosis diagnoses_;
};
