/*
 * Declares to a substitute manager which cells and geometry of a body give way to identical ones
 * of a reference, then rebuilds the body from those substitutes. SubstituteLocally runs the first
 * half: it selects cells, pairs them with their counterparts and lets the geometry pairs found on
 * the way grow until they are declared. BuildSmartifiedBody runs the second half from the images
 * held by the manager, so the declarations must come first. Other functions prepare the local
 * region and the upward-link tables, which lead from a cell to what it bounds.
 */
#include "KyrSmartifyTools.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "HashTableAssocUpwardLinks.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrGeometricTypes.h"
#include "KyrOrxLinkQuery.h"
#include "KyrTopology.h"
#include "UpwardLinksManagerForSmartify.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "HashTableAssocList.h"
#include "KyrPoint.h"
#include "KyrSurface.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqLinkType.h"
#include "KyrSubdInternalError.h"
#include "KyrSubstituteManager.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopoVqMODEL_OperatorCleanUp.h"
#include "KyrVqBody.h"
#include "KyrVqVolume.h"

namespace {

constexpr unsigned int kGeometryType = 1;

}  // namespace

// The steps build on each other. SelectCellsToSubstitute adds self-associations to `same`, which
// DeclareIdenticalCells reads while it fills both pair tables. SubstituteEndPoints then consumes
// the point pairs and adds to `otherPairs`. CompleteGeometryPairs comes last because it declares
// what `otherPairs` has collected: a pair inserted after it would not reach the manager.
void KyrSmartifyTools::SubstituteLocally(KyrSubstituteManager* manager,
                                         KyrCompareTopoContext* context,
                                         UpwardLinksManagerForSmartifyList* upwardLinks,
                                         KyrRawCollPV* referenceUpwardTables,
                                         KyrAdaptiveHashTable& cellsToTreat,
                                         KyrAdaptiveHashTable& kept,
                                         KyrListPtrKyrCell& firstCellsOfIdenticalPairs,
                                         HashTableAssocList& same) {
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrAdaptiveHashTable bounding;
  AddBoundingCells(cellsToTreat, bounding);
  KyrAdaptiveHashTable toSubstitute;
  SelectCellsToSubstitute(upwardLinks, bounding, kept, firstCellsOfIdenticalPairs, same,
                          toSubstitute);
  DeclareCellsToTreat(manager, cellsToTreat, 0);

  // Each point or edge curve to the vertices and edges that lie on it.
  HashTableAssocList geometryTable(31);
  // SubstituteEndPoints starts from a point and needs the vertices on it, so the table is keyed by
  // geometry rather than by cell. Two vertices lying on the same point share one entry, and both
  // are then visited for that point's pair.
  for (int index = 0; index < bounding.Size(); ++index) {
    auto* cell = static_cast<KyrCell*>(bounding.Get(index));
    if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
      if (KyrOrxObject* point = vertex->GetPoint()) geometryTable.AddAssoc(point, cell);
    } else if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
      if (KyrOrxObject* curve = edge->GetCurve()) geometryTable.AddAssoc(curve, cell);
    }
  }
  KyrNewHashTable2Entries pointPairs(10 * toSubstitute.Size());
  KyrNewHashTable2Entries otherPairs(10 * toSubstitute.Size());
  DeclareIdenticalCells(toSubstitute, same, manager, pointPairs, otherPairs);
  SubstituteEndPoints(same, pointPairs, geometryTable, upwardLinks, referenceUpwardTables, kept,
                      context, manager, otherPairs);
  CompleteGeometryPairs(otherPairs, context, manager);
}

// The manager takes implementation objects, so each public cell is converted first. A cell without
// an implementation is reported and left out while the remaining ones are still declared.
void KyrSmartifyTools::DeclareCellsToTreat(KyrSubstituteManager* manager,
                                           KyrAdaptiveHashTable& cells, unsigned char flag) {
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int index = 0; index < cells.Size(); ++index) {
    KyrVqTopology* cell =
        KyrOrxTopologyImpl::GetImplementVqTopology(static_cast<KyrCell*>(cells.Get(index)));
    if (cell == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    manager->AddObjectToTreat(cell, flag);
  }
}

// With two different tables the walk goes down one level: a face brings its loops and edges, but
// the vertices of those edges come in only if the edges are in `cells` too. Passing the same table
// twice gives the whole closure, because Size() is read again on each turn.
void KyrSmartifyTools::AddBoundingCells(KyrAdaptiveHashTable& cells,
                                        KyrAdaptiveHashTable& output) {
  // Cells added to `output` while it is the input too are walked as well.
  for (int index = 0; index < cells.Size(); ++index) {
    auto* cell = static_cast<KyrCell*>(cells.Get(index));
    if (cell == nullptr) continue;
    output.Insert(cell);
    AddCellBoundaries(cell, output);
  }
}

// Adds the direct boundary only: loops and edges for a face, end vertices for an edge. A vertex or
// a volume has an implementation but matches neither branch, so it adds nothing and is not
// reported.
void KyrSmartifyTools::AddCellBoundaries(KyrCell* cell, KyrAdaptiveHashTable& output) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  if (impl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (KyrVqFace* face = impl->CastToFace()) {
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
      // A face domain that is not a loop, such as a vertex lying in the face, is passed over, so
      // its vertex does not enter the output from here.
      if (loop == nullptr) continue;
      output.Insert(loop->GetInterface());
      for (int use = 1; use <= loop->GetNbCellUses(); ++use) {
        if (KyrCell* edge = loop->GetCell(use)) output.Insert(edge);
      }
    }
  } else if (impl->CastToEdge()) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (edge == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (start) output.Insert(start);
    if (end) output.Insert(end);
  }
}

