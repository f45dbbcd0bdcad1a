/*
 * Implements the simplest declarative manifold, a group of cell manifolds that accepts any
 * transformation because it adds no geometry of its own. The tie class presents it as a
 * KyrDatumManifold and passes Init on to it. The base class keeps the representation, the owner
 * links and the colouring. Clone, Move3D and CloneAndMove3D rely on CopyCellManifoldsTo, which
 * gives a target the images computed by the manager.
 */
#include "KyrDatumManifoldOrx.h"

#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeTie.h"
#include "KyrGeoFactory.h"
#include "KyrLiveCopyOf.h"
#include "KyrManifoldParameterAppend.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"

namespace {
/// Presents KyrDatumManifold on a KyrDatumManifoldOrx.
class TIEKyrDatumManifoldKyrDatumManifoldOrx
    : public KyrDeclarativeTie<KyrDatumManifold, KyrDatumManifoldOrx> {
 public:
  explicit TIEKyrDatumManifoldKyrDatumManifoldOrx(KyrDatumManifoldOrx* impl)
      : KyrDeclarativeTie(impl) {}
  void Init(KyrListPtrKyrCellManifold& manifolds) override { Self()->Init(manifolds); }
};
}  // namespace

KYR_LIVE_DEFINE_TIE_BINDING(KyrDatumManifold, KyrDatumManifoldOrx)

KYR_VQ_DEFINE_META(KyrDatumManifoldOrx, KyrDeclarativeManifoldOrx)
KYR_LIVE_DEFINE_CONCRETE(KyrDatumManifoldOrx, 0x1611005u, 540)

KyrDatumManifoldOrx::KyrDatumManifoldOrx(KyrOrxContainer* container)
    : KyrDeclarativeManifoldOrx(container) {
  // A call made in a constructor resolves to this class, so the tie is looked up for the datum
  // itself and not for a class derived from it.
  BindTieFromDictionary(MetaObject());
}

// The base destructor makes the same call again and then finds an empty representation.
KyrDatumManifoldOrx::~KyrDatumManifoldOrx() { SetCellManifolds(KyrListPtrKyrCellManifold()); }

void KyrDatumManifoldOrx::Init(KyrListPtrKyrCellManifold& manifolds) {
  // The colour is put on the cells of the representation, so the representation must be set first.
  SetCellManifolds(manifolds);
  SetDebugColorOnCells();
}

KyrDatumManifold* KyrDatumManifoldOrx::GetAsDatumManifold() {
  return dynamic_cast<KyrDatumManifold*>(GetInterface());
}

void KyrDatumManifoldOrx::GetDebugColor(int& red, int& green, int& blue) {
  red = 0;
  green = 12;
  blue = 0;
}

long KyrDatumManifoldOrx::GetManifoldParameters(KyrTopData*,
                                                KyrListPtrKyrManifoldParameter& parameters) {
  KyrManifold* owner = GetDeclarativeInterface();
  if (!owner) return KYR_E_FAIL;
  // The second parameter is tried only if the first was appended; when the second fails, the first
  // stays in the list although the call reports failure.
  if (!KyrAppendManifoldParameter<KyrManifoldIntValue>(parameters, owner, 31, 1) ||
      !KyrAppendManifoldParameter<KyrManifoldBooleanValue>(parameters, owner, 32, false))
    return KYR_E_FAIL;
  return KYR_S_OK;
}

KyrIOrxObject* KyrDatumManifoldOrx::Clone(KyrCloneManager& manager) {
  if (IsClonedOntoItself(manager)) return GetInterface();
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrDatumManifoldOrx>(*this, target);
  if (!copy) return nullptr;
  CopyCellManifoldsTo(manager, copy);
  return copy->GetInterface();
}

void KyrDatumManifoldOrx::Move3D(KyrTransfoManager& manager) { CopyCellManifoldsTo(manager, this); }

// Unlike Clone, this makes a new object even when the manager maps each cell manifold onto itself.
KyrIOrxObject* KyrDatumManifoldOrx::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrDatumManifoldOrx>(*this, target);
  if (!copy) return nullptr;
  CopyCellManifoldsTo(manager, copy);
  return copy->GetInterface();
}


