#pragma once

#include <utility>
#include <vector>

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrOrxPool.h"

class KyrDeclarativeManifold;
class KyrLiveBodyOrx;
class KyrOrxJournalList;

/// The agent that carries the persistent names of the manifolds of the input live bodies of an
/// operation to the manifolds that replace them in the output live body, through the journal of
/// cell manifolds of the operation, and files them again (with their published identifiers) in
/// the output's label index table. It runs late (priority 43). In strict mode, a name with a
/// real published parameter that cannot be carried is an error.
///
/// The run (CreateImageManifolds) takes its inputs from the agent base: the input and output
/// bodies of the manager, the live bodies of the agent context, the journal of cell manifolds
/// and the manager's agent input data carrier; its steps are open to callers with explicit
/// inputs.
///
/// Errors: journal objects that are not cell manifolds, a named parent that lost its name, a
/// held manifold of the map without name and, in strict mode, names left uncarried raise the
/// invalid-internal-data error.
class KyrDRepNameCarrierAgent : public KyrDeclarativeManifoldAgent {
 public:
  /// The named manifolds of the input live bodies, each with its live body, in order.
  using NamedMap = std::vector<std::pair<KyrDeclarativeManifold*, KyrLiveBodyOrx*>>;
  explicit KyrDRepNameCarrierAgent(bool strict)
      : KyrDeclarativeManifoldAgent("KyrDRepNameCarrierAgent"), strict_(strict) {}
  ~KyrDRepNameCarrierAgent() override = default;
  KYR_DECLARE_POOL();
  /// The run for the cell-manifold manager: 0x80004005 without output live body, 0 without
  /// named manifold, else the status of the last step run.
  long CreateImageManifolds() override;
  int GetPriority() override { return 43; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A new agent, strict mode off.
  KyrDRepNameCarrierAgent* Clone() override { return new KyrDRepNameCarrierAgent(false); }
  bool IsStrict() const { return strict_; }
  /// Adds to `named` every saved manifold of each live body of `liveBodies` (null entries and
  /// live bodies met before are skipped).
  static void CollectNamed(const std::vector<KyrLiveBodyOrx*>& liveBodies, NamedMap& named);
  /// Files again, in `output`, the names of the manifolds of `named` that the items of
  /// `journal` replace by one manifold of the same kind, and takes each parent met out of the
  /// map. The last status of a label request, or 0.
  long CarryThroughJournal(KyrOrxJournalList* journal, NamedMap& named,
                           KyrLiveBodyOrx* output) const;
  /// Files again, in `output`, the names of the manifolds of `named` that `output` still
  /// holds. 0x80004005 without output, else 0. With `localBuild`, a strict agent accepts names
  /// left behind.
  long CarryUnchanged(const NamedMap& named, KyrLiveBodyOrx* output, bool localBuild) const;

 private:
  bool strict_;
};

/// A new agent, or null when it cannot be made.
KyrDRepNameCarrierAgent* KyrCreateDRepNameCarrierAgent(bool strict);
