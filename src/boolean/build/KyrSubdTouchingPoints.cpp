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

// TRUE when `vertex` bounds at least one edge and none of them is in `edges`.
bool BoundsOnlyEdgesLeftOut(KyrVqVertex* vertex, const std::unordered_set<const KyrVqCell*>& edges) {
  bool bounds = false;
  const int links = vertex->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < links; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link = KyrVqLinkType::Default();
    vertex->GetUpwardLink(i, upper, link);
    if (!upper) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* edge = upper->CastToEdge();
    if (!edge) continue;
    if (edges.count(edge) > 0) return false;
    bounds = true;
  }
  return bounds;
}

}  // namespace

void KyrSubdDropTouchingPointsOfRemovedCells(KyrVqBody* result) {
  if (!result) return;
  KyrListPtrKyrCell faceCells;
  result->GetAllCells(faceCells, 2);
  // The result's edges are gathered at the first vertex in face met: most results have none,
  // and gathering every edge of a large result at each boolean cost more than all the rest.
  std::unordered_set<const KyrVqCell*> edges;
  bool edgesGathered = false;
  auto gatherEdges = [&] {
    edgesGathered = true;
    KyrListPtrKyrCell edgeCells;
    result->GetAllCells(edgeCells, 1);
    for (int i = 1; i <= edgeCells.Size(); ++i)
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCells[i]))
        edges.insert(edge);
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
      if (!edgesGathered) gatherEdges();
      if (BoundsOnlyEdgesLeftOut(vertex, edges)) dropped.push_back(inFace);
    }
    for (KyrVqVertexInFace* inFace : dropped) face->RemoveDomainImpl(inFace, 1);
  }
}
