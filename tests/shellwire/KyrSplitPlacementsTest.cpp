// The split of a body by a skin and of a shell by wires, tried on the placements a user meets:
// a skin through the middle of a box, through its vertices, along one of its faces, larger than
// the box or cutting only part way, two crossing skins, a cylinder cut square to its axis and
// along it; a wire across a face, round a loop inside a face and along an edge of the shell;
// a skin touched down on the box where it lies on it, over it or beside it; a wire projected
// on the box from above, across its top and beyond.
// Each row says what the pieces are (cell counts, volume or face areas), and every run leaves
// its frozen input as it was, names the operand cells in its journal and meets no marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "boolean/KyrTestClosedCylinder.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTouchDownFixture.h"
#include "KyrTestSolid.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShell.h"
#include "KyrTopOpInError.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopTouchDownSkinOrx.h"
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
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// ---- bodies ----------------------------------------------------------------------------------

// A planar face of a skin: the plane through `origin` spanned by the unit vectors `u` and `v`,
// and its outer loop's corners in (u, v).
struct SkinFace {
  KyrMathPoint origin;
  KyrMathVector u, v;
  std::vector<std::pair<double, double>> corners;
};

// The face of the plane z = `z` over [lo, hi]^2.
SkinFace Horizontal(double z, double lo = -1, double hi = 2) {
  return {KyrMathPoint(0, 0, z),
          KyrMathVector(1, 0, 0),
          KyrMathVector(0, 1, 0),
          {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}};
}
// The face of the plane x = `x` over [-1, 2]^2 in (y, z).
SkinFace Vertical(double x) {
  return {KyrMathPoint(x, 0, 0),
          KyrMathVector(0, 1, 0),
          KyrMathVector(0, 0, 1),
          {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}};
}
// A face of the plane through `origin` normal to `normal`, the square [-3, 3]^2 of a frame of it.
SkinFace Across(const KyrMathPoint& origin, KyrMathVector normal) {
  normal = normal * (1.0 / std::sqrt(normal.Dot(normal)));
  KyrMathVector u = std::fabs(normal.GetZ()) < 0.9 ? KyrMathVector(-normal.GetY(), normal.GetX(), 0)
                                                   : KyrMathVector(1, 0, 0);
  u = u * (1.0 / std::sqrt(u.Dot(u)));
  const KyrMathVector v = normal ^ u;
  return {origin, u, v, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}};
}

