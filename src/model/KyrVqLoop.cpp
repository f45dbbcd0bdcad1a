/*
 * Connects the loop's model class to the public KyrLoop interface: the dictionary entry made at
 * load time names the function that builds the tie, and the constructor looks the tie up there.
 * Streaming, type and size queries, downward links and traversal raise the "not yet built" error.
 */
#include "KyrVqLoop.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrLoop.h"

namespace {
/// Presents `KyrLoop` on a `KyrVqLoop`.
class TIEKyrLoopKyrVqLoop : public KyrOrxTie<KyrLoop> {
 public:
  explicit TIEKyrLoopKyrVqLoop(KyrVqLoop* impl) : KyrOrxTie<KyrLoop>(impl) {}
};

// The maker can be named before its definition because the header declares it.
KyrFillDictionary sKyrLoopBinding(KyrVqLoop::MetaObject(), KyrLoop::MetaObject(), &CreateTIEKyrLoopKyrVqLoop, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrLoopKyrVqLoop(void* implementation, void*) {
  return Tie_Construct<TIEKyrLoopKyrVqLoop, KyrVqLoop>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqLoop, KyrVqEdgeDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqLoop, 0x8112005u, kyrorxPoolTOPO, 100)

KyrVqLoop::KyrVqLoop(KyrOrxContainer* container) : KyrVqEdgeDomain(container, 2, nullptr) {
  // Relies on the dictionary entry above, filled under the same meta object.
  BindTieFromDictionary(MetaObject());
}

KyrVqLoop::~KyrVqLoop() = default;

int KyrVqLoop::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqLoop::_IsStreamable"); }

void KyrVqLoop::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqLoop::Stream"); }

void KyrVqLoop::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqLoop::UnStream");
}

int KyrVqLoop::GetType() const { KYR_NOT_YET_BUILT("KyrVqLoop::GetType"); }

int KyrVqLoop::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqLoop::GetStaticMemoryBytes"); }

// Raises instead of answering 0, so a loop cannot be mistaken for one without edges.
int KyrVqLoop::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqLoop::GetNumberOfDownwardLinks"); }

void KyrVqLoop::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqLoop::GetDownwardLink");
}

void KyrVqLoop::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqLoop::PropagateQuery");
}

int KyrVqLoop::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqLoop::DOWNWARD"); }
