#pragma once

#include "KyrTopologicalOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;
class KyrWire;

/// A thin toolbox that heals one wire of a body through the engine's wire healer, into the
/// toolbox's creation body. Its meta-class is the toolbox's.
/// Errors: the engine internal error 0x2000d for a missing factory, creation body, wire or body,
/// a creation body that is the body of the wire, a wire that is not frozen, or a healing that
/// gives no body. A platform error of the healing removes the creation body from the factory
/// before it goes on.
class KyrHealerOperator : public KyrTopologicalOperator {
 public:
  /// The toolbox's newer form with `data` and no fast-run context.
  KyrHealerOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody);
  ~KyrHealerOperator() override;

  /// Heals `wire`, a frozen wire of `body`, in a session of its own: the healed cells go into
  /// the creation body, which is completed with freezing under "KyrHealerOperator::WireHealer"
  /// and given in `healed`. With the model-dump switch "WireHealer" on, `body` is saved first.
  void WireHealer(KyrWire* wire, KyrBody* body, KyrBody*& healed);
};
