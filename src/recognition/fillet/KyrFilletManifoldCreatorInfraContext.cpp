/*
 * Recreates fillets on the output body of an operation from stored hand-over data, and flags as
 * not up to date those touched by the edit. The AddFilletBoneFollowers overloads and
 * SetCreationJournal must run first, because GetUtilities builds its helper once from the
 * followers present at that moment. Faces go through the creation journal, then geometric
 * recognition takes the rest. For each new ribbon, the matched followers supply the radius type,
 * section and local radii, and a radius measured on the faces is used when no follower matches.
 * The follower and ribbon lists are read by common position, so they must grow together.
 */
#include "KyrFilletManifoldCreatorInfraContext.h"

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCellManifoldsManager.h"
#include "KyrContextualManifold.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDistanceHVertex.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrRatioHVertex.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrFilletManifoldCreatorInfraContext, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrFilletManifoldCreatorInfraContext, KyrDeclarativeManifoldAgent,
                          new KyrFilletManifoldCreatorInfraContext)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrFilletManifoldCreatorInfraContext)

namespace {

// Failure code of this file, the same value that CreateImageManifolds returns when it gets no
// utilities. Zero stands for success, so callers here test for a nonzero result.
constexpr long kFail = static_cast<long>(0x80004005L);

// The caller passes its own __LINE__, so the error points at the failed check and not at this
// helper. Because the function never returns, code after a check may dereference the pointer, and
// a non-void method may end with this call.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Reads the version level stored under `name`, using a default-constructed configuration when none
// is given. Each caller asks for its own name, so one behaviour can be held at an older level
// without moving the others.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  KyrSoftwareConfiguration fallback;
  return (configuration ? configuration : &fallback)->GetOrxLevel(name);
}

// Accepts null, and does nothing when the implementation is not a KyrDeclarativeManifoldOrx, so
// the marking loops can pass any owner they find.
void MarkNotUpToDate(KyrDeclarativeManifold* manifold) {
  auto* impl = manifold ? dynamic_cast<KyrDeclarativeManifoldOrx*>(manifold->GetImpl()) : nullptr;
  if (impl != nullptr) impl->SetNotUpToDate();
}

}  // namespace

KyrFilletManifoldCreatorInfraContext::KyrFilletManifoldCreatorInfraContext()
    : KyrFilletManifoldCreatorBase("KyrFilletManifoldCreatorInfraContext") {}

KyrFilletManifoldCreatorInfraContext::~KyrFilletManifoldCreatorInfraContext() {
  // The utilities were built with this agent and with a reference to its own journal. They go
  // first, while the members they may refer to still exist.
  delete utilities_;
  utilities_ = nullptr;
  boneFollowers_.RemoveAll();
  followerRibbons_.RemoveAll();
  mostSensitive_.RemoveAll();
  limitingBodies_.RemoveAll();
}

void KyrFilletManifoldCreatorInfraContext::AddFilletBoneFollowers(
    const KyrListPtrKyrGMLiveContextualFeatureFollower& followers, const KyrRawCollPV& ribbons) {
  // One ribbon per follower: a missing ribbon stands as null so the two lists stay parallel.
  for (int i = 1; i <= followers.Size(); ++i) {
    // Positions start at 1. Null followers are appended too, unlike in the overload that filters
    // by operator, so readers of the list must test each entry. Ribbons beyond the last follower
    // are ignored.
    boneFollowers_.Append(followers[i]);
    followerRibbons_.Append(i <= ribbons.Size() ? ribbons[i] : nullptr);
  }
}

void KyrFilletManifoldCreatorInfraContext::AddFilletBoneFollowers(
    const KyrListPtrKyrGMLiveContextualFeatureFollower& followers, const KyrRawCollPV& ribbons,
    int operatorNumber) {
  // The ribbon is taken at the follower's position in the input, not at its place in the result.
  // With followers A (operator 1) and B (operator 2), ribbons rA and rB, and operatorNumber 2, the
  // loop skips A and appends B with rB.
  for (int i = 1; i <= followers.Size(); ++i) {
    KyrGMLiveContextualFeatureFollower* follower = followers[i];
    if (follower == nullptr || follower->GetNumOperatorIdForFollowers() != operatorNumber) continue;
    boneFollowers_.Append(follower);
    followerRibbons_.Append(i <= ribbons.Size() ? ribbons[i] : nullptr);
  }
}

