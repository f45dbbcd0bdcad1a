#pragma once

#include "KyrBaseUnknown.h"

class KyrDRepBehavior;
class KyrDeclarativeContext;
class KyrMathStream;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The options that govern how the declarative representation of a live body is built and
/// edited: the declarative context of recognition, the client application and the modeler of
/// origin. Reference counted; an operator holds one.
class KyrPGMDRepBehavior : public KyrBaseUnknown {
 public:
  virtual KyrDeclarativeContext* GetDeclarativeContext() const = 0;
  virtual int GetDeclarativeApplication() const = 0;
  virtual int GetDeclarativeOriginModeler() const = 0;
  virtual double GetFilletRoundingTolerance() const = 0;
  virtual void SetDeclarativeContext(KyrDeclarativeContext* context) = 0;
  virtual void Stream(KyrMathStream& stream) const = 0;
  virtual void UnStream(KyrMathStream& stream, KyrSoftwareConfiguration* configuration,
                        KyrOrxNoxScaleManager* scaleManager) = 0;
  virtual void Dump(KyrOrxOutput& out) const = 0;
  /// The library's implementation, or null.
  virtual KyrDRepBehavior* CastToDRepBehaviorImpl() = 0;
};
