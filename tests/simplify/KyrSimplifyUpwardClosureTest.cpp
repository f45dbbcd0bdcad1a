// The walk up from a cell that the grouping of the simplification uses to pass over the domains
// a cell cannot lie in: it must reach every container an upward search can find.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyUpwardClosure.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// From a face shared by two volumes, an edge and a vertex of a body of two lumps: every
// container up to the body is reached, through both volumes where the cell is shared, and
// nothing of the other lump, nor the cell itself.
TEST(KyrSimplifyUpwardClosureTest, ReachesEveryContainerAndNothingElse) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid two = brep.MakeTwoCubes();
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  const long reports = KyrOrxnullHooks::Count();
  KyrVqTopology* shared = two.faces[5];
  KyrVqTopology* edge = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqTopology* vertex = brep.Vertex(KyrMathPoint(1, 1, 1));
  for (KyrVqTopology* cell : {shared, edge, vertex}) {
    KyrSimplifyUpwardClosure above(cell);
    EXPECT_TRUE(above.IsComplete());
    for (KyrVqTopology* container :
         {static_cast<KyrVqTopology*>(two.shells[0]), static_cast<KyrVqTopology*>(two.shells[1]),
          static_cast<KyrVqTopology*>(two.volumes[0]), static_cast<KyrVqTopology*>(two.volumes[1]),
          static_cast<KyrVqTopology*>(two.lump), static_cast<KyrVqTopology*>(brep.Body())})
      EXPECT_TRUE(above.Reaches(container));
    for (KyrVqTopology* outside :
         {cell, static_cast<KyrVqTopology*>(two.faces[4]),
          static_cast<KyrVqTopology*>(box.shells[0]), static_cast<KyrVqTopology*>(box.lump)})
      EXPECT_FALSE(above.Reaches(outside));
    EXPECT_FALSE(above.Reaches(nullptr));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
}

}  // namespace