void KyrFilletManifoldCreatorInfraContext::SetCreationJournal(KyrOrxJournalList* journal,
                                                              KyrRibbonsReorderTracker* tracker) {
  // Both pointers are kept without ownership, so the objects must outlive their use here. Face
  // sorting uses the journal only when the tracker is set as well, while follower matching by
  // ribbon needs the tracker alone.
  creationJournal_ = journal;
  reorderTracker_ = tracker;
}

KyrRibbonManifoldCreatorInfraContextUtilities*
KyrFilletManifoldCreatorInfraContext::GetUtilities() {
  // The helper is kept until the destructor and is not rebuilt, so followers must be handed over
  // before the first call, which CreateImageManifolds may make.
  if (utilities_ == nullptr) {
    KyrListPtrKyrGMLiveContextualFeatureFollower followers = boneFollowers_;
    utilities_ = new KyrRibbonManifoldCreatorInfraContextUtilities(this, ownJournal_, followers);
  }
  return utilities_;
}

long KyrFilletManifoldCreatorInfraContext::CreateImageManifolds() {
  if (KyrRibbonManifoldCreatorShared::ContextMakesNoImages(*this)) return 0;
  KyrRibbonManifoldCreatorInfraContextUtilities* utilities = GetUtilities();
  if (utilities == nullptr) return 0x80004005L;
  KyrListPtrKyrDeclarativeManifold created;
  // This result is what the method returns whatever the marking below finds. A nonzero value does
  // not stop the marking either: it depends only on whether something was created and whether
  // parents exist.
  const long result = utilities->CreateImageManifolds(created);
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "LiveFillet_NotUpToDateFix");
  if (created.Size() == 0) return result;
  const bool persistentManager = IsPersistentCellsBasedCellManifoldsManager();
  // Filled only for a manager based on persistent cells. With another manager the list stays empty
  // and the method leaves before either marking step.
  KyrListPtrKyrDeclarativeManifold parents;
  if (persistentManager) {
    KyrListPtrKyrDeclarativeManifold sensitive = mostSensitive_;
    GetDeclarativeManifoldParent(sensitive, parents);
  }
  if (parents.Size() == 0) return result;
  MarkCreatedNotUpToDate(created, parents, level);
  if (persistentManager) MarkNextToLimitingBodies(parents);
  return result;
}

void KyrFilletManifoldCreatorInfraContext::MarkCreatedNotUpToDate(
    const KyrListPtrKyrDeclarativeManifold& created,
    const KyrListPtrKyrDeclarativeManifold& parents, int level) {
  // Walks from each created contextual manifold to its cell manifolds and their parents, then
  // marks the owner when a parent belongs to a sensitive declarative manifold. For cell manifolds
  // c1 and c2 with parents p1 and p2, if only the owner of p2 is in `parents`, only the owner of
  // c2 is marked.
  for (KyrDeclarativeManifold* manifold : created) {
    if (manifold == nullptr || manifold->GetAsContextualManifold() == nullptr) continue;
    KyrListPtrKyrCellManifold own, ownParents;
    manifold->GetCellManifolds(own);
    GetCellManifoldParent(own, ownParents);
    // Cell manifolds and parents are paired by position. The size test on `own` covers a parent
    // list longer than its source, and a null on either side only skips that pair.
    for (int j = 1; j <= ownParents.Size(); ++j) {
      KyrCellManifold* a = j <= own.Size() ? own[j] : nullptr;
      KyrCellManifold* b = ownParents[j];
      KyrDeclarativeManifold* aOwner = a ? a->GetDeclarativeManifold() : nullptr;
      KyrDeclarativeManifold* bOwner = b ? b->GetDeclarativeManifold() : nullptr;
      if (aOwner != nullptr && bOwner != nullptr && parents.Locate(bOwner) != 0)
        MarkNotUpToDate(aOwner);
    }
    // From this level on, a sensitive parent of a support no longer causes marking here; only the
    // fillet's own parents count.
    if (level >= KyrOrxVersionLevel_LiveFillet_VRO_VJ) continue;
    KyrListPtrKyrCellManifold contexts, contextParents;
    manifold->GetAsContextualManifold()->GetContextManifolds(contexts, nullptr);
    GetCellManifoldParent(contexts, contextParents);
    // Several contexts can share one parent. Each parent is looked at once, through the first
    // context that has it, and it is that context's owner that gets marked, not the created
    // fillet.
    KyrListPtrKyrCellManifold seen;
    for (int j = 1; j <= contextParents.Size(); ++j) {
      KyrCellManifold* parent = contextParents[j];
      if (parent == nullptr || seen.Locate(parent) != 0) continue;
      seen.Append(parent);
      KyrCellManifold* c = j <= contexts.Size() ? contexts[j] : nullptr;
      KyrDeclarativeManifold* cOwner = c ? c->GetDeclarativeManifold() : nullptr;
      KyrDeclarativeManifold* pOwner = parent->GetDeclarativeManifold();
      if (cOwner != nullptr && pOwner != nullptr && parents.Locate(pOwner) != 0)
        MarkNotUpToDate(cOwner);
    }
  }
}

