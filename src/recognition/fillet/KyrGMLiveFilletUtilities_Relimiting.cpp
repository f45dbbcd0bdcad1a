// The cell manifolds around fillets: the neighbours of joints by the continuity of their frontier,
// the supports of joints, the cell manifolds that cut a bone off, the extended contexts of
// contextual manifolds and the contexts of the locations of local specifications.

#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrContextualManifold.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrBody.h"
#include "KyrSurface.h"
#include "KyrGMFilletFaceDescription.h"
#include "KyrGMLiveNOrx.h"
#include "KyrGMRibbonFaceDescription.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

KyrListPtrKyrFace FacesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  return faces;
}

// Wraps one manifold for the connectivity and continuity queries, which take lists.
KyrListPtrKyrCellManifold One(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold list;
  list.Append(manifold);
  return list;
}
}  // namespace

// Walks the manifolds connected to the joint and appends those whose frontier with it has the
// given continuity. The list is not cleared, so a caller can gather into one it has already begun
// to fill; GetExtendedContext does so.
long KyrGMLiveFilletUtilities::GetJointAdjacentCellManifolds(KyrLiveBody* liveBody,
                                                             KyrJointFillet* joint,
                                                             short continuity,
                                                             KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody || !joint) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrCellManifold own, bones, connected;
  joint->GetCellManifolds(own);
  joint->GetBoneContexts(bones, nullptr);
  const long result = liveBody->GetConnectedCellManifolds(own, connected, false, nullptr);
  // On failure the caller's list has not been touched yet.
  if (result != 0) return result;
  // The faces of the joint are taken as one group, so a neighbour is judged by its frontier with
  // the joint as a whole and not with one of its manifolds.
  const KyrListPtrKyrFace ownFaces = FacesOf(own);
  for (KyrCellManifold* neighbour : connected) {
    // Bone contexts are left out whatever their continuity, so callers that need them must ask the
    // joint itself.
    if (!neighbour || bones.Locate(neighbour)) continue;
    const KyrListPtrKyrFace faces = FacesOf(One(neighbour));
    if (KyrGMTessformUtilities::GetFrontierContinuity(GetSoftwareConfiguration(), ownFaces, faces,
                                                      true, nullptr) == continuity)
      manifolds.Append(neighbour);
  }
  return result;
}

long KyrGMLiveFilletUtilities::GetFilletJointRelimitingCellManifolds(
    KyrLiveBody* liveBody, KyrJointFillet* joint, KyrListPtrKyrCellManifold& manifolds) {
  // Continuity 1 is the value that the ribbon query below treats as a sharp frontier, so these
  // neighbours cut the joint off instead of blending into it.
  return GetJointAdjacentCellManifolds(liveBody, joint, 1, manifolds);
}

long KyrGMLiveFilletUtilities::GetJointSupports(KyrLiveBody* liveBody, KyrJointFillet* joint,
                                                KyrListPtrKyrCellManifold& manifolds) {
  // The same walk as for the relimiting manifolds but with continuity 2, so a neighbour qualifies
  // for one of the two queries at most.
  return GetJointAdjacentCellManifolds(liveBody, joint, 2, manifolds);
}

// Looks through the bones around the joint: a neighbour that is not a bone context is taken
// directly, without a continuity test, and a bone context is replaced by the supports of its bone
// that touch it. Results are appended without duplicates to whatever the list already holds.
long KyrGMLiveFilletUtilities::GetJointParentSupports(KyrLiveBody* liveBody, KyrJointFillet* joint,
                                                      KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody || !joint) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrCellManifold own, bones, connected;
  joint->GetCellManifolds(own);
  joint->GetBoneContexts(bones, nullptr);
  long result = liveBody->GetConnectedCellManifolds(own, connected, false, nullptr);
  if (result != 0) return result;
  for (KyrCellManifold* neighbour : connected) {
    if (!neighbour) continue;
    if (!bones.Locate(neighbour)) {
      if (!manifolds.Locate(neighbour)) manifolds.Append(neighbour);
      continue;
    }
    KyrDeclarativeManifold* owner = neighbour->GetDeclarativeManifold();
    KyrBoneFillet* bone = owner ? owner->GetAsBoneFillet() : nullptr;
    // A bone context whose owner is not a bone fillet has no supports to offer and is dropped.
    if (!bone) continue;
    KyrListPtrKyrCellManifold supports, around;
    bone->GetContextManifolds(supports, nullptr);
    result = liveBody->GetConnectedCellManifolds(One(neighbour), around, false, nullptr);
    // A bone may rest on manifolds far from this joint, so its supports are cut down to those
    // connected to this context. With supports S1, S2 and S3 and neighbours S1, S2 and J, S1 and
    // S2 are added.
    for (KyrCellManifold* support : around)
      if (support && supports.Locate(support) && !manifolds.Locate(support))
        manifolds.Append(support);
  }
  return result;
}

