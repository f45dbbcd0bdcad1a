// Point-against-volume rays on the unit cube, the position table's two readings, the
// face-versus-volume record and the reference candidates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCandidateReference.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdPosFaceVsVolAtt.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdReferenceCandidate.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The code SubdCodeOf gives for each refused call in these tests; a call that raises nothing gives
// 0.
constexpr unsigned kGenericError = 0x2000d;

// The first two ray directions of the classification.
constexpr double kRay1[3] = {0.348132454, 0.57893487, 0.4453654};
// Neither direction has unit length. Tests that build a ray end themselves divide by the square
// root of the squared length, about 0.6547 for the first and 0.1973 for this one.
constexpr double kRay2[3] = {-0.329271377, -0.08965348, 0.2843774};

class KyrSubdMultiVolumeRaysTest : public ::testing::Test {
 protected:
  // Fills faces_ in the order of cube_.faces, so an index means the same face in both. The
  // configuration is released once current_ has it, which leaves current_ to keep it for the rest
  // of the test.
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : cube_.faces) faces_.push_back(face->GetSubdFace());
    box_ = KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    SetFactory(&factory_);
    KyrSoftwareConfiguration* current = new KyrSoftwareConfiguration();
    current_.SetSoftwareConfiguration(current);
    current->Release();
  }
  // Gives back the one configuration a test may have stored in configuration_. The KyrTopData
  // objects built on it are locals of the test body, so they are gone by now.
  void TearDown() override {
    if (configuration_) configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The result of classifying `point` against the cube, with `data` (may be null); `casts`
  // receives the number of ray lines the classification made in the factory.
  int Classify(const double* point, KyrTopData* data = nullptr, int* casts = nullptr,
               KyrSubdFace** touched = nullptr) {
    // Counts rays by tags: if the first probe gets 10 and two rays take 11 and 12, the second
    // probe gets 13, and 13 - 10 - 1 = 2. Nothing else may be made in the factory in between.
    const int before = NextTag();
    KyrSubdPointVolumeRay ray(&factory_, data, box_, static_cast<int>(faces_.size()), faces_.data(),
                              point, 1e-3);
    // -2 is the value before any classification; afterwards 1 is inside, 0 on a face and -1
    // outside.
    EXPECT_EQ(ray.GetResult(), -2);
    ray.ClassifyPoint();
    if (casts) *casts = NextTag() - before - 1;
    if (touched) *touched = ray.GetTouchedFace();
    return ray.GetResult();
  }
  // The tag the next object made in the factory gets: every ray line takes one.
  int NextTag() {
    // The probe is removed at once, so it adds nothing to the factory's size, but its tag stays
    // used up. This is why Classify subtracts one more.
    KyrLine* probe = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    const int tag = probe->GetTag();
    factory_.Remove(probe);
    return tag;
  }
  // A configuration below the level of rays through boundaries.
  KyrSoftwareConfiguration* OldRayConfiguration() {
    // Call this at most once per test: a second call would overwrite the pointer, and TearDown
    // releases only the last one.
    configuration_ = new KyrSoftwareConfiguration();
    // Only this named level goes down by one, the highest value at which the older ray behaviour
    // still applies.
    configuration_->SetOrxLevel("PointVol_RayThroughBoundary",
                                KyrOrxVersionLevel_PointVol_RayThroughBoundary - 1);
    return configuration_;
  }

  // Must stay ahead of brep_, which is built from it: members are constructed in declaration order
  // and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  // In order z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  std::vector<KyrSubdFace*> faces_;
  KyrMathBox box_;
  // Null unless the test made an older configuration; the fixture holds a reference to it until
  // TearDown.
  KyrSoftwareConfiguration* configuration_ = nullptr;
  // Data at the current level: without data and outside a session the rays run at level 0.
  KyrTopData current_;
};