void KyrFilletManifoldCreatorInfraContext::MarkNextToLimitingBodies(
    const KyrListPtrKyrDeclarativeManifold& parents) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  auto* persistentManager =
      manager ? dynamic_cast<KyrPersistentCellsBasedCellManifoldsManager*>(manager) : nullptr;
  KyrPersistentBody* output = manager ? manager->GetOutputPersistentBody() : nullptr;
  // A missing manager also leaves `output` null, so both cases raise the error. This comes before
  // the test of the manager's type, which only ends the method quietly.
  if (output == nullptr) Invalid(__LINE__);
  if (persistentManager == nullptr) return;
  const KyrAutoBaseThreadContext& context = persistentManager->GetThreadContext();
  // Follows each face of a limiting body to its images in the output, then to the faces connected
  // to them. Those neighbours are the candidates: one is marked when it carries a contextual
  // manifold with a parent in `parents`.
  for (KyrPersistentBody* limiting : limitingBodies_) {
    if (limiting == nullptr) continue;
    KyrListPtrKyrPersistentFace persistentFaces;
    limiting->GetAllFaces(persistentFaces);
    for (KyrPersistentFace* persistentFace : persistentFaces) {
      if (persistentFace == nullptr) continue;
      KyrListPtrKyrFace images;
      persistentFace->GetFaceRepresentationInContainer(context, output, images);
      // A limiting face without an image in the output body has no neighbours to look at there, so
      // it is passed over without error.
      if (images.Size() == 0) continue;
      KyrBody* body = output->GetBody(context);
      KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
      if (body == nullptr || live == nullptr) continue;
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetConnectedFaces(images, *body, around);
      for (KyrFace* face : around) {
        KyrDeclarativeManifold* manifold =
            face ? live->GetDeclarativeManifoldFromCell(face) : nullptr;
        if (manifold == nullptr || manifold->GetAsContextualManifold() == nullptr) continue;
        KyrListPtrKyrDeclarativeManifold own;
        GetDeclarativeManifoldParent(manifold, own);
        for (KyrDeclarativeManifold* parent : own)
          if (parent != nullptr && parents.Locate(parent) != 0) MarkNotUpToDate(manifold);
      }
    }
  }
}

void KyrFilletManifoldCreatorInfraContext::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                                KyrListPtrKyrCellManifold& images,
                                                                int number, bool) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "LessModificationInJournal");
  // The own journal is also the one the utilities were built with. Below this level the images
  // recorded here therefore stay out of the journal given by GetCellManifoldJournal.
  KyrOrxJournalList* journal = level < KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers
                                   ? &ownJournal_
                                   : GetCellManifoldJournal();
  KyrGMTessformUtilities::AddCellManifoldImage(journal, parents, images, number, 21);
}

