/*
 * Implements a joint fillet on top of the contextual base, which stores its cells, its contexts
 * and a side number for each context. A tie class presents it as the KyrJointFillet interface and
 * forwards the calls, while the code here covers setup, grouping of bone contexts, the
 * constant-radius question and the making of images. For an image, SelectImageContexts first drops
 * bone contexts that lost their fillet, then CreateContextualImage may drop supports that no
 * longer touch smoothly. Contexts and sides are parallel lists read from index 1, so each filter
 * appends to both or to neither.
 */
#include "KyrJointFilletOrx.h"

#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrContextualTie.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
/// Presents KyrJointFillet on a KyrJointFilletOrx.
class TIEKyrJointFilletKyrJointFilletOrx : public KyrJointTie<KyrJointFillet, KyrJointFilletOrx> {
 public:
  explicit TIEKyrJointFilletKyrJointFilletOrx(KyrJointFilletOrx* impl) : KyrJointTie(impl) {}
  // The overrides from here on hold no logic: they pass their arguments in the same order to the
  // implementation reached through Self(). A changed signature must therefore be changed in the
  // interface, here and in KyrJointFilletOrx together.
  long ClassifyBones(KyrLiveBody* liveBody, KyrBoneFillet* bone, int* jointType,
                     KyrListPtrKyrBoneFillet& sameConvexity,
                     KyrListPtrKyrBoneFillet& otherConvexity, KyrListPtrKyrBoneFillet& sameSide,
                     KyrListPtrKyrBoneFillet& otherSide, KyrListPtrKyrBoneFillet& sameRadius,
                     KyrListPtrKyrBoneFillet& otherRadius, KyrListPtrKyrBoneFillet& sameParameters,
                     KyrListPtrKyrBoneFillet& otherParameters, int specKey,
                     KyrGMSpecInfra* specInfra) override {
    return Self()->ClassifyBones(liveBody, bone, jointType, sameConvexity, otherConvexity, sameSide,
                                 otherSide, sameRadius, otherRadius, sameParameters,
                                 otherParameters, specKey, specInfra);
  }
  long GetBonesToModifyByConvexity(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                   KyrListPtrKyrBoneFillet& bones,
                                   KyrListPtrKyrBoneFillet& secondaryBones,
                                   bool* singleCommonVertex, int specKey, KyrGMSpecInfra* specInfra,
                                   KyrSoftwareConfiguration* configuration,
                                   bool convexityOnly) override {
    return Self()->GetBonesToModifyByConvexity(liveBody, bone, bones, secondaryBones,
                                               singleCommonVertex, specKey, specInfra,
                                               configuration, convexityOnly);
  }
  // The face list is taken by value, so the implementation works on its own copy of the list and
  // the caller's list keeps its entries. The same holds for the faces and candidates of the next
  // two methods.
  long GetBonesToModify(KyrLiveBody* liveBody, KyrBoneFillet* bone, void* unused,
                        KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones,
                        KyrListPtrKyrBoneFillet& secondaryBones, bool* singleCommonVertex,
                        int specKey, KyrGMSpecInfra* specInfra,
                        KyrSoftwareConfiguration* configuration, KyrListPtrKyrFace faces,
                        bool* compareLowerSides, int mode) override {
    return Self()->GetBonesToModify(liveBody, bone, unused, joint, bones, secondaryBones,
                                    singleCommonVertex, specKey, specInfra, configuration, faces,
                                    compareLowerSides, mode);
  }
  long GetBonesToModifyOutsideFaces(KyrLiveBody* liveBody, KyrBoneFillet* bone, void* unused,
                                    KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones,
                                    bool* compareLowerSides, int specKey, KyrGMSpecInfra* specInfra,
                                    KyrListPtrKyrFace faces,
                                    KyrSoftwareConfiguration* configuration) override {
    return Self()->GetBonesToModifyOutsideFaces(liveBody, bone, unused, joint, bones,
                                                compareLowerSides, specKey, specInfra, faces,
                                                configuration);
  }
  long GetBonesToModifyBySides(KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrJointFillet* joint,
                               int boneContextCount, KyrGMSpecInfra* specInfra, int specKey,
                               KyrListPtrKyrBoneFillet candidates, KyrListPtrKyrBoneFillet& bones,
                               KyrSoftwareConfiguration* configuration,
                               bool* compareLowerSides) override {
    return Self()->GetBonesToModifyBySides(liveBody, bone, joint, boneContextCount, specInfra,
                                           specKey, candidates, bones, configuration,
                                           compareLowerSides);
  }
  long GetBonesToModifyByRadius(KyrLiveBody* liveBody, KyrBoneFillet* bone, bool& radiusCheck,
                                KyrListPtrKyrBoneFillet& bones, int specKey,
                                KyrGMSpecInfra* specInfra,
                                KyrSoftwareConfiguration* configuration) override {
    return Self()->GetBonesToModifyByRadius(liveBody, bone, radiusCheck, bones, specKey, specInfra,
                                            configuration);
  }
  int AreAllBonesConstant() override { return Self()->AreAllBonesConstant(); }
  long GetBoneContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                            KyrRawCollint* sides) override {
    return Self()->GetBoneContextGroups(groups, sides);
  }
  void GetBoneContexts(KyrListPtrKyrCellManifold& contexts, KyrRawCollint* sides) override {
    Self()->GetBoneContexts(contexts, sides);
  }
  void GetSupportContexts(KyrListPtrKyrCellManifold& contexts) override {
    Self()->GetSupportContexts(contexts);
  }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrJointFillet, KyrJointFilletOrx)

