// The bordered-faces query records on the body the cells it finds with non-trivial
// connectivity (modes 2 and above).

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

using P = KyrMathPoint;

// Runs the bordered-faces query on one body of two cubes, changing the edge and the mode, and
// after each call asks the body whether that edge is now recorded.
TEST(KyrTopToolsDetectedConnectivityTest, BorderedFaces_RecordsTheNonManifoldEdgeFromModeTwo) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeTwoCubes();
  KyrVqBody* body = brep.Body();
  auto* shared = dynamic_cast<KyrCell*>(brep.Edge(P(1, 0, 0), P(1, 1, 0))->GetInterface());
  auto* outer = dynamic_cast<KyrCell*>(brep.Edge(P(0, 0, 0), P(1, 0, 0))->GetInterface());
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 counts;
  // The row order matters because every row uses the same body: the shared edge must be tried in
  // mode 1 before mode 2 records it.
  const struct {
    KyrCell* cell;
    short mode;
    bool detected;
  } kRows[] = {{shared, 1, false}, {outer, 2, false}, {shared, 2, true}};
  for (const auto& row : kRows) {
    ASSERT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), row.cell, faces, counts, row.mode), 0);
    EXPECT_EQ(body->HasBeenDetectedWithUntrivialConnectivity(row.cell), row.detected)
        << "mode " << row.mode;
  }
  // Checked again after the shared edge was recorded, so a record on one cell must not show on
  // another.
  EXPECT_FALSE(body->HasBeenDetectedWithUntrivialConnectivity(outer));
}

}  // namespace
