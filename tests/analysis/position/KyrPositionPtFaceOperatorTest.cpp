// Positioning of surface points against a face with a square hole: the codes inside, in the
// hole, on either loop and outside the parameter box (the last without any loop run), the
// threaded path against the sequential one, and the operators that cannot work.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxThreadManager.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrPositionPtFaceOperatorCx3.h"
#include "KyrReadOnce.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopPositionPtFaceOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

struct PointRow {
  const char* name;
  double u, v;
  short expected;
  bool loopsRun;  // whether any loop operator is run for it
};

void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

// The face is [0, 3] x [0, 3] with the hole [1, 2] x [1, 2].
const PointRow kRows[] = {
    {"Inside", 0.5, 0.5, -1, true},      {"InsideRightOfHole", 2.5, 1.5, -1, true},
    {"InHole", 1.5, 1.5, 1, true},       {"OnHoleSide", 1.0, 1.5, 2, true},
    {"OnHoleCorner", 2.0, 2.0, 2, true}, {"OnOuterSide", 3.0, 1.0, 2, true},
    {"OutOfBox", 5.0, 5.0, 1, false},    {"OutOfBoxBelow", 1.5, -0.5, 1, false},
};

class KyrPositionPtFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    face_ = static_cast<KyrFace*>(brep_.MakeFaceWithHole()->GetInterface());
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  static KyrPositionPtFaceOperatorCx3* Cx3(KyrPositionPtFaceOperator* op) {
    auto* impl = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(
        GetProtectedPositionPtFaceOperator(op)->GetInner());
    return impl ? impl->GetCx3() : nullptr;
  }

  std::vector<KyrSurParam> AllPoints() const {
    std::vector<KyrSurParam> points;
    for (const PointRow& row : kRows) points.emplace_back(row.u, row.v);
    return points;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrFace* face_ = nullptr;
};

class KyrPositionPtFaceRowTest : public KyrPositionPtFaceTest,
                                 public ::testing::WithParamInterface<PointRow> {};

TEST_P(KyrPositionPtFaceRowTest, SinglePoint_GivesRowCode) {
  const PointRow& row = GetParam();
  std::unique_ptr<KyrPositionPtFaceOperator> op(
      KyrCreatePositionPtFaceOperator(&factory_, KyrSurParam(row.u, row.v), face_));
  EXPECT_EQ(op->GetPosition(), 10);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetPosition(), row.expected);
  EXPECT_EQ(Cx3(op.get())->GetLoopRunCount() > 0, row.loopsRun);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(FaceWithHole, KyrPositionPtFaceRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrPositionPtFaceTest, ManyPoints_SequentialGivesEveryRowAndNoSinglePosition) {
  const std::vector<KyrSurParam> points = AllPoints();
  std::unique_ptr<KyrPositionPtFaceOperator> op(KyrCreatePositionPtFaceOperator(
      &factory_, static_cast<int>(points.size()), points.data(), face_));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetPosition(), 10);
  const short* codes = op->GetPositions();
  ASSERT_NE(codes, nullptr);
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(codes[i], kRows[i].expected) << kRows[i].name;
  EXPECT_FALSE(Cx3(op.get())->LastRunThreaded());
}

