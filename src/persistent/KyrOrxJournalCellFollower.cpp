/*
 * Answers which cells of the output body come from given input cells, and the reverse, by reading
 * an operation's journal. Direct images and parents come from the journal spy; when these miss the
 * bodies, the ends of the cell's chains in the journal are tried instead. Images are then filtered
 * by membership in the output body, parents by membership in an input body. Membership in the
 * output is a lookup in outputCells_ when that table has been set and a topological test
 * otherwise. The journal, the reporting cells and the table are borrowed, so they must outlive
 * their use here.
 */
#include "KyrOrxJournalCellFollower.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "live/KyrLiveBody.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentUtilities.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"

KYR_DEFINE_POOL(KyrOrxJournalCellFollower, kyrorxPoolTEMP, 8)

namespace {

// These are compared with KyrOrxJournalItem::GetType. GetSharedAndModifiedCells accepts the three
// of them, GetCuttingCellsFromSubDivJournalItem takes subdivisions alone.
constexpr int kModification = 23;
constexpr int kSubdivision = 24;
constexpr int kAbsorption = 25;

// A null cell or body, or a cell without an implementation object, counts as outside, so callers
// need no null test of their own.
bool LiesInside(KyrCell* cell, KyrBody* body) {
  KyrVqCell* impl = cell && body ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl && impl->IsInside(body, nullptr, 1);
}

// The active items of `journal`, those of its nested journals included: an operator's journal
// often holds the journal of an inner step as a nested journal (the volume boolean's does), and
// its items are the operator's as much as those written at the top.
std::vector<KyrOrxJournalItem*> ItemsOf(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return items;
}

// The cells of `cell`'s dimension at the ends of its chains in `journal`: back to the first
// objects of the chains (`backward`) or on to their last ones.
KyrListPtrKyrCell ChainEnds(const KyrOrxJournalList& journal, KyrCell* cell, bool backward) {
  KyrListPtrKyrIOrxObject ends;
  if (backward)
    journal.FindFirsts(cell, ends, 0);
  else
    journal.FindLasts(cell, ends, 0);
  const int dimension = KyrPersistentCellTools::DimensionOf(cell);
  KyrListPtrKyrCell cells;
  for (KyrIOrxObject* end : ends) {
    auto* other = dynamic_cast<KyrCell*>(end);
    // Ends that are not cells, the start cell itself and cells of another dimension are dropped.
    // Starting from an edge, for example, a face at the end of a chain is left out.
    if (other && other != cell && KyrPersistentCellTools::DimensionOf(other) == dimension)
      cells.Append(other);
  }
  return cells;
}

}  // namespace

KyrOrxJournalCellFollower::KyrOrxJournalCellFollower(KyrSoftwareConfiguration* configuration,
                                                     KyrGeoFactory* factory,
                                                     const KyrListPtrKyrBody& inputBodies,
                                                     KyrBody* outputBody,
                                                     KyrOrxJournalList* journal,
                                                     const KyrTopJournalSpy& spy)
    : KyrCellFollower(configuration, factory, inputBodies, outputBody),
      journal_(journal),
      spy_(spy) {}

KyrOrxJournalCellFollower::~KyrOrxJournalCellFollower() = default;

bool KyrOrxJournalCellFollower::IsOrxJournalEmpty() const {
  return !journal_ || journal_->GetNumberOfChildren() == 0;
}

bool KyrOrxJournalCellFollower::HasParentInAnInput(const KyrListPtrKyrCell& parents) const {
  // Input bodies are numbered from 1. A null parent fails the inner loop's condition at once and
  // is passed over.
  for (KyrCell* parent : parents)
    for (int i = 1; parent && i <= GetNbOfInputBodies(); ++i)
      if (LiesInside(parent, GetInputBody(i))) return true;
  return false;
}

bool KyrOrxJournalCellFollower::InOutput(KyrCell* cell) const {
  // Once set, the table decides alone and the body is not asked, so it must hold the cells of the
  // present output body; a table filled earlier or for another body would give wrong members.
  if (outputCells_) return outputCells_->Locate(cell) != nullptr;
  return LiesInside(cell, GetOutputBody());
}