// Fills `output` from two sources: cells lying under a kept cell, which get themselves as
// substitute, and the first cells of identical pairs together with their boundaries. The boundary
// cells need no check here, since DeclareIdenticalCells skips a cell that has no association in
// `same`.
void KyrSmartifyTools::SelectCellsToSubstitute(UpwardLinksManagerForSmartifyList* upwardLinks,
                                               KyrAdaptiveHashTable& cells,
                                               KyrAdaptiveHashTable& kept,
                                               KyrListPtrKyrCell& firstCellsOfIdenticalPairs,
                                               HashTableAssocList& same,
                                               KyrAdaptiveHashTable& output) {
  // A cell under a cell kept unchanged keeps itself.
  for (int index = 0; upwardLinks && index < cells.Size(); ++index) {
    auto* cell = static_cast<KyrCell*>(cells.Get(index));
    if (cell == nullptr) continue;
    for (int entry = 1; entry <= upwardLinks->Size(); ++entry) {
      UpwardLinksManagerForSmartify* links = (*upwardLinks)[entry];
      // One table that links the cell up to a kept cell is enough. Leaving the loop there means
      // the self-association is requested once per cell, however many tables would confirm it.
      if (links == nullptr || !links->IsLinkedUpTo(cell, kept)) continue;
      same.AddAssoc(cell, cell);
      output.Insert(cell);
      break;
    }
  }
  for (int position = 1; position <= firstCellsOfIdenticalPairs.Size(); ++position) {
    KyrCell* cell = firstCellsOfIdenticalPairs[position];
    // The pairs may cover more than the region being treated. A first cell outside `cells` is
    // ignored, along with its whole boundary.
    if (cell == nullptr || !cells.Locate(cell)) continue;
    output.Insert(cell);
    AddCellBoundaries(cell, output);
  }
}

namespace {

// The geometry of a cell below dimension 3: the point of a vertex, the curve of an edge, the
// surface of a face; null otherwise. `isPoint` tells a vertex's point.
KyrOrxObject* GeometryOf(KyrCell* cell, bool& isPoint) {
  // Set on each path, so that a caller using one flag for several calls reads the kind of the last
  // cell asked about.
  isPoint = false;
  if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
    isPoint = true;
    return vertex->GetPoint();
  }
  if (auto* edge = dynamic_cast<KyrEdge*>(cell)) return edge->GetCurve();
  if (auto* face = dynamic_cast<KyrFace*>(cell)) return face->GetSurface();
  return nullptr;
}

}  // namespace

// Declares each selected cell's substitutes and derives geometry pairs from them. Points go to a
// table of their own because they need more work: replacing a point also changes the end points of
// the edges and faces that use it, which SubstituteEndPoints resolves. Curves and surfaces go
// straight to the other table.
void KyrSmartifyTools::DeclareIdenticalCells(KyrAdaptiveHashTable& cells, HashTableAssocList& same,
                                             KyrSubstituteManager* manager,
                                             KyrNewHashTable2Entries& pointPairs,
                                             KyrNewHashTable2Entries& otherPairs) {
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int index = 0; index < cells.Size(); ++index) {
    auto* e = static_cast<KyrCell*>(cells.Get(index));
    // A null list means that no counterpart is known for the cell. The loop below then does not
    // run, so the cell is left undeclared without a report.
    KyrListPtrOrxVoid* substitutes = e ? same.LocateAssoc(e) : nullptr;
    KyrVqTopology* eImpl = e ? KyrOrxTopologyImpl::GetImplementVqTopology(e) : nullptr;
    for (int j = 1; substitutes && j <= substitutes->Size(); ++j) {
      auto* r = static_cast<KyrCell*>((*substitutes)[j]);
      KyrVqTopology* rImpl = r ? KyrOrxTopologyImpl::GetImplementVqTopology(r) : nullptr;
      if (!eImpl || !rImpl) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      manager->SetSubstitute(eImpl, rImpl, 0, nullptr);
      // Volumes carry no geometry that GeometryOf could give, so the cell substitution declared
      // just above is all there is to do for them.
      if (eImpl->GetDimension() >= 3) continue;
      bool isPoint = false;
      KyrOrxObject* eGeometry = GeometryOf(e, isPoint);
      KyrOrxObject* rGeometry = GeometryOf(r, isPoint);
      if (!eGeometry || !rGeometry) continue;
      (isPoint ? pointPairs : otherPairs).Insert(eGeometry, rGeometry);
    }
  }
}

namespace {

// What the end-point walk of one vertex hands to each upward link it visits.
struct EndPointWalk {
  HashTableAssocList* same;
  KyrOrxObject* oldPoint;
  KyrOrxObject* newPoint;
  void* referenceTable;
  KyrAdaptiveHashTable* kept;
  KyrCompareTopoContext* context;
  KyrNewHashTable2Entries* otherPairs;
};

// Adapter between the C-style callback of the link walk and FindIdenticalEndPoint: the fixed data
// of the walk travels in `context`, while `linked` and `value` are the element above the vertex
// and the end point it uses there. The walk object lives on the caller's stack, so it is valid
// only during the visit.
void VisitEndPoint(void* context, KyrVqVertex* vertex, void*, void*, KyrVqTopology* linked,
                   KyrOrxObject* value, void*) {
  auto& walk = *static_cast<EndPointWalk*>(context);
  KyrSmartifyTools::FindIdenticalEndPoint(
      *walk.same, static_cast<KyrVertex*>(vertex->GetInterface()), walk.oldPoint, walk.newPoint,
      static_cast<KyrTopology*>(linked->GetInterface()), value, walk.referenceTable, *walk.kept,
      walk.context, *walk.otherPairs);
}

// The upward links of a vertex in a reference table, with the end points they use.
struct ReferenceLink {
  KyrVqTopology* upper;
  KyrOrxObject* endPoint;
};

void CollectReferenceLink(void* context, KyrVqVertex*, void*, void*, KyrVqTopology* linked,
                          KyrOrxObject* value, void*) {
  static_cast<std::vector<ReferenceLink>*>(context)->push_back({linked, value});
}

std::vector<KyrOrxObject*> BuiltOn(const KyrOrxObject* object) {
  std::vector<KyrOrxObject*> links;
  KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links);
  return links;
}

// Expands composite edge curves recursively until curves of other types remain. For an edge curve
// built on c1 and on another edge curve over c2 and c3, the leaves are c1, c2, c3 in that order.
// No set of visited curves is kept, so the built-on links must not form a cycle, and a curve
// reached twice is listed twice.
void LeafCurves(KyrOrxObject* curve, std::vector<KyrOrxObject*>& leaves) {
  if (!curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    leaves.push_back(curve);
    return;
  }
  for (KyrOrxObject* member : BuiltOn(curve)) LeafCurves(member, leaves);
}

}  // namespace

