// Two repairs of the cached intersection H-vertices (older levels): joint faces taken as
// supports of a piece leave its supports and the H-vertex is redefined by the faces around its
// end; an H-vertex whose other faces continue the bone smoothly is redefined by the faces that
// really limit the fillet.

#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// Walks _HGeometryPieces twice over, once per repair, takes the intersection H-vertices of each
// piece from GetBoneHVertices and rewrites their contexts in place through SetContexts. The first
// repair also shrinks the piece's supports and gets its new faces from GetPseudoLimitingFaces; the
// second gets them from GetLimitingFaces and also updates the H-edge. Both return 0 or this code,
// and a failure stops the walk while the changes already made stay.
constexpr long kFail = static_cast<long>(0x80004005L);

// ends[k] and vertices[k] describe the same end k, as edges or, when the edge list is empty, as a
// single vertex.
long PieceEnds(KyrSoftwareConfiguration* configuration, KyrBody* body,
               const KyrListPtrKyrFace& faces, const KyrRawCollint& kinds,
               const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
               KyrListPtrKyrEdge ends[2], KyrVertex* vertices[2]) {
  KyrGMLiveFilletUtilities utilities(configuration);
  return utilities.GetEndCells(body, faces, kinds, side0, side1, ends[0], ends[1], vertices[0],
                               vertices[1], false);
}

// Locate gives a position counted from 1, so 0 means absent. One common face is enough, and an
// empty list on either side gives false.
bool Share(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (second.Locate(face) != 0) return true;
  return false;
}

KyrListPtrKyrFace FacesOf(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(one, faces);
  return faces;
}

long Failed() {
  KyrOrxnull(__FILE__, __LINE__);
  return kFail;
}

}  // namespace

