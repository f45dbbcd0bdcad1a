// The journal refinement for selectability: a result cell that the simplification merged from
// pieces of several input cells keeps as parents only the input cells that do not live on in a
// neighbouring result cell.

#include "KyrSubdRefineJournal.h"

#include <memory>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxFatal.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// Takes away surplus parents of result cells in a journal. RefineJournalForSelectability turns the
// change items into parent-child lists and picks the children with several parents.
// BuildAdjacencyPairs looks at the simplified result to find which of these cells lie next to
// which others, CollectAdjacentCells giving the neighbours of one cell. PruneParents then runs
// until it drops nothing more, marking links to parents that live on in an adjacent cell. Last,
// ApplyDroppedLinks rewrites the journal items that hold a dropped link. The table of dropped
// links ties the last two together and is keyed (child, parent).
bool IsChangeItem(int type) {
  return type == KyrOrxJournal::Modification || type == KyrOrxJournal::Subdivision ||
         type == KyrOrxJournal::Absorption;
}

// The active modifications, subdivisions and absorptions of `journal`, in journal order.
void CollectChangeItems(KyrOrxJournalList* journal, KyrListPtrOf<KyrOrxJournalItem>& items,
                        KyrListPtrKyrOrxJournal& elements) {
  std::vector<KyrOrxJournalItem*> all;
  journal->CollectItems(all);
  for (KyrOrxJournalItem* item : all) {
    if (!item) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsChangeItem(item->GetType())) continue;
    items.Append(item);
    elements.Append(item);
  }
}

// The association lists of `elements`, both made: the owners release them.
void FillLists(const KyrListPtrKyrOrxJournal& elements,
               std::unique_ptr<CellHashTableAssocList>& forward,
               std::unique_ptr<CellHashTableAssocList>& backward) {
  CellHashTableAssocList* f = nullptr;
  CellHashTableAssocList* b = nullptr;
  // Removed objects stay: the simplification's parents are cells it took out of the factory.
  CellHashTableAssocList::FillFromJournalItems(elements, &f, &b, false, false, true, false);
  forward.reset(f);
  backward.reset(b);
}

// The cells associated with `cell` in `list`, once each, in list order; links recorded in
// `dropped` as (key, associated) or, with `reversed`, as (associated, key) are left out.
void AssociatedCells(const CellHashTableAssocList& list, KyrCell* cell, KyrListPtrKyrCell& out,
                     const KyrNewHashTable2Entries* dropped = nullptr, bool reversed = false) {
  KyrListPtrKyrCell all;
  list.GetAllAssocCells(cell, all);
  for (int i = 1; i <= all.Size(); ++i) {
    KyrCell* other = all[i];
    if (!other || out.Locate(other)) continue;
    // A backward search has the child as `cell` and matches the (child, parent) keys as they
    // stand; a forward one starts from the parent and needs `reversed`. A link left out here
    // counts as gone, so PruneParents sees its earlier passes without a change of the lists.
    if (dropped && (reversed ? dropped->Locate(other, cell) : dropped->Locate(cell, other)))
      continue;
    out.Append(other);
  }
}

KyrCell* PublicOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

void CollectFacesBeyondEdges(KyrVqFace* face, KyrCellHashTable& out, KyrCellHashTable* edges) {
  KyrSubdFaceSurface* engine = face->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(engine) || !engine->CastToFaceSurface())
    KyrSubdBlockThrowInternalError();
  KyrGeometry* support = face->GetGeometry();
  KyrVqLocatedDomains* domains = engine->GetDomains();
  if (!domains) KyrSubdBlockThrowInternalError();
  KyrSubdFaceWalk::ForEachBoundaryEdge(*domains, [&](KyrSubdBoundingEdge* bounding) {
    KyrVqEdge* model = bounding ? bounding->GetVqEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    // With a filter table only the boundary edges in it are crossed; with a null one all are.
    if (edges && !edges->Locate(PublicOf(model))) return false;
    // The uses of the shared model edge lead across it: each live one on an edge curve belongs to
    // a loop, and the loop to the face it bounds. The starting face can turn up here as well and
    // is skipped by `other == face`.
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    for (int k = 0; k < uses.GetCount(); ++k) {
      KyrSubdEdge* use = uses[k];
      if (!use) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(use) || !use->CastToEdgeCurve()) continue;
      KyrVqLoop* loop = use->CastToBoundingEdge()->ReturnLoop();
      if (!loop) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* beyond = loop->RetrieveFace();
      if (!KyrSubdOccurence::IsLive(beyond)) continue;
      KyrVqFace* other = beyond->GetVqFace();
      if (!other || other == face || other->GetGeometry() == support) continue;
      if (KyrCell* itf = PublicOf(other)) out.Insert(itf);
    }
    return false;
  });
}