KYR_VQ_DEFINE_META(KyrJointFilletOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrJointFilletOrx, 0x1613206u, 551)

KyrJointFilletOrx::KyrJointFilletOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrJointFilletOrx::~KyrJointFilletOrx() { Reset(); }

void KyrJointFilletOrx::Reset() {
  // Runs the normal setup with nothing in it, which drops the cells and contexts. The check must
  // stay off, since an empty cell list is the normal case here and the destructor also comes this
  // way.
  KyrListPtrKyrCellManifold cells, contexts;
  KyrRawCollint sides;
  Init(cells, contexts, sides, false);
}

void KyrJointFilletOrx::Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                             KyrRawCollint& sides, bool check) {
  InitCellsAndContexts(cells, contexts, sides, check);
}

void KyrJointFilletOrx::GetBoneContexts(KyrListPtrKyrCellManifold& contexts, KyrRawCollint* sides) {
  AppendContextsOfPositiveSide(contexts, sides);
}

void KyrJointFilletOrx::GetSupportContexts(KyrListPtrKyrCellManifold& contexts) {
  AppendContextsOfSideAtMostZero(contexts);
}

void KyrJointFilletOrx::GetContextManifolds(KyrListPtrKyrCellManifold& manifolds,
                                            KyrRawCollint* sides) {
  // Supports are left out on purpose of this answer, so code that asks through the contextual base
  // sees a joint that depends on its bones alone. GetSupportContexts is the way to reach the
  // others.
  GetBoneContexts(manifolds, sides);
}

