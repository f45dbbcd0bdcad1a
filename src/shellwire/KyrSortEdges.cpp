/*
 * Gathers the edges that meet at one vertex of a body, has a tool put them in order, and answers
 * questions about that order. CreateAndRun does the work: it makes sure of the body's upward
 * links, reads the edges from the vertex's occurrences, adds them to the tool and sorts. The
 * object it returns owns the tool, and the queries pass through to it.
 */
#include "KyrSortEdges.h"

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSortEdgesTool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kEdgeTypeCode = 0x8011005;
}  // namespace

KyrSortEdges* KyrSortEdges::CreateAndRun(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                         KyrVertex* vertex) {
  if (!configuration || !body || !vertex) KyrOrxnull(__FILE__, __LINE__);
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqVertex* vqVertex = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vqBody || !vqVertex) KyrOrxnull(__FILE__, __LINE__);

  if (vqBody && vqVertex && vqVertex->GetUpwardLinksBody() != vqBody) {
    // The links are computed only when the body is not already its own context; the vertex is then
    // tested again, and a mismatch is reported.
    if (vqBody->GetUpwardLinksBody() != vqBody) {
      vqBody->EnsureInverseCache(vqBody, "KyrSortEdges", 1, nullptr);
    }
    if (vqVertex->GetUpwardLinksBody() != vqBody) KyrOrxnull(__FILE__, __LINE__);
  }

  const KyrTolerance& tolerance = (vqBody && vqBody->GetFactory())
                                      ? vqBody->GetFactory()->GetTolerance()
                                      : KyrTolerance::Default();
  auto* tool = new KyrSortEdgesTool(configuration, tolerance, vqVertex, vqBody);
  if (vqVertex) {
    KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (occurrence == nullptr) {
        // The tool has no other owner yet, so it is deleted before the throw.
        delete tool;
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      // Only live occurrences that bound an edge lead to one; the edge must in turn be live, pass
      // IsEC and belong to a cell of edge type.
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsBV() != KyrSubdBooleanTrue) {
        continue;
      }
      KyrSubdEdge* edge = occurrence->CastToBoundingVertex()->GetEdge();
      if (!KyrSubdOccurence::IsLive(edge) || edge->IsEC() != KyrSubdBooleanTrue) continue;
      KyrVqCell* cell = edge->GetClass();
      if (cell && cell->IsATypeOf(kEdgeTypeCode)) tool->AddEdge(static_cast<KyrVqEdge*>(cell));
    }
  }
  // Sorting waits until the loop has added its edges, since ranks depend on the full set.
  tool->Sort();
  return new KyrSortEdges(tool);
}

KyrSortEdges::~KyrSortEdges() { delete tool_; }

int KyrSortEdges::GetNbEdges() const { return tool_->GetNbEdges(); }

KyrEdge* KyrSortEdges::GetOrderedEdge(int rank) const { return tool_->GetOrderedEdge(rank); }

int KyrSortEdges::GetRank(KyrEdge* edge) const { return tool_->GetRank(edge); }

// Ranks 2 and 5 give -1, and 5 and 2 give 1. Equal ranks, as when an edge is compared with itself,
// are reported and give 0.
int KyrSortEdges::Compare2Edges(KyrEdge* first, KyrEdge* second) const {
  const int r1 = GetRank(first);
  const int r2 = GetRank(second);
  if (r2 > r1) return -1;
  if (r2 < r1) return 1;
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

KyrVertex* KyrSortEdges::GetVertex() const {
  KyrVqVertex* vertex = tool_->GetVertex();
  return vertex ? static_cast<KyrVertex*>(vertex->GetInterface()) : nullptr;
}

KyrVqVertex* KyrSortEdges::GetCxVertex() const { return tool_->GetVertex(); }
