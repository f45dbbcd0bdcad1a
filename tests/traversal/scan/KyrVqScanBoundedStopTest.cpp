// The bounded-records scanner with and without its stop option, through the model's query of
// how many times a cell lies in the boundary of another one.

#include <gtest/gtest.h>

#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqTopObject.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

TEST(KyrVqScanBoundedStopTest, StopOption_KeepsOnlyTheFirstOfSeveralUses) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* seamFace = brep.MakeSeamFace();
  KyrVqTopObject* seam = brep.SeamEdge();
  KyrVqTopObject* plain = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  struct Row {
    const char* name;
    KyrVqTopObject* cell;
    int allUses;
  } rows[] = {{"SeamEdgeUsedTwice", seam, 2}, {"PlainEdgeUsedOnce", plain, 1}};
  KyrTopology* face = static_cast<KyrTopology*>(seamFace->GetInterface());
  for (const Row& row : rows) {
    short sides[4] = {7, 7, 7, 7};
    EXPECT_EQ(row.cell->IsBoundaryOfTopObject(face, sides, 4, nullptr, nullptr, 0), row.allUses)
        << row.name;
    short first[4] = {7, 7, 7, 7};
    EXPECT_EQ(row.cell->IsBoundaryOfTopObject(face, first, 4, nullptr, nullptr, 1), 1) << row.name;
    EXPECT_EQ(first[1], 7) << row.name << ": nothing after the first use";
    EXPECT_TRUE(first[0] == sides[0] || first[0] == sides[1]) << row.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A vertex lies in a face through the edges of a loop: each use counts, in the face's loop,
// without a side of its own there.
TEST(KyrVqScanBoundedStopTest, VertexInAFace_CountsItsUsesThroughTheLoop) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqTopObject* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
  int facesMet = 0;
  for (KyrVqFace* face : cube.faces) {
    short sides[4] = {7, 7, 7, 7};
    KyrDomain* domains[4] = {};
    const int uses = corner->IsBoundaryOfTopObject(static_cast<KyrTopology*>(face->GetInterface()),
                                                   sides, 4, domains, nullptr, 0);
    if (uses == 0) continue;
    ++facesMet;
    EXPECT_EQ(uses, 2);  // one use through each of the two edges of the corner
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
    ASSERT_EQ(loops.size(), 1u);
    for (int i = 0; i < uses; ++i) {
      EXPECT_EQ(sides[i], 2);
      EXPECT_EQ(domains[i], static_cast<KyrDomain*>(loops[0]->GetInterface()));
    }
  }
  EXPECT_EQ(facesMet, 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
