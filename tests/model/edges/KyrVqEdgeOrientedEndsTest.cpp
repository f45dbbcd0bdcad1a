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
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
struct PairingRow {
  const char* name;
  short orientation;         // the edge's orientation against its edge curve
  KyrSubdBoolean direction;  // the sense asked for
  bool inOrder;              // (start, end) rather than (end, start)
};
void PrintTo(const PairingRow& row, std::ostream* os) { *os << row.name; }

// An edge on a line from (0, 0, 0) to (1, 0, 0), its two vertices and its end points.
class KyrVqEdgeEndsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    line_ = line;
    curve_ = factory_.CreateEdgeCurve(line);
    edge_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    start_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    end_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    edge_->SetCurve(curve_, 1);
    edge_->SetStartVertex(start_, 1);
    edge_->SetEndVertex(end_, 1);
    startPoint_ = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve_);
    endPoint_ = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve_);
    edge_->SetVerticesPointsOnEdgeCurve(startPoint_, endPoint_);
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  KyrPointOnEdgeCurve* startPoint_ = nullptr;
  KyrPointOnEdgeCurve* endPoint_ = nullptr;
};

class KyrVqEdgeOrientedEndsTest : public KyrVqEdgeEndsFixture,
                                  public ::testing::WithParamInterface<PairingRow> {};

TEST_P(KyrVqEdgeOrientedEndsTest, Pairing_InOrderWhenTheSenseIsTheEdgesOrientation) {
  const PairingRow& row = GetParam();
  edge_->SetGeometryOrientation(row.orientation);
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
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

TEST_F(KyrVqEdgeOrientedEndsTest, UndeterminedOrientationOrSense_AreRefused) {
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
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
  EXPECT_EQ(codeOf(KyrSubdBooleanTrue), 0x20006u);
}

// An intersection edge made with its orientation left to compute takes the sense that the edge
// curve gives its support curve, and its ends follow that sense: a support curve running against
// the edge curve starts at the end vertex of an edge running along it.
struct ComputedSenseRow {
  const char* name;
  short orientation;  // the edge's orientation against its edge curve
  bool reversed;      // the support curve runs against the edge curve
  KyrSubdBoolean expected;
  bool startsAtStart;  // the intersection edge's start belongs to the edge's start vertex
};
void PrintTo(const ComputedSenseRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeComputedSenseRowsTest : public KyrVqEdgeEndsFixture,
                                       public ::testing::WithParamInterface<ComputedSenseRow> {};

TEST_P(KyrVqEdgeComputedSenseRowsTest, CreateIntersectionEdge_TakesTheSupportsSense) {
  const ComputedSenseRow& row = GetParam();
  edge_->SetGeometryOrientation(row.orientation);
  KyrCurve* support = line_;
  if (row.reversed) {
    support = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
    ASSERT_TRUE(curve_->AddCurve(support, KyrMapX(-1, 1)));
  }
  ASSERT_EQ(curve_->GetOrientation(support), row.reversed ? -1 : 1);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      nullptr, support, static_cast<KyrSubdBoolean>(0), KyrSubdIntersectionEdge::kOrderUnset, 4,
      4, 4, 4);
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->GetOriVsClass(), row.expected);
  EXPECT_EQ(ie->GetStart()->GetVqVertex(), row.startsAtStart ? start_ : end_);
  EXPECT_EQ(ie->GetEnd()->GetVqVertex(), row.startsAtStart ? end_ : start_);
  EXPECT_EQ(ie->GetStart()->GetPOEC(), row.startsAtStart ? startPoint_ : endPoint_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  for (KyrSubdBoundingVertex* end : {ie->GetStart(), ie->GetEnd()})
    end->GetVqVertex()->RemoveOccurence(end, 0);
  edge_->RemoveOccurence(ie, 0);
  ie->IsolateAndDelete();
}

INSTANTIATE_TEST_SUITE_P(
    Supports, KyrVqEdgeComputedSenseRowsTest,
    ::testing::Values(
        ComputedSenseRow{"AlongAnEdgeAlongItsCurve", 1, false, KyrSubdBooleanTrue, true},
        ComputedSenseRow{"AgainstAnEdgeAlongItsCurve", 1, true, KyrSubdBooleanFalse, false},
        ComputedSenseRow{"AlongAnEdgeAgainstItsCurve", -1, false, KyrSubdBooleanTrue, false},
        ComputedSenseRow{"AgainstAnEdgeAgainstItsCurve", -1, true, KyrSubdBooleanFalse, true}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