// One row of the point table: the expected side, and the number of ray lines needed to settle it.
struct PointCase {
  const char* name;
  double point[3];
  int expected;
  int casts;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case shows its name instead
// of the raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdMultiVolumeRaysPointTest : public KyrSubdMultiVolumeRaysTest,
                                        public ::testing::WithParamInterface<PointCase> {};

// Runs without data, so at level 0, where each ray votes by the parity of its crossings and two
// votes that agree end the search.
TEST_P(KyrSubdMultiVolumeRaysPointTest, ClassifyPoint_AnswersTheSideWithTwoRays) {
  const PointCase& c = GetParam();
  // Starts at a value no count can have, so a count that was not written fails the check.
  int casts = -1;
  KyrSubdFace* touched = nullptr;
  EXPECT_EQ(Classify(c.point, nullptr, &casts, &touched), c.expected);
  EXPECT_EQ(casts, c.casts);
  EXPECT_EQ(touched, nullptr);
}

// For the centre, the first ray leaves through y = 1 near (0.80, 1, 0.88) and the second through x
// = 0 near (0, 0.36, 0.93). One crossing each is odd, so both vote inside and no third ray is
// cast.
INSTANTIATE_TEST_SUITE_P(
    UnitCube, KyrSubdMultiVolumeRaysPointTest,
    ::testing::Values(PointCase{"Centre", {0.5, 0.5, 0.5}, 1, 2},
                      PointCase{"NearACorner", {0.05, 0.9, 0.1}, 1, 2},
                      PointCase{"BesideTheCubeRaysAcrossIt", {-0.5, 0.3, 0.4}, -1, 2},
                      PointCase{"BelowTheCube", {0.4, 0.5, -0.6}, -1, 2},
                      PointCase{"FarAway", {3, 3, 3}, -1, 2}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// A start point lying on a face settles the answer during the first ray, so the second is never
// cast.
TEST_F(KyrSubdMultiVolumeRaysTest, ClassifyPoint_OnAFace_AnswersZeroWithThatFaceAndOneRay) {
  const double onTop[3] = {0.3, 0.6, 1.0};
  int casts = -1;
  KyrSubdFace* touched = nullptr;
  EXPECT_EQ(Classify(onTop, nullptr, &casts, &touched), 0);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(touched, cube_.faces[1]->GetSubdFace());  // z = 1

  // Within the tolerance of a face counts as on it.
  const double nearSide[3] = {1.0004, 0.5, 0.5};
  // The point is 0.0004 beyond x = 1, less than the 1e-3 tolerance given to the ray object.
  EXPECT_EQ(Classify(nearSide, nullptr, &casts, &touched), 0);
  EXPECT_EQ(touched, cube_.faces[5]->GetSubdFace());  // x = 1
}

// A null face array is accepted with a count of 0; with nothing to cross, the answer is outside.
TEST_F(KyrSubdMultiVolumeRaysTest, ClassifyPoint_WithoutFaces_IsOutside) {
  const double centre[3] = {0.5, 0.5, 0.5};
  KyrSubdPointVolumeRay ray(&factory_, box_, 0, nullptr, centre, 1e-3);
  ray.ClassifyPoint();
  EXPECT_EQ(ray.GetResult(), -1);
  EXPECT_EQ(ray.GetTouchedFace(), nullptr);
}

// A point inside whose first ray leaves through the edge y = z = 1 and whose second ray leaves
// through the edge x = 0, z = 1: two crossings each (one per face at the edge), so both rays
// are doubtful and even, and the three other rays, which cross one face each, decide.
TEST_F(KyrSubdMultiVolumeRaysTest, ClassifyPoint_BothFirstRaysDoubtful_CastsTheThreeOthers) {
  // The point is solved backwards from the two edges. With z = 0.8, t1 is about 0.449 and s2 about
  // 0.703, which gives (0.232, 0.740, 0.8). The first ray then reaches (0.388, 1, 1) and the
  // second (0, 0.677, 1). The assertions below check that the point and the first hit stay within
  // the cube's x range, so that the hits are on the edges themselves.
  const double z = 0.8;
  const double t1 = (1 - z) / kRay1[2];
  const double s2 = (1 - z) / kRay2[2];
  const double point[3] = {-kRay2[0] * s2, 1 - kRay1[1] * t1, z};
  ASSERT_GT(point[0], 0.0);
  ASSERT_LT(point[0] + kRay1[0] * t1, 1.0);

  // Each first ray alone: two crossings at an edge.
  {
    // The number under the root is the squared length of kRay1, so the end lies 3 from the point.
    // That is more than the cube's diagonal of about 1.73, so the segment surely leaves the cube.
    const double scale1 = 3.0 / std::sqrt(0.654712128747139);
    const double end1[3] = {point[0] + scale1 * kRay1[0], point[1] + scale1 * kRay1[1],
                            point[2] + scale1 * kRay1[2]};
    KyrSubdPointVolumeRay ray(&factory_, &current_, box_, 6, faces_.data(), point, 1e-3);
    // From a cast, -2 means an even count that cannot be relied on because a crossing lies on a
    // boundary. Below the level the same two crossings are taken as a plain even count, -1.
    EXPECT_EQ(ray.CastOneRay(point, end1), -2);
    KyrTopData old(OldRayConfiguration());
    KyrSubdPointVolumeRay oldRay(&factory_, &old, box_, 6, faces_.data(), point, 1e-3);
    EXPECT_EQ(oldRay.CastOneRay(point, end1), -1);
  }

  int casts = -1;
  EXPECT_EQ(Classify(point, &current_, &casts), 1);
  // Two doubtful rays plus the three others.
  EXPECT_EQ(casts, 5);
  // Without data and outside a session the level is 0: plain parity.
  EXPECT_EQ(Classify(point, nullptr, &casts), -1);

  // Below the level the two even parities agree and settle the point, wrongly.
  KyrTopData old(configuration_);
  // Uses the configuration that OldRayConfiguration stored above; calling that method again would
  // lose the stored reference.
  EXPECT_EQ(Classify(point, &old, &casts), -1);
  EXPECT_EQ(casts, 2);
}

// A point below the cube whose first ray crosses two faces cleanly and whose second ray only
// grazes the edge x = z = 0 (a doubtful even count): the two agree, and the answer is the second
// ray's vote made sure, outside, from two rays.
TEST_F(KyrSubdMultiVolumeRaysTest, ClassifyPoint_SecondRayDoubtfulAgreeing_AnswersItsSureSide) {
  // The point is one full step of kRay2 before the edge, about (0.329, 0.390, -0.284). From there
  // the first ray enters through z = 0 near (0.55, 0.76, 0) and leaves through y = 1 near (0.70,
  // 1, 0.19), both well away from any edge.
  const double edge[3] = {0, 0.3, 0};
  const double point[3] = {edge[0] - kRay2[0], edge[1] - kRay2[1], edge[2] - kRay2[2]};
  const double scale2 = 3.0 / std::sqrt(0.1973278918183465);
  const double end2[3] = {point[0] + scale2 * kRay2[0], point[1] + scale2 * kRay2[1],
                          point[2] + scale2 * kRay2[2]};
  {
    KyrSubdPointVolumeRay ray(&factory_, &current_, box_, 6, faces_.data(), point, 1e-3);
    // Checks the setup: if the second ray were not doubtful, the classification below would pass
    // without reaching the case meant here.
    ASSERT_EQ(ray.CastOneRay(point, end2), -2);
  }
  int casts = -1;
  EXPECT_EQ(Classify(point, &current_, &casts), -1);
  EXPECT_EQ(casts, 2);
}

// The ray enters at (0, 0, 0.5), where x = 0 meets y = 0, and leaves at (1, 1, 0.5), where x = 1
// meets y = 1. Each edge counts once per face, so parity alone says outside, while from the level
// the boundary hits make it doubtful.
TEST_F(KyrSubdMultiVolumeRaysTest, CastOneRay_AlongACubeDiagonalEdge_IsDoubtfulFromTheLevel) {
  // Through the vertical edges (0, 0, z) and (1, 1, z): four boundary crossings.
  const double start[3] = {-1, -1, 0.5};
  const double end[3] = {2, 2, 0.5};
  KyrSubdPointVolumeRay ray(&factory_, &current_, box_, 6, faces_.data(), start, 1e-3);
  EXPECT_EQ(ray.CastOneRay(start, end), -2);
  KyrTopData old(OldRayConfiguration());
  KyrSubdPointVolumeRay oldRay(&factory_, &old, box_, 6, faces_.data(), start, 1e-3);
  EXPECT_EQ(oldRay.CastOneRay(start, end), -1);
  // Crossings away from the start do not make a touched face.
  EXPECT_EQ(oldRay.GetTouchedFace(), nullptr);

  // A segment that stops before the cube crosses nothing, whatever the line beyond it meets.
  const double shortEnd[3] = {-0.5, -0.5, 0.5};
  EXPECT_EQ(ray.CastOneRay(start, shortEnd), -1);
}

// The ray object is made before the session and used throughout, which shows that the level is
// looked up at each cast and not kept from construction.
TEST_F(KyrSubdMultiVolumeRaysTest, CastOneRay_WithoutData_ReadsTheLevelOfTheSession) {
  const double start[3] = {-1, -1, 0.5};
  const double end[3] = {2, 2, 0.5};
  KyrSubdPointVolumeRay ray(&factory_, box_, 6, faces_.data(), start, 1e-3);
  EXPECT_EQ(ray.CastOneRay(start, end), -1);  // no session, no data: level 0
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    EXPECT_EQ(ray.CastOneRay(start, end), -2);
    // Lowering the level in mid-session changes the answer of the very next cast.
    parameters->_SoftwareConfiguration->SetOrxLevel(
        "PointVol_RayThroughBoundary", KyrOrxVersionLevel_PointVol_RayThroughBoundary - 1);
    EXPECT_EQ(ray.CastOneRay(start, end), -1);
  });
}

// From the level the ray holds its own KyrTopData, a different object sharing the same
// configuration. Below it, the ray keeps the caller's pointer, so the caller's data must outlive
// the ray. OwnsTopData answers -1, not 0, when the data is not owned, so do not test it as a
// boolean.
TEST_F(KyrSubdMultiVolumeRaysTest, TopData_IsCopiedFromTheLevelOfRaysThroughBoundaries) {
  const double centre[3] = {0.5, 0.5, 0.5};
  KyrSoftwareConfiguration* current = new KyrSoftwareConfiguration();
  KyrTopData data(current);
  current->Release();
  {
    KyrSubdPointVolumeRay ray(&factory_, &data, box_, 6, faces_.data(), centre, 1e-3);
    EXPECT_EQ(ray.OwnsTopData(), 1);
    ASSERT_NE(ray.GetTopData(), nullptr);
    EXPECT_NE(ray.GetTopData(), &data);
    EXPECT_EQ(ray.GetTopData()->GetSoftwareConfiguration(), current);
  }
  KyrTopData old(OldRayConfiguration());
  KyrSubdPointVolumeRay ray(&factory_, &old, box_, 6, faces_.data(), centre, 1e-3);
  EXPECT_EQ(ray.OwnsTopData(), -1);
  EXPECT_EQ(ray.GetTopData(), &old);
  KyrSubdPointVolumeRay bare(&factory_, box_, 6, faces_.data(), centre, 1e-3);
  EXPECT_EQ(bare.GetTopData(), nullptr);
}

// The cache appears during ClassifyPoint, not at construction, and the answer is 1 with or without
// it.
TEST_F(KyrSubdMultiVolumeRaysTest, BoxCache_IsBuiltFromItsLevelOnly) {
  const double centre[3] = {0.5, 0.5, 0.5};
  KyrSoftwareConfiguration* current = new KyrSoftwareConfiguration();
  KyrTopData data(current);
  current->Release();
  KyrSubdPointVolumeRay cached(&factory_, &data, box_, 6, faces_.data(), centre, 1e-3);
  EXPECT_FALSE(cached.HasBoxCache());
  cached.ClassifyPoint();
  EXPECT_TRUE(cached.HasBoxCache());
  EXPECT_EQ(cached.GetResult(), 1);

  configuration_ = new KyrSoftwareConfiguration(KyrOrxVersionLevel_PositionPtVol_BoxCache - 1);
  KyrTopData old(configuration_);
  KyrSubdPointVolumeRay plain(&factory_, &old, box_, 6, faces_.data(), centre, 1e-3);
  plain.ClassifyPoint();
  EXPECT_FALSE(plain.HasBoxCache());
  EXPECT_EQ(plain.GetResult(), 1);
}

// The counter is shared by all ray objects, so only differences from a starting value mean
// anything. The three constructions cover the three constructors: without data, with data, and
// without a point for searching.
TEST_F(KyrSubdMultiVolumeRaysTest, GetNbRays_CountsEveryConstruction) {
  const double centre[3] = {0.5, 0.5, 0.5};
  const int before = KyrSubdPointVolumeRay::GetNbRays();
  {
    KyrSubdPointVolumeRay a(&factory_, box_, 6, faces_.data(), centre, 1e-3);
    KyrSubdPointVolumeRay b(&factory_, nullptr, box_, 6, faces_.data(), centre, 1e-3);
    KyrSubdPointVolumeRay c(&factory_, nullptr, box_, 6, faces_.data(), 1e-3);
  }
  EXPECT_EQ(KyrSubdPointVolumeRay::GetNbRays(), before + 3);
  // A search classifies its candidate point with a ray object of its own.
  KyrSubdPointVolumeRay search(&factory_, nullptr, box_, 6, faces_.data(), 1e-3);
  double found[3];
  EXPECT_EQ(search.FindPointInsideNearFaces(found), 1);
  // Three from the block, the search object and at least one made inside the search make five.
  // More candidate points may need more, hence the lower bound.
  EXPECT_GE(KyrSubdPointVolumeRay::GetNbRays(), before + 5);
}

// A moved point does not keep the old answer: the result falls back to -2 until ClassifyPoint is
// called again.
TEST_F(KyrSubdMultiVolumeRaysTest, SetPoint_MovesThePointAndResetsTheResult) {
  const double centre[3] = {0.5, 0.5, 0.5};
  const double away[3] = {2.5, 0.5, 0.5};
  KyrSubdPointVolumeRay ray(&factory_, box_, 6, faces_.data(), centre, 1e-3);
  ray.ClassifyPoint();
  EXPECT_EQ(ray.GetResult(), 1);
  ray.SetPoint(away);
  EXPECT_EQ(ray.GetResult(), -2);
  ray.ClassifyPoint();
  EXPECT_EQ(ray.GetResult(), -1);
}

// Constructing without a point puts the object in mode 1, the search mode.
TEST_F(KyrSubdMultiVolumeRaysTest, FindPointInsideNearFaces_FindsAPointStrictlyInside) {
  KyrSubdPointVolumeRay search(&factory_, nullptr, box_, 6, faces_.data(), 1e-3);
  EXPECT_EQ(search.GetMode(), 1);
  // Coordinates that fail the bounds below if the search reports success without writing them.
  double found[3] = {-9, -9, -9};
  EXPECT_EQ(search.FindPointInsideNearFaces(found), 1);
  for (double c : found) {
    EXPECT_GT(c, 1e-3);
    EXPECT_LT(c, 1 - 1e-3);
  }
  // Cross-checks the search with a fresh classification.
  EXPECT_EQ(Classify(found), 1);

  // Near one face alone, and along one segment.
  double near[3];
  // Face 3 is y = 1.
  EXPECT_EQ(search.FindPointInsideNearFace(faces_[3], near), 1);
  EXPECT_EQ(Classify(near), 1);
  const double start[3] = {0.5, 0.5, -1};
  const double up[3] = {0.5, 0.5, 3};
  double along[3];
  // The candidate is the midpoint between the start and the first crossing. Here that crossing is
  // z = 0, so the midpoint is z = -0.5, outside. From z = 0.2 the first crossing is z = 1, and
  // (0.2 + 1) / 2 = 0.6 is inside. A segment that crosses no face answers 0.
  EXPECT_EQ(search.FindPointInsideAlongSegment(start, up, along), -1);  // midpoint below the cube
  const double inside[3] = {0.5, 0.5, 0.2};
  EXPECT_EQ(search.FindPointInsideAlongSegment(inside, up, along), 1);
  EXPECT_NEAR(along[2], 0.6, 1e-9);
  const double aside[3] = {3, 3, -1};
  const double aside2[3] = {3, 3, 3};
  EXPECT_EQ(search.FindPointInsideAlongSegment(aside, aside2, along), 0);
}

// 2 sets "no faces to search" apart from 1, a point found.
TEST_F(KyrSubdMultiVolumeRaysTest, FindPointInsideNearFaces_WithoutFaces_AnswersTwo) {
  KyrSubdPointVolumeRay search(&factory_, nullptr, box_, 0, nullptr, 1e-3);
  double found[3];
  EXPECT_EQ(search.FindPointInsideNearFaces(found), 2);
}

// The two kinds of object are not interchangeable: one made without a point cannot classify, and
// one made with a point cannot search. Null factories and null faces pass the constructor and are
// refused only when the work starts.
TEST_F(KyrSubdMultiVolumeRaysTest, Preconditions_RaiseTheInternalError) {
  const double centre[3] = {0.5, 0.5, 0.5};
  double found[3];
  KyrSubdPointVolumeRay search(&factory_, nullptr, box_, 6, faces_.data(), 1e-3);
  EXPECT_EQ(SubdCodeOf([&] { search.ClassifyPoint(); }), kGenericError);
  KyrSubdPointVolumeRay classify(&factory_, box_, 6, faces_.data(), centre, 1e-3);
  EXPECT_EQ(SubdCodeOf([&] { classify.FindPointInsideNearFaces(found); }), kGenericError);
  EXPECT_EQ(SubdCodeOf([&] { classify.FindPointInsideNearFace(faces_[0], found); }), kGenericError);
  KyrSubdPointVolumeRay noFactory(nullptr, box_, 6, faces_.data(), centre, 1e-3);
  EXPECT_EQ(SubdCodeOf([&] { noFactory.ClassifyPoint(); }), kGenericError);
  // A copy, so that the fixture's own list keeps its six faces.
  std::vector<KyrSubdFace*> withNull = faces_;
  withNull[2] = nullptr;
  KyrSubdPointVolumeRay nullFace(&factory_, box_, 6, withNull.data(), centre, 1e-3);
  // Taken after construction, so the comparison covers only what the failed classification leaves
  // in the factory.
  const int objects = factory_.Size();
  EXPECT_EQ(SubdCodeOf([&] { nullFace.ClassifyPoint(); }), kGenericError);
  EXPECT_EQ(factory_.Size(), objects);  // the ray line of the failed cast is removed
  KyrSubdPointVolumeRay searchNull(&factory_, nullptr, box_, 6, withNull.data(), 1e-3);
  EXPECT_EQ(SubdCodeOf([&] { searchNull.FindPointInsideNearFaces(found); }), kGenericError);
}

// ---- The position table -------------------------------------------------------------------

TEST(KyrSubdPositionTableTest, GetPosition_IsTheTransposedRawValueReversed) {
  // Raw entry (0, 2) is 1, so the entry read as (2, 0) is -1, which is KyrSubdPositionOut.
  const KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  constexpr int kPositive = 0, kSameDirection = 2;
  EXPECT_EQ(table->GetRawPosition(kPositive, kSameDirection), 1);
  EXPECT_EQ(table->GetPosition(kSameDirection, kPositive), KyrSubdPositionOut);
  for (int a = 0; a < KyrSubdPositionTable::kSize; ++a)
    for (int b = 0; b < KyrSubdPositionTable::kSize; ++b) {
      const int raw = table->GetRawPosition(b, a);
      // Only 1 and -1 change places; other values come through as they are.
      const int expected = raw == 1 ? -1 : raw == -1 ? 1 : raw;
      EXPECT_EQ(table->GetPosition(a, b), expected) << a << "," << b;
    }
  // An index beyond the table is refused instead of being read.
  EXPECT_EQ(SubdCodeOf([&] { table->GetPosition(5, 0); }), kGenericError);
}

// ---- The face-versus-volume record --------------------------------------------------------

TEST(KyrSubdPosFaceVsVolAttTest, GetPositionVs_NeedsTheSameFaceAndOppositeSides) {
  // Made-up addresses: the record must compare face pointers without ever reading through them.
  KyrFace* const face = reinterpret_cast<KyrFace*>(0x1000);
  KyrFace* const otherFace = reinterpret_cast<KyrFace*>(0x2000);
  struct Case {
    KyrFace* mine;
    int16_t mySide;
    KyrFace* theirs;
    int16_t theirSide;
    KyrSubdPosition expected;
  };
  // Side 1 against side 2 of one face gives In, and the reverse gives Out. Equal sides or
  // different faces give Unknown, and so do two null faces, although the pointers are equal.
  const Case cases[] = {
      {face, 1, face, 2, KyrSubdPositionIn},
      {face, 2, face, 1, KyrSubdPositionOut},
      {face, 1, face, 1, KyrSubdPositionUnknown},
      {face, 2, face, 2, KyrSubdPositionUnknown},
      {face, 1, otherFace, 2, KyrSubdPositionUnknown},
      {nullptr, 1, nullptr, 2, KyrSubdPositionUnknown},
  };
  for (const Case& c : cases) {
    KyrSubdPosFaceVsVolAtt mine(c.mine, c.mySide);
    KyrSubdPosFaceVsVolAtt theirs(c.theirs, c.theirSide);
    EXPECT_EQ(mine.GetPositionVs(&theirs), c.expected) << c.mySide << " vs " << c.theirSide;
    EXPECT_EQ(mine.GetInitFace(), c.mine);
    EXPECT_EQ(mine.GetInOrOut(), c.mySide);
  }
  KyrSubdPosFaceVsVolAtt alone(face, 1);
  EXPECT_EQ(SubdCodeOf([&] { alone.GetPositionVs(nullptr); }), kGenericError);
}

// ---- Reference candidates -----------------------------------------------------------------

class CubeFacesReference : public KyrSubdCandidateReference {
 public:
  // The box is copied but the faces are held by reference, so the vector must outlive this object.
  CubeFacesReference(const KyrMathBox& box, std::vector<KyrSubdFace*>& faces)
      : box_(box), faces_(faces) {}
  const KyrMathBox& GetReferenceBox() const override { return box_; }
  int GetOccurrenceCount() const override { return static_cast<int>(faces_.size()); }
  // Does no range check of its own; the candidate has to compare the index with GetOccurrenceCount
  // before asking.
  KyrSubdOccurence* GetOccurrence(int index) const override { return faces_[index]; }

