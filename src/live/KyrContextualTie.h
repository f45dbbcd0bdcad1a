#pragma once

#include "KyrDeclarativeTie.h"
#include "KyrRawColl.h"

/// The tie of a contextual kind `Impl` (a KyrContextualManifoldOrx) presenting `Itf` (a
/// KyrContextualManifold): the declarative operations, then the contextual ones; the kind's tie
/// adds its own operations.
template <class Itf, class Impl>
class KyrContextualTie : public KyrDeclarativeTie<Itf, Impl> {
 public:
  explicit KyrContextualTie(Impl* impl) : KyrDeclarativeTie<Itf, Impl>(impl) {}

  void GetContextSides(KyrRawCollint& sides) override { this->Self()->GetContextSides(sides); }
  void GetAllContextManifolds(KyrListPtrKyrCellManifold& manifolds, bool withLocalSpecifications,
                              KyrLiveBody* liveBody) override {
    this->Self()->GetAllContextManifolds(manifolds, withLocalSpecifications, liveBody);
  }
  void GetContextManifolds(KyrListPtrKyrCellManifold& manifolds, KyrRawCollint* sides) override {
    this->Self()->GetContextManifolds(manifolds, sides);
  }
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override {
    return this->Self()->HasSameSpecification(other, tolerance);
  }
  void GetLocalSpecLocations(KyrListPtrKyrHVertex& locations) override {
    this->Self()->GetLocalSpecLocations(locations);
  }
};

/// The tie of a joint kind (joint chamfer, joint fillet): the contextual operations and the
/// joint's Init, which checks its input; the kind's tie adds its own operations.
template <class Itf, class Impl>
class KyrJointTie : public KyrContextualTie<Itf, Impl> {
 public:
  explicit KyrJointTie(Impl* impl) : KyrContextualTie<Itf, Impl>(impl) {}

  void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
            KyrRawCollint& sides) override {
    this->Self()->Init(cells, contexts, sides, true);
  }
};
