// The ends of an edge taken in a sense on its edge curve: in the edge's own order when the sense
// is the edge's orientation against the curve, crosswise when it is the opposite; an edge whose
// orientation is undetermined cannot be paired.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
// One combination of orientation and sense. The order is kept when 1 meets True or -1 meets False,
// and crossed in the two mixed cases, so the four rows cover the whole table.
struct PairingRow {
  const char* name;
  short orientation;         // the edge's orientation against its edge curve
  KyrSubdBoolean direction;  // the sense asked for
  bool inOrder;              // (start, end) rather than (end, start)
};
void PrintTo(const PairingRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeOrientedEndsTest : public ::testing::TestWithParam<PairingRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    // The line runs from the start towards the end of the edge, and the two points are set at its
    // parameters 0 and 1.
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line);
    edge_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    start_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    end_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    edge_->SetCurve(curve_, 1);
    edge_->SetStartVertex(start_, 1);
    edge_->SetEndVertex(end_, 1);
    startPoint_ = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve_);
    endPoint_ = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve_);
    // Points and vertices are given separately, so a pairing could swap one kind and forget the
    // other. The test therefore checks both arrays.
    edge_->SetVerticesPointsOnEdgeCurve(startPoint_, endPoint_);
  }

  KyrGeoFactory factory_;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  KyrPointOnEdgeCurve* startPoint_ = nullptr;
  KyrPointOnEdgeCurve* endPoint_ = nullptr;
};

TEST_P(KyrVqEdgeOrientedEndsTest, Pairing_InOrderWhenTheSenseIsTheEdgesOrientation) {
  const PairingRow& row = GetParam();
  // Set after SetUp, so the row's orientation is the one in force when the ends are paired.
  edge_->SetGeometryOrientation(row.orientation);
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  // For orientation -1 and sense True the arrays must come back as {endPoint_, startPoint_} and
  // {end_, start_}.
  edge_->GetOrientedPoecsAndVertices(row.direction, points, vertices);
  EXPECT_EQ(points[0], row.inOrder ? startPoint_ : endPoint_);
  EXPECT_EQ(points[1], row.inOrder ? endPoint_ : startPoint_);
  EXPECT_EQ(vertices[0], row.inOrder ? start_ : end_);
  EXPECT_EQ(vertices[1], row.inOrder ? end_ : start_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Senses, KyrVqEdgeOrientedEndsTest,
    ::testing::Values(PairingRow{"AlongAnEdgeAlongItsCurve", 1, KyrSubdBooleanTrue, true},
                      PairingRow{"AgainstAnEdgeAlongItsCurve", 1, KyrSubdBooleanFalse, false},
                      PairingRow{"AlongAnEdgeAgainstItsCurve", -1, KyrSubdBooleanTrue, false},
                      PairingRow{"AgainstAnEdgeAgainstItsCurve", -1, KyrSubdBooleanFalse, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A TEST_F on a parametrised fixture runs once and has no parameter, so GetParam must not be
// called here or in SetUp.
TEST_F(KyrVqEdgeOrientedEndsTest, UndeterminedOrientationOrSense_AreRefused) {
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  // Turns the refusal into a number that can be compared: the identifier of the error, or 0 when
  // the call returns normally. Exceptions of another type pass through to the test framework.
  auto codeOf = [&](KyrSubdBoolean direction) {
    try {
      edge_->GetOrientedPoecsAndVertices(direction, points, vertices);
    } catch (const KyrSubdInternalError& e) {
      return e.GetId();
    }
    return 0u;
  };
  EXPECT_EQ(codeOf(KyrSubdBooleanUnset), 0x20006u);
  edge_->SetGeometryOrientation(2);
  // True is a sense the rows above accept, so this refusal can only come from the orientation 2.
  EXPECT_EQ(codeOf(KyrSubdBooleanTrue), 0x20006u);
}
}  // namespace