 private:
  KyrMathBox box_;
  std::vector<KyrSubdFace*>& faces_;
};

// The model faces' boxes are widened by the internal tolerance (1e-4).
constexpr double kBoxSlack = 1e-3;

// Distances run from the corner (0, 0, 0) to the box of a face. The face z = 1 is at least 1 away,
// and its far corner (1, 1, 1) is sqrt(3) away. The face x = 0 contains the corner, so its minimum
// is 0, and its far corner (0, 1, 1) gives sqrt(2).
TEST_F(KyrSubdMultiVolumeRaysTest, ReferenceCandidate_DistancesFromTheLowCorner) {
  // Reference point (0, 0, 0); face 1 is z = 1, face 4 is x = 0.
  CubeFacesReference reference(box_, faces_);
  KyrSubdReferenceCandidate top(&reference);
  // Any value but -1, so the check shows that GetIndex writes even for an empty candidate.
  int index = 7;
  top.GetIndex(index);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(top.IsValid());
  top.SetFromReference(1);
  top.GetIndex(index);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(top.IsValid());
  EXPECT_EQ(top.GetOccurrence(), faces_[1]);
  EXPECT_NEAR(top.GetMinDistance(), 1.0, kBoxSlack);
  EXPECT_NEAR(top.GetMaxDistance(), std::sqrt(3.0), kBoxSlack);
  const KyrMathBox* box = nullptr;
  top.GetBox(box);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->GetLow().GetZ(), 1.0, kBoxSlack);

