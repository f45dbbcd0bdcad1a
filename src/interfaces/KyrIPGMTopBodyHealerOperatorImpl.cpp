/*
 * Passes the faces, switches and resolution of a healing to the handled operator and gives access
 * to its list of results. Nothing is stored or checked here, so settings made without an operator
 * have no effect.
 */
#include "KyrIPGMTopBodyHealerOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopBodyHealerOperatorImpl, KyrIPGMTopBodyHealerOperator,
                    KyrTopBodyHealerOperator,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

bool KyrIPGMTopBodyHealerOperatorImpl::GetComputeInteriorHealing() {
  KyrTopBodyHealerOperator* op = Handled();
  return op ? op->GetComputeInteriorHealing() : false;
}

void KyrIPGMTopBodyHealerOperatorImpl::SetComputeInteriorHealing(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetComputeInteriorHealing(on);
}

// A null list is passed on like any other pointer; the only test is on the operator.
void KyrIPGMTopBodyHealerOperatorImpl::SetFacesToHeal(KyrListPtrKyrFace* faces) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetFacesToHeal(faces);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetHealDomains(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetHealDomains(on);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetHealBody(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetHealBody(on);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetRegularizatorMode(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetRegularizatorMode(on);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetStabilizeConfusion(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetStabilizeConfusion(on);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetEliminateInitialFatGeometry(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetEliminateInitialFatGeometry(on);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetDetectDeadEnd(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetDetectDeadEnd(on);
}

// The resolution is forwarded as given, with no check of sign or range.
void KyrIPGMTopBodyHealerOperatorImpl::SetTargetResolution(double resolution) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetTargetResolution(resolution);
}

void KyrIPGMTopBodyHealerOperatorImpl::SetRegularizeSmallEdgeOnly(int on) {
  if (KyrTopBodyHealerOperator* op = Handled()) op->SetRegularizeSmallEdgeOnly(on);
}

KyrListPtrKyrBody* KyrIPGMTopBodyHealerOperatorImpl::GetResults() {
  KyrTopBodyHealerOperator* op = Handled();
  // The operator gives its list by reference and this takes the address, without a copy. Null
  // therefore means only that there is no operator; an empty list still gives a non-null pointer,
  // and changes made through it reach the operator's list.
  return op ? &op->GetResults() : nullptr;
}
