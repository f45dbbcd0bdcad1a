// The full cells that lie in faces: the one cell of a full edge domain of a face (an edge inside
// the face, bounding it on both sides) and the vertex of a vertex in face.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTopology.h"

namespace {

constexpr short kFull = 2;

KyrVqDomain* DomainOf(KyrDomain* domain) {
  return domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
}

// The edge domains and the vertex domains (dimension 2 walk) of `object`; false, after a null
// report, when it has no implementation.
bool EdgeAndVertexDomainsOf(KyrTopology* object, KyrListPtrKyrDomain& edgeDomains,
                            KyrListPtrKyrDomain& vertexDomains) {
  KyrVqTopology* vq = object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  vq->GetAllDomains(1, 2, edgeDomains);
  vq->GetAllDomains(0, 2, vertexDomains);
  return true;
}

}  // namespace

int KyrSubdBooleanOperators::IsBodyWithoutFull(KyrTopology* topology) {
  KyrListPtrKyrDomain edgeDomains;
  KyrListPtrKyrDomain vertexDomains;
  if (!EdgeAndVertexDomainsOf(topology, edgeDomains, vertexDomains)) return 0;
  if (vertexDomains.Size() != 0) return 0;
  for (int i = 1; i <= edgeDomains.Size(); ++i) {
    KyrVqDomain* domain = DomainOf(edgeDomains[i]);
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (domain->GetLocation() == kFull) return 0;
  }
  return 1;
}

int KyrSubdBooleanOperators::RetrieveFullCells(KyrBody* body, KyrTopology* object,
                                               KyrListPtrKyrCell& fullCells,
                                               KyrListPtrKyrCell* freeCells) {
  KyrListPtrKyrDomain edgeDomains;
  KyrListPtrKyrDomain vertexDomains;
  if (!EdgeAndVertexDomainsOf(object, edgeDomains, vertexDomains)) return 0;

  for (int i = 1; i <= edgeDomains.Size(); ++i) {
    KyrVqDomain* domain = DomainOf(edgeDomains[i]);
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (domain->GetLocation() != kFull) continue;
    if (domain->GetNbCellUses() != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrCell* cell = domain->GetCell(1);
    if (!cell) continue;
    if (!fullCells.Locate(cell)) fullCells.Append(cell);
    if (!freeCells || freeCells->Locate(cell)) continue;
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    const unsigned bounded = vqCell && body ? vqCell->GetNbBoundedCells(body, 0) : 0;
    if (bounded == 0) continue;
    if (bounded == 1) {
      freeCells->Append(cell);
      continue;
    }
    // Bounding more than one cell: kept only when every domain it bounds them in is full.
    const int count = vqCell->GetBoundedTopObjects(body, nullptr, nullptr, 0, nullptr, nullptr);
    std::vector<KyrDomain*> domains(count > 0 ? count : 0, nullptr);
    if (count > 0)
      vqCell->GetBoundedTopObjects(body, nullptr, nullptr, count, domains.data(), nullptr);
    bool allFull = true;
    for (KyrDomain* used : domains) {
      KyrVqDomain* usedDomain = DomainOf(used);
      if (!usedDomain || usedDomain->GetLocation() != kFull) allFull = false;
    }
    if (allFull) freeCells->Append(cell);
  }

  for (int i = 1; i <= vertexDomains.Size(); ++i) {
    KyrVqDomain* domain = DomainOf(vertexDomains[i]);
    if (!domain || domain->GetNbCellUses() != 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    KyrCell* cell = domain->GetCell(1);
    if (!cell) continue;
    if (!fullCells.Locate(cell)) fullCells.Append(cell);
    if (!freeCells || freeCells->Locate(cell)) continue;
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (vqCell && body && vqCell->GetNbBoundedCells(body, 0) == 0) freeCells->Append(cell);
  }
  return fullCells.Size();
}