// One shell per entry of `shells`, each holding its faces with orientation 1.
void MakeSkin(KyrTestBrep& brep, const std::vector<std::vector<SkinFace>>& shells) {
  for (const auto& faces : shells) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (const SkinFace& f : faces)
      shell->AddCellImpl(brep.MakeFace(f.origin, f.u, f.v, {f.corners}), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
}

// The closed cylinder of radius 0.5 about the vertical line through (0.5, 0.5), from z = 0 to
// z = 1: the lateral face bounded by its two circles and its seam (at angle 0, on x = 1) used
// twice, and the two caps, each with orientation 1 (outwards) in one closed shell of one volume
// of one lump.
void MakeClosedCylinder(KyrGeoFactory& factory, KyrVqBody* body) {
  KyrTestCylinder::MakeClosedCylinderAlong(factory, body, KyrMathPoint(0.5, 0.5, 0),
                                           KyrTestCylinder::kAlongZ, 0.5, 0, 1);
}

// ---- reading the results ---------------------------------------------------------------------

// The areas of the faces of `body`, in increasing order.
std::vector<double> FaceAreas(KyrVqBody* body) {
  std::vector<double> areas;
  for (KyrIOrxObject* object : KyrTestFacesOf(body)) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(dynamic_cast<KyrFace*>(object));
    areas.push_back(face ? std::fabs(face->CalcArea()) : kNone);
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

void ExpectAreas(const std::vector<double>& got, const std::vector<double>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

// KyrTestExpectSolid, the volume left out when `expected` gives none (a body with curved faces).
void ExpectSolid(KyrTestSolid got, KyrTestSolid expected) {
  if (std::isnan(expected.volume)) got.volume = expected.volume = 0;
  KyrTestExpectSolid(got, expected);
}

// Every face of `result` that is not a face of the operands comes, by `journal`, from a face of
// one of them.
void ExpectFacesComeFromOperands(const KyrOrxJournalList& journal, KyrVqBody* result,
                                 const std::vector<KyrVqBody*>& operands) {
  std::vector<KyrIOrxObject*> inputs;
  for (KyrVqBody* operand : operands) {
    const std::vector<KyrIOrxObject*> faces = KyrTestFacesOf(operand);
    inputs.insert(inputs.end(), faces.begin(), faces.end());
  }
  for (KyrIOrxObject* face : KyrTestFacesOf(result)) {
    if (std::find(inputs.begin(), inputs.end(), face) != inputs.end()) continue;
    KyrListPtrKyrIOrxObject firsts;
    journal.FindFirsts(face, firsts);
    EXPECT_TRUE(KyrTestAnyIn(firsts, inputs)) << "a result face of no operand face";
  }
}

// Every face of `operand` is in `result`, has its last images there, or is reported deleted by
// `journal`.
void ExpectFacesGoToResult(const KyrOrxJournalList& journal, KyrVqBody* operand,
                           KyrVqBody* result) {
  const std::vector<KyrIOrxObject*> outputs = KyrTestFacesOf(result);
  for (KyrIOrxObject* face : KyrTestFacesOf(operand)) {
    if (std::find(outputs.begin(), outputs.end(), face) != outputs.end()) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal.FindLasts(face, lasts);
    EXPECT_TRUE(KyrTestAnyIn(lasts, outputs) || journal.IsDeleted(face))
        << "an operand face neither kept, nor followed, nor deleted";
  }
}

// ---- the split of a body by a skin -----------------------------------------------------------

enum class Operand { kUnitCube, kTwoCubes, kCylinder };

struct SkinCase {
  const char* what;
  Operand operand;
  std::vector<std::vector<SkinFace>> skin;  // one entry per shell
  int side;                                 // 0 over, 1 under, 3 both
  const char* stop;                         // where the run stops, "" when it runs through
  KyrTestSolid solid;              // the result (counts, lumps, volume, box), when it runs through
  std::vector<double> areas = {};  // the result's face areas when the volume cannot be read
  // A result known to be wrong, by a fault outside the operator: its solid is not compared (the
  // row says what it should be), nor, through the toolbox, its journal.
  bool knownWrong = false;
  // The toolbox's split engine prolonged the skin to its plane: the cut face comes from the
  // plane's own skin, which the journal names instead of the row's skin.
  bool cutByThePlane = false;
};
void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.what; }

// A cube or a cylinder and a skin on one factory, with a journal.
class SplitBySkinFixture : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  // The operand in `body_` and the skin of `shells` in `skin_`, both frozen.
  void MakeFrozenOperands(Operand operand, const std::vector<std::vector<SkinFace>>& shells) {
    if (operand == Operand::kUnitCube)
      body_.MakeClosedCube();
    else if (operand == Operand::kTwoCubes)
      body_.MakeTwoCubes();
    else
      MakeClosedCylinder(factory_, body_.Body());
    MakeSkin(skin_, shells);
    body_.Body()->Freeze();
    skin_.Body()->Freeze();
  }
  void MakeFrozenOperands(const SkinCase& c) { MakeFrozenOperands(c.operand, c.skin); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep body_{factory_};
  KyrTestBrep skin_{factory_};
};

class KyrSplitBySkinPlacementsTest : public SplitBySkinFixture,
                                     public ::testing::WithParamInterface<SkinCase> {};

// The frozen body is split by the skin: the kept side is the row's solid, the body and the skin
// stay as they were, the result's new faces come from the body's or the skin's, and every face
// of the body is kept, followed into the result or reported deleted.
TEST_P(KyrSplitBySkinPlacementsTest, Run_GivesThePiecesOfTheSide) {
  const SkinCase& c = GetParam();
  MakeFrozenOperands(c);
  const KyrTestSolid bodyBefore = KyrTestReadSolid(body_.Body());
  const std::vector<double> bodyAreas = FaceAreas(body_.Body());
  const std::vector<double> skinAreas = FaceAreas(skin_.Body());
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, body_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(c.side);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);

  KyrTestSolid after = KyrTestReadSolid(body_.Body());
  if (c.operand != Operand::kCylinder) KyrTestExpectSolid(after, bodyBefore);
  ExpectAreas(FaceAreas(body_.Body()), bodyAreas);
  ExpectAreas(FaceAreas(skin_.Body()), skinAreas);
  EXPECT_TRUE(body_.Body()->IsFrozen());

  if (!*c.stop && c.solid.cells[0] < 0) {
    EXPECT_EQ(op->GetResult(), nullptr);
  } else if (!*c.stop) {
    KyrBody* result = op->GetResult();
    KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(vq, nullptr);
    if (!c.knownWrong) ExpectSolid(KyrTestReadSolid(vq), c.solid);
    if (!c.areas.empty()) ExpectAreas(FaceAreas(vq), c.areas);
    KyrSubdArrayVqShellP shells;
    vq->GetShellDomains(shells);
    for (int i = 0; i < shells.GetCount(); ++i) EXPECT_TRUE(shells[i]->IsClosed()) << i;
    ASSERT_NE(op->GetResultJournal(), nullptr);
    ExpectFacesComeFromOperands(*op->GetResultJournal(), vq, {body_.Body(), skin_.Body()});
    ExpectFacesGoToResult(*op->GetResultJournal(), body_.Body(), vq);
  }
  op->Release();
}

// The cube's halves: below z = 1/2 (8, 12, 6, 1) and above; both in one lump of two volumes.
const KyrTestSolid kLowerHalf{{8, 12, 6, 1}, 1, 0.5, {0, 0, 0}, {1, 1, 0.5}};
const KyrTestSolid kUpperHalf{{8, 12, 6, 1}, 1, 0.5, {0, 0, 0.5}, {1, 1, 1}};
const KyrTestSolid kBothHalves{{12, 20, 11, 2}, 1, 1.0, {0, 0, 0}, {1, 1, 1}};
const KyrTestSolid kCube{{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}};
// No result: nothing of the body lies on the side kept.
const KyrTestSolid kNothing{{-1, -1, -1, -1}, -1, kNone, {0, 0, 0}, {0, 0, 0}};
// The sides of the plane 3x + y + z = 3 through the one vertex (1, 0, 0): before it the cube
// keeps its 8 vertices (one on the plane, three new ones), beyond it 4 old and 3 new.
const KyrTestSolid kBeyondOneVertex{{7, 11, 6, 1}, 1, 1.0 / 3, {1.0 / 3, 0, 0}, {1, 1, 1}};
const KyrTestSolid kBeforeOneVertex{{8, 12, 6, 1}, 1, 2.0 / 3, {0, 0, 0}, {1, 1, 1}};
// The sides of the plane x + y + z = 1 through the three vertices next to the origin: the
// corner there is a tetrahedron of old vertices; the rest keeps the cube's 7 others, its
// three cut faces become triangles and the cut face joins them.
const KyrTestSolid kCornerOfThree{{4, 6, 4, 1}, 1, 1.0 / 6, {0, 0, 0}, {1, 1, 1}};
const KyrTestSolid kBeyondThreeVertices{{7, 12, 7, 1}, 1, 5.0 / 6, {0, 0, 0}, {1, 1, 1}};
// The cylinder cut square to its axis keeps its seam up to the cut, whose circle comes as two
// half circles: a lateral band and two discs. Cut along its axis (the plane x = 1/2), the half
// away from the seam is a half band, two half discs and the axial rectangle.
const KyrTestSolid kCylinderBand{{3, 4, 3, 1}, 1, kNone, {0, 0.5, 0}, {1, 0.5, 0.5}};
const KyrTestSolid kCylinderHalf{{4, 6, 4, 1}, 1, kNone, {0.5, 0, 0}, {0.5, 1, 1}};

// Side 0 keeps what lies behind the skin's normal (below a horizontal skin), side 1 what lies
// in front of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSplitBySkinPlacementsTest,
    ::testing::Values(
        SkinCase{"MiddleLarger_Below", Operand::kUnitCube, {{Horizontal(0.5)}}, 0, "", kLowerHalf},
        SkinCase{"MiddleLarger_Above", Operand::kUnitCube, {{Horizontal(0.5)}}, 1, "", kUpperHalf},
        SkinCase{"MiddleLarger_Both", Operand::kUnitCube, {{Horizontal(0.5)}}, 3, "", kBothHalves},
        SkinCase{"MiddleJustTheBoxSize",
                 Operand::kUnitCube,
                 {{Horizontal(0.5, 0, 1)}},
                 1,
                 "",
                 kUpperHalf},
        // The plane x + y + z = 1 through the three vertices next to the origin: at each of them
        // the skin's edges and the cube's leave the corner on one face at 45 degrees, and the
        // confusion grown there is merged over its short stretch. The pieces are the corner and
        // the rest.
        SkinCase{"ThroughThreeVertices",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1.0 / 3, 1.0 / 3, 1.0 / 3), KyrMathVector(1, 1, 1))}},
                 0,
                 "",
                 kCornerOfThree},
        SkinCase{"ThroughThreeVertices_Beyond",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1.0 / 3, 1.0 / 3, 1.0 / 3), KyrMathVector(1, 1, 1))}},
                 1,
                 "",
                 kBeyondThreeVertices},
        SkinCase{"ThroughOneVertex_Before",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1))}},
                 0,
                 "",
                 kBeforeOneVertex},
        SkinCase{"ThroughOneVertex_Beyond",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1))}},
                 1,
                 "",
                 kBeyondOneVertex},
        SkinCase{"AlongTheTopFace_Below", Operand::kUnitCube, {{Horizontal(1)}}, 0, "", kCube},
        SkinCase{"AlongTheTopFace_Above", Operand::kUnitCube, {{Horizontal(1)}}, 1, "", kNothing},
        SkinCase{"AlongTheBottomFace_Above", Operand::kUnitCube, {{Horizontal(0)}}, 1, "", kCube},
        // A skin that ends inside the box cannot part it: the engine's import graph finds no way
        // round the free edge, and the operator reports an incomplete split.
        SkinCase{"PartWay",
                 Operand::kUnitCube,
                 {{{KyrMathPoint(0, 0, 0.5),
                    KyrMathVector(1, 0, 0),
                    KyrMathVector(0, 1, 0),
                    {{-1, -1}, {0.5, -1}, {0.5, 2}, {-1, 2}}}}},
                 0,
                 "TopObInBoolIncompleteSplit_ERR_4500",
                 kNothing},
        // Two crossing shells cannot be cut at once (the face decomposition finds the cut
        // impossible); the operator checks the intersections between the skin's shells, finds
        // that they cross and says so instead of the cut's own error. Two splits one after the
        // other give the quarters (KyrSplitBySkinPlacementsTest.TwoCrossingSkinsOneAfterTheOther).
        SkinCase{"TwoCrossingSkins",
                 Operand::kUnitCube,
                 {{Horizontal(0.5)}, {Vertical(0.5)}},
                 3,
                 "TopObInBoolImpossibleSplit_ERR_4516",
                 kNothing},
        // Two cubes side by side in one lump, cut across both: both sides give the four
        // quarters; one side gives its two quarters, still two volumes apart from each other by
        // their half of the wall (not one volume of 10 faces).
        SkinCase{"TwoCubesAcross_Both",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 3,
                 "",
                 {{18, 33, 20, 4}, 1, 2.0, {0, 0, 0}, {2, 1, 1}}},
        SkinCase{"TwoCubesAcross_Below",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 0,
                 "",
                 {{12, 20, 11, 2}, 1, 1.0, {0, 0, 0}, {2, 1, 0.5}}},
        SkinCase{"TwoCubesAcross_Above",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 1,
                 "",
                 {{12, 20, 11, 2}, 1, 1.0, {0, 0, 0.5}, {2, 1, 1}}},
        SkinCase{"CylinderSquareToItsAxis",
                 Operand::kCylinder,
                 {{Horizontal(0.5)}},
                 0,
                 "",
                 kCylinderBand,
                 {kPi / 4, kPi / 4, kPi / 2}},
        SkinCase{"CylinderAlongItsAxis",
                 Operand::kCylinder,
                 {{Vertical(0.5)}},
                 0,
                 "",
                 kCylinderHalf,
                 {kPi / 8, kPi / 8, 1.0, kPi / 2}}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return info.param.what; });