  KyrSubdReferenceCandidate side(&reference);
  side.SetFromReference(4);
  EXPECT_NEAR(side.GetMinDistance(), 0.0, kBoxSlack);
  EXPECT_NEAR(side.GetMaxDistance(), std::sqrt(2.0), kBoxSlack);

  EXPECT_EQ(top.CanBeNearerThan(&side), 1);  // sqrt(3) > 0
  EXPECT_EQ(side.CanBeNearerThan(&top), 1);  // sqrt(2) > 1
  // 2 means the two cannot be compared, because the other candidate is null or this one has no
  // occurrence set.
  EXPECT_EQ(top.CanBeNearerThan(nullptr), 2);
  KyrSubdReferenceCandidate bare;
  EXPECT_EQ(bare.CanBeNearerThan(&top), 2);

  // SetOccurrence keeps the index only when asked.
  side.SetOccurrence(faces_[1], 1);
  side.GetIndex(index);
  EXPECT_EQ(index, 4);
  EXPECT_NEAR(side.GetMinDistance(), 1.0, kBoxSlack);
  side.SetOccurrence(faces_[1], 0);
  side.GetIndex(index);
  EXPECT_EQ(index, -1);
  side.Reset();
  EXPECT_FALSE(side.IsValid());
  EXPECT_EQ(side.GetOccurrence(), nullptr);
  EXPECT_EQ(side.GetMaxDistance(), 0.0);

