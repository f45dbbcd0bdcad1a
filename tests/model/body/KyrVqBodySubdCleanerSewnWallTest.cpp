// The cleaners of the engine state that a sewing leaves on its two input bodies, run on a wall
// that closes nothing inside a closed box: an intersection vertex that both a limit's twin record
// and an edge's contents hold is destroyed once, and an intersection edge that the trimming
// body's cleaner destroys is forgotten by the twin record of the skin's edge curve that carried
// it, so that nothing is freed twice or read after it is freed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The live objects of the engine pools that the sewing fills and its cleaners empty.
struct EngineLive {
  long intersectionEdges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  long intersectionVertices = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
  long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
};

struct WallCase {
  const char* what;
  double y0, y1, z0, z1;  // the wall: the rectangle [y0, y1] x [z0, z1] of the plane x = 1
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }

class KyrVqBodySubdCleanerSewnWallTest : public ::testing::TestWithParam<WallCase> {};

// Makes `solid` the box [0, 2] x [0, 1]^2 and `skin` the wall of `c`, one face in one shell;
// answers the wall's face.
KyrVqFace* MakeBoxAndWall(KyrTestBrep& solid, KyrTestBrep& skin, const WallCase& c) {
  solid.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  KyrVqShell* wall = skin.Body()->CreateShellInContainer(3);
  KyrVqFace* face =
      skin.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                    {{{c.y0, c.z0}, {c.y1, c.z0}, {c.y1, c.z1}, {c.y0, c.z1}}});
  wall->AddCellImpl(face, 1);
  skin.Body()->AddDomain(static_cast<KyrDomain*>(wall->GetInterface()), 3);
  return face;
}

// What the report mode of the body cleaner prints for `body` when it finds something left;
// empty when it finds nothing.
std::string LeftOn(KyrVqBody* body) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  body->SubdCleaner(KyrSubdBooleanFalse, "After");
  std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text.find(" **** SubdCleaner") == std::string::npos ? "" : text;
}

// The box [0, 2] x [0, 1]^2 and a wall inside it at x = 1 that closes no volume: the sewing
// selects no skin and gives back an empty body, its run ends without error, and the cleaners of
// both inputs leave no intersection edge, intersection vertex or multi-volume alive and nothing
// for a second cleaning to find. A wall lying on the bottom and the front face of the box (the
// quarter wall) crashed in the cleaner: the intersection vertex where the wall's corner lies on
// the box's bottom front edge was destroyed twice, and the wall's edge curves kept naming the
// intersection edges the trimming body's cleaner had destroyed (read again when the factory
// closed).
TEST_P(KyrVqBodySubdCleanerSewnWallTest, AWallThatClosesNothing_LeavesNothingOfTheEngine) {
  const WallCase& c = GetParam();
  ForgetOwedMembersMet();
  const EngineLive before;
  {
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrTopData data{&configuration, nullptr};
    KyrTopBooleanOperator toolbox{&factory, &data, nullptr};
    KyrTestBrep solid(factory);
    KyrTestBrep skin(factory);
    KyrVqFace* face = MakeBoxAndWall(solid, skin, c);

    KyrBody* sewn = nullptr;
    EXPECT_EQ(RunStopOf([&] { sewn = toolbox.SewSkin(solid.BodyItf(), skin.BodyItf(), 1); }),
              "");
    ASSERT_NE(sewn, nullptr);
    EXPECT_EQ(sewn->GetNbDomains(), 0);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    const EngineLive after;
    EXPECT_EQ(after.intersectionEdges, before.intersectionEdges);
    EXPECT_EQ(after.intersectionVertices, before.intersectionVertices);
    EXPECT_EQ(after.multiVolumes, before.multiVolumes);
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
      for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(loop)) {
        KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
        KyrSubdTwinEdgeData* record = curve ? curve->GetTwinData() : nullptr;
        EXPECT_EQ(record ? record->GetInter() : nullptr, nullptr) << "an edge of the wall";
      }
    EXPECT_EQ(LeftOn(solid.Body()), "");
    EXPECT_EQ(LeftOn(skin.Body()), "");
    EXPECT_EQ(solid.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(skin.BodyItf()->GetNbDomains(), 1);
    ::SetFactory(nullptr);
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdEdgeCurve"), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Walls, KyrVqBodySubdCleanerSewnWallTest,
                         ::testing::Values(WallCase{"QuarterWall", 0, 0.5, 0, 0.5},
                                           WallCase{"WallOnTheFloor", 0.25, 0.75, 0, 0.5},
                                           WallCase{"FloatingWall", 0.25, 0.75, 0.25, 0.75}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return info.param.what;
                         });

}  // namespace