long KyrFilletManifoldCreatorBase::FixIntersectionHVertexSupports(
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace& jointFaces) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return Failed();
  for (int rank = 1; rank <= _HGeometryPieces.Size(); ++rank) {
    KyrDRepSeed* seed = _HGeometryPieces[rank];
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) return Failed();
    KyrListPtrKyrFace faces, side0, side1;
    seed->GetRep(faces);
    piece->GetSupportFaces(side0, side1);
    if (faces.Size() == 0) return Failed();
    KyrListPtrKyrHVertex intersections, ratios;
    if (GetBoneHVertices(faces, intersections, ratios) != 0) return Failed();
    for (KyrHVertex* hvertex : intersections) {
      KyrIntersectionHVertex* x = hvertex ? hvertex->GetAsIntersectionHVertex() : nullptr;
      if (x == nullptr) return Failed();
      // 1. The joint faces taken as supports.
      KyrListPtrKyrFace jointSupports;
      for (int i = 1; i <= x->GetNbIntersectionContexts(); ++i) {
        KyrListPtrKyrCellManifold list;
        x->GetIntersectionContext(i, list);
        for (KyrCellManifold* manifold : list) {
          KyrListPtrKyrFace own = FacesOf(manifold);
          // A manifold counts if it has a face in the joint and a face in a current side, not
          // necessarily the same one. All its faces are collected, so the filter below takes the
          // whole manifold out of the sides.
          if (Share(own, jointFaces) && (Share(own, side0) || Share(own, side1)))
            jointSupports.Append(own);
        }
      }
      if (jointSupports.Size() == 0) continue;
      // 2. The supports without them.
      KyrListPtrKyrFace kept0, kept1;
      for (KyrFace* face : side0)
        if (jointSupports.Locate(face) == 0) kept0.Append(face);
      for (KyrFace* face : side1)
        if (jointSupports.Locate(face) == 0) kept1.Append(face);
      // A side that had faces must keep at least one: {A, J} without J becomes {A} and the repair
      // goes on, whereas {J} would become empty, so this H-vertex is skipped before the piece is
      // touched. A side that was empty from the start does not block the repair.
      if ((side0.Size() > 0 && kept0.Size() == 0) || (side1.Size() > 0 && kept1.Size() == 0))
        continue;
      piece->SetRepAndSupports(faces, kept0, kept1);
      // The local sides must follow the piece, because the end search, the choice of the end and
      // the next H-vertex of the same piece all read them.
      side0 = kept0;
      side1 = kept1;
      // 3. The ends of the piece.
      KyrGMLiveFilletRadiusData data;
      piece->GetRadiusData(data);
      KyrIsoParameter kind = KyrIsoParameterNone;
      if (KyrFailed(data.GetKind(kind))) kind = KyrIsoParameterNone;
      KyrRawCollint kinds;
      // From this level on the list holds one kind per fillet face, so three faces give three
      // equal entries; below it a single entry is passed however many faces there are.
      const int repeats =
          level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1 ? faces.Size() : 1;
      for (int i = 0; i < repeats; ++i) kinds.Append(kind);
      KyrListPtrKyrEdge ends[2];
      KyrVertex* vertices[2] = {nullptr, nullptr};
      if (PieceEnds(HaveCellManifoldManager() ? GetConfig() : nullptr, body, faces, kinds, side0,
                    side1, ends, vertices) != 0)
        return Failed();
      // 4. The end at which the H-vertex stands.
      int end = -1;
      // The first manifold that touches an end settles the choice. End 0 is tried before end 1, so
      // a manifold that touches both gives 0.
      for (int i = 1; i <= x->GetNbIntersectionContexts() && end < 0; ++i) {
        KyrListPtrKyrCellManifold list;
        x->GetIntersectionContext(i, list);
        for (KyrCellManifold* manifold : list) {
          KyrListPtrKyrFace own = FacesOf(manifold);
          // Manifolds with a face in a remaining support cannot decide the end. The joint
          // manifolds found in step 1 do take part, because all their faces have left side0 and
          // side1 by now.
          if (Share(own, side0) || Share(own, side1)) continue;
          for (int k = 0; k < 2 && end < 0; ++k) {
            // An end with edges is matched through vertices: one vertex common to the end edges
            // and to the outer loops of the manifold's faces suffices, even if no edge is shared.
            if (ends[k].Size() > 0) {
              KyrListPtrKyrVertex endPoints, loopPoints;
              KyrGMTessformUtilities::GetVerticesFromEdges(ends[k], endPoints);
              for (KyrFace* face : own) {
                KyrListPtrKyrEdge loop;
                KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
                KyrListPtrKyrVertex points;
                KyrGMTessformUtilities::GetVerticesFromEdges(loop, points);
                loopPoints.Append(points);
              }
              for (KyrVertex* vertex : endPoints)
                if (loopPoints.Locate(vertex) != 0) end = k;
            } else {
              if (vertices[k] == nullptr) return Failed();
              KyrListPtrKyrVertex points;
              KyrGMTessformUtilities::GetVerticesFromFaces(own, points);
              if (points.Locate(vertices[k]) != 0) end = k;
            }
          }
          if (end >= 0) break;
        }
      }
      if (end < 0) return Failed();
      // 5 and 6. The faces around that end redefine the H-vertex.
      KyrListPtrKyrFace pseudo;
      // The call fails unless exactly one of ends[end] and vertices[end] is filled. Its result
      // leaves out the fillet and both sides, which is why the sides are added back next.
      if (GetPseudoLimitingFaces(body, faces, side0, side1, ends[end], vertices[end], pseudo) != 0)
        return Failed();
      KyrListPtrKyrFace around = pseudo;
      around.Append(side0);
      around.Append(side1);
      around.RemoveDuplicates();
      KyrListPtrKyrCell cells;
      for (KyrFace* face : around) cells.Append(face);
      KyrListPtrKyrCellManifold manifolds;
      KyrGMTessformUtilities::GetCellManifolds(cells, live, manifolds);
      manifolds.RemoveDuplicates();
      // At least three distinct manifolds are needed, for instance one per side and one at the
      // end. With two or fewer the H-vertex keeps its old contexts and the whole walk ends.
      if (manifolds.Size() <= 2) return kFail;
      std::vector<KyrListPtrKyrCellManifold> lists(static_cast<size_t>(manifolds.Size()));
      // Each manifold becomes a context of its own, so four manifolds give four lists with one
      // entry.
      for (int i = 1; i <= manifolds.Size(); ++i)
        lists[static_cast<size_t>(i - 1)].Append(manifolds[i]);
      if (x->SetContexts(manifolds.Size(), lists.data()) != 0) return Failed();
      // 7. A constant piece's H-vertex stands at the centre of its end section.
      if (!piece->IsVariable()) {
        KyrMathPoint position;
        // ends[1 - end] is the opposite end, 1 for 0 and 0 for 1. Variable pieces skip this block,
        // so no position is set for them here.
        if (ComputeConstantFilletEndPosition(*piece, ends[end], ends[1 - end], vertices[end],
                                             piece->GetConstantRadius(), position) != 0)
          return Failed();
        hvertex->SetPosition(position);
      }
    }
  }
  return 0;
}