void KyrFilletManifoldCreatorInfraContext::FindMatchingFollowerOnBoneUsingRibbonTracker(
    KyrListPtrKyrCellManifold bone, KyrListPtrKyrGMLiveBoneFollower& found) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "AllowsSeveralFollowers");
  // Cleared before the first exit, so each early return below leaves the caller with an empty list
  // and not with followers from an earlier call.
  found.RemoveAll();
  if (reorderTracker_ == nullptr) return;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(bone, faces);
  std::vector<KyrDynFilletRibbon*> ribbons;
  for (KyrFace* face : faces) {
    if (face == nullptr) Invalid(__LINE__);
    KyrFilletType type{};
    double radius = 0.0, second = 0.0;
    KyrFilletRadiusType radiusType{};
    KyrFilletSectionType sectionType{};
    KyrGeometry* support1 = nullptr;
    KyrGeometry* support2 = nullptr;
    KyrDynFilletRibbon* ribbon = nullptr;
    // Only the ribbon is used; the other specifications are outputs the call requires. One face
    // without a ribbon ends the search for the whole bone, since a partial match could attach the
    // wrong follower.
    if (KyrRibbonsReorderTracker::GetFilletSpec(*face, type, radius, radiusType, sectionType,
                                                second, support1, support2, ribbon) != 0 ||
        ribbon == nullptr)
      return;
    // Keeps each ribbon once, in order of first appearance, so the count below is of distinct
    // ribbons. Faces with ribbons r1, r1 and r2 give two entries, which below the level for
    // several followers means no match; r1, r1 gives one and goes on.
    if (std::find(ribbons.begin(), ribbons.end(), ribbon) == ribbons.end())
      ribbons.push_back(ribbon);
  }
  // Older models follow one fillet per bone only.
  if (level < KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers && ribbons.size() >= 2) return;
  KyrRibbonManifoldCreatorShared::AppendBoneFollowersOfRibbons(ribbons, followerRibbons_,
                                                               boneFollowers_, found);
}

long KyrFilletManifoldCreatorInfraContext::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                                   KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  KyrBody* output = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrBody* input = HaveCellManifoldManager() ? GetInputBody(1) : nullptr;
  if (!output || !input) return kFail;
  // A working copy: the journal sorting removes the faces it places from `left`, and the caller's
  // list is not changed by that.
  KyrListPtrKyrFace left(faces);
  // The journal of the operation places the faces it created first.
  if (creationJournal_ && reorderTracker_) {
    const long placed = SortFacesAccordingToJournal(creationJournal_, input, output, left, seeds);
    // A failure in the journal step is returned at once, without trying geometric recognition on
    // the remaining faces.
    if (placed != 0) return placed;
  }
  if (left.Size() == 0) return 0;
  // What the journal leaves is recognised from the geometry.
  KyrListPtrKyrDRepSeed recognised;
  // The base class fills a separate list so that the seeds already placed by the journal are kept.
  // Its seeds are appended only on success; on failure the journal's seeds remain and the error is
  // returned.
  const long result = KyrFilletManifoldCreatorBase::SortFacesImplementation(left, recognised);
  if (result == 0) seeds.Append(recognised);
  return result;
}