void CollectEdgesAtEnds(KyrVqEdge* edge, KyrCellHashTable& out, KyrCellHashTable* vertices) {
  KyrGeometry* support = edge->GetGeometry();
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  for (KyrVqVertex* vertex : ends) {
    if (!vertex) KyrSubdBlockThrowInternalError();
    if (vertices && !vertices->Locate(PublicOf(vertex))) continue;
    KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
    for (int k = 0; k < uses.GetCount(); ++k) {
      KyrSubdVertex* use = uses[k];
      if (!use) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(use)) continue;
      KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex();
      KyrSubdEdge* engine = bounding ? bounding->GetEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(engine) || !engine->CastToEdgeCurve()) continue;
      KyrVqEdge* model = engine->GetVqEdge();
      // An edge with several engine uses doesn't count as a neighbour here, nor does the starting
      // edge, which can be found again from its own vertices.
      if (!model || model == edge || model->GetSubdEdgesCount() > 1) continue;
      if (model->GetGeometry() == support) continue;
      if (KyrCell* itf = PublicOf(model)) out.Insert(itf);
    }
  }
}

}  // namespace

void CollectAdjacentCells(KyrCell* cell, KyrCellHashTable& out, KyrCellHashTable* edges,
                          KyrCellHashTable* vertices) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // A cell without support (outside any container) has no neighbour to compare with.
  if (!vq || !vq->GetGeometry()) return;
  // Faces are compared across their edges and edges across their vertices, so `edges` matters only
  // for a face and `vertices` only for an edge; another kind of cell adds nothing.
  if (KyrVqFace* face = vq->CastToFace())
    CollectFacesBeyondEdges(face, out, edges);
  else if (KyrVqEdge* edge = vq->CastToEdge())
    CollectEdgesAtEnds(edge, out, vertices);
}

void BuildAdjacencyPairs(const KyrCellHashTable& several, const CellHashTableAssocList& forward,
                         const CellHashTableAssocList& backward, KyrNewHashTable2Entries& pairs,
                         KyrCellHashTable* edges, KyrCellHashTable* vertices) {
  // 1. The images of the cells of several parents (a cell the simplification left stands for
  //    itself).
  KyrCellHashTable images;
  for (int i = 0; i < several.Size(); ++i) {
    KyrCell* cell = several.Get(i);
    KyrListPtrKyrCell after;
    AssociatedCells(forward, cell, after);
    if (after.Size() == 0) images.Insert(cell);
    for (int k = 1; k <= after.Size(); ++k) images.Insert(after[k]);
  }
  // 2. The images with their neighbours, and the adjacent pairs among them.
  KyrCellHashTable reached;
  KyrNewHashTable2Entries adjacent(4 * images.Size() + 1);
  for (int i = 0; i < images.Size(); ++i) {
    KyrCell* a = images.Get(i);
    reached.Insert(a);
    KyrCellHashTable around;
    CollectAdjacentCells(a, around, edges, vertices);
    for (int k = 0; k < around.Size(); ++k) {
      reached.Insert(around.Get(k));
      // The pair is stored one way, from image to neighbour; the reverse is added only if the
      // neighbour is an image itself.
      adjacent.Insert(a, around.Get(k));
    }
  }
  // 3. The origins of each reached cell, split by whether they have several parents.
  CellHashTableAssocList inSeveral(reached.Size() + 1);
  CellHashTableAssocList others(reached.Size() + 1);
  for (int i = 0; i < reached.Size(); ++i) {
    KyrCell* b = reached.Get(i);
    KyrListPtrKyrCell origins;
    AssociatedCells(backward, b, origins);
    // A cell the simplification didn't report is its own origin; otherwise its link to the
    // operation's journal would be missing.
    if (origins.Size() == 0) origins.Append(b);
    for (int k = 1; k <= origins.Size(); ++k) {
      if (several.Locate(origins[k]))
        inSeveral.AddAssoc(b, origins[k]);
      else
        others.AddAssoc(b, origins[k]);
    }
  }
  // 4. Pairs of origins of adjacent images, one of several parents at least.
  for (int i = 0; i < adjacent.Size(); ++i) {
    auto* x = static_cast<KyrCell*>(adjacent.GetFirst(i));
    auto* y = static_cast<KyrCell*>(adjacent.GetSecond(i));
    KyrListPtrKyrCell mx, ox, my, oy;
    AssociatedCells(inSeveral, x, mx);
    AssociatedCells(others, x, ox);
    AssociatedCells(inSeveral, y, my);
    AssociatedCells(others, y, oy);
    // If x comes from M and O and y from N and Q, with M and N of several parents, the pairs are
    // (M, N), (M, Q) and (O, N). (O, Q) is left out, as neither has parents to prune.
    for (int u = 1; u <= mx.Size(); ++u) {
      for (int w = 1; w <= my.Size(); ++w) pairs.Insert(mx[u], my[w]);
      for (int w = 1; w <= oy.Size(); ++w) pairs.Insert(mx[u], oy[w]);
    }
    for (int u = 1; u <= ox.Size(); ++u)
      for (int w = 1; w <= my.Size(); ++w) pairs.Insert(ox[u], my[w]);
  }
}

