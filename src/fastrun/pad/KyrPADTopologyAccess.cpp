/*
 * Answers questions about a topological object by going from its public interface to its
 * implementation and handing results back as public interfaces. The methods fetch the
 * implementation, cast it where they need a top object, domain, edge or face, and give a neutral
 * answer when either step yields null. A caller can therefore walk from a body through domains and
 * cells to the vertices without checking each object's nature first. No state is kept between
 * calls.
 */
#include "KyrPADTopologyAccess.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPAD.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopObject.h"
#include "KyrVqTopology.h"

namespace {

KyrVqTopology* Impl(const KyrTopology* object) {
  return object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
}

}  // namespace

bool KyrPADTopologyAccess::IsDomain(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  return impl && impl->IsDomain();
}

bool KyrPADTopologyAccess::IsCell(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  return impl && !impl->IsDomain() && impl->GetDimension() <= 3;
}

int KyrPADTopologyAccess::Dimension(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  return impl ? impl->GetDimension() : -1;
}

int KyrPADTopologyAccess::HighDimension(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  return impl ? impl->GetHighDimension() : 0;
}

int KyrPADTopologyAccess::KindOf(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  if (!impl) return KyrPAD_Body;
  // Domains are sorted out first and by both bounds: judged by its low dimension alone, a loop,
  // low 1, would come out as an edge.
  if (impl->IsDomain()) return KyrPAD::DomainType(impl->GetDimension(), impl->GetHighDimension());
  // A cell's kind is that of its dimension; any other dimension is taken for the body.
  const int kind = KyrPAD::DimensionToType(impl->GetDimension());
  return kind == KyrPAD_AllTypes ? KyrPAD_Body : kind;
}

int KyrPADTopologyAccess::KindOfCellsOfDomain(const KyrTopology* domain) {
  // A shell, low dimension 2, gives the face kind 7. For null, Dimension gives -1, which maps to
  // 12.
  return KyrPAD::DimensionToType(Dimension(domain));
}

int KyrPADTopologyAccess::NbDomains(const KyrTopology* object) {
  const KyrVqTopology* impl = Impl(object);
  const KyrVqTopObject* topObject = impl ? impl->CastToTopObject() : nullptr;
  return topObject ? topObject->GetNbDomains() : 0;
}

KyrTopology* KyrPADTopologyAccess::Domain(const KyrTopology* object, int index) {
  const KyrVqTopology* impl = Impl(object);
  const KyrVqTopObject* topObject = impl ? impl->CastToTopObject() : nullptr;
  return topObject ? topObject->GetDomain(index) : nullptr;
}

int KyrPADTopologyAccess::NbCellUses(const KyrTopology* domain) {
  const KyrVqTopology* impl = Impl(domain);
  KyrVqDomain* vqDomain = impl ? impl->CastToDomain() : nullptr;
  return vqDomain ? vqDomain->GetNbCellUses() : 0;
}

KyrTopology* KyrPADTopologyAccess::CellUse(const KyrTopology* domain, int index,
                                           short* orientation) {
  // Set before any lookup, so the caller reads 2 rather than a stale value when there is no domain
  // and GetCell is not reached.
  if (orientation) *orientation = 2;
  const KyrVqTopology* impl = Impl(domain);
  KyrVqDomain* vqDomain = impl ? impl->CastToDomain() : nullptr;
  return vqDomain ? vqDomain->GetCell(index, orientation) : nullptr;
}

void KyrPADTopologyAccess::EdgeVertices(const KyrTopology* edge, KyrTopology*& start,
                                        KyrTopology*& end) {
  start = nullptr;
  end = nullptr;
  const KyrVqTopology* impl = Impl(edge);
  const KyrVqEdge* vqEdge = impl && !impl->IsDomain() ? impl->CastToEdge() : nullptr;
  if (!vqEdge) return;
  KyrVertex* first = nullptr;
  KyrVertex* last = nullptr;
  // GetVertices fills pointers to vertices, so locals of that exact type are needed; the
  // assignments below convert them to the base interface, and null stays null.
  vqEdge->GetVertices(&first, &last);
  start = first;
  end = last;
}

KyrSurface* KyrPADTopologyAccess::FaceSurface(const KyrTopology* face) {
  const KyrVqTopology* impl = Impl(face);
  KyrVqFace* vqFace = impl && !impl->IsDomain() ? impl->CastToFace() : nullptr;
  return vqFace ? vqFace->GetSurface() : nullptr;
}
