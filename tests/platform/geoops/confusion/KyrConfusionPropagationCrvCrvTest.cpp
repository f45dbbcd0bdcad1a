// Confusion propagation of two straight edges from a common point: along one line up to the
// nearer end, diverging slowly until they part by the tolerance, leaving in opposite senses or
// at a right angle (no propagation), and starting apart (no confusion); the parameter mapping.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrConfusionPropagationCrvCrv.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMathSetOfPointsND.h"

namespace {

// Edge 1 runs from (0, 0, 0) to (2, 0, 0), edge 2 from b0 to b1; both propagate from their
// start towards their end. `end` is where the confusion ends (on both); `firstEnds` when the
// ends are the edges' own start points, `secondEnd1` when the end on edge 1 is its end point.
struct PropagationRow {
  const char* name;
  KyrMathPoint b0, b1;
  bool confused;
  KyrMathPoint end;
  bool firstEnds;
  bool secondEnd1;
};

void PrintTo(const PropagationRow& row, std::ostream* os) { *os << row.name; }

class KyrConfusionPropagationTest : public ::testing::TestWithParam<PropagationRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrConfusionPropagationTest, Propagation_EndsWhereTheEdgesPart) {
  const PropagationRow& row = GetParam();
  const KyrTestSegment e1 = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment e2 = MakeSegment(factory_, row.b0, row.b1);
  KyrMathSetOfPointsND mapping(2);
  KyrConfusionPropagationCrvCrv* op =
      KyrCreateConfusionPropagation(&factory_, nullptr, e1.start, e1.end, e1.line, e2.start, e2.end,
                                    e2.line, factory_.GetResolution());
  op->FillParamMapping(&mapping);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetConfusion(), row.confused);
  KyrPointOnEdgeCurve* end1 = op->GetConfusionEndOnCurve(e1.edgeCurve);
  KyrPointOnEdgeCurve* end2 = op->GetConfusionEndOnCurve(e2.edgeCurve);
  KyrPointOnEdgeCurve* projected1 = op->GetConfusionProjectionEndOnCurve(e1.edgeCurve);
  KyrPointOnEdgeCurve* projected2 = op->GetConfusionProjectionEndOnCurve(e2.edgeCurve);
  if (!row.confused) {
    EXPECT_TRUE(!end1 && !end2 && !projected1 && !projected2);
    EXPECT_EQ(mapping.GetNumberOfPoints(), 0);
  } else {
    ASSERT_TRUE(end1 && end2 && projected1 && projected2);
    EXPECT_EQ(end1->GetEdgeCurve(), e1.edgeCurve);
    EXPECT_EQ(end2->GetEdgeCurve(), e2.edgeCurve);
    ExpectNearPoint(end1->GetMathPoint(), row.end, 1e-5);
    ExpectNearPoint(end2->GetMathPoint(), row.end, 1e-3);
    ExpectNearPoint(projected1->GetMathPoint(), row.end, 1e-3);
    ExpectNearPoint(projected2->GetMathPoint(), row.end, 1e-3);
    if (row.firstEnds) {
      EXPECT_EQ(end1, e1.start);
      EXPECT_EQ(end2, e2.start);
      EXPECT_EQ(projected1, e1.start);
    }
    if (row.secondEnd1) {
      EXPECT_EQ(end1, e1.end);
    }
    ASSERT_EQ(mapping.GetNumberOfPoints(), 2);
    EXPECT_NEAR(mapping.GetCoord(2, 1), row.end.GetX() / 2.0, 1e-5);
  }
  RemoveConfusionPropagation(op);
}

const PropagationRow kPropagationRows[] = {
    {"AlongOneLineUpToTheNearerEnd", {0, 0, 0}, {3, 0, 0}, true, {2, 0, 0}, false, true},
    {"AlongOneLineToTheSameEnd", {0, 0, 0}, {2, 0, 0}, true, {2, 0, 0}, false, true},
    // At a slope of 1/1000 the edges part by the resolution after a length of about 1.
    {"DivergingSlowly", {0, 0, 0}, {2, 0.002, 0}, true, {1, 0, 0}, false, false},
    {"StartingWithinTheResolution", {0, 5e-4, 0}, {3, 5e-4, 0}, true, {2, 0, 0}, false, true},
    {"LeavingInOppositeSenses", {0, 0, 0}, {-2, 0, 0}, true, {0, 0, 0}, true, false},
    {"LeavingAtARightAngle", {0, 0, 0}, {0, 2, 0}, true, {0, 0, 0}, true, false},
    {"StartingApart", {0, 0.01, 0}, {2, 0.01, 0}, false, {0, 0, 0}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrConfusionPropagationTest, ::testing::ValuesIn(kPropagationRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrConfusionPropagationRulesTest, BadArguments_AreRefused) {
  KyrGeoFactory factory;
  const KyrTestSegment e1 = MakeSegment(factory, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment e2 = MakeSegment(factory, {0, 0, 0}, {0, 2, 0});
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateConfusionPropagation(&factory, nullptr, e1.start, e1.end, e2.line, e2.start,
                                            e2.end, e2.line, 0.001);
            }),
            KyrGeoOperatorsError::kBadArgument);
  KyrConfusionPropagationCrvCrv* op = KyrCreateConfusionPropagation(
      &factory, nullptr, e1.start, e1.end, e1.line, e2.start, e2.end, e2.line, 0.001);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetConfusion(); }), KyrGeoOperatorsError::kNotRun);
  KyrMathSetOfPointsND wrong(3);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->FillParamMapping(&wrong); }),
            KyrGeoOperatorsError::kBadArgument);
  ASSERT_EQ(op->Run(), 0);
  const KyrTestSegment other = MakeSegment(factory, {0, 0, 1}, {1, 0, 1});
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetConfusionEndOnCurve(other.edgeCurve); }),
            KyrGeoOperatorsError::kBadArgument);
  RemoveConfusionPropagation(op);
  RemoveConfusionPropagation(nullptr);
}

}  // namespace
