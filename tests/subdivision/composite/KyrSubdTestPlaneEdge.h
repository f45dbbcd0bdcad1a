#pragma once

#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

namespace KyrSubdCompositeTest {

/// An intersection edge between the model vertices of `brep` at `from` and `to` on a model edge
/// of its own, running like the model edge, with its p-line on `plane` (whose (u, v) are the
/// (x, y) of the points).
inline KyrSubdIntersectionEdge* PlaneEdge(KyrGeoFactory& factory, KyrTestBrep& brep,
                                          KyrPlane* plane, const KyrMathPoint& from,
                                          const KyrMathPoint& to) {
  KyrVqEdge* model = brep.Edge(from, to);
  auto* edge = new KyrSubdIntersectionEdge();
  KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(from.GetX(), from.GetY()),
                                        KyrSurParam(to.GetX(), to.GetY()));
  model->GetCurve()->AddCurve(pline);
  edge->SetSupportCurve(pline);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  return edge;
}

}  // namespace KyrSubdCompositeTest
