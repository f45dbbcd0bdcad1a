#include "KyrVqLump.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrLump.h"

namespace {
/// Presents `KyrLump` on a `KyrVqLump`.
class TIEKyrLumpKyrVqLump : public KyrOrxTie<KyrLump> {
 public:
  explicit TIEKyrLumpKyrVqLump(KyrVqLump* impl) : KyrOrxTie<KyrLump>(impl) {}
};

KyrFillDictionary sKyrLumpBinding(KyrVqLump::MetaObject(), KyrLump::MetaObject(), &CreateTIEKyrLumpKyrVqLump, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrLumpKyrVqLump(void* implementation, void*) {
  return Tie_Construct<TIEKyrLumpKyrVqLump, KyrVqLump>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqLump, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqLump, 0x8133005u, kyrorxPoolTOPO, 50)

KyrVqLump::KyrVqLump(KyrOrxContainer* container) : KyrVqDomain(container, 3, 3, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqLump::~KyrVqLump() = default;

int KyrVqLump::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqLump::_IsStreamable"); }

void KyrVqLump::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqLump::Stream"); }

void KyrVqLump::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqLump::UnStream");
}

int KyrVqLump::GetType() const { KYR_NOT_YET_BUILT("KyrVqLump::GetType"); }

int KyrVqLump::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqLump::GetStaticMemoryBytes"); }

int KyrVqLump::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqLump::GetNumberOfDownwardLinks"); }

void KyrVqLump::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqLump::GetDownwardLink");
}

void KyrVqLump::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqLump::PropagateQuery");
}

int KyrVqLump::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqLump::DOWNWARD"); }