void KyrOrxJournalCellFollower::KeepInOutput(const KyrListPtrKyrCell& candidates,
                                             KyrListPtrKyrCell& out) const {
  for (KyrCell* candidate : candidates)
    if (candidate && InOutput(candidate) && !out.Locate(candidate)) out.Append(candidate);
}

bool KyrOrxJournalCellFollower::StartFollowing(KyrListPtrKyrCell& out) const {
  // The output is emptied before the caller reads its input, so the list of cells passed in must
  // not be the same object as the output list.
  out.RemoveAll();
  if (!journal_) return false;
  if (!GetOutputBody()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return true;
}

void KyrOrxJournalCellFollower::GetImageCells(const KyrListPtrKyrCell& cells,
                                              KyrListPtrKyrCell& out) {
  if (!StartFollowing(out)) return;
  for (KyrCell* cell : cells) {
    KyrListPtrKyrCell images;
    spy_.SpyCell(cell, journal_, images);
    // The size taken here is the reference for this one cell: if its images add nothing to the
    // output list, the chain ends are tried. With two input cells, the second is therefore judged
    // on its own and not on what the first one added.
    const int before = out.Size();
    KeepInOutput(images, out);
    // The same working copies as for the parents: when no direct image lies in the output, the
    // output cells of the same dimension at the ends of the cell's chains stand for them.
    if (out.Size() == before && cell) KeepInOutput(ChainEnds(*journal_, cell, false), out);
  }
}

void KyrOrxJournalCellFollower::GetImageCellsByCreation(const KyrListPtrKyrCell& cells,
                                                        KyrListPtrKyrCell& out) {
  if (!StartFollowing(out)) return;
  KyrListPtrKyrCell created;
  KyrTopJournalSpy::GetCreatedCells(journal_, static_cast<const KyrListPtrKyrCell&>(cells), created,
                                    -1);
  KeepInOutput(created, out);
}

void KyrOrxJournalCellFollower::GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell& cells,
                                                                    KyrListPtrKyrCell& out) {
  // The flag belongs to the spy that the other queries of this follower use as well, so the
  // earlier value is put back afterwards; otherwise later image queries would stay restricted to
  // modification orders.
  const bool before = spy_.IsFollowerOnlyUsingModifyOrdersSet();
  spy_.SetFollowOnlyUsingModifyOrders(true);
  GetImageCells(cells, out);
  spy_.SetFollowOnlyUsingModifyOrders(before);
}

void KyrOrxJournalCellFollower::GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents,
                                               KyrListPtrKyrBody& bodies, unsigned char& hasInfo,
                                               int& info) {
  parents.RemoveAll();
  bodies.RemoveAll();
  hasInfo = 0;
  info = 0;
  // The outputs are reset before this test, so without input bodies the caller gets empty lists
  // and no info instead of values from an earlier call.
  if (GetNbOfInputBodies() == 0) return;
  KyrListPtrKyrCell found;
  spy_.SpyCellParents(cell, journal_, found);
  // An operator that works on copies of its inputs journals each copy (input cell to copy) and
  // then what it did to the copy (copy to pieces), and the copy is gone by the end of the run.
  // When no direct parent lies in an input body, the ends of the cell's chains in the journal
  // stand for them: the input cells the copies were made of.
  if (journal_ && !HasParentInAnInput(found)) {
    for (KyrCell* parent : ChainEnds(*journal_, cell, true))
      if (!found.Locate(parent)) found.Append(parent);
  }
  if (journal_) {
    std::vector<KyrOrxJournalItem*> items;
    journal_->CollectItems(items);
    // The scan does not stop at the first match: when several items with an info have the cell
    // among their last objects, the number of the last such item is returned.
    for (KyrOrxJournalItem* item : items)
      if (item->GetAssociatedInfo() && item->GetLastObjs().Locate(cell)) {
        hasInfo = 1;
        info = item->GetAssociatedInfo()->GetNumber();
      }
  }
  for (KyrCell* parent : found) {
    if (!parent) continue;
    // The two lists grow together, so parents[k] lies in bodies[k]. The break after the first body
    // that fits keeps a parent shared by two input bodies from being entered twice.
    for (int i = 1; i <= GetNbOfInputBodies(); ++i)
      if (LiesInside(parent, GetInputBody(i))) {
        parents.Append(parent);
        bodies.Append(GetInputBody(i));
        break;
      }
  }
}

