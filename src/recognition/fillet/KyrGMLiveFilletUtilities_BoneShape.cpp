// Whether a fillet bone closes on itself, and whether its faces form a patchwork.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"

// One support whose contact chain with the bone closes is enough. Supports are tried in order, and
// one that is empty or has no contact edge is passed over, so a bone touching neither support is
// reported open.
bool KyrGMLiveFilletUtilities::IsBoneClosed(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                            const KyrListPtrKyrFace& faces,
                                            const KyrListPtrKyrFace& supports1,
                                            const KyrListPtrKyrFace& supports2) {
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (level < KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone) {
    // Older levels only know closed bones of volumes.
    if (body == nullptr) return false;
    int dimension = 0;
    unsigned char homogeneous = 0;
    body->GetCellsHighestDimension(dimension, homogeneous);
    // Both conditions are needed: a body that mixes solids with faces or wires of lower dimension
    // is refused like a pure surface.
    if (dimension != 3 || !homogeneous) return false;
  }
  for (const KyrListPtrKyrFace* support : {&supports1, &supports2}) {
    if (support->Size() == 0) continue;
    KyrListPtrKyrEdge contact;
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, *support, contact);
    if (contact.Size() == 0) continue;
    KyrListPtrKyrCell cells;
    for (KyrEdge* edge : contact) cells.Append(edge);
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    KyrCell* startEdge = nullptr;
    // A chain with no first extremity edge has no ends: it closes on itself.
    if (KyrPersistentUtilities::FindPseudoWireExtremities(cells, start, end, nullptr, &startEdge,
                                                          nullptr) &&
        startEdge == nullptr)
      return true;
  }
  return false;
}

// From each starting face the list grows one face at a time, and the enlargements that leave
// common edges are counted. The third one gives true, so at least four non-null faces are needed:
// from F1, adding F2, F3 and F4 with common edges each time counts 1, 2, 3.
bool KyrGMLiveFilletUtilities::IsBonePatchwork(const KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= faces.Size(); ++i) {
    if (faces[i] == nullptr) continue;
    KyrListPtrKyrFace growing;
    growing.Append(faces[i]);
    // The count starts again with each starting face, so hits from different starts do not add up.
    int shared = 0;
    for (int j = i + 1; j <= faces.Size(); ++j) {
      if (faces[j] == nullptr) continue;
      growing.Append(faces[j]);
      KyrListPtrKyrEdge common;
      KyrGMTessformUtilities::GetCommonEdgesFromFaces(growing, common);
      if (common.Size() > 0 && ++shared > 2) return true;
    }
  }
  return false;
}

namespace {

KyrListPtrKyrCell AsCells(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : edges) cells.Append(edge);
  return cells;
}

// The two ends of the chain `edges`; false unless it has two.
bool ChainEnds(const KyrListPtrKyrEdge& edges, KyrVertex*& a, KyrVertex*& b) {
  // Both ends are cleared first, so a failed search cannot leave the caller with vertices from an
  // earlier chain.
  a = b = nullptr;
  return KyrPersistentUtilities::FindPseudoWireExtremities(AsCells(edges), a, b) && a && b;
}

// The edges of `group` that `vertex` bounds.
KyrListPtrKyrEdge EdgesAt(const KyrListPtrKyrEdge& group, KyrVertex* vertex) {
  KyrListPtrKyrEdge around;
  for (KyrEdge* edge : group) {
    if (edge == nullptr) continue;
    KyrListPtrKyrVertex ends;
    KyrListPtrKyrEdge single;
    single.Append(edge);
    // The vertex query works on a list, so each edge is wrapped alone to learn which vertices
    // belong to it and not to its neighbours.
    KyrGMTessformUtilities::GetVerticesFromEdges(single, ends);
    if (ends.Locate(vertex) != 0) around.Append(edge);
  }
  return around;
}

