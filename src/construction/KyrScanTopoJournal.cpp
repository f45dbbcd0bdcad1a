/*
 * Completes a journal with the deletions and keepings that follow from comparing the deletion and
 * keep bodies with the result. The constructor queues the bodies for the inherited scan.
 * CompleteDimension then scans as deep as one dimension needs, reads the journal, classifies the
 * cells by the bodies that own them and reports what the journal lacks. The class tables are
 * filled once per dimension and also feed the skin variant, which judges edges by their surfaces.
 */
#include "KyrScanTopoJournal.h"

#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace {

constexpr short kBodyLevel = 16;

void AddBodies(const KyrListPtrKyrBody& bodies, KyrAdaptiveHashTable& table) {
  for (KyrBody* body : bodies)
    if (KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
      table.Insert(impl);
}

}  // namespace

KyrScanTopoJournal::KyrScanTopoJournal(KyrOrxJournalList& journal,
                                       const KyrListPtrKyrBody& deletions,
                                       const KyrListPtrKyrBody& keeps, KyrBody* result)
    : journal_(journal) {
  AddBodies(deletions, deletions_);
  AddBodies(keeps, keeps_);
  result_ = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  for (int i = 0; i < deletions_.Size(); ++i)
    AddVqCell(static_cast<KyrVqTopology*>(deletions_.Get(i)));
  for (int i = 0; i < keeps_.Size(); ++i) AddVqCell(static_cast<KyrVqTopology*>(keeps_.Get(i)));
  AddVqCell(result_);
}

KyrScanTopoJournal::~KyrScanTopoJournal() = default;

void KyrScanTopoJournal::SortJournalItems(KyrOrxJournalList& journal,
                                          KyrAdaptiveHashTable& accounted,
                                          KyrAdaptiveHashTable& kept) {
  journal.Tass();
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  for (KyrOrxJournal* node : items) {
    KyrOrxJournalItem* item = node ? node->CastToReportItem() : nullptr;
    if (!item || !item->IsActive()) continue;
    const int type = item->GetType();
    KyrAdaptiveHashTable* into = nullptr;
    // The range test relies on the types from Modification to Deletion being consecutive, with
    // Keep outside them.
    if (type >= KyrOrxJournal::Modification && type <= KyrOrxJournal::Deletion)
      into = &accounted;
    else if (type == KyrOrxJournal::Keep)
      into = &kept;
    if (!into) continue;
    for (KyrIOrxObject* object : item->GetFirstObjs()) into->Insert(object);
  }
}

// A body that is only kept is left out, otherwise a kept wire beside solids would pull the scan
// down to the vertices.
bool KyrScanTopoJournal::LowersFloorFor(KyrVqBody* body) const {
  return body == result_ || deletions_.Locate(body);
}

void KyrScanTopoJournal::Complete() {
  for (short dimension = 2; dimension >= 0; --dimension) CompleteDimension(dimension);
}

short KyrScanTopoJournal::GetLowestReportedDimension() {
  SetLowestLevel(kBodyLevel);
  Run();
  const short floor = GetVisitorFloor();
  // A lump lowers the floor to 9, which gives 2; a shell to 5, which gives 1; another domain to 1,
  // which gives 0. A floor still at 16 gives 2.
  return floor > 8 ? 2 : floor > 4 ? 1 : 0;
}

// Relies on the floor left by the body-level run, so GetLowestReportedDimension has to come first.
bool KyrScanTopoJournal::IsSkinCase() {
  const short floor = GetVisitorFloor();
  return GetCurrentLevel() > 6 && floor >= 5 && floor <= 8 && deletions_.Size() == 1 &&
         keeps_.Size() == 0;
}

void KyrScanTopoJournal::CompleteDimension(short dimension) {
  if (dimension < 0 || dimension > 2 || done_[dimension]) return;
  if (GetLowestReportedDimension() > dimension) {
    done_[dimension] = 1;
    return;
  }
  // The journal is read before the first report and only once, so that items added by this scan
  // are not mistaken for earlier ones.
  ReadJournal();
  if (IsSkinCase()) {
    if (dimension == 2) {
      ClassifyDimension(2);
      Report(2);
    } else if (dimension == 1) {
      ReportVanishedEdgesOfSkin();
    }
  } else {
    ClassifyDimension(dimension);
    Report(dimension);
  }
  done_[dimension] = 1;
}

void KyrScanTopoJournal::ReadJournal() {
  if (journalRead_) return;
  journalRead_ = 1;
  SortJournalItems(journal_, accounted_, kept_);
}

// All cells of the dimension are reached (with their owners) once the scan has processed the
// level just above them.
void KyrScanTopoJournal::ClassifyDimension(short dimension) {
  if (dimension < 0 || dimension > 2 || classified_[dimension]) return;
  classified_[dimension] = 1;
  // Gives 9, 5 and 1 for dimensions 2, 1 and 0, the same levels the domains set as floors.
  SetLowestLevel(static_cast<short>(4 * dimension + 1));
  Run();
  const KyrAdaptiveHashTable& cells = GetTableOfDimension(dimension);
  for (int i = 0; i < cells.Size(); ++i) {
    auto* cell = static_cast<KyrVqTopology*>(cells.Get(i));
    const KyrListPtrOrxVoid* owners = GetOwners(cell);
    if (!owners) continue;
    bool inDeletion = false;
    bool inKeep = false;
    bool inResult = false;
    for (void* entry : *owners) {
      auto* body = static_cast<KyrVqBody*>(entry);
      // An owner counts only where the cell is reportable: a border edge of a deletion body that
      // lies between two faces of the result is classed as vanished.
      if (!IsReportableIn(cell, body)) continue;
      inDeletion = inDeletion || deletions_.Locate(body);
      inKeep = inKeep || keeps_.Locate(body);
      inResult = inResult || body == result_;
    }
    KyrIOrxObject* object = cell->GetInterface();
    if (!object) continue;
    // The classes can overlap: a cell in a deletion body, a keep body and the result enters both
    // persisting tables, while one found only in a keep body enters none.
    if (inDeletion && !inResult) vanished_[dimension].Insert(object);
    if (inKeep && inResult) persistingKept_[dimension].Insert(object);
    if (inResult && !inDeletion && !inKeep) new_[dimension].Insert(object);
    if (inDeletion && inResult) persisting_[dimension].Insert(object);
  }
}

void KyrScanTopoJournal::Report(short dimension) {
  const KyrAdaptiveHashTable& kept = persistingKept_[dimension];
  for (int i = 0; i < kept.Size(); ++i) {
    auto* object = static_cast<KyrIOrxObject*>(kept.Get(i));
    if (!kept_.Locate(object)) journal_.ReportKeeping(object);
  }
  KyrListPtrKyrIOrxObject deleted;
  const KyrAdaptiveHashTable& vanished = vanished_[dimension];
  for (int i = 0; i < vanished.Size(); ++i) {
    auto* object = static_cast<KyrIOrxObject*>(vanished.Get(i));
    if (!accounted_.Locate(object)) deleted.Append(object);
  }
  if (deleted.Size() > 0) journal_.ReportDeletion(deleted);
}