namespace {
// The local radii of the followed fillet carried onto `made`, the new bone on `manifolds` between
// `supports` in the live body of `body`: a local radius stays when its location lies inside the
// new ribbon as seen in `initial` (the body the operation started from) and within the supports,
// and its location carries onto `body`. Locations counted from another kept location are counted
// from its image (from the robustness level on); two kept radii whose images are one H-vertex
// and whose data differ are both dropped with a warning. When the ribbon's limits or their
// images cannot be found, `made` stays without local radius; when the bone's local
// specifications cannot be completed, it is removed and the answer is null.
KyrBoneFillet* TransferLocalRadii(KyrPersistentCellInfra& infra, KyrCellManifoldsManager& manager,
                                  int level, KyrLiveBody* live, KyrBoneFillet* made,
                                  const KyrListPtrOf<KyrManifoldLocalRadius>& locals,
                                  const KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2],
                                  const KyrListPtrListPOfKyrCellManifold& joints,
                                  KyrPersistentBody* body, KyrPersistentBody* initial) {
  KyrGMLiveFilletUtilities utilities(manager.GetConfig());
  KyrListPtrKyrCellManifold relimiting, imagedRelimiting, imagedSupports[2];
  // A negative result means the limits of the ribbon could not be found. The bone is still valid
  // without local radii, so it is returned as it is and not removed.
  if (utilities.GetRibbonRelimitingCellManifolds(live, manifolds, supports, 2, joints, relimiting) <
      0)
    return made;
  KyrBody* initialBody = initial ? infra.GetBodyFromPersistentBody(initial) : nullptr;
  KyrLiveBody* initialLive = initialBody ? KyrLiveBody::GetLiveBody(initialBody) : nullptr;
  // The limits and both supports are carried from `body` back to `initial`, because the old
  // locations can only be tested there. The order of the tests matters: a non-null `initialLive`
  // implies a non-null `initial`, which the later calls dereference.
  if (!initialLive ||
      KyrGMTessformUtilities::GetImageCellManifold(relimiting, infra, body, *initial,
                                                   imagedRelimiting) < 0 ||
      KyrGMTessformUtilities::GetImageCellManifold(supports[0], infra, body, *initial,
                                                   imagedSupports[0]) < 0 ||
      KyrGMTessformUtilities::GetImageCellManifold(supports[1], infra, body, *initial,
                                                   imagedSupports[1]) < 0)
    return made;

  // The kept local radii, the images of their locations and their locations, by position.
  std::vector<KyrManifoldLocalRadius*> kept;
  // These run parallel to `kept`: entry k of each vector describes the same local radius. A change
  // to one must be made to all three.
  std::vector<KyrHVertex*> projected, locations;
  for (KyrManifoldLocalRadius* local : locals) {
    KyrHVertex* location = local ? local->GetLocation() : nullptr;
    if (!location) continue;
    // Two tests must pass: the location lies in the new ribbon as seen in the initial body, and
    // the local radius lies within the present supports. A radius belonging to another part of a
    // split fillet is left out this way.
    if (!utilities.IsInside(initialLive, location, KyrListPtrKyrCellManifold(), imagedSupports, 2,
                            &imagedRelimiting, 1) ||
        !local->IsInside(supports, 2))
      continue;
    KyrHVertex* image = KyrGMLiveFilletUtilities::Project(&infra, initial, body, location, nullptr,
                                                          -2, nullptr, nullptr, false);
    if (!image) continue;
    kept.push_back(local);
    projected.push_back(image);
    locations.push_back(location);
  }

  // A location counted from another kept location: its image is counted from that one's image.
  if (level >= KyrOrxVersionLevel_FilletDRep_VariableManipulationRobustness_1) {
    // Runs once all images are known, since a location may refer to one later in the list. With
    // locations A and B, B counted from A, and images A' and B', the search finds A at index 0 and
    // makes B' count from A'.
    for (size_t k = 0; k < kept.size(); ++k) {
      KyrRatioHVertex* ratio = locations[k]->GetAsRatioHVertex();
      KyrDistanceHVertex* distance = ratio ? nullptr : locations[k]->GetAsDistanceHVertex();
      KyrHVertex* reference = ratio      ? ratio->GetReferenceHVertex()
                              : distance ? distance->GetReferenceHVertex()
                                         : nullptr;
      if (!reference) continue;
      const auto at = std::find(locations.begin(), locations.end(), reference);
      if (at == locations.end()) continue;
      KyrHVertex* origin = projected[static_cast<size_t>(at - locations.begin())];
      if (!origin) continue;
      // Only the reference changes; edge, ratio or distance, and orientation are written back as
      // read. When the image is neither a ratio nor a distance vertex, it is left alone.
      if (KyrRatioHVertex* image = projected[k]->GetAsRatioHVertex())
        image->SetParameters(image->GetHEdge(), image->GetRatio(), image->GetUserOrientation(),
                             origin);
      else if (KyrDistanceHVertex* image = projected[k]->GetAsDistanceHVertex())
        image->SetParameters(image->GetHEdge(), image->GetDistance(), image->GetUserOrientation(),
                             origin);
    }
  }

  // Two kept radii landing on one H-vertex: kept when their data agree, else both lost.
  KyrGeoFactory* factory = manager.GetFactory();
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  for (size_t i = 0; i < kept.size();) {
    bool dropped = false;
    for (size_t j = i + 1; j < kept.size() && !dropped; ++j) {
      // The same pointer is always a clash. Two different vertices clash only when the first is an
      // intersection vertex and they are equivalent, so equal positions of other kinds are not
      // compared.
      const bool clash =
          projected[i] == projected[j] ||
          (projected[i]->GetAsIntersectionHVertex() && projected[i]->IsEquivalent(projected[j]));
      if (!clash || kept[i]->HasSimilarData(kept[j], resolution)) continue;
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "Warning: DRep.VariableFillet.ParamId lost."
          << "\n";
      kept[i]->Dump(out);
      out << static_cast<const void*>(kept[i]) << "\n";
      kept[j]->Dump(out);
      out << static_cast<const void*>(kept[j]) << "\n";
      // The larger index goes first, so that erasing it does not shift the smaller one. With kept
      // radii a, b, c and a clash at i = 0, j = 2, index 2 and then index 0 are erased, leaving b.
      for (size_t gone : {j, i}) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(gone));
        projected.erase(projected.begin() + static_cast<std::ptrdiff_t>(gone));
        locations.erase(locations.begin() + static_cast<std::ptrdiff_t>(gone));
      }
      dropped = true;
    }
    // After a drop, a new element stands at i, so the index must stay for it to be compared with
    // those after it.
    if (!dropped) ++i;
  }

  // Touches every kept radius except the last. Writing the bound as k + 1 keeps an empty list from
  // wrapping the unsigned size.
  for (size_t k = 0; k + 1 < kept.size(); ++k) kept[k]->SetThroughJointContext(0);
  for (size_t k = 0; k < kept.size(); ++k)
    made->CreateLocalRadius(projected[k], kept[k]->GetRadius(), kept[k]->GetAngle(),
                            kept[k]->GetSpecId());
  // Runs after all local radii are in place, as it completes them together. On failure the bone is
  // taken out of the live body before null is returned, so no half-specified fillet stays there.
  if (KyrFailed(utilities.CompleteLocalSpecs(live, made, manifolds, supports))) {
    live->Remove(static_cast<KyrDeclarativeManifold*>(made));
    return nullptr;
  }
  return made;
}
}  // namespace

