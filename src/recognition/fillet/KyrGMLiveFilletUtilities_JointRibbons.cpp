// The ribbons that the bones connected to a joint fillet continue through it: the joint faces
// between the continuations of each bone's two tracks along the joint's borders.

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrJointFillet.h"
#include "KyrTolerance.h"
#include "KyrtfoEdgeUtil.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"

namespace {
// Builds a ribbon of joint faces for each bone that reaches the joint through a context group of
// side 2 or more. The bone's two tracks against its supports are continued along the edges of the
// joint faces; faces touching both continuations form the ribbon, and faces touching just one go
// to that side's list. Entry i of ribbons belongs with entry i of sides[0] and sides[1]. A bone
// that fails sets the returned status while the loop goes on, so a failure can come with ribbons
// from other bones.
constexpr long kFailure = static_cast<long>(0x80004005);

KyrListPtrKyrFace Less(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& removed) {
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (!removed.Locate(face)) kept.Append(face);
  return kept;
}
}  // namespace

long KyrGMLiveFilletUtilities::ComputeJointRibbonsFromConnectedBones(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrBody* body,
    KyrJointFillet* joint, KyrListPtrListPOfKyrFace& ribbons, KyrListPtrListPOfKyrFace sides[2],
    const double* angleTolerance, bool debug) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  double angle = angleTolerance ? *angleTolerance : tolerance.GetAngleTolerance();
  if (!joint) return kFailure;
  // The body's own factory stands in when the caller passes none.
  KyrGeoFactory* engine = factory ? factory : body ? body->GetFactory() : nullptr;
  // The bones that own the contexts of the groups of side 2 or more.
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrRawCollint groupSides;
  joint->GetBoneContextGroups(groups, &groupSides);
  KyrListPtrKyrBoneFillet bones;
  for (int g = 1; g <= groups.Size(); ++g) {
    // groupSides runs parallel to groups, both counted from 1; a group without a side value is
    // passed over.
    if (groups[g] && g <= groupSides.Size() && groupSides[g] >= 2)
      for (KyrCellManifold* context : *groups[g]) {
        KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr;
        KyrBoneFillet* bone = owner ? owner->GetAsBoneFillet() : nullptr;
        if (bone && !bones.Locate(bone)) bones.Append(bone);
      }
    // Each group list is deleted here whether it was used or not; only the bone pointers are kept.
    delete groups[g];
  }
  // Having no such bone is a success, and it is decided before the body and factory are required.
  if (bones.Size() == 0) return 0;
  if (!body || !engine) return kFailure;
  KyrListPtrKyrCellManifold own;
  joint->GetCellManifolds(own);
  KyrListPtrKyrFace jointFaces;
  KyrGMTessformUtilities::GetFaces(own, jointFaces);
  KyrListPtrKyrEdge candidates, inner;
  KyrGMTessformUtilities::GetBorders(jointFaces, candidates, &inner, 0, nullptr);
  // Edges between two joint faces are candidates as well as the outer borders, so a track can
  // continue through the inside of the joint.
  candidates.Append(inner);
  long result = 0;
  for (KyrBoneFillet* bone : bones) {
    KyrListPtrKyrCellManifold cells, supports[2];
    bone->GetCellManifolds(cells);
    static_cast<KyrBoneManifold*>(bone)->GetContexts(supports);
    KyrListPtrKyrFace boneFaces, supportFaces[2];
    KyrGMTessformUtilities::GetFaces(cells, boneFaces);
    bool usable = true;
    for (int k = 0; k < 2; ++k) {
      KyrGMTessformUtilities::GetFaces(supports[k], supportFaces[k]);
      // Without support faces on this side there is no track to follow.
      if (supportFaces[k].Size() == 0) usable = false;
    }
    if (!usable) {
      result = kFailure;
      continue;
    }
    // Each track continued along the joint's borders, and the joint faces along it.
    KyrListPtrKyrEdge contacts[2], continued[2];
    KyrListPtrKyrFace along[2];
    for (int k = 0; k < 2 && usable; ++k) {
      KyrGMTessformUtilities::GetCommonBoundingEdges(boneFaces, supportFaces[k], contacts[k]);
      KyrListPtrKyrEdge propagated;
      KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration, *engine, *body, contacts[k],
                                                       candidates, propagated, 0, nullptr, 1,
                                                       &angle);
      // Only edges beyond the track itself belong to the continuation.
      for (KyrEdge* edge : propagated)
        if (!contacts[k].Locate(edge)) continued[k].Append(edge);
      // A track that exists but cannot be continued rules the bone out; a side without contact
      // edges does not fail at this point.
      if (contacts[k].Size() > 0 && continued[k].Size() == 0) usable = false;
      TopologicalBasic::GetBnddFaces(continued[k], body, along[k]);
    }
    if (!usable) {
      result = kFailure;
      continue;
    }
    KyrListPtrKyrFace ribbon;
    // With faces {f1, f2} along one track and {f2, f3} along the other, the ribbon is {f2} and the
    // sides are {f1} and {f3}.
    for (KyrFace* face : along[0])
      if (along[1].Locate(face)) ribbon.Append(face);
    KyrListPtrKyrEdge ribbonBorders;
    KyrGMTessformUtilities::GetBorders(ribbon, ribbonBorders, nullptr, 0, nullptr);
    // Every continued edge must lie on the ribbon's border. One that does not means the ribbon
    // does not fill the space between the two continuations.
    for (int k = 0; k < 2; ++k)
      for (KyrEdge* edge : continued[k])
        if (!ribbonBorders.Locate(edge)) usable = false;
    if (!usable) {
      result = kFailure;
      continue;
    }
    auto* faces = new KyrListPtrKyrFace(ribbon);
    auto* side0 = new KyrListPtrKyrFace(Less(along[0], ribbon));
    auto* side1 = new KyrListPtrKyrFace(Less(along[1], ribbon));
    // A bone lacking a ribbon or either side is dropped without touching the status, and its three
    // lists are deleted.
    if (faces->Size() == 0 || side0->Size() == 0 || side1->Size() == 0) {
      delete faces;
      delete side0;
      delete side1;
      continue;
    }
    if (debug) KyrtfoEdgeUtil::PutColorOnEdgeList(contacts[1], 15, 15, 15);
    // Appended together after the last check, which keeps the three output lists in step. The
    // lists made with new pass to the caller this way.
    ribbons.Append(faces);
    sides[0].Append(side0);
    sides[1].Append(side1);
  }
  return result;
}
