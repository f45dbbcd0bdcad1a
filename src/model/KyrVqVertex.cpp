#include "KyrVqVertex.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrVertex.h"

namespace {
/// Presents `KyrVertex` on a `KyrVqVertex`.
class TIEKyrVertexKyrVqVertex : public KyrOrxTie<KyrVertex> {
 public:
  explicit TIEKyrVertexKyrVqVertex(KyrVqVertex* impl) : KyrOrxTie<KyrVertex>(impl) {}
};

KyrFillDictionary sKyrVertexBinding(KyrVqVertex::MetaObject(), KyrVertex::MetaObject(), &CreateTIEKyrVertexKyrVqVertex, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVertexKyrVqVertex(void* implementation, void*) {
  return Tie_Construct<TIEKyrVertexKyrVqVertex, KyrVqVertex>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqVertex, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqVertex, 0x8010005u, kyrorxPoolTOPO, 200)

KyrVqVertex::KyrVqVertex(KyrOrxContainer* container) : KyrVqCell(container, 0, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqVertex::~KyrVqVertex() = default;

int KyrVqVertex::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVertex::_IsStreamable"); }

void KyrVqVertex::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVertex::Stream"); }

void KyrVqVertex::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqVertex::UnStream");
}

int KyrVqVertex::GetType() const { KYR_NOT_YET_BUILT("KyrVqVertex::GetType"); }

int KyrVqVertex::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqVertex::GetStaticMemoryBytes"); }

int KyrVqVertex::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqVertex::GetNumberOfDownwardLinks"); }

void KyrVqVertex::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqVertex::GetDownwardLink");
}

int KyrVqVertex::GetNumberOfUpwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqVertex::GetNumberOfUpwardLinks"); }

void KyrVqVertex::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqVertex::GetUpwardLink");
}

void KyrVqVertex::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqVertex::PropagateQuery");
}

void KyrVqVertex::_GetBoundingBox(KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqVertex::_GetBoundingBox"); }

int KyrVqVertex::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqVertex::DOWNWARD"); }

int KyrVqVertex::UPWARD(KyrVqUP_DATA&) { KYR_NOT_YET_BUILT("KyrVqVertex::UPWARD"); }

void KyrVqVertex::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqVertex::AddUpwardLink");
}

void KyrVqVertex::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqVertex::RemoveUpwardLink");
}

void KyrVqVertex::RemoveAllUpwardLink() { KYR_NOT_YET_BUILT("KyrVqVertex::RemoveAllUpwardLink"); }