bool PruneParents(KyrCellHashTable& several, const CellHashTableAssocList& forward,
                  const CellHashTableAssocList& backward, const KyrNewHashTable2Entries& adjacent,
                  KyrNewHashTable2Entries& dropped) {
  KyrListPtrKyrCell dropChildren, dropParents, settled;
  for (int i = 0; i < several.Size(); ++i) {
    KyrCell* m = several.Get(i);
    KyrListPtrKyrCell parents;
    AssociatedCells(backward, m, parents, &dropped);
    if (parents.Size() <= 1) continue;
    // A score tells how free a parent is to stay: 2 when none of its children lies next to m, 1
    // when each adjacent one has further parents, 0 when an adjacent child has it as only parent.
    // Index 0 is spare, as the lists are 1-based.
    std::vector<int> scores(parents.Size() + 1, 2);
    int best = 0;
    for (int p = 1; p <= parents.Size(); ++p) {
      KyrListPtrKyrCell children;
      AssociatedCells(forward, parents[p], children, &dropped, true);
      for (int c = 1; c <= children.Size() && scores[p] > 0; ++c) {
        if (!adjacent.Locate(m, children[c])) continue;
        KyrListPtrKyrCell ofChild;
        AssociatedCells(backward, children[c], ofChild, &dropped);
        // A 0 can't get worse, so it ends the loop over the children; a 1 may still fall to 0 at a
        // later child.
        scores[p] = ofChild.Size() == 1 ? 0 : 1;
      }
      if (scores[p] > best) best = scores[p];
    }
    int kept = 0;
    for (int p = 1; p <= parents.Size(); ++p) {
      // Keeping the best score, not a fixed one, leaves at least one parent. Scores 2, 1, 0 keep
      // the first alone and settle m; 1, 1, 0 keep two, so m stays for another pass; 1, 1 drop
      // nothing.
      if (scores[p] == best) {
        ++kept;
        continue;
      }
      dropChildren.Append(m);
      dropParents.Append(parents[p]);
    }
    if (kept < 2) settled.Append(m);
  }
  if (dropChildren.Size() != dropParents.Size()) KyrSubdBlockThrowInternalError();
  // The drops wait until each cell is scored, so the outcome of a pass doesn't depend on table
  // order, and `several` isn't changed while it is walked.
  for (int i = 1; i <= dropChildren.Size(); ++i) dropped.Insert(dropChildren[i], dropParents[i]);
  for (int i = 1; i <= settled.Size(); ++i) several.Remove(settled[i]);
  return dropChildren.Size() > 0;
}