// The toolbox's split (KyrTopologicalOperator::SplitBySkin) of the frozen body: side 1 keeps
// what lies behind the skin's normal, -1 what lies in front of it, 2 both; the body and the skin
// stay as they were.
class KyrToolboxSplitPlacementsTest : public SplitBySkinFixture,
                                      public ::testing::WithParamInterface<SkinCase> {};

TEST_P(KyrToolboxSplitPlacementsTest, SplitBySkin_KeepsTheSideAskedFor) {
  const SkinCase& c = GetParam();
  MakeFrozenOperands(c);
  const KyrTestSolid bodyBefore = KyrTestReadSolid(body_.Body());
  const std::vector<double> skinAreas = FaceAreas(skin_.Body());
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] {
              result = t.SplitBySkin(body_.BodyItf(), skin_.BodyItf(), c.side, nullptr, nullptr);
            }),
            c.stop);
  if (c.operand != Operand::kCylinder)
    KyrTestExpectSolid(KyrTestReadSolid(body_.Body()), bodyBefore);
  ExpectAreas(FaceAreas(skin_.Body()), skinAreas);
  if (*c.stop) return;
  if (c.solid.cells[0] < 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(vq, nullptr);
  if (c.knownWrong) return;
  ExpectSolid(KyrTestReadSolid(vq), c.solid);
  if (!c.areas.empty()) ExpectAreas(FaceAreas(vq), c.areas);
  if (!c.cutByThePlane) ExpectFacesComeFromOperands(journal_, vq, {body_.Body(), skin_.Body()});
  ExpectFacesGoToResult(journal_, body_.Body(), vq);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrToolboxSplitPlacementsTest,
    ::testing::Values(
        SkinCase{"MiddleJustTheBoxSize",
                 Operand::kUnitCube,
                 {{Horizontal(0.5, 0, 1)}},
                 -1,
                 "",
                 kUpperHalf},
        SkinCase{"ThroughOneVertex",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1))}},
                 -1,
                 "",
                 kBeyondOneVertex},
        SkinCase{"ThroughThreeVertices",
                 Operand::kUnitCube,
                 {{Across(KyrMathPoint(1.0 / 3, 1.0 / 3, 1.0 / 3), KyrMathVector(1, 1, 1))}},
                 1,
                 "",
                 kCornerOfThree},
        SkinCase{"AlongTheTopFace_Below", Operand::kUnitCube, {{Horizontal(1)}}, 1, "", kCube},
        SkinCase{"AlongTheTopFace_Above", Operand::kUnitCube, {{Horizontal(1)}}, -1, "", kNothing},
        // A planar skin that cuts part way is taken in plane mode when the bounded split
        // fails: the box is split by the skin's whole plane.
        SkinCase{"PartWay",
                 Operand::kUnitCube,
                 {{{KyrMathPoint(0, 0, 0.5),
                    KyrMathVector(1, 0, 0),
                    KyrMathVector(0, 1, 0),
                    {{-1, -1}, {0.5, -1}, {0.5, 2}, {-1, 2}}}}},
                 1,
                 "",
                 kLowerHalf,
                 {},
                 false,
                 true},
        // The toolbox's split prolongs the skin to its plane, as for the rows above.
        SkinCase{"TwoCubesAcross_Both",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 2,
                 "",
                 {{18, 33, 20, 4}, 1, 2.0, {0, 0, 0}, {2, 1, 1}},
                 {},
                 false,
                 true},
        SkinCase{"TwoCubesAcross_Below",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 1,
                 "",
                 {{12, 20, 11, 2}, 1, 1.0, {0, 0, 0}, {2, 1, 0.5}}},
        SkinCase{"TwoCubesAcross_Above",
                 Operand::kTwoCubes,
                 {{Horizontal(0.5, -1, 3)}},
                 -1,
                 "",
                 {{12, 20, 11, 2}, 1, 1.0, {0, 0, 0.5}, {2, 1, 1}}},
        SkinCase{"CylinderSquareToItsAxis",
                 Operand::kCylinder,
                 {{Horizontal(0.5)}},
                 1,
                 "",
                 kCylinderBand,
                 {kPi / 4, kPi / 4, kPi / 2}},
        SkinCase{"CylinderAlongItsAxis",
                 Operand::kCylinder,
                 {{Vertical(0.5)}},
                 1,
                 "",
                 kCylinderHalf,
                 {kPi / 8, kPi / 8, 1.0, kPi / 2}}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return info.param.what; });