long KyrGMLiveFilletUtilities::GetFilletBoneRelimitingCellManifolds(
    KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrCellManifold& manifolds) {
  // Cleared before anything can fail, so an error return leaves an empty list and not old content.
  manifolds.RemoveAll();
  KyrListPtrKyrCellManifold adjacent;
  const long adjacency = GetFilletBoneAdjacentCellManifolds(liveBody, bone, adjacent);
  if (adjacency != 0) return adjacency;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the level counts as 0.
  const int level = configuration ? configuration->GetOrxLevel("OffVers") : 0;
  KyrOrxObject* implementation = bone->GetImpl();
  KyrGeoFactory* factory = implementation ? implementation->GetFactory() : nullptr;
  // The angle tolerance used below comes from this factory, and no default stands in for it: a
  // bone without one is a failure.
  if (!factory) return kFailure;
  KyrToleranceError(factory->GetTolerance());
  const double angle = factory->GetTolerance().GetAngleTolerance();
  KyrListPtrKyrCellManifold own;
  bone->GetCellManifolds(own);
  for (KyrCellManifold* neighbour : adjacent) {
    if (!neighbour) continue;
    // One sharp frontier with any manifold of the bone is enough. The break then keeps the
    // neighbour from being appended again for another manifold.
    for (KyrCellManifold* cell : own) {
      short continuity = 0;
      // Below this level the frontier is judged between cell manifolds with no explicit angle;
      // from it on, between their faces with the factory's angle tolerance. The same body may thus
      // give different lists at different levels, so both branches must stay.
      if (level < KyrOrxVersionLevel_MatchG1EdgesToleranceWithRecog)
        continuity =
            KyrGMTessformUtilities::GetFrontierContinuity(One(neighbour), One(cell), configuration);
      else
        continuity = KyrGMTessformUtilities::GetFrontierContinuity(
            configuration, FacesOf(One(neighbour)), FacesOf(One(cell)), true, &angle);
      if (continuity == 1) {
        manifolds.Append(neighbour);
        break;
      }
    }
  }
  return 0;
}

void KyrGMLiveFilletUtilities::GetExtendedContext(KyrLiveBody* liveBody,
                                                  KyrContextualManifold* manifold,
                                                  KyrListPtrKyrCellManifold& manifolds) {
  if (!manifold) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // For a joint, the bone contexts come first and the neighbours of continuity 2 are added behind
  // them. The second step skips bone contexts, so it does not repeat what the first one put in.
  if (KyrJointFillet* joint = manifold->GetAsJointFillet()) {
    joint->GetBoneContexts(manifolds, nullptr);
    GetJointAdjacentCellManifolds(liveBody, joint, 2, manifolds);
    return;
  }
  manifolds.RemoveAll();
  manifold->GetContextManifolds(manifolds, nullptr);
}

// Gathers the contexts of all H-vertices that locate the manifold's local specifications, without
// repeats. A null manifold gives an empty list, while a null location is treated as invalid data
// and throws.
void KyrGMLiveFilletUtilities::GetAllHGeometryContexts(KyrContextualManifold* manifold,
                                                       KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!manifold) return;
  KyrListPtrKyrHVertex locations;
  manifold->GetLocalSpecLocations(locations);
  for (KyrHVertex* location : locations) {
    if (!location)
      KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveFilletUtilities", __LINE__));
    // Going through the base type lets one loop read the contexts of any kind of H-vertex. They
    // are numbered from 1.
    KyrHGeometry* geometry = location;
    for (int i = 1; i <= geometry->GetNbContexts(); ++i) {
      KyrListPtrKyrCellManifold context;
      geometry->GetContext(i, context);
      manifolds.Append(context);
    }
  }
  // Locations often share contexts, so a second pass keeps the first occurrence of each manifold
  // in order: {A, B} and {B, C} become A, B, C.
  KyrListPtrKyrCellManifold distinct;
  for (KyrCellManifold* cell : manifolds)
    if (!distinct.Locate(cell)) distinct.Append(cell);
  manifolds = distinct;
}

