/*
 * Decides whether a topology lies on polyhedral geometry by testing the type of the surface, curve
 * or point under its cells. Bodies are reduced to their domains and domains to their cells, so the
 * answer always comes from the cell test. One cell of another kind makes its domain fail.
 */
#include "KyrVqPolyhedralCells.h"

#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kPolyhedralPoint = 0x9000003;
constexpr unsigned kPolyhedralEdgeCurve = 0x9100003;
constexpr unsigned kPolyhedralSurface = 0x9200003;

// A null cell fails all three casts and answers false, as do a volume and a cell without geometry.
bool IsPolyhedralCell(KyrVqTopology* cell) {
  if (auto* face = dynamic_cast<KyrVqFace*>(cell)) {
    KyrSurface* surface = face->GetSurface();
    return surface && surface->IsATypeOf(kPolyhedralSurface);
  }
  if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) {
    KyrEdgeCurve* curve = edge->GetCurve();
    return curve && curve->IsATypeOf(kPolyhedralEdgeCurve);
  }
  if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) {
    KyrPoint* point = vertex->GetPoint();
    return point && point->IsATypeOf(kPolyhedralPoint);
  }
  return false;
}

// Whether `domain` holds at least one cell and only polyhedral cells.
bool IsPolyhedralDomain(KyrVqDomain* domain) {
  const int count = domain ? domain->GetNbCellUses() : 0;
  if (count == 0) return false;
  for (int i = 1; i <= count; ++i)
    if (!IsPolyhedralCell(domain->GetCellImpl(i))) return false;
  return true;
}

// Whether the domains of `body` of `dimension` living in 3D hold cells, all polyhedral: 1 when
// so, 0 when a cell is not, -1 when there is no such cell.
int PolyhedralDomainsOf(KyrVqBody* body, short dimension) {
  KyrListPtrKyrDomain domains;
  body->GetAllDomains(dimension, 3, domains);
  int answer = -1;
  for (int i = 1; i <= domains.Size(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
    // Empty domains are skipped here, since the domain test would answer false for them and turn
    // the result into 0.
    if (!domain || domain->GetNbCellUses() == 0) continue;
    if (!IsPolyhedralDomain(domain)) return 0;
    answer = 1;
  }
  return answer;
}
}  // namespace

bool KyrVqIsOnPolyhedralGeometry(const KyrVqTopology* constTopology) {
  auto* topology = const_cast<KyrVqTopology*>(constTopology);
  if (!topology || topology->IsBeingRemoved()) return false;
  if (auto* body = dynamic_cast<KyrVqBody*>(topology)) {
    const int faces = PolyhedralDomainsOf(body, 2);
    // Wires are asked only when no face was found (-1). A body with polyhedral faces and a wire on
    // another curve type thus answers true.
    if (faces >= 0) return faces == 1;
    return PolyhedralDomainsOf(body, 1) == 1;
  }
  if (auto* domain = dynamic_cast<KyrVqDomain*>(topology)) {
    const short dimension = domain->GetDimension();
    // Lumps and point domains answer false whatever they hold.
    return (dimension == 1 || dimension == 2) && IsPolyhedralDomain(domain);
  }
  return IsPolyhedralCell(topology);
}
