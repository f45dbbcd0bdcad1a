#pragma once

#include "KyrOrxVirtualItf.h"
#include "KyrString.h"

class KyrGeoFactory;

/// The root operator interface of the first family (identifier "IID_KyrIOrxOperator"): the run
/// and the operator's factory and identifier. Each operation forwards to the internal operator.
class KyrIOrxOperator : public KyrOrxVirtualItf {
 public:
  /// Runs the operator; answers its run's integer (0 success).
  virtual int Run() = 0;
  /// The factory the operator works on.
  virtual KyrGeoFactory* GetFactory() = 0;
  /// The operator's identifier (null when none).
  virtual const char* GetOperatorId() = 0;
  /// Gives the operator the identifier `id`.
  virtual void SetOperatorId(KyrString id) = 0;
};
