// KyrGMLiveRibbonSorter: bone border data

#include <cmath>

#include "KyrCompareGeometryOpe.h"
#include "KyrContextualManifold.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The circular iso-parameter kind of a ribbon piece (its radius data's), as an int.
int RadiusKind(const KyrGMLiveFilletRibbonPiece& piece) {
  // The local data object starts blank and GetRadiusData fills it from the piece. The enum is cast
  // to int because GetBoneBorderAnalyzer gathers these kinds in an integer list for the analyzer
  // it builds.
  KyrGMLiveFilletRadiusData radii;
  piece.GetRadiusData(radii);
  return static_cast<int>(radii.GetIsoParameter());
}

// Whether `face` carries the persistent tag `tag` on its implementation object.
bool HasPersistentTag(KyrFace* face, int tag) {
  // A null face and a face without an implementation object both count as not carrying the tag, so
  // callers can pass list entries unchecked.
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl != nullptr && impl->GetPersistentTag() == tag;
}

}  // namespace

// The analyzer cached on the bone answers unless a face of the bone is the one selected for
// debugging; a new one is built on the bone faces with what the pieces' own analyzers know.
void KyrGMLiveRibbonSorter::GetBoneBorderAnalyzer(KyrFilletBoneData* bone,
                                                  KyrGMFilletBorderAnalyzer*& analyzer,
                                                  KyrListPtrKyrEdge* trackEdges1,
                                                  KyrListPtrKyrEdge* trackEdges2,
                                                  KyrListPtrKyrVertex* vertices1,
                                                  KyrListPtrKyrVertex* vertices2, int debugTag) {
  // Cleared before the first exit, so a caller that passes a null bone gets a null analyzer and
  // not a leftover pointer.
  analyzer = nullptr;
  if (bone == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace faces, side1, side2;
  bone->GetBoneFaces(faces);
  bone->GetSupportFaces(side1, side2);
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  // The analyzer comes back together with the track edges and side vertices stored with it. The
  // three belong to one computation and are replaced together further down.
  bone->GetBorderAnalyzer(analyzer, tracks, vertices);
  // Two cases ask for a new analyzer: the bone has none yet, or debugTag is nonzero and one bone
  // face carries it. A debugTag of 0 skips the face scan altogether.
  bool rebuild = analyzer == nullptr;
  if (!rebuild && debugTag != 0)
    for (KyrFace* face : faces)
      if (HasPersistentTag(face, debugTag)) rebuild = true;
  if (rebuild) {
    KyrListPtrKyrDRepSeed pieces;
    bone->GetObjectList(pieces);
    KyrRawCollint kinds;
    KyrListPtrKyrEdge knownTracks, knownUnknowns, knownTrans;
    for (KyrFace* face : faces) {
      KyrDRepSeed* seed = KyrDRepSeed::Locate(face, pieces);
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      // One kind is appended per bone face, with 0 for a face that has no fillet piece, so that
      // kinds stays parallel to faces. This must come before the continue below: skipping the
      // append for one face would shift the kinds of all the faces after it.
      kinds.Append(piece ? RadiusKind(*piece) : 0);
      KyrGMFilletBorderAnalyzer* own = piece ? piece->GetBorderAnalyzer() : nullptr;
      if (own == nullptr) continue;
      KyrListPtrKyrEdge edges;
      own->GetTrackEdges(edges);
      knownTracks.Append(edges);
      own->GetUnknownEdges(edges);
      knownUnknowns.Append(edges);
      own->GetTransEdges(edges);
      knownTrans.Append(edges);
    }
    for (int s = 0; s < 2; ++s) {
      // The lists may still hold what the cached analyzer came with. ComputeBoneTrackEdges adds
      // vertices to those already present, so without this reset stale vertices would survive the
      // rebuild.
      tracks[s].RemoveAll();
      vertices[s].RemoveAll();
    }
    // ComputeBoneTrackEdges enlarges the side lists it is given. Here they are local, and the
    // enlarged sides are not written back to the bone.
    KyrListPtrKyrFace sides[2] = {side1, side2};
    ComputeBoneTrackEdges(faces, sides[0], sides[1], vertices[0], vertices[1], tracks[0],
                          tracks[1]);
    analyzer = new KyrGMFilletBorderAnalyzer(_Body, _Factory, _Config, faces, tracks, &kinds,
                                             &knownTracks, &knownUnknowns, &knownTrans);
    // The options and the pieces are set before Run, so that they are in place when the analysis
    // starts.
    analyzer->SetRunSideEdges(true);
    analyzer->SetFilletPieces(pieces);
    analyzer->Run(debugTag);
    // Storing the result lets a later call reuse it. The same pointer goes to the bone and to the
    // caller through the reference parameter, so the two share one object.
    bone->SetBorderAnalyzer(analyzer, tracks, vertices);
  }
  // Each output list is optional and a null pointer skips it. A list that is given is overwritten,
  // not extended, whether the data came from the cache or from a rebuild.
  if (trackEdges1 != nullptr) *trackEdges1 = tracks[0];
  if (trackEdges2 != nullptr) *trackEdges2 = tracks[1];
  if (vertices1 != nullptr) *vertices1 = vertices[0];
  if (vertices2 != nullptr) *vertices2 = vertices[1];
}

// Each side grows by the faces around the bone that continue one of its faces on the same
// surface (a support split along the bone); the track edges of a side are the edges it shares
// with the bone faces, the side vertices their ends.
int KyrGMLiveRibbonSorter::ComputeBoneTrackEdges(const KyrListPtrKyrFace& faces,
                                                 KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2,
                                                 KyrListPtrKyrVertex& vertices1,
                                                 KyrListPtrKyrVertex& vertices2,
                                                 KyrListPtrKyrEdge& trackEdges1,
                                                 KyrListPtrKyrEdge& trackEdges2) {
  // Without a body this list stays empty, so no side can grow and the track edges come from the
  // sides exactly as given.
  KyrListPtrKyrFace around;
  if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, around);
  KyrListPtrKyrFace* sides[2] = {&side1, &side2};
  KyrListPtrKyrVertex* vertices[2] = {&vertices1, &vertices2};
  KyrListPtrKyrEdge* tracks[2] = {&trackEdges1, &trackEdges2};
  for (int s = 0; s < 2; ++s) {
    KyrListPtrKyrFace& side = *sides[s];
    // Accepted faces wait in joined until the scan of this side is over. The comparison therefore
    // uses the side's initial faces, and growth is one step deep: a candidate that touches only a
    // newly joined face is not taken.
    KyrListPtrKyrFace candidates, joined;
    KyrGMTessformUtilities::GetConnectedFaces(side, around, candidates);
    for (KyrFace* candidate : candidates) {
      if (candidate == nullptr || side.Locate(candidate) || joined.Locate(candidate)) continue;
      KyrSurface* surface = candidate->GetSurface();
      if (surface == nullptr) continue;
      KyrListPtrKyrFace single;
      single.Append(candidate);
      for (KyrFace* d : side) {
        // Both conditions must hold for the same face d. With a side {A, C}, a candidate that
        // shares the surface of A but touches only C is refused, since it does not continue A.
        if (d == nullptr || !KyrIsSameGeometry(_Factory, _Config, surface, d->GetSurface())) continue;
        KyrListPtrKyrFace touching, one;
        one.Append(d);
        KyrGMTessformUtilities::GetConnectedFaces(one, single, touching);
        if (touching.Size() > 0) {
          joined.Append(candidate);
          // One matching face is enough. Going on could append the candidate a second time when it
          // continues two faces of the side.
          break;
        }
      }
    }
    side.Append(joined);
  }
  for (int s = 0; s < 2; ++s) {
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, *sides[s], *tracks[s]);
    KyrListPtrKyrVertex ends;
    // An empty track list leaves ends empty, so a side without shared edges adds no vertices.
    if (tracks[s]->Size() > 0) KyrGMTessformUtilities::GetVerticesFromEdges(*tracks[s], ends);
    // Vertices are merged into the caller's list without duplicates. What the list held on entry
    // is kept, so a caller that wants a fresh result must empty it first.
    for (KyrVertex* vertex : ends)
      if (!vertices[s]->Locate(vertex)) vertices[s]->Append(vertex);
  }
  return 0;
}

