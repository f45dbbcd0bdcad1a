// Shape predicates of bodies: curved, straight (planar faces and straight edges).

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrCurveToCanonic.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"
#include "KyrTopBodyTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// Whether the surface under `face` is a plane; `judged` false when the face has no underlying
// surface to judge.
bool IsPlanarFace(KyrVqFace* face, bool& judged) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  judged = underlying != nullptr;
  return underlying && dynamic_cast<KyrPlane*>(underlying);
}

// Whether the curve conversion makes a line of `edge` between its vertex points. An error of
// the platform's error class during the conversion counts as no line; the line made is removed
// from the factory at once, only its existence counts.
bool ConvertsToLine(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrVqEdge* edge) {
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!curve || !start || !end) return false;
  KyrCurveToCanonic* canonic = nullptr;
  bool line = false;
  try {
    canonic = KyrCreateCurveToCanonic(factory, configuration, curve, start, end, nullptr, 1);
    if (canonic && canonic->Run() == 0) {
      KyrCurve* result = canonic->GetResult();
      line = result && dynamic_cast<KyrLine*>(result);
      if (result && result->GetContainer()) result->GetContainer()->Remove(result);
    }
  } catch (KyrError& error) {
    error.Flush();
    line = false;
  }
  if (canonic) canonic->Remove();
  return line;
}

// Whether every face of `body` is planar (faces not judged pass when `lenient`) and every edge
// converts to a line.
bool PlanarAndStraight(KyrSoftwareConfiguration* configuration, KyrVqBody* body, bool lenient) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    if (!face) continue;
    bool judged = false;
    if (!IsPlanarFace(face, judged) && (judged || !lenient)) return false;
  }
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    if (edge && !ConvertsToLine(body->GetFactory(), configuration, edge)) return false;
  }
  return true;
}

}  // namespace

bool KyrTopBodyTools::IsACurvedBody(KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return false;
  // A face without surface to judge is curved here.
  return !PlanarAndStraight(configuration, impl, false);
}

bool KyrTopBodyTools::IsAStraightBody(KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return false;
  int dimension = -1;
  unsigned char homogeneous = 0;
  impl->GetCellsHighestDimension(dimension, homogeneous);
  if (!homogeneous || dimension < 2) return false;
  return PlanarAndStraight(configuration, impl, true);
}

bool KyrTopBodyTools::IsAnInfiniteLinearBody(KyrBody* /*body*/, KyrMathLine* /*line*/) {
  KYR_NOT_YET_BUILT("KyrTopBodyTools::IsAnInfiniteLinearBody");
}

bool KyrTopBodyTools::IsBodyPolyLinearCompliant(KyrSoftwareConfiguration* /*configuration*/,
                                                KyrBody* /*body*/,
                                                unsigned char* /*infiniteLine*/) {
  KYR_NOT_YET_BUILT("KyrTopBodyTools::IsBodyPolyLinearCompliant");
}

KyrPlane* KyrTopBodyTools::GetInfinitePlanarBodySurface(KyrBody* /*body*/,
                                                        short* /*orientation*/) {
  KYR_NOT_YET_BUILT("KyrTopBodyTools::GetInfinitePlanarBodySurface");
}

int KyrTopBodyTools::GetNbPolySubElementsFromBody(KyrBody* /*body*/, int& dimension) {
  dimension = 0;
  KYR_NOT_YET_BUILT("KyrTopBodyTools::GetNbPolySubElementsFromBody");
}
