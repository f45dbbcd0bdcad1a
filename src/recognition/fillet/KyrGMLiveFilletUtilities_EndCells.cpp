// The end cells of a fillet bone: at each end the edges where the fillet stops, or the vertex
// where its width vanishes.

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"

namespace {

// Finds where a fillet bone stops by trying a cascade of tests, from the most specific to a
// general fallback, and returning at the first one that gives an answer. Every test works from the
// same data: the chains where the bone meets each support, the outer boundary of the bone faces,
// and the longitudinal iso of each face. A test that finds nothing lets control fall through with
// chains that may have been extended, so the order of the steps matters. One overload of
// GetEndCells takes the cross-section direction of each face; the other derives it from the
// contact edges and then calls the first.
constexpr long kFailure = static_cast<long>(0x80004005);

// The kind of the p-curve of `edge` on `face` when it is a p-line of constant first (1) or
// second (2) parameter; 0 for another p-curve. `missing` is set for a null edge or p-curve.
int PLineKind(KyrEdge* edge, KyrFace* face, bool& missing) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrPCurve* pcurve = vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face)) : nullptr;
  if (pcurve == nullptr) {
    missing = true;
    return 0;
  }
  auto* line = dynamic_cast<KyrPLine*>(pcurve);
  if (line == nullptr) return 0;
  // Only the two end parameters are compared. A line from (0, 2) to (5, 2) has du = 5 and dv = 0,
  // so its second parameter is constant and the kind is 2. A slanted line, or one whose ends
  // coincide within epsilon, gives 0.
  const double du = line->GetEndParam().GetU() - line->GetStartParam().GetU();
  const double dv = line->GetEndParam().GetV() - line->GetStartParam().GetV();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const bool uFixed = std::fabs(du) <= epsilon, vFixed = std::fabs(dv) <= epsilon;
  if (uFixed && !vFixed) return 1;
  if (vFixed && !uFixed) return 2;
  return 0;
}

// Swaps 1 and 2 and turns any other value into 0, so an unknown direction stays unknown.
int OtherIso(int iso) { return iso == 1 ? 2 : iso == 2 ? 1 : 0; }

KyrListPtrKyrCell AsCells(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : edges) cells.Append(edge);
  return cells;
}

// Locate gives a position counted from 1, with 0 meaning absent. Null edges are skipped, so two
// lists that each hold a null do not count as sharing.
bool ShareEdge(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (edge && second.Locate(edge) != 0) return true;
  return false;
}

bool ShareVertex(const KyrListPtrKyrVertex& first, const KyrListPtrKyrVertex& second) {
  for (KyrVertex* vertex : first)
    if (vertex && second.Locate(vertex) != 0) return true;
  return false;
}

KyrListPtrKyrVertex VerticesOf(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
  return vertices;
}

// Unlike VerticesOf, which collects the vertices of the edges, this asks for the vertices that
// bound the set as a whole. The transversal test needs these to see where a group starts and
// stops.
KyrListPtrKyrVertex BoundingVertices(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrVertex vertices;
  KyrPersistentUtilities::FindSetOfEdgesBoundingVertices(AsCells(edges), vertices);
  return vertices;
}

// `edges` less those of `out1` and `out2`.
KyrListPtrKyrEdge Minus(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& out1,
                        const KyrListPtrKyrEdge& out2) {
  KyrListPtrKyrEdge kept;
  for (KyrEdge* edge : edges)
    if (out1.Locate(edge) == 0 && out2.Locate(edge) == 0) kept.Append(edge);
  return kept;
}

// The connected groups of `edges` (null groups left out).
std::vector<KyrListPtrKyrEdge> Groups(const KyrListPtrKyrEdge& edges, KyrBody& body) {
  // The groups come back as pointers that this function must delete; they are copied into values
  // first, so callers own plain lists and have nothing to free.
  std::vector<KyrListPtrKyrEdge> out;
  if (edges.Size() == 0) return out;
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(edges, body, groups);
  for (KyrListPtrKyrEdge* group : groups) {
    if (group != nullptr) out.push_back(*group);
    delete group;
  }
  return out;
}

