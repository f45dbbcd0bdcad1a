#include "KyrVqEdge.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrEdge.h"

namespace {
/// Presents `KyrEdge` on a `KyrVqEdge`.
class TIEKyrEdgeKyrVqEdge : public KyrOrxTie<KyrEdge> {
 public:
  explicit TIEKyrEdgeKyrVqEdge(KyrVqEdge* impl) : KyrOrxTie<KyrEdge>(impl) {}
};

KyrFillDictionary sKyrEdgeBinding(KyrVqEdge::MetaObject(), KyrEdge::MetaObject(), &CreateTIEKyrEdgeKyrVqEdge, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrEdgeKyrVqEdge(void* implementation, void*) {
  return Tie_Construct<TIEKyrEdgeKyrVqEdge, KyrVqEdge>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqEdge, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqEdge, 0x8011005u, kyrorxPoolTOPO, 200)

KyrVqEdge::KyrVqEdge(KyrOrxContainer* container) : KyrVqCell(container, 1, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqEdge::~KyrVqEdge() = default;

int KyrVqEdge::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqEdge::_IsStreamable"); }

void KyrVqEdge::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqEdge::Stream"); }

void KyrVqEdge::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqEdge::UnStream");
}

int KyrVqEdge::GetType() const { KYR_NOT_YET_BUILT("KyrVqEdge::GetType"); }

int KyrVqEdge::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqEdge::GetStaticMemoryBytes"); }

int KyrVqEdge::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqEdge::GetNumberOfDownwardLinks"); }

void KyrVqEdge::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqEdge::GetDownwardLink");
}

int KyrVqEdge::GetNumberOfUpwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqEdge::GetNumberOfUpwardLinks"); }

void KyrVqEdge::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqEdge::GetUpwardLink");
}

void KyrVqEdge::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::PropagateQuery");
}

void KyrVqEdge::_GetBoundingBox(KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqEdge::_GetBoundingBox"); }

int KyrVqEdge::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqEdge::DOWNWARD"); }

int KyrVqEdge::UPWARD(KyrVqUP_DATA&) { KYR_NOT_YET_BUILT("KyrVqEdge::UPWARD"); }

void KyrVqEdge::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqEdge::AddUpwardLink");
}

void KyrVqEdge::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqEdge::RemoveUpwardLink");
}

void KyrVqEdge::RemoveAllUpwardLink() { KYR_NOT_YET_BUILT("KyrVqEdge::RemoveAllUpwardLink"); }
