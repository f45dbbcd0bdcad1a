#pragma once

#include "KyrCellManifoldCreator.h"

/// The variant of the cell manifold creator (agent 3, priority 1) that builds the output cell
/// manifolds for a carrier when the operator had a single input body: one output cell manifold
/// for every cell manifold of an input declarative manifold, and one merged cell manifold for all
/// the cell manifolds of a set of connected declarative manifolds that lie on the same geometry
/// within the run's tolerances. Each is reported as the image of its input cell manifolds.
class KyrCellManifoldMerger : public KyrCellManifoldCreator {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCellManifoldMerger();
  ~KyrCellManifoldMerger() override;

  int GetPriority() override { return 1; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrCellManifoldMerger* GetAsCellManifoldMerger() override { return this; }
  KyrCellManifoldCreator* GetAsCellManifoldCreator() override { return nullptr; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCellManifoldMerger; }

 protected:
  void CreateCellManifolds(KyrDeclarativeManifoldAgent* agent, KyrDomain* domain,
                           KyrListPtrKyrCell& cells, int dimension,
                           KyrListPtrKyrCellManifold& created) override;

 private:
  /// The declarative manifolds reached from `manifold` through connected neighbours that are
  /// confused with the one they were reached from: 0, or 0x80004005 (the result keeps what was
  /// found).
  long GetConnectedAndConfusedDeclarativeManifold(KyrDeclarativeManifold* manifold,
                                                  KyrLiveBody* liveBody, double lengthTolerance,
                                                  double angleTolerance,
                                                  KyrListPtrKyrDeclarativeManifold& result);
};