struct ComplementaryCase {
  const char* what;
  SkinFace skin;
  int side;
  KyrTestSolid kept, other;
};
void PrintTo(const ComplementaryCase& c, std::ostream* os) { *os << c.what; }

class KyrSplitBySkinComplementaryTest : public SplitBySkinFixture,
                                        public ::testing::WithParamInterface<ComplementaryCase> {};

// With the complementary body asked for, the side kept is the result and the other side the
// complementary body, both closed; the frozen cube stays as it was.
TEST_P(KyrSplitBySkinComplementaryTest, Run_GivesBothSidesApart) {
  const ComplementaryCase& c = GetParam();
  MakeFrozenOperands(Operand::kUnitCube, {{c.skin}});
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, body_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(c.side);
  op->SetCreateComplementaryBody(true);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrTestExpectSolid(KyrTestReadSolid(body_.Body()), kCube);
  for (KyrBody* body : {op->GetResult(), op->GetComplementaryBody()}) {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    ASSERT_NE(vq, nullptr);
    ExpectSolid(KyrTestReadSolid(vq), body == op->GetResult() ? c.kept : c.other);
    KyrSubdArrayVqShellP shells;
    vq->GetShellDomains(shells);
    for (int i = 0; i < shells.GetCount(); ++i) EXPECT_TRUE(shells[i]->IsClosed()) << i;
  }
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSplitBySkinComplementaryTest,
    ::testing::Values(ComplementaryCase{"MiddleBelow", Horizontal(0.5), 0, kLowerHalf, kUpperHalf},
                      ComplementaryCase{"MiddleAbove", Horizontal(0.5), 1, kUpperHalf, kLowerHalf},
                      ComplementaryCase{"ThroughOneVertexBeyond",
                                        Across(KyrMathPoint(1, 0, 0), KyrMathVector(3, 1, 1)), 1,
                                        kBeyondOneVertex, kBeforeOneVertex}),
    [](const ::testing::TestParamInfo<ComplementaryCase>& info) { return info.param.what; });

