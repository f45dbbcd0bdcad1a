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
#include "KyrSurface.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"

namespace {

// The six planes of the box [0, a] x [0, b] x [0, c], each plane's (u, v) axes making u x v the
// outward normal.
struct BoxPlanes {
  KyrPlane* bottom;
  KyrPlane* top;
  KyrPlane* left;
  KyrPlane* front;
  KyrPlane* right;
  KyrPlane* back;
  bool Made() const { return bottom && top && left && front && right && back; }
};
BoxPlanes PlanesOf(KyrGeoFactory& factory, double a, double b, double c) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  BoxPlanes planes;
  planes.bottom = factory.CreatePlane(KyrMathPoint(0, 0, 0), y, x);
  planes.top = factory.CreatePlane(KyrMathPoint(0, 0, c), x, y);
  planes.left = factory.CreatePlane(KyrMathPoint(0, 0, 0), z, y);
  planes.front = factory.CreatePlane(KyrMathPoint(0, 0, 0), x, z);
  planes.right = factory.CreatePlane(KyrMathPoint(a, 0, 0), y, z);
  planes.back = factory.CreatePlane(KyrMathPoint(0, b, 0), z, x);
  return planes;
}

// The seven faces of the box on `planes` cut along the band from `cornerRight` (on x = a) to
// `cornerBack` (on y = b) on `band`, closed into `impl`'s lump; `upward` when the
// band's loop runs low[2], high[2], high[3], low[3] counter-clockwise in its (u, v), else low[2],
// low[3], high[3], high[2].
bool BuildCutBox(KyrGeoFactory& factory, KyrVqBody* impl, double a, double b, double c,
                 const BoxPlanes& planes, const KyrMathPoint& cornerRight,
                 const KyrMathPoint& cornerBack, KyrSurface* band, bool upward,
                 KyrTestChamferedBox& box) {
  if (!band) return false;
  const KyrMathVector z(0, 0, 1);
  KyrTestCellBuilder build(factory, impl);
  const KyrMathPoint corners[5] = {KyrMathPoint(0, 0, 0), KyrMathPoint(a, 0, 0), cornerRight,
                                   cornerBack, KyrMathPoint(0, b, 0)};
  int low[5];
  int high[5];
  for (int k = 0; k < 5; ++k) {
    low[k] = build.Vertex(corners[k]);
    high[k] = build.Vertex(corners[k] + z * c);
  }
  const std::vector<int> bandLoop = upward ? std::vector<int>{low[2], high[2], high[3], low[3]}
                                           : std::vector<int>{low[2], low[3], high[3], high[2]};
  std::vector<KyrVqFace*> faces = {
      build.Face(planes.bottom, {low[0], low[4], low[3], low[2], low[1]}),
      build.Face(planes.top, {high[0], high[1], high[2], high[3], high[4]}),
      build.Face(planes.left, {low[0], high[0], high[4], low[4]}),
      build.Face(planes.front, {low[0], low[1], high[1], high[0]}),
      box.sideX = build.Face(planes.right, {low[1], low[2], high[2], high[1]}),
      box.sideY = build.Face(planes.back, {low[4], high[4], high[3], low[3]}),
      box.band = build.Face(band, bandLoop),
  };
  return KyrTestCloseIntoLump(impl, faces);
}

}  // namespace

KyrTestChamferedBox KyrMakeTestChamferedBox(KyrGeoFactory& factory, double a, double b, double c,
                                            int code, double first, double second) {
  KyrTestChamferedBox box;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return box;
  const KyrMathVector z(0, 0, 1);
  const BoxPlanes planes = PlanesOf(factory, a, b, c);
  if (!planes.Made()) return box;
  box.chamfer = KyrAnalyticChamfer::MakeBetweenPlanes(factory, planes.right, planes.back, -1, -1,
                                                      code, first, second);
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
  // The band's u runs along or against z: its loop turns counter-clockwise in its (u, v).
  KyrSurParam above;
  if (!box.chamfer->InvertPoint(cornerRight + z * c, above)) return box;
  const bool upward = above.GetU() > onRight.GetU();
  if (!BuildCutBox(factory, impl, a, b, c, planes, cornerRight, cornerBack, box.chamfer, upward,
                   box))
    return box;
  box.body = body;
  return box;
}

KyrTestChamferedBox KyrMakeTestPlaneCutBox(KyrGeoFactory& factory, double a, double b, double c,
                                           double alongX, double alongY) {
  KyrTestChamferedBox box;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return box;
  const BoxPlanes planes = PlanesOf(factory, a, b, c);
  if (!planes.Made()) return box;
  const KyrMathPoint cornerRight(a, b - alongX, 0), cornerBack(a - alongY, b, 0);
  // The band's u along its line from x = a to y = b, its v along z: u x v points outwards.
  KyrMathVector u = cornerBack - cornerRight;
  u = u * (1.0 / u.Norm());
  KyrPlane* band = factory.CreatePlane(cornerRight, u, KyrMathVector(0, 0, 1));
  if (!BuildCutBox(factory, impl, a, b, c, planes, cornerRight, cornerBack, band, false, box))
    return box;
  box.body = body;
  return box;
}
