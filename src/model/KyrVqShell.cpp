#include "KyrVqShell.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrShell.h"

namespace {
/// Presents `KyrShell` on a `KyrVqShell`.
class TIEKyrShellKyrVqShell : public KyrOrxTie<KyrShell> {
 public:
  explicit TIEKyrShellKyrVqShell(KyrVqShell* impl) : KyrOrxTie<KyrShell>(impl) {}
};

KyrFillDictionary sKyrShellBinding(KyrVqShell::MetaObject(), KyrShell::MetaObject(), &CreateTIEKyrShellKyrVqShell, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrShellKyrVqShell(void* implementation, void*) {
  return Tie_Construct<TIEKyrShellKyrVqShell, KyrVqShell>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqShell, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqShell, 0x8123005u, kyrorxPoolTOPO, 50)

KyrVqShell::KyrVqShell(KyrOrxContainer* container) : KyrVqDomain(container, 2, 3, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqShell::~KyrVqShell() = default;

int KyrVqShell::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqShell::_IsStreamable"); }

void KyrVqShell::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqShell::Stream"); }

void KyrVqShell::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqShell::UnStream");
}

int KyrVqShell::GetType() const { KYR_NOT_YET_BUILT("KyrVqShell::GetType"); }

int KyrVqShell::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqShell::GetStaticMemoryBytes"); }

int KyrVqShell::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqShell::GetNumberOfDownwardLinks"); }

void KyrVqShell::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqShell::GetDownwardLink");
}

void KyrVqShell::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqShell::PropagateQuery");
}

int KyrVqShell::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqShell::DOWNWARD"); }
