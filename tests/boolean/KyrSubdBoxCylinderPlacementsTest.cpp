// A box and a cylinder through the public boolean operator, in the placements where the two
// meet in a special way: a cap on a face of the box, a cylinder as tall as the box, one wholly
// inside, one touching a side along a line, one lying along x or y, and a thin one.
//
// The cylinder body is the closed solid of three faces: the lateral face bounded by its two
// circles and by its seam used twice, and the two caps on planes, each bounded by one circle.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathVector2D.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestBrep.h"
#include "KyrTestClosedCylinder.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestCylinder::Frame;
using KyrTestCylinder::kAlongX;
using KyrTestCylinder::kAlongY;
using KyrTestCylinder::kAlongZ;
using KyrTestCylinder::MakeClosedCylinderAlong;
constexpr double kPi = std::numbers::pi;

using KyrTestBooleanRuns::BooleanOperator;
using KyrTestBooleanRuns::ObjectsOf;
using KyrTestBooleanRuns::StopOf;

// The faces of a body and the sum of their areas.
struct FacesRead {
  int faces = 0;
  double area = 0.0;
};
FacesRead FacesOf(KyrBody* body) {
  FacesRead read;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  read.faces = static_cast<int>(faces.Size());
  for (KyrCell* face : faces)
    read.area += KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(face))->CalcArea();
  return read;
}

// A placement of a cylinder against the box [0, 2]^3 and, per operation (union, intersection,
// the box less the cylinder, the cylinder less the box), what it gives.
struct Placement {
  const char* name;
  KyrMathPoint foot;
  const Frame* frame;
  double radius, z0, z1;
  // Per operation: where it stops (null: it runs through).
  const char* stop[4];
  int faces[4];
  double area[4];
  // NaN when some face of the result is not planar.
  double volume[4];
};
void PrintTo(const Placement& placement, std::ostream* os) { *os << placement.name; }

