// The reuse of pulling directions for planar draft pieces on the faces of a cube: nearly
// parallel global candidates, the limits of the minimum angle, the end of the local search at
// the first ring with a source, and data given only after the local pass.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kNoValue = 1;
constexpr double kDegree = KyrPI / 180.0;
// The faces of the closed cube, in their order.
enum CubeFace { kZ0 = 0, kZ1, kY0, kY1, kX0, kX1 };

class KyrDraftPullingDirectionReuseTest : public kyr_test::DraftAgentTest {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;  // one cell manifold per face, for the fillet test
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, faces_, agent_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));  // fills the planar table
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  KyrGMLiveDraftPiece* Piece(CubeFace face, std::optional<double> angle = std::nullopt,
                             std::optional<KyrMathDirection> direction = std::nullopt,
                             std::initializer_list<CubeFace> neutral = {}, short iso = 0) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(iso, rep);
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    KyrListPtrKyrCell cells;
    for (CubeFace n : neutral) cells.Append(faces_[n]);
    piece->SetNeutralCells(cells);
    piece->SetDetectionType(2);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    return piece;
  }
  // A declarative context with the maximum neutral angle, and the minimum angle when given.
  void WithContext(double neutralMax, std::optional<double> minimum = std::nullopt) {
    KyrDeclarativeContext* context =
        KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
    context->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, neutralMax);
    if (minimum) context->SetBound(KyrRecognitionBounds::kDraftAngleMin, *minimum);
    agent_->SetDeclarativeContext(context);
    context->Release();
  }
  static std::vector<KyrFace*> Sources(const KyrGMLiveDraftPiece* piece) {
    KyrListPtrKyrFace sources;
    piece->GetPullingDirectionSourceFaces(sources);
    return std::vector<KyrFace*>(sources.begin(), sources.end());
  }
};

