/*
 * Gathers the bodies, their references and the couples of cells that may be identical, and turns
 * the couples into the parallel lists of identical pairs. Bodies, couples and journal infos have
 * to be added before CompareCouples, which sends couples of one cell a side straight to TryPair
 * and the rest through a spatial search that narrows them to likely pairs first. Whichever way a
 * pair comes, TryPair alone decides on it, and the shared table of treated cells keeps a cell from
 * being paired twice in one comparison. Lists are indexed from 1, and broken preconditions raise
 * the engine's internal error.
 */
#include "KyrSmartifyBodyExt.h"

#include <atomic>

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "HashTableAssocUpwardLinks.h"
#include "KyrOrxJournalList.h"
#include "KyrSubstituteManager.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSpatialHashTable.h"
#include "KyrVertex.h"
#include "KyrVqTopology.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_BooleanFastRun_LBConfusionTreatment";

// Only ever incremented, so it counts constructions and not living extensions; atomic because
// extensions may be made on several threads.
std::atomic<int> instancesConstructed{0};

// The level from which lying-on links are compared: the per-name override when there is one.
int LyingOnThreshold() {
  static KyrReadOnce<int> thresholdOnce;
  return thresholdOnce.Get([] {
    const int level = Get_BOO_Versionning_OrxLevel("Smartification_KeepSameLyingOn");
    // Only -2 selects the built-in level. Any other answer is itself the threshold: an override of
    // 0 turns the lying-on comparison on for each extension whose level is 0 or more.
    return level == -2 ? KyrOrxVersionLevel_Smartification_KeepSameLyingOn : level;
  });
}

}  // namespace

// Takes a reference on the configuration but none on the factory, which must therefore outlive the
// extension's use of it. Without a configuration the level stays -1 and GetCompareContext raises
// the internal error.
KyrSmartifyBodyExt::KyrSmartifyBodyExt(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration)
    : factory_(factory), configuration_(configuration) {
  ++instancesConstructed;
  if (configuration_) {
    configuration_->AddRef();
    level_ = static_cast<short>(configuration_->GetOrxLevel(kLevelName));
  }
}

// Frees the lists, tables and journals held here, but not the bodies, cells or results, which the
// lists only point to.
KyrSmartifyBodyExt::~KyrSmartifyBodyExt() {
  for (int i = 1; i <= references_.Size(); ++i) delete references_[i];
  // Both couple lists stay null until the first couple is added; each owns the copied cell lists
  // it holds.
  for (auto* couples : {couplesA_, couplesB_}) {
    if (couples == nullptr) continue;
    for (int k = 1; k <= couples->Size(); ++k) delete (*couples)[k];
    delete couples;
  }
  delete pairsA_;
  delete pairsB_;
  delete treated_;
  delete journalInfo_;
  delete manager_;
  delete sameObjects_;
  for (KyrOrxJournalList* journal : substitutionJournals_) delete journal;
  for (KyrOrxJournalList* journal : adoptedJournals_) delete journal;
  for (auto* cache : {&domainCells_, &referenceDomainCells_, &journalCells_,
                      &journalCellsOfReference_, &localScanCells_})
    for (KyrAdaptiveHashTable* table : *cache) delete table;
  for (auto* cache : {&upwardLinks_, &referenceUpwardLinks_})
    for (HashTableAssocUpwardLinks* table : *cache) delete table;
  for (KyrListPtrKyrCell* cells : candidateCells_) delete cells;
  delete allJournalCells_;
  delete untouched_;
  delete pointsOfBodies_;
  delete pointsOfReferences_;
  if (context_) context_->Release();
  if (configuration_) configuration_->Release();
}

int KyrSmartifyBodyExt::GetNbInstancesConstructed() { return instancesConstructed; }

void KyrSmartifyBodyExt::AddBodyToSmartify(KyrBody* body, KyrBody* reference) {
  KyrListPtrKyrBody references;
  references.Append(reference);
  AddBodyToSmartify(body, references);
}

// Both lists grow in the same call, so index i names a body and its own references. The reference
// list is copied, and the caller may change or drop its own afterwards.
void KyrSmartifyBodyExt::AddBodyToSmartify(KyrBody* body, const KyrListPtrKyrBody& references) {
  bodies_.Append(body);
  references_.Append(new KyrListPtrKyrBody(references));
}

