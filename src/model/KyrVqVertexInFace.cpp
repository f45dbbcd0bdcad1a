#include "KyrVqVertexInFace.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrVertexInFace.h"

namespace {
/// Presents `KyrVertexInFace` on a `KyrVqVertexInFace`.
class TIEKyrVertexInFaceKyrVqVertexInFace : public KyrOrxTie<KyrVertexInFace> {
 public:
  explicit TIEKyrVertexInFaceKyrVqVertexInFace(KyrVqVertexInFace* impl) : KyrOrxTie<KyrVertexInFace>(impl) {}
};

KyrFillDictionary sKyrVertexInFaceBinding(KyrVqVertexInFace::MetaObject(), KyrVertexInFace::MetaObject(), &CreateTIEKyrVertexInFaceKyrVqVertexInFace, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVertexInFaceKyrVqVertexInFace(void* implementation, void*) {
  return Tie_Construct<TIEKyrVertexInFaceKyrVqVertexInFace, KyrVqVertexInFace>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqVertexInFace, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqVertexInFace, 0x8102005u, kyrorxPoolTOPO, 40)

KyrVqVertexInFace::KyrVqVertexInFace(KyrOrxContainer* container) : KyrVqDomain(container, 0, 2, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqVertexInFace::~KyrVqVertexInFace() = default;

int KyrVqVertexInFace::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVertexInFace::_IsStreamable"); }

void KyrVqVertexInFace::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVertexInFace::Stream"); }

void KyrVqVertexInFace::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqVertexInFace::UnStream");
}

int KyrVqVertexInFace::GetType() const { KYR_NOT_YET_BUILT("KyrVqVertexInFace::GetType"); }

int KyrVqVertexInFace::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqVertexInFace::GetStaticMemoryBytes"); }

int KyrVqVertexInFace::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqVertexInFace::GetNumberOfDownwardLinks"); }

void KyrVqVertexInFace::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqVertexInFace::GetDownwardLink");
}

void KyrVqVertexInFace::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqVertexInFace::PropagateQuery");
}

int KyrVqVertexInFace::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqVertexInFace::DOWNWARD"); }