// For each pair of points, declares the point substitution, finds the vertices on the old point
// and visits the links above them in every upward table. Each visited link passes through
// FindIdenticalEndPoint, which adds the matching end-point pairs to `otherPairs`. The point pairs
// themselves are declared here and nowhere else in this path.
void KyrSmartifyTools::SubstituteEndPoints(HashTableAssocList& same,
                                           KyrNewHashTable2Entries& pointPairs,
                                           HashTableAssocList& geometryTable,
                                           UpwardLinksManagerForSmartifyList* upwardLinks,
                                           KyrRawCollPV* referenceUpwardTables,
                                           KyrAdaptiveHashTable& kept,
                                           KyrCompareTopoContext* context,
                                           KyrSubstituteManager* manager,
                                           KyrNewHashTable2Entries& otherPairs) {
  // The two collections are read with the same index below, entry by entry, so equal sizes are a
  // precondition. The implementation of the context is required as well, because the end-point
  // search reads its cached outcomes. If one of these is missing, nothing is declared, not even
  // the point pairs.
  if (manager == nullptr || upwardLinks == nullptr || referenceUpwardTables == nullptr ||
      referenceUpwardTables->Size() != upwardLinks->Size() || context == nullptr ||
      context->CastToImp() == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int index = 0; index < pointPairs.Size(); ++index) {
    auto* oldPoint = static_cast<KyrOrxObject*>(pointPairs.GetFirst(index));
    auto* newPoint = static_cast<KyrOrxObject*>(pointPairs.GetSecond(index));
    if (oldPoint == nullptr || newPoint == nullptr) continue;
    manager->SetSubstitute(oldPoint, newPoint, 0, nullptr);
    KyrListPtrOrxVoid* cells = geometryTable.LocateAssoc(oldPoint);
    for (int position = 1; cells && position <= cells->Size(); ++position) {
      auto* vertex = static_cast<KyrTopology*>((*cells)[position]);
      for (int entry = 1; entry <= upwardLinks->Size(); ++entry) {
        UpwardLinksManagerForSmartify* links = (*upwardLinks)[entry];
        if (links == nullptr) continue;
        EndPointWalk walk{&same, oldPoint, newPoint, (*referenceUpwardTables)[entry],
                          &kept, context, &otherPairs};
        links->VisitUpwardLinksOfVertex(vertex, oldPoint, newPoint, VisitEndPoint, &walk,
                                        nullptr);
      }
    }
  }
}