void KyrOrxJournalCellFollower::GetRelatedInputCells(KyrCell* cell, KyrBody*,
                                                     KyrListPtrKyrCell& out) {
  // The cell is added to what the list already holds, and the body plays no part in the answer.
  out.Append(cell);
}

void KyrOrxJournalCellFollower::GetCreatedCells(KyrListPtrKyrCell& out) {
  if (!journal_) {
    out.RemoveAll();
    return;
  }
  KyrCellHashTable created;
  KyrTopJournalSpy::GetCreatedCells(journal_, -1, created);
  // Hash tables are read from index 0, while the lists in this code are read from 1.
  for (int i = 0; i < created.Size(); ++i) out.Append(created.Get(i));
}

void KyrOrxJournalCellFollower::GetSharedAndModifiedCells(KyrListPtrKyrCell& out) {
  out.RemoveAll();
  // Remembers the cells taken from the manifolds when the output table is in use, because several
  // manifolds can share a cell. The other path removes repeats at its end instead.
  KyrCellHashTable taken(10);
  if (journal_)
    for (KyrOrxJournalItem* item : ItemsOf(*journal_)) {
      const int type = item->GetType();
      if (type != kModification && type != kSubdivision && type != kAbsorption) continue;
      for (KyrIOrxObject* object : item->GetLastObjs())
        if (auto* cell = dynamic_cast<KyrCell*>(object); cell && !out.Locate(cell)) out.Append(cell);
    }
  KyrBody* output = GetOutputBody();
  if (!output) return;
  KyrListPtrKyrCell collected;
  for (int i = 1; i <= GetNbOfInputBodies(); ++i) {
    // Input bodies that are null or have no live body contribute nothing. For the others the
    // search goes from declarative manifolds to their cell manifolds and on to the cells.
    KyrLiveBody* live = GetInputBody(i) ? KyrLiveBody::GetLiveBody(GetInputBody(i)) : nullptr;
    if (!live) continue;
    KyrListPtrKyrDeclarativeManifold manifolds;
    live->GetDeclarativeManifolds(manifolds);
    for (KyrDeclarativeManifold* manifold : manifolds) {
      if (!manifold) continue;
      KyrListPtrKyrCellManifold cellManifolds;
      manifold->GetCellManifolds(cellManifolds);
      for (KyrCellManifold* cellManifold : cellManifolds) {
        if (!cellManifold) continue;
        KyrListPtrKyrCell cells;
        cellManifold->GetCells(cells);
        for (KyrCell* cell : cells) {
          if (!cell) continue;
          if (outputCells_) {
            if (!outputCells_->Locate(cell) || taken.Locate(cell)) continue;
            // Faces pass without this test. An edge or vertex is dropped when it bounds two or
            // more cells in the output: an edge with a count of 2 is skipped, one with a count of
            // 1 is kept.
            if (KyrPersistentCellTools::DimensionOf(cell) != 2) {
              KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
              if (impl && impl->GetNbBoundedCells(output, 1) >= 2) continue;
            }
            taken.Insert(cell);
            out.Append(cell);
          } else if (LiesInside(cell, output)) {
            // Without the table the cells are only gathered here; whether they are reported is
            // decided after the loops, against the reference list.
            collected.Append(cell);
          }
        }
      }
    }
  }
  if (outputCells_) return;
  KyrListPtrKyrCell reference;
  // Reporting cells given by the owner take precedence. Without them the expected cells are
  // computed from the output body, once for the whole call and not per collected cell.
  if (reportingCells_)
    reference = *reportingCells_;
  else
    KyrVqTools::GetExpectedCellsForReporting(output, reference, 0, 0);
  for (KyrCell* cell : collected)
    if (reference.Locate(cell)) out.Append(cell);
  out.RemoveDuplicates();
}

