/*
 * Builds a model face around one engine face surface and manages that object's life: linked at
 * construction, exchanged or forgotten on request, given up at destruction. The two refer to each
 * other, the face through `subdFace_` and the engine face through its class, so linking has to set
 * both sides. Callers that know only KyrFace reach the object through a tie that forwards each
 * call to it.
 */
#include "KyrVqFace.h"

#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLocatedDomains.h"

namespace {
/// Presents `KyrFace` on a `KyrVqFace`.
class TIEKyrFaceKyrVqFace : public KyrOrxTie<KyrFace> {
 public:
  explicit TIEKyrFaceKyrVqFace(KyrVqFace* impl) : KyrOrxTie<KyrFace>(impl) {}

  KyrSurface* GetSurface(short* orientation) override { return Face()->GetSurface(orientation); }
  void SetSurface(KyrSurface* surface, short orientation) override {
    Face()->SetSurface(surface, orientation);
  }
  double CalcArea() override { return Face()->CalcArea(); }

 private:
  // The constructor accepts nothing but a KyrVqFace, which is what lets `impl_` be downcast
  // without a check.
  KyrVqFace* Face() const { return static_cast<KyrVqFace*>(impl_); }
};

KyrFillDictionary sKyrFaceBinding(KyrVqFace::MetaObject(), KyrFace::MetaObject(), &CreateTIEKyrFaceKyrVqFace, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrFaceKyrVqFace(void* implementation, void*) {
  return Tie_Construct<TIEKyrFaceKyrVqFace, KyrVqFace>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqFace, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqFace, 0x8012005u, kyrorxPoolTOPO, 100)

KyrVqFace::KyrVqFace(KyrOrxContainer* container) : KyrVqCell(container, 2, nullptr) {
  BindTieFromDictionary(MetaObject());
  KyrSubdFaceSurface* subdFace = new KyrSubdFaceSurface();
  if (!subdFace) KyrSubdBlockThrowInternalError(0x2000d);
  LinkOccurence(subdFace);
}

KyrVqFace::~KyrVqFace() {
  // The local pointer is needed because RemoveOccurence empties the member, while the engine face
  // must still lose its class and be disposed of.
  if (KyrSubdFaceSurface* subdFace = subdFace_) {
    RemoveOccurence(subdFace, 0);
    subdFace->SetClass(nullptr);
    KyrSubdOccurence* occurrence = subdFace;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    subdFace_ = nullptr;
  }
}

void KyrVqFace::LinkOccurence(KyrSubdOccurence* occurrence) {
  KyrSubdFaceSurface* subdFace = occurrence ? occurrence->CastToFaceSurface() : nullptr;
  if (!subdFace) {
    KyrOrxnull();
    return;
  }
  // Linking the same engine face again must stop here, or the code below would dispose of the very
  // object it then keeps.
  if (subdFace == subdFace_) return;
  if (KyrSubdFaceSurface* previous = subdFace_) {
    subdFace_ = nullptr;
    previous->SetClass(nullptr);
    KyrSubdOccurence* old = previous;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(old);
  }
  subdFace_ = subdFace;
  subdFace_->SetClass(this);
}

KyrSubdStatus KyrVqFace::RemoveOccurence(KyrSubdOccurence* occurrence, int) {
  if (!occurrence) {
    KyrOrxnull();
    return KyrSubdStatusKept;
  }
  // Raised before anything changes, so a wrong occurrence leaves the current link in place.
  if (occurrence != static_cast<KyrSubdOccurence*>(subdFace_)) KyrSubdBlockThrowInternalError(0x20009);
  subdFace_ = nullptr;
  return IsFrozen() ? KyrSubdStatusKept : KyrSubdStatusReplaced;
}

bool KyrVqFace::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqFace::GetType() const { return 512; }

int KyrVqFace::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqFace)); }

void KyrVqFace::Clear() {
  // Only what the engine face holds is emptied; this code leaves the engine face itself linked.
  if (KyrVqLocatedDomains* domains = GetDomains()) domains->Clear();
  if (subdFace_) {
    if (subdFace_->GetSupportSurface()) subdFace_->SetSupportSurface(nullptr);
    subdFace_->GetUpwardTopology().Reset();
  }
  KyrVqTopology::Clear();
}
