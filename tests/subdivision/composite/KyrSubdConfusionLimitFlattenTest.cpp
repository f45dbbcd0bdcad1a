// The refusals of a limit edge laid onto another intersection edge, and the steps it cannot
// take yet.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdConfusionLimitFlattenTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* e : {&limit_, &inter_}) {
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
    limit_.SetInter(nullptr);
    twin_.SetInter(nullptr);
    inter_.SetConfusedEdge(nullptr);
    if (limit_.GetConfusionLimit(0) == edge_) limit_.DetachConfusionLimit(0);
    KyrSubdOccurence* dead = edge_;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    ForgetOwedMembersMet();
  }
  KyrSubdConfusionLimitEdge* edge_ = new KyrSubdConfusionLimitEdge;
  KyrSubdIntersectionEdge limit_, twin_, inter_;
  KyrSubdConfusedEdge confused_;
  KyrSubdBoundingVertex limitStart_, limitEnd_, interStart_, interEnd_;
};

// Every missing object is refused before anything moves, with or without a twin of the limit
// (a loop's duplication makes limits without twin) and with either mode.
TEST_F(KyrSubdConfusionLimitFlattenTest, RefusesMissingObjectsBeforeAnythingMoves) {
  const KyrSubdBoolean F = KyrSubdBooleanFalse, T = KyrSubdBooleanTrue;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_->Flatten(&inter_, F); }), kAbort)
      << "no limit";
  limit_.LinkConfusionLimit(0, edge_);
  ASSERT_EQ(edge_->GetLimit(), &limit_);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_->Flatten(nullptr, F); }), kAbort)
      << "no intersection edge to lay onto";
  for (KyrSubdBoolean mode : {F, T}) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_->Flatten(&inter_, mode); }), kAbort)
        << "a limit without twin, nothing on inter";
    EXPECT_TRUE(NoOwedMemberMet());
  }

  limit_.SetInter(&twin_);
  ASSERT_EQ(limit_.GetInter(), &twin_);
  struct Case {
    const char* what;
    KyrSubdEdge* confused;
    KyrSubdBoolean mode;
  };
  const Case cases[] = {
      {"no confused edge on the intersection edge", nullptr, F},
      {"ends missing", &confused_, F},
      {"an unset mode", &confused_, KyrSubdBooleanUnset},
      {"ends missing, TRUE", &confused_, T},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inter_.SetConfusedEdge(c.confused);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_->Flatten(&inter_, c.mode); }), kAbort);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge_->GetLimit(), &limit_) << "the limit stays";
    EXPECT_EQ(limit_.GetConfusionLimit(0), edge_);
  }

  // With every object present, an end of the intersection edge without twin data cannot
  // receive the twin of the limit's end: a broken link, refused before anything moves.
  limit_.LinkStart(&limitStart_);
  limit_.LinkEnd(&limitEnd_);
  inter_.LinkStart(&interStart_);
  inter_.LinkEnd(&interEnd_);
  inter_.SetConfusedEdge(&confused_);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_->Flatten(&inter_, F); }), 0x2000cu);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(edge_->GetLimit(), &limit_);
  EXPECT_EQ(inter_.GetConfusionLimit(0), nullptr);
}

}  // namespace
