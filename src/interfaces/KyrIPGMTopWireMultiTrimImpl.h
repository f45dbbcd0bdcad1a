#pragma once

#include "KyrIPGMTopWireMultiTrim.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopWireMultiTrim.h"

/// The interface object of KyrIPGMTopWireMultiTrim over a KyrTopWireMultiTrim: the operations of
/// the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopWireMultiTrimImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopWireMultiTrim, KyrTopWireMultiTrim> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopWireMultiTrimImpl, KyrIPGMTopWireMultiTrim, KyrTopWireMultiTrim)

 public:
  void SelectPiece(int piece, KyrBody* wireBody) override;
  KyrBody* GetAllWiresBody() override;
  int GetNbContactVertices(KyrBody* a, KyrBody* b) override;
  int GetPieceNumber(KyrCell* cell, KyrBody* wireBody) override;
  void GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) override;
  void ReportJournal(KyrBody* input, KyrBody* output, KyrOrxJournalList& journal) override;
  void SetCuttingBodies(KyrListPtrKyrBody* bodies) override;
  int GetNbCuttingPoints(int wire) override;
  void AddCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) override;
  void GetCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) override;
  bool IsResultFlagA() override;
  bool IsResultFlagB() override;
};
