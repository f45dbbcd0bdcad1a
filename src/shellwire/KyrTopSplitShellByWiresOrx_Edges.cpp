// Edge procedures of the split of a shell by wires: the merge of edge chains in a face, the
// replacement of edges by their images after a journalled step, the counting and hashing of the
// per-wire edge arrays, the search of the wire a prolongation continues, the re-merging of result
// shells across prolongations, and the relative orientation of an engine edge.

#include <vector>

#include "CellHashTableAssocList.h"
#include "EdgeOrientationTable.h"
#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// The model edge of the engine edge `content`, checked: live, with a class that is an edge with
// both vertices.
KyrVqEdge* CheckedEdgeOf(KyrSubdOccurence* content) {
  if (!content) KyrSubdBlockThrowInternalError();
  // Liveness is tested before GetClass, so a dead engine edge is stopped before anything is read
  // from it.
  if (!KyrSubdOccurence::IsLive(content)) KyrSubdBlockThrowInternalError();
  auto* edge = dynamic_cast<KyrVqEdge*>(content->GetClass());
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  return edge;
}

// 1, -1 or 0 for the engine orientation answers 1, -1 and 2; any other is the internal error.
int SignOf(int answer) {
  // The engine's 2 becomes 0 so that it can be used as a factor: in a product of signs it cancels
  // the result instead of doubling it.
  if (answer == 1) return 1;
  if (answer == -1) return -1;
  if (answer == 2) return 0;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

// Finds the vertices of the face where exactly two mergeable edges meet, links those edges in
// pairs, and lets MergeEdgeChainOfFace merge each connected chain. Working on whole chains rather
// than on single pairs matters because an edge can be mergeable at both of its ends. A face
// without lower-dimensional contents is left alone.
void KyrTopSplitShellByWiresOrx::SimplifyVerticesOfFace(KyrVqBody* body, KyrSubdOccurence* face,
                                                        KyrAdaptiveHashTable* edgeSet,
                                                        KyrOrxJournalList* journal) {
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents();
  const int count = contents ? contents->GetCount() : 0;
  if (count == 0) return;

  // Maps each vertex to the engine edges of this face that end there, so the number of associated
  // elements tells how many edge ends meet at the vertex within the face.
  HashTableAssocList vertices(3 * count);
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    KyrVqEdge* edge = CheckedEdgeOf(content);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    vertices.AddAssoc(start, content);
    vertices.AddAssoc(end, content);
  }

  HashTableAssocList pairs(vertices.Size() / 2 + 1);
  for (int v = 0; v < vertices.Size(); ++v) {
    void* vertex = vertices.Get(v);
    KyrListPtrOrxVoid* at = vertices.GetAllAssocElems(vertex);
    // Only a vertex with exactly two entries can disappear. One entry leaves nothing to merge
    // with, and with three or more the vertex is a branching point that has to stay.
    if (!at || at->Size() != 2) continue;
    auto* e1 = static_cast<KyrSubdOccurence*>((*at)[1]);
    auto* e2 = static_cast<KyrSubdOccurence*>((*at)[2]);
    auto* edge1 = dynamic_cast<KyrVqEdge*>(e1->GetClass());
    auto* edge2 = dynamic_cast<KyrVqEdge*>(e2->GetClass());
    if (!edge1 || !edge2) KyrSubdBlockThrowInternalError();
    // When a set is given, both edges must belong to it; a null set puts no restriction on the
    // edges.
    if (edgeSet && (!edgeSet->Locate(edge1) || !edgeSet->Locate(edge2))) continue;
    auto* s1 = dynamic_cast<KyrSubdEdge*>(e1);
    auto* s2 = dynamic_cast<KyrSubdEdge*>(e2);
    if (!s1 || !s2) KyrSubdBlockThrowInternalError();
    // Both the curve in the face and the edge curve must be the same objects for the two edges.
    // Equal geometry held by different objects is not enough, and the vertex then stays.
    if (s1->ReturnPCurve() != s2->ReturnPCurve() || edge1->GetCurve() != edge2->GetCurve())
      continue;
    // The link is stored both ways so that a chain can be walked from any of its members. For a,
    // b, c joined at two vertices the table gets a to b, b to a, b to c and c to b, and starting
    // from a reaches all three.
    pairs.AddAssoc(e1, e2);
    pairs.AddAssoc(e2, e1);
  }

  KyrAdaptiveHashTable visited(pairs.Size() * 3 / 2);
  for (int k = 0; k < pairs.Size(); ++k) {
    auto* key = static_cast<KyrSubdOccurence*>(pairs.Get(k));
    // Each member of a chain is a key of pairs, so the same chain comes up several times. The
    // closure call receives visited to mark what it gathers; without that mark a chain of three
    // would be merged again from its second and third edges.
    if (!key || visited.Locate(key)) continue;
    KyrSubdArrayOccurenceP chain(4);
    CollectAssociatedClosure(pairs, chain, key, visited);
    MergeEdgeChainOfFace(body, face, chain, journal);
  }
}

