/*
 * Connects the model's wire to the `KyrWire` interface, by a dictionary entry made during static
 * initialisation and a binding made in the constructor of each wire. Both use the wire's
 * meta-class, so changing it in one place alone would part the entry from the binding.
 */
#include "KyrVqWire.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrWire.h"

namespace {
/// Presents `KyrWire` on a `KyrVqWire`.
class TIEKyrWireKyrVqWire : public KyrOrxTie<KyrWire> {
 public:
  explicit TIEKyrWireKyrVqWire(KyrVqWire* impl) : KyrOrxTie<KyrWire>(impl) {}
};

KyrFillDictionary sKyrWireBinding(KyrVqWire::MetaObject(), KyrWire::MetaObject(), &CreateTIEKyrWireKyrVqWire, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrWireKyrVqWire(void* implementation, void*) {
  // The caller must pass the address of a `KyrVqWire`, since the untyped pointer carries no type
  // of its own.
  return Tie_Construct<TIEKyrWireKyrVqWire, KyrVqWire>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqWire, KyrVqEdgeDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqWire, 0x8113005u, kyrorxPoolTOPO, 100)

KyrVqWire::KyrVqWire(KyrOrxContainer* container) : KyrVqEdgeDomain(container, 3, nullptr) {
  // Comes after the base constructor, which receives 3 as the high dimension of a wire; the wire's
  // own dimension is 1.
  BindTieFromDictionary(MetaObject());
}

KyrVqWire::~KyrVqWire() = default;

int KyrVqWire::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqWire::_IsStreamable"); }

void KyrVqWire::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqWire::Stream"); }

void KyrVqWire::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqWire::UnStream");
}

int KyrVqWire::GetType() const { KYR_NOT_YET_BUILT("KyrVqWire::GetType"); }

int KyrVqWire::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqWire::GetStaticMemoryBytes"); }

int KyrVqWire::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqWire::GetNumberOfDownwardLinks"); }

void KyrVqWire::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqWire::GetDownwardLink");
}

void KyrVqWire::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqWire::PropagateQuery");
}

int KyrVqWire::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqWire::DOWNWARD"); }
