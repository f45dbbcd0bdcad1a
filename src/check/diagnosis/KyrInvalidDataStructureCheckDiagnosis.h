#pragma once

#include "KyrCheckDiagnosisImpl.h"

/// A diagnosis of an invalid data structure; its class name is the inaccurate geometry's text (type
/// 16, class name "KyrUnaccurateGeometryCheckDiagnosis", invalid). Its record is the plain one: the
/// record stream carries type 1, the kind comes from the checker's field.
class KyrInvalidDataStructureCheckDiagnosis : public KyrCheckDiagnosisImpl {
 public:
  /// The same arguments as KyrCheckDiagnosisImpl.
  KyrInvalidDataStructureCheckDiagnosis(KyrIOrxObject* associated, unsigned char mustThrow,
                                        unsigned char mustDump, KyrCheckDiagnosis::MessageId id,
                                        const char* specificMessage);
  ~KyrInvalidDataStructureCheckDiagnosis() override;

  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;
};
