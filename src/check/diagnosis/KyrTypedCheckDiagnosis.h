#pragma once

#include "KyrCheckDiagnosisForward.h"
#include "KyrTypedCheckDiagnosis_Embed.h"

/// A typed diagnosis of type `Type` (11, 12 or 13): forwards every operation to its typed record.
/// Its maker then sets the data type (UpdateCheckDiagnosisType) and the parameter
/// (SetAssociatedData).
template <unsigned Type>
class KyrTypedCheckDiagnosis
    : public KyrCheckDiagnosisForward<KyrCheckDiagnosis, KyrTypedCheckDiagnosis_Embed<Type>> {
 public:
  /// The same arguments as KyrCheckDiagnosisImpl.
  KyrTypedCheckDiagnosis(KyrIOrxObject* associated, unsigned char mustThrow, unsigned char mustDump,
                         KyrCheckDiagnosis::MessageId id, const char* specificMessage)
      : KyrCheckDiagnosisForward<KyrCheckDiagnosis, KyrTypedCheckDiagnosis_Embed<Type>>(
            associated, mustThrow, mustDump, id, specificMessage) {}
  ~KyrTypedCheckDiagnosis() override = default;
};
