#pragma once

#include "KyrIOrxPositionPtFaceOperator.h"
#include "KyrOrxItfImpl.h"
#include "KyrPositionPtFaceOperator.h"

/// The interface object of KyrIOrxPositionPtFaceOperator over a point-face positioning operator:
/// each operation forwards to the operator.
class KyrIOrxPositionPtFaceOperatorImpl final
    : public KyrOrxItfImpl<KyrIOrxPositionPtFaceOperator, KyrPositionPtFaceOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxPositionPtFaceOperatorImpl, KyrIOrxPositionPtFaceOperator,
                       KyrPositionPtFaceOperator)

 public:
  void SetPoint(const KyrSurParam& point) override;
  void SetPoints(int count, const KyrSurParam* points) override;
  void SetTolerance(double tolerance) override;
  int Run() override;
  short GetPosition() override;
  const short* GetPositions() override;
};
