#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

class KyrCell;
class KyrCellHashTable;
class KyrOrxHashTable;

/// The mandatory agent that runs first in every make-live run (agent 1, priority 0). It carries
/// the declarative manifolds of the input live bodies over to the output live body unchanged
/// wherever the cells that carry them survived the operation untouched, so that the later
/// recognizers and carriers only work on what changed.
///
/// A declarative manifold is carried with its cell manifolds when every cell of them is an
/// expected cell of the output (or a cell of a new output domain) and, between several input
/// bodies, names one cell manifold only; a contextual manifold is carried only together with
/// every declarative manifold it reaches through its context manifolds and the locations of its
/// local specifications, and not at all when one of them cannot be carried.
class KyrSharedManifoldAgent : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Check level 3, no tables.
  KyrSharedManifoldAgent();
  ~KyrSharedManifoldAgent() override;

  /// The sharing run: 0; 0x80004005 when the output body or its live body is missing, or when
  /// the agent context's table of kept declarative manifolds has an empty slot.
  long CreateImageManifolds() override;
  int GetPriority() override { return 0; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A new default agent (the manager's creation of the shared agent).
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrSharedManifoldAgent; }

  /// Stores `level` when it is below 4; other values are ignored. Level 1 switches off the test
  /// of a face between several input bodies.
  void SetCheckLevel(short level);
  short GetCheckLevel() const { return checkLevel_; }
  /// The declarative manifolds that must never be carried (replacing the previous ones).
  void SetDeclarativeManifoldsNotToBeShared(const KyrListPtrKyrDeclarativeManifold& list);

 private:
  /// Whether `cell` forbids the sharing of the declarative manifold whose cells it belongs to:
  /// a cell that is not expected in the output (or not in a new domain when new domains are
  /// given), or a face that two input live bodies hold in different cell manifolds outside a
  /// smart context.
  bool CellForbidsToShareDM(KyrCell* cell, KyrListPtrKyrDomain& newDomains);
  /// Builds the table of cells that may carry shared manifolds, once.
  void BuildExpectedCells(KyrListPtrKyrDomain& newDomains);

  KyrOrxHashTable* notToBeShared_ = nullptr;
  short checkLevel_ = 3;
  KyrCellHashTable* expectedCells_ = nullptr;
};
