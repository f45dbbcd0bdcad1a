// A box and a cylinder through the public boolean operator: how far the road goes.
//
// The cylinder body is the closed solid of three faces: the lateral face on a cylinder about
// the z axis, bounded by its two circles and by its seam used twice, and the two caps on planes,
// each bounded by one circle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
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
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestBooleanRuns::BooleanOperator;
using KyrTestBooleanRuns::ObjectsOf;
using KyrTestBooleanRuns::StopOf;

// A placement of the cylinder of radius 0.5 about the vertical line through (cx, cy), from
// z0 to z1, and what each operation gives.
struct Placement {
  const char* name;
  double cx, cy, z0, z1;
  // Per operation (union, intersection, difference, and the difference of the cylinder and
  // the box): where it stops; null: it runs through.
  const char* stop[4];
  // For a stop, the bodies that locate its diagnoses: all that it leaves in the factory.
  int locations;
  // For a run through, per operation (union, intersection, difference, and the difference
  // of the cylinder and the box): the number of faces of the result and the sum of their
  // areas.
  int faces[4];
  double area[4];
};
void PrintTo(const Placement& placement, std::ostream* os) { *os << placement.name; }

// The two half caps of radius 0.5 and the half lateral face of height 1.
constexpr double kHalfCaps = std::numbers::pi * 0.25;
constexpr double kHalfSide = std::numbers::pi * 0.5;
// A whole cap of radius 0.5 and the lateral face of height 1.
constexpr double kCap = std::numbers::pi * 0.25;
constexpr double kSide = std::numbers::pi;
const Placement kPlacements[] = {
    // The caps keep their closed circles; the lateral face, cut along the whole circle at
    // z = 2 from its seam round to it, parts into the band below and the band above. The
    // union is the box, its top pierced by a hole of the cap's size, with the upper band and
    // the top cap on it; the intersection the lower band closed by the bottom cap and the
    // disc of the box's top; the difference the pierced box with the lower band and the
    // bottom cap as the walls and the floor of a blind hole; the cylinder less the box the
    // upper band between the top cap and that disc.
    {"ThroughTheTop",
     1,
     1,
     1,
     3,
     {},
     0,
     {8, 3, 8, 3},
     {24.0 - kCap + kSide + kCap, kCap + kSide + kCap, 24.0 - kCap + kSide + kCap,
      kSide + 2 * kCap}},
    // Through the top and the bottom: the lateral face is cut along two whole circles into
    // three bands. The union is the box pierced through with the two outer bands and both
    // caps on it; the intersection the middle band closed by the two discs of the box; the
    // difference the pierced box with the middle band as the wall of its hole; the cylinder
    // less the box two stubs, each an outer band between its cap and a disc of the box.
    {"ThroughTopAndBottom",
     1,
     1,
     -1,
     3,
     {},
     0,
     {10, 3, 7, 6},
     {24.0 - 2 * kCap + 2 * kSide + 2 * kCap, 2 * kCap + 2 * kSide, 24.0 - 2 * kCap + 2 * kSide,
      2 * kSide + 4 * kCap}},
    // At the corner (2, 2): a quarter of the cylinder below z = 2 lies in the box, cut off by
    // the sides x = 2 and y = 2 (two rectangles of 0.5 by 1) and by the top (a quarter disc).
    // The union is the notched box with the rest of the lateral face, the top cap and three
    // quarters of the bottom cap; the intersection the quarter closed by the two rectangles
    // and the quarter disc; the difference the notched box with the quarter lateral face and
    // the quarter bottom cap; the cylinder less the box the rest closed by the same three.
    {"AtACorner",
     2,
     2,
     1,
     3,
     {},
     0,
     {9, 5, 8, 6},
     {24.0 - 1.0 - kCap / 4 + 3 * kSide / 4 + kSide + kCap + 3 * kCap / 4,
      kSide / 4 + kCap / 4 + 1.0 + kCap / 4, 24.0 - 1.0 - kCap / 4 + kSide / 4 + kCap / 4,
      3 * kSide / 4 + kSide + kCap + 3 * kCap / 4 + 1.0 + kCap / 4}},
    // Cut in half by the side x = 0 with the seam (at angle 0) in the half inside: the inner
    // half of the lateral face is parted by the seam into two faces, the outer half is one.
    // The results are those of the cut by the side x = 2.
    {"CutByASideWithTheSeamInside",
     0,
     1,
     0.5,
     1.5,
     {},
     0,
     {9, 5, 10, 4},
     {24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide,
      24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide}},
    // Cut in half by the side y = 0 along the seam itself: the seam lies on the side, and the
    // confusion grown from the corner where it meets a cap is propagated along the line of
    // the side on the cap and the cap's circle, which part there at a right angle. The caps'
    // closed circles, whose two ends are each other's adjacent vertices, have their cuttings
    // gathered once and go through the report. The cap's corner vertex at the side, left
    // missing, is compared with the tracks: the one that meets the top of the seam is on
    // neither use of the seam edge, so it is no coupling and the others are tried. The half
    // outside the box (the cylinder less the box) is the half lateral face, the two half caps
    // and the unit square of the side.
    // The scar of a face is closed from the seam vertex of a cap's circle, whose half circles
    // are not coupled with the side (they only cross it): the walk around that vertex links
    // it at the seam's end, where the corner vertex of the seam's confusion already stands,
    // and the two take one model vertex. The union is the box less the unit square of the
    // side, with the outer half on it; the intersection the inner half closed by that square;
    // the difference the box grooved by the inner half.
    {"CutByASideAlongTheSeam",
     1,
     0,
     0.5,
     1.5,
     {nullptr, nullptr, nullptr, nullptr},
     0,
     {9, 4, 9, 4},
     {24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide,
      24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide}},
    // The half inside the box is a groove of the side x = 2 (a square hole of area 1 in it),
    // the half outside a bump; the intersection is the half cylinder closed by that square,
    // and so is the cylinder less the box, on the other side. The outer half of the lateral
    // face is cut by the seam of the cylinder into two faces.
    {"CutByASide",
     2,
     1,
     0.5,
     1.5,
     {},
     0,
     {10, 4, 9, 5},
     {24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide,
      24.0 - 1.0 + kHalfCaps + kHalfSide, 1.0 + kHalfCaps + kHalfSide}}};

