// The sharpness an edge curve stores for ordered pairs of its p-curves: one value per ordered
// pair, replaced when set again, counted per edge curve, and gone once the edge curve is
// cleared, so that a later object at the same place inherits nothing.

#include <gtest/gtest.h>

#include "KyrEdgeCurveFixture.h"
#include "KyrEdgeCurveSharpness.h"
#include "KyrOrxnull.h"

using KyrEdgeCurveSharpnessTest = KyrCubeEdgeFixture;

TEST_F(KyrEdgeCurveSharpnessTest, OrderedPairs_ReplacedCountedAndForgottenOnClear) {
  KyrEdgeCurve* other = factory_.CreateEdgeCurve(line_);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edgeCurve_, onBottom_, onFront_, 2, 0));
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edgeCurve_, onFront_, onBottom_, 1, -1));
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(other, onBottom_, onFront_, 1, 1));
  struct Row {
    const KyrEdgeCurve* curve;
    const KyrOrxObject* first;
    const KyrOrxObject* second;
    bool found;
    short continuity;
    short convexity;
  };
  const auto check = [](const Row& row) {
    short continuity = 9, convexity = 9;
    EXPECT_EQ(KyrEdgeCurveGetSharpness(row.curve, row.first, row.second, continuity, convexity),
              row.found);
    EXPECT_EQ(continuity, row.found ? row.continuity : 9);
    EXPECT_EQ(convexity, row.found ? row.convexity : 9);
  };
  for (const Row& row : {Row{edgeCurve_, onBottom_, onFront_, true, 2, 0},
                         Row{edgeCurve_, onFront_, onBottom_, true, 1, -1},
                         Row{other, onBottom_, onFront_, true, 1, 1},
                         Row{other, onFront_, onBottom_, false, 0, 0},
                         Row{edgeCurve_, onBottom_, onBottom_, false, 0, 0},
                         Row{nullptr, onBottom_, onFront_, false, 0, 0}})
    check(row);
  EXPECT_EQ(KyrEdgeCurveCountSharpness(edgeCurve_), 2);
  ASSERT_TRUE(KyrEdgeCurveSetSharpness(edgeCurve_, onBottom_, onFront_, 1, 1));
  check(Row{edgeCurve_, onBottom_, onFront_, true, 1, 1});
  EXPECT_EQ(KyrEdgeCurveCountSharpness(edgeCurve_), 2);

  edgeCurve_->Clear();
  EXPECT_EQ(KyrEdgeCurveCountSharpness(edgeCurve_), 0);
  check(Row{edgeCurve_, onFront_, onBottom_, false, 0, 0});
  EXPECT_EQ(KyrEdgeCurveCountSharpness(other), 1);

  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(KyrEdgeCurveSetSharpness(other, nullptr, onFront_, 2, 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrEdgeCurveCountSharpness(other), 1);
}