KyrBoneFillet* KyrFilletManifoldCreatorInfraContext::GetRadiusAndType(
    KyrListPtrKyrCellManifold&, KyrListPtrKyrCellManifold[2], KyrLiveBody*,
    KyrListPtrListPOfKyrCellManifold&, double&, int&) {
  Invalid(__LINE__);
}

KyrBoneFillet* KyrFilletManifoldCreatorInfraContext::GetRadiusAndType(
    KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifold supports[2],
    KyrPersistentBody* body, KyrListPtrListPOfKyrCellManifold& joints, double& radius, int&) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
  // A non-null `infra` also proves that `manager` is set, which the later dereference of `manager`
  // relies on.
  if (!infra) Invalid(__LINE__);
  KyrBody* outputBody = body ? infra->GetBodyFromPersistentBody(body) : nullptr;
  KyrLiveBody* live = outputBody ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (!live) Invalid(__LINE__);
  KyrSoftwareConfiguration* configuration = GetConfig();
  const int level = LevelOf(configuration, "CreatorInfraContext_GetRadius");

  // The fillet the operation followed onto these cell manifolds.
  KyrListPtrKyrGMLiveBoneFollower matched;
  if (boneFollowers_.Size() > 0)
    FindMatchingFollowerOnBone(manifolds, supports, boneFollowers_, *body, matched);
  KyrBoneFillet* made = nullptr;
  if (matched.Size() > 0) {
    // The first match alone supplies the specifications of the new bone, so the order of the
    // followers decides when several match.
    KyrGMLiveBoneFollower* first = matched[1];
    if (!first) Invalid(__LINE__);
    KyrContextualManifold* followedManifold = first->GetContextualManifold();
    KyrBoneFillet* followed = followedManifold ? followedManifold->GetAsBoneFillet() : nullptr;
    if (!followed) Invalid(__LINE__);
    made = live->CreateBoneFillet();
    if (made) {
      // The followed fillet's own types are loaded first, then passed to GetTargetRibbonSpec
      // together with the operator number, before they are set on the new bone.
      KyrFilletRadiusType radiusType = followed->GetRadiusType();
      KyrFilletSectionType sectionType = followed->GetSectionType();
      KyrGMLiveFilletUtilities::GetTargetRibbonSpec(followed, first->GetNumOperatorIdForFollowers(),
                                                    infra->GetSpecInfra(), radiusType,
                                                    sectionType);
      made->SetRadiusType(radiusType);
      made->SetSectionType(sectionType);
      made->SetShapeParameter(followed->GetShapeParameter());
      // Every matched follower is told of the new bone, not only the first one whose data were
      // used.
      for (KyrGMLiveBoneFollower* follower : matched) {
        if (!follower) Invalid(__LINE__);
        follower->AppendCreatedDeclarativeManifold(static_cast<KyrDeclarativeManifold*>(made), body);
      }
      KyrListPtrOf<KyrManifoldLocalRadius> locals;
      followed->GetLocalRadii(locals);
      locals.RemoveNulls();
      // Without local radii the followed fillet is constant. The level chooses between its own
      // radius and the target radius found for the follower's operator.
      if (locals.Size() == 0) {
        radius = level >= KyrOrxVersionLevel_GMTessform_FollowedFilletRadius
                     ? followed->GetRadius()
                     : KyrGMLiveFilletUtilities::GetTargetRadius(
                           followed, first->GetNumOperatorIdForFollowers(), infra->GetSpecInfra());
        return made;
      }
      // A variable fillet whose new faces are of one radius becomes constant.
      double measured = 0.0;
      // Zero means that one radius was measured on all the new faces. The local radii are then not
      // transferred, even though the followed fillet had some.
      if (KyrBoneFilletOrx::MeasureFilletRadius(manifolds, &measured, this, false) == 0) {
        radius = measured;
        return made;
      }
      KyrPersistentBody* initial = first->GetInitialPersistentBodyWithoutContextualFeature();
      // On this path `radius` keeps the value the caller gave it, since the radii live on the
      // bone. The answer may be null when the local specifications cannot be completed.
      return TransferLocalRadii(*infra, *manager, level, live, made, locals, manifolds, supports,
                                joints, body, initial);
    }
  }
  // No followed fillet: the radius measured on the faces, when they give one.
  double measured = 0.0;
  // Also reached when followers matched but the live body gave no bone. The fillet made here has
  // only its measured radius reported; no type, section or follower is attached.
  if (KyrBoneFilletOrx::MeasureFilletRadius(manifolds, &measured, this, false) == 0) {
    KyrBoneFillet* fresh = live->CreateBoneFillet();
    radius = measured;
    return fresh;
  }
  radius = 0.0;
  return nullptr;
}

