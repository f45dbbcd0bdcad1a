// The journal of cell manifolds that the agents of a run fill, the creation orders read from it,
// the declarative manifolds that a run leaves not up to date, and the cell manifolds and
// declarative manifolds made without a parent or from datum manifolds.

#include <vector>

#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldMerger.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// The platform's geometric types of a cell manifold and of a declarative manifold.
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kDeclarativeManifoldType = 0x1610004u;
constexpr int kCreationOrder = 21;
}  // namespace

// The first call with a manifold reads the journal into two parallel lists, and later calls only
// search them. Entries journaled after that are not seen, so the first call belongs after the
// agents have filled the journal. The answer is -2 for a null manifold, for one without a creation
// item and for an item without info.
int KyrCellManifoldsManagerImpl::GetCreationOrder(KyrCellManifold* manifold) {
  if (!manifold) return -2;
  if (!creationOrderBuilt_) {
    cellManifoldJournal_.Tass();
    std::vector<KyrOrxJournalItem*> items;
    cellManifoldJournal_.CollectItems(items);
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != kCreationOrder) continue;
      KyrIOrxObject* built = item->GetConstructedObject();
      // An item that fails this test or the cast is skipped before either list grows, which keeps
      // the two lists the same length.
      if (!built || !built->IsImplementationOfType(kCellManifoldType)) continue;
      auto* cm = dynamic_cast<KyrCellManifold*>(built);
      if (!cm) continue;
      creationOrderManifolds_.Append(cm);
      KyrOrxJournalInfo* info = item->GetAssociatedInfo();
      creationOrderNumbers_.Append(info ? info->GetNumber() : -2);
    }
    creationOrderBuilt_ = true;
  }
  // Locate answers 0 for an absent manifold, otherwise its 1-based place, which is also the place
  // of its number: the third manifold has the third number.
  const int at = creationOrderManifolds_.Locate(manifold);
  return at == 0 ? -2 : creationOrderNumbers_[at];
}

void KyrCellManifoldsManagerImpl::ManageNotUpToDateDeclarativeManifolds() {
  // The lists are created only on request, but lists that already exist are filled even when the
  // option is off. Results add up over several calls, as nothing is emptied here.
  if (storeNotUpToDate_) {
    if (!notUpToDate_) notUpToDate_ = new KyrListPtrKyrDeclarativeManifold;
    if (!notUpToDateParents_) notUpToDateParents_ = new KyrListPtrKyrDeclarativeManifold;
  }
  if (!notUpToDate_ || !notUpToDateParents_) return;
  for (int a = 1; a <= agents_.Size(); ++a) {
    KyrDeclarativeManifoldAgent* agent = agents_[a];
    if (!agent) continue;
    KyrListPtrKyrCellManifold manifolds;
    agent->GetCreatedCellManifold(manifolds);
    // Impacted manifolds are read into a list of their own and then appended, so the created ones
    // survive whatever the getter does with its argument.
    KyrListPtrKyrCellManifold impacted;
    agent->GetImpactedCellManifold(impacted);
    manifolds.Append(impacted);
    for (int i = 1; i <= manifolds.Size(); ++i) {
      KyrCellManifold* cm = manifolds[i];
      KyrDeclarativeManifold* declarative = cm ? cm->GetDeclarativeManifold() : nullptr;
      if (!declarative) continue;
      auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(
          declarative->GetImplementationForType(kDeclarativeManifoldType));
      // Each declarative manifold is recorded once. As the test comes before the parents are read,
      // only the first cell manifold that leads to it supplies parents; those of its other cell
      // manifolds are not gathered.
      if (!impl || impl->IsUpToDate() || notUpToDate_->Locate(declarative) != 0) continue;
      notUpToDate_->Append(declarative);
      KyrListPtrKyrCellManifold parents;
      agent->GetCellManifoldParent(cm, parents);
      for (int p = 1; p <= parents.Size(); ++p) {
        KyrDeclarativeManifold* parent = parents[p] ? parents[p]->GetDeclarativeManifold() : nullptr;
        // Parents shared by several manifolds are kept once, so the two lists can differ in length
        // and must not be matched by index.
        if (parent && notUpToDateParents_->Locate(parent) == 0) notUpToDateParents_->Append(parent);
      }
    }
  }
}

// Both outputs are emptied first, so a caller's old content does not remain. If nothing was stored
// they come back empty, and a null `parents` is accepted.
void KyrCellManifoldsManagerImpl::GetNotUpToDateDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrDeclarativeManifold* parents) const {
  manifolds.RemoveAll();
  if (notUpToDate_) manifolds.Append(*notUpToDate_);
  if (parents) {
    parents->RemoveAll();
    if (notUpToDateParents_) parents->Append(*notUpToDateParents_);
  }
}

void KyrCellManifoldsManagerImpl::GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  // An agent kind missing from the list gives a null entry, skipped below. The found agents write
  // to the same output list one after the other, in the order given here.
  const KyrDeclarativeManifoldAgent* agents[] = {
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsCellManifoldCreator() != nullptr; }),
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCarrier() != nullptr; }),
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCreator() != nullptr; })};
  for (const KyrDeclarativeManifoldAgent* agent : agents)
    if (agent) agent->GetCreatedCellManifold(manifolds);
}

void KyrCellManifoldsManagerImpl::GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(
    KyrListPtrKyrDeclarativeManifold& manifolds) const {
  manifolds.RemoveAll();
  // Same scheme as for the cell manifolds, with the duplication carrier as an additional source.
  const KyrDeclarativeManifoldAgent* agents[] = {
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsCellManifoldCreator() != nullptr; }),
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsDuplicationManifoldCarrier() != nullptr; }),
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCarrier() != nullptr; }),
      FindAgent([](KyrDeclarativeManifoldAgent* a) { return a->GetAsDatumManifoldCreator() != nullptr; })};
  for (const KyrDeclarativeManifoldAgent* agent : agents)
    if (agent) agent->GetShareDeclarativeManifolds(manifolds);
}

// The creator is asked first and the merger only in its absence. CreateMandatoryAgents adds no
// creator when a merger is present, so normally one of them answers; with neither the result is
// null.
KyrOrxHashTable* KyrCellManifoldsManagerImpl::GetOutBodyCellManifoldHashTable() const {
  if (KyrCellManifoldCreator* creator = GetCellManifoldCreator())
    return creator->GetOutBodyCellManifoldHashTable();
  if (KyrCellManifoldMerger* merger = GetCellManifoldMerger())
    return merger->GetOutBodyCellManifoldHashTable();
  return nullptr;
}