void KyrSmartifyBodyExt::AddCoupleToCompare(KyrCell* a, KyrCell* b) {
  if (!a || !b) return;
  KyrListPtrKyrCell first, second;
  first.Append(a);
  second.Append(b);
  AddCoupleToCompare(first, second);
}

// Couple k is entry k of both lists, so they are created and extended together; one existing
// without the other is an internal error. Dropping empty lists means a stored couple has at least
// one entry on each side, though an entry may still be null and is filtered during the comparison.
void KyrSmartifyBodyExt::AddCoupleToCompare(const KyrListPtrKyrCell& a,
                                            const KyrListPtrKyrCell& b) {
  if (a.Size() == 0 || b.Size() == 0) return;
  if ((couplesA_ == nullptr) != (couplesB_ == nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  if (couplesA_ == nullptr) {
    couplesA_ = new KyrListPtrOf<KyrListPtrKyrCell>;
    couplesB_ = new KyrListPtrOf<KyrListPtrKyrCell>;
  }
  couplesA_->Append(new KyrListPtrKyrCell(a));
  couplesB_->Append(new KyrListPtrKyrCell(b));
}

void KyrSmartifyBodyExt::FillJournalInfoTable(const KyrListPtrOf<KyrOrxJournalItem>& items) {
  for (int i = 1; i <= items.Size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (item == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    if (info == nullptr) continue;
    // Made only once an item with an info turns up. A null table thus means that no info was
    // recorded, and TryPair then skips the info test altogether.
    if (journalInfo_ == nullptr) journalInfo_ = new KyrHashTableWithIntAssoc(3 * items.Size());
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int j = 1; j <= lasts.Size(); ++j) {
      if (lasts[j]) journalInfo_->Insert(lasts[j], info->GetNumber());
    }
  }
}

void KyrSmartifyBodyExt::SetStatusImpossible(const KyrString& reason) {
  // Done is final: a failure can't be recorded after it. Impossible may be set again, and each
  // call adds its reason, so "A" then "B" reads "A - B".
  if (status_ == KyrSmartificationDone) KyrSubdBlockThrowInternalError(0x2000d);
  if (!reason_.IsNull()) reason_ = reason_ + " - ";
  reason_ = reason_ + reason;
  status_ = KyrSmartificationImpossible;
}

KyrSmartificationStatus KyrSmartifyBodyExt::GetStatus(int* nbRetrieved, KyrString* reason) const {
  if (nbRetrieved) *nbRetrieved = nbRetrieved_;
  if (reason) *reason = reason_;
  return status_;
}

KyrBody* KyrSmartifyBodyExt::GetBodyToSmartify(int i) const {
  if (i < 1 || i > bodies_.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  return bodies_[i];
}

KyrBody* KyrSmartifyBodyExt::GetReferenceBody(int i, int j) const {
  if (i < 1 || i > references_.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrListPtrKyrBody& references = *references_[i];
  if (j < 1 || j > references.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  return references[j];
}

KyrCompareTopoContext* KyrSmartifyBodyExt::GetCompareContext() {
  if (context_) return context_;
  if (!factory_ || !configuration_) KyrSubdBlockThrowInternalError(0x2000d);
  // Stored before the options are set, so a subclass hook that asks for the context gets this one
  // instead of starting a second creation.
  context_ = KyrCompareTopoContext::Create(factory_, configuration_);
  if (context_ == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  SetComparisonOptions();
  // The level settings come after the subclass's options and so have the last word: below this
  // level geometries are not compared, whatever the hook chose.
  if (level_ < KyrOrxVersionLevel_Smartification_CompareGeometry) {
    context_->SetCompareGeometries(false);
  }
  if (level_ >= LyingOnThreshold()) context_->SetCompareLyingOns(true);
  return context_;
}

// Finds the identical pairs among the couples. It leaves the status alone when no cell matches;
// only the absence of couples makes it Impossible.
void KyrSmartifyBodyExt::CompareCouples() {
  if (status_ == KyrSmartificationImpossible) return;
  // A missing list counts as -1: with both missing the counts agree and the status becomes
  // Impossible, while one missing against 3 couples gives -1 and 3 and raises the internal error.
  const int countA = couplesA_ ? couplesA_->Size() : -1;
  const int countB = couplesB_ ? couplesB_->Size() : -1;
  if (countA != countB) KyrSubdBlockThrowInternalError(0x2000d);
  if (countA <= 0) {
    SetStatusImpossible("No couples of cells to compare");
    return;
  }
  delete treated_;
  treated_ = new KyrAdaptiveHashTable;
  try {
    GetCompareContext();
    KyrListPtrOf<KyrListPtrKyrCell> groupsA, groupsB;
    for (int k = 1; k <= countA; ++k) {
      KyrListPtrKyrCell* a = (*couplesA_)[k];
      KyrListPtrKyrCell* b = (*couplesB_)[k];
      if (a->Size() == 1 && b->Size() == 1) {
        TryPair((*a)[1], (*b)[1]);
      } else {
        // The groups borrow the lists owned by the couples; nothing is copied or freed through
        // them.
        groupsA.Append(a);
        groupsB.Append(b);
      }
    }
    // Groups come last, so cells already paired by single-cell couples are out of the running
    // here.
    if (groupsA.Size() > 0) CompareGroups(groupsA, groupsB);
  } catch (...) {
    delete treated_;
    // Reset to null as well as deleted, otherwise the destructor would delete the table a second
    // time.
    treated_ = nullptr;
    throw;
  }
  delete treated_;
  treated_ = nullptr;
}

// Runs the cheap tests first and the topological comparison last. A cell is marked as treated only
// on success, so one that failed against a candidate can still be tried against the next.
unsigned char KyrSmartifyBodyExt::TryPair(KyrCell* a, KyrCell* b) {
  if (!a || !b) return 0;
  if (treated_ && (treated_->Locate(a) || treated_->Locate(b))) return 0;
  if (journalInfo_) {
    int32_t infoA = 0, infoB = 0;
    // The table is keyed by the journals' objects, the public interfaces of the cells.
    const bool hasA = journalInfo_->LocateItem(static_cast<KyrIOrxObject*>(a), &infoA) >= 0;
    const bool hasB = journalInfo_->LocateItem(static_cast<KyrIOrxObject*>(b), &infoB) >= 0;
    // Infos 3 and 3, or none on either side, go on to the comparison; 3 and 4, or 3 and none, are
    // refused.
    if (hasA != hasB || (hasA && infoA != infoB)) return 0;
  }
  if (GetCompareContext()->Compare(a, b) != Outcome_Same) return 0;
  // Null when the call comes from outside CompareCouples; the table made here then lasts until the
  // next CompareCouples or the destructor.
  if (treated_ == nullptr) treated_ = new KyrAdaptiveHashTable;
  treated_->Insert(a);
  treated_->Insert(b);
  if ((pairsA_ == nullptr) != (pairsB_ == nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  if (pairsA_ == nullptr) {
    pairsA_ = new KyrListPtrKyrCell;
    pairsB_ = new KyrListPtrKyrCell;
  }
  // Entry k of one list is identical to entry k of the other, so both must be appended together.
  pairsA_->Append(a);
  pairsB_->Append(b);
  return 1;
}

// Searches candidates once for the cells of all groups together, then pairs group by group. The
// first candidate that compares the same wins, because TryPair refuses the later ones once the
// cell is treated.
void KyrSmartifyBodyExt::CompareGroups(KyrListPtrOf<KyrListPtrKyrCell>& groupsA,
                                       KyrListPtrOf<KyrListPtrKyrCell>& groupsB) {
  KyrListPtrKyrCell allA, allB;
  for (int k = 1; k <= groupsA.Size(); ++k) {
    for (int i = 1; i <= groupsA[k]->Size(); ++i)
      if ((*groupsA[k])[i]) allA.Append((*groupsA[k])[i]);
    for (int i = 1; i <= groupsB[k]->Size(); ++i)
      if ((*groupsB[k])[i]) allB.Append((*groupsB[k])[i]);
  }
  CellHashTableAssocList* candidates = SearchCandidatesByMinimalVertex(allA, allB);
  try {
    for (int k = 1; k <= groupsA.Size(); ++k) {
      KyrAdaptiveHashTable cellsB;
      for (int i = 1; i <= groupsB[k]->Size(); ++i)
        if ((*groupsB[k])[i]) cellsB.Insert((*groupsB[k])[i]);
      for (int i = 1; i <= groupsA[k]->Size(); ++i) {
        KyrCell* a = (*groupsA[k])[i];
        if (a == nullptr || (treated_ && treated_->Locate(a))) continue;
        KyrListPtrOrxVoid* found = candidates->LocateAssoc(a);
        for (int j = 1; found && j <= found->Size(); ++j) {
          auto* b = static_cast<KyrCell*>((*found)[j]);
          if (treated_ && treated_->Locate(b)) continue;
          // The search mixes the groups, so a candidate may belong to another couple. With couples
          // ([a1, a2], [b1, b2]) and ([a3, a4], [b3]), b3 may be found near a1, but group 1 holds
          // only b1 and b2 and it is skipped.
          if (!cellsB.Locate(b)) continue;
          TryPair(a, b);
        }
      }
    }
  } catch (...) {
    delete candidates;
    throw;
  }
  delete candidates;
}

namespace {

KyrMathPoint PointOf(KyrVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (point == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  return point->GetMathPoint();
}

// The vertex of smallest x, then y, then z among the vertices of `cell` (a vertex is its own);
// of vertices at one position the first met wins.
KyrVertex* MinimalVertex(KyrCell* cell) {
  KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
  if (impl == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  if (impl->CastToVertex()) return static_cast<KyrVertex*>(cell);
  KyrListPtrKyrCell vertices;
  impl->GetAllCells(vertices, 0);
  KyrVertex* best = nullptr;
  KyrMathPoint bestPoint;
  for (int i = 1; i <= vertices.Size(); ++i) {
    auto* vertex = dynamic_cast<KyrVertex*>(vertices[i]);
    if (vertex == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrMathPoint p = PointOf(vertex);
    // Coordinates are compared exactly, without tolerance: among (0,5,1), (0,2,9) and (1,0,0) the
    // second wins, since x ties at 0 and 2 is below 5. The null test comes first so that the unset
    // best point is never read.
    const bool smaller =
        best == nullptr || p.GetX() < bestPoint.GetX() ||
        (p.GetX() == bestPoint.GetX() &&
         (p.GetY() < bestPoint.GetY() ||
          (p.GetY() == bestPoint.GetY() && p.GetZ() < bestPoint.GetZ())));
    if (smaller) {
      best = vertex;
      bestPoint = p;
    }
  }
  return best;
}

}  // namespace

// Uses the minimal vertex as a cheap position key: cells of B are filed under theirs, and each
// cell of A collects those filed near its own. Dimension and shape are not looked at, so an edge
// and a face sharing a corner may both be candidates; TryPair sorts them out.
CellHashTableAssocList* KyrSmartifyBodyExt::SearchCandidatesByMinimalVertex(
    const KyrListPtrKyrCell& cellsA, const KyrListPtrKyrCell& cellsB) {
  auto* candidates = new CellHashTableAssocList(2 * cellsA.Size());
  if (factory_ == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  const double tolerance = factory_->GetResolution();
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrCell cells;
  for (int i = 1; i <= cellsB.Size(); ++i) {
    if (cellsB[i] == nullptr) continue;
    KyrVertex* vertex = MinimalVertex(cellsB[i]);
    if (vertex == nullptr) continue;  // a cell without vertex has no candidate position
    vertices.Append(vertex);
    cells.Append(cellsB[i]);
  }
  if (vertices.Size() != cells.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  // An empty table, not null, so the caller can look cells up without a test.
  if (vertices.Size() == 0) return candidates;
  CellHashTableAssocList byVertex(2 * vertices.Size());
  for (int i = 1; i <= vertices.Size(); ++i) byVertex.AddAssoc(vertices[i], cells[i]);
  KyrSpatialHashTable* table = CreateAndFillSpatialTableFromVertexCHTAL(byVertex, tolerance);
  for (int i = 1; i <= cellsA.Size(); ++i) {
    KyrCell* a = cellsA[i];
    if (a == nullptr) continue;
    KyrVertex* vertex = MinimalVertex(a);
    if (vertex == nullptr) continue;
    KyrRawCollPV neighbours;
    table->RetrieveNeighbours(PointOf(vertex), nullptr, &neighbours, 0);
    for (int j = 1; j <= neighbours.Size(); ++j) {
      // Several cells may share one minimal vertex, hence a list for each neighbour.
      KyrListPtrOrxVoid* found = byVertex.LocateAssoc(neighbours[j]);
      for (int k = 1; found && k <= found->Size(); ++k) {
        candidates->AddAssoc(a, static_cast<KyrCell*>((*found)[k]));
      }
    }
  }
  delete table;
  return candidates;
}
