#include "KyrTestDraftedBlock.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"

KyrTestDraftedBlock KyrMakeTestDraftedBlock(KyrGeoFactory& factory, double cx, double cy, double z0,
                                            double s, double h, double angle) {
  KyrTestDraftedBlock block;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return block;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), up(0, 0, 1);
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(cx, cy, z0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(cx, cy, z0 + h), x, y);
  if (!bottom || !top) return block;
  // The sides' outward normals in turn, and the bottom corners in counter-clockwise order seen
  // from above, corner k between sides k - 1 and k.
  const KyrMathVector normals[4] = {x, y, -x, -y};
  const double t = s - h * std::tan(angle * std::numbers::pi / 180.0);
  const double signs[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  KyrTestCellBuilder build(factory, impl);
  int low[4];
  int high[4];
  for (int k = 0; k < 4; ++k) {
    low[k] = build.Vertex(KyrMathPoint(cx + signs[k][0] * s, cy + signs[k][1] * s, z0));
    high[k] = build.Vertex(KyrMathPoint(cx + signs[k][0] * t, cy + signs[k][1] * t, z0 + h));
  }
  for (int k = 0; k < 4; ++k) {
    const KyrMathVector& n = normals[k];
    const KyrMathPoint foot(cx + n.GetX() * s, cy + n.GetY() * s, z0);
    KyrPlane* wall = factory.CreatePlane(foot, KyrMathDirection(n.GetX(), n.GetY(), n.GetZ()));
    block.drafts[k] = KyrAnalyticDraft::Make(factory, wall, up, foot, angle);
    if (!block.drafts[k]) return block;
  }
  // Side k runs from corner k to corner k + 1 along the bottom; seen from outside its loop is
  // counter-clockwise from there up to the top.
  std::vector<KyrVqFace*> faces;
  block.bottom = build.Face(bottom, {low[0], low[3], low[2], low[1]});
  block.top = build.Face(top, {high[0], high[1], high[2], high[3]});
  faces.push_back(block.bottom);
  faces.push_back(block.top);
  for (int k = 0; k < 4; ++k) {
    const int next = (k + 1) % 4;
    block.sides[k] = build.Face(block.drafts[k], {low[k], low[next], high[next], high[k]});
    faces.push_back(block.sides[k]);
  }
  if (!KyrTestCloseIntoLump(impl, faces)) return block;
  block.body = body;
  return block;
}

KyrTestDraftedRoundBlock KyrMakeTestDraftedRoundBlock(KyrGeoFactory& factory, double radius,
                                                      double h, double angle) {
  KyrTestDraftedRoundBlock block;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return block;
  const double quarter = std::numbers::pi / 2;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const double top = radius - h * std::tan(angle * std::numbers::pi / 180.0);
  KyrPlane* bottomPlane = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* topPlane = factory.CreatePlane(KyrMathPoint(0, 0, h), x, y);
  if (!bottomPlane || !topPlane || !(top > 0)) return block;
  for (int k = 0; k < 2; ++k) {
    const double side = k == 0 ? 1.0 : -1.0;
    KyrMathAxis frame;
    frame.Set(KyrMathPoint(0, 0, 0), x * side, y * side, z);
    KyrCylinder* wall = factory.CreateCylinder(frame, radius);
    block.drafts[k] =
        wall ? KyrAnalyticDraft::Make(factory, wall, z, KyrMathPoint(radius * side, 0, 0), angle)
             : nullptr;
    if (!block.drafts[k]) return block;
  }
  // The heights of the circles on the hosts (v runs along or against z by the angle's sign),
  // and the quarters of each circle: corner q of half k at the angle q pi / 2 of its cone
  // (corner 2 is the second half's first), below and above.
  KyrSurParam above;
  if (!block.drafts[0]->InvertPoint(KyrMathPoint(top, 0, h), above)) return block;
  const double heights[2] = {0.0, above.GetV()};
  KyrMathPoint points[2][4];
  for (int level = 0; level < 2; ++level)
    for (int i = 0; i < 4; ++i)
      points[level][i] =
          block.drafts[i / 2]->EvalPoint(KyrSurParam((i % 2) * quarter, heights[level]));
  KyrTestCellBuilder build(factory, impl);
  int ends[2][4];
  for (int level = 0; level < 2; ++level)
    for (int i = 0; i < 4; ++i) ends[level][i] = build.Vertex(points[level][i]);
  // The quarter arcs of half k from corner 2k: p-lines of the cone's angle at the circle's
  // height, and on the disc's plane the p-circle of the half, its angle the cone's, read
  // through t -> (pi / 2) t (+ pi / 2 for the second quarter).
  KyrPlane* planes[2] = {bottomPlane, topPlane};
  for (int k = 0; k < 2; ++k) {
    for (int level = 0; level < 2; ++level) {
      KyrPlane* plane = planes[level];
      const KyrMathPoint centre3d(0, 0, level == 0 ? 0.0 : h);
      KyrSurParam centre;
      plane->InvertPoint(centre3d, centre);
      const KyrMathVector& u = plane->GetFirstDirection();
      const KyrMathVector& w = plane->GetSecondDirection();
      const KyrMathVector start = points[level][2 * k] - centre3d;
      const KyrMathVector middle = points[level][2 * k + 1] - centre3d;
      KyrPCircle* circle =
          factory.CreatePCircle(plane, centre, KyrMathVector2D(start.Dot(u), start.Dot(w)),
                                KyrMathVector2D(middle.Dot(u), middle.Dot(w)));
      for (int q = 0; q < 2; ++q) {
        const int from = ends[level][2 * k + q];
        const int to = ends[level][(2 * k + q + 1) % 4];
        KyrPLine* line =
            factory.CreatePLine(block.drafts[k], KyrSurParam(q * quarter, heights[level]),
                                KyrSurParam((q + 1) * quarter, heights[level]));
        if (!build.Edge(from, to, line, block.drafts[k]) ||
            !build.AddPCurve(from, to, circle, plane, KyrMapX(quarter, q * quarter)))
          return block;
      }
    }
  }
  // The faces seen from outside, counter-clockwise in their (u, v): with the corners turning
  // clockwise seen from above (a cone whose v runs down), a half goes up its first meridian,
  // along the top, down its second meridian and back along the bottom; the other way round
  // otherwise.
  const int* low = ends[0];
  const int* high = ends[1];
  const bool clockwise =
      (points[0][0] - KyrMathPoint(0, 0, 0)).Cross(points[0][1] - KyrMathPoint(0, 0, 0)).GetZ() < 0;
  if (clockwise) {
    block.bottom = build.Face(bottomPlane, {low[0], low[1], low[2], low[3]});
    block.top = build.Face(topPlane, {high[0], high[3], high[2], high[1]});
  } else {
    block.bottom = build.Face(bottomPlane, {low[0], low[3], low[2], low[1]});
    block.top = build.Face(topPlane, {high[0], high[1], high[2], high[3]});
  }
  for (int k = 0; k < 2; ++k) {
    const int a = 2 * k, b = 2 * k + 1, c = (2 * k + 2) % 4;
    block.walls[k] =
        clockwise
            ? build.Face(block.drafts[k], {low[a], high[a], high[b], high[c], low[c], low[b]})
            : build.Face(block.drafts[k], {low[a], low[b], low[c], high[c], high[b], high[a]});
  }
  if (!KyrTestCloseIntoLump(impl, {block.bottom, block.top, block.walls[0], block.walls[1]}))
    return block;
  block.body = body;
  return block;
}