// Two global candidates 1 degree apart, within a maximum neutral angle of 2 degrees, with a
// tolerance of half a degree: both pass the limits for the planar piece on y = 0, so the angles
// filed under each candidate decide; this branch never changes the result.
TEST_F(KyrDraftPullingDirectionReuseTest, NearlyParallelCandidates_FiledAnglesDecide) {
  const KyrMathVector z(0, 0, 1), n(0, 1, 0);  // n: the reversed normal of y = 0
  const double tolerance = 0.5 * kDegree;
  const double a2 = 0.1 + kDegree;
  const KyrMathDirection u1(z * std::cos(0.1) - n * std::sin(0.1));
  const KyrMathDirection u2(z * std::cos(a2) - n * std::sin(a2));
  for (bool filed : {false, true}) {
    SCOPED_TRACE(filed ? "an angle filed under the second" : "no filed angle");
    seeds_.RemoveAll();
    agent_->GetPullingDirectionCandidatesList().RemoveAll();
    agent_->GetPullingDirectionCandidatesList().Append(u1);
    agent_->GetPullingDirectionCandidatesList().Append(u2);
    WithContext(2.0 * kDegree);
    KyrGMLiveDraftPiece* piece = Piece(kY0);
    if (filed) Piece(kY1, a2, u2);
    EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, tolerance, 0.0),
              kNoValue);
    double angle = 0.0;
    KyrMathDirection direction;
    EXPECT_EQ(piece->HasAngle(angle), filed);
    EXPECT_EQ(piece->HasPullingDirection(direction), filed);
    if (filed) {
      EXPECT_NEAR(angle, a2, 1e-9) << "a = -(0.1 + 1 degree), stored positive";
      EXPECT_NEAR(direction.Dot(u2.GetVector()), -1.0, 1e-12);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A minimum angle of 0.25 with a margin of 0.25 puts the limit on 0 exactly: a test angle of 0
// (a direction at right angle to the face's normal) is refused by the global and local reuse
// and accepted by the planar face angle.
TEST_F(KyrDraftPullingDirectionReuseTest, MinimumLessMargin_RefusedByReuseAcceptedByTheFaceAngle) {
  const KyrMathDirection z(0, 0, 1);
  for (bool minimum : {false, true}) {
    SCOPED_TRACE(minimum ? "minimum 0.25, margin 0.25" : "no minimum");
    seeds_.RemoveAll();
    WithContext(0.0, minimum ? std::optional<double>(0.25) : std::nullopt);
    agent_->GetPullingDirectionCandidatesList().RemoveAll();
    agent_->GetPullingDirectionCandidatesList().Append(z);
    KyrGMLiveDraftPiece* global = Piece(kY0);
    EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.25),
              minimum ? kNoValue : 0);
    double angle = -1.0;
    EXPECT_EQ(global->HasAngle(angle), !minimum);

    seeds_.RemoveAll();
    KyrGMLiveDraftPiece* local = Piece(kY0);
    Piece(kZ0, 0.3, z, {kZ1});  // complete, on the neighbour z = 0
    EXPECT_EQ(
        agent_->ReuseLocalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.25, false, nullptr), 0);
    EXPECT_EQ(local->HasAngle(angle), !minimum);

    seeds_.RemoveAll();
    KyrGMLiveDraftPiece* bare = Piece(kY0);
    angle = -1.0;
    EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(bare, z, 0.01, 0.25, angle), 0);
    EXPECT_EQ(angle, 0.0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The local search stops after the first ring that holds a source, whether or not its
// candidates pass: a piece of iso type V (along z on y = 0) refuses a direction near z from its
// neighbour z = 0 and does not look further, at y = 1; without that neighbour the direction of
// y = 1, at right angle to z, is taken from the second ring.
struct RingRow {
  const char* name;
  short iso;
  bool nearSource;          // a complete piece on z = 0 with a direction near z
  CubeFace expectedSource;  // kZ0 or kY1; kX0 for no data
};

void PrintTo(const RingRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftLocalRingTest : public KyrDraftPullingDirectionReuseTest,
                              public ::testing::WithParamInterface<RingRow> {};

TEST_P(KyrDraftLocalRingTest, SearchEndsAtTheFirstRingWithASource) {
  const RingRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrGMLiveDraftPiece* piece = Piece(kY0, std::nullopt, std::nullopt, {}, row.iso);
  if (row.nearSource)
    Piece(kZ0, 0.2, KyrMathDirection(z * std::cos(0.2) + y * std::sin(0.2)), {kX0});
  Piece(kY1, 0.2, KyrMathDirection(x * std::cos(0.2) + y * std::sin(0.2)), {kX0});
  ASSERT_EQ(agent_->ReuseLocalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0, false, nullptr),
            0);
  double angle = 0.0;
  const bool data = row.expectedSource != kX0;
  EXPECT_EQ(piece->HasAngle(angle), data);
  if (data) {
    EXPECT_NEAR(angle, 0.2, 1e-9);
    EXPECT_EQ(Sources(piece), std::vector<KyrFace*>{faces_[row.expectedSource]});
  } else {
    EXPECT_TRUE(Sources(piece).empty());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const RingRow kRingRows[] = {
    {"NoIsoType_TakesTheNeighbour", 0, true, kZ0},
    {"IsoTypeV_RefusesTheNeighbourAndStops", 2, true, kX0},
    {"IsoTypeV_WithoutNeighbourTakesTheSecondRing", 2, false, kY1},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftLocalRingTest, ::testing::ValuesIn(kRingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two planar pieces next to each other, neither complete: the one on z = 0 finds the complete
// piece of y = 1 in its first ring, and the one on y = 0 does not borrow from it in the same
// pass but reaches y = 1 itself in its second ring.
TEST_F(KyrDraftPullingDirectionReuseTest, NeighboursWithoutData_DoNotFeedEachOtherInOnePass) {
  const KyrMathVector y(0, 1, 0), z(0, 0, 1);
  KyrGMLiveDraftPiece* bottom = Piece(kZ0, std::nullopt, std::nullopt, {kX0});
  KyrGMLiveDraftPiece* side = Piece(kY0);
  Piece(kY1, 0.2, KyrMathDirection(z * std::cos(0.2) + y * std::sin(0.2)), {kX0});
  ASSERT_EQ(agent_->ReuseLocalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0, false, nullptr),
            0);
  double angle = 0.0;
  ASSERT_TRUE(bottom->HasAngle(angle));
  EXPECT_EQ(Sources(bottom), std::vector<KyrFace*>{faces_[kY1]});
  EXPECT_TRUE(bottom->IsComplete()) << "complete only after the pass";
  ASSERT_TRUE(side->HasAngle(angle));
  EXPECT_EQ(Sources(side), std::vector<KyrFace*>{faces_[kY1]});
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Two coplanar squares [0, 1] and [1, 2] x [0, 1] of the plane z = 0, smoothly joined: one
// smooth skin of two faces.
class KyrDraftCardinalSkinTest : public kyr_test::DraftAgentTest {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    std::vector<KyrVqFace*> made;
    for (int i = 0; i < 2; ++i)
      made.push_back(
          brep_.MakeFace(KyrMathPoint(i, 0, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces_ = kyr_test::InOneShell(brep_, made);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;  // no cell manifold made
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, {}, agent_));
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  KyrGMLiveDraftPiece* Piece(int face, const KyrMathDirection& direction) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[static_cast<size_t>(face)]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    piece->SetAngle(0.1);
    piece->SetPullingDirection(direction);
    piece->SetDetectionType(2);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    return piece;
  }
};

// The pieces of one skin snap together or not at all: near +Z and near -Z they disagree and
// keep their directions; both near +Z they both become +Z exactly.
TEST_F(KyrDraftCardinalSkinTest, SkinSnappingToOppositeAxes_IsLeftUnchanged) {
  const KyrMathDirection up(0.001, 0, 1), down(0.001, 0, -1), upToo(0, 0.002, 1);
  KyrGMLiveDraftPiece* a = Piece(0, up);
  KyrGMLiveDraftPiece* b = Piece(1, down);
  ASSERT_EQ(agent_->SnapPullingDirectionsToCardinalDirections(seeds_, 0.01), 0);
  KyrMathDirection direction;
  ASSERT_TRUE(a->HasPullingDirection(direction));
  EXPECT_EQ(direction, up);
  ASSERT_TRUE(b->HasPullingDirection(direction));
  EXPECT_EQ(direction, down);

  b->SetPullingDirection(upToo);
  ASSERT_EQ(agent_->SnapPullingDirectionsToCardinalDirections(seeds_, 0.01), 0);
  ASSERT_TRUE(a->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(b->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
