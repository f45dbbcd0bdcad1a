// The H-geometry phase of fillet ribbon creation: from the level of the new H-geometry each
// variable bone gets its H-edge, H-vertices and local radii in one call; below it the H-vertices
// cached per piece during recognition are cleaned, repaired and turned into local radii. Also
// the queries of the H-geometry cache that the phase uses.

#include <cmath>
#include <sstream>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);

// The two ends of a bone: its end edges and end vertices.
long EndCellsOfBone(KyrGMLiveFilletUtilities& utilities, KyrBody* body,
                    const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports0,
                    const KyrListPtrKyrFace& supports1, KyrListPtrKyrEdge ends[2],
                    KyrVertex* vertices[2]) {
  return utilities.GetEndCells(body, faces, supports0, supports1, ends[0], ends[1], vertices[0],
                               vertices[1], false);
}

// The bone's faces ordered from the reference end, with the cells of each face's two ends.
long OrderedCellsOfBone(KyrGMLiveFilletUtilities& utilities, KyrBody* body,
                        const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports0,
                        const KyrListPtrKyrFace& supports1, const KyrListPtrKyrEdge& startEdges,
                        KyrVertex* startVertex, const KyrListPtrKyrEdge& farEdges,
                        KyrVertex* farVertex, KyrListPtrKyrFace& ordered,
                        KyrListPtrListPOfKyrEdge faceEnds[2], KyrListPtrKyrVertex faceVertices[2]) {
  int side = 0;
  return utilities.OrderBoneCells(body, faces, supports0, supports1, startEdges, startVertex,
                                  farEdges, farVertex, ordered, faceEnds[0], faceEnds[1],
                                  faceVertices[0], faceVertices[1], side);
}

// The length of each ordered face along the bone and its surface parameters at both ends.
long LengthsAndParameters(KyrGMLiveFilletUtilities& utilities, const KyrListPtrKyrFace& ordered,
                          KyrListPtrListPOfKyrEdge faceEnds[2], KyrListPtrKyrVertex faceVertices[2],
                          const KyrRawCollint& isopars, KyrRawColldouble& lengths,
                          KyrRawColldouble& starts, KyrRawColldouble& finishes) {
  KyrListPtrKyrSurface surfaces;
  KyrListPtrOf<KyrSurParam> from, to;
  // A failing result is kept until the end, so that whatever parameters were returned are still
  // converted and freed below.
  const long result = utilities.ComputeFilletLengthsAndParams(ordered, faceEnds[0], faceEnds[1],
                                                              faceVertices[0], faceVertices[1],
                                                              isopars, lengths, surfaces, from, to);
  // Each face's parameters along the fillet: V for the iso-parameter 1 (sections of constant V),
  // else U.
  starts.RemoveAll();
  finishes.RemoveAll();
  for (int i = 1; i <= from.Size() && i <= to.Size(); ++i) {
    // A face beyond the end of `isopars` is read along U.
    const bool alongV = i <= isopars.Size() && isopars[i] == 1;
    starts.Append(alongV ? from[i]->GetV() : from[i]->GetU());
    finishes.Append(alongV ? to[i]->GetV() : to[i]->GetU());
  }
  // The parameters are heap objects owned by this function once the call returns; the caller
  // receives only the numbers taken from them.
  for (KyrSurParam* parameter : from) delete parameter;
  for (KyrSurParam* parameter : to) delete parameter;
  return result;
}

// The point of an end: the first vertex of its first edge, else its vertex; the origin when
// neither gives one.
KyrMathPoint EndPoint(const KyrListPtrKyrEdge& edges, KyrVertex* vertex) {
  KyrVertex* at = vertex;
  if (edges.Size() > 0) {
    // Once there are edges, the given vertex no longer counts. A null first edge therefore leads
    // to the origin, not to that vertex.
    at = nullptr;
    if (edges[1] == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      KyrVertex* end = nullptr;
      edges[1]->GetVertices(&at, &end);
    }
  }
  KyrPoint* point = at ? at->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint(0.0, 0.0, 0.0);
}

