/*
 * Connects the model's volume cell to the `KyrVolume` interface and supplies its construction.
 * During static initialisation a dictionary entry pairs the two meta-classes with the function
 * that makes the tie, and the constructor of each volume then binds through the dictionary under
 * the same meta-class. The entry, the tie function and the constructor must therefore keep naming
 * the same class.
 */
#include "KyrVqVolume.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrVolume.h"

namespace {
/// Presents `KyrVolume` on a `KyrVqVolume`.
class TIEKyrVolumeKyrVqVolume : public KyrOrxTie<KyrVolume> {
 public:
  explicit TIEKyrVolumeKyrVqVolume(KyrVqVolume* impl) : KyrOrxTie<KyrVolume>(impl) {}
};

// The language fixes no order between the static initialisers of different source files, so a
// volume must not be built from another file's initialiser in the belief that this entry already
// exists.
KyrFillDictionary sKyrVolumeBinding(KyrVqVolume::MetaObject(), KyrVolume::MetaObject(), &CreateTIEKyrVolumeKyrVqVolume, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVolumeKyrVqVolume(void* implementation, void*) {
  // The address arrives untyped, so it must be that of a `KyrVqVolume`, the type given as second
  // template argument.
  return Tie_Construct<TIEKyrVolumeKyrVqVolume, KyrVqVolume>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqVolume, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqVolume, 0x8013005u, kyrorxPoolTOPO, 50)

KyrVqVolume::KyrVqVolume(KyrOrxContainer* container) : KyrVqCell(container, 3, nullptr) {
  // Passes this class's own meta-class, the one the entry above is filed under; while this
  // constructor runs, the object is not yet of any derived class.
  BindTieFromDictionary(MetaObject());
}

KyrVqVolume::~KyrVqVolume() = default;

int KyrVqVolume::_IsStreamable(const KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVolume::_IsStreamable"); }

void KyrVqVolume::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrVqVolume::Stream"); }

void KyrVqVolume::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  KYR_NOT_YET_BUILT("KyrVqVolume::UnStream");
}

int KyrVqVolume::GetType() const { KYR_NOT_YET_BUILT("KyrVqVolume::GetType"); }

int KyrVqVolume::GetStaticMemoryBytes() const { KYR_NOT_YET_BUILT("KyrVqVolume::GetStaticMemoryBytes"); }

int KyrVqVolume::GetNumberOfDownwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqVolume::GetNumberOfDownwardLinks"); }

void KyrVqVolume::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqVolume::GetDownwardLink");
}

int KyrVqVolume::GetNumberOfUpwardLinks(short) { KYR_NOT_YET_BUILT("KyrVqVolume::GetNumberOfUpwardLinks"); }

void KyrVqVolume::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) {
  KYR_NOT_YET_BUILT("KyrVqVolume::GetUpwardLink");
}

void KyrVqVolume::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqVolume::PropagateQuery");
}

void KyrVqVolume::_GetBoundingBox(KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqVolume::_GetBoundingBox"); }

int KyrVqVolume::DOWNWARD(KyrVqDOWN_DATA&) { KYR_NOT_YET_BUILT("KyrVqVolume::DOWNWARD"); }

int KyrVqVolume::UPWARD(KyrVqUP_DATA&) { KYR_NOT_YET_BUILT("KyrVqVolume::UPWARD"); }

void KyrVqVolume::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqVolume::AddUpwardLink");
}

void KyrVqVolume::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) {
  KYR_NOT_YET_BUILT("KyrVqVolume::RemoveUpwardLink");
}

void KyrVqVolume::RemoveAllUpwardLink() { KYR_NOT_YET_BUILT("KyrVqVolume::RemoveAllUpwardLink"); }
