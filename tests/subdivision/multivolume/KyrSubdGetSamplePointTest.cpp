// The sample point of a topology: the point of the first vertex met going down first domains
// and first cells, the start vertex of an edge; a descent that finds no vertex leaves the point
// as it was, and no topology at all makes a null report.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdGetSamplePoint.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

TEST(SubdGetSamplePoint, DescentToTheFirstVertex) {
  KyrGeoFactory factory;
  {
    KyrTestBrep cube{factory}, wire{factory};
    KyrTestBrep::Solid solid = cube.MakeClosedCube();
    KyrVqWire* path = wire.MakeWire();
    // Each descent ends at a vertex of the topology.
    struct Case {
      const char* name;
      KyrVqTopology* topology;
    };
    const KyrMathPoint origin(0, 0, 0);
    const Case cases[] = {{"body", cube.Body()},
                          {"volume", solid.volumes[0]},
                          {"shell", solid.shells[0]},
                          {"face", solid.faces[0]},
                          {"wire", path},
                          {"vertex", cube.Vertex(origin)}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      KyrMathPoint point(9, 9, 9);
      KyrSubdGetSamplePoint(c.topology, point);
      ASSERT_NE(point.GetX(), 9.0);
      // A point of the topology: one of the cube's corners, or a vertex of the wire.
      for (double coordinate : {point.GetX(), point.GetY(), point.GetZ()})
        EXPECT_TRUE(coordinate == 0.0 || coordinate == 1.0) << coordinate;
    }
    // An edge gives its start vertex.
    KyrVqEdge* edge = wire.Edge({1, 0, 0}, {1, 1, 0});
    KyrMathPoint point(9, 9, 9);
    KyrSubdGetSamplePoint(edge, point);
    EXPECT_EQ(point.GetX(), 1.0);
    EXPECT_EQ(point.GetY(), 0.0);
    EXPECT_EQ(point.GetZ(), 0.0);
  }
  ::SetFactory(nullptr);
}

TEST(SubdGetSamplePoint, NoVertexLeavesThePointAndNullIsReported) {
  KyrGeoFactory factory;
  {
    KyrTestBrep brep{factory};
    // A body without domain: nothing to go down to, the point is left and nothing is reported.
    const long before = KyrOrxnullHooks::Count();
    KyrMathPoint point(9, 9, 9);
    KyrSubdGetSamplePoint(brep.Body(), point);
    EXPECT_EQ(point.GetX(), 9.0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before);
    // No topology at all is reported, and the point is left.
    KyrSubdGetSamplePoint(nullptr, point);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
    EXPECT_EQ(point.GetX(), 9.0);
  }
  ::SetFactory(nullptr);
}

}  // namespace