int KyrOrxJournalCellFollower::RetrieveEdgeImages(const KyrListPtrKyrEdge& edges,
                                                  KyrListPtrKyrEdge& out) {
  // The base class gives its images first, and the journal adds to them. What follows covers edges
  // replaced by a face, where the new edges are those between the pieces of a neighbouring face.
  KyrCellFollower::RetrieveEdgeImages(edges, out);
  if (!journal_) return 0;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrListPtrKyrCell images;
    spy_.SpyCell(edge, journal_, images);
    KyrListPtrKyrCell met;
    for (KyrCell* image : images) {
      auto* face = dynamic_cast<KyrFace*>(image);
      if (!face || met.Locate(face)) continue;
      KyrListPtrKyrCell parents;
      spy_.SpyCellParents(face, journal_, parents);
      KyrCell* faceParent = nullptr;
      // The face qualifies when its parents are edges from the input list plus exactly one
      // distinct face. A second face, an edge outside the list or a vertex among the parents rules
      // it out.
      bool qualifies = true;
      for (KyrCell* parent : parents) {
        auto* parentEdge = dynamic_cast<KyrEdge*>(parent);
        const bool isEdgeInput = parentEdge && edges.Locate(parentEdge);
        const bool isFace = dynamic_cast<KyrFace*>(parent) != nullptr;
        if (!isEdgeInput && !isFace) qualifies = false;
        if (isFace) {
          if (faceParent && faceParent != parent) qualifies = false;
          faceParent = parent;
        }
      }
      if (!qualifies || !faceParent) continue;
      KyrListPtrKyrCell parentImages;
      spy_.SpyCell(faceParent, journal_, parentImages);
      KyrListPtrKyrFace faces;
      for (KyrCell* c : parentImages)
        if (auto* f = dynamic_cast<KyrFace*>(c)) {
          faces.Append(f);
          // Marking the images of the parent face as met keeps the outer loop from treating them
          // again for this edge, which would repeat the same pairs.
          if (!met.Locate(f)) met.Append(f);
        }
      // Each unordered pair is taken once: three faces give (1,2), (1,3) and (2,3). A single face
      // gives no pair and thus no edge.
      for (int i = 1; i <= faces.Size(); ++i)
        for (int j = i + 1; j <= faces.Size(); ++j) {
          KyrListPtrKyrCell common;
          KyrPersistentUtilities::GetCommonEdges(faces[i], faces[j], common);
          for (KyrCell* c : common)
            if (auto* e = dynamic_cast<KyrEdge*>(c)) out.Append(e);
        }
    }
  }
  out.RemoveDuplicates();
  return 0;
}

KyrCellFollower* KyrOrxJournalCellFollower::Clone() {
  KyrListPtrKyrBody inputs;
  for (int i = 1; i <= GetNbOfInputBodies(); ++i) inputs.Append(GetInputBody(i));
  // The clone uses the same journal and gets its own copy of the spy. The reporting cells and the
  // output table are not passed on, so it tests membership on the body until a table is set.
  auto* clone = new KyrOrxJournalCellFollower(GetSoftwareConfiguration(), GetGeoFactory(), inputs,
                                              GetOutputBody(), journal_, spy_);
  if (IsSubdivisionAllowed()) clone->AllowSubdivision();
  return clone;
}

int KyrOrxJournalCellFollower::GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge& edges,
                                                                    KyrListPtrKyrVertex& vertices) {
  if (!journal_) return 0;
  for (KyrOrxJournalItem* item : ItemsOf(*journal_)) {
    // A subdivision without an associated info counts only if subdivision has been allowed on this
    // follower; one with an info is taken either way.
    if (item->GetType() != kSubdivision || (!item->GetAssociatedInfo() && !IsSubdivisionAllowed()))
      continue;
    if (item->GetFirstObjs().Size() != 1 || !item->GetFirstObjs()[1]) continue;
    auto* parent = dynamic_cast<KyrCell*>(item->GetFirstObjs()[1]);
    const int dimension = KyrPersistentCellTools::DimensionOf(parent);
    if (dimension != 1 && dimension != 2) continue;
    KyrListPtrKyrCell children;
    // A single child that is no cell, or has another dimension than the parent, rejects the whole
    // item. A null child can enter the list, but then kept is false and the list is not used.
    bool kept = true;
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      auto* child = dynamic_cast<KyrCell*>(object);
      if (!child || KyrPersistentCellTools::DimensionOf(child) != dimension) kept = false;
      children.Append(child);
    }
    if (!kept) continue;
    KyrPersistentCellTools::AppendCuttingCells(children, dimension, edges, vertices);
  }
  // Items can share cutting cells, so repeats are removed once after the loop. This also covers
  // what the caller's lists held before.
  edges.RemoveDuplicates();
  vertices.RemoveDuplicates();
  return 0;
}
