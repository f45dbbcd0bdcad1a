// The H-geometries that the images of fillet H-geometries are made of: an H-edge is shared by
// every user of the same supports, limits and orientation; H-vertices are made anew. The
// cell manifolds adjacent to a bone.

#include <vector>

#include "KyrBoneFillet.h"
#include "KyrDistanceHVertex.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"

// Makes H-edges and H-vertices in a live body and lists the cell manifolds around a bone.
// CreateHEdge first searches the body's H-geometries and hands back a match, so equal requests
// share one object and a change to it reaches all its users. The H-vertex methods create a new
// object on each successful call. Whatever is created is then given its parameters or contexts,
// and if that fails it is removed from the body and null is returned.
KyrHEdge* KyrGMLiveFilletUtilities::CreateHEdge(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold supports[2],
                                                KyrListPtrKyrCellManifold& limits,
                                                short orientation) {
  if (!liveBody) return nullptr;
  KyrListPtrOf<KyrHGeometry> geometries;
  liveBody->GetHGeometries(geometries);
  for (KyrHGeometry* geometry : geometries) {
    KyrHEdge* hedge = geometry ? geometry->GetAsHEdge() : nullptr;
    if (!hedge || hedge->GetOrientation() != orientation) continue;
    KyrListPtrKyrCellManifold own[2], ownLimits;
    hedge->GetSupports(own);
    hedge->GetLimits(ownLimits);
    // Supports are compared side by side, so an H-edge with supports A and B does not match a
    // request for B and A.
    if (KyrGMTessformUtilities::AreSameLists(own[0], supports[0]) &&
        KyrGMTessformUtilities::AreSameLists(own[1], supports[1]) &&
        KyrGMTessformUtilities::AreSameLists(ownLimits, limits))
      return hedge;
  }
  KyrHEdge* hedge = liveBody->CreateHEdge();
  if (!hedge) return nullptr;
  // The orientation is set only if the contexts were accepted. Removing the H-edge on failure
  // keeps a half-set one out of the body, where a later search would come across it.
  if (hedge->SetContexts(supports, limits) != 0 || hedge->SetOrientation(orientation) != 0) {
    liveBody->Remove(hedge);
    return nullptr;
  }
  return hedge;
}

namespace {
// A new H-vertex of `liveBody` made by `create` and set with the parameters; null, the vertex
// removed again, when setting fails.
template <class Vertex, class Create>
Vertex* NewHVertex(KyrLiveBody* liveBody, Create create, KyrHEdge* hedge, double value,
                   short userOrientation, KyrHVertex* reference) {
  if (!liveBody) return nullptr;
  Vertex* vertex = create();
  if (!vertex) return nullptr;
  // The vertex already belongs to the body at this point, so a failure has to take it out again
  // before null is returned.
  if (vertex->SetParameters(hedge, value, userOrientation, reference) != 0) {
    liveBody->Remove(vertex);
    return nullptr;
  }
  return vertex;
}
}  // namespace

KyrDistanceHVertex* KyrGMLiveFilletUtilities::CreateDistanceHVertex(KyrLiveBody* liveBody,
                                                                    KyrHEdge* hedge, double value,
                                                                    short userOrientation,
                                                                    KyrHVertex* reference) {
  // The lambda uses liveBody without a check because NewHVertex calls it only after its own null
  // test.
  return NewHVertex<KyrDistanceHVertex>(
      liveBody, [liveBody] { return liveBody->CreateDistanceHVertex(); }, hedge, value,
      userOrientation, reference);
}

KyrRatioHVertex* KyrGMLiveFilletUtilities::CreateRatioHVertex(KyrLiveBody* liveBody,
                                                              KyrHEdge* hedge, double value,
                                                              short userOrientation,
                                                              KyrHVertex* reference) {
  return NewHVertex<KyrRatioHVertex>(
      liveBody, [liveBody] { return liveBody->CreateRatioHVertex(); }, hedge, value,
      userOrientation, reference);
}

KyrIntersectionHVertex* KyrGMLiveFilletUtilities::CreateIntersectionHVertex(
    KyrLiveBody* liveBody, int count, KyrListPtrKyrCellManifold* lists) {
  if (!liveBody || count <= 0 || !lists) return nullptr;
  // RemoveUnconnected works on copies, which keeps the caller's lists as they were passed.
  std::vector<KyrListPtrKyrCellManifold> copies(lists, lists + count);
  KyrGMTessformUtilities::RemoveUnconnected(*liveBody, count, copies.data());
  KyrIntersectionHVertex* vertex = liveBody->CreateIntersectionHVertex();
  if (!vertex) return nullptr;
  if (vertex->SetContexts(count, copies.data()) != 0) {
    liveBody->Remove(vertex);
    return nullptr;
  }
  return vertex;
}

long KyrGMLiveFilletUtilities::GetFilletBoneAdjacentCellManifolds(
    KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrCellManifold& manifolds) {
  // Emptied before the checks, so on each failing return the caller holds an empty list, not an
  // old result.
  manifolds.RemoveAll();
  if (!liveBody || !bone) {
    KyrOrxnull(__FILE__, __LINE__);
    return static_cast<long>(0x80004005L);
  }
  KyrListPtrKyrCellManifold own, supports[2], joints[2], connected;
  bone->GetCellManifolds(own);
  static_cast<KyrBoneManifold*>(bone)->GetContexts(supports);
  bone->GetJoint(liveBody, joints, GetSoftwareConfiguration());
  const long result =
      liveBody->GetConnectedCellManifolds(own, connected, false, GetSoftwareConfiguration());
  if (result != 0) return result;
  for (KyrCellManifold* manifold : connected) {
    // Keeps what is neither the bone itself, nor one of its supports, nor a joint at its ends, and
    // keeps it once. If the connected manifolds are own a, support s, joint j and x twice, the
    // result is just x.
    if (!manifold || own.Locate(manifold) || manifolds.Locate(manifold) ||
        supports[0].Locate(manifold) || supports[1].Locate(manifold) ||
        joints[0].Locate(manifold) || joints[1].Locate(manifold))
      continue;
    manifolds.Append(manifold);
  }
  return result;
}
