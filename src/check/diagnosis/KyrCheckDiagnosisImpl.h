#pragma once

#include "KyrCheckDiagnosisForward.h"
#include "KyrCheckDiagnosis_Embed.h"

/// The plain check diagnosis (type 1, "KyrCheckDiagnosis", not invalid), base of the simple
/// kinds; every operation is the record's.
class KyrCheckDiagnosisImpl
    : public KyrCheckDiagnosisForward<KyrCheckDiagnosis, KyrCheckDiagnosis_Embed> {
 public:
  /// A diagnosis on `associated` (may be null) with the must-throw and must-dump flags, the
  /// message identifier and the specific message (null: empty); no checked topology.
  KyrCheckDiagnosisImpl(KyrIOrxObject* associated, unsigned char mustThrow, unsigned char mustDump,
                        KyrCheckDiagnosis::MessageId id, const char* specificMessage);
  ~KyrCheckDiagnosisImpl() override;
};
