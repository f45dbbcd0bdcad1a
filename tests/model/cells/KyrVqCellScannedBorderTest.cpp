// The scanned answers of the cell base in a body: how many cells a cell bounds (a cell bounded
// on both sides counting twice when asked), and the border test when a body is given, with the
// side decoded from the one path found, or 2 when two paths are found.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::Itf;
using KyrTestModel::Make;

/// A body, an open edge from `a` to `b` and a closed edge on `a`, both active in the body.
class KyrVqCellScannedBorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    body_ = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    body_->EnsureInverseCache(body_, "Test", 0);
    a_ = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    b_ = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    lone_ = Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    open_ = NewEdge(a_, b_);
    closed_ = NewEdge(a_, a_);
    lone_->SetUpwardLinksComputedForBody(body_);
  }
  KyrVqEdge* NewEdge(KyrVqVertex* start, KyrVqVertex* end) {
    KyrVqEdge* edge = Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    edge->EnsureInverseCache(body_, "Test", 0);
    return edge;
  }
  KyrBody* Body() { return static_cast<KyrBody*>(body_->GetInterface()); }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
  KyrVqVertex* a_ = nullptr;
  KyrVqVertex* b_ = nullptr;
  KyrVqVertex* lone_ = nullptr;
  KyrVqEdge* open_ = nullptr;
  KyrVqEdge* closed_ = nullptr;
};

TEST_F(KyrVqCellScannedBorderTest, GetNbBoundedCells_CountsDistinctEdgesAndTwiceAClosedOneInMode1) {
  ASSERT_TRUE(a_->HasUpwardLinksInContextOfBody(body_));
  EXPECT_EQ(a_->GetNbBoundedCells(Body(), 0), 2u);
  EXPECT_EQ(b_->GetNbBoundedCells(Body(), 0), 1u);
  EXPECT_EQ(b_->GetNbBoundedCells(Body(), 1), 1u);
  EXPECT_EQ(lone_->GetNbBoundedCells(Body(), 0), 0u);
  EXPECT_EQ(open_->GetNbBoundedCells(Body(), 0), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCellScannedBorderTest, GetNbBoundedCells_Mode1CountsAClosedEdgeOnItsMatterSide) {
  // The closed edge's matter side for its vertex is told by the edge's start end (1), so it
  // counts once more only when that side is 2.
  EXPECT_EQ(a_->GetMatterSide(Itf(closed_)), 1);
  EXPECT_EQ(a_->GetNbBoundedCells(Body(), 1), 2u);
}

struct BorderCase {
  const char* name;
  int vertex;  // 0 a, 1 b, 2 lone
  int edge;    // 0 open, 1 closed
  bool onBorder;
  short side;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const BorderCase& row, std::ostream* os) { *os << row.name; }

class KyrVqCellScannedBorderPathTest : public KyrVqCellScannedBorderTest,
                                public ::testing::WithParamInterface<BorderCase> {};

TEST_P(KyrVqCellScannedBorderPathTest, IsOnBorderInABody_DecodesTheOnePathOrAnswersTwo) {
  KyrVqVertex* vertices[] = {a_, b_, lone_};
  KyrVqEdge* edges[] = {open_, closed_};
  short side = 0;
  EXPECT_EQ(vertices[GetParam().vertex]->IsOnBorder(Itf(edges[GetParam().edge]), &side, nullptr, Body()),
            GetParam().onBorder);
  EXPECT_EQ(side, GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Paths, KyrVqCellScannedBorderPathTest,
                         ::testing::Values(BorderCase{"StartOfOpenEdge", 0, 0, true, 1},
                                           BorderCase{"EndOfOpenEdge", 1, 0, true, -1},
                                           BorderCase{"BothEndsOfClosedEdge", 0, 1, true, 2},
                                           BorderCase{"NotOnClosedEdge", 1, 1, false, 2},
                                           BorderCase{"LoneVertex", 2, 0, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqCellScannedBorderTest, IsOnBorder_OtherBodyContextAnswersFalseWithoutScanning) {
  KyrVqBody* other = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  short side = 0;
  EXPECT_FALSE(a_->IsOnBorder(Itf(open_), &side, nullptr, static_cast<KyrBody*>(other->GetInterface())));
  EXPECT_EQ(side, 2);
}
}  // namespace
