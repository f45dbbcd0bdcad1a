#include "KyrVqFace.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrFace.h"

namespace {
/// Presents `KyrFace` on a `KyrVqFace`.
class TIEKyrFaceKyrVqFace : public KyrOrxTie<KyrFace> {
 public:
  explicit TIEKyrFaceKyrVqFace(KyrVqFace* impl) : KyrOrxTie<KyrFace>(impl) {}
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
}

KyrVqFace::~KyrVqFace() = default;

int KyrVqFace::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqFace::_IsStreamable"); }

void KyrVqFace::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqFace::Stream"); }

void KyrVqFace::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqFace::UnStream");
}

int KyrVqFace::GetType() const { KYR_NOT_YET_BUILT("KyrVqFace::GetType"); }

int KyrVqFace::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqFace::GetStaticMemoryBytes"); }

int KyrVqFace::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqFace::GetNumberOfDownwardLinks"); }

void KyrVqFace::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqFace::GetDownwardLink");
}

int KyrVqFace::GetNumberOfUpwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqFace::GetNumberOfUpwardLinks"); }

void KyrVqFace::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqFace::GetUpwardLink");
}

void KyrVqFace::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqFace::PropagateQuery");
}

void KyrVqFace::_GetBoundingBox(KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqFace::_GetBoundingBox"); }

int KyrVqFace::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqFace::DOWNWARD"); }

int KyrVqFace::UPWARD(KyrVqUP_DATA&) { KYR_NOT_YET_BUILT("KyrVqFace::UPWARD"); }

void KyrVqFace::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqFace::AddUpwardLink");
}

void KyrVqFace::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqFace::RemoveUpwardLink");
}

void KyrVqFace::RemoveAllUpwardLink() { KYR_NOT_YET_BUILT("KyrVqFace::RemoveAllUpwardLink"); }
