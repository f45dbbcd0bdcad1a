/*
 * Implements a joint chamfer as a thin layer over the contextual base, which keeps its cells, its
 * context cell manifolds and one side number per context. Setup, reset and destruction go through
 * Init, and the sign of a side tells bone contexts from support contexts. For an image of the
 * joint, SelectImageContexts filters the contexts, and CreateContextualImage makes the new joint
 * and hands it the contexts it receives. Lists are read from index 1, and a context and its side
 * share one index, so the two lists must grow together.
 */
#include "KyrJointChamferOrx.h"

#include "KyrBoneFillet.h"
#include "KyrCloneManager.h"
#include "KyrContextualTie.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrJointChamfer.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
/// Presents KyrJointChamfer on a KyrJointChamferOrx.
class TIEKyrJointChamferKyrJointChamferOrx
    : public KyrJointTie<KyrJointChamfer, KyrJointChamferOrx> {
 public:
  explicit TIEKyrJointChamferKyrJointChamferOrx(KyrJointChamferOrx* impl) : KyrJointTie(impl) {}
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrJointChamfer, KyrJointChamferOrx)

KYR_VQ_DEFINE_META(KyrJointChamferOrx, KyrContextualManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrJointChamferOrx, 0x1613606u, 559)

KyrJointChamferOrx::KyrJointChamferOrx(KyrOrxContainer* container)
    : KyrContextualManifoldOrx(container) {
  BindTieFromDictionary(MetaObject());
}

KyrJointChamferOrx::~KyrJointChamferOrx() { Reset(); }

void KyrJointChamferOrx::Reset() {
  // Empty lists passed through Init leave the joint without cells or contexts. The check is off
  // because an empty cell list would otherwise raise the model error, and this code also runs in
  // the destructor.
  KyrListPtrKyrCellManifold cells, contexts;
  KyrRawCollint sides;
  Init(cells, contexts, sides, false);
}

void KyrJointChamferOrx::Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                              KyrRawCollint& sides, bool check) {
  InitCellsAndContexts(cells, contexts, sides, check);
}

long KyrJointChamferOrx::GetContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups) {
  KyrRawCollint sides, distinct;
  GetContextSides(sides);
  // Without contexts the call fails before it touches groups, which stays as the caller passed it.
  if (sides.Size() == 0) return KYR_E_FAIL;
  GetDistinctContextSides(distinct);
  // Sides 2, 1, 2 give the distinct sides 2 and 1, hence two groups: the first and third contexts,
  // then the second.
  for (int i = 1; i <= distinct.Size(); ++i) {
    auto* group = new KyrListPtrKyrCellManifold;
    GetContextManifoldsOfSide(distinct[i], *group);
    groups.Append(group);
  }
  return KYR_S_OK;
}

void KyrJointChamferOrx::GetBoneContexts(KyrListPtrKyrCellManifold& contexts,
                                         KyrRawCollint* sides) {
  AppendContextsOfPositiveSide(contexts, sides);
}

void KyrJointChamferOrx::GetSupportContexts(KyrListPtrKyrCellManifold& contexts) {
  AppendContextsOfSideAtMostZero(contexts);
}

KyrJointChamfer* KyrJointChamferOrx::GetAsJointChamfer() {
  return dynamic_cast<KyrJointChamfer*>(GetInterface());
}

KyrJointManifold* KyrJointChamferOrx::GetAsJointManifold() {
  return dynamic_cast<KyrJointManifold*>(GetInterface());
}

// The images of the contexts come from the agent; a joint without context, or an image
// creation without agent, has none to wait for.
bool KyrJointChamferOrx::CanCreateImage(KyrDeclarativeManifoldAgent* agent) {
  KyrListPtrKyrCellManifold contexts;
  GetContextManifolds(contexts, nullptr);
  return AreContextImagesOwned(agent, contexts);
}

void KyrJointChamferOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 14;
  green = 5;
  blue = 0;
}

KyrDeclarativeManifold* KyrJointChamferOrx::CreateContextualImage(
    KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& images, const KyrRawCollint& sides,
    const KyrListPtrKyrCellManifold& contexts, KyrDeclarativeManifoldCarrierBase*,
    KyrListPtrKyrFace&) {
  // Without a live body a null goes into InitJointImage, and the test below ends the call when no
  // image comes back.
  KyrJointChamfer* image =
      InitJointImage(liveBody ? liveBody->CreateJointChamfer() : nullptr, images);
  if (!image) return nullptr;
  // The contexts are set on the implementation and not on the interface, so the new joint is cast
  // back by the class number given to KYR_LIVE_DEFINE_CONCRETE above.
  auto* impl = dynamic_cast<KyrJointChamferOrx*>(image->CastToImplementation(0x1613606u));
  if (!impl) return nullptr;
  impl->SetContextManifolds(sides, contexts);
  return image;
}

bool KyrJointChamferOrx::ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return ContainsOtherKindsThan(manifolds, &KyrDeclarativeManifold::GetAsJointChamfer);
}

bool KyrJointChamferOrx::HasSameSpecification(KyrContextualManifold* other, double) {
  return other && other->GetAsJointChamfer();
}

bool KyrJointChamferOrx::SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                             const KyrRawCollint& sides,
                                             KyrListPtrKyrCellManifold& chosenContexts,
                                             KyrRawCollint& chosenSides) {
  // Both outputs are emptied first, so nothing from an earlier call mixes with this choice.
  chosenContexts.RemoveAll();
  chosenSides = KyrRawCollint();
  for (int i = 1; i <= contexts.Size(); ++i) {
    KyrDeclarativeManifold* owner = contexts[i] ? contexts[i]->GetDeclarativeManifold() : nullptr;
    // The side plays no part in this test, so a support context is dropped too unless a bone
    // fillet owns it. With owners fillet, none, fillet and sides 1, 1, 2, contexts 1 and 3 are
    // kept with sides 1 and 2.
    if (!owner || !owner->GetAsBoneFillet()) continue;
    chosenContexts.Append(contexts[i]);
    chosenSides.Append(sides[i]);
  }
  return chosenContexts.Size() > 0;
}

KyrIOrxObject* KyrJointChamferOrx::Clone(KyrCloneManager& manager) {
  return CloneContexts(manager);
}

// Passing this object as the target maps the contexts in place, whereas CloneAndMove3D returns
// another object.
void KyrJointChamferOrx::Move3D(KyrTransfoManager& manager) { CopyContextsTo(manager, this); }

KyrIOrxObject* KyrJointChamferOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  return CloneAndMoveContexts(manager);
}

void KyrJointChamferOrx::Clear() {
  Reset();
  KyrContextualManifoldOrx::Clear();
}
