#pragma once

// What the face and wire healer operators share: the steps before their sessions start and the
// extension that hands the run driver's run to the operator.

#include "KyrExtTopOperator.h"
#include "KyrOrxnull.h"

class KyrBody;
class KyrGeoFactory;
class KyrVqBody;

namespace KyrHealerOperatorSteps {

/// Makes `factory` the engine-wide factory and answers the model body of `body`, the body to
/// heal. A missing factory or body is the engine's internal error.
KyrVqBody* BodyToHeal(KyrGeoFactory* factory, KyrBody* body);

/// Refuses a body to heal that holds other than one domain of the kind healed (`count`): the
/// work body `work` leaves the factory first, so a refused body leaves nothing behind, then the
/// engine's internal error is raised.
void RefuseUnlessOne(int count, KyrVqBody* work);

/// Saves `body` to the model dump named `name` when the debug dumps ask for it.
void DumpBodyToHeal(const char* name, KyrVqBody* body);

}  // namespace KyrHealerOperatorSteps

/// The run driver's extension of a healer operator of class `Orx`: the run is the operator's.
/// Attached to an operator of another class, it makes a null report and answers 1.
template <class Orx>
class KyrHealerOperatorRun : public KyrExtTopOperator {
 public:
  KyrHealerOperatorRun() : KyrExtTopOperator(nullptr) {}
  int RunOperator() override {
    auto* op = dynamic_cast<Orx*>(GetTopOperator());
    if (!op) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    return op->RunOperator();
  }
};
