#include "KyrTestDraftedBlock.h"

#include <cmath>
#include <numbers>

#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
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
