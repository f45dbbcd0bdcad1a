#include "KyrVqVolume.h"

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVolume.h"
#include "KyrVqLocatedDomains.h"

namespace {
/// Presents `KyrVolume` on a `KyrVqVolume`.
class TIEKyrVolumeKyrVqVolume : public KyrOrxTie<KyrVolume> {
 public:
  explicit TIEKyrVolumeKyrVqVolume(KyrVqVolume* impl) : KyrOrxTie<KyrVolume>(impl) {}
  // The interface asks the plain reporting mode.
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    return static_cast<KyrVqVolume*>(impl_)->IsCandidateForReporting(body, 0) ? 1 : 0;
  }
};

KyrFillDictionary sKyrVolumeBinding(KyrVqVolume::MetaObject(), KyrVolume::MetaObject(),
                                    &CreateTIEKyrVolumeKyrVqVolume, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVolumeKyrVqVolume(void* implementation, void*) {
  return Tie_Construct<TIEKyrVolumeKyrVqVolume, KyrVqVolume>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqVolume, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqVolume, 0x8013005u, kyrorxPoolTOPO, 50)

KyrVqVolume::KyrVqVolume(KyrOrxContainer* container) : KyrVqCell(container, 3, nullptr) {
  BindTieFromDictionary(MetaObject());
  LinkOccurence(new KyrSubdVolume());
}

KyrVqVolume::~KyrVqVolume() {
  if (subdVolume_) {
    KyrSubdOccurence* occurrence = subdVolume_;
    RemoveOccurence(occurrence, 0);
    // The engine volume may outlive this volume in the garbage collector: its domains leave
    // this volume now, while it still exists, and not when the collector deletes them.
    if (KyrVqLocatedDomains* domains = occurrence->GetDomains()) domains->Clear();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    if (subdVolume_) {
      KyrOrxnull();
      subdVolume_ = nullptr;
    }
  }
  RemoveAllOwners();
}

bool KyrVqVolume::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqVolume::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqVolume)); }

// The box held by the engine volume on its support (that of its first outer shell); a volume
// without a live engine volume is reported and keeps the box it was given.
void KyrVqVolume::_GetBoundingBox(KyrMathBox& box) {
  if (!KyrSubdOccurence::IsLive(subdVolume_)) {
    KyrOrxnull();
    return;
  }
  KyrSubdBoundingBox* support = subdVolume_->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = support ? support->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError();
  box = xyz->GetBox();
}

void KyrVqVolume::EstimateCenter(KyrMathPoint& center) {
  const KyrMathBox box = GetBoundingBox();
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  center = KyrMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                        (low.GetZ() + high.GetZ()) * 0.5);
}