// The three-sided test: a single face `face`, longitudinal iso `t`, carrying the one contact
// chain `chain`, ends in one side (end 1 edges) and in a vertex (end 2). 1 success, 0 no
// answer, -1 a missing edge or p-curve (the whole search fails).
int ThreeSided(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrFace* face, int t,
               const KyrListPtrKyrEdge& chain, KyrListPtrKyrEdge& endEdges1,
               KyrVertex*& endVertex2) {
  KyrListPtrKyrEdge sides[3];
  KyrListPtrKyrEdge* const sideLists[3] = {&sides[0], &sides[1], &sides[2]};
  KyrGMTessformUtilities utilities(configuration);
  if (!utilities.IsThreeSidedFace(face, body, sideLists)) return 0;
  // The contact side is the first of the three that shares an edge with the chain. Without one the
  // face gives no answer.
  int contact = -1;
  for (int i = 0; i < 3 && contact < 0; ++i)
    if (ShareEdge(sides[i], chain)) contact = i;
  if (contact < 0) return 0;
  int isos[3] = {0, 0, 0};
  // The contact side takes `t` without a test, because the chain runs lengthwise. Each other side
  // takes the kind of its first edge that is a p-line of constant parameter, and stays 0 if it has
  // none.
  isos[contact] = t;
  for (int j = 0; j < 3; ++j) {
    if (j == contact) continue;
    for (KyrEdge* edge : sides[j]) {
      bool missing = false;
      const int kind = PLineKind(edge, face, missing);
      if (missing) {
        KyrOrxnull(__FILE__, __LINE__);
        return -1;
      }
      if (kind != 0) {
        isos[j] = kind;
        break;
      }
    }
  }
  // The end side must run across the fillet. With t = 1, a side of kind 2 is taken, while a side
  // of kind 1 or 0 is passed over.
  int end = -1;
  for (int j = 0; j < 3 && end < 0; ++j)
    if (j != contact && isos[j] == OtherIso(t)) end = j;
  if (end < 0) return 0;
  KyrVertex *contactStart = nullptr, *contactEnd = nullptr, *endStart = nullptr, *endEnd = nullptr;
  if (!KyrPersistentUtilities::FindPseudoWireExtremities(AsCells(sides[contact]), contactStart,
                                                         contactEnd) ||
      !KyrPersistentUtilities::FindPseudoWireExtremities(AsCells(sides[end]), endStart, endEnd))
    return 0;
  // The contact side meets the end side at one extremity; the extremity that is not on the end
  // side is where the width vanishes. If both lie on the end side, no vertex is found and the
  // outputs stay as they were. This relies on `endVertex2` being null on entry.
  for (KyrVertex* vertex : {contactStart, contactEnd})
    if (vertex != nullptr && vertex != endStart && vertex != endEnd) {
      endVertex2 = vertex;
      break;
    }
  if (endVertex2 != nullptr) endEdges1 = sides[end];
  return endEdges1.Size() > 0 && endVertex2 != nullptr ? 1 : 0;
}

}  // namespace

