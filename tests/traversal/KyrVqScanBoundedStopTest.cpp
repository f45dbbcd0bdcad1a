// The bounded-records scanner with and without its stop option, through the model's query of
// how many times a cell lies in the boundary of another one.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopObject.h"
#include "KyrVqTopology.h"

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

}  // namespace
