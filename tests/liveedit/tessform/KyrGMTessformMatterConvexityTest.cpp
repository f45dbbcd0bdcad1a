// The side of the matter at a face of a sphere, a cylinder or a cone: the surface normal at the
// middle of the face against the centre (or the axis), times the face's orientation in its
// shell from the level that reads the shell. The sameness of the geometry of cells on such
// surfaces.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"

namespace {

class KyrGMTessformMatterConvexityTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // An edge on `reference` from its point at 0 to that at 1.
  KyrVqEdge* EdgeOn(KyrCurve* reference) {
    return KyrTestEdgeOn(brep_, factory_, reference);
  }
  // The patch [u0, u1] x [v0, v1] of `surface`, its sides on their own p-lines.
  KyrFace* Patch(KyrSurface* surface, double u0, double v0, double u1, double v1) {
    KyrVqBody* body = brep_.Body();
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    face->SetSurface(surface, 1);
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    const KyrSurParam corners[4] = {KyrSurParam(u0, v0), KyrSurParam(u1, v0), KyrSurParam(u1, v1),
                                    KyrSurParam(u0, v1)};
    for (int i = 0; i < 4; ++i) {
      KyrPLine* side = factory_.CreatePLine(surface, corners[i], corners[(i + 1) % 4]);
      face->AddBoundingCell(static_cast<KyrCell*>(EdgeOn(side)->GetInterface()), 1, loop, side);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return dynamic_cast<KyrFace*>(face->GetInterface());
  }
  // Puts `face` in a new shell of the body with `orientation`.
  void InShell(KyrFace* face, short orientation) {
    KyrShell* shell = BodyItf()->CreateShell(3);
    KyrOrxTopologyImpl::GetImplementVqDomain(shell)->AddCell(face, orientation);
    BodyItf()->AddDomain(shell, 3);
  }
  KyrBody* BodyItf() { return brep_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration newest_;
  KyrSoftwareConfiguration older_{KyrOrxVersionLevel_GMTessform_MatterConvexity - 1};
};

using U = KyrGMTessformUtilities;

TEST_F(KyrGMTessformMatterConvexityTest, OutwardNormals_TheSideOfTheFaceInItsShell) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), 2.0);
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(-1, 0, 0), 1.5);
  KyrCone* cone = factory_.CreateCone(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 1, 0), 1.0, 0.3);
  struct Row {
    const char* name;
    KyrSurface* surface;
    double v0, v1;
  };
  for (const Row& row : {Row{"cylinder", cylinder, 0.0, 1.0}, Row{"sphere", sphere, 0.1, 0.5},
                         Row{"cone", cone, 0.0, 1.0}}) {
    KyrFace* face = Patch(row.surface, 0.2, row.v0, 1.2, row.v1);
    // Below the level that reads the shell: the opposite of the normal's side.
    EXPECT_EQ(U::MatterConvexity(nullptr, BodyItf(), face, &older_), 1) << row.name;
    // From it on: none without shell (reported), else times the face's orientation there.
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(U::MatterConvexity(nullptr, BodyItf(), face, &newest_), 0) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1) << row.name;
    InShell(face, -1);
    EXPECT_EQ(U::MatterConvexity(nullptr, BodyItf(), face, &newest_), 1) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces on one cylinder, or on two cylinders of the same axis system and radius, have the same
// geometry; a cylinder of another radius does not.
TEST_F(KyrGMTessformMatterConvexityTest, SameGeometry_OfCellsOnCylinders) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  const auto manifold = [&](KyrSurface* surface, double u0) {
    KyrListPtrKyrCell cells;
    cells.Append(Patch(surface, u0, 0.0, u0 + 0.5, 1.0));
    KyrListPtrKyrCellManifold list;
    list.Append(live->CreateCellManifold(cells));
    return list;
  };
  const KyrMathDirection z(0, 0, 1);
  KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.0);
  const KyrListPtrKyrCellManifold first = manifold(cylinder, 0.0);
  EXPECT_EQ(U::AllCellsHaveSameGeometry(first, manifold(cylinder, 1.0)), 1);
  EXPECT_EQ(U::AllCellsHaveSameGeometry(
                first, manifold(factory_.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.0), 2.0)),
            1);
  EXPECT_EQ(U::AllCellsHaveSameGeometry(
                first, manifold(factory_.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.5), 2.0)),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
