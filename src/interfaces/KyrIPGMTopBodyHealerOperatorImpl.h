#pragma once

#include "KyrIPGMTopBodyHealerOperator.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopBodyHealerOperator.h"

/// The interface object of KyrIPGMTopBodyHealerOperator over a KyrTopBodyHealerOperator: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopBodyHealerOperatorImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopBodyHealerOperator, KyrTopBodyHealerOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopBodyHealerOperatorImpl, KyrIPGMTopBodyHealerOperator,
                       KyrTopBodyHealerOperator)

 public:
  bool GetComputeInteriorHealing() override;
  void SetComputeInteriorHealing(int on) override;
  void SetFacesToHeal(KyrListPtrKyrFace* faces) override;
  void SetHealDomains(int on) override;
  void SetHealBody(int on) override;
  void SetRegularizatorMode(int on) override;
  void SetStabilizeConfusion(int on) override;
  void SetEliminateInitialFatGeometry(int on) override;
  void SetDetectDeadEnd(int on) override;
  void SetTargetResolution(double resolution) override;
  void SetRegularizeSmallEdgeOnly(int on) override;
  KyrListPtrKyrBody* GetResults() override;
};