// True when at least three contexts are filled or flagged. With sizes 2, 0 and 1 the count is 2
// and the answer false; a non-zero second flag raises it to 3 and makes it true.
bool KyrGMLiveFilletUtilities::HGeometryContextChecker(KyrListPtrKyrCellManifold* lists, int count,
                                                       const KyrRawCollint& flags) {
  if (count < 1 || !lists) return false;
  int counted = 0;
  // The flags are numbered from 1, so list i goes with flag i + 1. The size test comes first,
  // which lets the flag list be shorter than the count or empty.
  for (int i = 0; i < count; ++i)
    if (lists[i].Size() > 0 || (flags.Size() >= i + 1 && flags[i + 1] != 0)) ++counted;
  return counted >= 3;
}

void KyrGMLiveFilletUtilities::GetAllowedDanglingCMList(KyrDeclarativeManifoldAgent* agent,
                                                        KyrListPtrKyrCellManifold& manifolds) {
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Without a carrier the caller's list is left as it was.
  if (KyrtfoAgentInputDataCarrier* carrier = manager->GetAgentInputDataCarrier())
    carrier->GetAllowedDanglingCMList(manifolds);
}

// Collects what bounds a ribbon in three passes over its neighbours outside the supports: those
// met along a sharp frontier, then the surroundings of the groups touched, then what the owners of
// the remaining neighbours rest on. Each pass works on what the earlier ones left in the working
// list, so their order matters.
long KyrGMLiveFilletUtilities::GetRibbonRelimitingCellManifolds(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& ribbon,
    const KyrListPtrKyrCellManifold* supports, int count,
    const KyrListPtrOf<KyrListPtrKyrCellManifold>& groups, KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!liveBody) return kFailure;
  // With a count of zero the supports array is never read, so it may then be null.
  auto inSupports = [&](KyrCellManifold* manifold) {
    for (int k = 0; k < count; ++k)
      if (supports[k].Locate(manifold)) return true;
    return false;
  };
  KyrListPtrKyrCellManifold connected, around;
  if (liveBody->GetConnectedCellManifolds(ribbon, connected, false, nullptr) != 0) return kFailure;
  for (KyrCellManifold* manifold : connected)
    if (!inSupports(manifold)) around.Append(manifold);
  // The neighbours met along a sharp frontier.
  for (int i = around.Size(); i >= 1; --i) {
    KyrCellManifold* neighbour = around[i];
    if (!neighbour) continue;
    for (KyrCellManifold* cell : ribbon)
      if (KyrGMTessformUtilities::GetFrontierContinuity(One(neighbour), One(cell),
                                                        GetSoftwareConfiguration()) == 1) {
        manifolds.Append(neighbour);
        around.RemovePosition(i);
        // Needed after the removal: going on could append the neighbour twice and would remove a
        // different entry at the same position.
        break;
      }
  }
  // The neighbourhoods of the groups met.
  KyrListPtrKyrCellManifold grouped;
  // The union of all groups, so that the surroundings of one group do not bring in members of
  // another as limits.
  for (KyrListPtrKyrCellManifold* group : groups)
    if (group) grouped.Append(*group);
  for (KyrListPtrKyrCellManifold* group : groups) {
    if (!group) continue;
    bool met = false;
    // Sharp neighbours have left the list by now, so a group touched through those alone does not
    // count as met.
    for (KyrCellManifold* manifold : *group)
      if (manifold && around.Locate(manifold)) met = true;
    if (!met) continue;
    KyrListPtrKyrCellManifold neighbourhood;
    KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(*group, liveBody, 1, neighbourhood);
    // The members of a group that has been met are settled here. Left in the list, they would be
    // handled again through their owners in the last pass.
    for (KyrCellManifold* manifold : *group) around.RemoveValue(manifold);
    for (KyrCellManifold* manifold : neighbourhood) {
      if (!manifold || manifolds.Locate(manifold) || ribbon.Locate(manifold) ||
          inSupports(manifold) || grouped.Locate(manifold))
        continue;
      KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
      // Manifolds owned by a bone fillet are not accepted as limits from a group's surroundings.
      if (owner && owner->GetAsBoneFillet()) continue;
      manifolds.Append(manifold);
    }
  }
  // What the owners of the remaining neighbours rest on.
  KyrListPtrKyrDeclarativeManifold owners;
  KyrGMTessformUtilities::GetDeclManifolds(around, owners);
  for (KyrDeclarativeManifold* owner : owners) {
    if (!owner) continue;
    if (KyrJointFillet* joint = owner->GetAsJointFillet()) {
      KyrListPtrKyrCellManifold parents;
      // A joint does not limit the ribbon itself; the manifolds it rests on, reached through its
      // bones as well, take its place.
      GetJointParentSupports(liveBody, joint, parents);
      for (KyrCellManifold* parent : parents)
        if (!inSupports(parent)) manifolds.Append(parent);
      continue;
    }
    // The faces around the remaining neighbours that lie on a support geometry recorded on
    // them by their fillet specifications.
    KyrListPtrKyrFace faces;
    // The faces come from all the remaining neighbours and not just this owner's, so a second
    // owner that is not a joint runs the same search again. The Locate test at the end keeps its
    // results from being appended twice.
    KyrGMTessformUtilities::GetFaces(around, faces);
    KyrBody* body = liveBody->GetBody();
    KyrListPtrKyrFace onSupports;
    for (KyrFace* face : faces) {
      KyrGMRibbonFaceSpec* spec = KyrGMRibbonFaceSpec::FindOnObject(face);
      KyrGMFilletFaceSpec* fillet = spec ? spec->GetAsFilletFaceSpec() : nullptr;
      // Faces that carry no fillet specification record no support geometry and cannot lead to a
      // limit.
      if (!fillet || !body) continue;
      KyrGeometry *first = nullptr, *second = nullptr;
      fillet->GetSupportGeometries(first, second);
      KyrListPtrKyrFace one, connected;
      one.Append(face);
      KyrGMTessformUtilities::GetConnectedFaces(one, *body, connected);
      for (KyrFace* other : connected) {
        KyrGeometry* surface = other ? other->GetSurface() : nullptr;
        // Surfaces are compared by pointer: a face counts as lying on a support when it uses the
        // very geometry object recorded, not one of equal shape.
        if (surface && (surface == first || surface == second) && !onSupports.Locate(other))
          onSupports.Append(other);
      }
    }
    KyrListPtrKyrCell cells;
    for (KyrFace* face : onSupports) cells.Append(face);
    KyrListPtrKyrCellManifold found;
    KyrGMTessformUtilities::GetCellManifolds(cells, liveBody, found);
    for (KyrCellManifold* manifold : found)
      if (manifold && !ribbon.Locate(manifold) && !inSupports(manifold) &&
          !manifolds.Locate(manifold))
        manifolds.Append(manifold);
  }
  // Runs when recording is active, after the result is complete, so it does not affect the list.
  // Two supports at most are saved, and the count is checked before each is read.
  if (KyrGMLiveNOrx::IsActive()) {
    KyrBody* body = liveBody->GetBody();
    KyrGMLiveNOrx dump(body ? body->GetFactory() : nullptr);
    dump.Save(body, "LiveBody");
    dump.Save(ribbon, "Rep");
    if (count >= 1) dump.Save(supports[0], "Support1");
    if (count >= 2) dump.Save(supports[1], "Support2");
    dump.Save(manifolds, "Limiting");
    dump.Flush("KyrGMLiveFilletUtilities_GetRibbonRelimitingCellManifolds");
  }
  return 0;
}