// With debugging available and the variable asking for threads, many points run on the
// workers; their answers are those of the sequential path, also after new points are set.
TEST_F(KyrPositionPtFaceTest, Threaded_EqualsSequentialAndRepositionsNewPoints) {
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("OrxMULTITHREAD", "-1", 1);
  KyrReadOnceHooks::ForgetAll();
  std::vector<KyrSurParam> points = AllPoints();
  std::unique_ptr<KyrPositionPtFaceOperator> op(KyrCreatePositionPtFaceOperator(
      &factory_, static_cast<int>(points.size()), points.data(), face_));
  ASSERT_EQ(op->Run(), 0);
  const bool threaded = Cx3(op.get())->LastRunThreaded();
  for (size_t i = 0; i < points.size(); ++i)
    EXPECT_EQ(op->GetPositions()[i], kRows[i].expected) << kRows[i].name;

  // A grid over the face and around it, run again on the same operator.
  std::vector<KyrSurParam> grid;
  for (int i = -2; i <= 14; ++i)
    for (int j = -2; j <= 14; ++j) grid.emplace_back(0.25 * i, 0.25 * j);
  op->SetPoints(static_cast<int>(grid.size()), grid.data());
  ASSERT_EQ(op->Run(), 0);
  std::vector<short> threadedCodes(op->GetPositions(), op->GetPositions() + grid.size());

  unsetenv("OrxMULTITHREAD");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrReadOnceHooks::ForgetAll();
  std::unique_ptr<KyrPositionPtFaceOperator> sequential(KyrCreatePositionPtFaceOperator(
      &factory_, static_cast<int>(grid.size()), grid.data(), face_));
  ASSERT_EQ(sequential->Run(), 0);
  EXPECT_FALSE(Cx3(sequential.get())->LastRunThreaded());
  for (size_t i = 0; i < grid.size(); ++i) {
    EXPECT_EQ(threadedCodes[i], sequential->GetPositions()[i])
        << "(" << grid[i].GetU() << ", " << grid[i].GetV() << ")";
  }
  if (KyrThreads::GetProcessorsNumber() > 1) {
    EXPECT_TRUE(threaded);
  }
}

// Fewer than four points never start workers.
TEST_F(KyrPositionPtFaceTest, ThreePointsWithThreadsAsked_RunSequentially) {
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("OrxMULTITHREAD", "4", 1);
  KyrReadOnceHooks::ForgetAll();
  const KyrSurParam points[3] = {{0.5, 0.5}, {1.5, 1.5}, {1.0, 1.5}};
  std::unique_ptr<KyrPositionPtFaceOperator> op(
      KyrCreatePositionPtFaceOperator(&factory_, 3, points, face_));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_FALSE(Cx3(op.get())->LastRunThreaded());
  EXPECT_EQ(op->GetPositions()[0], -1);
  EXPECT_EQ(op->GetPositions()[1], 1);
  EXPECT_EQ(op->GetPositions()[2], 2);
  unsetenv("OrxMULTITHREAD");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrReadOnceHooks::ForgetAll();
}

// A face without loop is bounded by its surface's limits only: every point of them is inside.
TEST_F(KyrPositionPtFaceTest, FaceWithoutLoop_PutsEveryPointInside) {
  KyrVqFace* bare =
      brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), {});
  const KyrSurParam points[4] = {{0, 0}, {100, -7}, {-3, 2}, {0.5, 0.5}};
  std::unique_ptr<KyrPositionPtFaceOperator> op(KyrCreatePositionPtFaceOperator(
      &factory_, 4, points, static_cast<KyrFace*>(bare->GetInterface())));
  ASSERT_EQ(op->Run(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(op->GetPositions()[i], -1) << i;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrPositionPtFaceTest, NullFace_RunFailsAndQueriesAnswerDefaults) {
  std::unique_ptr<KyrPositionPtFaceOperator> op(
      KyrCreatePositionPtFaceOperator(&factory_, KyrSurParam(0.5, 0.5), nullptr));
  EXPECT_EQ(op->Run(), 1);
  EXPECT_EQ(op->GetPosition(), 10);
  EXPECT_EQ(op->GetPositions(), nullptr);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
}

// The edge found at a point of the hole's side is that side; a point off the loops finds none.
TEST_F(KyrPositionPtFaceTest, FindEdgeAtPoint_FindsTheHoleSide) {
  std::unique_ptr<KyrPositionPtFaceOperatorPro> op(
      KyrCreatePositionPtFaceOperatorPro(&factory_, nullptr, 1, nullptr, face_, 1));
  KyrEdge* edge = nullptr;
  op->FindEdgeAtPoint(KyrSurParam(1.0, 1.5), face_, edge);
  KyrVqEdge* side = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 2, 0));
  EXPECT_EQ(edge, static_cast<KyrEdge*>(side->GetInterface()));
  op->FindEdgeAtPoint(KyrSurParam(0.5, 0.5), face_, edge);
  EXPECT_EQ(edge, nullptr);
}

}  // namespace
