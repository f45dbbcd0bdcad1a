/*
 * Builds a closed box cell by cell: a body from the factory, eight vertices, then for each side a
 * two-triangle mesh with a face on it, and at last the six faces closed into a lump. The body goes
 * into the result only once all of this has succeeded, so a null body means failure even when some
 * faces and meshes are already filled in.
 */
#include "KyrTestMeshBox.h"

#include <array>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPolyhedralSurface.h"
#include "KyrTestCellBuilder.h"
#include "KyrVqBody.h"

KyrTestMeshBox KyrMakeTestMeshBox(KyrGeoFactory& factory, double a, double b, double c,
                                  KyrTestMeshCarried carried) {
  KyrTestMeshBox box;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return box;
  KyrTestCellBuilder build(factory, impl);
  // Corner k of the box is at (a, b, c) times the bits of k (x: 1, y: 2, z: 4).
  int corners[8];
  KyrMathPoint points[8];
  for (int k = 0; k < 8; ++k) {
    points[k] = KyrMathPoint(k & 1 ? a : 0.0, k & 2 ? b : 0.0, k & 4 ? c : 0.0);
    corners[k] = build.Vertex(points[k]);
  }
  // Each face's corners, counter-clockwise seen from outside: (p1 - p0) x (p3 - p0) points out.
  const int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  std::vector<KyrVqFace*> faces;
  for (int f = 0; f < 6; ++f) {
    const KyrMathPoint& p0 = points[sides[f][0]];
    const KyrMathVector first = points[sides[f][1]] - p0;
    const KyrMathVector second = points[sides[f][3]] - p0;
    // The side lengths double as the parameter range: the bottom face runs from corner 0 to corner
    // 2 first and has corner 1 last, so l1 is b and l2 is a.
    const double l1 = first.Norm();
    const double l2 = second.Norm();
    std::vector<KyrMathPoint> meshPoints;
    for (int k : sides[f]) meshPoints.push_back(points[k]);
    const std::vector<KyrMathPoint2D> params = {{0, 0}, {l1, 0}, {l1, l2}, {0, l2}};
    // The triangle indices count within this face's four points, not the box's eight; both
    // triangles share the diagonal 0-2 and keep the side's winding.
    box.meshes[f] =
        KyrPolyhedralSurface::Create(&factory, meshPoints, params, {{0, 1, 2}, {0, 2, 3}});
    if (!box.meshes[f]) return box;
    if (carried != KyrTestMeshCarried::kNone) {
      box.planes[f] = factory.CreatePlane(p0, first, second);
      if (carried == KyrTestMeshCarried::kPlaneWithReference)
        box.references[f] = factory.CreatePlane(p0 + (first + second) * 0.5, first, second);
      // With kPlane the reference is still null here.
      box.meshes[f]->AddSurface(box.planes[f], box.references[f]);
    }
    box.faces[f] = build.Face(box.meshes[f], {corners[sides[f][0]], corners[sides[f][1]],
                                              corners[sides[f][2]], corners[sides[f][3]]});
    faces.push_back(box.faces[f]);
  }
  if (!KyrTestCloseIntoLump(impl, faces)) return box;
  box.body = body;
  return box;
}