class KyrSubdBoxCylinderRoad : public ::testing::TestWithParam<Placement> {};

// Ways a cylinder of radius 0.5 meets the box [0, 2]^3: about (1, 1) from z = 1 to z = 3 it
// comes out of the top (the top face of the box cuts the lateral face along the whole circle at
// z = 2), from z = -1 to z = 3 it goes through the top and the bottom (two whole circles); about
// (2, 2) from z = 1 to z = 3 it stands on the corner of the top (two meridians and a quarter
// circle); from z = 0.5 to z = 1.5 about (2, 1), (0, 1) or (1, 0) it is cut in half by a side
// (two meridians on the lateral face, a line on each cap), with the seam outside the box, inside
// it, or on the side. The loops of the cylinder are prepared (their gaps read on the cylinder's
// parameters, the seam vertex's two limits a turn apart meeting across the seam) and the faces
// are intersected. The caps' closed circles are kept as edges with a length; a lateral face cut
// along whole circles from its seam round to it is parted by reading each walk once round the
// cylinder as the boundary of the band beyond it; cut by a side, the seam's pair of bars stays
// the boundary of the lateral face. Each operation gives the faces and areas of its result, or,
// along the seam, stops in the disconnection of a face; no marker is met, the session is
// closed, and a stopped run leaves the operands as they went in and the factory with nothing
// more than the bodies that locate its diagnoses (with their cells and domains).
TEST_P(KyrSubdBoxCylinderRoad, EveryOperation_GivesTheFacesAndAreasOfItsResult) {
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
  KyrTestCylinder::MakeClosedCylinderAlong(
      factory, cylinder.Body(), KyrMathPoint(placement.cx, placement.cy, 0),
      KyrTestCylinder::kAlongZ, 0.5, placement.z0, placement.z1);
  box.Body()->Freeze();
  cylinder.Body()->Freeze();
  for (int k = 0; k < 4; ++k) {
    const auto& c = cases[k];
    SCOPED_TRACE(c.name);
    const int before = factory.Size();
    BooleanOperator t(factory);
    ASSERT_NE(t.op, nullptr);
    KyrBody* result = nullptr;
    KyrBody* first = c.cylinderFirst ? cylinder.BodyItf() : box.BodyItf();
    KyrBody* second = c.cylinderFirst ? box.BodyItf() : cylinder.BodyItf();
    int locations = 0, located = 0;
    const std::string stop = StopOf(
        [&] { result = (t.op.get()->*c.entry)(first, second, nullptr); }, locations, located);
    const std::string expected = placement.stop[k] ? placement.stop[k] : "";
    EXPECT_EQ(stop, expected);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    if (!expected.empty()) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(locations, placement.locations);
      EXPECT_EQ(factory.Size(), before + located);
    } else {
      ASSERT_NE(result, nullptr);
      KyrListPtrKyrCell faces;
      result->GetAllCells(faces, 2);
      EXPECT_EQ(static_cast<int>(faces.Size()), placement.faces[k]);
      double area = 0.0;
      for (KyrCell* face : faces)
        area += KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(face))->CalcArea();
      EXPECT_NEAR(area, placement.area[k], 1e-6);
    }
    EXPECT_EQ(box.Body()->GetNbDomains(), 1);
    EXPECT_EQ(cylinder.Body()->GetNbDomains(), 1);
  }
  ::SetFactory(nullptr);
  ForgetOwedMembersMet();
}

INSTANTIATE_TEST_SUITE_P(Placements, KyrSubdBoxCylinderRoad, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
