#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

/// The agent that runs after every recognizer and carrier (agent 30, priority 15) and wraps each
/// output cell manifold that still has no declarative manifold into a datum manifold of its own.
/// Below the level KyrOrxVersionLevel_GMTessform_Cedar_03 of "CreateFullJournal" it also
/// completes the journal of cell manifolds with the deletions that no agent reported.
class KyrDatumManifoldCreator : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDatumManifoldCreator();
  ~KyrDatumManifoldCreator() override;

  /// 0; 0x80004005 without output live body or when a datum manifold could not be made.
  long CreateImageManifolds() override;
  /// The creator's: one creation item per image.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 15; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrDatumManifoldCreator; }
  KyrDatumManifoldCreator* GetAsDatumManifoldCreator() override { return this; }
  /// The follower's created cells, without the edges and vertices that are not expected for
  /// reporting (or, without persistent output, that two or more cells of the output surround);
  /// true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;

 private:
  /// Reports the deletion of every cell manifold of a copied input body that no item other than
  /// a creation names and that is not in the output: 0, or 0x80004005.
  long CompleteJournal();
};