void KyrFilletManifoldCreatorInfraContext::RepairBoneContextsInStepFillet(
    KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrCellManifold& manifolds,
    KyrListPtrKyrCellManifold& side0, KyrListPtrKyrCellManifold& side1) {
  if (liveBody == nullptr || bone == nullptr || manifolds.Size() == 0) return;
  // True when both sides are empty or both are filled; in either case there is no single missing
  // side to complete.
  if ((side0.Size() == 0) == (side1.Size() == 0)) return;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrListPtrKyrCellManifold adjacent;
  utilities.GetFilletBoneAdjacentCellManifolds(liveBody, bone, adjacent);
  // A neighbouring bone fillet resting on this bone gives its cell manifold as the missing side.
  const bool firstGiven = side0.Size() > 0;
  KyrListPtrKyrBoneFillet met;
  for (KyrCellManifold* manifold : adjacent) {
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    KyrBoneFillet* other = owner ? owner->GetAsBoneFillet() : nullptr;
    // Each neighbouring fillet is judged once, through the first of its adjacent cell manifolds,
    // so it adds at most one cell manifold to the missing side.
    if (other == nullptr || met.Locate(other)) continue;
    met.Append(other);
    KyrListPtrKyrCellManifold contexts[2];
    static_cast<KyrBoneManifold*>(other)->GetContexts(contexts);
    bool onThisBone = false;
    for (const auto& context : contexts)
      for (KyrCellManifold* cell : context)
        if (cell && manifolds.Locate(cell)) onThisBone = true;
    if (!onThisBone) continue;
    // A cell manifold already on the given side is not added to the other, which keeps one support
    // from standing on both sides.
    if (firstGiven && !side0.Locate(manifold)) side1.Append(manifold);
    if (!firstGiven && !side1.Locate(manifold)) side0.Append(manifold);
  }
}