// `isopars` runs parallel to `faces` and gives the parameter held constant by each face's cross
// sections, or 0 if unknown. On a return of 0, each end has either edges or a vertex, not both and
// not neither. On failure the outputs may be partly filled and must not be used.
long KyrGMLiveFilletUtilities::GetEndCells(KyrBody* body, const KyrListPtrKyrFace& faces,
                                           const KyrRawCollint& isopars,
                                           const KyrListPtrKyrFace& supports1,
                                           const KyrListPtrKyrFace& supports2,
                                           KyrListPtrKyrEdge& endEdges1,
                                           KyrListPtrKyrEdge& endEdges2, KyrVertex*& endVertex1,
                                           KyrVertex*& endVertex2, bool noPropagation) {
  endEdges1.RemoveAll();
  endEdges2.RemoveAll();
  endVertex1 = endVertex2 = nullptr;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;

  // The checks of the inputs.
  if (faces.Size() == 0 || faces.Size() != isopars.Size() || body == nullptr) return kFailure;
  KyrGeoFactory* factory = body->GetFactory();
  if (factory == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Below this level only a body of homogeneous dimension 3 is accepted; from this level on, the
  // dimension is not checked.
  if (level < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody) {
    int dimension = 0;
    unsigned char homogeneous = 0;
    body->GetCellsHighestDimension(dimension, homogeneous);
    if (dimension != 3 || !homogeneous) return kFailure;
  }

  // The longitudinal iso of each face, the contact chains and the boundary of the faces.
  KyrRawCollint longitudinal;
  // The lengthwise direction is the opposite of the cross-section one. A 0 stays 0, and such a
  // face later adds nothing to the chains.
  for (int i = 1; i <= isopars.Size(); ++i) longitudinal.Append(OtherIso(isopars[i]));
  KyrListPtrKyrEdge e1, e2;
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports1, e1);
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports2, e2);
  // These two vectors stay index-aligned, which is why a struck edge is set to null instead of
  // being erased. Two faces with loops a, b, c and c, d, e leave a, b, d, e as the boundary.
  std::vector<KyrEdge*> boundaryEdges;
  std::vector<KyrFace*> boundaryFaces;
  for (KyrFace* face : faces) {
    if (face == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrListPtrKyrEdge loop;
    KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
    for (KyrEdge* edge : loop) {
      if (edge == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      bool struck = false;
      for (std::size_t k = 0; k < boundaryEdges.size(); ++k)
        if (boundaryEdges[k] == edge) {
          // Met a second time: the edge lies between two bone faces.
          boundaryEdges[k] = nullptr;
          boundaryFaces[k] = nullptr;
          struck = true;
        }
      if (!struck) {
        boundaryEdges.push_back(edge);
        boundaryFaces.push_back(face);
      }
    }
  }
  KyrListPtrKyrEdge boundary;
  std::vector<KyrFace*> faceOfBoundary;
  // After compaction, the face of boundary[k] is faceOfBoundary[k - 1], since the list counts from
  // 1 and the vector from 0.
  for (std::size_t k = 0; k < boundaryEdges.size(); ++k)
    if (boundaryEdges[k] != nullptr && boundary.Locate(boundaryEdges[k]) == 0) {
      boundary.Append(boundaryEdges[k]);
      faceOfBoundary.push_back(boundaryFaces[k]);
    }
  // Each end needs exactly one kind of answer: edges together with a vertex fail, and so does an
  // end with nothing. It captures by reference, so it judges the outputs as they stand when it is
  // called.
  auto finalCheck = [&]() -> long {
    const bool end1Valid = (endEdges1.Size() > 0) != (endVertex1 != nullptr);
    const bool end2Valid = (endEdges2.Size() > 0) != (endVertex2 != nullptr);
    return end1Valid && end2Valid ? 0 : kFailure;
  };

  // Contact chains made robust along the smooth boundary.
  if (!noPropagation && level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness2) {
    double angle = factory->GetTolerance().GetAngleTolerance();
    KyrListPtrKyrEdge p1, p2;
    KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration, *factory, *body, e1, boundary,
                                                     p1, 1, nullptr, 1, &angle);
    KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration, *factory, *body, e2, boundary,
                                                     p2, 1, nullptr, 1, &angle);
    // The propagated chains are adopted together or not at all. If they share an edge, the
    // propagation has run from one support's side into the other's, and the two chains could no
    // longer be told apart.
    if (!ShareEdge(p1, p2)) {
      e1 = p1;
      e2 = p2;
    }
  }

  // A closed bone ends on both sides of its smooth seam.
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone) {
    int closure = 0;
    KyrListPtrKyrEdge seam1, seam2;
    if (IsBoneClosed_Advanced(configuration, body, factory, faces, supports1, supports2, closure,
                              seam1, seam2)) {
      // Once the bone is known to be closed, no later test may run: either closure is 3 with both
      // seams present, or the search fails. The end vertices are still null from the start of the
      // method.
      if (closure != 3 || seam1.Size() == 0 || seam2.Size() == 0) return kFailure;
      endEdges1 = seam1;
      endEdges2 = seam2;
      return 0;
    }
  }

  // Transversal groups running from one contact chain to the other.
  if (e1.Size() > 0 && e2.Size() > 0) {
    const std::vector<KyrListPtrKyrEdge> groups1 = Groups(e1, *body), groups2 = Groups(e2, *body);
    std::vector<KyrListPtrKyrVertex> bounds1, bounds2;
    KyrListPtrKyrVertex v1, v2;
    for (const KyrListPtrKyrEdge& group : groups1) {
      bounds1.push_back(BoundingVertices(group));
      v1.Append(bounds1.back());
    }
    for (const KyrListPtrKyrEdge& group : groups2) {
      bounds2.push_back(BoundingVertices(group));
      v2.Append(bounds2.back());
    }
    bool touch = false;
    for (const KyrListPtrKyrVertex& a : bounds1)
      for (const KyrListPtrKyrVertex& b : bounds2)
        if (ShareVertex(a, b)) touch = true;
    if (!touch) {
      for (const KyrListPtrKyrEdge& group : Groups(Minus(boundary, e1, e2), *body)) {
        const KyrListPtrKyrVertex bounds = BoundingVertices(group);
        if (!ShareVertex(bounds, v1) || !ShareVertex(bounds, v2)) continue;
        if (endEdges1.Size() == 0) {
          endEdges1.Append(group);
        } else {
          endEdges2.Append(group);
          break;
        }
      }
      // With a single group found, `endEdges1` stays filled while control goes on. Any later step
      // that succeeds must therefore assign or clear both ends.
      if (endEdges1.Size() > 0 && endEdges2.Size() > 0) return finalCheck();
    }
  }

  // A single face whose cross-section direction is known ends in its cross-section edges.
  if (faces.Size() == 1 && (isopars[1] == 1 || isopars[1] == 2)) {
    KyrListPtrKyrEdge sections;
    for (KyrEdge* edge : boundary) {
      bool missing = false;
      if (PLineKind(edge, faces[1], missing) == isopars[1]) sections.Append(edge);
    }
    const std::vector<KyrListPtrKyrEdge> groups = Groups(sections, *body);
    if (groups.size() == 2) {
      endEdges1 = groups[0];
      endEdges2 = groups[1];
      return finalCheck();
    }
  }

  // The three-sided face carrying the only contact chain.
  bool oneSupportMissing = false;
  // Runs the three-sided test on whichever chain is not empty, and writes end 1 as edges and end 2
  // as a vertex. The outcome is 0, with the outputs untouched, unless the bone is one face of
  // known direction.
  auto threeSided = [&](int& outcome) {
    outcome = 0;
    if (faces.Size() != 1 || longitudinal.Size() != 1 || longitudinal[1] == 0) return;
    const KyrListPtrKyrEdge& chain = e1.Size() > 0 ? e1 : e2;
    outcome =
        ThreeSided(configuration, body, faces[1], longitudinal[1], chain, endEdges1, endVertex2);
  };
  int outcome = 0;
  // From this level on, the missing support is judged on the chains before they are extended. The
  // flag then stays true even if the extension below fills the empty chain.
  if (level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix &&
      (e1.Size() == 0) != (e2.Size() == 0)) {
    oneSupportMissing = true;
    threeSided(outcome);
    if (outcome < 0) return kFailure;
    if (outcome > 0) return finalCheck();
  }

  // Contact chains extended along the longitudinal free borders.
  {
    KyrListPtrKyrEdge chains = e1;
    chains.Append(e2);
    const int before = chains.Size();
    for (int k = 1; k <= boundary.Size(); ++k) {
      KyrEdge* edge = boundary[k];
      KyrFace* face = faceOfBoundary[static_cast<std::size_t>(k - 1)];
      // Each boundary edge is compared with the longitudinal iso of its own face, as the direction
      // can change from face to face. Edges of faces with unknown direction are not added.
      const int i = faces.Locate(face);
      const int t = i > 0 ? longitudinal[i] : 0;
      if (t == 0 || chains.Locate(edge) != 0) continue;
      bool missing = false;
      if (PLineKind(edge, face, missing) == t) chains.Append(edge);
    }
    if (chains.Size() > before) {
      // The old chains are kept because e1 and e2 are overwritten inside the loop, and each group
      // is assigned by the old edges it contains. A group holding edges of both goes to e1.
      const KyrListPtrKyrEdge old1 = e1, old2 = e2;
      std::vector<KyrListPtrKyrEdge> leftOver;
      for (const KyrListPtrKyrEdge& group : Groups(chains, *body)) {
        if (ShareEdge(group, old1))
          e1 = group;
        else if (ShareEdge(group, old2))
          e2 = group;
        else
          leftOver.push_back(group);
      }
      // A lone unclaimed group is taken as the free border that replaces the missing contact
      // chain. With two or more there is no way to choose, and the chain stays empty.
      if ((e1.Size() == 0 || e2.Size() == 0) && leftOver.size() == 1)
        (e1.Size() == 0 ? e1 : e2) = leftOver[0];
    }
  }
  // Below this level, the same judgement is made only now, on the extended chains, so a border
  // that filled the empty chain cancels the three-sided test.
  if (level < KyrOrxVersionLevel_AdvancedFilletRecognizerFix) {
    oneSupportMissing = (e1.Size() == 0) != (e2.Size() == 0);
    if (oneSupportMissing) {
      threeSided(outcome);
      if (outcome < 0) return kFailure;
      if (outcome > 0) return finalCheck();
    }
  }

  if (!oneSupportMissing) {
    // Crossing groups: the remaining borders that run from one contact chain to the other.
    const std::vector<KyrListPtrKyrEdge> groups = Groups(Minus(boundary, e1, e2), *body);
    // One or two groups are left to the remaining-border step. With three or more, those whose
    // ordered ends lie on opposite chains are kept, and exactly two must survive. A group that
    // cannot be ordered is skipped.
    if (groups.size() >= 3) {
      const KyrListPtrKyrVertex vertices1 = VerticesOf(e1), vertices2 = VerticesOf(e2);
      std::vector<KyrListPtrKyrEdge> kept;
      for (KyrListPtrKyrEdge group : groups) {
        KyrListPtrKyrEdge ordered;
        KyrVertex *start = nullptr, *end = nullptr;
        if (KyrGMTessformUtilities::OrderPseudoWireEdges(group, ordered, &start, &end, nullptr) !=
            0)
          continue;
        if ((vertices1.Locate(start) != 0 && vertices2.Locate(end) != 0) ||
            (vertices2.Locate(start) != 0 && vertices1.Locate(end) != 0))
          kept.push_back(group);
      }
      if (kept.size() == 2) {
        endEdges1 = kept[0];
        endEdges2 = kept[1];
      }
      if (endEdges1.Size() > 0 && endEdges2.Size() > 0) return finalCheck();
    }
  } else {
    // Groups touching the one contact chain, grown across the bone faces.
    KyrListPtrKyrEdge rest = Minus(boundary, e1, e2);
    std::vector<KyrListPtrKyrEdge> groups;
    for (int round = 0; round < 100 && rest.Size() > 0; ++round) {
      KyrListPtrKyrEdge group;
      KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration, *rest[1], faces, *body, group);
      // The seed is removed explicitly, so each round shrinks `rest` even when the propagated
      // group does not contain it. The count of 100 rounds is a further bound.
      rest.RemoveValue(rest[1]);
      for (KyrEdge* edge : group) rest.RemoveValue(edge);
      groups.push_back(group);
    }
    // On a strip with one contact chain, the three groups are the two ends and the free border
    // opposite. The ends touch the chain and the opposite border does not, which is how they are
    // told apart.
    if (groups.size() == 3) {
      const KyrListPtrKyrVertex chainVertices = VerticesOf(e1.Size() > 0 ? e1 : e2);
      for (const KyrListPtrKyrEdge& group : groups) {
        if (!ShareVertex(VerticesOf(group), chainVertices)) continue;
        if (endEdges1.Size() == 0) {
          endEdges1 = group;
        } else {
          endEdges2 = group;
          break;
        }
      }
      if (endEdges1.Size() > 0 && endEdges2.Size() > 0) return finalCheck();
    }
  }

  // The remaining border.
  const KyrListPtrKyrEdge remaining = Minus(boundary, e1, e2);
  const std::vector<KyrListPtrKyrEdge> groups = Groups(remaining, *body);
  if (groups.size() == 2) {
    endEdges1 = groups[0];
    endEdges2 = groups[1];
    endVertex1 = endVertex2 = nullptr;
    return finalCheck();
  }
  if (groups.size() > 2) return kFailure;
  if (oneSupportMissing && remaining.Size() == 1) {
    // One border edge left: the fillet vanishes at both of its ends.
    KyrVertex *start = nullptr, *end = nullptr;
    KyrPersistentUtilities::FindPseudoWireExtremities(AsCells(remaining), start, end);
    endEdges1.RemoveAll();
    endEdges2.RemoveAll();
    endVertex1 = start;
    endVertex2 = end;
    return finalCheck();
  }
  // A single three-sided face touched by the chain on one side only vanishes at both ends of that
  // side. These are the vertices shared by the chain and the remaining border, and there must be
  // exactly two.
  if (oneSupportMissing && level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody &&
      faces.Size() == 1 && faces[1] != nullptr) {
    KyrListPtrKyrEdge sides[3];
    KyrListPtrKyrEdge* const sideLists[3] = {&sides[0], &sides[1], &sides[2]};
    KyrGMTessformUtilities utilities(configuration);
    if (utilities.IsThreeSidedFace(faces[1], body, sideLists)) {
      const KyrListPtrKyrEdge& chain = e1.Size() > 0 ? e1 : e2;
      int touching = 0;
      for (const KyrListPtrKyrEdge& side : sides)
        if (ShareEdge(side, chain)) ++touching;
      if (touching == 1) {
        const KyrListPtrKyrVertex chainVertices = VerticesOf(chain);
        KyrListPtrKyrVertex common;
        for (KyrVertex* vertex : VerticesOf(remaining))
          if (vertex != nullptr && chainVertices.Locate(vertex) != 0) common.Append(vertex);
        if (common.Size() != 2) return kFailure;
        endEdges1.RemoveAll();
        endEdges2.RemoveAll();
        endVertex1 = common[1];
        endVertex2 = common[2];
        return 0;
      }
    }
  }
  // The fallback: the fillet vanishes where the contact chains meet.
  KyrListPtrKyrEdge ordered1;
  KyrVertex *start1 = nullptr, *end1 = nullptr;
  if (KyrGMTessformUtilities::OrderPseudoWireEdges(e1, ordered1, &start1, &end1, nullptr) != 0)
    return kFailure;
  // Nothing but contact edges bounds the bone. For a lens bounded by one edge of each chain, both
  // ends are the tips, which are the extremities of e1.
  if (boundary.Size() == e1.Size() + e2.Size()) {
    endEdges1.RemoveAll();
    endEdges2.RemoveAll();
    endVertex1 = start1;
    endVertex2 = end1;
    return finalCheck();
  }
  // One border is left, so it closes end 1, and end 2 is the vertex where the chains meet. With e1
  // from A to B, e2 from C to B and a border from A to C, end 2 is B. If the chains do not meet,
  // the vertex stays null and the final check fails.
  endEdges1 = remaining;
  endVertex1 = nullptr;
  KyrListPtrKyrEdge ordered2;
  KyrVertex *start2 = nullptr, *end2 = nullptr;
  if (KyrGMTessformUtilities::OrderPseudoWireEdges(e2, ordered2, &start2, &end2, nullptr) != 0)
    return kFailure;
  endEdges2.RemoveAll();
  if (start2 == start1 || start2 == end1)
    endVertex2 = start2;
  else if (end2 == start1 || end2 == end1)
    endVertex2 = end2;
  return finalCheck();
}

