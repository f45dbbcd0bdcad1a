// Checks of suspicious edges: degenerate edges, gaps between the faces of a shell, edge length.

#include <algorithm>

#include "BoundingOfDomain.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrFace.h"
#include "KyrPCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqWire.h"

namespace {

// A body of `factory` showing the degenerate `edge`: a wire located 3 holding the edge itself
// with orientation 1.
KyrBody* BodyShowing(KyrGeoFactory* factory, KyrVqEdge* edge) {
  // The edge is shared, not copied, so the body shows the very edge that was found. If no wire can
  // be made the body is returned empty.
  KyrBody* body = factory->CreateBody(1, "KyrTopTools::FindDegenerateEdges");
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  KyrVqWire* wire = impl->CreateWireInContainer();
  if (!wire) return body;
  impl->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  wire->AddCellImpl(edge, 1);
  return body;
}

}  // namespace

// Checks the edges of the shell that join two different faces and appends the suspicious ones to
// `edges`, by the test that `mode` selects. `bodies` may be null. Neither list is emptied first,
// so the result also counts edges the caller had already put in `edges`.
bool KyrTopTools::ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                      KyrListPtrKyrBody* bodies, GapCheckMode mode,
                                      const KyrListPtrKyrEdge& filter,
                                      KyrSoftwareConfiguration* configuration) {
  KyrVqTopology* shellImpl = shell ? KyrOrxTopologyImpl::GetImplementVqTopology(shell) : nullptr;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!body || !shellImpl || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The factory's internal tolerance is the reference gap: the engine's own constructions are
  // the same within it. The margin is the smallest length the factory tells from 0, so that a
  // watertight shell (gaps at rounding level) reports nothing.
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrToleranceError(tolerance);
  const double referenceGap = tolerance.GetInternalTolerance();
  const double margin = tolerance.GetEpsgForLengthTest();
  // The border edges of the shell bound one face of it only: they are not checked.
  BoundingOfDomain borders(static_cast<KyrDomain*>(shell));
  borders.Run();
  KyrListPtrKyrCell borderEdges;
  borders.GetCells(borderEdges);
  KyrListPtrKyrCell shellEdges;
  shellImpl->GetAllCells(shellEdges, 1);
  for (int i = 1; i <= shellEdges.Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(shellEdges[i]);
    // Locate gives 0 for a cell that is not in the list, so any other value means a border edge.
    if (!edge || borderEdges.Locate(shellEdges[i]) != 0) continue;
    KyrFace* faces[2] = {nullptr, nullptr};
    GetBnddFacesOnShell(edge, shell, body, faces, 2);
    // An edge with the same face on both sides, such as the seam of a cylinder, has no second face
    // to compare with and is skipped.
    if (!faces[0] || !faces[1] || faces[0] == faces[1]) continue;
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) continue;
    bool report = false;
    if (mode == MaxGap) {
      // The gap between the edge curve and its p-curves on the two faces' surfaces.
      KyrEdgeCurve* curve = vqEdge->GetCurve();
      KyrCurve* pcurves[2] = {nullptr, nullptr};
      for (int k = 0; k < 2; ++k) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[k]);
        KyrSurface* surface = face ? face->GetSurface() : nullptr;
        pcurves[k] = surface ? vqEdge->GetGeometryOnSurface(surface) : nullptr;
        // A missing curve or p-curve ends the whole check with false, not just this edge; edges
        // appended earlier stay in the list.
        if (!curve || !pcurves[k]) {
          KyrOrxnull(__FILE__, __LINE__);
          return false;
        }
      }
      KyrPointOnEdgeCurve* start = nullptr;
      KyrPointOnEdgeCurve* end = nullptr;
      vqEdge->GetVerticesPointsOnEdgeCurve(&start, &end);
      // The two limits go together: with one point missing, both are passed as null.
      if (!start || !end) start = end = nullptr;
      const KyrEdgeCurveQuality quality(factory, configuration, curve, start, end, 2, pcurves);
      report = referenceGap < quality.ComputeGlobalMaxGap(nullptr, nullptr, 0.0) + margin;
    } else if (mode == NotSmooth) {
      KyrTopSharpness sharpness;
      // Starting from sharp means an edge whose evaluation leaves the value untouched is treated
      // as not smooth.
      sharpness.sharpness = KyrTopSharpness::kSharp;
      vqEdge->EvalGlobalSharpness(faces[0], faces[1], sharpness, nullptr, nullptr, nullptr);
      // Whatever is not plainly smooth counts here. The filter is read in this mode alone, and an
      // empty one lets all edges through.
      report = sharpness.sharpness != KyrTopSharpness::kSmooth &&
               (filter.Size() == 0 || filter.Locate(edge) != 0);
    } else if (mode == SmoothToSharp) {
      report = CheckSmoothSharpEdge(edge, faces[0], faces[1]);
    }
    if (!report) continue;
    edges.Append(edge);
    // The body showing a suspicious edge holds a copy of it: the checked body's edge stays in
    // that body alone.
    if (bodies)
      if (KyrBody* shown = CreateBodyMonoWireMonoEdge(edge, factory, nullptr, 1))
        bodies->Append(shown);
  }
  return edges.Size() > 0;
}

