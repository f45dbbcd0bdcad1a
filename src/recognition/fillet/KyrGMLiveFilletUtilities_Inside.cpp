// Whether H-geometry lies in a body or on the limits of a bone.

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDistanceHVertex.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"

namespace {
// Whether the face cells of `manifolds` are at least one and all in `body`.
bool FacesInside(const KyrListPtrKyrCellManifold& manifolds, KyrBody* body) {
  // Each face is tested in a list of its own, and the first one outside the body settles the
  // answer. Null faces are skipped and do not count as a face found.
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  bool any = false;
  for (KyrFace* face : faces) {
    if (!face) continue;
    any = true;
    KyrListPtrKyrCell one;
    one.Append(face);
    if (!KyrGMTessformUtilities::IsInside(one, body)) return false;
  }
  return any;
}

// The inside test of the H-edge of a ratio or distance H-vertex, then of its reference.
bool OnHEdgeInside(KyrHEdge* hedge, KyrHVertex* reference, KyrBody* body) {
  // The reference can itself be a ratio or distance H-vertex, so the test calls itself along the
  // chain of references until one has none. A missing H-edge gives false.
  return hedge && KyrGMLiveFilletUtilities::IsInside(hedge, body) &&
         (!reference || KyrGMLiveFilletUtilities::IsInside(reference, body));
}
}  // namespace

bool KyrGMLiveFilletUtilities::IsInside(const KyrListPtrKyrCellManifold& manifolds, KyrBody* body) {
  return FacesInside(manifolds, body);
}

bool KyrGMLiveFilletUtilities::IsInside(KyrHGeometry* geometry, KyrBody* body) {
  // No geometry counts as inside, unlike geometry whose supports or contexts are all empty, which
  // gives false below.
  if (!geometry) return true;
  if (KyrHEdge* hedge = geometry->GetAsHEdge()) {
    KyrListPtrKyrCellManifold supports[2];
    hedge->GetSupports(supports);
    // One empty side is allowed: with supports {f} and {} only f is tested. With both empty there
    // is nothing to test.
    if (supports[0].Size() == 0 && supports[1].Size() == 0) return false;
    for (const KyrListPtrKyrCellManifold& support : supports)
      if (support.Size() > 0 && !FacesInside(support, body)) return false;
    return true;
  }
  if (KyrIntersectionHVertex* vertex = geometry->GetAsIntersectionHVertex()) {
    bool any = false;
    // Contexts count from 1. Empty ones are passed over, and at least one must hold something for
    // the answer to be true.
    for (int i = 1; i <= vertex->GetNbContexts(); ++i) {
      KyrListPtrKyrCellManifold context;
      vertex->GetContext(i, context);
      if (context.Size() == 0) continue;
      any = true;
      if (!FacesInside(context, body)) return false;
    }
    return any;
  }
  if (KyrRatioHVertex* ratio = geometry->GetAsRatioHVertex())
    return OnHEdgeInside(ratio->GetHEdge(), ratio->GetReferenceHVertex(), body);
  if (KyrDistanceHVertex* distance = geometry->GetAsDistanceHVertex())
    return OnHEdgeInside(distance->GetHEdge(), distance->GetReferenceHVertex(), body);
  // Geometry of none of the four kinds is reported, yet still answered as inside.
  KyrOrxnull(__FILE__, __LINE__);
  return true;
}

bool KyrGMLiveFilletUtilities::IsInside(KyrLiveBody* liveBody, KyrHGeometry* geometry,
                                        KyrBoneFillet* bone, bool& onLimits) {
  // Cleared first, so each early return leaves it false. The return value says only that the
  // bone's limits could be collected; the answer about the limits is in onLimits.
  onLimits = false;
  if (!bone) return false;
  KyrListPtrKyrCellManifold relimiting;
  if (GetFilletBoneRelimitingCellManifolds(liveBody, bone, relimiting) != 0) return false;
  KyrListPtrKyrCellManifold supports[2];
  static_cast<KyrBoneManifold*>(bone)->GetContexts(supports);
  KyrListPtrKyrJointFillet joints;
  bone->GetJointFillets(liveBody, joints);
  for (KyrJointFillet* joint : joints) {
    KyrListPtrKyrCellManifold parents;
    GetJointParentSupports(liveBody, joint, parents);
    // A joint's parent supports limit the bone too, unless they are its own supports: with
    // supports {a} and {b} and parents {a, c}, only c is added.
    for (KyrCellManifold* parent : parents)
      if (!supports[0].Locate(parent) && !supports[1].Locate(parent)) relimiting.Append(parent);
  }
  KyrListPtrKyrCellManifold own;
  bone->GetCellManifolds(own);
  IsInside(liveBody, geometry, own, supports, 2, &relimiting, 1);
  if (KyrIntersectionHVertex* vertex = geometry ? geometry->GetAsIntersectionHVertex() : nullptr)
    for (int i = 1; i <= vertex->GetNbContexts() && !onLimits; ++i) {
      // One relimiting manifold in one context is enough, and the loop then stops. Other kinds of
      // H-geometry do not get here and keep onLimits false.
      KyrListPtrKyrCellManifold context;
      vertex->GetContext(i, context);
      for (KyrCellManifold* manifold : context)
        if (manifold && relimiting.Locate(manifold)) onLimits = true;
    }
  return true;
}

long KyrGMLiveFilletUtilities::CheckBoundingStatus(KyrLiveBody* liveBody, KyrHVertex* hvertex,
                                                   KyrBoneFillet* bone, int& situation) {
  bool onLimits = false;
  // The && fixes the order: onLimits is read only after IsInside has set it. A situation of 0
  // therefore covers both "not on the limits" and a call that could not be evaluated, and the
  // status returned is 0 either way.
  situation = IsInside(liveBody, hvertex, bone, onLimits) && onLimits ? 1 : 0;
  return 0;
}
