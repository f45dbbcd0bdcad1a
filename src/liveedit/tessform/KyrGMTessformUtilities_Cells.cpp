// Cells among lists, the edges of a face's outer loop, and bodies among lists.

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

void KyrGMTessformUtilities::GetVertices(const KyrListPtrKyrCell& cells,
                                         KyrListPtrKyrVertex& vertices) {
  vertices.RemoveAll();
  // The set answers whether a vertex was met before without searching the list, while the list
  // keeps the order of first occurrence.
  std::unordered_set<const KyrVertex*> seen;
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* vertex = dynamic_cast<KyrVertex*>(cells[i]))
      if (seen.insert(vertex).second) vertices.Append(vertex);
}

void KyrGMTessformUtilities::GetEdges(const KyrListPtrKyrCell& cells, KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  std::unordered_set<const KyrEdge*> seen;
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* edge = dynamic_cast<KyrEdge*>(cells[i]))
      if (seen.insert(edge).second) edges.Append(edge);
}

// The outer loop is the first loop the face holds under the outer location (1).
void KyrGMTessformUtilities::GetEdgeFromOuterLoop(KyrFace* face, KyrListPtrKyrEdge& edges) {
  // Emptied before the null check, so the list is empty when the error is raised.
  edges.RemoveAll();
  if (!face)
    KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", __LINE__),
             "KyrGMTessformUtilities", __LINE__);
  KyrVisitLocatedDomains(
      KyrOrxTopologyImpl::GetImplementVqFace(face), [&](KyrVqDomain* domain, short location) {
        KyrVqLoop* loop = domain && location == 1 ? domain->CastToLoop() : nullptr;
        // True moves on to the next domain, so loops at other locations are passed over; if none
        // stands at location 1, the list stays empty.
        if (!loop) return true;
        KyrListPtrKyrCell cells;
        loop->GetAllCells(cells, 1);
        // GetEdges empties the list and drops repeats, so an edge the loop holds twice is given
        // once.
        GetEdges(cells, edges);
        return false;
      });
}

bool KyrGMTessformUtilities::AreAllBodiesContainedInList(const KyrListPtrKyrBody& bodies,
                                                         const KyrListPtrKyrBody& list) {
  // Null bodies are passed over, and an empty first list gives true.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i] && list.Locate(bodies[i]) == 0) return false;
  return true;
}
