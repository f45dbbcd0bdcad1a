// Logo candidates that are refused: a border edge of an open body, a border met smoothly or of
// two convexities, and the candidate filter of the logo group creator run on seeds of a cube
// (the size limit with its length tolerance, candidates nested in others, and the older level
// that keeps them all).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrTestStandInDepth.h"
#include "KyrTolerance.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveLogoCandidate.h"

namespace {

using Profile = KyrTestPrism::Profile;

// (x, z) corners, counter-clockwise seen from -y, of prisms extruded along y over [0, 1]. The
// split box's top is two coplanar faces (a smooth edge between them); the step's top (z = 1)
// meets its wall (x = 1) along one concave edge.
const Profile kSplitBox = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
const Profile kStep = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// Side face i runs from corner i to corner i + 1.
constexpr int kSplitTopRight = 2;
constexpr int kStepTop = 2;

using Prism = KyrTestPrism;

class KyrGMLiveLogoRefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// The open shell of a cube without its face x = 1: the faces around the missing one have a
// border edge of one face; the face x = 0 has none.
TEST_F(KyrGMLiveLogoRefusalsTest, OpenBody_BorderEdgeOfOneFaceIsNoLogo) {
  KyrGeoFactory factory;
  KyrTestBrep open(factory);
  KyrVqShell* shell = open.MakeOpenShell();
  KyrListPtrKyrCell cells;
  shell->GetAllCells(cells, 2);
  ASSERT_EQ(cells.Size(), 5);
  // The faces z = 0, z = 1, y = 0, y = 1 and x = 0, in that order.
  auto candidate = [&](int i) {
    KyrListPtrKyrFace faces;
    faces.Append(dynamic_cast<KyrFace*>(cells[i]));
    return faces;
  };
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  EXPECT_FALSE(KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(
      open.BodyItf(), candidate(1), edges, table));
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(edges.Size(), 0);
  KyrGMLiveLogoUtilities utilities(configuration_);
  EXPECT_FALSE(utilities.HasConsistentConvexity(open.BodyItf(), candidate(1)));
  double size = 7.0, height = 7.0;
  EXPECT_FALSE(utilities.GetCandidateSizeAndHeight(open.BodyItf(), candidate(1), candidate(3), size,
                                                   height));

  ASSERT_TRUE(KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(
      open.BodyItf(), candidate(5), edges, table));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(edges.Size(), 4);
  KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
}

// A border edge between coplanar faces is smooth; a border with a concave part and convex parts
// is of two convexities: neither is consistent.
TEST_F(KyrGMLiveLogoRefusalsTest, Convexity_SmoothOrMixedBorderIsRefused) {
  KyrGMLiveLogoUtilities utilities(configuration_);
  Prism split(kSplitBox);
  EXPECT_FALSE(utilities.HasConsistentConvexity(split.Body(), split.Faces({kSplitTopRight})));
  EXPECT_TRUE(utilities.HasConsistentConvexity(split.Body(), split.Faces({0})))
      << "the bottom's border is all convex";
  Prism step(kStep);
  EXPECT_FALSE(utilities.HasConsistentConvexity(step.Body(), step.Faces({kStepTop})));
  EXPECT_TRUE(utilities.HasConsistentConvexity(step.Body(), step.Faces({0})));
}

// Seeds on the closed unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1): the "cap" is
// the five faces standing on the bottom; the "top" is the face z = 1 standing on the four sides.
class KyrGMLiveLogoFilterTest : public KyrGMLiveLogoRefusalsTest {
 protected:
  void SetUp() override {
    KyrGMLiveLogoRefusalsTest::SetUp();
    solid_ = box_.MakeClosedCube();
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : seeds_) delete seed;
    KyrGMLiveLogoRefusalsTest::TearDown();
  }
  KyrListPtrKyrFace List(std::initializer_list<int> indices) {
    KyrListPtrKyrFace list;
    for (int i : indices)
      list.Append(dynamic_cast<KyrFace*>(solid_.faces[size_t(i)]->GetInterface()));
    return list;
  }
  KyrGMLiveLogoCandidate* Cap() { return Seed(List({1, 2, 3, 4, 5}), List({0})); }
  KyrGMLiveLogoCandidate* Top() { return Seed(List({1}), List({2, 3, 4, 5})); }
  KyrGMLiveLogoCandidate* Seed(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports) {
    auto* seed = new KyrGMLiveLogoCandidate(faces, supports);
    seeds_.push_back(seed);
    return seed;
  }
  // The seeds the filter keeps, by rank in `given` (from 1).
  std::vector<int> Kept(KyrSoftwareConfiguration* configuration,
                        const std::vector<KyrDRepSeed*>& given, double maximumSize,
                        double maximumHeight = 10.0) {
    KyrListPtrKyrDRepSeed seeds;
    for (KyrDRepSeed* seed : given) seeds.Append(seed);
    KyrGMLiveLogoCandidateFilter filter(configuration, &factory_, box_.BodyItf(), seeds,
                                        maximumHeight, maximumSize, nullptr);
    EXPECT_EQ(filter.Run(), 0);
    std::vector<int> kept;
    for (int r = 1; r <= filter.GetNumberOfLogoData(); ++r) {
      KyrListPtrKyrCellManifold logo, support;
      filter.GetCandidateCellManifolds(r, logo, support);
      kept.push_back(r);
    }
    return kept;
  }