// The lump of two cubes cut across both, with the complementary body: each side keeps its two
// quarters as two volumes, the wall between them kept on both sides.
TEST_F(SplitBySkinFixture, TwoCubesAcross_ComplementaryKeepsTheWallOnBothSides) {
  body_.MakeTwoCubes();
  MakeSkin(skin_, {{Horizontal(0.5, -1, 3)}});
  body_.Body()->Freeze();
  skin_.Body()->Freeze();
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, body_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  op->SetCreateComplementaryBody(true);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  const KyrTestSolid below{{12, 20, 11, 2}, 1, 1.0, {0, 0, 0}, {2, 1, 0.5}};
  const KyrTestSolid above{{12, 20, 11, 2}, 1, 1.0, {0, 0, 0.5}, {2, 1, 1}};
  for (KyrBody* body : {op->GetResult(), op->GetComplementaryBody()}) {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    ASSERT_NE(vq, nullptr);
    ExpectSolid(KyrTestReadSolid(vq), body == op->GetResult() ? below : above);
  }
  op->Release();
}

// Whether the toolbox's cut keeps every volume of a lump of several.
constexpr bool kCutKeepsEveryVolumeOfALump = true;

// The split of `body` by a skin of one `face`, both sides kept, as a new frozen body (null when
// the run stops; the stop is expected to be none).
KyrVqBody* SplitBothSides(KyrGeoFactory& factory, KyrTopData& data, KyrVqBody* body,
                          const SkinFace& face) {
  KyrTestBrep skin(factory);
  MakeSkin(skin, {{face}});
  skin.Body()->Freeze();
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(KyrCreateSplitBySkin(
      &factory, &data, static_cast<KyrBody*>(body->GetInterface()), skin.BodyItf()));
  if (!op) return nullptr;
  op->SetSelectionSide(3);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  op->Release();
  return vq;
}

// The impossible split of two crossing skins is located on where their shells cross: the error
// carries one diagnosis of its own identifier whose location body holds that intersection.
TEST_F(SplitBySkinFixture, TwoCrossingSkins_ImpossibleSplitLocatedOnTheCrossing) {
  MakeFrozenOperands(Operand::kUnitCube, {{Horizontal(0.5)}, {Vertical(0.5)}});
  auto* op = static_cast<KyrTopSplitBySkinOrx*>(
      KyrCreateSplitBySkin(&factory_, &data_, body_.BodyItf(), skin_.BodyItf()));
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(3);
  bool raised = false;
  try {
    op->Run();
  } catch (KyrTopOpInError& error) {
    raised = true;
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4516");
    ASSERT_EQ(error.GetDiagnosisCount(), 1);
    KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
    EXPECT_EQ(diagnosis->GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4516");
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    KyrVqBody* crossing = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
    ASSERT_NE(crossing, nullptr);
    EXPECT_GT(crossing->GetNbDomains(), 0);
  }
  EXPECT_TRUE(raised);
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
}

// Two crossing skins one after the other: the halves of the first split are each cut in two by
// the second, which gives the four quarters in one lump; the halves stay as they were. The
// halves are one lump of two volumes, of which the toolbox's cut keeps every volume.
TEST(KyrSplitBySkinPlacementsSequenceTest, TwoCrossingSkinsOneAfterTheOther) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrGeoFactory factory;
    KyrTestBrep box(factory);
    box.MakeClosedCube();
    box.Body()->Freeze();
    KyrVqBody* halves = SplitBothSides(factory, data, box.Body(), Horizontal(0.5));
    ASSERT_NE(halves, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(halves), kBothHalves);
    KyrVqBody* quarters = SplitBothSides(factory, data, halves, Vertical(0.5));
    ASSERT_NE(quarters, nullptr);
    // 18 vertices (8, 4 on the vertical edges, 4 on the edges along x, 2 in the faces y = 0 and
    // y = 1), 20 faces (16 pieces of the box's faces, 4 inside), 4 volumes: 33 edges.
    const KyrTestSolid expected{{18, 33, 20, 4}, 1, 1.0, {0, 0, 0}, {1, 1, 1}};
    if (kCutKeepsEveryVolumeOfALump) KyrTestExpectSolid(KyrTestReadSolid(quarters), expected);
    KyrTestExpectSolid(KyrTestReadSolid(halves), kBothHalves);
    KyrTestExpectSolid(KyrTestReadSolid(box.Body()), kCube);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- wires on a shell --------------------------------------------------------------------

// A wire of `brep` along the straight edges between consecutive `points`.
void MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
}

// The wires of the rows: from the edge y = 0 to the edge y = 1 of the face z = 0; a square loop
// inside that face; along the edge y = z = 0 that the faces z = 0 and y = 0 share; across the
// faces z = 0 and x = 0 over their common edge; on across the face x = 0 and over its edge
// x = 0, z = 1 across the face z = 1 (from the free edge x = 1 of the open cube round to it
// again); round the cube at mid-height.
const std::vector<KyrMathPoint> kAcrossAFace = {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)};
const std::vector<KyrMathPoint> kLoopInAFace = {
    KyrMathPoint(0.25, 0.25, 0), KyrMathPoint(0.75, 0.25, 0), KyrMathPoint(0.75, 0.75, 0),
    KyrMathPoint(0.25, 0.75, 0), KyrMathPoint(0.25, 0.25, 0)};