// Edges without images stay where they are; the others leave the array and their images go to its
// end. If b has images b1 and b2, {a, b, c} becomes {a, c, b1, b2}, so callers cannot rely on the
// order of the edges afterwards. fill, when given, collects the images added, and exclude bars
// images from being added.
void KyrTopSplitShellByWiresOrx::ReplaceEdgesByImages(CellHashTableAssocList& list,
                                                      KyrSubdArrayVqEdgeP& array,
                                                      KyrAdaptiveHashTable* fill,
                                                      KyrAdaptiveHashTable* exclude) {
  // Changes are collected first and applied after the loop, since changing array while it is being
  // read would shift its indices and could send new images through the table again.
  KyrSubdArrayVqEdgeP removed, added;
  for (int i = 0; i < array.GetCount(); ++i) {
    KyrVqEdge* edge = array[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrCell images;
    list.GetAllAssocCells(static_cast<KyrEdge*>(edge->GetInterface()), images, -1);
    if (images.Size() == 0) continue;
    removed.Add(edge);
    for (int k = 1; k <= images.Size(); ++k) {
      if (!images[k]) continue;
      KyrVqEdge* image = KyrOrxTopologyImpl::GetImplementVqEdge(images[k]);
      if (!image) KyrSubdBlockThrowInternalError();
      // The edge is already in removed at this point, so an edge whose images are all excluded
      // disappears without a replacement.
      if (exclude && exclude->Locate(image)) continue;
      // An image shared by several edges of the array, as after a merge, is added only once.
      added.FindOrAdd(image);
    }
  }
  // Removal comes before addition, so an edge that is listed as its own image is taken out and
  // then put back rather than lost.
  for (int i = 0; i < removed.GetCount(); ++i) array.Remove(removed[i]);
  for (int i = 0; i < added.GetCount(); ++i) {
    if (!added[i]) KyrSubdBlockThrowInternalError();
    array.Add(added[i]);
    if (fill) fill->Insert(added[i]);
  }
}

// The wires must be treated before the prolongations: their images fill the set that the second
// pass uses as its exclusion. An image claimed by both families thus ends up in the wire arrays
// only.
void KyrTopSplitShellByWiresOrx::UpdateEdgeArraysThroughJournal(
    CellHashTableAssocList& list, KyrSubdArrayArrayVqEdgePP* WireEdges,
    KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges) {
  KyrAdaptiveHashTable images(list.Size() * 3 / 2);
  if (WireEdges)
    for (int i = 0; i < WireEdges->GetCount(); ++i) {
      // Each wire must have an array, while a missing prolongation array is simply skipped.
      if (!(*WireEdges)[i]) KyrSubdBlockThrowInternalError();
      ReplaceEdgesByImages(list, *(*WireEdges)[i], &images, nullptr);
    }
  if (ExtrapolationEdges)
    for (int i = 0; i < ExtrapolationEdges->GetCount(); ++i)
      if ((*ExtrapolationEdges)[i])
        ReplaceEdgesByImages(list, *(*ExtrapolationEdges)[i], nullptr, &images);
}

// Carries both the edge arrays and the wire codes over one journalled step, using a single forward
// table for the two. Codes are copied to the images and the entries of the old edges remain in
// codes, so the table may hold keys that are no longer in any array.
void KyrTopSplitShellByWiresOrx::PropagateWireCodesThroughJournal(
    KyrOrxJournalList* journal, KyrSubdArrayArrayVqEdgePP* WireEdges,
    KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges, HashTableAssocIntList& codes) {
  CellHashTableAssocList* forward = nullptr;
  CellHashTableAssocList::FillFromJournal(journal, &forward, nullptr, false);
  if (!forward) KyrSubdBlockThrowInternalError();
  try {
    UpdateEdgeArraysThroughJournal(*forward, WireEdges, ExtrapolationEdges);
    // The keys held now: the codes added below go to images, which are keys of their own.
    const int keys = codes.Size();
    for (int k = 0; k < keys; ++k) {
      auto* edge = static_cast<KyrVqEdge*>(codes.GetKey(k));
      if (!edge) continue;
      KyrListPtrKyrCell images;
      forward->GetAllAssocCells(static_cast<KyrEdge*>(edge->GetInterface()), images, -1);
      if (images.Size() == 0) continue;
      KyrRawCollint values;
      // All codes of the edge are read once and given to each of its images, so an edge split in
      // two passes its full list to both halves.
      codes.GetInts(edge, values);
      for (int i = 1; i <= images.Size(); ++i) {
        if (!images[i]) continue;
        KyrVqEdge* image = KyrOrxTopologyImpl::GetImplementVqEdge(images[i]);
        if (!image) KyrSubdBlockThrowInternalError();
        codes.AddInts(image, values);
      }
    }
  } catch (...) {
    delete forward;
    throw;
  }
  delete forward;
}

// Null families and null inner arrays count as zero. An edge held by two arrays is counted twice,
// which makes the total an upper bound on distinct edges and suitable for sizing a hash table.
int KyrTopSplitShellByWiresOrx::CountEdges(KyrSubdArrayArrayVqEdgePP* family) {
  int count = 0;
  if (family)
    for (int i = 0; i < family->GetCount(); ++i)
      if ((*family)[i]) count += (*family)[i]->GetCount();
  return count;
}

int KyrTopSplitShellByWiresOrx::CountEdgesOfBothFamilies(KyrSubdArrayArrayVqEdgePP* first,
                                                         KyrSubdArrayArrayVqEdgePP* second) {
  return CountEdges(first) + CountEdges(second);
}

void KyrTopSplitShellByWiresOrx::InsertEdges(KyrAdaptiveHashTable& set,
                                             KyrSubdArrayArrayVqEdgePP* family) {
  if (!family) return;
  for (int i = 0; i < family->GetCount(); ++i) {
    KyrSubdArrayVqEdgeP* inner = (*family)[i];
    if (!inner) continue;
    for (int k = 0; k < inner->GetCount(); ++k)
      if ((*inner)[k]) set.Insert((*inner)[k]);
  }
}

void KyrTopSplitShellByWiresOrx::InsertEdgesOfBothFamilies(KyrAdaptiveHashTable& set,
                                                           KyrSubdArrayArrayVqEdgePP* first,
                                                           KyrSubdArrayArrayVqEdgePP* second) {
  InsertEdges(set, first);
  InsertEdges(set, second);
}

// Appends the zero-based positions of the arrays holding the element and does not clear indices
// first, so results of earlier calls are kept.
void KyrTopSplitShellByWiresOrx::FindArraysContaining(KyrVqEdge* element,
                                                      KyrSubdArrayArrayVqEdgePP* family,
                                                      KyrRawCollint& indices) {
  if (!family) return;
  for (int i = 0; i < family->GetCount(); ++i) {
    KyrSubdArrayVqEdgeP* inner = (*family)[i];
    if (inner && inner->Find(element) >= 0) indices.Append(i);
  }
}

// Looks for the one wire that touches an end of the given wire, and returns the edge at the
// extremity of that other wire. side receives 0 when the contact is at the start of the given wire
// and 1 when it is at its end. Both output pointers are optional, and the result can be null even
// when a wire was found.
KyrVqEdge* KyrTopSplitShellByWiresOrx::FindProlongedWire(KyrVqWire* wire, int32_t* side,
                                                         KyrVqWire** continued) {
  if (!wire) KyrSubdBlockThrowInternalError();
  KyrVqVertex* start = wire->GetStartVertex();
  KyrVqVertex* end = wire->GetEndVertex();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqWireP atStart(2), atEnd(2);
  start->RetrieveIncidentWires(&atStart, wire);
  end->RetrieveIncidentWires(&atEnd, wire);
  // A prolongation must have one free end. Contact at both ends would leave it undecided which
  // wire is continued, so it is refused.
  if (atStart.GetCount() > 0 && atEnd.GetCount() > 0) KyrSubdBlockThrowInternalError();
  KyrVqWire* other = nullptr;
  KyrSubdBoundingEdge* extremity = nullptr;
  int32_t s = 0;
  if (atStart.GetCount() == 1) {
    other = atStart[0];
    KyrSubdBoundingEdge* first = other ? other->GetFirstEdge() : nullptr;
    // Contact at the start takes the edge that precedes the first one in the edge domain of the
    // other wire; contact at the end takes that first edge itself.
    extremity = first ? first->GetPreviousInEdgeDomain() : nullptr;
    s = 0;
  } else if (atEnd.GetCount() == 1) {
    other = atEnd[0];
    extremity = other ? other->GetFirstEdge() : nullptr;
    s = 1;
  } else {
    // Reached when no wire touches either end, or when several touch the same end, since each
    // branch asks for exactly one.
    KyrSubdBlockThrowInternalError();
  }
  if (side) *side = s;
  if (continued) *continued = other;
  return extremity ? extremity->GetVqEdge() : nullptr;
}

// Multiplies three signs: edge curve against curve, model edge against its geometry, and engine
// edge against its domain. With a = -1, b = 1 and f = -1 the result is 1, two reversals cancelling
// out.
int KyrTopSplitShellByWiresOrx::ComputeEdgeOrientation(KyrSubdEdge* edge) {
  if (!edge || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = edge->GetVqEdge();
  KyrCurve* curve = edge->RetrieveCurve();
  KyrEdgeCurve* edgeCurve = model ? model->GetCurve() : nullptr;
  if (!model || !curve || !edgeCurve) KyrSubdBlockThrowInternalError();
  const int a = SignOf(edgeCurve->GetOrientation(curve));
  const int b = SignOf(model->GetGeometryOrientation());
  const int f = edge->GetOriVsEdgeDomain();
  // The undetermined domain orientation has to leave before the product, where 2 would act as a
  // number. An answer of 2 for either of the other two was turned into 0 by SignOf and gives 0
  // instead.
  if (f == 2) return 2;
  const int result = b * a * f;
  return result >= -1 && result <= 1 ? result : 2;
}

// Finds the edges that the disconnection made on the borders of the work shells, puts each into
// the same wire or prolongation arrays as the ancestor it comes from, and reports its creation in
// the work journal with the parents of that ancestor. The disconnection journal gives the descent,
// and the work journal tells from what the ancestors were created.
void KyrTopSplitShellByWiresOrx::RecordEdgesCreatedByDisconnection(
    KyrOrxJournalList* workJournal, KyrOrxJournalList* disconnectionJournal,
    KyrSubdArrayVqShellP& workShells, KyrSubdArrayArrayVqEdgePP* WireEdges,
    KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges, EdgeOrientationTable* orientations) {
  if (!workJournal || !workJournal->GetConfiguration()) KyrSubdBlockThrowInternalError();
  KyrAdaptiveHashTable created;
  KyrAdaptiveHashTable known(CountEdgesOfBothFamilies(WireEdges, ExtrapolationEdges) * 3 / 2);
  // The edges already held are noted before the search, so that only edges unknown to both
  // families are treated as new.
  InsertEdgesOfBothFamilies(known, WireEdges, ExtrapolationEdges);

  // The edges of the scars of the pieces that no wire or prolongation holds.
  for (int i = 0; i < workShells.GetCount(); ++i) {
    KyrVqShell* shell = workShells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) continue;
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    for (int c = 0; c < components.GetCount(); ++c) {
      KyrSubdComponentShell* component = components[c];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!KyrSubdOccurence::IsLive(skin)) continue;
      KyrSubdArrayEdgeCurveP& curves = skin->GetScar();
      for (int k = 0; k < curves.GetCount(); ++k) {
        KyrSubdEdgeCurve* curve = curves[k];
        if (!curve) KyrSubdBlockThrowInternalError();
        // Only scar curves with a live bounding face whose class is a model face are considered.
        KyrSubdBoundingFace* face = curve->RetrieveFace();
        if (!KyrSubdOccurence::IsLive(face) || !dynamic_cast<KyrVqFace*>(face->GetClass()))
          continue;
        KyrVqEdge* edge = curve->GetVqEdge();
        if (!edge) continue;
        KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
        // If the twin lies on the same skin, the skin is on both sides of the edge, which is then
        // interior to the piece and not part of its border.
        if (twin && twin->RetrieveShared() == skin) continue;
        // The same edge can be met from two shells; the hash table keeps it once, so it is
        // recorded once.
        if (!known.Locate(edge)) created.Insert(edge);
      }
    }
  }
  // Leaving here keeps both journals and all arrays untouched when the disconnection made no edge
  // of its own.
  if (created.Size() == 0) return;

  // Tass is called on the work journal before the table of creations is built from it, whereas the
  // disconnection journal is read below by the NoTass variant.
  workJournal->Tass();
  KyrOrxHashTableWithAssoc* creations = BuildCreatedEdgesTable(workJournal);
  CellHashTableAssocList* backward = nullptr;
  KyrOrxJournalList* result = nullptr;
  try {
    CellHashTableAssocList::FillFromJournal_NoTass(disconnectionJournal, nullptr, &backward, true);
    if (!backward) KyrSubdBlockThrowInternalError();
    result = new KyrOrxJournalList(workJournal->GetConfiguration());
    for (int n = 0; n < created.Size(); ++n) {
      auto* edge = static_cast<KyrVqEdge*>(created.Get(n));
      auto* cell = static_cast<KyrEdge*>(edge->GetInterface());
      // Ancestors are gathered over all generations, because the edge recorded as a creation in
      // the work journal may lie several steps back. The set also keeps an ancestor reached by two
      // paths from being handled twice.
      KyrAdaptiveHashTable ancestors;
      KyrListPtrKyrCell direct;
      backward->GetAllAssocCells(cell, direct, -1);
      for (int a = 1; a <= direct.Size(); ++a) {
        if (!direct[a]) continue;
        ancestors.Insert(direct[a]);
        CollectAssociatedCellsRecursively(direct[a], *backward, ancestors);
      }
      KyrListPtrKyrIOrxObject parents;
      for (int a = 0; a < ancestors.Size(); ++a) {
        auto* ancestor = static_cast<KyrCell*>(ancestors.Get(a));
        auto* item = static_cast<KyrOrxJournalItem*>(creations->LocateAssoc(ancestor));
        // An ancestor that the work journal does not record as created gives neither parents nor
        // arrays; only the recorded ones count.
        if (!item) continue;
        parents.Append(item->GetFirstObjs());
        KyrVqEdge* origin = KyrOrxTopologyImpl::GetImplementVqEdge(ancestor);
        if (!origin) KyrSubdBlockThrowInternalError();
        KyrSubdArrayArrayVqEdgePP holders(0);
        CollectArraysContaining(origin, WireEdges, ExtrapolationEdges, holders);
        // An ancestor created by the work must be held by at least one wire or prolongation.
        // Without a holder there would be no telling which wire the new edge belongs to.
        if (holders.GetCount() == 0) KyrSubdBlockThrowInternalError();
        for (int h = 0; h < holders.GetCount(); ++h) {
          if (!holders[h]) KyrSubdBlockThrowInternalError();
          // The new edge joins each array that holds the ancestor, so an ancestor common to two
          // wires passes the edge on to both.
          holders[h]->Add(edge);
        }
        if (orientations) RegisterAgainstAncestor(*orientations, edge, origin);
      }
      // An edge without any recorded ancestor gets no creation item, as there would be no parents
      // to report.
      if (parents.Size() > 0) result->ReportCreation(parents, cell);
    }
  } catch (...) {
    // Until the try block ends, the journal and both tables are still owned here. Afterwards the
    // journal goes to workJournal and only the two tables are deleted.
    delete result;
    delete backward;
    delete creations;
    throw;
  }
  workJournal->InsertJournal(result);
  delete backward;
  delete creations;
}

