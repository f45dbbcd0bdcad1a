#include "KyrOrxTopologyImpl.h"

#include <mutex>

#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologicalObjectsBridge.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVqPolyhedralCells.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
constexpr uint32_t kUnusableBits = KyrOrxObject::kBeingRemoved | KyrOrxObject::kItfThroughVirtual;

// The implementation under `code`, cast to a topology of this library (quiet form).
template <class T>
T* ImplementVq(const KyrIOrxObject* itf, unsigned code) {
  if (!itf) return nullptr;
  KyrOrxObject* impl = itf->GetImplementationForType(code);
  return impl ? static_cast<T*>(impl->CastToKyrVqTopology()) : nullptr;
}

template <class T>
T* ControlledVq(const KyrIOrxObject* itf, unsigned code) {
  if (!itf || !itf->GetBoundImplementation()) return nullptr;
  return ImplementVq<T>(itf, code);
}

// Steps 1 and 3 of the secure forms: the bound, usable implementation, every miss reported.
KyrOrxObject* SecureUsable(const KyrTopology* itf) {
  if (!itf || !itf->GetBoundImplementation()) {
    KyrOrxnull();
    return nullptr;
  }
  KyrOrxObject* impl = itf->GetImplementationForType(KyrOrxTopologyImpl::kAnyObject);
  if (!KyrOrxTopologyImpl::IsUsable(impl)) {
    KyrOrxnull(nullptr, 0);
    KyrOrxnull();
    return nullptr;
  }
  return impl;
}

template <class T>
T* SecureVq(const KyrTopology* itf) {
  KyrOrxObject* impl = SecureUsable(itf);
  if (!impl) return nullptr;
  KyrVqTopology* vq = impl->CastToKyrVqTopology();
  if (!vq) {
    KyrOrxnull();
    return nullptr;
  }
  return static_cast<T*>(vq);
}

// Steps 1 to 3 of the general controlled forms.
KyrOrxObject* ControlledUsable(const KyrTopology* itf, unsigned code) {
  if (!itf || !itf->GetBoundImplementation()) return nullptr;
  if (code != KyrOrxTopologyImpl::kTopologyCode && !itf->IsImplementationOfType(code))
    return nullptr;
  KyrOrxObject* impl = itf->GetImplementationForType(KyrOrxTopologyImpl::kAnyObject);
  if (!KyrOrxTopologyImpl::IsUsable(impl)) {
    KyrOrxnull(nullptr, 0);
    return nullptr;
  }
  return impl;
}

// The library's side of the topological-objects bridge.
class KyrVqTopologicalObjectsBridge : public KyrOrxTopologicalObjectsBridge {
 public:
  KyrOrxOperatorRunTransaction* CreateOperatorRunTransaction(KyrGeoFactory* factory,
                                                             InterruptFunction interrupt) override {
    return KyrVqOrxOperatorRunTransaction::Create(factory, interrupt);
  }
  KyrOrxOperatorRunTransaction* CreateOperatorRunTransaction(KyrGeoFactory* factory) override {
    return KyrVqOrxOperatorRunTransaction::Create(factory);
  }
  bool IsBodyWithInfiniteGeometry(KyrTopology* topology) override {
    if (!topology || !topology->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)) return false;
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(topology);
    return body && body->HasInfiniteGeometry();
  }
  bool FactoryHasImprintAttribute(KyrGeoFactory* factory) override {
    return KyrTopImprintCellServices::HasImprintAttribut(factory);
  }
};
}  // namespace

KyrOrxTopologyImpl::KyrOrxTopologyImpl(KyrOrxContainer* container) : KyrOrxObject(container) {}

KyrOrxTopologyImpl::~KyrOrxTopologyImpl() = default;

KyrOrxTopologyImpl* KyrOrxTopologyImpl::CastToOrxTopologyImpl() const {
  return const_cast<KyrOrxTopologyImpl*>(this);
}

KyrGMPolyTopology* KyrOrxTopologyImpl::CastToKyrGMPolyTopology() const { return nullptr; }

long KyrOrxTopologyImpl::ComputeOrxVisuData(KyrBody*, KyrOrxVisuData*, unsigned int, double*) {
  return KYR_E_FAIL;
}

void KyrOrxTopologyImpl::DeleteAllVisuData() {}

KyrBoundedCellsIterator* KyrOrxTopologyImpl::CreateBoundedCellsIterator(KyrBody*) {
  return nullptr;
}

KyrBoundaryIterator* KyrOrxTopologyImpl::CreateBoundaryIterator() { return nullptr; }

unsigned char KyrOrxTopologyImpl::IsExact() const { return CastToKyrVqTopology() != nullptr; }

// A polyhedral topology is one of another library (it answers CastToKyrGMPolyTopology) or a
// topology of this model on polyhedral geometry (a face on a triangulated surface and the
// domains and bodies made of such cells): the latter stay exact topologies too.
unsigned char KyrOrxTopologyImpl::IsPolyhedral() const {
  if (CastToKyrGMPolyTopology()) return 1;
  return KyrVqIsOnPolyhedralGeometry(CastToKyrVqTopology()) ? 1 : 0;
}

int KyrOrxTopologyImpl::IsTypeCodeOf(unsigned ownCode, unsigned code) {
  return KyrGeometricTypes::IsTypeCodeOf(ownCode, code);
}

bool KyrOrxTopologyImpl::IsUsable(const KyrOrxObject* impl) {
  return impl && (impl->GetStateWord() & kUnusableBits) == 0 && impl->GetContainer();
}

