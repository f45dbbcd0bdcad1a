#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// The split of a helix wire: the wire of one helix edge is cut every half turn, over the
/// turns an angle covers (periodic cut) or along the whole edge (variable cut), split into
/// separate edges at the cutting vertices and put into a target body.
class KyrTopSplitHelixWire : public KyrTopOperator {
 public:
  /// The operator's work, reached through the operator's Run.
  virtual int RunOperator() = 0;
  KyrBody* GetResult() override = 0;
  using KyrTopOperator::GetResult;
  /// The angle, in radians, handed to the periodic cut.
  virtual void SetHelixAngle(double angle) = 0;
  /// Cuts at positions derived from the helix instead of the angle.
  virtual void SetVariableCut(bool on) = 0;

 protected:
  /// The operator on `factory` with `data`, freeze mode On; its run goes to RunOperator.
  KyrTopSplitHelixWire(KyrGeoFactory* factory, const KyrTopData* data);
};

/// A new split of the helix wire of `wireBody` into `target` (null: a body the run makes). A
/// missing wire body raises the engine internal error; under the debug switch
/// "KyrCreateSplitHelixWire" the wire body is saved.
KyrTopSplitHelixWire* KyrCreateSplitHelixWire(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* target, KyrBody* wireBody);