// Compares the vertices by identity to find the sense of the edge relative to its ancestor. An
// edge from V1 to V2 gets -1 against an ancestor from V2 to V1, and 1 against one from V1 to V2.
// An edge that does not have both vertices of the ancestor is an internal error, so this does not
// serve for a mere piece of the ancestor.
void KyrTopSplitShellByWiresOrx::RegisterAgainstAncestor(EdgeOrientationTable& orientations,
                                                         KyrVqEdge* edge, KyrVqEdge* ancestor) {
  KyrVqVertex *start = nullptr, *end = nullptr, *ancestorStart = nullptr, *ancestorEnd = nullptr;
  edge->GetVerticesImpl(&start, &end);
  ancestor->GetVerticesImpl(&ancestorStart, &ancestorEnd);
  int relative = 0;
  if (start == ancestorEnd && end == ancestorStart)
    relative = -1;
  else if (start == ancestorStart && end == ancestorEnd)
    relative = 1;
  else
    KyrSubdBlockThrowInternalError();
  // The new edge takes the ancestor's codes along every wire, turned by their relative sense.
  orientations.MergeFromEdge(edge, ancestor, relative);
}

// Where a prolongation edge separates two result shells, the second shell is poured into the first
// and disappears. shells, boundingEdges and shellEdges are parallel arrays under one index, so
// each merge must update them together. In an entry of boundingEdges, the slots below the number
// of wires go wire by wire, and the slot at that number is merged apart.
void KyrTopSplitShellByWiresOrx::MergeShellsAcrossExtrapolations(
    KyrGeoFactory* factory, KyrSubdArrayArrayVqEdgePP* WireEdges,
    KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges, KyrSubdArrayVqShellP* shells,
    KyrSubdArrayArrayArrayVqEdgePPP* boundingEdges, KyrSubdArrayArrayVqEdgePP* shellEdges) {
  if (!factory || !WireEdges || !ExtrapolationEdges || !shells || !boundingEdges || !shellEdges)
    KyrSubdBlockThrowInternalError();
  const int wires = WireEdges->GetCount();
  // With one shell or none there is nothing to merge.
  if (shells->GetCount() <= 1) return;
  for (int w = 0; w < ExtrapolationEdges->GetCount(); ++w) {
    KyrSubdArrayVqEdgeP* prolongation = (*ExtrapolationEdges)[w];
    if (!prolongation) continue;
    bool stop = false;
    for (int e = 0; e < prolongation->GetCount() && !stop; ++e) {
      KyrVqEdge* edge = (*prolongation)[e];
      KyrSubdArrayVqShellP around(2);
      if (edge) edge->RetrieveShells(&around);
      // An edge with fewer than two shells around it separates nothing.
      if (around.GetCount() < 2) continue;
      KyrVqShell* s0 = around[0];
      KyrVqShell* s1 = around[1];
      if (!s0 || !s1) continue;
      // Faces are numbered from 1. Each is added to the first shell with the orientation it had in
      // the second, so its side is kept; an orientation other than 1 or -1 is refused because it
      // could not be expressed by the boolean.
      for (int f = 1; f <= s1->GetNbFaces(); ++f) {
        short orientation = 0;
        auto* face = dynamic_cast<KyrVqFace*>(s1->GetCellImpl(f, &orientation));
        if (!face || (orientation != 1 && orientation != -1)) KyrSubdBlockThrowInternalError();
        s0->AddFace(face, orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      }
      const int i0 = shells->Find(s0);
      const int i1 = shells->Find(s1);
      if (i0 < 0 || i1 < 0) continue;
      KyrSubdArrayArrayVqEdgePP* r0 = i0 < boundingEdges->GetCount() ? (*boundingEdges)[i0] : nullptr;
      KyrSubdArrayArrayVqEdgePP* r1 = i1 < boundingEdges->GetCount() ? (*boundingEdges)[i1] : nullptr;
      if (!r0 || !r1) KyrSubdBlockThrowInternalError();
      for (int j = 0; j < wires; ++j) {
        KyrSubdArrayVqEdgeP* a = j < r0->GetCount() ? (*r0)[j] : nullptr;
        KyrSubdArrayVqEdgeP* b = j < r1->GetCount() ? (*r1)[j] : nullptr;
        if (a && b) {
          // An edge bounding both shells along the same wire has the merged shell on its two sides
          // and so no longer bounds it. With a = {e1, e2} and b = {e2, e3}, e2 goes to shellEdges
          // and a becomes {e1, e3}.
          KyrSubdArrayVqEdgeP aOnly, bOnly, common;
          SplitArraysByMembership(*a, *b, aOnly, bOnly, common);
          if (common.GetCount() == 0) {
            // No common edge means that all of them still bound the merged shell. Array b is only
            // copied from, and is deleted with the rest of r1 below.
            AppendArray(*a, *b);
            continue;
          }
          // The common edges are inside the merged shell; the others still bound it.
          if (!(*shellEdges)[i0]) (*shellEdges)[i0] = new KyrSubdArrayVqEdgeP(4);
          AppendArray(*(*shellEdges)[i0], common);
          a->Reset();
          AppendArray(*a, aOnly);
          AppendArray(*a, bOnly);
          // An array left empty is deleted and its slot set to null, so later merges see this wire
          // as not bounding the shell.
          if (a->GetCount() == 0) {
            delete a;
            (*r0)[j] = nullptr;
          }
        } else if (b) {
          (*r0)[j] = b;
          (*r1)[j] = nullptr;
        }
      }
      // The slot after the wires is simply concatenated, with no search for common edges. With
      // three wires, slots 0 to 2 are handled by the loop and slot 3 here.
      KyrSubdArrayVqEdgeP* a = wires < r0->GetCount() ? (*r0)[wires] : nullptr;
      KyrSubdArrayVqEdgeP* b = wires < r1->GetCount() ? (*r1)[wires] : nullptr;
      if (a && b) {
        AppendArray(*a, *b);
      } else if (b) {
        (*r0)[wires] = b;
        (*r1)[wires] = nullptr;
      }

      // The second shell can leave its container only now, after its faces have been read and its
      // index found.
      if (KyrOrxContainer* container = s1->GetContainer()) container->Remove(s1);
      // shellEdges may be shorter than the other two arrays, hence the test on its count. Removing
      // index i1 from all three keeps the later shells aligned.
      if (i1 < shellEdges->GetCount()) {
        delete (*shellEdges)[i1];
        shellEdges->RemoveByIndex(i1);
      }
      boundingEdges->RemoveByIndex(i1);
      shells->RemoveByIndex(i1);
      // Arrays handed over to r0 were replaced by null in r1, so this loop deletes only those
      // whose edges were copied. Without that replacement r0 would keep pointers to deleted
      // arrays.
      for (int j = 0; j < r1->GetCount(); ++j) delete (*r1)[j];
      delete r1;
      if (shells->GetCount() == 1) stop = true;
    }
  }
}