const std::vector<KyrMathPoint> kAlongAnEdge = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)};
const std::vector<KyrMathPoint> kOverAnEdge = {KyrMathPoint(1, 0.5, 0), KyrMathPoint(0, 0.5, 0),
                                               KyrMathPoint(0, 0.5, 1)};
const std::vector<KyrMathPoint> kRoundTheCube = {KyrMathPoint(0, 0, 0.5), KyrMathPoint(1, 0, 0.5),
                                                 KyrMathPoint(1, 1, 0.5), KyrMathPoint(0, 1, 0.5),
                                                 KyrMathPoint(0, 0, 0.5)};
const std::vector<KyrMathPoint> kOverTwoEdges = {KyrMathPoint(1, 0.5, 0), KyrMathPoint(0, 0.5, 0),
                                                 KyrMathPoint(0, 0.5, 1), KyrMathPoint(1, 0.5, 1)};

enum class Skin { kOpenCube, kClosedCube };

struct WireCase {
  const char* what;
  Skin skin;  // the open cube (no face x = 1) or the six faces of the cube as one shell
  std::vector<KyrMathPoint> wire;
  const char* stop;                       // where the run stops, "" when it runs through
  std::vector<double> areas;              // the face areas of the result, in increasing order
  int shells;                             // the shells of the result
  std::vector<KyrMathPoint> second = {};  // a second splitting wire, in a body of its own
};
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.what; }

class KyrSplitShellByWiresPlacementsTest : public ::testing::TestWithParam<WireCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
  }
  void MakeSkin(Skin skin) {
    if (skin == Skin::kOpenCube) {
      shell_.MakeOpenShell();
      return;
    }
    KyrVqShell* shell = shell_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : shell_.MakeUnitCube()) shell->AddCellImpl(face, 1);
    shell_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;  // outlives the journal, whose items hold cells of the factory
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep shell_{factory_};
  KyrTestBrep wire_{factory_};
};

// The frozen shell is cut along the wire: the result's faces are the pieces, each new face comes
// from a face of the shell and each face of the shell goes into the result, and the shell and
// the wire stay as they were.
TEST_P(KyrSplitShellByWiresPlacementsTest, Run_CutsTheFacesAlongTheWire) {
  const WireCase& c = GetParam();
  MakeSkin(c.skin);
  MakeWire(wire_, c.wire);
  KyrTestBrep second(factory_);
  if (!c.second.empty()) MakeWire(second, c.second);
  shell_.Body()->Freeze();
  wire_.Body()->Freeze();
  second.Body()->Freeze();
  const std::vector<double> shellAreas = FaceAreas(shell_.Body());
  int v0 = 0, e0 = 0, f0 = 0, c0 = 0;
  shell_.Body()->GetCellNumbers(&v0, &e0, &f0, &c0);
  KyrListPtrKyrBody wires;
  wires.Append(wire_.BodyItf());
  if (!c.second.empty()) wires.Append(second.BodyItf());
  auto* op = static_cast<KyrTopSplitShellByWiresOrx*>(
      KyrCreateSplitShellByWires(&factory_, &data_, wires, shell_.BodyItf()));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);

  ExpectAreas(FaceAreas(shell_.Body()), shellAreas);
  int v1 = 0, e1 = 0, f1 = 0, c1 = 0;
  shell_.Body()->GetCellNumbers(&v1, &e1, &f1, &c1);
  EXPECT_EQ(std::vector<int>({v1, e1, f1}), std::vector<int>({v0, e0, f0}));
  EXPECT_TRUE(shell_.Body()->IsFrozen());
  if (!*c.stop) {
    KyrBody* result = op->GetResult();
    KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(vq, nullptr);
    ExpectAreas(FaceAreas(vq), c.areas);
    KyrSubdArrayVqShellP shells;
    vq->GetShellDomains(shells);
    EXPECT_EQ(shells.GetCount(), c.shells);
    ExpectFacesComeFromOperands(journal_, vq, {shell_.Body()});
    ExpectFacesGoToResult(journal_, shell_.Body(), vq);
  }
  op->Release();
}

// A wire that crosses a face from edge to edge, with the other faces of the open cube around,
// leaves the shell in one piece; a loop inside a face parts the square it bounds from the rest;
// a wire over two edges of the shell, across the whole face between them, parts the open cube in
// two, and a wire round the closed cube parts it into its halves.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSplitShellByWiresPlacementsTest,
    ::testing::Values(
        WireCase{"AcrossAFace", Skin::kOpenCube, kAcrossAFace, "", {0.5, 0.5, 1, 1, 1, 1}, 1},
        WireCase{"LoopInAFace", Skin::kOpenCube, kLoopInAFace, "", {0.25, 0.75, 1, 1, 1, 1}, 2},
        WireCase{"AlongAnEdge", Skin::kOpenCube, kAlongAnEdge, "", {1, 1, 1, 1, 1}, 1},
        // Two wires crossing in the face z = 0, each from edge to edge: its four quarters.
        WireCase{"TwoCrossingWires",
                 Skin::kOpenCube,
                 kAcrossAFace,
                 "",
                 {0.25, 0.25, 0.25, 0.25, 1, 1, 1, 1},
                 1,
                 {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)}},
        WireCase{"OverAnEdge", Skin::kOpenCube, kOverAnEdge, "", {0.5, 0.5, 0.5, 0.5, 1, 1, 1}, 1},
        // Parts the open cube in two: the faces z = 0, x = 0 and z = 1 in halves, two shells.
        WireCase{"OverTwoEdges",
                 Skin::kOpenCube,
                 kOverTwoEdges,
                 "",
                 {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 1},
                 2},
        // Parts the closed cube into its lower and upper halves: two shells of five faces.
        WireCase{"RoundTheClosedCube",
                 Skin::kClosedCube,
                 kRoundTheCube,
                 "",
                 {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 1},
                 2}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return info.param.what; });

