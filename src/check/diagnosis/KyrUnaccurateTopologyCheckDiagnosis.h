#pragma once

#include "KyrCheckDiagnosisImpl.h"

/// A diagnosis of inaccurate topology (type 8, class name "KyrUnaccurateTopologyCheckDiagnosis",
/// not invalid) with the gap found, in model units; the gap is neither dumped, written, read nor
/// compared. Its record is the plain one (the record stream carries type 1).
class KyrUnaccurateTopologyCheckDiagnosis : public KyrCheckDiagnosisImpl {
 public:
  /// A diagnosis on `associated` with the gap `gap`, then the arguments of KyrCheckDiagnosisImpl.
  KyrUnaccurateTopologyCheckDiagnosis(KyrIOrxObject* associated, double gap,
                                      unsigned char mustThrow, unsigned char mustDump,
                                      KyrCheckDiagnosis::MessageId id, const char* specificMessage);
  ~KyrUnaccurateTopologyCheckDiagnosis() override;

  /// The gap given at construction.
  double GetGap() const { return gap_; }

  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;

 private:
  double gap_ = 0.0;
};
