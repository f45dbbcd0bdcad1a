// The warnings that the engine hands to the operator on whose behalf it runs.

#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrTopOperator.h"

void KyrSubdParameters::AppendWarning(KyrOrxDiagnosis* diagnosis) {
  if (!_CallingOperator) KyrSubdBlockThrowInternalError(0x2000d);
  _CallingOperator->AppendWarning(diagnosis);
}