const double kNone = std::nan("");
// For the radius 0.5: a cap, and the lateral face of height 1.
constexpr double kCap = kPi * 0.25;
constexpr double kSide = kPi;
// For the radius 0.01.
constexpr double kThinCap = kPi * 1e-4;
constexpr double kThinSide = kPi * 0.02;
const Placement kPlacements[] = {
    // Standing on the top: the bottom cap lies on the box's top face, the rest outside. The
    // union is the box, its top pierced by the cap's disc, with the lateral face and the top
    // cap on it; the intersection has no volume; the box less the cylinder is the box and the
    // cylinder less the box the cylinder.
    // The cap's circle and the circle where the top plane cuts the lateral face are merged
    // into one closed edge curve, whose whole turn is one confusion cut at angle pi: its two
    // halves join the same two vertices and stay two cuttings of the top.
    // In the runs whose result keeps the lateral face on the box's plane (the union and the
    // cylinder less the box), the simplification joins the two halves into one edge: its new
    // edge curve holds a p-line on the lateral face and a p-circle on the plane of the face
    // beside it.
    {"StandingOnTheTop",
     KyrMathPoint(1, 1, 0),
     &kAlongZ,
     0.5,
     2,
     3,
     {},
     {8, 0, 6, 3},
     {24.0 - kCap + kSide + kCap, 0.0, 24.0, kSide + 2 * kCap},
     {kNone, kNone, 8.0, kNone}},
    // The bottom cap on the box's bottom face from inside: the union is the box; the
    // intersection the cylinder; the box less the cylinder the box with a blind hole in its
    // bottom (the pierced bottom, the lateral face and the top cap as its ceiling); the
    // cylinder less the box is empty. The runs that keep the lateral face (the intersection
    // and the box less the cylinder) join the two halves of the circle as standing on the top.
    {"OnTheBottomFromInside",
     KyrMathPoint(1, 1, 0),
     &kAlongZ,
     0.5,
     0,
     1,
     {},
     {6, 3, 8, 0},
     {24.0, kSide + 2 * kCap, 24.0 - kCap + kSide + kCap, 0.0},
     {8.0, kNone, kNone, kNone}},
    // As tall as the box, inside it: both caps lie on the box's top and bottom. The union is
    // the box; the intersection the cylinder; the box less the cylinder the box pierced
    // through (two pierced faces and the lateral face of height 2); the cylinder less the box
    // is empty. The runs that keep the lateral face (the intersection and the box less the
    // cylinder) join the two halves of each circle as standing on the top.
    {"AsTallAsTheBox",
     KyrMathPoint(1, 1, 0),
     &kAlongZ,
     0.5,
     0,
     2,
     {},
     {6, 3, 7, 0},
     {24.0, 2 * kSide + 2 * kCap, 24.0 - 2 * kCap + 2 * kSide, 0.0},
     {8.0, kNone, kNone, kNone}},
    // As tall as the box, cut in half by the side x = 2 (the seam, at angle 0, outside): the
    // side keeps two strips of 0.5 by 2 beside a slot of 1 by 2, each cap lies half on the
    // box's top or bottom. The union is the box with the outer half: three sides, the two
    // strips, the top and the bottom each with the half cap beside it, and the outer half of
    // the lateral face cut by the seam into two faces; the intersection the inner half closed
    // by the slot's rectangle; the box less the cylinder the box with a groove (the top and
    // the bottom less a half disc, the inner half of the lateral face); the cylinder less the
    // box the outer half closed by the rectangle.
    // The union's simplification makes one face of the box's top and the half cap beside it:
    // the edge curve of the half cap's circle, which holds a p-line running a whole turn of
    // the lateral face, is copied onto the box's plane with that p-line kept as it is.
    {"AsTallThroughASide",
     KyrMathPoint(2, 1, 0),
     &kAlongZ,
     0.5,
     0,
     2,
     {},
     {11, 4, 8, 5},
     {22.0 + kCap + kSide, 2.0 + kCap + kSide, 22.0 - kCap + kSide, 2.0 + kCap + kSide},
     {kNone, kNone, kNone, kNone}},
    // Wholly inside: no face meets another. The union is the box; the intersection the
    // cylinder; the box less the cylinder the box with a cavity (its six faces and the
    // cylinder's three turned inwards); the cylinder less the box is empty.
    {"WhollyInside",
     KyrMathPoint(1, 1, 0),
     &kAlongZ,
     0.5,
     0.5,
     1.5,
     {},
     {6, 3, 9, 0},
     {24.0, kSide + 2 * kCap, 24.0 + kSide + 2 * kCap, 0.0},
     {8.0, kNone, kNone, kNone}},
    // Touching the side x = 2 from outside along the meridian at angle pi: the union is the
    // box and the cylinder side by side, sharing the line of contact (the box's side carries
    // it inside, the cylinder's lateral face, already bounded by its seam, is parted along it
    // into two: 6 + 4 faces), the intersection has no volume, the box less the cylinder is
    // the box and the cylinder less the box the cylinder.
    // The line where the side meets a cap's plane touches the cap's circle at one point; the
    // cap cuts it into two pieces, both outside, and the point of contact, handed on by the
    // first piece dissolved, is kept: the second piece leaves it alive. The line where the
    // lateral face touches the side ends nowhere on either face and is taken away as a dead
    // end from both ends.
    // In the cylinder less the box the cylinder's faces are cut first: the point of contact
    // on the cap's circle, whose partner on the side went with the line, couples with the end
    // of the line of contact on the lateral face's use of that circle, and the circle is cut
    // there on both uses. The lateral face is then parted along the line of contact, which
    // runs from circle to circle, before the partner of the line on the side goes as a dead
    // end: the line, taken off the scar, goes to the skin's edges to simplify, and the skin
    // group's simplification merges the two halves again, keeping the seam between them (the
    // result is the cylinder: 3 faces; each circle, cut at the point of contact, is one closed
    // edge again).
    {"TouchingASideFromOutside",
     KyrMathPoint(2.5, 1, 0),
     &kAlongZ,
     0.5,
     0.5,
     1.5,
     {},
     {10, 0, 6, 3},
     {24.0 + kSide + 2 * kCap, 0.0, 24.0, kSide + 2 * kCap},
     {kNone, kNone, 8.0, kNone}},
    // Touching the side x = 2 from inside: the union is the box, the intersection the
    // cylinder, the box less the cylinder the box with a cavity touching its side, the
    // cylinder less the box is empty. The lines of the side on the caps' planes touch the
    // caps' circles from inside; the line of contact is the cylinder's seam (at angle 0),
    // whose two uses keep their own p-curves, a turn apart, when its merged curve is
    // simplified. In the cylinder less the box, a face keeps a dangling cutting as
    // two edge curves, twins whose twin data name no intersection edge: they go as a dead end
    // that parts nothing (their positions agree).
    {"TouchingASideFromInside",
     KyrMathPoint(1.5, 1, 0),
     &kAlongZ,
     0.5,
     0.5,
     1.5,
     {},
     {6, 3, 9, 0},
     {24.0, kSide + 2 * kCap, 24.0 + kSide + 2 * kCap, 0.0},
     {8.0, kNone, kNone, kNone}},
    // Along x from x = 1 to 3 about the line y = z = 1 (the seam, at angle 0, is the meridian
    // at y = 1.5): it comes out of the side x = 2 as a vertical one comes out of the top, so
    // the results are those of a cylinder through the top: the caps keep their circles, the
    // lateral face parts along the circle at x = 2 into two bands.
    {"AlongXThroughASide",
     KyrMathPoint(0, 1, 1),
     &kAlongX,
     0.5,
     1,
     3,
     {},
     {8, 3, 8, 3},
     {24.0 - kCap + kSide + kCap, kCap + kSide + kCap, 24.0 - kCap + kSide + kCap,
      kSide + 2 * kCap},
     {kNone, kNone, kNone, kNone}},
    // Along x from x = -1 to 3: through the sides x = 0 and x = 2, as a cylinder through the
    // top and the bottom: three bands; the union is the box pierced through with the two
    // outer bands and both caps, the intersection the middle band closed by two discs, the
    // box less the cylinder the pierced box with the middle band, the cylinder less the box
    // two stubs.
    {"AlongXThroughTwoSides",
     KyrMathPoint(0, 1, 1),
     &kAlongX,
     0.5,
     -1,
     3,
     {},
     {10, 3, 7, 6},
     {24.0 + 2 * kSide, 2 * kCap + 2 * kSide, 24.0 - 2 * kCap + 2 * kSide, 2 * kSide + 4 * kCap},
     {kNone, kNone, kNone, kNone}},
    // Along y from y = 1 to 3 about the line x = z = 1 (the seam is the meridian at z = 1.5):
    // out of the side y = 2.
    {"AlongYThroughASide",
     KyrMathPoint(1, 0, 1),
     &kAlongY,
     0.5,
     1,
     3,
     {},
     {8, 3, 8, 3},
     {24.0 - kCap + kSide + kCap, kCap + kSide + kCap, 24.0 - kCap + kSide + kCap,
      kSide + 2 * kCap},
     {kNone, kNone, kNone, kNone}},
    // Radius 0.01 through the top, from z = 1 to 3: the faces of the cylinder through the top,
    // with a cap of pi 1e-4 and a band of 0.02 pi per unit of height.
    {"ThinThroughTheTop",
     KyrMathPoint(1, 1, 0),
     &kAlongZ,
     0.01,
     1,
     3,
     {},
     {8, 3, 8, 3},
     {24.0 + kThinSide, kThinSide + 2 * kThinCap, 24.0 + kThinSide, kThinSide + 2 * kThinCap},
     {kNone, kNone, kNone, kNone}},
};

