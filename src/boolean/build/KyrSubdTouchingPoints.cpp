// The vertices in face that the face step keeps where the other operand only touches a face
// are taken back when that operand's cells at the point are not in the result.

#include "KyrSubdTouchingPoints.h"

#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// TRUE when `vertex` is used by other cells (it bounds edges, or faces other than `face` hold
// it as a vertex in face: where a curved face touched `face` inside both) and none of them is a
// cell of the result: `edges` and `faces` hold the result's cells.
bool UsedOnlyByCellsLeftOut(KyrVqVertex* vertex, const KyrVqFace* face,
                            const std::unordered_set<const KyrVqCell*>& edges,
                            const std::unordered_set<const KyrVqCell*>& faces) {
  bool used = false;
  const int links = vertex->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link = KyrVqLinkType::Default();
    vertex->GetUpwardLink(i, upper, link);
    if (!upper) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqEdge* edge = upper->CastToEdge()) {
      if (edges.count(edge) > 0) return false;
      used = true;
      continue;
    }
    KyrVqVertexInFace* inFace = upper->CastToVertexInFace();
    if (!inFace) continue;
    for (unsigned k = 0; k < inFace->GetNbOwnerEntries(); ++k) {
      KyrVqTopology* owner = inFace->GetOwnerEntry(k);
      KyrVqFace* other = owner ? owner->CastToFace() : nullptr;
      if (!other || other == face) continue;
      if (faces.count(other) > 0) return false;
      used = true;
    }
  }
  return used;
}

}  // namespace

void KyrSubdDropTouchingPointsOfRemovedCells(KyrVqBody* result) {
  if (!result) return;
  KyrListPtrKyrCell faceCells;
  result->GetAllCells(faceCells, 2);
  // The result's cells are gathered at the first vertex in face met: most results have none,
  // and gathering every edge of a large result at each boolean cost more than all the rest.
  std::unordered_set<const KyrVqCell*> edges, faces;
  bool cellsGathered = false;
  auto gatherCells = [&] {
    cellsGathered = true;
    KyrListPtrKyrCell edgeCells;
    result->GetAllCells(edgeCells, 1);
    for (int i = 1; i <= edgeCells.Size(); ++i)
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCells[i]))
        edges.insert(edge);
    for (int i = 1; i <= faceCells.Size(); ++i)
      if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faceCells[i]))
        faces.insert(face);
  };
  for (int i = 1; i <= faceCells.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faceCells[i]);
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    std::vector<KyrVqVertexInFace*> dropped;
    for (int k = 0; domains && k < domains->Size(); ++k) {
      KyrVqVertexInFace* inFace = (*domains)[k] ? (*domains)[k]->CastToVertexInFace() : nullptr;
      KyrVqCell* held = inFace ? inFace->GetCellImpl(1) : nullptr;
      KyrVqVertex* vertex = held ? held->CastToVertex() : nullptr;
      if (!vertex) continue;
      if (!cellsGathered) gatherCells();
      if (UsedOnlyByCellsLeftOut(vertex, face, edges, faces)) dropped.push_back(inFace);
    }
    for (KyrVqVertexInFace* inFace : dropped) face->RemoveDomainImpl(inFace, 1);
  }
}