bool ShareEdge(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (second.Locate(edge) != 0) return true;
  return false;
}

// The grouping calls fill the list with heap-allocated groups that the caller owns. Emptying the
// list after the deletes lets the same variable be filled again.
void DeleteGroups(KyrListPtrListPOfKyrEdge& groups) {
  for (KyrListPtrKyrEdge* group : groups) delete group;
  groups.RemoveAll();
}

}  // namespace

// The result is that of IsBoneClosed; `closure` tells how the ends were found. 1 means a border
// cut into two halves, one per end list; 2 a sharp seam and 3 a smooth one, with the same seam in
// both lists. 0 means closed but with no end edges identified, so callers must test it before
// using the lists.
bool KyrGMLiveFilletUtilities::IsBoneClosed_Advanced(KyrSoftwareConfiguration* configuration,
                                                     KyrBody* body, KyrGeoFactory* factory,
                                                     const KyrListPtrKyrFace& faces,
                                                     const KyrListPtrKyrFace& supports1,
                                                     const KyrListPtrKyrFace& supports2,
                                                     int& closure, KyrListPtrKyrEdge& endEdges1,
                                                     KyrListPtrKyrEdge& endEdges2) {
  // The outputs are reset before the first return, so an open bone or a missing body leaves them
  // empty.
  closure = 0;
  endEdges1.RemoveAll();
  endEdges2.RemoveAll();
  if (!IsBoneClosed(configuration, body, faces, supports1, supports2)) return false;
  if (body == nullptr) return true;
  if (factory == nullptr) factory = body->GetFactory();

  KyrListPtrKyrEdge contact[2];
  KyrListPtrKyrVertex contactVertices[2];
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports1, contact[0]);
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports2, contact[1]);
  for (int k = 0; k < 2; ++k)
    KyrGMTessformUtilities::GetVerticesFromEdges(contact[k], contactVertices[k]);

  // A transversal border cut in two at a vertex of the other contact chain.
  KyrListPtrKyrEdge remaining;
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    for (KyrEdge* edge : borders)
      if (edge && contact[0].Locate(edge) == 0 && contact[1].Locate(edge) == 0 &&
          remaining.Locate(edge) == 0)
        remaining.Append(edge);
  }
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(remaining, *body, groups);
  for (KyrListPtrKyrEdge* group : groups) {
    // The first group that can be cut settles the closure; later groups are passed over.
    if (group == nullptr || closure != 0) continue;
    KyrVertex *a = nullptr, *b = nullptr;
    if (!ChainEnds(*group, a, b)) continue;
    KyrListPtrKyrVertex groupVertices;
    KyrGMTessformUtilities::GetVerticesFromEdges(*group, groupVertices);
    for (int k = 0; k < 2 && closure == 0; ++k) {
      // Both ends of the group must touch the same contact chain, while one vertex of it touches
      // the opposite chain. For a group v1-v2-v3 with v1 and v3 on contact 0 and v2 on contact 1,
      // the cut is v2 and the halves are v1-v2 and v2-v3.
      if (contactVertices[k].Locate(a) == 0 || contactVertices[k].Locate(b) == 0) continue;
      KyrVertex* cut = nullptr;
      int sharedCount = 0;
      for (KyrVertex* vertex : groupVertices)
        if (contactVertices[1 - k].Locate(vertex) != 0) {
          cut = vertex;
          ++sharedCount;
        }
      // With no vertex on the opposite chain there is nothing to cut at, and with several the cut
      // would be ambiguous.
      if (sharedCount != 1) continue;
      const KyrListPtrKyrEdge around = EdgesAt(*group, cut);
      // Exactly two edges of the group must meet at the cut, one to seed each half. The factory is
      // tested here because the propagation below dereferences it.
      if (around.Size() != 2 || factory == nullptr) continue;
      KyrListPtrKyrVertex stops;
      stops.Append(cut);
      KyrListPtrKyrEdge halves[2];
      for (int h = 0; h < 2; ++h) {
        KyrListPtrKyrEdge seed;
        // These lists count from 1 while `halves` counts from 0, hence the shift.
        seed.Append(around[h + 1]);
        KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration, *factory, *body, seed,
                                                         *group, halves[h], 0, &stops, 0, nullptr);
      }
      // Had a propagation run past the cut, the halves would have edges in common; such a split is
      // refused and `closure` stays 0.
      if (halves[0].Size() > 0 && halves[1].Size() > 0 && !ShareEdge(halves[0], halves[1])) {
        endEdges1 = halves[0];
        endEdges2 = halves[1];
        closure = 1;
      }
    }
  }
  // The border groups must be freed before the same list receives the groups of internal edges.
  DeleteGroups(groups);
  if (closure != 0) return true;

  // An internal seam running from one support to the other.
  KyrListPtrKyrEdge internal;
  KyrGMTessformUtilities::GetInternalEdges(faces, internal, nullptr, nullptr, 0);
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(internal, *body, groups);
  const double angle = factory ? factory->GetTolerance().GetAngleTolerance()
                               : KyrGetDefaultTolerance().GetAngleTolerance();
  KyrListPtrKyrEdge* sharp = nullptr;
  KyrListPtrKyrEdge* smooth = nullptr;
  bool smoothManyFaced = false, smoothReplaced = false;
  for (KyrListPtrKyrEdge* group : groups) {
    if (group == nullptr) continue;
    KyrVertex *a = nullptr, *b = nullptr;
    if (!ChainEnds(*group, a, b)) continue;
    // One end must lie on each contact chain, in either sense; a seam that starts and ends on the
    // same side does not cross the bone.
    const bool across = (contactVertices[0].Locate(a) != 0 && contactVertices[1].Locate(b) != 0) ||
                        (contactVertices[0].Locate(b) != 0 && contactVertices[1].Locate(a) != 0);
    if (!across) continue;
    const short continuity =
        KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, *group, false, &angle);
    // Continuity 1 is handled as sharp and 2 as smooth; a seam with another value is ignored. The
    // first sharp seam is kept even when more are met.
    if (continuity == 1) {
      if (sharp == nullptr)
        sharp = group;
      else
        KyrOrxnull(__FILE__, __LINE__);
    } else if (continuity == 2) {
      // Many-faced: three faces or more outside the bone around the seam's two ends.
      KyrListPtrKyrFace outside;
      for (KyrVertex* end : {a, b}) {
        KyrListPtrKyrFace around;
        KyrGMTessformUtilities::GetAdjacentFaces(configuration, end, body, around);
        // Faces are gathered over both ends without repeats, so one that touches the two ends
        // counts once.
        for (KyrFace* face : around)
          if (face && faces.Locate(face) == 0 && outside.Locate(face) == 0) outside.Append(face);
      }
      const bool manyFaced = outside.Size() >= 3;
      // The first smooth seam is held until a many-faced one takes its place, which happens at
      // most once. With outside counts of 2, 3 and 4 in that order, the second seam is kept and
      // the third does not displace it.
      if (smooth == nullptr) {
        smooth = group;
        smoothManyFaced = manyFaced;
      } else if (!smoothReplaced && !smoothManyFaced && manyFaced) {
        smooth = group;
        smoothManyFaced = true;
        smoothReplaced = true;
      }
    }
  }
  // A sharp seam wins over a smooth one, whatever order they were met in.
  if (sharp != nullptr) {
    endEdges1 = *sharp;
    endEdges2 = *sharp;
    closure = 2;
  } else if (smooth != nullptr) {
    endEdges1 = *smooth;
    endEdges2 = *smooth;
    closure = 3;
  }
  // `sharp` and `smooth` point into these groups, so the groups can be freed only after the end
  // lists have been assigned.
  DeleteGroups(groups);
  return true;
}
