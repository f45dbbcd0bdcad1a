/*
 * Gives datum manifolds to the output cell manifolds that no earlier agent claimed.
 * CreateImageManifolds walks the output live body and, below the full-journal level, goes on to
 * CompleteJournal, which checks the copied input bodies against the items already in the journal.
 * Both steps depend on what the other agents left undone, so they have to come after them.
 * GetAdmissibleCells separately narrows the follower's created cells, and AddCellManifoldImage
 * records images as creations.
 */
#include "KyrDatumManifoldCreator.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDatumManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDatumManifoldCreator, KyrDeclarativeManifoldAgent,
                          new KyrDatumManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDatumManifoldCreator)

KyrDatumManifoldCreator::KyrDatumManifoldCreator()
    : KyrDeclarativeManifoldAgent("KyrDatumManifoldCreator") {}

KyrDatumManifoldCreator::~KyrDatumManifoldCreator() = default;

long KyrDatumManifoldCreator::CreateImageManifolds() {
  KyrDMAgentContext* context = GetAgentContext();
  // Ends with success before the output is looked at when no domain is new or lost, or when the
  // run duplicates. A null context does not stop the work.
  if (context != nullptr && (context->AllInputDomainsInOutput() || context->DuplicationMode()))
    return 0;
  KyrLiveBody* output = GetOutputLiveBody();
  if (output == nullptr) return 0x80004005L;
  KyrSoftwareConfiguration* configuration = GetConfig();
  // A missing configuration counts as the full journal, so CompleteJournal does not run then.
  const bool fullJournal = configuration == nullptr ||
                           configuration->GetOrxLevel("CreateFullJournal") >=
                               KyrOrxVersionLevel_GMTessform_Cedar_03;
  KyrListPtrKyrCellManifold cellManifolds;
  output->GetCellManifolds(cellManifolds, -1);
  bool failed = false;
  for (int i = 1; i <= cellManifolds.Size(); ++i) {
    KyrCellManifold* cellManifold = cellManifolds[i];
    // With 5 cell manifolds of which 2 already have a declarative manifold, 3 datum manifolds are
    // made.
    if (cellManifold == nullptr || cellManifold->GetDeclarativeManifold() != nullptr) continue;
    KyrDatumManifold* datum = output->CreateDatumManifold();
    if (datum == nullptr) {
      // One failure does not stop the loop, and the remaining cell manifolds still get theirs. It
      // does turn the final result into 0x80004005 and keeps CompleteJournal from running.
      failed = true;
      continue;
    }
    // A fresh list on each turn keeps every datum manifold to a single cell manifold.
    KyrListPtrKyrCellManifold one;
    one.Append(cellManifold);
    datum->Init(one);
  }
  if (!failed && !fullJournal) return CompleteJournal();
  return failed ? 0x80004005L : 0;
}

long KyrDatumManifoldCreator::CompleteJournal() {
  KyrLiveBody* output = GetOutputLiveBody();
  if (output == nullptr || GetCellManifoldsManager() == nullptr) return 0x80004005L;
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  // Having no journal means there is nothing to complete and counts as success, while a missing
  // output or manager is a failure.
  if (journal == nullptr) return 0;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  KyrOrxHashTable named(static_cast<int>(items.size()));
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() == KyrOrxJournal::Creation) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    for (int i = 1; i <= firsts.Size(); ++i) named.Insert(firsts[i]);
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int i = 1; i <= lasts.Size(); ++i) named.Insert(lasts[i]);
  }
  KyrOrxHashTable* outputTable = GetOutBodyCellManifoldHashTable();
  KyrListPtrKyrBody copies;
  GetCopyInputBodies(copies);
  for (int b = 1; b <= copies.Size(); ++b) {
    // The body is tested before its live body is looked up, and a body that has none is passed
    // over.
    KyrLiveBody* input = copies[b] != nullptr ? KyrLiveBody::GetLiveBody(copies[b]) : nullptr;
    if (input == nullptr) continue;
    KyrListPtrKyrCellManifold cellManifolds;
    input->GetCellManifolds(cellManifolds, -1);
    for (int i = 1; i <= cellManifolds.Size(); ++i) {
      KyrCellManifold* cellManifold = cellManifolds[i];
      if (cellManifold == nullptr || named.Locate(cellManifold) != nullptr) continue;
      if (outputTable != nullptr ? outputTable->Locate(cellManifold) != nullptr
                                 : output->Contains(cellManifold) != 1)
        continue;
      // Each cell manifold goes into a list of its own, so its deletion is reported separately.
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(cellManifold);
      journal->ReportDeletion(deleted);
    }
  }
  return 0;
}

// The unnamed flag has no effect, and the journal type is Creation whatever the caller passes.
// CompleteJournal skips items of that type, so an image recorded here does not mark its parents as
// named.
void KyrDatumManifoldCreator::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                   KyrListPtrKyrCellManifold& images,
                                                   int orderType, bool) {
  KyrGMTessformUtilities::AddCellManifoldImage(GetCellManifoldJournal(), parents, images,
                                               orderType, KyrOrxJournal::Creation);
}

bool KyrDatumManifoldCreator::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  KyrCellFollower* follower = GetCellFollower();
  // Without a follower the list stays empty and the method still answers true.
  if (follower != nullptr) follower->GetCreatedCells(cells);
  KyrListPtrKyrCell kept;
  KyrPersistentCellInfra* infra = GetInfra();
  KyrPersistentBody* outputPersistent = infra != nullptr ? GetOutputPersistentBody() : nullptr;
  // With a persistent output body the expected cells decide; otherwise the number of surrounding
  // cells does. The table of expected cells is owned by this block and freed at its end.
  if (outputPersistent != nullptr) {
    // The cells that the infrastructure expects for reporting on the output persistent body,
    // not the list the caller gave the manager.
    std::unique_ptr<KyrCellHashTable> expected(
        infra->GetExpectedCellsForReporting(outputPersistent));
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      // Only dimensions 0 and 1 can be dropped, so faces pass, as do cells without a KyrVqCell. If
      // there is no table of expected cells, every vertex and edge is dropped.
      if (vq != nullptr && vq->GetDimension() < 2 &&
          (expected == nullptr || expected->Locate(cells[i]) == nullptr))
        continue;
      kept.Append(cells[i]);
    }
  } else {
    // Without a manager or an output body the count below cannot be made, and every cell is kept.
    KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      // An edge with two bounded cells in the output is dropped; one with a single bounded cell is
      // kept.
      if (vq != nullptr && vq->GetDimension() < 2 && body != nullptr &&
          vq->GetNbBoundedCells(body, 1) >= 2)
        continue;
      kept.Append(cells[i]);
    }
  }
  // Replaced only now, because the loops above index `cells` while they filter.
  cells = kept;
  return true;
}