bool KyrTopTools::ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                      KyrListPtrKyrBody* bodies, GapCheckMode mode,
                                      KyrSoftwareConfiguration* configuration) {
  // An empty filter restricts nothing, so this form checks the same edges as the full one.
  const KyrListPtrKyrEdge noFilter;
  return ComputeMaxGapOnBody(body, shell, edges, bodies, mode, noFilter, configuration);
}

// Finds edges shorter than `tolerance` in two steps: the distance between the end points first,
// then the length along the curve for those that pass. A curve cannot be shorter than its chord,
// so the first step drops no short edge. `factory` and `bodies` serve only to show the edges
// found; without them the edges are still listed.
bool KyrTopTools::FindDegenerateEdges(KyrGeoFactory* factory, KyrTopData* data,
                                      KyrTopology* topology, double tolerance,
                                      KyrListPtrKyrEdge& edges, KyrListPtrKyrBody* bodies) {
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Only the configuration of the data is used; the journal stays out.
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  KyrListPtrKyrCell cells;
  impl->GetAllCells(cells, 1);
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[i]);
    if (!edge) continue;
    KyrCrvParam start;
    KyrCrvParam end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    // With an end point missing the chord counts as 0, which leaves the decision to the length
    // whenever the tolerance is positive.
    const double chord = startPoint && endPoint
                             ? startPoint->GetMathPoint().DistanceTo(endPoint->GetMathPoint())
                             : 0.0;
    // Strict comparisons: a zero tolerance finds nothing.
    if (!(tolerance > chord)) continue;
    KyrEdgeCurve* curve = edge->GetCurve();
    // Reached only by edges with a short chord. A missing curve ends the search with false, and
    // edges already found stay in the list.
    if (!curve) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    const KyrMassProperties1D properties(configuration, curve);
    // The parameters are ordered by value, so the length is measured from low to high whichever
    // way the edge runs.
    const KyrCrvParam& low = start.GetParam() <= end.GetParam() ? start : end;
    const KyrCrvParam& high = start.GetParam() <= end.GetParam() ? end : start;
    const double length = properties.GetLengthFromParams(low, high);
    // Needed for closed edges: a full circle of radius 5 has a chord of 0 and passes a tolerance
    // of 0.01, but its length of about 31.4 rejects it here.
    if (!(tolerance > length)) continue;
    edges.Append(static_cast<KyrEdge*>(cells[i]));
    if (bodies && factory)
      if (KyrBody* shown = BodyShowing(factory, edge)) bodies->Append(shown);
  }
  return edges.Size() > 0;
}

// Gives the length of the edge between its vertices, measured along the curve when `exact` is set
// and estimated from three points otherwise. Without an edge or curve, `length` keeps the caller's
// value.
void KyrTopTools::CalcLength(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                             unsigned char exact, double& length) {
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  short orientation = 1;
  KyrEdgeCurve* curve = impl ? impl->GetCurve(&orientation) : nullptr;
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCrvParam start;
  KyrCrvParam end;
  impl->GetVerticesParamsOnEdgeCurve(&start, &end);
  if (exact) {
    const KyrMassProperties1D properties(configuration, curve);
    // For an edge that runs against its curve the two parameters are exchanged, so that they are
    // passed in the direction of the curve.
    length = orientation == 1 ? properties.GetLengthFromParams(start, end)
                              : properties.GetLengthFromParams(end, start);
    return;
  }
  const KyrCrvParam middle(0.5 * (start.GetParam() + end.GetParam()));
  const KyrMathPoint middlePoint = curve->EvalPoint(middle);
  // The estimate adds the two chords through the point at the middle parameter, so it does not
  // exceed the true length. A half circle of radius 1 with even parametrization gives 2 x 1.414 =
  // 2.83 instead of 3.14; a straight edge is exact. Using the middle point keeps a closed edge
  // from measuring 0 merely because its ends meet.
  length = curve->EvalPoint(start).DistanceTo(middlePoint) +
           curve->EvalPoint(end).DistanceTo(middlePoint);
}