  KyrTestStandInDepth depth_;
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrDRepSeed*> seeds_;
};

// The cap's border is the bottom square: it measures sqrt(2) across and 1 along the axis. A size
// up to the limit plus the length tolerance is kept, more is dropped; the height likewise.
TEST_F(KyrGMLiveLogoFilterTest, SizeLimit_WithinTheToleranceIsKept) {
  KyrGMLiveLogoUtilities utilities(configuration_);
  double size = 0, height = 0;
  ASSERT_TRUE(utilities.GetCandidateSizeAndHeight(box_.BodyItf(), List({1, 2, 3, 4, 5}), List({0}),
                                                  size, height));
  EXPECT_NEAR(size, std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(height, 1.0, 1e-9);
  const double tolerance = factory_.GetTolerance().GetResolution();
  KyrGMLiveLogoCandidate* cap = Cap();
  EXPECT_EQ(Kept(configuration_, {cap}, size - 0.5 * tolerance).size(), 1u);
  EXPECT_EQ(Kept(configuration_, {cap}, size - 2.0 * tolerance).size(), 0u);
  EXPECT_EQ(Kept(configuration_, {cap}, 10.0, height - 0.5 * tolerance).size(), 1u);
  EXPECT_EQ(Kept(configuration_, {cap}, 10.0, height - 2.0 * tolerance).size(), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Nested candidates: of two with the same faces the earlier goes; a candidate whose faces are
// all among a later one's goes; a candidate whose faces lie on the other's support is not
// compared with it. Below the nested-candidate level all are kept.
TEST_F(KyrGMLiveLogoFilterTest, Nested_RemovedFromTheLevelOnAndKeptBelow) {
  KyrGMLiveLogoCandidate* cap = Cap();
  KyrGMLiveLogoCandidate* sameCap = Cap();
  KyrGMLiveLogoCandidate* top = Top();
  struct Row {
    const char* label;
    std::vector<KyrDRepSeed*> seeds;
    size_t kept;
  };
  const std::vector<Row> rows = {
      {"TwoCapsKeepOne", {cap, sameCap}, 1},
      {"TopInsideALaterCapGoes", {top, cap}, 1},
      {"CapOnTheTopsSupportIsNotCompared", {cap, top}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(Kept(configuration_, row.seeds, 10.0).size(), row.kept);
  }
  // Which one is kept of two equal caps: the later (the data holds its faces, the cap's five).
  {
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(cap);
    seeds.Append(sameCap);
    seeds.Append(nullptr);
    KyrGMLiveLogoCandidateFilter filter(configuration_, &factory_, box_.BodyItf(), seeds, 10.0,
                                        10.0, nullptr);
    EXPECT_EQ(filter.Run(), 0);
    EXPECT_EQ(filter.GetNumberOfLogoData(), 1);
  }
  auto* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_LogoRecognition_FilterNestedCandidates - 1);
  EXPECT_EQ(Kept(older, {cap, sameCap}, 10.0).size(), 2u);
  EXPECT_EQ(Kept(older, {top, cap}, 10.0).size(), 2u);
  older->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