bool KyrGMLiveFilletUtilities::IsInside(KyrLiveBody* liveBody, KyrHGeometry* geometry,
                                        KyrListPtrKyrCellManifold rep,
                                        KyrListPtrKyrCellManifold* supports, int supportCount,
                                        KyrListPtrKyrCellManifold* limiting, int limitingCount) {
  // The record is written before the test, so a call with a null geometry is recorded too. The
  // factory comes from the body, or else from the geometry's implementation.
  if (KyrGMLiveNOrx::IsActive()) {
    KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
    KyrOrxObject* impl = geometry ? geometry->GetImpl() : nullptr;
    KyrGeoFactory* factory = body ? body->GetFactory() : impl ? impl->GetFactory() : nullptr;
    KyrGMLiveNOrx record(factory);
    record.Save(body, "LiveBody");
    record.Save(geometry, "HGeometry");
    record.Save(rep, "Rep");
    for (int k = 0; supports && k < supportCount; ++k) record.Save(supports[k], "Support");
    for (int k = 0; limiting && k < limitingCount; ++k) record.Save(limiting[k], "Limiting");
    record.Flush("KyrGMLiveFilletUtilities_IsInside");
  }
  // A null geometry is never inside. The answer depends on the supports and the limiting lists;
  // rep goes to the record alone.
  return geometry && geometry->CheckContexts(supports, supportCount, limiting, limitingCount);
}
