/*
 * Gives the point domain of a face its run-time identity: meta object, type codes, pool, tie and
 * dump. A static binding enters the tie's maker in the dictionary under this class's meta object,
 * and the constructor binds the tie through that same meta object. The binding therefore has to be
 * registered before a domain is constructed.
 */
#include "KyrVqVertexInFace.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTie.h"
#include "KyrPointOnSurface.h"
#include "KyrVertexInFace.h"
#include "KyrVqVertex.h"

namespace {
/// Presents `KyrVertexInFace` on a `KyrVqVertexInFace`.
class TIEKyrVertexInFaceKyrVqVertexInFace : public KyrOrxTie<KyrVertexInFace> {
 public:
  explicit TIEKyrVertexInFaceKyrVqVertexInFace(KyrVqVertexInFace* impl)
      : KyrOrxTie<KyrVertexInFace>(impl) {}
};

KyrFillDictionary sKyrVertexInFaceBinding(KyrVqVertexInFace::MetaObject(),
                                          KyrVertexInFace::MetaObject(),
                                          &CreateTIEKyrVertexInFaceKyrVqVertexInFace, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVertexInFaceKyrVqVertexInFace(void* implementation, void*) {
  return Tie_Construct<TIEKyrVertexInFaceKyrVqVertexInFace, KyrVqVertexInFace>(implementation);
}

// The parent named here is KyrVqDomain; the direct C++ base, KyrVqVertexInDomain, declares no meta
// object.
KYR_VQ_DEFINE_META(KyrVqVertexInFace, KyrVqDomain)
KYR_VQ_DEFINE_CONCRETE(KyrVqVertexInFace, 0x8102005u, kyrorxPoolTOPO, 40)

KyrVqVertexInFace::KyrVqVertexInFace(KyrOrxContainer* container)
    : KyrVqVertexInDomain(container, 2) {
  BindTieFromDictionary(MetaObject());
}

// Clear is the call that unlinks the vertex and detaches the point, so it has to run before
// destruction wherever those links must be undone.
KyrVqVertexInFace::~KyrVqVertexInFace() {
  vertex_ = nullptr;
  pointOnSurface_ = nullptr;
  owningFace_ = nullptr;
}

int KyrVqVertexInFace::GetType() const { return 523; }

int KyrVqVertexInFace::GetStaticMemoryBytes() const {
  return static_cast<int>(sizeof(KyrVqVertexInFace));
}

void KyrVqVertexInFace::Dump(KyrOrxOutput& out) const {
  out << " Vertex           : " << (vertex_ ? vertex_->GetTag() : 0) << "\n";
  out << " Point On Surface : " << (pointOnSurface_ ? pointOnSurface_->GetTag() : 0) << "\n";
  KyrVqDomain::Dump(out);
}