long KyrJointFilletOrx::GetBoneContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                                             KyrRawCollint* sides) {
  // Works in one pass over the bone contexts: the first context of a side not met before opens a
  // group, and the inner loop collects the later contexts of that side. Sides 1, 2, 1 give the
  // groups {first, third} and {second}, and append 1 and 2 to the side list.
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint contextSides;
  GetBoneContexts(contexts, &contextSides);
  if (contexts.Size() == 0) return KYR_E_FAIL;
  KyrRawCollint met;
  for (int i = 1; i <= contexts.Size(); ++i) {
    // A side is noted as met before its group is allocated, so each side value is tried once, even
    // if the allocation fails.
    if (met.Locate(contextSides[i]) > 0) continue;
    met.Append(contextSides[i]);
    auto* group = new (std::nothrow) KyrListPtrKyrCellManifold;
    // A failed allocation skips both the group and its side, which keeps the two output lists in
    // step.
    if (!group) continue;
    // Starting at i is enough, because an earlier context of the same side would have marked that
    // side as met.
    for (int j = i; j <= contexts.Size(); ++j)
      if (contextSides[j] == contextSides[i]) group->Append(contexts[j]);
    groups.Append(group);
    if (sides) sides->Append(contextSides[i]);
  }
  // The size counts entries the caller already had in groups, so pass an empty list if the answer
  // is to speak for this call.
  return groups.Size() > 0 ? KYR_S_OK : kFalse;
}

int KyrJointFilletOrx::AreAllBonesConstant() {
  KyrListPtrKyrCellManifold contexts;
  // The sides are not needed for this question, so none are requested.
  GetBoneContexts(contexts, nullptr);
  KyrListPtrKyrDeclarativeManifold owners;
  for (int i = 1; i <= contexts.Size(); ++i) {
    KyrDeclarativeManifold* owner = contexts[i] ? contexts[i]->GetDeclarativeManifold() : nullptr;
    // A bone may own several contexts of the joint, so each owner is kept once and tested once.
    // Contexts that are null, or whose owner is not a contextual manifold, do not count.
    if (owner && owner->GetAsContextualManifold() && owners.Locate(owner) <= 0)
      owners.Append(owner);
  }
  // The answer has three values, so a caller must not read it as a plain yes or no: the failure
  // code is distinct from both 0 and 1.
  if (owners.Size() == 0) return static_cast<int>(KYR_E_FAIL);
  for (int i = 1; i <= owners.Size(); ++i) {
    KyrBoneFillet* bone = owners[i]->GetAsBoneFillet();
    // One variable fillet settles the answer. An owner that is not a bone fillet is passed over,
    // so it neither proves nor disproves constancy.
    if (bone && !KyrGMLiveFilletUtilities::IsFilletBoneConstant(*bone)) return 0;
  }
  return 1;
}

KyrJointFillet* KyrJointFilletOrx::GetAsJointFillet() {
  return dynamic_cast<KyrJointFillet*>(GetInterface());
}

KyrJointManifold* KyrJointFilletOrx::GetAsJointManifold() {
  return dynamic_cast<KyrJointManifold*>(GetInterface());
}

// The images of the bone contexts come from the agent; a joint without bone context, or an
// image creation without agent, has none to wait for.
bool KyrJointFilletOrx::CanCreateImage(KyrDeclarativeManifoldAgent* agent) {
  KyrListPtrKyrCellManifold contexts;
  // Supports are not asked for here, so a support without an image does not hold back the image of
  // the joint.
  GetBoneContexts(contexts, nullptr);
  return AreContextImagesOwned(agent, contexts);
}

void KyrJointFilletOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 14;
  green = 7;
  blue = 0;
}