// An H-vertex whose limiting faces cannot be found goes into unfixed and the walk goes on, so a
// return of 0 does not mean that all were repaired. The list is only appended to, never cleared.
// H-vertices that need no change are skipped without an entry.
long KyrFilletManifoldCreatorBase::FixHGeometryLimitations(const KyrListPtrKyrFace& boneFaces,
                                                           const KyrListPtrKyrFace& jointFaces,
                                                           KyrListPtrKyrHVertex& unfixed) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return Failed();
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  for (int rank = 1; rank <= _HGeometryPieces.Size(); ++rank) {
    KyrDRepSeed* seed = _HGeometryPieces[rank];
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) return Failed();
    KyrListPtrKyrFace faces, side0, side1;
    seed->GetRep(faces);
    piece->GetSupportFaces(side0, side1);
    KyrListPtrKyrHVertex intersections, ratios;
    if (GetBoneHVertices(faces, intersections, ratios) != 0) return Failed();
    for (KyrHVertex* hvertex : intersections) {
      KyrIntersectionHVertex* x = hvertex ? hvertex->GetAsIntersectionHVertex() : nullptr;
      if (x == nullptr) return Failed();
      // 1. The faces of the H-vertex off the supports.
      KyrListPtrKyrCellManifold all;
      for (int i = 1; i <= x->GetNbIntersectionContexts(); ++i) {
        KyrListPtrKyrCellManifold list;
        x->GetIntersectionContext(i, list);
        all.Append(list);
      }
      KyrListPtrKyrFace allFaces, others;
      KyrGMTessformUtilities::GetFaces(all, allFaces);
      // What remains without the two sides is the present limitation, handed to GetLimitingFaces
      // below as its pseudo-limiting faces. If nothing remains, the whole method ends with a
      // failure.
      for (KyrFace* face : allFaces)
        if (side0.Locate(face) == 0 && side1.Locate(face) == 0) others.Append(face);
      if (others.Size() == 0) return kFail;
      if (others[1] == nullptr) return Failed();
      // 2 and 3. Whether they continue the bone smoothly.
      bool touches = false;
      for (KyrFace* own : faces) {
        for (KyrFace* other : others) {
          if (own == nullptr || other == nullptr) return Failed();
          KyrListPtrKyrEdge common;
          KyrGMTessformUtilities::GetCommonEdges(*own, *other, common);
          if (common.Size() > 0) touches = true;
          if (touches) break;
        }
        if (touches) break;
      }
      // The H-vertex stays as it is when its limitation shares no edge with the bone or meets it
      // at a frontier that is not smooth. The smoothness test runs only once a common edge is
      // known.
      if (!touches || !KyrGMTessformUtilities::HaveSmoothFrontier(faces, others, configuration))
        continue;
      // 5. Faces of the bone itself are no limitation.
      KyrListPtrKyrCell cells;
      for (KyrFace* face : faces) cells.Append(face);
      KyrListPtrKyrCellManifold own;
      // Going from faces to manifolds and back can widen the set: a face that is not in the
      // piece's list but lies in the same manifold as one of its faces also counts as part of the
      // bone.
      KyrGMTessformUtilities::GetCellManifolds(cells, live, own);
      KyrListPtrKyrFace ownFaces;
      KyrGMTessformUtilities::GetFaces(own, ownFaces);
      if (Share(ownFaces, others)) continue;
      // 6 and 7. The faces that really limit the fillet.
      KyrListPtrKyrFace limiting;
      const long result = GetLimitingFaces(body, faces, side0, side1, others, boneFaces, jointFaces,
                                           primitives, limiting);
      // A failed search only marks this H-vertex, unlike the other failures in this method, which
      // return at once.
      if (KyrFailed(result)) {
        unfixed.Append(hvertex);
        continue;
      }
      KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
      if (result == 0) {
        KyrListPtrKyrCell limitCells;
        for (KyrFace* face : limiting) limitCells.Append(face);
        KyrListPtrKyrCellManifold limits;
        KyrGMTessformUtilities::GetCellManifolds(limitCells, live, limits);
        KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(limits, live, groups, false, false);
      }
      if (groups.Size() == 0) continue;
      // 8. The groups, then the two supports.
      std::vector<KyrListPtrKyrCellManifold> lists;
      KyrListPtrKyrCellManifold grouped;
      for (KyrListPtrKyrCellManifold* group : groups) {
        // The order of the contexts is groups, side0, side1, so two groups give four contexts.
        lists.push_back(*group);
        grouped.Append(*group);
      }
      for (KyrListPtrKyrFace* side : {&side0, &side1}) {
        KyrListPtrKyrCell sideCells;
        for (KyrFace* face : *side) sideCells.Append(face);
        KyrListPtrKyrCellManifold sideManifolds;
        KyrGMTessformUtilities::GetCellManifolds(sideCells, live, sideManifolds);
        lists.push_back(sideManifolds);
      }
      // This method has to free the group lists. lists and grouped hold copies of their contents,
      // so they can go here, ahead of the returns below.
      for (KyrListPtrKyrCellManifold* group : groups) delete group;
      if (x->SetContexts(static_cast<int>(lists.size()), lists.data()) != 0) return Failed();
      // 9. The pseudo supports of the bone's H-edge.
      if (ratios.Size() == 0) continue;
      KyrRatioHVertex* first = ratios[1] ? ratios[1]->GetAsRatioHVertex() : nullptr;
      KyrHEdge* hedge = first ? first->GetHEdge() : nullptr;
      if (hedge == nullptr) return Failed();
      KyrListPtrKyrCellManifold defining;
      for (const KyrListPtrKyrCellManifold& list : lists) defining.Append(list);
      defining.RemoveDuplicates();
      grouped.RemoveDuplicates();
      KyrListPtrKyrCellManifold rest;
      for (KyrCellManifold* manifold : defining)
        if (grouped.Locate(manifold) == 0) rest.Append(manifold);
      KyrListPtrKyrCellManifold supports[2], former, pseudo = grouped;
      hedge->GetSupports(supports);
      hedge->GetLimits(former);
      for (KyrCellManifold* manifold : former) {
        if (manifold == nullptr) return Failed();
        // Former limits stay unless they now serve as supports only: with group {G}, supports {S,
        // T} and former limits {S, L}, pseudo becomes {G, L}. The H-edge's own supports are passed
        // back unchanged.
        if (rest.Locate(manifold) == 0) pseudo.Append(manifold);
      }
      if (hedge->SetContexts(supports, pseudo) != 0) return Failed();
    }
  }
  return 0;
}
