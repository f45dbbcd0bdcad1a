#include "KyrIPGMTopPropagationFaceImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopPropagationFaceImpl, KyrIPGMTopPropagationFace, KyrTopPropagationFace,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopPropagationFaceImpl::SetChoicesOfPropagation(KyrRawCollint* choices) {
  if (KyrTopPropagationFace* op = Handled()) op->SetChoicesOfPropagation(choices);
}

void KyrIPGMTopPropagationFaceImpl::SetComplementaryMode(unsigned char mode) {
  if (KyrTopPropagationFace* op = Handled()) op->SetComplementaryMode(mode);
}

void KyrIPGMTopPropagationFaceImpl::SetPropagateOnSharpEdgesUsingConvexity(short convexity) {
  if (KyrTopPropagationFace* op = Handled()) op->SetPropagateOnSharpEdgesUsingConvexity(convexity);
}

void KyrIPGMTopPropagationFaceImpl::SetStoppingFaces(KyrListPtrKyrFace& faces) {
  if (KyrTopPropagationFace* op = Handled()) op->SetStoppingFaces(faces);
}

void KyrIPGMTopPropagationFaceImpl::SetStoppingEdges(KyrListPtrKyrEdge& edges) {
  if (KyrTopPropagationFace* op = Handled()) op->SetStoppingEdges(edges);
}

void KyrIPGMTopPropagationFaceImpl::SetAllowedFaces(KyrListPtrKyrFace& faces) {
  if (KyrTopPropagationFace* op = Handled()) op->SetAllowedFaces(faces);
}

void KyrIPGMTopPropagationFaceImpl::SetPropagationBox(const KyrMathBox& box) {
  if (KyrTopPropagationFace* op = Handled()) op->SetPropagationBox(box);
}

void KyrIPGMTopPropagationFaceImpl::SetPredefinedShell(KyrShell* shell) {
  if (KyrTopPropagationFace* op = Handled()) op->SetPredefinedShell(shell);
}

void KyrIPGMTopPropagationFaceImpl::GetPropagatedFaces(KyrListPtrKyrFace& faces) {
  if (KyrTopPropagationFace* op = Handled()) op->GetPropagatedFaces(faces);
}

void KyrIPGMTopPropagationFaceImpl::GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) {
  if (KyrTopPropagationFace* op = Handled()) op->GetDiagnoses(codes, bodies);
}

void KyrIPGMTopPropagationFaceImpl::SetCellManifoldCreationRule(unsigned char flag, short mode) {
  if (KyrTopPropagationFace* op = Handled()) op->SetCellManifoldCreationRule(flag, mode);
}

void KyrIPGMTopPropagationFaceImpl::SetStoppedByImprintEdge(unsigned char flag) {
  if (KyrTopPropagationFace* op = Handled()) op->SetStoppedByImprintEdge(flag);
}