class KyrSubdBoxCylinderPlacementsTest : public ::testing::TestWithParam<Placement> {};

// Each placement of a cylinder against the box [0, 2]^3, with, per operation (union,
// intersection, the box less the cylinder, the cylinder less the box), the number of faces of
// the result, the sum of their areas and, when every face of the result is planar, the volume
// it encloses. An empty result is a body of no face. Each run leaves the operands as they went
// in (their cells and the areas of their faces), meets no marker and closes its session.
TEST_P(KyrSubdBoxCylinderPlacementsTest, EveryOperation_GivesItsResult) {
  const Placement& placement = GetParam();
  using Entry =
      KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*, KyrListPtrDynBoolSharedFaceData*);
  const struct {
    const char* name;
    Entry entry;
    bool cylinderFirst;
  } cases[] = {{"union", &KyrTopologicalOperator::Union, false},
               {"intersection", &KyrTopologicalOperator::Inter, false},
               {"difference", &KyrTopologicalOperator::Diff, false},
               {"difference of the cylinder and the box", &KyrTopologicalOperator::Diff, true}};
  KyrGeoFactory factory;
  KyrTestBrep box{factory};
  KyrTestBrep cylinder{factory};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  MakeClosedCylinderAlong(factory, cylinder.Body(), placement.foot, *placement.frame,
                          placement.radius, placement.z0, placement.z1);
  box.Body()->Freeze();
  cylinder.Body()->Freeze();
  const KyrTestSolid boxBefore = KyrTestReadSolid(box.Body());
  const KyrTestSolid cylinderBefore = KyrTestReadSolid(cylinder.Body());
  const FacesRead boxFaces = FacesOf(box.BodyItf());
  const FacesRead cylinderFaces = FacesOf(cylinder.BodyItf());
  for (int k = 0; k < 4; ++k) {
    const auto& c = cases[k];
    SCOPED_TRACE(c.name);
    BooleanOperator t(factory);
    ASSERT_NE(t.op, nullptr);
    KyrBody* result = nullptr;
    KyrBody* first = c.cylinderFirst ? cylinder.BodyItf() : box.BodyItf();
    KyrBody* second = c.cylinderFirst ? box.BodyItf() : cylinder.BodyItf();
    const int before = factory.Size();
    int located = 0;
    const std::string stop =
        StopOf([&] { result = (t.op.get()->*c.entry)(first, second, nullptr); }, located);
    const std::string expected = placement.stop[k] ? placement.stop[k] : "";
    EXPECT_EQ(stop, expected);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    if (!expected.empty()) {
      EXPECT_EQ(result, nullptr);
      // A stopped run leaves nothing but the bodies that locate its diagnoses.
      EXPECT_EQ(factory.Size(), before + located);
    } else if (stop.empty()) {
      // An empty result comes as no body.
      const FacesRead read = result ? FacesOf(result) : FacesRead{};
      EXPECT_EQ(read.faces, placement.faces[k]);
      EXPECT_NEAR(read.area, placement.area[k], 1e-6);
      if (!result) {
        EXPECT_EQ(placement.faces[k], 0);
        continue;
      }
      const double volume =
          KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)).volume;
      if (std::isnan(placement.volume[k])) {
        EXPECT_TRUE(std::isnan(volume)) << volume;
      } else {
        EXPECT_NEAR(volume, placement.volume[k], 1e-6);
      }
    }
    for (const auto& [operand, before, faces] :
         {std::tuple{&box, boxBefore, boxFaces},
          std::tuple{&cylinder, cylinderBefore, cylinderFaces}}) {
      const KyrTestSolid now = KyrTestReadSolid(operand->Body());
      const FacesRead read = FacesOf(operand->BodyItf());
      EXPECT_EQ(std::vector<int>(now.cells, now.cells + 4),
                std::vector<int>(before.cells, before.cells + 4));
      EXPECT_EQ(now.lumps, before.lumps);
      EXPECT_EQ(read.faces, faces.faces);
      EXPECT_NEAR(read.area, faces.area, 1e-9);
      EXPECT_TRUE(operand->Body()->IsFrozen());
    }
  }
  ::SetFactory(nullptr);
  ForgetOwedMembersMet();
}