// The radius-data kind of `piece` (of a copy for a variable piece); false when unreadable.
bool KindOf(KyrGMLiveFilletRibbonPiece& piece, KyrIsoParameter& kind) {
  KyrGMLiveFilletRadiusData radii;
  piece.GetRadiusData(radii);
  return !KyrFailed(radii.GetKind(kind));
}

// The fillet piece whose seed is located for `face`; null when the face is null, has no seed among
// `seeds`, or has a seed that is not a fillet ribbon piece.
KyrGMLiveFilletRibbonPiece* PieceOf(KyrFace* face, const KyrListPtrKyrDRepSeed& seeds) {
  KyrDRepSeed* seed = face ? KyrDRepSeed::Locate(face, seeds) : nullptr;
  return seed ? seed->GetAsFilletRibbonPiece() : nullptr;
}

// Deletes the edge lists, not the edges, and empties the outer lists so that a second call finds
// nothing to delete.
void FreeLists(KyrListPtrListPOfKyrEdge lists[2]) {
  for (int side = 0; side < 2; ++side) {
    for (KyrListPtrKyrEdge* list : lists[side]) delete list;
    lists[side].RemoveAll();
  }
}

}  // namespace

// Both paths can drop single bones from the live body. From the new level on, a failing bone never
// fails the phase: the result is 0 and `withoutPairing` is untouched. Below it, some failures end
// the phase with kFail and set `withoutPairing`.
long KyrFilletManifoldCreatorBase::CreateHGeometryOfVariableBones(
    KyrGMLiveRibbonSorter& sorter, KyrLiveBody& live, KyrListPtrKyrDRepSeed& seeds, int level,
    KyrListPtrKyrBoneFillet& variableBones, KyrListPtrKyrDeclarativeManifold& created,
    bool& withoutPairing) {
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter.GetBoneAndJointFaces(boneFaces, jointFaces);

  if (level >= KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation) {
    KyrGMLiveFilletUtilities utilities(configuration);
    KyrBody* body = GetOutputBody();
    // Failing bones are collected first and removed after the loop, so the live body isn't changed
    // by removals while bones are still being worked on.
    KyrListPtrKyrBoneFillet failed;
    for (KyrBoneFillet* bone : variableBones) {
      if (bone == nullptr) continue;
      KyrListPtrKyrCellManifold manifolds;
      bone->GetCellManifolds(manifolds);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(manifolds, faces);
      KyrListPtrKyrCellManifold contexts;
      KyrRawCollint sides;
      bone->GetContextManifolds(contexts, &sides);
      KyrListPtrKyrCellManifold supports[2];
      // A context manifold with a positive side goes to supports[1]; any other side, or a missing
      // one, goes to supports[0]. Sides 1, -1, 1 put the first and third manifold into supports[1]
      // and the second into supports[0].
      for (int i = 1; i <= contexts.Size(); ++i)
        supports[i <= sides.Size() && sides[i] > 0 ? 1 : 0].Append(contexts[i]);
      KyrListPtrKyrFace supportFaces[2];
      KyrGMTessformUtilities::GetFaces(supports[0], supportFaces[0]);
      KyrGMTessformUtilities::GetFaces(supports[1], supportFaces[1]);
      KyrListPtrKyrDRepSeed boneSeeds;
      for (KyrFace* face : faces) {
        KyrDRepSeed* seed = face ? KyrDRepSeed::Locate(face, seeds) : nullptr;
        // Several faces can lead to the same seed, which must be listed once.
        if (seed != nullptr && boneSeeds.Locate(seed) == 0) boneSeeds.Append(seed);
      }
      bool fails = false;
      // Declared outside the try block so that the handler and the normal path can both free the
      // edge lists that ordering the cells puts here.
      KyrListPtrListPOfKyrEdge faceEnds[2];
      try {
        KyrListPtrKyrEdge ends[2];
        KyrVertex* endVertices[2] = {nullptr, nullptr};
        int reference = 1;
        KyrListPtrKyrFace ordered;
        KyrListPtrKyrVertex faceEndVertices[2];
        KyrRawCollint isopars;
        KyrRawColldouble lengths, starts, finishes;
        // From here on each step uses the results of the one before, so the first failure skips
        // all the rest through `fails`.
        fails = EndCellsOfBone(utilities, body, faces, supportFaces[0], supportFaces[1], ends,
                               endVertices) != 0;
        if (!fails)
          fails =
              GetBoneReferenceEnd(ends[0], ends[1], endVertices[0], endVertices[1], reference) != 0;
        // `reference` counts from 1 while the arrays count from 0: reference 2 gives r = 1 and s =
        // 0, anything else r = 0 and s = 1. The faces are then ordered from end r to end s.
        const int r = reference == 2 ? 1 : 0;
        const int s = 1 - r;
        if (!fails)
          fails = OrderedCellsOfBone(utilities, body, faces, supportFaces[0], supportFaces[1],
                                     ends[r], endVertices[r], ends[s], endVertices[s], ordered,
                                     faceEnds, faceEndVertices) != 0 ||
                  ordered.Size() == 0;
        if (!fails) fails = GetTracksIsopars(ordered, isopars) != 0;
        if (!fails)
          fails = LengthsAndParameters(utilities, ordered, faceEnds, faceEndVertices, isopars,
                                       lengths, starts, finishes) != 0;
        if (!fails) {
          // The ends are swapped into the same direction as the ordered faces, with the reference
          // end at index 0.
          KyrListPtrKyrEdge boneEnds[2] = {ends[r], ends[s]};
          KyrVertex* boneEndVertices[2] = {endVertices[r], endVertices[s]};
          fails = CreateHGeometryForBone(bone, ordered, boneSeeds, supportFaces, boneEnds,
                                         boneEndVertices, boneFaces, jointFaces, faceEnds,
                                         faceEndVertices, lengths, starts, finishes) != 0;
        }
      } catch (KyrError& error) {
        // A not-yet-built error has to reach the caller, so the lists are freed before it is
        // thrown again. Any other KyrError counts as a failure of this bone alone.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          FreeLists(faceEnds);
          throw;
        }
        error.Flush();
        fails = true;
      }
      FreeLists(faceEnds);
      if (fails) failed.Append(bone);
    }
    for (KyrBoneFillet* bone : failed) {
      const int at = created.Locate(bone);
      // The entry is set to null, not removed, so on this path `created` keeps its size and can
      // hold nulls on return.
      if (at != 0) created[at] = nullptr;
      live.Remove(static_cast<KyrDeclarativeManifold*>(bone));
    }
    return 0;
  }

  // The end cells on the cached H-vertices are the agent's: every exit of this phase frees them,
  // the early ones that end ribbon creation included. The cached H-geometry itself stays in the
  // live body on those.
  long result = 0;
  try {
    // The same list is handed to FixHGeometryLimitations and then to FixCachedRatioHVertices for
    // each bone, so the limitations must be handled before the loop.
    KyrListPtrKyrHVertex unlimited;
    // A failing result from any of these three preparations is reported, but the phase goes on
    // with the bones.
    if (KyrFailed(RemoveCachedJointHGeometry(boneFaces, jointFaces)))
      KyrOrxnull(__FILE__, __LINE__);
    if (KyrFailed(FixIntersectionHVertexSupports(boneFaces, jointFaces)))
      KyrOrxnull(__FILE__, __LINE__);
    if (KyrFailed(FixHGeometryLimitations(boneFaces, jointFaces, unlimited)))
      KyrOrxnull(__FILE__, __LINE__);
    KyrGeoFactory* factory = GetFactory();
    const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
    for (int i = 1; i <= created.Size(); ++i) {
      KyrBoneFillet* bone = created[i] ? created[i]->GetAsBoneFillet() : nullptr;
      if (bone == nullptr) continue;
      if (KyrFailed(RemoveRedundantCachedIntersectionHVertices(bone))) {
        withoutPairing = true;
        CleanAllHVertexAttributes();
        return kFail;
      }
      // A failure here costs only this bone: it leaves `created` and the live body, and the loop
      // continues. Failures in the steps before and after it end the whole phase.
      if (KyrFailed(FixCachedRatioHVertices(bone, unlimited, jointFaces))) {
        created[i] = nullptr;
        live.Remove(static_cast<KyrDeclarativeManifold*>(bone));
        continue;
      }
      // The order matters: the redundant and too close ratio H-vertices must leave the cache
      // before CreateLocalRadii, which turns what is left into radii and uses up the cached lists.
      // A failing step keeps the later ones from running.
      if (KyrFailed(RemoveRedundantCachedRatioHVertices(bone)) ||
          KyrFailed(RemoveCachedRatioHVerticesCloseToIntersectionHVertices(
              bone, tolerance.GetResolution())) ||
          KyrFailed(CreateLocalRadii(bone))) {
        withoutPairing = true;
        CleanAllHVertexAttributes();
        return kFail;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      CleanAllHVertexAttributes();
      throw;
    }
    // The error ends the loop for all remaining bones, but control still reaches the common
    // cleanup below. `withoutPairing` is not set in this case.
    error.Flush();
    result = kFail;
  }
  // Bones dropped in the loop left nulls behind so that the index stayed valid; they are squeezed
  // out here.
  created.RemoveNulls();
  CleanAllHVertexAttributes();
  CleanCachedHGeometry();
  return result;
}