// Finds one cross-section direction per face and passes the list to the other overload. The
// outputs are cleared here as well, because a null face or a missing p-curve returns before that
// call.
long KyrGMLiveFilletUtilities::GetEndCells(KyrBody* body, const KyrListPtrKyrFace& faces,
                                           const KyrListPtrKyrFace& supports1,
                                           const KyrListPtrKyrFace& supports2,
                                           KyrListPtrKyrEdge& endEdges1,
                                           KyrListPtrKyrEdge& endEdges2, KyrVertex*& endVertex1,
                                           KyrVertex*& endVertex2, bool noPropagation) {
  endEdges1.RemoveAll();
  endEdges2.RemoveAll();
  endVertex1 = endVertex2 = nullptr;
  // The cross sections cross the contact edges: a contact edge of constant first parameter
  // makes the second the circular one, and the reverse.
  KyrRawCollint isopars;
  for (KyrFace* face : faces) {
    if (face == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrListPtrKyrFace single;
    single.Append(face);
    int circular = 0;
    // The second support is consulted only if the first gives no p-line of constant parameter. A
    // contact edge of kind 1 yields 2.
    for (const KyrListPtrKyrFace* support : {&supports1, &supports2}) {
      KyrListPtrKyrEdge contact;
      KyrGMTessformUtilities::GetCommonBoundingEdges(single, *support, contact);
      for (KyrEdge* edge : contact) {
        bool missing = false;
        const int kind = PLineKind(edge, face, missing);
        if (missing) {
          KyrOrxnull(__FILE__, __LINE__);
          return kFailure;
        }
        if (kind != 0) {
          circular = OtherIso(kind);
          break;
        }
      }
      if (circular != 0) break;
    }
    // A value is appended for each face, even 0, because the other overload requires as many
    // values as faces.
    isopars.Append(circular);
  }
  return GetEndCells(body, faces, isopars, supports1, supports2, endEdges1, endEdges2, endVertex1,
                     endVertex2, noPropagation);
}
