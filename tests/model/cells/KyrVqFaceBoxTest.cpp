// The box of a face on its plane: the box of its outer loop, computed once from the boxes of the
// loop's p-lines with thin edge boxes widened across, cut to the plane's own limits; and the
// estimates of the centre when the face has no limits (with their trace row).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;

class KyrVqFaceBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    KyrOrxIsUnderNox::SetKyrMathNoxLOG(nullptr);
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    if (!logDirectory_.empty()) std::filesystem::remove_all(logDirectory_);
  }
  double Resolution() const { return factory_.GetTolerance().GetResolution(); }
  /// A fresh log directory of the test scenario, set on the platform.
  void UseLogDirectory() {
    logDirectory_ =
        std::filesystem::temp_directory_path() /
        ("kyr_face_box_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(logDirectory_);
    std::filesystem::create_directories(logDirectory_);
    KyrOrxIsUnderNox::SetKyrMathNoxLOG(logDirectory_.c_str());
    KyrOrxIsUnderNox::SetNames("Fw", "Nox", "Scenario");
  }
  std::string ReadTrace(const char* name) const {
    std::ifstream in(logDirectory_ / "Model" / (std::string(name) + ".csv"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// A face of `body` on `plane` without loops.
  KyrVqFace* BareFace(KyrPlane* plane) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane, 1);
    return face;
  }
  /// A face of `body` on `plane` without loops, holding in a vertex-in-face domain an
  /// isolated vertex at `at` (a point of the plane z = 0) with its point on the plane: a face
  /// without limits whose box is the vertex's point.
  KyrVqFace* FaceWithIsolatedVertex(KyrPlane* plane, const KyrMathPoint& at,
                                    KyrVqVertex** made = nullptr) {
    KyrVqFace* face = BareFace(plane);
    KyrVqVertex* vertex = brep_.Vertex(at);
    KyrPointOnSurface* point =
        factory_.CreatePointOnSurface(plane, KyrSurParam(at.GetX(), at.GetY()));
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
    KyrVqVertexInFace* domain = brep_.Body()->CreateVertexInFaceInContainer();
    domain->SetLocation(2);
    auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
    face->AddDomain(domainItf, 2);
    face->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
    if (made) *made = vertex;
    return face;
  }
  KyrPlane* PlaneZ0() {
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::filesystem::path logDirectory_;
};

}  // namespace

TEST_F(KyrVqFaceBoxTest, LoopBox_IsComputedOnceOnTheSurfaceWithInflation) {
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  KyrSubdBoundingBox* box = loop->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(loop->CalculateBoxOnSupport(), box);
  EXPECT_EQ(loop->HasAlreadyBox(), box);
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  ASSERT_NE(boxUV, nullptr);
  EXPECT_EQ(boxUV->GetSurface(), KyrTestBrep::PlaneOf(face));
  EXPECT_EQ(boxUV->GetInflation(), 1);
  EXPECT_EQ(boxUV->GetLimits(), KyrSurLimits(0, 0, 1, 1));
  EXPECT_FALSE(boxUV->HasBoxXYZ()) << "the 3D box waits for its first request";
  EXPECT_EQ(face->GetSubdFace()->CalculateBoxOnSupport(), box);
  EXPECT_EQ(KyrTestBrep::PlaneOf(face)->GetLockCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
// A quadrilateral (0, 0) (1, rise) (1, 1) (0, 1): its first edge is a box of width `rise`
// across v.
struct ThinEdgeRow {
  const char* name;
  double riseInResolutions;
  double lowVInResolutions;  // the loop's low v
};
void PrintTo(const ThinEdgeRow& row, std::ostream* os) { *os << row.name; }
class KyrVqFaceThinEdgeTest : public KyrVqFaceBoxTest,
                              public ::testing::WithParamInterface<ThinEdgeRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Widths, KyrVqFaceThinEdgeTest,
                         ::testing::Values(ThinEdgeRow{"TwoResolutionsIsWidened", 2, -50},
                                           ThinEdgeRow{"TenResolutionsIsKept", 10, 0},
                                           ThinEdgeRow{"FlatIsKept", 0, 0},
                                           ThinEdgeRow{"ATenthIsKept", 0.1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqFaceThinEdgeTest, LoopLimits_WidenOnlyThinBoxesAcross) {
  const double R = Resolution();
  const double rise = GetParam().riseInResolutions * R;
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, rise}, {1, 1}, {0, 1}}});
  double lowU = -7, highU = -7, lowV = -7, highV = -7;
  KyrTestBrep::Loops(face)[0]->CalculateBoxOnSupportFromSubd(lowU, highU, lowV, highV);
  EXPECT_NEAR(lowV, GetParam().lowVInResolutions * R, 1e-12);
  EXPECT_NEAR(highV, 1.0, 1e-12);
  // Across u every edge box is either flat or square-like: none is widened.
  EXPECT_NEAR(lowU, 0.0, 1e-12);
  EXPECT_NEAR(highU, 1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceBoxTest, CompactLoop_GivesTheSameLimitsWithoutExpanding) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  double chained[4];
  loop->CalculateBoxOnSupportFromSubd(chained[0], chained[1], chained[2], chained[3]);
  loop->CompactDefinition();
  ASSERT_EQ(loop->IsCompactFirstEdge(), 1);
  double compact[4] = {-1, -1, -1, -1};
  loop->CalculateBoxOnSupportFromCompactDefinition(compact[0], compact[1], compact[2], compact[3]);
  EXPECT_EQ(loop->IsCompactFirstEdge(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(compact[i], chained[i], 1e-12) << i;
  EXPECT_NEAR(compact[1], 2.0, 1e-12);
  EXPECT_NEAR(compact[3], 3.0, 1e-12);
  // The face's box of a compact loop leaves it compact.
  ASSERT_NE(face->Get2DBoundingBox(), nullptr);
  EXPECT_EQ(*face->Get2DBoundingBox(), KyrSurLimits(0, 0, 2, 3));
  EXPECT_EQ(loop->IsCompactFirstEdge(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // A chained loop asked for its compact form is a null report.
  KyrVqLoop* other = KyrTestBrep::Loops(brep_.MakeUnitCube()[1])[0];
  double ignored[4];
  other->CalculateBoxOnSupportFromCompactDefinition(ignored[0], ignored[1], ignored[2], ignored[3]);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqFaceBoxTest, OwnLimitsOfThePlane_CutTheFaceBox) {
  KyrVqFace* face = brep_.MakeUnitCube()[1];
  ASSERT_TRUE(KyrTestBrep::PlaneOf(face)->SetLimits(KyrSurLimits(0, 0, 0.5, 2)));
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(*limits, KyrSurLimits(0, 0, 0.5, 1));
  EXPECT_NEAR(face->Get3DBoundingBox()->GetHigh().GetX(), 0.5, Resolution());
}

TEST_F(KyrVqFaceBoxTest, PlaneLimitsAwayFromTheFace_LeaveAnEmptyBoxAndATraceRow) {
  UseLogDirectory();
  KyrVqFace* face = brep_.MakeUnitCube()[1];
  KyrPlane* plane = KyrTestBrep::PlaneOf(face);
  ASSERT_TRUE(plane->SetLimits(KyrSurLimits(5, 5, 6, 6)));
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  EXPECT_TRUE(limits->IsEmpty());
  EXPECT_TRUE(face->Get3DBoundingBox()->IsEmpty());
  const std::string expected =
      " Framework, NoxName,  Scenario, Face, Surface . \nFw,Nox,Scenario,KyrVqFace_" +
      std::to_string(face->GetTag()) + ",KyrPlane_" + std::to_string(plane->GetTag()) + ",\n";
  EXPECT_EQ(ReadTrace("KyrFace_EmptyBoxByRelimitation"), expected);
}

TEST_F(KyrVqFaceBoxTest, FaceWithoutLoop_HasNoLimitsAndNo3DBox) {
  KyrVqFace* face = BareFace(PlaneZ0());
  EXPECT_EQ(face->Get2DBoundingBox(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { face->Get3DBoundingBox(); }), 0x2000du);
  KyrSurParam param(4, 4);
  face->EstimateCenterParam(param);
  EXPECT_EQ(param.GetU(), 4.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(face->IsAdvancedBoundingBoxCache(0, 0));
  EXPECT_TRUE(face->IsAdvancedBoundingBoxTypeAvailable(0));
}

TEST_F(KyrVqFaceBoxTest, EstimateCenter_OfAFaceWithoutAnythingRaisesNoGeometryAfterItsTraceRow) {
  UseLogDirectory();
  KyrPlane* plane = PlaneZ0();
  KyrVqFace* face = BareFace(plane);
  KyrMathPoint centre;
  EXPECT_EQ(CodeOf([&] { face->EstimateCenter(centre); }), 0x2000a);
  const std::string row = "Fw,Nox,Scenario,KyrVqFace_" + std::to_string(face->GetTag()) +
                          ",KyrPlane_" + std::to_string(plane->GetTag()) + ",\n";
  EXPECT_EQ(ReadTrace("KyrFace_ExtendedEstimateCenter"),
            " Framework, NoxName,  Scenario, Face, Surface . \n" + row);
  // A second failure appends its row without a new header.
  EXPECT_EQ(CodeOf([&] { face->EstimateCenter(centre); }), 0x2000a);
  EXPECT_EQ(ReadTrace("KyrFace_ExtendedEstimateCenter"),
            " Framework, NoxName,  Scenario, Face, Surface . \n" + row + row);
}

TEST_F(KyrVqFaceBoxTest, EstimateCenter_WithoutSurfaceOrEngineFaceRaises) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  KyrMathPoint centre;
  EXPECT_EQ(SubdCodeOf([&] { face->EstimateCenter(centre); }), 0x2000du);
  KyrMathVector normal;
  EXPECT_EQ(CodeOf([&] { face->EvalNormal(KyrSurParam(0, 0), normal); }), 0x2000a);
}

TEST_F(KyrVqFaceBoxTest, FaceWithAnIsolatedVertexOnly_CentreAndNormalComeFromTheVertex) {
  KyrVqVertex* vertex = nullptr;
  KyrVqFace* face = FaceWithIsolatedVertex(PlaneZ0(), KyrMathPoint(2, 3, 0), &vertex);

  KyrMathPoint centre(-1, -1, -1);
  face->EstimateCenter(centre);
  EXPECT_EQ(centre, KyrMathPoint(2, 3, 0));

  KyrMathVector normal;
  unsigned char found = 0;
  EXPECT_EQ(face->EvalNormal(vertex, normal, found), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(normal, KyrMathVector(0, 0, 1));

  // A vertex with no point on this plane gives no normal.
  KyrVqVertex* elsewhere = brep_.Vertex(KyrMathPoint(9, 9, 9));
  normal = KyrMathVector(5, 5, 5);
  EXPECT_EQ(face->EvalNormal(elsewhere, normal, found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(normal, KyrMathVector(5, 5, 5));
  EXPECT_EQ(CodeOf([&] { face->EvalNormal(nullptr, normal, found); }), 0x2000b);
}

namespace {
// A face flagged infinite (a face of an unlimited plane, or one read from an old record) and
// the same face unflagged, both with a finite box.
struct FlaggedFaceRow {
  const char* name;
  bool withLimits;  // a unit-cube face (its loop gives limits) or a face with an isolated vertex
  bool flagged;
  unsigned char infinite;
  bool centreAtOrigin;  // the centre estimate of a face without limits is then the origin
};
void PrintTo(const FlaggedFaceRow& row, std::ostream* os) { *os << row.name; }
class KyrVqFaceFlaggedTest : public KyrVqFaceBoxTest,
                             public ::testing::WithParamInterface<FlaggedFaceRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqFaceFlaggedTest,
    ::testing::Values(FlaggedFaceRow{"CubeFace", true, false, 0, false},
                      FlaggedFaceRow{"FlaggedCubeFace", true, true, 1, false},
                      FlaggedFaceRow{"IsolatedVertexFace", false, false, 0, false},
                      FlaggedFaceRow{"FlaggedIsolatedVertexFace", false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag answers before the box; the centre of a face with limits still comes from them.
TEST_P(KyrVqFaceFlaggedTest, HasInfiniteGeometry_ReadsTheFlagBeforeTheBox) {
  const FlaggedFaceRow& row = GetParam();
  KyrVqFace* face = row.withLimits ? brep_.MakeUnitCube()[1]
                                   : FaceWithIsolatedVertex(PlaneZ0(), KyrMathPoint(2, 3, 0));
  KyrMathPoint unflaggedCentre;
  face->EstimateCenter(unflaggedCentre);
  ASSERT_NE(unflaggedCentre, KyrMathPoint(0, 0, 0));
  if (row.flagged) face->SetInfinite(1);
  EXPECT_EQ(face->HasInfiniteGeometry(), row.infinite);
  KyrMathPoint centre(-1, -1, -1);
  face->EstimateCenter(centre);
  EXPECT_EQ(centre, row.centreAtOrigin ? KyrMathPoint(0, 0, 0) : unflaggedCentre);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
// A square face of side `size` on a plane whose u axis leans out of z = 0 by `tilt` radians.
struct TiltedPlaneRow {
  const char* name;
  double tilt;
  double size;
};
void PrintTo(const TiltedPlaneRow& row, std::ostream* os) { *os << row.name; }
class KyrVqFaceTiltedPlaneTest : public KyrVqFaceBoxTest,
                                 public ::testing::WithParamInterface<TiltedPlaneRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Tilts, KyrVqFaceTiltedPlaneTest,
                         ::testing::Values(TiltedPlaneRow{"Level", 0, 10},
                                           TiltedPlaneRow{"TwoTenThousandthsOver100", 2e-4, 100},
                                           TiltedPlaneRow{"ThreeTenThousandthsOver10", 3e-4, 10},
                                           TiltedPlaneRow{"OneThousandthOver10", 1e-3, 10},
                                           TiltedPlaneRow{"OneHundredthOver10", 1e-2, 10},
                                           TiltedPlaneRow{"OneHundredthOver100", 1e-2, 100},
                                           TiltedPlaneRow{"OneTenthOver1", 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the lean of its plane, a face has its box on the plane: the square's own (u, v)
// rectangle, and the 3D box of its corners.
TEST_P(KyrVqFaceTiltedPlaneTest, Box_IsTheSquareOnThePlane) {
  const double tilt = GetParam().tilt, size = GetParam().size;
  const KyrMathVector u(std::cos(tilt), 0, std::sin(tilt));
  brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {size, 0}, {size, size}, {0, size}}});
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), u, KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {size, 0}, {size, size}, {0, size}}});
  const KyrSurLimits* limits = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { limits = face->Get2DBoundingBox(); }), 0u);
  ASSERT_NE(limits, nullptr);
  const double R = Resolution();
  EXPECT_NEAR(limits->GetLow().GetU(), 0.0, R);
  EXPECT_NEAR(limits->GetLow().GetV(), 0.0, R);
  EXPECT_NEAR(limits->GetHigh().GetU(), size, R);
  EXPECT_NEAR(limits->GetHigh().GetV(), size, R);
  const KyrMathBox* box = face->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->GetHigh().GetX(), size * std::cos(tilt), R);
  EXPECT_NEAR(box->GetHigh().GetZ(), size * std::sin(tilt), R);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
// How the face's box is asked for the first time after its loop box exists (or not).
enum class BoxRoute {
  CachedBoxOnSupport,
  FreshGet3DBoundingBox,
  FreshCreateMathBox,
  FreshShellBox,
  FreshLoopBox
};
struct TrackedLoopRow {
  const char* name;
  BoxRoute route;
  unsigned flags;  // of the loop's dynamic object
  bool frozen;
  bool marked;     // the loop ends marked modified
  bool boxXYZ;     // the 3D box exists after the request
};
void PrintTo(const TrackedLoopRow& row, std::ostream* os) { *os << row.name; }
class KyrVqFaceTrackedLoopTest : public KyrVqFaceBoxTest,
                                 public ::testing::WithParamInterface<TrackedLoopRow> {};
constexpr unsigned kTracked = KyrOrxDynObject::kDifferenceTracking;
constexpr unsigned kSuspended = KyrOrxDynObject::kDifferenceSuspended;
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Requests, KyrVqFaceTrackedLoopTest,
    ::testing::Values(
        TrackedLoopRow{"CachedTracked", BoxRoute::CachedBoxOnSupport, kTracked, false, true, true},
        TrackedLoopRow{"CachedSuspended", BoxRoute::CachedBoxOnSupport, kTracked | kSuspended,
                       false, false, true},
        TrackedLoopRow{"CachedFrozen", BoxRoute::CachedBoxOnSupport, kTracked, true, false, true},
        TrackedLoopRow{"CachedUntracked", BoxRoute::CachedBoxOnSupport, 0, false, false, false},
        TrackedLoopRow{"Get3DTracked", BoxRoute::FreshGet3DBoundingBox, kTracked, false, true,
                       true},
        TrackedLoopRow{"Get3DSuspended", BoxRoute::FreshGet3DBoundingBox, kTracked | kSuspended,
                       false, false, true},
        TrackedLoopRow{"Get3DUntracked", BoxRoute::FreshGet3DBoundingBox, 0, false, false, true},
        TrackedLoopRow{"MathBoxTracked", BoxRoute::FreshCreateMathBox, kTracked, false, true,
                       true},
        TrackedLoopRow{"MathBoxFrozen", BoxRoute::FreshCreateMathBox, kTracked, true, false,
                       true},
        TrackedLoopRow{"ShellBoxTracked", BoxRoute::FreshShellBox, kTracked, false, true, true},
        TrackedLoopRow{"ShellBoxUntracked", BoxRoute::FreshShellBox, 0, false, false, true},
        TrackedLoopRow{"LoopBoxTracked", BoxRoute::FreshLoopBox, kTracked, false, true, true},
        TrackedLoopRow{"LoopBoxSuspended", BoxRoute::FreshLoopBox, kTracked | kSuspended, false,
                       false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Computing the 3D box of a loop's box changes what an incremental save of the loop holds: a
// loop that tracks differences is marked modified when that happens, and a cached box of such a
// loop gets its 3D box at once. The shell's box goes through the boxes of its faces; the loop's
// own 3D box marks the loop likewise.
TEST_P(KyrVqFaceTrackedLoopTest, FirstThreeDBox_MarksTheTrackedOuterLoopModified) {
  const TrackedLoopRow& row = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* face = cube.faces[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdFace* subd = face->GetSubdFace();
  if (row.route == BoxRoute::CachedBoxOnSupport) {
    ASSERT_NE(loop->CalculateBoxOnSupport(), nullptr);
  }
  loop->CreateDynObject();
  loop->GetDynObject()->SetFlags(row.flags);
  loop->ClearStateBits(KyrOrxObject::kModified);
  if (row.frozen) loop->SetStateBits(KyrOrxObject::kFrozen1);

  switch (row.route) {
    case BoxRoute::CachedBoxOnSupport:
      EXPECT_EQ(subd->CalculateBoxOnSupport(), loop->HasAlreadyBox());
      break;
    case BoxRoute::FreshGet3DBoundingBox:
      ASSERT_NE(face->Get3DBoundingBox(), nullptr);
      break;
    case BoxRoute::FreshCreateMathBox:
      delete subd->CreateMathBox();
      break;
    case BoxRoute::FreshShellBox:
      ASSERT_NE(cube.shells[0]->CalculateBoxOnSupport(), nullptr);
      break;
    case BoxRoute::FreshLoopBox:
      EXPECT_FALSE(loop->GetBoundingBox().IsEmpty());
      break;
  }
  if (row.frozen) loop->ClearStateBits(KyrOrxObject::kFrozen1);
  ASSERT_NE(loop->HasAlreadyBox(), nullptr);
  EXPECT_EQ(loop->HasStateBits(KyrOrxObject::kModified), row.marked);
  EXPECT_EQ(loop->HasAlreadyBox()->CastToBoxUV()->HasBoxXYZ(), row.boxXYZ);
  // A second request finds the 3D box made and marks nothing more.
  loop->ClearStateBits(KyrOrxObject::kModified);
  face->Get3DBoundingBox();
  EXPECT_FALSE(loop->HasStateBits(KyrOrxObject::kModified));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