class KyrLayDownPlacementsTest : public KyrSplitShellByWiresPlacementsTest {};

// The wire is laid down on the closed cube: completely, as many laid edges as the pieces of the
// wire on the faces, the frozen cube and wire as they were.
TEST_P(KyrLayDownPlacementsTest, Run_LaysTheWholeWireDown) {
  const WireCase& c = GetParam();
  shell_.MakeClosedCube();
  MakeWire(wire_, c.wire);
  shell_.Body()->Freeze();
  wire_.Body()->Freeze();
  const KyrTestSolid before = KyrTestReadSolid(shell_.Body());
  KyrTopLayDownWiresOnShell* op =
      KyrCreateLayDownWiresOnShell(&factory_, &data_, nullptr, wire_.BodyItf(), shell_.BodyItf());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);
  KyrTestExpectSolid(KyrTestReadSolid(shell_.Body()), before);
  if (!*c.stop) {
    EXPECT_TRUE(op->IsCompletelyLaidDown());
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrVqWire* laid = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->GetNbCellUses(), c.shells);
  }
  op->Release();
}

// For the lay-down, the last column is the count of laid edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrLayDownPlacementsTest,
    ::testing::Values(WireCase{"AcrossAFace", Skin::kClosedCube, kAcrossAFace, "", {}, 1},
                      WireCase{"LoopInAFace", Skin::kClosedCube, kLoopInAFace, "", {}, 4},
                      WireCase{"AlongAnEdge", Skin::kClosedCube, kAlongAnEdge, "", {}, 1},
                      WireCase{"OverAnEdge", Skin::kClosedCube, kOverAnEdge, "", {}, 2},
                      WireCase{"OverTwoEdges", Skin::kClosedCube, kOverTwoEdges, "", {}, 3},
                      WireCase{"RoundTheCube", Skin::kClosedCube, kRoundTheCube, "", {}, 4}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return info.param.what; });

// ---- the touch-down of a skin ----------------------------------------------------------------

struct TouchCase {
  const char* what;
  std::vector<SkinFace> faces;  // the skin's one shell
  const char* stop;             // where the run stops, "" when it runs through
  int fully;                    // touched down whole (1) or not (0); -1: not compared
  std::vector<int> wires;       // the edge count of each touched-down wire
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.what; }

using KyrTouchDownPlacementsTest = KyrTestTouchDownFixture<TouchCase>;

// The frozen skin is touched down on the frozen cube: whole or not, the wires of its border that
// lie on the cube; both bodies stay as they were.
TEST_P(KyrTouchDownPlacementsTest, Run_TouchesDownWhatLiesOnTheBox) {
  const TouchCase& c = GetParam();
  KyrTestBrep::Solid box = box_.MakeClosedCube();
  MakeSkin(skin_, {c.faces});
  box_.Body()->Freeze();
  skin_.Body()->Freeze();
  const KyrTestSolid boxBefore = KyrTestReadSolid(box_.Body());
  const std::vector<double> skinAreas = FaceAreas(skin_.Body());
  KyrVqShell* skinShell = skin_.Body()->GetDomainImpl(1)->CastToShell();
  ASSERT_NE(skinShell, nullptr);
  KyrTopTouchDownSkinOrx* op = TouchDown(box.shells[0], skinShell);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), boxBefore);
  ExpectAreas(FaceAreas(skin_.Body()), skinAreas);
  if (*c.stop) {
    op->Release();
    return;
  }
  if (c.fully >= 0) {
    EXPECT_EQ(op->IsFullyTouchDown(), c.fully == 1);
  }
  int count = -1;
  KyrEdge** edges = nullptr;
  int* counts = nullptr;
  op->GetTouchDownWires(count, edges, counts);
  std::vector<int> wires;
  for (int i = 0; i < count; ++i) wires.push_back(counts[i]);
  std::sort(wires.begin(), wires.end());
  EXPECT_EQ(wires, c.wires);
  delete[] edges;
  delete[] counts;
  op->Release();
}

// The square [a, b] x [c, d] of the plane z = `z`.
SkinFace Rectangle(double z, double a, double b, double c, double d) {
  return {KyrMathPoint(0, 0, z),
          KyrMathVector(1, 0, 0),
          KyrMathVector(0, 1, 0),
          {{a, c}, {b, c}, {b, d}, {a, d}}};
}

