// KyrGMLiveFilletUtilities: the cell and the parameter of a body where an H-vertex lies.

#include <unordered_map>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDistanceHVertex.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "live/KyrHVertex.h"

namespace {

// The vertices that bound one of `edges` only: the ends of the chains they make.
KyrListPtrKyrVertex BorderVertices(const KyrListPtrKyrEdge& edges) {
  std::unordered_map<KyrVertex*, int> uses;
  // The map has no dependable order, so the vertices are also listed as first met, which keeps the
  // result the same from run to run.
  KyrListPtrKyrVertex order;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    // Both ends are counted, so an edge closed on one vertex gives it two uses and no border. For
    // edges A-B and B-C the counts are A 1, B 2 and C 1, which leaves A and C.
    for (KyrVertex* vertex : {start, end}) {
      if (!vertex) continue;
      if (uses[vertex]++ == 0) order.Append(vertex);
    }
  }
  KyrListPtrKyrVertex border;
  for (KyrVertex* vertex : order) {
    if (uses[vertex] == 1) border.Append(vertex);
  }
  return border;
}

}  // namespace

// An intersection H-vertex lies at a cell common to its contexts, on one of the given edges (a
// border vertex of them preferred); a ratio or distance H-vertex lies along the edge chains of
// its H-edge, from the place of its origin. The H-vertex's point follows the place found.
bool KyrGMLiveFilletUtilities::SolveHVertexOnEdges(KyrHVertex* hvertex, KyrBody* body,
                                                   const KyrListPtrKyrEdge& edges, KyrCell*& cell,
                                                   double& parameter) {
  // Reset before any check, so a false return leaves a null cell and a zero parameter, whatever
  // the caller passed in.
  cell = nullptr;
  parameter = 0.0;
  if (!hvertex || !body) return false;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (KyrIntersectionHVertex* intersection = hvertex->GetAsIntersectionHVertex()) {
    const int count = intersection->GetNbIntersectionContexts();
    if (count <= 0) return false;
    auto* contexts = new KyrListPtrKyrCellManifold[count];
    for (int i = 0; i < count; ++i) intersection->GetIntersectionContext(i + 1, contexts[i]);
    KyrListPtrKyrCell common;
    KyrGMTessformUtilities::GetCommonCellsThroughFillets(count, contexts, body, -1, common);
    // The array is released by hand, so no return may be placed between its allocation and this
    // line.
    delete[] contexts;
    const KyrListPtrKyrVertex border = BorderVertices(edges);
    bool taken = false;
    for (KyrCell* candidate : common) {
      KyrVqCell* vq = candidate ? KyrOrxTopologyImpl::GetImplementVqCell(candidate) : nullptr;
      if (!vq) continue;
      auto* asVertex = dynamic_cast<KyrVertex*>(candidate);
      const bool onBorder = asVertex && border.Locate(asVertex) != 0;
      for (KyrEdge* edge : edges) {
        short side = 0;
        if (!edge || !vq->IsOnBorder(edge, &side)) continue;
        // The first hit is taken whatever it is, and later ones replace it only when they lie on a
        // border vertex. An inner hit thus survives only when no border vertex is found, and among
        // several border hits the last one wins.
        if (!taken || onBorder) {
          cell = edge;
          // Side 1 is the start of the edge and gives parameter 0; any other side gives 1.
          parameter = side == 1 ? 0.0 : 1.0;
          taken = true;
        }
      }
    }
  } else {
    KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex();
    KyrDistanceHVertex* distance = ratio ? nullptr : hvertex->GetAsDistanceHVertex();
    if (!ratio && !distance) return false;
    KyrHEdge* hedge = ratio ? ratio->GetHEdge() : distance->GetHEdge();
    KyrHVertex* origin = ratio ? ratio->GetReferenceHVertex() : distance->GetReferenceHVertex();
    KyrGMHEdgeUtilities utilities(configuration);
    int count = 0;
    KyrListPtrKyrEdge* chains = nullptr;
    KyrRawCollint* orientations = nullptr;
    bool found = utilities.GetHEdgeEdgeChains(hedge, body, count, chains, orientations);
    KyrCell* reference = nullptr;
    double referenceParameter = 0.0;
    // The origin is solved first by the same method on the same edges, which also moves the
    // origin's own point. The recursion ends at an intersection H-vertex or at one without an
    // origin; in the latter case a null reference is passed on.
    if (found && origin)
      found = SolveHVertexOnEdges(origin, body, edges, reference, referenceParameter);
    if (found) {
      KyrGeoFactory* factory = body->GetFactory();
      const double resolution = factory ? factory->GetTolerance().GetResolution() : 0.0;
      const short side = ratio ? ratio->GetUserOrientation() : distance->GetUserOrientation();
      const double value = ratio ? ratio->GetRatio() : distance->GetDistance();
      // The flag before the value tells how to read it: 0 for a ratio, 1 for a distance.
      utilities.SolveOnEdgeChains(resolution, count, chains, orientations, reference,
                                  referenceParameter, side, ratio ? 0 : 1, value, cell, parameter);
    }
    // Both arrays come from the chain query and belong to this method, which frees them whether or
    // not a place was found; deleting a null pointer does nothing.
    delete[] chains;
    delete[] orientations;
  }
  // The H-vertex's point at the place found on an edge.
  auto* edge = dynamic_cast<KyrEdge*>(cell);
  short curveOrientation = 1;
  KyrEdgeCurve* curve = edge ? edge->GetCurve(&curveOrientation) : nullptr;
  if (curve) {
    KyrCrvParam first, last, at;
    edge->GetVerticesParamsOnEdgeCurve(&first, &last);
    double t = parameter;
    // Below this level the fraction is turned round on a curve that runs against its edge, so 0.25
    // is evaluated at 0.75. Only the H-vertex's point is affected: the parameter returned to the
    // caller stays 0.25.
    if (configuration &&
        configuration->GetOrxLevel("LiveFillet_HVxPosition") <
            KyrOrxVersionLevel_GMTessform_Lozh_05 &&
        curveOrientation != 1)
      t = 1.0 - t;
    at.SetParam(t, first, last);
    hvertex->SetPosition(curve->EvalPoint(at));
  }
  // Success depends on the cell alone; when it is not an edge with a curve, the H-vertex keeps its
  // earlier point and the answer is still true.
  return cell != nullptr;
}