// Looks for the counterpart of `endPoint` from the strongest evidence to the weakest: an element
// that is kept pairs the end point with itself; otherwise links of the identical vertices in the
// reference are compared; only if these give nothing is the geometry of the new point searched.
// Every match found at the deciding stage is paired, so one end point can receive several
// counterparts.
void KyrSmartifyTools::FindIdenticalEndPoint(HashTableAssocList& same, KyrVertex* vertex,
                                             KyrOrxObject* oldPoint, KyrOrxObject* newPoint,
                                             KyrTopology* edgeOrVertexInFace,
                                             KyrOrxObject* endPoint, void* referenceUpwardTable,
                                             KyrAdaptiveHashTable& kept,
                                             KyrCompareTopoContext* context,
                                             KyrNewHashTable2Entries& otherPairs) {
  if (!vertex || !oldPoint || !newPoint || !edgeOrVertexInFace || !endPoint) return;
  KyrCompareTopoContextImp* imp = context ? context->CastToImp() : nullptr;
  if (imp == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  std::vector<KyrOrxObject*> found;
  // An element that stays in the result goes on using its present end point, so the point must map
  // to itself. No counterpart of the vertex is looked up in this case.
  if (kept.Locate(edgeOrVertexInFace)) {
    found.push_back(endPoint);
  } else if (KyrListPtrOrxVoid* sameVertices = same.LocateAssoc(vertex)) {
    KyrVqTopology* element = KyrOrxTopologyImpl::GetImplementVqTopology(edgeOrVertexInFace);
    UpwardLinksManagerForSmartify reference(
        nullptr, static_cast<HashTableAssocUpwardLinks*>(referenceUpwardTable));
    for (int position = 1; position <= sameVertices->Size(); ++position) {
      auto* x = static_cast<KyrTopology*>((*sameVertices)[position]);
      if (x == nullptr || KyrOrxTopologyImpl::GetImplementVqTopology(x) == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      std::vector<ReferenceLink> candidates;
      // Without a reference table the candidate list stays empty, both comparison loops do
      // nothing, and the decision falls to the geometric search further down.
      if (referenceUpwardTable) {
        reference.VisitUpwardLinksOfVertex(x, oldPoint, newPoint, CollectReferenceLink,
                                           &candidates, nullptr);
      }
      // Identical elements are not proof enough by themselves. A closed edge can meet one vertex
      // with both of its ends, so the two end points must also compare as the same before they are
      // paired.
      auto kernelSame = [&](KyrOrxObject* q) {
        return q && context->Compare_Kernel(endPoint->GetInterface(), q->GetInterface()) ==
                        Outcome_Same;
      };
      // `found` accumulates over all the identical vertices, so its size before this vertex is
      // what tells whether the cached outcomes gave a match here. If they did, the full comparison
      // is skipped for this vertex only.
      const size_t before = found.size();
      for (const ReferenceLink& link : candidates) {
        if (element && imp->GetCachedOutcome(element, link.upper) == Outcome_Same &&
            kernelSame(link.endPoint)) {
          found.push_back(link.endPoint);
        }
      }
      if (found.size() != before) continue;
      // No cached verdict: the full comparison of the elements decides.
      for (const ReferenceLink& link : candidates) {
        if (context->Compare(edgeOrVertexInFace,
                             link.upper->GetInterface()) == Outcome_Same &&
            kernelSame(link.endPoint)) {
          found.push_back(link.endPoint);
        }
      }
    }
  }
  if (found.empty()) {
    // The point does not change, so the end point lying on it can stay as it is and no candidate
    // is needed.
    if (oldPoint == newPoint) {
      found.push_back(endPoint);
    } else {
      std::vector<KyrOrxObject*> candidates;
      // The candidates are the members of the new point: the objects a macro point is built on, or
      // the leaf curves when the point is of the edge curve type. Another type is reported and
      // leaves the list empty.
      if (newPoint->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
        candidates = BuiltOn(newPoint);
      } else if (newPoint->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
        LeafCurves(newPoint, candidates);
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
      // Identity is tested before geometry. An end point that already belongs to the new point is
      // paired with itself alone, even if other members would also compare as the same.
      if (std::find(candidates.begin(), candidates.end(), endPoint) != candidates.end()) {
        found.push_back(endPoint);
      } else {
        for (KyrOrxObject* candidate : candidates) {
          if (context->Compare_Kernel(endPoint->GetInterface(), candidate->GetInterface()) ==
              Outcome_Same) {
            found.push_back(candidate);
          }
        }
      }
    }
  }
  // With no match the end point is reported and gets no pair from this call. Otherwise each match
  // is added to the pairs that CompleteGeometryPairs will extend and declare.
  if (found.empty()) KyrOrxnull(__FILE__, __LINE__);
  for (KyrOrxObject* point : found) otherPairs.Insert(endPoint, point);
}

// Works in two passes. The first walks down the built-on links of both sides and appends the pairs
// it derives, which the same loop then reaches because Size() is read again each time. The second
// declares the finished table, so that no pair is given to the manager before all of them are
// known.
void KyrSmartifyTools::CompleteGeometryPairs(KyrNewHashTable2Entries& otherPairs,
                                             KyrCompareTopoContext*,
                                             KyrSubstituteManager* manager) {
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Pairs added meanwhile are completed as well.
  for (int index = 0; index < otherPairs.Size(); ++index) {
    auto* a = static_cast<KyrOrxObject*>(otherPairs.GetFirst(index));
    auto* b = static_cast<KyrOrxObject*>(otherPairs.GetSecond(index));
    if (a == nullptr || b == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const std::vector<KyrOrxObject*> linksOfA = BuiltOn(a);
    const std::vector<KyrOrxObject*> linksOfB = BuiltOn(b);
    // Links of different counts cannot be matched by position. Only the derivation stops here: the
    // pair (a, b) stays in the table and is still declared by the second pass.
    if (linksOfA.size() != linksOfB.size()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // With several links on each side, an object may be the replacement at one position and the
    // replaced one at another. Pairing by position would then give substitutions that feed into
    // each other, so ResolvePairChains sorts them out. A single link, or an object paired with
    // itself, has no such conflict and is paired directly below.
    if (linksOfA.size() != 1 && a != b) {
      KyrListPtrKyrOrxObject first;
      KyrListPtrKyrOrxObject second;
      for (KyrOrxObject* link : linksOfA) first.Append(link);
      for (KyrOrxObject* link : linksOfB) second.Append(link);
      ResolvePairChains(first, second, otherPairs);
      continue;
    }
    for (size_t k = 0; k < linksOfA.size(); ++k) {
      if (linksOfA[k] && linksOfB[k] && linksOfA[k]->IsATypeOf(kGeometryType))
        otherPairs.Insert(linksOfA[k], linksOfB[k]);
    }
  }
  for (int index = 0; index < otherPairs.Size(); ++index) {
    auto* a = static_cast<KyrOrxObject*>(otherPairs.GetFirst(index));
    auto* b = static_cast<KyrOrxObject*>(otherPairs.GetSecond(index));
    if (a && b) manager->SetSubstitute(a, b, 0, nullptr);
  }
}

// Pairs the lists by position but shortens chains, where a target is itself replaced. For first =
// (p, q) and second = (q, r), the raw pairs are p to q and q to r; the result is p to r and q to
// itself. For the swap (p, q) and (q, p), both objects end up paired with themselves. A pair
// outside any chain is passed on unchanged.
void KyrSmartifyTools::ResolvePairChains(const KyrListPtrKyrOrxObject& first,
                                         const KyrListPtrKyrOrxObject& second,
                                         KyrNewHashTable2Entries& pairs) {
  if (first.Size() != second.Size()) KyrOrxnull(__FILE__, __LINE__);
  const int count = first.Size() < second.Size() ? first.Size() : second.Size();

  // M: each geometric object of the first list to its objects of the second, in order.
  std::vector<KyrOrxObject*> keys;
  std::unordered_map<KyrOrxObject*, std::vector<KyrOrxObject*>> targets;
  for (int k = 1; k <= count; ++k) {
    KyrOrxObject* a = first[k];
    if (a == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Sources of another type neither become keys nor produce pairs. Since a chain continues only
    // through keys, it also ends at such an object.
    if (!a->IsATypeOf(kGeometryType)) continue;
    KyrOrxObject* b = second[k];
    if (b == nullptr) continue;  // nothing to pair with
    // `keys` keeps the order of first appearance, because iterating over the unordered map would
    // make the order of the resulting pairs unpredictable. A target repeated for the same source
    // is stored once.
    auto found = targets.find(a);
    if (found == targets.end()) {
      keys.push_back(a);
      targets[a].push_back(b);
    } else if (std::find(found->second.begin(), found->second.end(), b) == found->second.end()) {
      found->second.push_back(b);
    }
  }
  auto isKey = [&](KyrOrxObject* object) { return targets.count(object) != 0; };

  KyrNewHashTable2Entries links;     // links of the chains followed
  KyrNewHashTable2Entries recorded;  // chain start to chain end, intermediates to themselves
  for (KyrOrxObject* x : keys) {
    // The list of x does not change during the walks (M is never modified).
    for (KyrOrxObject* y : targets[x]) {
      // A link already followed belongs to a chain that an earlier walk recorded. A target that is
      // not replaced itself starts no chain, so the last but one loop passes that pair on
      // directly.
      if (links.Locate(x, y) || !isKey(y)) continue;
      KyrOrxObject* previous = x;
      KyrOrxObject* current = y;
      bool recordedAny = false;
      bool abandoned = false;
      // A chain may loop back on itself without passing through x again: each object is
      // followed once, so that the walk always ends.
      std::unordered_set<KyrOrxObject*> followed{x};
      for (;;) {
        // The chain has returned to its start. If this happens before any step, x is its own
        // target: the walk is abandoned and the pair x to x is passed on as a direct one. After at
        // least one step it is a real cycle, and x is recorded against itself below.
        if (current == x) {
          abandoned = !recordedAny;
          break;
        }
        if (!followed.insert(current).second) break;
        links.Insert(previous, current);
        recorded.Insert(current, current);
        recordedAny = true;
        previous = current;
        // The previous object is a key at this point: y was tested before the walk and each later
        // object at the end of a turn. Its list therefore holds at least one target and back() is
        // defined. If it holds several, the chain continues through the last one.
        current = targets[previous].back();
        if (!isKey(current)) break;
      }
      if (abandoned) continue;
      // The walk leaves its last link unrecorded, so it is added here. Without it, the loop below
      // would also pass on the raw pair of the last intermediate object, next to the pair with
      // itself that was recorded for it.
      links.Insert(previous, current);
      recorded.Insert(x, current);
    }
  }
  for (KyrOrxObject* x : keys) {
    for (KyrOrxObject* y : targets[x]) {
      if (!links.Locate(x, y)) pairs.Insert(x, y);
    }
  }
  for (int index = 0; index < recorded.Size(); ++index) {
    pairs.Insert(recorded.GetFirst(index), recorded.GetSecond(index));
  }
}

// Gives each body its set of local scan cells and, except for the last one processed, an
// upward-link table. Results are stored at the body's own index even though the bodies are
// processed in another order, which is why both collections are first filled with null entries.
void KyrSmartifyTools::DistributeLocalScan(KyrListPtrKyrBody& bodies,
                                           KyrAdaptiveHashTable& replaceable,
                                           KyrRawCollPV& replaceableByBody,
                                           KyrAdaptiveHashTable& outsideReplaceable,
                                           KyrRawCollPV& upwardTablesByBody,
                                           KyrRawCollPV& localScanByBody) {
  const int n = bodies.Size();
  localScanByBody.RemoveAll();
  upwardTablesByBody.RemoveAll();
  for (int i = 1; i <= n; ++i) {
    localScanByBody.Append(nullptr);
    upwardTablesByBody.Append(nullptr);
  }
  // Bodies that already have their inverse-link cache come first: the last body taken keeps
  // its model links instead of a table of its own.
  std::vector<int> order;
  // The order must be fixed before any body is scanned, since CollectLocalScanCells creates
  // missing inverse caches and would change the answer to this test. If only body 2 of three has a
  // cache, the order is 2, 1, 3, and body 3 is the one left without a table.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 1; i <= n; ++i) {
      KyrVqBody* vq = bodies[i] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]) : nullptr;
      const bool cached = vq && vq->GetUpwardLinksBody() != nullptr;
      if (cached == (pass == 0)) order.push_back(i);
    }
  }
  for (size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    auto* ofBody = i <= replaceableByBody.Size()
                       ? static_cast<KyrAdaptiveHashTable*>(replaceableByBody[i])
                       : nullptr;
    if (ofBody == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    // The new set belongs to this function until the collection takes it, so an exception from the
    // scan has to delete it before going on.
    auto* scanned = new KyrAdaptiveHashTable;
    void* upward = nullptr;
    // A null address tells the scan to build no table. The entry of the last body in
    // `upwardTablesByBody` therefore stays null, and readers of that collection must expect it.
    const bool last = k + 1 == order.size();
    try {
      CollectLocalScanCells(bodies[i], replaceable, ofBody, outsideReplaceable, *scanned,
                            last ? nullptr : &upward);
    } catch (...) {
      delete scanned;
      throw;
    }
    localScanByBody[i] = scanned;
    upwardTablesByBody[i] = upward;
  }
}

// Works in two directions. It first goes down from the replaceable cells of this body to all the
// cells bounding them, then goes up from those cells to their neighbours, keeping the ones with
// fewer than two. Cells reached in the upward walk are tested in their turn, so the region can
// grow beyond the replaceable cells.
void KyrSmartifyTools::CollectLocalScanCells(KyrBody* body, KyrAdaptiveHashTable& replaceable,
                                             KyrAdaptiveHashTable* replaceableOfBody,
                                             KyrAdaptiveHashTable& outsideReplaceable,
                                             KyrAdaptiveHashTable& output, void** upwardTable) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (vq == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
  // Output is only accepted into an empty set and a null table pointer. A leftover from an earlier
  // call raises the internal error instead of being mixed with the new result or overwritten.
  if (output.Size() > 0 || (upwardTable && *upwardTable)) KyrSubdBlockThrowInternalError(0x2000d);
  // Activation: the cells of the body know it as their upward-link context.
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ActivateBody", 1);
  // The replaceable cells of this body with every cell bounding them.
  KyrAdaptiveHashTable scan;
  for (int k = 0; k < replaceable.Size(); ++k) {
    auto* cell = static_cast<KyrCell*>(replaceable.Get(k));
    KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
    // `replaceable` covers all the bodies. A cell whose upward-link context is another body is
    // left for the scan of that body, and this test depends on the activation done just before.
    if (impl && impl->GetUpwardLinksBody() == vq) scan.Insert(cell);
  }
  for (int k = 0; k < scan.Size(); ++k) {
    auto* cell = static_cast<KyrCell*>(scan.Get(k));
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
    // A cell without an implementation gets dimension 0, so the loop below starts at -1 and never
    // uses the null pointer. For a face the loop asks for edges and then vertices.
    const short dimension = impl ? impl->GetDimension() : 0;
    for (short d = static_cast<short>(dimension - 1); d >= 0; --d) {
      KyrListPtrKyrCell below;
      impl->GetAllCells(below, d);
      for (int j = 1; j <= below.Size(); ++j)
        if (below[j]) scan.Insert(below[j]);
    }
  }
  // Cells with two neighbours or more are inside the region; the others are its border.
  KyrAdaptiveHashTable cells;
  for (int k = 0; k < scan.Size(); ++k) cells.Insert(scan.Get(k));
  KyrListPtrKyrTopology keep;
  // CountNeighbourCells inserts the neighbours it meets into `cells`, so this loop also reaches
  // them: a vertex brings its edges, and an edge its faces. An edge between two faces counts 2 and
  // is dropped, an edge of a single face counts 1 and is output, and a face counts 0 and is output
  // as well.
  for (int k = 0; k < cells.Size(); ++k) {
    auto* cell = static_cast<KyrCell*>(cells.Get(k));
    const int neighbours = CountNeighbourCells(cell, cells);
    if (neighbours >= 2) continue;
    output.Insert(cell);
    if (replaceableOfBody == nullptr || !replaceableOfBody->Locate(cell))
      outsideReplaceable.Insert(cell);
    // Cells without a neighbour are the tops of the region, such as faces and free edges. They are
    // enough as starting points, since the table is filled with the links below them.
    if (upwardTable && neighbours == 0) keep.Append(cell);
  }
  if (upwardTable) {
    // Ten places are asked for per cell, with one cell as the minimum so that the size is never 0:
    // 7 cells give 70, and an empty region gives 10.
    const int size = 10 * (cells.Size() > 0 ? cells.Size() : 1);
    auto* table = new HashTableAssocUpwardLinks(size);
    table->AddLinksBelow(keep, size, 1);
    *upwardTable = table;
  }
}

namespace {

// The face above a loop or a vertex-in-face domain, through its upward links; null when none.
KyrVqTopology* FaceAbove(KyrVqTopology* domain) {
  const int count = domain->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    domain->GetUpwardLink(i, upper, link);
    if (upper == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    if (upper->CastToFace()) return upper;
  }
  return nullptr;
}

}  // namespace

// Counts the edges and faces directly above a vertex, or the faces above an edge, and inserts them
// into `set`. A cell of any other kind gives 0. CollectLocalScanCells walks the same set during
// the call, so the insertion is what moves its scan upward.
int KyrSmartifyTools::CountNeighbourCells(KyrCell* cell, KyrAdaptiveHashTable& set) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  if (impl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const bool isVertex = impl->CastToVertex() != nullptr;
  if (!isVertex && impl->CastToEdge() == nullptr) return 0;
  int count = 0;
  const int links = impl->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    impl->GetUpwardLink(i, upper, link);
    if (upper == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqTopology* neighbour = nullptr;
    if (isVertex && upper->CastToEdge()) {
      neighbour = upper;
    } else if (isVertex && upper->CastToVertexInFace()) {
      neighbour = FaceAbove(upper);
    } else if (!isVertex && upper->CastToLoop()) {
      neighbour = FaceAbove(upper);
    } else {
      // Links of other kinds, such as an edge's link to a wire, do not count. An edge that lies
      // only in a wire therefore has no neighbour.
      continue;
    }
    // Links are counted, not distinct cells: an edge that a loop uses on both sides has two links
    // to the same face and counts 2, so it is treated as interior. A loop with no face above it
    // counts too, although it adds nothing to the set.
    ++count;
    if (neighbour) set.Insert(neighbour->GetInterface());
  }
  return count;
}

// Builds one table for each set and appends it, so the tables match the sets by position when
// `tablesByBody` starts empty. A null set raises the internal error rather than being skipped,
// which would shift all the tables after it.
void KyrSmartifyTools::BuildUpwardLinksTables(KyrRawCollPV& setsByBody,
                                              KyrRawCollPV& tablesByBody) {
  for (int index = 1; index <= setsByBody.Size(); ++index) {
    auto* cells = static_cast<KyrAdaptiveHashTable*>(setsByBody[index]);
    if (cells == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    auto* table = new HashTableAssocUpwardLinks(10 * cells->Size());
    KyrListPtrKyrTopology topologies;
    for (int k = 0; k < cells->Size(); ++k)
      topologies.Append(static_cast<KyrTopology*>(cells->Get(k)));
    table->AddLinksBelow(topologies, 10 * cells->Size(), 1);
    tablesByBody.Append(table);
  }
}

namespace {

// The substitute of a cell: the public interface of its association's output, null when none.
KyrCell* SubstituteCellOf(KyrSubstituteManager* manager, KyrCell* cell) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  // The qualified name calls the base class function directly, without virtual dispatch to an
  // override in the manager's own class. An image that is not a topology is treated like a missing
  // one.
  auto* image = impl ? dynamic_cast<KyrVqTopology*>(manager->KyrSimplifyManager::ReadImage(impl))
                     : nullptr;
  return image ? static_cast<KyrCell*>(image->GetInterface()) : nullptr;
}

// A wire that takes a counterpart with as many edges: each engine edge of the counterpart whose
// orientation against its class is known and opposite to that of the source's engine edge at the
// same position is reversed (its end vertices exchanged) and takes the source edge's
// orientations against its class and its wire. Engine edges are only looked at where the wires
// hold them in chains; a compact or empty definition has none to reverse.
void ReverseOpposedEngineEdges(KyrDomain* source, KyrDomain* counterpart) {
  auto* from = dynamic_cast<KyrVqEdgeDomain*>(KyrOrxTopologyImpl::GetImplementVqDomain(source));
  auto* to = dynamic_cast<KyrVqEdgeDomain*>(KyrOrxTopologyImpl::GetImplementVqDomain(counterpart));
  if (!from || !to || from->GetDimension() != 1 || to->GetDimension() != 1) return;
  const int count = from->GetNbEdges();
  if (count != to->GetNbEdges()) return;
  KyrSubdBoundingEdge* a = from->GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* b = to->GetFirstEdgeNoExpand();
  for (int position = 0; position < count && a && b; ++position) {
    const KyrSubdBoolean ofSource = a->GetOriVsClass();
    const KyrSubdBoolean ofCounterpart = b->GetOriVsClass();
    const bool opposite = (ofSource == KyrSubdBooleanTrue && ofCounterpart == KyrSubdBooleanFalse) ||
                          (ofSource == KyrSubdBooleanFalse && ofCounterpart == KyrSubdBooleanTrue);
    if (opposite) {
      // Both ends are read before either is linked again. After LinkStart the original start could
      // no longer be obtained from the edge, and the exchange would lose it.
      KyrSubdBoundingVertex* start = b->GetStart();
      KyrSubdBoundingVertex* end = b->GetEnd();
      b->LinkStart(end);
      b->LinkEnd(start);
      b->SetOriVsClass(ofSource);
      b->SetOriVsEdgeDomain(a->GetOriVsEdgeDomain());
    }
    a = from->GetNextEdgeInDomain(a);
    b = to->GetNextEdgeInDomain(b);
  }
}

// The domains of `domains`, each replaced by an existing domain of the substitutes or rebuilt;
// null entries where neither gives one (reported).
std::vector<KyrDomain*> SubstituteDomains(KyrSoftwareConfiguration* configuration,
                                          KyrSubstituteManager* manager, KyrBody* target,
                                          const std::vector<KyrDomain*>& domains,
                                          bool& changed) {
  // All searches are done before anything is rebuilt. RebuildDomain creates domains from the same
  // substitute edges, and a search made after it could depend on those new domains instead of only
  // on the ones that existed before.
  std::vector<KyrDomain*> found(domains.size(), nullptr);
  for (size_t index = 0; index < domains.size(); ++index) {
    if (domains[index] == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domains[index]);
    // Faces and volumes give no candidate domain: only domains of edges are looked for.
    if (impl && impl->GetDimension() == 1)
      found[index] = KyrSmartifyTools::FindSubstituteEdgeDomain(manager, domains[index]);
  }
  std::vector<KyrDomain*> result(domains.size(), nullptr);
  changed = false;
  for (size_t index = 0; index < domains.size(); ++index) {
    if (domains[index] == nullptr) continue;
    result[index] = found[index] ? found[index]
                                 : KyrSmartifyTools::RebuildDomain(configuration, manager, target,
                                                                  domains[index]);
    if (result[index] == nullptr) KyrOrxnull(__FILE__, __LINE__);
    // A domain that could not be rebuilt is null and differs from its source, so it also sets
    // `changed`. The caller then builds a new parent instead of returning the old one as if
    // nothing had happened.
    if (result[index] != domains[index]) changed = true;
    if (result[index] && result[index] != domains[index])
      ReverseOpposedEngineEdges(domains[index], result[index]);
  }
  return result;
}

}  // namespace

// Creates the result in the factory of the source body and fills it from the images of the
// manager. Freezing comes last, once all the domains have been added. Null is returned if the
// manager, the implementation of the body or the factory is missing.
KyrBody* KyrSmartifyTools::BuildSmartifiedBody(KyrSoftwareConfiguration* configuration,
                                               KyrSubstituteManager* manager, KyrBody* body) {
  KyrVqBody* source = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrGeoFactory* factory = source ? source->GetFactory() : nullptr;
  if (manager == nullptr || factory == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* result = factory->CreateBody(0, nullptr);
  if (result == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  ActivateDomainsInAnotherBodyTool(body, result);
  RebuildDomainsOfBody(configuration, manager, body, result);
  // A frozen source gives a completed result; an open one is handed back as it is.
  if (source->IsFrozen()) result->Freeze();
  return result;
}

// Domains and locations are gathered in parallel vectors, and the result keeps the same positions,
// so each rebuilt domain gets the location of its source. A domain in which nothing is substituted
// is added to the target as the same object, not as a copy. One that could not be rebuilt is left
// out.
void KyrSmartifyTools::RebuildDomainsOfBody(KyrSoftwareConfiguration* configuration,
                                            KyrSubstituteManager* manager, KyrBody* source,
                                            KyrBody* target) {
  KyrVqBody* impl = source ? KyrOrxTopologyImpl::GetImplementVqBody(source) : nullptr;
  if (manager == nullptr || impl == nullptr || target == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  std::vector<KyrDomain*> domains;
  std::vector<short> locations;
  for (int index = 1; index <= source->GetNbDomains(); ++index) {
    short location = 0;
    domains.push_back(source->GetDomain(index, &location));
    locations.push_back(location);
  }
  bool changed = false;
  const std::vector<KyrDomain*> rebuilt =
      SubstituteDomains(configuration, manager, target, domains, changed);
  for (size_t index = 0; index < rebuilt.size(); ++index) {
    if (rebuilt[index]) target->AddDomain(rebuilt[index], locations[index]);
  }
}

// Collects the substitutes of all cells before creating anything, so a domain that turns out to be
// unchanged is returned itself and leaves no unused domain in the target. With RebuildVolume it
// forms a recursion: a domain of volumes rebuilds its volumes, which rebuild their shells, whose
// faces are looked up in the manager.
KyrDomain* KyrSmartifyTools::RebuildDomain(KyrSoftwareConfiguration* configuration,
                                           KyrSubstituteManager* manager, KyrBody* target,
                                           KyrDomain* domain) {
  KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (manager == nullptr || impl == nullptr || target == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  std::vector<KyrCell*> cells;
  std::vector<short> orientations;
  bool changed = false;
  for (int use = 1; use <= impl->GetNbCellUses(); ++use) {
    short orientation = 2;
    KyrCell* cell = impl->GetCell(use, &orientation);
    KyrCell* substitute = SubstituteCellOf(manager, cell);
    // Volumes may have no image of their own, so one found without a substitute is rebuilt from
    // its shells. For faces, edges and vertices a missing image is an error: it is reported, and
    // the original cell takes the place of the substitute.
    if (substitute == nullptr && impl->GetDimension() > 2)
      substitute = RebuildVolume(configuration, manager, target, cell);
    if (substitute == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      substitute = cell;
    }
    changed = changed || substitute != cell;
    cells.push_back(substitute);
    orientations.push_back(orientation);
  }
  if (!changed) return domain;
  KyrDomain* result =
      target->CreateDomain(impl->GetDimension(), impl->GetHighDimension(), impl->GetLocation());
  KyrVqDomain* resultImpl = result ? KyrOrxTopologyImpl::GetImplementVqDomain(result) : nullptr;
  if (resultImpl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (size_t index = 0; index < cells.size(); ++index)
    resultImpl->AddCell(cells[index], orientations[index]);
  return result;
}

// Builds a new volume only if one of its shells differs after substitution; otherwise the original
// volume is returned, which RebuildDomain recognises as unchanged. A shell that could not be
// rebuilt is missing from the new volume.
KyrCell* KyrSmartifyTools::RebuildVolume(KyrSoftwareConfiguration* configuration,
                                         KyrSubstituteManager* manager, KyrBody* target,
                                         KyrCell* volume) {
  KyrVqTopology* impl = volume ? KyrOrxTopologyImpl::GetImplementVqTopology(volume) : nullptr;
  KyrVqVolume* volumeImpl = impl ? impl->CastToVolume() : nullptr;
  if (manager == nullptr || volumeImpl == nullptr || target == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  std::vector<KyrDomain*> shells;
  if (const KyrVqLocatedDomains* domains = volumeImpl->GetDomains()) {
    for (int index = 0; index < domains->Size(); ++index)
      shells.push_back((*domains)[index] ? static_cast<KyrDomain*>((*domains)[index]->GetInterface())
                                         : nullptr);
  }
  bool changed = false;
  const std::vector<KyrDomain*> rebuilt =
      SubstituteDomains(configuration, manager, target, shells, changed);
  if (!changed) return volume;
  KyrCell* result = target->CreateCell(impl->GetDimension());
  KyrVqTopology* resultImpl = result ? KyrOrxTopologyImpl::GetImplementVqTopology(result) : nullptr;
  KyrVqVolume* resultVolume = resultImpl ? resultImpl->CastToVolume() : nullptr;
  if (resultVolume == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrDomain* shell : rebuilt) {
    if (shell) resultVolume->AddDomain(shell, 10);
  }
  return result;
}

// Finds an existing loop or wire that already joins the substitutes, so that it can be shared
// instead of rebuilt. It intersects the domains around each substitute edge: if the edges lie in
// {A, B}, {A} and {A, C}, only A remains and is then checked. Null means that none fits, and
// SubstituteDomains then rebuilds the domain.
KyrDomain* KyrSmartifyTools::FindSubstituteEdgeDomain(KyrSubstituteManager* manager,
                                                      KyrDomain* domain) {
  KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (manager == nullptr || impl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int uses = impl->GetNbCellUses();
  std::vector<KyrCell*> substitutes;
  std::vector<short> orientations;
  std::unique_ptr<KyrAdaptiveHashTable> candidates;
  for (int k = 1; k <= uses; ++k) {
    short orientation = 2;
    KyrCell* cell = impl->GetCell(k, &orientation);
    KyrVqTopology* cellImpl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
    KyrOrxObject* image = cellImpl ? manager->KyrSimplifyManager::ReadImage(cellImpl) : nullptr;
    auto* substituteImpl = dynamic_cast<KyrVqTopology*>(image);
    if (substituteImpl == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    auto* substitute = static_cast<KyrCell*>(substituteImpl->GetInterface());
    substitutes.push_back(substitute);
    orientations.push_back(orientation);
    auto found = std::make_unique<KyrAdaptiveHashTable>();
    GetEdgeDomainsOfEdge(substitute, *found);
    if (candidates) {
      // Keep the domains that every substitute so far lies in.
      auto kept = std::make_unique<KyrAdaptiveHashTable>();
      for (int c = 0; c < candidates->Size(); ++c) {
        if (found->Locate(candidates->Get(c))) kept->Insert(candidates->Get(c));
      }
      found = std::move(kept);
    }
    candidates = std::move(found);
    // Once the intersection is empty no later edge can refill it, so the search can stop here.
    if (candidates->Size() == 0) return nullptr;
  }
  // Several remaining domains leave the choice open, and a domain without cells gives no candidate
  // set at all. Neither case is settled by a guess.
  if (!candidates || candidates->Size() != 1) return nullptr;
  auto* candidate = static_cast<KyrDomain*>(candidates->Get(0));
  KyrVqDomain* candidateImpl = KyrOrxTopologyImpl::GetImplementVqDomain(candidate);
  // The intersection proves only that each substitute lies in the candidate. Equal numbers of uses
  // exclude a larger domain that contains these edges among others.
  if (candidateImpl == nullptr || candidateImpl->GetNbCellUses() != uses) return nullptr;
  // A wire may start anywhere along its substitute's first cell; any other domain must match
  // use by use.
  const int checked = impl->GetDimension() == 1 ? 1 : uses;
  for (int k = 1; k <= checked; ++k) {
    short orientation = 2;
    KyrCell* cell = candidateImpl->GetCell(k, &orientation);
    // The candidate must also begin with the first substitute in the same orientation. A loop with
    // the same edges that starts at another one is therefore refused and rebuilt.
    if (cell != substitutes[k - 1] || orientation != orientations[k - 1]) return nullptr;
  }
  return candidate;
}

// Collects the loops and wires above an edge through its upward links. Other cells give 0, while a
// null link raises the internal error. Domains being removed are skipped, so that they cannot be
// taken as substitutes.
int KyrSmartifyTools::GetEdgeDomainsOfEdge(KyrCell* cell, KyrAdaptiveHashTable& domains) {
  KyrVqTopology* impl = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  KyrVqEdge* edge = impl ? impl->CastToEdge() : nullptr;
  if (edge == nullptr) return 0;
  int count = 0;
  const int links = edge->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    edge->GetUpwardLink(i, upper, link);
    if (upper == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
    if (upper->IsBeingRemoved() || !(upper->CastToLoop() || upper->CastToWire())) continue;
    // The count grows only when Insert reports an addition, so it tells how many domains this call
    // added, not how many the set holds.
    if (domains.Insert(upper->GetInterface())) ++count;
  }
  return count;
}

KyrPointCollectorScan::KyrPointCollectorScan(KyrAdaptiveHashTable& target)
    : KyrScanTopo(997), target_(target) {
  SetUseUndeterminedSides(true);
  SetLowestKind(0, 2);
}

KyrPointCollectorScan::~KyrPointCollectorScan() = default;

// The acceptance callbacks do the collecting themselves and give the scan false each time. Here
// the vertex itself is stored, whereas the edge callback below stores the end data, so the target
// can hold objects of both kinds.
bool KyrPointCollectorScan::AcceptVertexOfVertexInFace(KyrVqVertexInFace*, KyrVqVertex* vertex) {
  if (vertex) target_.Insert(vertex);
  return false;
}

bool KyrPointCollectorScan::AcceptVertexOfEdge(KyrVqEdge*, KyrVqVertex*, short,
                                               KyrOrxObject* endData) {
  if (endData) target_.Insert(endData);
  return false;
}

// All topologies are added before the one Run, which fills `output` through the callbacks. Objects
// already in `output` are kept.
void KyrSmartifyTools::CollectPointsOfTopologies(KyrListPtrKyrTopology& topologies,
                                                 KyrAdaptiveHashTable& output) {
  KyrPointCollectorScan scan(output);
  for (int i = 1; i <= topologies.Size(); ++i) scan.AddTopology(topologies[i]);
  scan.Run();
}

// Starts at 4, above the dimension of any domain, so 4 is also the answer for a null body, an
// empty one or one without usable domains. Domains of dimensions 3 and 1 give 1.
short KyrSmartifyTools::GetLowestDomainDimension(KyrBody* body) {
  short lowest = 4;
  if (body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return lowest;
  }
  // Dimension 0 cannot be beaten, so the loop ends as soon as it is found.
  for (int i = 1; i <= body->GetNbDomains() && lowest >= 1; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqTopology* impl = domain ? KyrOrxTopologyImpl::GetImplementVqTopology(domain) : nullptr;
    if (impl == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (impl->GetDimension() < lowest) lowest = impl->GetDimension();
  }
  return lowest;
}
