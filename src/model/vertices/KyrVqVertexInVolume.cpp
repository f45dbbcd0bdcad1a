/*
 * Gives the point domain of a volume its run-time identity: meta object, type codes, pool, tie and
 * dump. The static binding and the constructor meet at the class's meta object: the first
 * registers the tie's maker under it, the second binds the tie through it. High dimension 3,
 * passed to the shared base, marks the domain as lying in a volume.
 */
#include "KyrVqVertexInVolume.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTie.h"
#include "KyrVertexInVolume.h"
#include "KyrVqVertex.h"

namespace {
/// Presents `KyrVertexInVolume` on a `KyrVqVertexInVolume`.
class TIEKyrVertexInVolumeKyrVqVertexInVolume : public KyrOrxTie<KyrVertexInVolume> {
 public:
  explicit TIEKyrVertexInVolumeKyrVqVertexInVolume(KyrVqVertexInVolume* impl)
      : KyrOrxTie<KyrVertexInVolume>(impl) {}
};

KyrFillDictionary sKyrVertexInVolumeBinding(KyrVqVertexInVolume::MetaObject(),
                                            KyrVertexInVolume::MetaObject(),
                                            &CreateTIEKyrVertexInVolumeKyrVqVertexInVolume, nullptr,
                                            1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVertexInVolumeKyrVqVertexInVolume(void* implementation, void*) {
  return Tie_Construct<TIEKyrVertexInVolumeKyrVqVertexInVolume, KyrVqVertexInVolume>(
      implementation);
}

// KyrVqDomain is named as parent because the shared C++ base has no meta object.
KYR_VQ_DEFINE_META(KyrVqVertexInVolume, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqVertexInVolume, 0x8103005u, kyrorxPoolTOPO, 40)

KyrVqVertexInVolume::KyrVqVertexInVolume(KyrOrxContainer* container)
    : KyrVqVertexInDomain(container, 3) {
  BindTieFromDictionary(MetaObject());
}

// No link is undone here; Clear does that and has to run earlier where it matters.
KyrVqVertexInVolume::~KyrVqVertexInVolume() {
  owningVolume_ = nullptr;
  vertex_ = nullptr;
}

int KyrVqVertexInVolume::GetType() const { return 524; }

int KyrVqVertexInVolume::GetStaticMemoryBytes() const {
  return static_cast<int>(sizeof(KyrVqVertexInVolume));
}

void KyrVqVertexInVolume::Dump(KyrOrxOutput& out) const {
  out << " Vertex         : " << (vertex_ ? vertex_->GetTag() : 0) << "\n";
  KyrVqDomain::Dump(out);
}