// The side vertices and track edges of the bone, and the chains of edges around it that belong
// to a side: edges shared with a neighbour that continue the fillet circle, or all those shared
// with another bone's faces. A chain from one side to the other is a true crossing and stays out.
long KyrGMLiveRibbonSorter::ComputeBoneSideData(
    int i, const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrFace& pieceFaces,
    KyrListPtrKyrVertex& vertices1, KyrListPtrKyrVertex& vertices2, KyrListPtrKyrEdge& trackEdges1,
    KyrListPtrKyrEdge& trackEdges2, KyrListPtrKyrEdge& absorbed1, KyrListPtrKyrEdge& absorbed2) {
  // Bone lists count from 1, so i is valid from 1 to Size() inclusive. An index out of range or a
  // null entry returns the failure code with the output lists untouched.
  if (i < 1 || i > bones.Size() || bones[i] == nullptr) return 0x80004005L;
  KyrFilletBoneData* bone = bones[i];
  KyrListPtrKyrFace faces, around, sides[2];
  bone->GetBoneFaces(faces);
  bone->GetSupportFaces(sides[0], sides[1]);
  if (_Body != nullptr) KyrGMTessformUtilities::GetConnectedFaces(faces, *_Body, around);
  KyrListPtrKyrCellManifold boneManifolds;
  KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, boneManifolds);
  // This has to run before the chains are sorted, because a chain is given to a side by looking up
  // its ends among the vertices collected here.
  ComputeBoneTrackEdges(faces, sides[0], sides[1], vertices1, vertices2, trackEdges1, trackEdges2);
  // The circle test needs the tracks of both sides at once, because they are what the circular
  // direction of the bone face is worked out from.
  KyrListPtrKyrEdge allTracks(trackEdges1);
  allTracks.Append(trackEdges2);
  KyrListPtrKyrEdge candidates;
  for (KyrFace* g : around) {
    // Without a live body no neighbour yields a manifold, so every one is skipped and no edge
    // becomes a candidate.
    KyrCellManifold* manifold = _LiveBody && g ? _LiveBody->GetCellManifoldFromCell(g) : nullptr;
    if (manifold == nullptr) continue;
    KyrDeclarativeManifold* declarative = manifold->GetDeclarativeManifold();
    KyrListPtrKyrFace near;
    // For each neighbour g, near receives the bone faces whose edges with g matter, and flag says
    // how strict to be. When flag is true each shared edge must also follow the fillet circle;
    // when false all the shared edges are taken.
    bool flag = false;
    if (declarative == nullptr) {
      // A neighbour without a declarative manifold counts only if its cell manifold is one of the
      // sorter's inputs.
      if (_InputCellManifolds.Locate(manifold) == nullptr) continue;
      // j becomes the position of the first other bone that holds g. Positions start at 1, so 0 is
      // free to mean that no other bone does.
      int j = 0;
      for (int k = 1; k <= bones.Size() && j == 0; ++k) {
        if (k == i || bones[k] == nullptr) continue;
        KyrListPtrKyrFace other;
        bones[k]->GetBoneFaces(other);
        if (other.Locate(g)) j = k;
      }
      if (j != 0) {
        KyrListPtrKyrFace other, supports[2];
        bones[j]->GetBoneFaces(other);
        bones[j]->GetSupportFaces(supports[0], supports[1]);
        // Against another bone, the faces that matter are those of this bone that the other one
        // uses as supports. If it uses none, near stays empty and the neighbour is dropped.
        for (KyrFace* face : faces)
          if (supports[0].Locate(face) || supports[1].Locate(face)) near.Append(face);
        flag = KyrGMTessformUtilities::HaveCommonElements(other, pieceFaces);
      } else {
        KyrListPtrKyrFace single;
        single.Append(g);
        // A neighbour in no other bone is compared with the bone faces it is connected to, and its
        // edges then have to pass the circle test.
        KyrGMTessformUtilities::GetConnectedFaces(single, faces, near);
        flag = true;
      }
    } else {
      KyrContextualManifold* contextual = declarative->GetAsContextualManifold();
      if (contextual == nullptr) continue;
      KyrGMLiveFilletUtilities utilities(_Config);
      KyrListPtrKyrCellManifold extended, shared;
      utilities.GetExtendedContext(_LiveBody, contextual, extended);
      // The context of the neighbour's feature may reach far beyond this bone, so it is cut down
      // to the manifolds that the bone's own faces belong to.
      for (KyrCellManifold* context : extended)
        if (context != nullptr && boneManifolds.Locate(context)) shared.Append(context);
      KyrGMTessformUtilities::GetFaces(shared, near);
      // A neighbour that is itself a bone fillet gives all its shared edges; another kind of
      // contextual manifold has them tested one by one.
      flag = declarative->GetAsBoneFillet() == nullptr;
    }
    if (near.Size() == 0) continue;
    KyrListPtrKyrFace single;
    single.Append(g);
    KyrListPtrKyrEdge shared;
    KyrGMTessformUtilities::GetCommonBoundingEdges(near, single, shared);
    for (KyrEdge* edge : shared) {
      if (edge == nullptr || candidates.Locate(edge)) continue;
      if (!flag) {
        candidates.Append(edge);
        continue;
      }
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
      // Exactly two faces are needed to tell the bone side of the edge from the neighbour side. A
      // free edge with one face, or an edge where three faces meet, is left out.
      if (bounded.Size() != 2) continue;
      KyrFace* onBone = near.Locate(bounded[1]) ? bounded[1] : bounded[2];
      if (IsEdgeAlongFilletCircle(edge, onBone, allTracks)) candidates.Append(edge);
    }
  }
  KyrListPtrListPOfKyrEdge groups;
  if (_Body != nullptr) KyrGMTessformUtilities::GetGroupsOfConnexEdges(candidates, *_Body, groups);
  for (KyrListPtrKyrEdge* group : groups) {
    KyrListPtrKyrCell cells;
    for (KyrEdge* edge : *group) cells.Append(edge);
    KyrVertex* e1 = nullptr;
    KyrVertex* e2 = nullptr;
    KyrPersistentUtilities::FindPseudoWireExtremities(cells, e1, e2);
    // A chain for which either extremity comes back null is given to neither side. Its group is
    // still deleted below.
    if (e1 != nullptr && e2 != nullptr) {
      // One end on a side is enough. If e1 is in vertices1 and e2 is in neither list, on1 is true
      // and on2 false, so the chain goes to side 1.
      const bool on1 = vertices1.Locate(e1) || vertices1.Locate(e2);
      const bool on2 = vertices2.Locate(e1) || vertices2.Locate(e2);
      int side = 0;
      if (on1 && on2)
        side = 0;  // a true crossing
      else if (on1)
        side = 1;
      else if (on2)
        side = 2;
      else if (vertices1.Size() == 0)
        side = 1;
      else if (vertices2.Size() == 0)
        side = 2;
      if (side != 0) {
        KyrListPtrKyrVertex& sideVertices = side == 1 ? vertices1 : vertices2;
        KyrListPtrKyrVertex ends;
        KyrGMTessformUtilities::GetVerticesFromEdges(*group, ends);
        // The vertices of an absorbed chain count for the chains that follow, so the order of the
        // groups matters. If both sides start empty, a first chain goes to side 1 and fills
        // vertices1; a second one that does not touch it then finds only vertices2 empty and goes
        // to side 2.
        for (KyrVertex* vertex : ends)
          if (!sideVertices.Locate(vertex)) sideVertices.Append(vertex);
        (side == 1 ? absorbed1 : absorbed2).Append(*group);
      }
    }
    // The groups are released here one by one, including those that were not absorbed.
    delete group;
  }
  return 0;
}

