#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the healing of a body (identifier "IID_KyrIPGMTopBodyHealerOperator").
class KyrIPGMTopBodyHealerOperator : public KyrIPGMTopOperator {
 public:
  /// Whether the interior healing is computed.
  virtual bool GetComputeInteriorHealing() = 0;
  /// Asks the interior healing.
  virtual void SetComputeInteriorHealing(int on) = 0;
  /// Sets the faces to heal.
  virtual void SetFacesToHeal(KyrListPtrKyrFace* faces) = 0;
  /// Asks the healing of domains.
  virtual void SetHealDomains(int on) = 0;
  /// Asks the healing of the body.
  virtual void SetHealBody(int on) = 0;
  /// Sets the regularisation mode.
  virtual void SetRegularizatorMode(int on) = 0;
  /// Asks the stabilisation of confusions.
  virtual void SetStabilizeConfusion(int on) = 0;
  /// Asks the elimination of initial fat geometry.
  virtual void SetEliminateInitialFatGeometry(int on) = 0;
  /// Asks the detection of dead ends.
  virtual void SetDetectDeadEnd(int on) = 0;
  /// Sets the target resolution.
  virtual void SetTargetResolution(double resolution) = 0;
  /// Asks the regularisation of small edges only.
  virtual void SetRegularizeSmallEdgeOnly(int on) = 0;
  /// The list of result bodies (held by the operator).
  virtual KyrListPtrKyrBody* GetResults() = 0;
};
