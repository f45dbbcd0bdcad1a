#pragma once

// What the face and wire healer operators share: the steps before their sessions start and the
// extension that hands the run driver's run to the operator.

#include "KyrExtTopOperator.h"
#include "KyrOrxnull.h"

class KyrBody;
class KyrError;
class KyrGeoFactory;
class KyrSubdGarbageCollector;
class KyrSubdParameters;
class KyrSubdSession;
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

/// The engine session a healer runs in: opened (a boolean-like session copying the enclosing
/// one) when made, with a garbage collector of the healer's own when the session has none.
class Session {
 public:
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The session's parameters, given the healer's own garbage collector when they have none.
  /// Parameters missing are the engine's internal error.
  KyrSubdParameters& Parameters();
  /// Closes the session once: takes the healer's collector out of the parameters, then cleans
  /// the session up after `error` (null on success) and deletes it. Later calls only take the
  /// collector out again.
  void Close(KyrError* error);
  /// Flushes and deletes the healer's own collector, if it made one: the last step of a run,
  /// whether it succeeded or failed.
  void FreeCollector();

 private:
  KyrSubdSession* session_;
  KyrSubdParameters* parameters_;
  KyrSubdGarbageCollector* collector_ = nullptr;
};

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