#define KYR_VQ_ACCESSORS(Name, Code)                                                 \
  KyrVq##Name* KyrOrxTopologyImpl::GetImplementVq##Name(const KyrIOrxObject* itf) {  \
    return ImplementVq<KyrVq##Name>(itf, Code);                                      \
  }                                                                                  \
  KyrVq##Name* KyrOrxTopologyImpl::GetControlledVq##Name(const KyrIOrxObject* itf) { \
    return ControlledVq<KyrVq##Name>(itf, Code);                                     \
  }                                                                                  \
  KyrVq##Name* KyrOrxTopologyImpl::GetSecureVq##Name(const KyrTopology* itf) {       \
    return SecureVq<KyrVq##Name>(itf);                                               \
  }

KYR_VQ_ACCESSORS(Body, kBodyCode)
KYR_VQ_ACCESSORS(Cell, kCellCode)
KYR_VQ_ACCESSORS(Domain, kDomainCode)
KYR_VQ_ACCESSORS(Edge, kEdgeCode)
KYR_VQ_ACCESSORS(EdgeDomain, kEdgeDomainCode)
KYR_VQ_ACCESSORS(Face, kFaceCode)
KYR_VQ_ACCESSORS(Loop, kLoopCode)
KYR_VQ_ACCESSORS(Lump, kLumpCode)
KYR_VQ_ACCESSORS(Shell, kShellCode)
KYR_VQ_ACCESSORS(Vertex, kVertexCode)
KYR_VQ_ACCESSORS(VertexInFace, kVertexInFaceCode)
KYR_VQ_ACCESSORS(VertexInVolume, kVertexInVolumeCode)
KYR_VQ_ACCESSORS(Volume, kVolumeCode)
KYR_VQ_ACCESSORS(Wire, kWireCode)
#undef KYR_VQ_ACCESSORS

KyrVqTopology* KyrOrxTopologyImpl::GetImplementVqTopology(const KyrTopology* itf) {
  return ImplementVq<KyrVqTopology>(itf, kAnyObject);
}

KyrOrxTopologyImpl* KyrOrxTopologyImpl::GetImplementOrxTopo(const KyrIOrxObject* itf,
                                                            unsigned int code) {
  if (!itf) return nullptr;
  KyrOrxObject* impl = itf->GetImplementationForType(code);
  return impl ? impl->CastToOrxTopologyImpl() : nullptr;
}

KyrVqTopology* KyrOrxTopologyImpl::GetControlledVqTopology(const KyrTopology* itf,
                                                           unsigned int code) {
  return ControlledVq<KyrVqTopology>(itf, code);
}

KyrOrxTopologyImpl* KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(const KyrTopology* itf,
                                                                     unsigned int code) {
  KyrOrxObject* impl = ControlledUsable(itf, code);
  return impl ? impl->CastToOrxTopologyImpl() : nullptr;
}

KyrGMPolyTopology* KyrOrxTopologyImpl::GetControlledGMPolyTopology(const KyrTopology* itf,
                                                                   unsigned int code) {
  KyrOrxObject* impl = ControlledUsable(itf, code);
  if (!impl) return nullptr;
  KyrOrxTopologyImpl* topo = impl->CastToOrxTopologyImpl();
  return topo ? topo->CastToKyrGMPolyTopology() : nullptr;
}

KyrOrxTopologyImpl* KyrOrxTopologyImpl::GetSecureOrxTopologyImpl(const KyrTopology* itf,
                                                                 unsigned int code) {
  if (!itf || !itf->GetBoundImplementation()) {
    KyrOrxnull();
    return nullptr;
  }
  if (code != kTopologyCode && !itf->IsImplementationOfType(code)) {
    KyrOrxnull();
    return nullptr;
  }
  KyrOrxObject* impl = itf->GetImplementationForType(kAnyObject);
  if (!IsUsable(impl)) {
    KyrOrxnull(nullptr, 0);
    KyrOrxnull();
    return nullptr;
  }
  KyrOrxTopologyImpl* topo = impl->CastToOrxTopologyImpl();
  if (!topo) KyrOrxnull();
  return topo;
}

KyrVqTopology* KyrOrxTopologyImpl::GetSecureVqTopology(const KyrTopology* itf, unsigned int) {
  return SecureVq<KyrVqTopology>(itf);
}

unsigned char KyrOrxTopologyImpl::IsOrxExact(const KyrTopology* itf) {
  if (!itf || !itf->GetBoundImplementation()) return 0;
  KyrOrxObject* impl = itf->GetImplementationForType(kAnyObject);
  return impl && impl->CastToKyrVqTopology() ? 1 : 0;
}

unsigned char KyrOrxTopologyImpl::IsOrxPolyhedral(const KyrTopology* itf) {
  if (!itf || !itf->GetBoundImplementation()) return 0;
  KyrOrxObject* impl = itf->GetImplementationForType(kAnyObject);
  if (!IsUsable(impl)) {
    KyrOrxnull(nullptr, 0);
    return 0;
  }
  KyrOrxTopologyImpl* topo = impl->CastToOrxTopologyImpl();
  return topo && topo->IsPolyhedral() ? 1 : 0;
}

extern "C" void INIT_KyrOrxTopologicalObjectsBridge() {
  static std::once_flag once;
  std::call_once(once, [] {
    static KyrVqTopologicalObjectsBridge bridge;
    KyrOrxTopologicalObjectsBridge::_pTopologicalObjectsBridge = &bridge;
  });
}
