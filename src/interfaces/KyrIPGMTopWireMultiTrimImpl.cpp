/*
 * Relays the multi-trim interface to the operator behind Handled(), which is read again on each
 * call. Without an operator, commands are dropped and queries give 0, false or null. Lists and
 * bodies pass through as pointers or references, so this layer neither copies nor owns them.
 */
#include "KyrIPGMTopWireMultiTrimImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopWireMultiTrimImpl, KyrIPGMTopWireMultiTrim, KyrTopWireMultiTrim,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

void KyrIPGMTopWireMultiTrimImpl::SelectPiece(int piece, KyrBody* wireBody) {
  if (KyrTopWireMultiTrim* op = Handled()) op->SelectPiece(piece, wireBody);
}

KyrBody* KyrIPGMTopWireMultiTrimImpl::GetAllWiresBody() {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->GetAllWiresBody() : nullptr;
}

// A 0 can mean a missing operator as well as the operator's own answer.
int KyrIPGMTopWireMultiTrimImpl::GetNbContactVertices(KyrBody* a, KyrBody* b) {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->GetNbContactVertices(a, b) : 0;
}

int KyrIPGMTopWireMultiTrimImpl::GetPieceNumber(KyrCell* cell, KyrBody* wireBody) {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->GetPieceNumber(cell, wireBody) : 0;
}

// Without an operator the list is neither filled nor emptied, so a reused list still shows its old
// entries.
void KyrIPGMTopWireMultiTrimImpl::GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) {
  if (KyrTopWireMultiTrim* op = Handled()) op->GetPieces(wireBody, pieces);
}

void KyrIPGMTopWireMultiTrimImpl::ReportJournal(KyrBody* input, KyrBody* output,
                                                KyrOrxJournalList& journal) {
  if (KyrTopWireMultiTrim* op = Handled()) op->ReportJournal(input, output, journal);
}

void KyrIPGMTopWireMultiTrimImpl::SetCuttingBodies(KyrListPtrKyrBody* bodies) {
  if (KyrTopWireMultiTrim* op = Handled()) op->SetCuttingBodies(bodies);
}

int KyrIPGMTopWireMultiTrimImpl::GetNbCuttingPoints(int wire) {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->GetNbCuttingPoints(wire) : 0;
}

// Both collections go on as raw pointers, and null is not filtered here.
void KyrIPGMTopWireMultiTrimImpl::AddCuttingPoints(int wire, KyrRawCollint* numbers,
                                                   KyrListPtrKyrBody* points) {
  if (KyrTopWireMultiTrim* op = Handled()) op->AddCuttingPoints(wire, numbers, points);
}

// Takes the same arguments as AddCuttingPoints, but without an operator both collections stay as
// the caller left them.
void KyrIPGMTopWireMultiTrimImpl::GetCuttingPoints(int wire, KyrRawCollint* numbers,
                                                   KyrListPtrKyrBody* points) {
  if (KyrTopWireMultiTrim* op = Handled()) op->GetCuttingPoints(wire, numbers, points);
}

bool KyrIPGMTopWireMultiTrimImpl::IsResultFlagA() {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->IsResultFlagA() : false;
}

bool KyrIPGMTopWireMultiTrimImpl::IsResultFlagB() {
  KyrTopWireMultiTrim* op = Handled();
  return op ? op->IsResultFlagB() : false;
}
