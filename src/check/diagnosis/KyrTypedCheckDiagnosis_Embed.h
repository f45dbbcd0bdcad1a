#pragma once

#include "KyrCheckDiagnosis_Embed.h"

/// The record of a typed diagnosis of type `Type` (11: with a curve parameter, 12: with a surface
/// parameter, 13: without data): class name "##KyrCheckDiagnosisClassName", invalid, and of its
/// own type inside the record stream too. Instantiated for 11, 12 and 13.
template <unsigned Type>
class KyrTypedCheckDiagnosis_Embed : public KyrCheckDiagnosis_Embed {
 public:
  KyrTypedCheckDiagnosis_Embed(KyrIOrxObject* associated, unsigned char mustThrow,
                               unsigned char mustDump, KyrCheckDiagnosis::MessageId id,
                               const char* specificMessage);
  ~KyrTypedCheckDiagnosis_Embed() override;

  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;
};

extern template class KyrTypedCheckDiagnosis_Embed<11>;
extern template class KyrTypedCheckDiagnosis_Embed<12>;
extern template class KyrTypedCheckDiagnosis_Embed<13>;