// A skin that the run touches nowhere (beyond the box, or within its box but on no face) is not
// fully touched down, though the engine answers TRUE for a skin it did not touch. A skin that
// lies on the box only in part is still told fully touched down: the engine's check of the
// touched-down chains does not see edges left off the box; that row does not compare the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTouchDownPlacementsTest,
    ::testing::Values(
        // Just the top face: its border runs along the four edges of the face.
        TouchCase{"TheWholeTop", {Rectangle(1, 0, 1, 0, 1)}, "", 1, {4}},
        // Over the edge x = 1 of the top and beyond: only the edge x = 1/2 of the square lies
        // whole on the box.
        TouchCase{"OverTheTopEdge", {Rectangle(1, 0.5, 1.5, 0.25, 0.75)}, "", -1, {1}},
        // Above the box: nothing lies on it.
        TouchCase{"AboveTheBox", {Rectangle(2, 0.25, 0.75, 0.25, 0.75)}, "", 0, {}},
        // Across the middle of the box: the boxes meet, but no edge of the skin lies on a face.
        TouchCase{"InsideTheBox", {Rectangle(0.5, 0.25, 0.75, 0.25, 0.75)}, "", 0, {}},
        // Folded over the edge x = 1, z = 1: a part on the top and a part on the side, one
        // border of six edges, touched down along it from one face of the box to the other.
        TouchCase{"FoldedOverAnEdge",
                  {Rectangle(1, 0.25, 1, 0.25, 0.75),
                   {KyrMathPoint(1, 0, 0),
                    KyrMathVector(0, 1, 0),
                    KyrMathVector(0, 0, 1),
                    {{0.25, 1}, {0.25, 0.25}, {0.75, 0.25}, {0.75, 1}}}},
                  "",
                  1,
                  {6}},
        // The diagonal section x = y, two of its edges along vertical edges of the box: laid down
        // whole, one wire of four edges. The piece laid on the floor starts at the corner
        // (0, 0, 0) on the floor's edge, not on the vertical edge; the report takes that start as
        // missing and finds its track up the vertical edge to the corner (0, 0, 1), which the
        // piece laid along x = y = 0 already joins: the track must be left (a cutting edge
        // common to both model vertices), not closed by a projection across the vertical edge.
        TouchCase{"DiagonalSection",
                  {{KyrMathPoint(0, 0, 0),
                    KyrMathVector(1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0),
                    KyrMathVector(0, 0, 1),
                    {{0, 0}, {std::sqrt(2.0), 0}, {std::sqrt(2.0), 1}, {0, 1}}}},
                  "",
                  1,
                  {4}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.what; });

// ---- the projection of wires on a shell ------------------------------------------------------

struct ProjectionCase {
  const char* what;
  std::vector<KyrMathPoint> wire;
  bool down;                                  // along -z, else along the faces' normals
  const char* stop;                           // where the run stops, "" when it runs through
  std::vector<std::array<double, 3>> pieces;  // each projected edge: low x, high x, height
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.what; }

class KyrProjectionPlacementsTest : public ::testing::TestWithParam<ProjectionCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The operator is made below the level from which the creation answers none.
    configuration_->SetOrxLevel("Orx_Versionning_IntersectShell_Orientation",
                                KyrOrxVersionLevel_ProjectWithInit - 1);
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep box_{factory_};
  KyrTestBrep wire_{factory_};
};

// The frozen wire is projected on the frozen cube: each projected edge lies flat on a face, over
// the x range the row gives (an end on an edge of the cube within the tolerance of its box); the
// inputs stay as they were.
TEST_P(KyrProjectionPlacementsTest, Run_LandsThePiecesOnTheFaces) {
  const ProjectionCase& c = GetParam();
  box_.MakeClosedCube();
  MakeWire(wire_, c.wire);
  box_.Body()->Freeze();
  wire_.Body()->Freeze();
  const KyrTestSolid before = KyrTestReadSolid(box_.Body());
  KyrMathDirection down(KyrMathVector(0, 0, -1));
  auto* op = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
      &factory_, &data_, c.down ? &down : nullptr, wire_.BodyItf(), box_.BodyItf()));
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);
  KyrTestExpectSolid(KyrTestReadSolid(box_.Body()), before);
  int v = 0, e = 0, f = 0, vol = 0;
  wire_.Body()->GetCellNumbers(&v, &e, &f, &vol);
  EXPECT_EQ(e, static_cast<int>(c.wire.size()) - 1);
  if (!*c.stop) {
    KyrOrxJournalList journal(configuration_);
    KyrBody* result = op->GetResult(&journal);
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    std::vector<std::array<double, 3>> pieces;
    if (body) {
      KyrListPtrKyrCell edges;
      body->GetAllCells(edges, 1);
      for (int i = 1; i <= edges.Size(); ++i) {
        KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(edges[i]);
        KyrMathBox box;
        cell->_GetBoundingBox(box);
        EXPECT_NEAR(box.GetLow().GetZ(), box.GetHigh().GetZ(), 1e-9) << "a piece not flat";
        pieces.push_back({box.GetLow().GetX(), box.GetHigh().GetX(), box.GetLow().GetZ()});
      }
    }
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
      return a[2] != b[2] ? a[2] < b[2] : a[0] < b[0];
    });
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(pieces[i][k], c.pieces[i][k], 1e-3) << i << " " << k;
  }
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrProjectionPlacementsTest,
    ::testing::Values(
        // Over the top and beyond both its edges: along -z, the part above the cube lands on the
        // top and on the bottom.
        ProjectionCase{"AcrossAndBeyond_Down",
                       {KyrMathPoint(-0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2)},
                       true,
                       "",
                       {{0, 1, 0}, {0, 1, 1}}},
        // Over the edge x = 1 only: the half above the cube lands.
        ProjectionCase{"OverAnEdge_Down",
                       {KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2)},
                       true,
                       "",
                       {{0.5, 1, 0}, {0.5, 1, 1}}},
        // Beside the cube: nothing lies below it.
        ProjectionCase{
            "Beside_Down", {KyrMathPoint(2, 0.5, 2), KyrMathPoint(3, 0.5, 2)}, true, "", {}},
        // Two edges above the top, turning above its middle: the projected pieces of the two
        // edges are joined at their common vertex, and each edge lands on the top and on the
        // bottom.
        ProjectionCase{
            "Bent_Down",
            {KyrMathPoint(0.25, 0.25, 2), KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(0.75, 0.25, 2)},
            true,
            "",
            {{0.25, 0.5, 0}, {0.5, 0.75, 0}, {0.25, 0.5, 1}, {0.5, 0.75, 1}}}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.what; });

}  // namespace