// Picks the end with the smaller x + y + z as the reference, so the choice doesn't depend on the
// order in which the ends are given unless the sums are equal. Ends at (0,0,0) and (10,-2,1) give
// a sum of 9 and reference 1; swapped, they give -9 and reference 2, the same point. Equal sums
// give 2.
long KyrFilletManifoldCreatorBase::GetBoneReferenceEnd(const KyrListPtrKyrEdge& endEdges1,
                                                       const KyrListPtrKyrEdge& endEdges2,
                                                       KyrVertex* endVertex1, KyrVertex* endVertex2,
                                                       int& referenceEnd) {
  const KyrMathPoint first = EndPoint(endEdges1, endVertex1);
  const KyrMathPoint second = EndPoint(endEdges2, endVertex2);
  const double sum = (second.GetX() - first.GetX()) + (second.GetY() - first.GetY()) +
                     (second.GetZ() - first.GetZ());
  referenceEnd = sum > 0.0 ? 1 : 2;
  return 0;
}

// Writes 2 for a piece whose radius data is of kind U and 1 for other kinds; LengthsAndParameters
// reads V for 1 and U otherwise. Below the new level the first face without a readable piece ends
// the call. From that level on the remaining faces are still handled, and the failure is returned
// at the end.
long KyrFilletManifoldCreatorBase::GetTracksIsopars(const KyrListPtrKyrFace& faces,
                                                    KyrRawCollint& isopars) {
  isopars.RemoveAll();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  // Without a configuration the level is 0, which selects the behaviour below the new level.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  const bool newer = level >= KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation;
  long result = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (face == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      if (!newer) return kFail;
      continue;
    }
    KyrGMLiveFilletRibbonPiece* piece = PieceOf(face, primitives);
    if (piece == nullptr) {
      if (!newer) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      // A face without piece between two variable pieces is carried by them.
      isopars.Append(2);
      // The index tests come first because they keep faces[i - 1] and faces[i + 1] in range. With
      // three faces, the middle one is carried if the first and third have variable pieces; a
      // first or last face without a piece never is.
      const bool carried = level >= KyrOrxVersionLevel_FilletRecog_HGeomForNonFilletInVarFillet &&
                           i > 1 && i < faces.Size() &&
                           PieceOf(faces[i - 1], primitives) != nullptr &&
                           PieceOf(faces[i - 1], primitives)->IsVariable() &&
                           PieceOf(faces[i + 1], primitives) != nullptr &&
                           PieceOf(faces[i + 1], primitives)->IsVariable();
      // The entry 2 stays in the list even when the face makes the result fail.
      if (!carried) result = kFail;
      continue;
    }
    KyrIsoParameter kind = KyrIsoParameterNone;
    if (!KindOf(*piece, kind)) {
      if (!newer) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      // An unreadable kind is treated as None and so becomes 1 below.
      kind = KyrIsoParameterNone;
    }
    isopars.Append(kind == KyrIsoParameterU ? 2 : 1);
  }
  return result;
}

