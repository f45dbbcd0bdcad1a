// The loop's class: its tie, identity, copies and the engine-side operations.

#include "KyrVqLoop.h"

#include "KyrEdge.h"
#include "KyrLoop.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrSubdSession.h"

namespace {
/// Presents `KyrLoop` on a `KyrVqLoop`.
class TIEKyrLoopKyrVqLoop : public KyrOrxTie<KyrLoop> {
 public:
  explicit TIEKyrLoopKyrVqLoop(KyrVqLoop* impl) : KyrOrxTie<KyrLoop>(impl) {}

  void InsertEdge(KyrEdge* edge, unsigned int position, short orientation) override {
    Loop()->InsertEdge(edge, position, orientation);
  }
  void Done() override { Loop()->KyrVqEdgeDomain::Done(); }
  double CalcArea() override { return Loop()->CalcArea(); }

 private:
  KyrVqLoop* Loop() const { return static_cast<KyrVqLoop*>(impl_); }
};

KyrFillDictionary sKyrLoopBinding(KyrVqLoop::MetaObject(), KyrLoop::MetaObject(),
                                  &CreateTIEKyrLoopKyrVqLoop, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrLoopKyrVqLoop(void* implementation, void*) {
  return Tie_Construct<TIEKyrLoopKyrVqLoop, KyrVqLoop>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqLoop, KyrVqEdgeDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqLoop, 0x8112005u, kyrorxPoolTOPO, 100)

KyrVqLoop::KyrVqLoop(KyrOrxContainer* container) : KyrVqEdgeDomain(container, 2, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqLoop::~KyrVqLoop() {
  owningSubdFace_ = nullptr;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue && IsHermetic() == KyrSubdBooleanTrue)
    KyrOrxnull("KyrVqLoop::~KyrVqLoop", __LINE__);
  // A loop whose last reference went outside the factory's close (a face or its factory
  // removed it alone) was never cleared: its edge curves go with it, or nothing frees them.
  ReleaseChainedEdgeCurves();
}

bool KyrVqLoop::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqLoop::GetType() const { return 521; }

int KyrVqLoop::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqLoop)); }

// Copies ----------------------------------------------------------------------------------------



