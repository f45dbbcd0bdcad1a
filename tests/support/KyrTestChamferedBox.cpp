#include "KyrTestChamferedBox.h"

#include <vector>

#include "KyrAnalyticChamfer.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"

KyrTestChamferedBox KyrMakeTestChamferedBox(KyrGeoFactory& factory, double a, double b, double c,
                                            int code, double first, double second) {
  KyrTestChamferedBox box;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return box;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  KyrPlane* top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  KyrPlane* left = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  KyrPlane* front = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  KyrPlane* right = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  KyrPlane* back = factory.CreatePlane(KyrMathPoint(0, b, 0), z, x);
  if (!bottom || !top || !left || !front || !right || !back) return box;
  box.chamfer =
      KyrAnalyticChamfer::MakeBetweenPlanes(factory, right, back, -1, -1, code, first, second);
  if (!box.chamfer) return box;
  // The band's lines where they meet the bottom: on x = a the band's v = 0 (its u runs along
  // the edge), and on y = b where the band's v, which runs across it, gets there.
  const KyrMathPoint start = box.chamfer->EvalPoint(KyrSurParam(0, 0));
  const KyrMathPoint along = box.chamfer->EvalPoint(KyrSurParam(1, 0));
  const KyrMathPoint cornerRight =
      start + (along - start) * (-start.GetZ() / (along.GetZ() - start.GetZ()));
  KyrSurParam onRight, onBack;
  if (!box.chamfer->InvertPoint(cornerRight, onRight)) return box;
  const KyrMathPoint acrossBand =
      box.chamfer->EvalPoint(KyrSurParam(onRight.GetU(), onRight.GetV() + 1.0));
  const double t = (b - cornerRight.GetY()) / (acrossBand.GetY() - cornerRight.GetY());
  const KyrMathPoint cornerBack = cornerRight + (acrossBand - cornerRight) * t;
  if (!box.chamfer->InvertPoint(cornerBack, onBack)) return box;
  KyrTestCellBuilder build(factory, impl);
  const KyrMathPoint corners[5] = {KyrMathPoint(0, 0, 0), KyrMathPoint(a, 0, 0), cornerRight,
                                   cornerBack, KyrMathPoint(0, b, 0)};
  int low[5];
  int high[5];
  for (int k = 0; k < 5; ++k) {
    low[k] = build.Vertex(corners[k]);
    high[k] = build.Vertex(corners[k] + z * c);
  }
  // The band's u runs along or against z: its loop turns counter-clockwise in its (u, v).
  KyrSurParam above;
  if (!box.chamfer->InvertPoint(cornerRight + z * c, above)) return box;
  const bool upward = above.GetU() > onRight.GetU();
  const std::vector<int> band = upward ? std::vector<int>{low[2], high[2], high[3], low[3]}
                                       : std::vector<int>{low[2], low[3], high[3], high[2]};
  std::vector<KyrVqFace*> faces = {
      build.Face(bottom, {low[0], low[4], low[3], low[2], low[1]}),
      build.Face(top, {high[0], high[1], high[2], high[3], high[4]}),
      build.Face(left, {low[0], high[0], high[4], low[4]}),
      build.Face(front, {low[0], low[1], high[1], high[0]}),
      box.sideX = build.Face(right, {low[1], low[2], high[2], high[1]}),
      box.sideY = build.Face(back, {low[4], high[4], high[3], low[3]}),
      box.band = build.Face(box.chamfer, band),
  };
  if (!KyrTestCloseIntoLump(impl, faces)) return box;
  box.body = body;
  return box;
}
