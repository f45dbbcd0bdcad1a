// The surfaces that carry the geometry of vertices: on the closed box every vertex lies on the
// edge curves of its three edges, whose p-lines lie on the planes of the three faces around it.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSubdCollectSurfacesOfVertices.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

struct CornerRow {
  const char* name;
  std::vector<KyrMathPoint> corners;  // the vertices put in the table
  size_t surfaces;                    // how many planes they lie on
};
void PrintTo(const CornerRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCollectSurfacesOfVerticesTest : public ::testing::TestWithParam<CornerRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The planes found are exactly those of the faces that touch one of the vertices, each once.
TEST_P(KyrSubdCollectSurfacesOfVerticesTest, GivesThePlanesOfTheFacesAroundTheVertices) {
  const KyrMathPoint lo(0, 0, 0), hi(2, 2, 2);
  KyrTestBrep::Solid box = brep_.MakeClosedBox(lo, hi);
  KyrAdaptiveHashTable vertices;
  for (const KyrMathPoint& corner : GetParam().corners)
    vertices.Insert(static_cast<KyrVertex*>(brep_.Vertex(corner)->GetInterface()));
  KyrAdaptiveHashTable surfaces;
  KyrSubdCollectSurfacesOfVertices(vertices, surfaces);

  // A face of the box touches a corner when the corner lies on its plane.
  std::set<void*> expected;
  for (KyrVqFace* face : box.faces) {
    auto* plane = static_cast<KyrPlane*>(face->GetSurface());
    for (const KyrMathPoint& c : GetParam().corners) {
      const KyrMathVector offset = c - plane->GetOrigin();
      if (std::fabs(offset.Dot(plane->GetNormal())) < 1e-9) expected.insert(plane);
    }
  }
  std::set<void*> found;
  for (int i = 0; i < surfaces.Size(); ++i) found.insert(surfaces.Get(i));
  EXPECT_EQ(surfaces.Size(), static_cast<int>(GetParam().surfaces));
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, KyrSubdCollectSurfacesOfVerticesTest,
    ::testing::Values(
        CornerRow{"NoVertex", {}, 0}, CornerRow{"OneCorner", {KyrMathPoint(0, 0, 0)}, 3},
        CornerRow{"TwoCornersOfOneEdge", {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)}, 4},
        CornerRow{"OppositeCorners", {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