// Without agent there is no manager, so no configuration: every chosen context is carried. With
// one, from the context check level on, a side-0 support is carried only when an edge it shares
// with the image's faces is smooth at the weakly-sharp angle (the angle tolerance of the manager's
// factory).
KyrDeclarativeManifold* KyrJointFilletOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint& sides,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase* agent,
    KyrListPtrKyrFace&) {
  KyrCellManifoldsManager* manager = agent ? agent->GetCellManifoldsManager() : nullptr;
  if (!agent) KyrOrxnull(__FILE__, __LINE__);
  KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
  // The tolerance of the factory goes with the model being built. The default one stands in when
  // the agent, its manager or the factory is absent.
  const double angle =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetAngleTolerance();
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // The new joint is made before any context is examined, so a failure here ends the call without
  // the cost of the face queries.
  KyrJointFillet* created =
      InitJointImage(liveBody ? liveBody->CreateJointFillet() : nullptr, images);
  if (!created) return nullptr;
  // From the context check level on, a support (side 0) is carried only when one edge it
  // shares with the image's faces is smooth, whatever the other shared edges are.
  KyrListPtrKyrCellManifold carried;
  // Filled in step with the carried contexts, as SetContextManifolds takes the two lists as a
  // pair.
  KyrRawCollint carriedSides;
  const bool check = configuration != nullptr && configuration->GetOrxLevel("") >=
                                                     KyrOrxVersionLevel_DRep_JointCarryContextCheck;
  KyrListPtrKyrFace imageFaces;
  // The faces of the image are the same for each support, so they are gathered once before the
  // loop, and only when the check will use them.
  if (check) KyrGMTessformUtilities::GetFaces(images, imageFaces);
  for (int i = 1; i <= contexts.Size(); ++i) {
    // Only side 0 is tested. With sides 1, 0 and -1, the bone context and the support of side -1
    // are carried as they are, and the middle one must pass the continuity test.
    if (check && sides[i] == 0) {
      KyrListPtrKyrFace supportFaces;
      // A null context adds no support faces, and the continuity query then decides on an empty
      // list.
      if (contexts[i]) KyrGMTessformUtilities::GetFaces(*contexts[i], supportFaces);
      // Only the answer 2 keeps the support; any other value drops it together with its side.
      if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, imageFaces, supportFaces,
                                                        false, &angle) != 2)
        continue;
    }
    carried.Append(contexts[i]);
    carriedSides.Append(sides[i]);
  }
  // SetContextManifolds is called on the implementation, which is reached by the class number
  // given to KYR_LIVE_DEFINE_CONCRETE above. The caller still receives the interface.
  auto* image = dynamic_cast<KyrJointFilletOrx*>(created->CastToImplementation(0x1613206u));
  if (!image) return nullptr;
  image->SetContextManifolds(carriedSides, carried);
  return created;
}

bool KyrJointFilletOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsJointFillet);
}

bool KyrJointFilletOrx::HasSameSpecification(KyrContextualManifold* other, double) {
  return other && other->GetAsJointFillet();
}

bool KyrJointFilletOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                            const KyrRawCollint& sides,
                                            KyrListPtrKyrCellManifold& chosenContexts,
                                            KyrRawCollint& chosenSides) {
  // The outputs are replaced, not extended, so results of an earlier call cannot shift the pairing
  // of contexts and sides.
  chosenContexts.RemoveAll();
  chosenSides = KyrRawCollint();
  for (int i = 1; i <= contexts.Size(); ++i) {
    // A null context is dropped whatever its side, which also makes the owner query below
    // possible.
    if (!contexts[i]) continue;
    KyrDeclarativeManifold* owner = contexts[i]->GetDeclarativeManifold();
    // The owner matters for bone contexts alone. With sides 1, 1, 0 where just the first context
    // has a bone fillet as owner, contexts 1 and 3 are kept: the second lost its bone, and the
    // third is a support.
    if (sides[i] >= 1 && (!owner || !owner->GetAsBoneFillet())) continue;
    chosenContexts.Append(contexts[i]);
    chosenSides.Append(sides[i]);
  }
  return chosenContexts.Size() > 0;
}

KyrIOrxObject* KyrJointFilletOrx::Clone(KyrCloneManager& manager) { return CloneContexts(manager); }

// The target is this object itself, so the mapped contexts replace the present ones instead of
// going to a copy.
void KyrJointFilletOrx::Move3D(KyrTransfoManager& manager) { CopyContextsTo(manager, this); }

KyrIOrxObject* KyrJointFilletOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveContexts(manager);
}

void KyrJointFilletOrx::Clear() {
  // The joint is emptied through its own Init before the base class clears the rest.
  Reset();
  KyrContextualManifoldOrx::Clear();
}
