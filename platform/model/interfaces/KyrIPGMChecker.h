#pragma once

#include "KyrIPGMTopOperator.h"

class KyrCheckDiagnosis;
class KyrCheckDiagnosisList;
class KyrOrxOutput;

/// The interface of the checkers (identifier "IID_KyrIPGMChecker"): the body checked, the
/// modes, the logical result and the diagnoses. Each operation forwards to the checker. The
/// single-byte booleans are 1 (TRUE) and 0 (FALSE).
class KyrIPGMChecker : public KyrIPGMTopOperator {
 public:
  virtual KyrBody* GetBodyToCheck() = 0;
  virtual unsigned char GetFullCheckMode() = 0;
  virtual unsigned char GetDiagnosisMode() = 0;
  virtual double GetTolerance() = 0;
  virtual void SetFullCheckMode(unsigned char mode) = 0;
  virtual void SetDiagnosisMode(unsigned char mode) = 0;
  virtual void SetStabilizeConfusion(unsigned char flag) = 0;
  /// 1 when the check answered TRUE (for the intersection checkers: an intersection was
  /// found), 0 for FALSE; read after the run.
  virtual unsigned char GetLogicalResult() = 0;
  /// Number of diagnoses (collected in diagnosis mode).
  virtual int GetNbDiagnoses() = 0;
  /// The diagnosis at 0-based `index`.
  virtual const KyrCheckDiagnosis* GetDiagnosis(int index) = 0;
  virtual KyrCheckDiagnosisList* GetCheckDiagnosisList() = 0;
  /// Writes the checker's inputs and results to `out`.
  virtual void Dump(KyrOrxOutput& out) = 0;
};
