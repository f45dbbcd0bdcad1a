#include "KyrIPGMTopEdgePropagationImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopEdgePropagationImpl, KyrIPGMTopEdgePropagation, KyrTopEdgePropagation,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopEdgePropagationImpl::SetReferenceFace(KyrFace* face, short side) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetReferenceFace(face, side);
}

void KyrIPGMTopEdgePropagationImpl::SetBoundaryMode(unsigned char mode) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetBoundaryMode(mode);
}

void KyrIPGMTopEdgePropagationImpl::SetContinuity(int continuity) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetContinuity(continuity);
}

void KyrIPGMTopEdgePropagationImpl::SetTolerance(int kind, double value) {
  if (KyrTopEdgePropagation* op = Handled()) op->SetTolerance(kind, value);
}

void KyrIPGMTopEdgePropagationImpl::GetDiagnosis(int& start, int& end, double* startValue,
                                                 double* endValue) {
  if (KyrTopEdgePropagation* op = Handled()) op->GetDiagnosis(start, end, startValue, endValue);
}
