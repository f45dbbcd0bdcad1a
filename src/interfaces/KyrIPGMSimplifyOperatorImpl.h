#pragma once

#include "KyrIPGMSimplifyOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrSimplifyOperator.h"

/// The interface object of KyrIPGMSimplifyOperator over a KyrSimplifyOperator: the operations of
/// the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMSimplifyOperatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMSimplifyOperator, KyrSimplifyOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMSimplifyOperatorImpl, KyrIPGMSimplifyOperator, KyrSimplifyOperator)

 public:
  void SetBody(KyrBody* body, KyrDomain* domain) override;
  void SimplifyCells(KyrCellHashTable* cells) override;
  void SimplifyByCells(KyrCellHashTable* cells) override;
  void SetReferenceCells(KyrCellHashTable* cells) override;
  void SetEdgeReporting(KyrOrxJournalList* journal) override;
  void SetSpecialMode(int mode) override;
  void SetLocalGeometricSimplificationMode() override;
  void SetDimensionToSimplify(uint32_t mask) override;
  void HandleRemoteEdgesWithSameGeometry(unsigned char on) override;
  void EnableTolerantSimplification(double value) override;
};