  // Six faces allow indexes 0 to 5, so 6 is the first one refused. The bare candidate has no
  // reference, so even 0 is refused.
  EXPECT_EQ(SubdCodeOf([&] { top.SetFromReference(6); }), kGenericError);
  EXPECT_EQ(SubdCodeOf([&] { top.SetFromReference(-1); }), kGenericError);
  EXPECT_EQ(SubdCodeOf([&] { bare.SetFromReference(0); }), kGenericError);
}

TEST_F(KyrSubdMultiVolumeRaysTest, ReferenceCandidate_SortsByDistancesNullsLast) {
  // From (0, 0, 0): faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  CubeFacesReference reference(box_, faces_);
  // Sized once and never grown, because order holds pointers into it.
  std::vector<KyrSubdReferenceCandidate> records(6, KyrSubdReferenceCandidate(&reference));
  std::vector<KyrSubdReferenceCandidate*> order;
  for (int i = 0; i < 6; ++i) {
    records[i].SetFromReference(i);
    order.push_back(&records[i]);
  }
  // Placed in the middle so that the sort has to move it to the end.
  order.insert(order.begin() + 2, nullptr);
  // qsort hands the comparison the addresses of array elements, so it receives pointers to
  // candidate pointers and must check the inner one for null.
  std::qsort(order.data(), order.size(), sizeof(order[0]),
             KyrSubdReferenceCandidate::CompareByMinDistance);
  ASSERT_EQ(order.back(), nullptr);
  // Stops at i = 4, comparing entries 4 and 5, so the null in entry 6 is never dereferenced. Ties
  // are expected: three faces touch the corner at distance 0 and three lie at 1.
  for (size_t i = 0; i + 2 < order.size(); ++i)
    EXPECT_LE(order[i]->GetMinDistance(), order[i + 1]->GetMinDistance());
  EXPECT_NEAR(order[0]->GetMinDistance(), 0.0, kBoxSlack);
  EXPECT_NEAR(order[5]->GetMinDistance(), 1.0, kBoxSlack);

  // This order is descending, farthest first, yet the null still goes last.
  std::qsort(order.data(), order.size(), sizeof(order[0]),
             KyrSubdReferenceCandidate::CompareByMaxDistance);
  ASSERT_EQ(order.back(), nullptr);
  for (size_t i = 0; i + 2 < order.size(); ++i)
    EXPECT_GE(order[i]->GetMaxDistance(), order[i + 1]->GetMaxDistance());
  EXPECT_NEAR(order[0]->GetMaxDistance(), std::sqrt(3.0), kBoxSlack);

  // Two nulls, or a candidate against itself, must compare equal to give qsort a consistent order.
  KyrSubdReferenceCandidate* none = nullptr;
  EXPECT_EQ(KyrSubdReferenceCandidate::CompareByMinDistance(&none, &none), 0);
  EXPECT_EQ(KyrSubdReferenceCandidate::CompareByMaxDistance(&order[0], &order[0]), 0);
}

}  // namespace