// The circular direction of the fillet face, read at the middle of its first track edge with a
// curve on it, must be the direction the edge follows at both its ends.
bool KyrGMLiveRibbonSorter::IsEdgeAlongFilletCircle(KyrEdge* edge, KyrFace* face,
                                                    const KyrListPtrKyrEdge& trackEdges) {
  if (edge == nullptr || face == nullptr) return false;
  // 1 stands for the direction compared with du below and 2 for the one compared with dv. Any
  // other value means that no circular direction was found, and the edge is refused.
  const int direction = KyrGMLiveFilletUtilities::GetCircularIsopar(face, trackEdges, _Config);
  if (direction != 1 && direction != 2) return false;
  KyrSurface* surface = face->GetSurface();
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrCrvParam start, end;
  // The curve is taken on this face, and the call also fills start and end. Without an
  // implementation edge, a surface or a curve there is nothing to measure and the answer is false.
  KyrPCurve* pcurve =
      vq && surface ? vq->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
  if (pcurve == nullptr) return false;
  // Both ends are tested and the first that fails decides, so an edge that leaves along the circle
  // and then turns away is refused.
  for (const KyrCrvParam& at : {start, end}) {
    KyrSurParam uv;
    KyrMathVector tangent, du, dv;
    try {
      uv = pcurve->EvalParam(at);
      tangent = pcurve->EvalFirstDerivative(at);
      surface->EvalFirstDerivatives(uv, du, dv);
    } catch (KyrError& error) {
      // The not-yet-built error must reach the caller, so it is thrown on. Other evaluation errors
      // are flushed and simply make the edge fail the test.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      return false;
    }
    // Gives the angle between two directions without regard to their sense, from 0 to pi/2.
    // Tangents 170 degrees apart fold to 10 degrees, so an edge running backwards along the circle
    // still counts as aligned with it.
    auto folded = [](const KyrMathVector& a, const KyrMathVector& b) {
      const double pi = 3.14159265358979323846;
      const double theta = std::atan2(a.Cross(b).Norm(), a.Dot(b));
      return theta > pi / 2.0 ? pi - theta : theta;
    };
    const double a1 = folded(tangent, du);
    const double a2 = folded(tangent, dv);
    // The edge has to be at least as close to the circular direction as to the other one. With
    // direction 1, angles of 10 degrees to du and 80 to dv pass, while 80 and 10 fail. Equal
    // angles pass for either direction.
    if (direction == 1 && a2 < a1) return false;
    if (direction == 2 && a1 < a2) return false;
  }
  return true;
}
