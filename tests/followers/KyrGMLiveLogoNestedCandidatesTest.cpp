// Nested logo candidates on a plate carrying three square bosses, made by booleans: a candidate of
// the outer two bosses holds each of their candidates, whose borders lie on the plate's top as
// its own does. Every candidate held in another is dropped, also those met after one already
// dropped.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrFace.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "live/KyrGMLiveLogoCandidate.h"

namespace {

// Candidates by name: 'B' the left and the right boss, 'L' the left boss, 'R' the right boss,
// 'M' the middle boss.
struct NestedRow {
  const char* name;
  const char* order;
  int kept;
};

void PrintTo(const NestedRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveLogoNestedCandidatesTest : public ::testing::TestWithParam<NestedRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(20, 10, 2));
    KyrBody* left = KyrMakeBox(factory_, KyrMathPoint(3, 3, 1), KyrMathPoint(7, 7, 5));
    KyrBody* right = KyrMakeBox(factory_, KyrMathPoint(13, 3, 1), KyrMathPoint(17, 7, 5));
    KyrBody* middle = KyrMakeBox(factory_, KyrMathPoint(9, 3, 1), KyrMathPoint(11, 7, 5));
    ASSERT_TRUE(plate && left && right && middle);
    plate->Freeze();
    left->Freeze();
    right->Freeze();
    middle->Freeze();
    KyrTopData data(configuration_, nullptr);
    KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
    KyrBody* once = toolbox.Union(plate, left, nullptr);
    ASSERT_NE(once, nullptr);
    once->Freeze();
    KyrBody* twice = toolbox.Union(once, right, nullptr);
    ASSERT_NE(twice, nullptr);
    twice->Freeze();
    part_ = toolbox.Union(twice, middle, nullptr);
    ASSERT_NE(part_, nullptr);
    part_->Freeze();
    KyrListPtrKyrCell cells;
    part_->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) {
      auto* face = static_cast<KyrFace*>(cell);
      const KyrMathBox* box = face->Get3DBoundingBox();
      ASSERT_NE(box, nullptr);
      const KyrMathPoint low = box->GetLow(), high = box->GetHigh();
      const bool boss = low.GetY() >= 2.9 && high.GetY() <= 7.1 && high.GetZ() > 2.1;
      if (boss && low.GetX() >= 2.9 && high.GetX() <= 7.1) leftFaces_.Append(face);
      if (boss && low.GetX() >= 12.9 && high.GetX() <= 17.1) rightFaces_.Append(face);
      if (boss && low.GetX() >= 8.9 && high.GetX() <= 11.1) middleFaces_.Append(face);
      if (!boss && low.GetZ() > 1.9 && high.GetZ() < 2.1) top_.Append(face);
    }
    ASSERT_EQ(leftFaces_.Size(), 5);
    ASSERT_EQ(rightFaces_.Size(), 5);
    ASSERT_EQ(middleFaces_.Size(), 5);
    ASSERT_EQ(top_.Size(), 1);
  }
  void TearDown() override {
    for (KyrGMLiveLogoCandidate* seed : seeds_) delete seed;
    configuration_->Release();
  }
  KyrGMLiveLogoCandidate* Candidate(char name) {
    KyrListPtrKyrFace faces;
    if (name == 'B' || name == 'L')
      for (KyrFace* face : leftFaces_) faces.Append(face);
    if (name == 'B' || name == 'R')
      for (KyrFace* face : rightFaces_) faces.Append(face);
    if (name == 'M')
      for (KyrFace* face : middleFaces_) faces.Append(face);
    seeds_.push_back(new KyrGMLiveLogoCandidate(faces, top_));
    return seeds_.back();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* part_ = nullptr;
  KyrListPtrKyrFace leftFaces_, rightFaces_, middleFaces_, top_;
  std::vector<KyrGMLiveLogoCandidate*> seeds_;
};

TEST_P(KyrGMLiveLogoNestedCandidatesTest, HeldCandidatesAreDropped) {
  const NestedRow& row = GetParam();
  KyrListPtrKyrDRepSeed seeds;
  for (const char* c = row.order; *c; ++c) seeds.Append(Candidate(*c));
  KyrGMLiveLogoCandidateFilter filter(configuration_, &factory_, part_, seeds, 10.0, 100.0,
                                      nullptr);
  ASSERT_EQ(filter.Run(), 0);
  EXPECT_EQ(filter.GetNumberOfLogoData(), row.kept);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    ThreeBosses, KyrGMLiveLogoNestedCandidatesTest,
    ::testing::Values(NestedRow{"EachBossAlone", "LR", 2}, NestedRow{"BothBossesAlone", "B", 1},
                      NestedRow{"LeftInBoth", "BL", 1}, NestedRow{"BothThenEachBoss", "BLR", 1},
                      NestedRow{"BothThenTwiceTheRight", "BLRR", 1},
                      NestedRow{"EachBossThenBoth", "LRB", 1},
                      // The left boss goes with the first candidate; the middle boss, twice
                      // after it, is held in itself and keeps one candidate.
                      NestedRow{"BothLeftThenTwiceTheMiddle", "BLMM", 2},
                      NestedRow{"BothRightLeftThenTwiceTheMiddle", "BRLMM", 2},
                      NestedRow{"TheMiddleAlone", "M", 1}),
    [](const ::testing::TestParamInfo<NestedRow>& info) { return std::string(info.param.name); });

}  // namespace