INSTANTIATE_TEST_SUITE_P(Placements, KyrSubdBoxCylinderPlacementsTest,
                         ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           return std::string(info.param.name);
                         });

// The cylinder lying against the side x = 2 of the box, less the box, with the cylinder first:
// its faces are cut before the box's, the lateral face along the line of contact, whose partner
// on the side then goes as a dead end. The result is the cylinder as it was: the lateral face
// comes out whole again, one loop that runs along the seam both ways, with the area of the
// whole turn, beside the two caps, and each circle is one closed edge again.
TEST(KyrSubdBoxCylinderPlacements, CylinderTouchingASideLessTheBox_KeepsItsLateralFaceWhole) {
  KyrGeoFactory factory;
  KyrTestBrep box{factory};
  KyrTestBrep cylinder{factory};
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  MakeClosedCylinderAlong(factory, cylinder.Body(), KyrMathPoint(2.5, 1, 0), kAlongZ, 0.5, 0.5,
                          1.5);
  box.Body()->Freeze();
  cylinder.Body()->Freeze();
  BooleanOperator t(factory);
  ASSERT_NE(t.op, nullptr);
  KyrBody* result = nullptr;
  int located = 0;
  EXPECT_EQ(
      StopOf([&] { result = t.op->Diff(cylinder.BodyItf(), box.BodyItf(), nullptr); }, located),
      "");
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 3);
  int lateral = 0;
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(cell));
    ASSERT_NE(face, nullptr);
    if (dynamic_cast<KyrPlane*>(face->GetSurface())) continue;
    ++lateral;
    EXPECT_NEAR(face->CalcArea(), kPi, 1e-6);
    KyrVqLocatedDomains* domains = face->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);
    KyrVqDomain* loop = (*domains)[0];
    ASSERT_NE(loop, nullptr);
    // The seam: one edge of the loop used twice, once each way.
    std::vector<std::pair<KyrVqCell*, short>> uses;
    for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
      short orientation = 0;
      KyrVqCell* edge = loop->GetCellImpl(i, &orientation);
      uses.emplace_back(edge, orientation);
    }
    int seams = 0;
    for (size_t i = 0; i < uses.size(); ++i)
      for (size_t j = i + 1; j < uses.size(); ++j)
        if (uses[i].first == uses[j].first && uses[i].second == -uses[j].second) ++seams;
    EXPECT_EQ(seams, 1);
  }
  EXPECT_EQ(lateral, 1);
  EXPECT_NEAR(FacesOf(result).area, kPi + 2 * kPi * 0.25, 1e-6);
  // Each circle, cut where it touched the side, is one closed edge again: the cylinder's two
  // vertices on its seam and its three edges.
  const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result));
  EXPECT_EQ(solid.cells[0], 2);
  EXPECT_EQ(solid.cells[1], 3);
  ::SetFactory(nullptr);
  ForgetOwedMembersMet();
}

}  // namespace