KyrDeclarativeManifold* KyrFilletManifoldCreatorInfraContext::GetOriginalFillet(
    const KyrListPtrKyrCellManifold& supports, const KyrListPtrKyrCellManifold& ribbon,
    KyrPersistentBody* body) {
  // Checked up front because the loop over the followers dereferences each support without a test.
  for (KyrCellManifold* support : supports)
    if (support == nullptr) Invalid(__LINE__);
  KyrListPtrKyrDeclarativeManifold joints;  // the joint fillets common to the matches
  std::vector<KyrGMLiveBoneFollower*> matched;
  KyrDeclarativeManifold* first = nullptr;
  // Only the followers of bones stand for a followed fillet; their fillet is read from the
  // contextual manifold they follow.
  for (KyrGMLiveContextualFeatureFollower* follower : boneFollowers_) {
    KyrGMLiveBoneFollower* bone = follower ? follower->GetAsBoneFollower() : nullptr;
    if (bone == nullptr) continue;
    KyrContextualManifold* contextual = bone->GetContextualManifold();
    KyrBoneFillet* fillet = contextual ? contextual->GetAsBoneFillet() : nullptr;
    if (fillet == nullptr) continue;
    KyrListPtrKyrCellManifold own;
    fillet->GetCellManifolds(own);
    KyrBody* initial = bone->GetInitialBodyWithContextualFeature();
    KyrLiveBody* initialLive = initial ? KyrLiveBody::GetLiveBody(initial) : nullptr;
    // `found` means that a support is part of the followed fillet itself. `allFillet` is cleared
    // by a support whose declarative manifold is not a bone fillet; a support without one does not
    // clear it.
    bool found = false, allFillet = true;
    for (KyrCellManifold* support : supports) {
      if (own.Locate(support)) found = true;
      KyrDeclarativeManifold* represented = support->GetDeclarativeManifold();
      if (represented && !represented->GetAsBoneFillet()) allFillet = false;
    }
    // The new ribbon then runs between fillets, so it may stand for a joint. This is gathered
    // apart from the context match below, so a follower can contribute joints without entering
    // `matched`.
    if (found && allFillet) {
      KyrListPtrKyrJointFillet made;
      if (initialLive) fillet->GetJointFillets(initialLive, made);
      KyrListPtrKyrDeclarativeManifold these;
      for (KyrJointFillet* joint : made) these.Append(static_cast<KyrDeclarativeManifold*>(joint));
      if (joints.Size() == 0) {
        joints = these;
      } else {
        // Goes backwards so that removing a position does not shift those still to be visited.
        // With J1 and J2 held and a follower giving J2 and J3, only J2 stays.
        for (int i = joints.Size(); i >= 1; --i)
          if (!these.Locate(joints[i])) joints.RemovePosition(i);
      }
    }
    KyrListPtrKyrCellManifold contexts, side0, side1;
    KyrRawCollint sides;
    contextual->GetContextManifolds(contexts, &sides);
    // A context goes to side1 only when its recorded side is 1; any other value, or a missing one,
    // puts it on side0.
    for (int i = 1; i <= contexts.Size(); ++i)
      (i <= sides.Size() && sides[i] == 1 ? side1 : side0).Append(contexts[i]);
    int common = 0;
    for (KyrCellManifold* support : supports)
      if (contexts.Locate(support)) ++common;
    // With two supports and contexts on both sides, both supports must be found. If one side is
    // empty, a single common support is enough. An empty `supports` matches every follower that
    // has a bone fillet, as 0 equals 0.
    if (common == supports.Size() || ((side0.Size() == 0 || side1.Size() == 0) && common > 0)) {
      matched.push_back(bone);
      if (first == nullptr) first = fillet;
    }
  }
  KyrDeclarativeManifold* result = first;
  if (matched.size() > 1) {
    // Several matches are ambiguous, so the first is no longer trusted: unless one of them meets
    // the ribbon's cells, no bone is answered. The body is needed only here, and may be null when
    // there is at most one match.
    result = nullptr;
    KyrCellManifoldsManager* manager = GetCellManifoldsManager();
    KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
    if (body == nullptr || infra == nullptr || infra->GetBodyFromPersistentBody(body) == nullptr)
      Invalid(__LINE__);
    KyrListPtrKyrCell cells;
    KyrGMTessformUtilities::GetCells(ribbon, cells);
    // Takes the first match, in follower order, whose filleted persistent faces have a
    // representation in `body` among the cells of the ribbon. Followers without such faces cannot
    // be chosen.
    for (KyrGMLiveBoneFollower* bone : matched) {
      KyrListPtrKyrPersistentFace filleted;
      bone->GetFilletedPFaces(filleted);
      if (filleted.Size() == 0) continue;
      KyrListPtrKyrFace faces;
      infra->GetListOfPersistentFacesRepresentation(body, filleted, faces);
      bool meets = false;
      for (KyrFace* face : faces)
        if (face && cells.Locate(face)) meets = true;
      if (meets) {
        KyrContextualManifold* contextual = bone->GetContextualManifold();
        result = contextual ? contextual->GetAsBoneFillet() : nullptr;
        break;
      }
    }
  }
  // A single joint common to every matching follower wins over the bone.
  if (joints.Size() == 1) result = joints[1];
  return result;
}
