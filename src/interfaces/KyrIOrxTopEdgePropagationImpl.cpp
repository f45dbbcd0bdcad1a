/*
 * Forwards the propagation settings and the diagnosis request to the operator returned by
 * Handled(). A call made while Handled() gives null does nothing and reports nothing.
 */
#include "KyrIOrxTopEdgePropagationImpl.h"

#include "KyrIOrxTopOperatorImpl.h"

// The last argument names KyrIOrxTopOperator's meta class as the parent, which is why
// KyrIOrxTopOperatorImpl.h is included.
KYR_ITF_IMPL_DEFINE(KyrIOrxTopEdgePropagationImpl, KyrIOrxTopEdgePropagation, KyrTopEdgePropagation,
                    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass())

void KyrIOrxTopEdgePropagationImpl::SetReferenceFace(KyrFace* face, short side) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetReferenceFace(face, side);
}

void KyrIOrxTopEdgePropagationImpl::SetBoundaryMode(unsigned char mode) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetBoundaryMode(mode);
}

void KyrIOrxTopEdgePropagationImpl::SetContinuity(int continuity) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetContinuity(continuity);
}

void KyrIOrxTopEdgePropagationImpl::SetTolerance(int kind, double value) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetTolerance(kind, value);
}

// Without an operator none of the four outputs is written, so the caller should initialise start
// and end beforehand.
void KyrIOrxTopEdgePropagationImpl::GetDiagnosis(int& start, int& end, double* startValue,
                                                 double* endValue) {
  if (KyrTopEdgePropagation* op = Handled()) op->GetDiagnosis(start, end, startValue, endValue);
}