void ApplyDroppedLinks(const KyrNewHashTable2Entries& dropped, KyrOrxJournalList* journal,
                       const KyrListPtrOf<KyrOrxJournalItem>& items, KyrCellHashTable& lost) {
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= items.Size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& children = item->GetLastObjs();
    // Items of these kinds always carry both lists: one without is a broken journal.
    if (parents.Size() == 0) KyrOrxFatalError("AssertionFailed:Parents");
    if (children.Size() == 0) KyrOrxFatalError("AssertionFailed:Children");
    bool touched = false;
    for (int c = 1; c <= children.Size() && !touched; ++c)
      for (int p = 1; p <= parents.Size() && !touched; ++p)
        touched = dropped.Locate(children[c], parents[p]);
    if (!touched) continue;
    // Copies: the new items are written into the journal that holds this one.
    const KyrListPtrKyrIOrxObject oldParents = parents;
    const KyrListPtrKyrIOrxObject oldChildren = children;
    for (int p = 1; p <= oldParents.Size(); ++p) {
      // An item with parents P1, P2 and children C1, C2 and the dropped link (C1, P1) becomes P1
      // to C2 and P2 to C1, C2. New items carry one parent each, or links between all parents and
      // all children would bring the dropped one back.
      KyrListPtrKyrIOrxObject remaining;
      for (int c = 1; c <= oldChildren.Size(); ++c)
        if (!dropped.Locate(oldChildren[c], oldParents[p])) remaining.Append(oldChildren[c]);
      // A parent with no child left in this item goes to `lost` instead of a new item, if it is a
      // cell.
      if (remaining.Size() > 0) {
        KyrListPtrKyrIOrxObject one;
        one.Append(oldParents[p]);
        journal->ReportUnspecModify(one, remaining);
      } else if (auto* cell = dynamic_cast<KyrCell*>(oldParents[p])) {
        lost.Insert(cell);
      }
    }
    // The old item is switched off once its replacements are written; leaving it active would keep
    // the dropped links in the journal.
    item->SetActiveMode(0);
  }
}

void RefineJournalForSelectability(KyrOrxJournalList* journal, KyrBody* body,
                                   KyrCellHashTable& lost, KyrOrxJournalList* simplification,
                                   KyrCellHashTable* edges, KyrCellHashTable* vertices) {
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  (void)body;
  // 1. The changes of the operation's journal.
  KyrListPtrOf<KyrOrxJournalItem> items;
  KyrListPtrKyrOrxJournal elements;
  CollectChangeItems(journal, items, elements);
  // No change, or further down no child with several parents, means nothing to prune;
  // `simplification` may then be null without an error.
  if (items.Size() == 0) return;

  // 2. The cells named as the child of several parents.
  std::unique_ptr<CellHashTableAssocList> forward, backward;
  FillLists(elements, forward, backward);
  if (!forward || !backward) return;
  KyrCellHashTable several;
  for (int i = 0; i < backward->Size(); ++i) {
    KyrCell* child = backward->GetItem(i);
    KyrListPtrKyrCell parents;
    AssociatedCells(*backward, child, parents);
    // Parents are counted once each, so a link reported by two items doesn't by itself make a cell
    // one of several parents.
    if (parents.Size() > 1) several.Insert(child);
  }
  if (several.Size() == 0) return;

  // 3. Which of their parents live on beside them, from the simplification's adjacency.
  KyrNewHashTable2Entries adjacent(10 * several.Size());
  {
    if (!simplification) KyrSubdBlockThrowInternalError(0x2000d);
    KyrListPtrOf<KyrOrxJournalItem> simplifItems;
    KyrListPtrKyrOrxJournal simplifElements;
    CollectChangeItems(simplification, simplifItems, simplifElements);
    std::unique_ptr<CellHashTableAssocList> after, before;
    FillLists(simplifElements, after, before);
    if (!after || !before) KyrSubdBlockThrowInternalError(0x2000d);
    BuildAdjacencyPairs(several, *after, *before, adjacent, edges, vertices);
  }
  KyrNewHashTable2Entries dropped(several.Size());
  // A dropped link can leave a neighbour with a single parent, which lowers that parent's score
  // from 1 to 0 in the next pass. The loop ends because each pass that returns true drops links
  // not dropped before, and their number is finite.
  while (PruneParents(several, *forward, *backward, adjacent, dropped)) {
  }
  if (dropped.Size() > 0) ApplyDroppedLinks(dropped, journal, items, lost);
}
