/*
 * Gives a face a square inner loop by building a second face on the same plane, then bounding the
 * first with the edges and plane lines of the second.
 */
#include "KyrTestCrossingHole.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

void KyrTestAddCrossingHole(KyrTestBrep& brep, KyrVqFace* face, const KyrMathPoint& lo) {
  const KyrMathPoint origin = lo + KyrMathVector(0, 0, 1);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  // The corners turn clockwise in (x, y): up x = 0.5, then across y = 1.5.
  const std::vector<std::pair<double, double>> corners = {
      {0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}};
  // The donor lies on the face's own plane, so its edges' lines fit the face too.
  KyrVqFace* donor = brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(face), origin, x, y, {corners});
  KyrLoop* hole = brep.Body()->CreateLoop(-1);
  face->AddDomain(hole, -1);
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& c = corners[i];
    // The modulo closes the loop: corner 3 pairs with corner 0.
    const auto& d = corners[(i + 1) % corners.size()];
    const KyrMathPoint a = origin + x * c.first + y * c.second;
    const KyrMathPoint b = origin + x * d.first + y * d.second;
    KyrVqEdge* edge = brep.Edge(a, b);
    // The sign keeps the loop running from a to b whichever way the edge itself runs.
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), brep.RunsFrom(a, b) ? 1 : -1,
                          hole, KyrTestBrep::PLineOf(edge, donor));
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(hole)->Done();
}
