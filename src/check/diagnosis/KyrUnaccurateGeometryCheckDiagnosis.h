#pragma once

#include "KyrCheckDiagnosisImpl.h"

/// A diagnosis of inaccurate geometry (type 9, class name "KyrUnaccurateGeometryCheckDiagnosis").
/// Its record is the plain one: the record stream carries type 1, the kind comes from the checker's
/// field.
class KyrUnaccurateGeometryCheckDiagnosis : public KyrCheckDiagnosisImpl {
 public:
  /// The same arguments as KyrCheckDiagnosisImpl.
  KyrUnaccurateGeometryCheckDiagnosis(KyrIOrxObject* associated, unsigned char mustThrow,
                                      unsigned char mustDump, KyrCheckDiagnosis::MessageId id,
                                      const char* specificMessage);
  ~KyrUnaccurateGeometryCheckDiagnosis() override;

  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;
};
