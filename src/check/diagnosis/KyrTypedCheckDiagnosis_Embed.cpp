/*
 * Defines one record template whose type number is its template argument, so that three kinds
 * share the same code and differ only in what GetType and IsATypeOf answer.
 */
#include "KyrTypedCheckDiagnosis_Embed.h"

template <unsigned Type>
KyrTypedCheckDiagnosis_Embed<Type>::KyrTypedCheckDiagnosis_Embed(KyrIOrxObject* associated,
                                                                 unsigned char mustThrow,
                                                                 unsigned char mustDump,
                                                                 KyrCheckDiagnosis::MessageId id,
                                                                 const char* specificMessage)
    : KyrCheckDiagnosis_Embed(associated, mustThrow, mustDump, id, specificMessage) {}

template <unsigned Type>
KyrTypedCheckDiagnosis_Embed<Type>::~KyrTypedCheckDiagnosis_Embed() = default;

template <unsigned Type>
const char* KyrTypedCheckDiagnosis_Embed<Type>::ClassName() const {
  return "##KyrCheckDiagnosisClassName";
}

template <unsigned Type>
unsigned KyrTypedCheckDiagnosis_Embed<Type>::GetType() const {
  return Type;
}

template <unsigned Type>
unsigned char KyrTypedCheckDiagnosis_Embed<Type>::IsATypeOf(unsigned type) const {
  // With Type 12, the numbers 1 and 12 succeed while 11 and 13 fail.
  return type == 1 || type == Type;
}

template <unsigned Type>
unsigned char KyrTypedCheckDiagnosis_Embed<Type>::IsInvalid() const {
  return 1;
}

// The member bodies are in this source file and the header declares these instances extern, so
// another type number needs a line both here and there, or its users will not link.
template class KyrTypedCheckDiagnosis_Embed<11>;
template class KyrTypedCheckDiagnosis_Embed<12>;
template class KyrTypedCheckDiagnosis_Embed<13>;