// Collects the cached H-vertices of every piece that shares at least one face with `faces`, split
// by type. The output lists are cleared first and receive pointers only; the cached lists are left
// unchanged. On failure they can be partly filled.
long KyrFilletManifoldCreatorBase::GetBoneHVertices(const KyrListPtrKyrFace& faces,
                                                    KyrListPtrKyrHVertex& intersections,
                                                    KyrListPtrKyrHVertex& ratios) {
  intersections.RemoveAll();
  ratios.RemoveAll();
  for (int rank = 1; rank <= _HGeometryPieces.Size(); ++rank) {
    KyrDRepSeed* piece = _HGeometryPieces[rank];
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    bool shared = false;
    for (KyrFace* face : rep)
      if (faces.Locate(face) != 0) shared = true;
    KyrListPtrKyrHVertex* list = GetCachedHVertices(rank);
    if (!shared || list == nullptr) continue;
    for (KyrHVertex* hvertex : *list) {
      if (hvertex == nullptr) continue;
      if (hvertex->GetAsIntersectionHVertex() != nullptr) {
        intersections.Append(hvertex);
      } else if (hvertex->GetAsRatioHVertex() != nullptr) {
        ratios.Append(hvertex);
      } else {
        // Only intersection and ratio H-vertices are expected in the cache; any other type makes
        // the whole query fail.
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
    }
  }
  return 0;
}

// Takes every cached piece with a face on a joint out of the cache and removes its H-geometry from
// the live body. The piece list, the H-vertex lists and the two value arrays are all indexed by
// rank, so they must lose the same rank together.
long KyrFilletManifoldCreatorBase::RemoveCachedJointHGeometry(const KyrListPtrKyrFace&,
                                                              const KyrListPtrKyrFace& jointFaces) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (live == nullptr || factory == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  // Going from the last rank down, a removal moves only ranks that were already visited.
  for (int rank = _HGeometryPieces.Size(); rank >= 1; --rank) {
    KyrDRepSeed* seed = _HGeometryPieces[rank];
    if (seed == nullptr || seed->GetAsFilletRibbonPiece() == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);
    bool onJoint = false;
    for (KyrFace* face : rep)
      if (jointFaces.Locate(face) != 0) onJoint = true;
    if (!onJoint) continue;
    KyrListPtrKyrHVertex intersections, ratios;
    if (KyrFailed(GetBoneHVertices(rep, intersections, ratios))) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    // The end cells are reached through the H-vertices, so they must be freed before the
    // H-vertices are removed.
    CleanEndCellListFromHVertex(intersections);
    CleanEndCellListFromHVertex(ratios);
    // The removal of the factory's objects is the live body's removal of its H-geometry.
    KyrListPtrOf<KyrHEdge> hedges;
    for (KyrHVertex* hvertex : ratios) {
      KyrRatioHVertex* ratio = hvertex ? hvertex->GetAsRatioHVertex() : nullptr;
      KyrHEdge* hedge = ratio ? ratio->GetHEdge() : nullptr;
      if (hedge == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      // The H-edge is noted before its ratio H-vertex is removed, because it can be found only
      // through that H-vertex.
      hedges.Append(hedge);
      live->Remove(static_cast<KyrHGeometry*>(hvertex));
    }
    // Ratio H-vertices can share an H-edge, and each H-edge must be removed just once.
    hedges.RemoveDuplicates();
    for (KyrHEdge* hedge : hedges) live->Remove(static_cast<KyrHGeometry*>(hedge));
    for (KyrHVertex* hvertex : intersections) live->Remove(static_cast<KyrHGeometry*>(hvertex));
    // Rank `rank` leaves the cache; the value arrays are rebuilt one shorter.
    _HGeometryPieces.RemovePosition(rank);
    if (rank <= _HGeometryHVertexLists.Size()) {
      delete _HGeometryHVertexLists[rank];
      _HGeometryHVertexLists.RemovePosition(rank);
    }
    if (rank <= _NbHGeometryRadiusLists) {
      const int count = _NbHGeometryRadiusLists - 1;
      // When the last rank goes, both arrays become null. If one of the old arrays was null while
      // ranks remain, its replacement holds lists without values.
      auto* radii = count > 0 ? new KyrRawColldouble[count] : nullptr;
      auto* values = count > 0 ? new KyrRawColldouble[count] : nullptr;
      for (int i = 0, j = 0; i < _NbHGeometryRadiusLists; ++i) {
        // The arrays count from 0, so rank r sits at index r - 1. With three ranks and rank 2
        // removed, index 0 stays at 0, index 1 is skipped and index 2 moves to 1.
        if (i == rank - 1) continue;
        if (_HGeometryRadiusLists) radii[j] = _HGeometryRadiusLists[i];
        if (_HGeometryDLists) values[j] = _HGeometryDLists[i];
        ++j;
      }
      delete[] _HGeometryRadiusLists;
      delete[] _HGeometryDLists;
      _HGeometryRadiusLists = radii;
      _HGeometryDLists = values;
      _NbHGeometryRadiusLists = count;
    }
  }
  return 0;
}

// Joins the cached H-vertices, radii and values of the bone's pieces into three lists matched by
// position, then creates one local radius per H-vertex. The cached H-vertex lists are used up on
// the way, even if the call then fails, so it can't be repeated for the same pieces.
long KyrFilletManifoldCreatorBase::CreateLocalRadii(KyrBoneFillet* bone) {
  if (bone == nullptr || !HaveCellManifoldManager()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = GetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrListPtrKyrCellManifold manifolds;
  bone->GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrHVertex hvertices;
  KyrRawColldouble radii, values;
  for (KyrFace* face : faces) {
    KyrDRepSeed* seed = face ? KyrDRepSeed::Locate(face, _HGeometryPieces) : nullptr;
    if (seed == nullptr || seed->GetAsFilletRibbonPiece() == nullptr) continue;
    const int rank = _HGeometryPieces.Locate(seed);
    // The rank must be valid for both the H-vertex lists, which count from 1, and the value
    // arrays, which are read at rank - 1.
    if (rank < 1 || rank > _HGeometryHVertexLists.Size() || rank > _NbHGeometryRadiusLists)
      continue;
    KyrListPtrKyrHVertex* list = _HGeometryHVertexLists[rank];
    if (list == nullptr) continue;
    hvertices.Append(*list);
    if (_HGeometryRadiusLists)
      for (int i = 1; i <= _HGeometryRadiusLists[rank - 1].Size(); ++i)
        radii.Append(_HGeometryRadiusLists[rank - 1][i]);
    if (_HGeometryDLists)
      for (int i = 1; i <= _HGeometryDLists[rank - 1].Size(); ++i)
        values.Append(_HGeometryDLists[rank - 1][i]);
    delete list;
    // The null marks the rank as used. When another face of the bone belongs to the same piece,
    // the test above skips it, so its H-vertices and radii aren't added twice.
    _HGeometryHVertexLists[rank] = nullptr;
  }
  // A bone without cached H-vertices is fine as long as there are no radii either; radii without
  // H-vertices mean that the cache doesn't match.
  if (hvertices.Size() == 0) return radii.Size() == 0 ? 0 : kFail;
  // Radii are assigned by position, so a different count would pair them with the wrong
  // H-vertices. The values may be fewer: a missing one counts as 0.0.
  if (hvertices.Size() != radii.Size()) return kFail;
  for (int i = 1; i <= hvertices.Size(); ++i) {
    if (hvertices[i] == nullptr) continue;
    const double d = i <= values.Size() ? values[i] : 0.0;
    // Below this level the cached value is taken as a slope and turned into an angle in radians;
    // from it on, the value is used as the angle itself. A value of 1.0 gives about 0.785 in the
    // first case and 1.0 in the second.
    double angle = level < KyrOrxVersionLevel_FilletRecog_VariableRobustness3 ? std::atan(d) : d;
    // A radius that can't be created is reported, but the others are still tried and the result
    // remains 0.
    if (bone->CreateLocalRadius(hvertices[i], radii[i], &angle, 0) == nullptr)
      KyrOrxnull(__FILE__, __LINE__);
  }
  return 0;
}

// Writes the H-vertices, radii and values of the given ranks to the output and checks on the way
// that their counts agree. It changes nothing in the cache.
void KyrFilletManifoldCreatorBase::DebugCache(const KyrRawCollint& ranks) {
  std::ostringstream text;
  const std::string stars(67, '*');
  text << stars << "\n";
  const int lists = _HGeometryHVertexLists.Size();
  auto tagOf = [](KyrHVertex* hvertex) {
    KyrOrxObject* object = hvertex ? hvertex->GetImplementation() : nullptr;
    // 0 is printed as the tag when there is no implementation object.
    return object ? object->GetPersistentTag() : 0;
  };
  // With different numbers of lists a rank could point past the radius arrays, so no rank is
  // printed at all.
  if (lists != _NbHGeometryRadiusLists) {
    text << "The agent has a corrupt cache!  There are " << lists << " HVx lists, but "
         << _NbHGeometryRadiusLists << " radius lists!\n";
  } else {
    for (int k = 1; k <= ranks.Size(); ++k) {
      const int rank = ranks[k];
      KyrListPtrKyrHVertex* list = GetCachedHVertices(rank);
      if (list == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      const KyrRawColldouble* radii =
          _HGeometryRadiusLists ? &_HGeometryRadiusLists[rank - 1] : nullptr;
      const KyrRawColldouble* values = _HGeometryDLists ? &_HGeometryDLists[rank - 1] : nullptr;
      // A missing radius array counts as no radii. A list with H-vertices is then reported as
      // corrupt and skipped, so the loop below never reads through a null `radii`.
      const int count = radii ? radii->Size() : 0;
      if (list->Size() != count) {
        text << "Rank " << rank << " has a corrupt cache!  There are " << list->Size()
             << " HVxs, but " << count << " radii!\n\n";
        continue;
      }
      text << "Rank " << rank << ":\n";
      for (int i = 1; i <= list->Size(); ++i) {
        KyrHVertex* hvertex = (*list)[i];
        if (hvertex == nullptr) continue;
        const double r = (*radii)[i];
        // Missing values aren't reported as corrupt; they print as 0, the same default that
        // CreateLocalRadii uses.
        const double d = values && i <= values->Size() ? (*values)[i] : 0.0;
        if (hvertex->GetAsIntersectionHVertex() != nullptr) {
          text << "\t IHV_" << tagOf(hvertex) << ", R = " << r << ", D = " << d << "\n";
        } else if (KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex()) {
          text << "\t RHV_" << tagOf(hvertex);
          if (KyrHVertex* reference = ratio->GetReferenceHVertex())
            text << "(Ref " << tagOf(reference) << ")";
          text << ", R = " << r << ", D = " << d << "\n";
        }
      }
      text << "\n";
    }
  }
  text << "\n" << stars << "\n";
  // The text is built up completely first and sent to the output in one piece.
  KyrOrxOutput::GetOut() << text.str().c_str();
}
