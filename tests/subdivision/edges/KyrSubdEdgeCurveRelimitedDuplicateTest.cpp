// The image of a part of an edge curve between two points of its support on new model cells: a
// new model edge on the edge's curve carried by a new intersection edge, two new model vertices
// on the ends' points, a confused edge on the edge curve bounded by two intersection vertices
// inside the edge; an end confused with an extremity becomes that extremity; points in the
// wrong order, at one place, off the support, or a session without body are refused.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

struct Census {
  long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  long confused = KyrOrxPoolStats::Live("KyrSubdConfusedEdge");
  long vertices = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
};

class KyrSubdEdgeCurveRelimitedDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = bricks_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    edge_ = KyrTestBrep::Loops(box_.faces[1]).front()->GetFirstEdge()->CastToEdgeCurve();
    ASSERT_NE(edge_, nullptr);
    support_ = edge_->RetrieveCurve();
    curve_ = edge_->RetrieveEdgeCurve(nullptr);
    KyrCrvParam s, e;
    ASSERT_TRUE(edge_->GetStart()->RetrievePOEC()->GetParam(support_, s));
    ASSERT_TRUE(edge_->GetEnd()->RetrievePOEC()->GetParam(support_, e));
    low_ = s.GetParam();
    high_ = e.GetParam();
  }

  // The point of the support at the fraction `f` of the way from the edge's start to its end.
  KyrPointOnEdgeCurve* At(double f) {
    return factory_.CreatePointOnEdgeCurve(support_, KyrCrvParam(low_ + f * (high_ - low_)),
                                           curve_);
  }

  KyrSubdIntersectionEdge* Run(KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b, KyrCurve* curve,
                               bool withBody = true) {
    KyrSubdIntersectionEdge* made = nullptr;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = withBody ? bricks_.Body() : nullptr;
      made = edge_->RelimitedDuplicate(a, b, curve);
    });
    return made;
  }

  KyrGeoFactory factory_;
  KyrTestBrep bricks_{factory_};
  KyrTestBrep::Solid box_;
  KyrSubdEdgeCurve* edge_ = nullptr;
  KyrCurve* support_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  double low_ = 0.0;
  double high_ = 1.0;
};

struct PartRow {
  const char* name;
  double from, to;                  // fractions of the edge
  bool startReplaced, endReplaced;  // an end that becomes the edge's extremity
};

void PrintTo(const PartRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCurveRelimitedDuplicateParts : public KyrSubdEdgeCurveRelimitedDuplicateTest,
                                                public ::testing::WithParamInterface<PartRow> {};

// The image's cells and engine objects, and where its ends stand.
TEST_P(KyrSubdEdgeCurveRelimitedDuplicateParts, NewCellsOnThePart_EndsOnThePointsOrExtremities) {
  const PartRow& row = GetParam();
  KyrPointOnEdgeCurve* a = At(row.from);
  KyrPointOnEdgeCurve* b = At(row.to);
  KyrPointOnEdgeCurve* expectedA = row.startReplaced ? edge_->GetStart()->RetrievePOEC() : a;
  KyrPointOnEdgeCurve* expectedB = row.endReplaced ? edge_->GetEnd()->RetrievePOEC() : b;
  const Census before;
  KyrSubdIntersectionEdge* image = nullptr;
  try {
    image = Run(a, b, support_);
  } catch (const KyrError& error) {
    FAIL() << "the duplication failed: " << error.GetMessageId();
  }
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(image, nullptr);
  const Census after;
  EXPECT_EQ(after.edges - before.edges, 1);
  EXPECT_EQ(after.confused - before.confused, 1);
  EXPECT_EQ(after.vertices - before.vertices, 2);

  // A new model edge on the edge's curve, other than the edge's own.
  auto* model = dynamic_cast<KyrVqEdge*>(image->GetClass());
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model, edge_->GetClass());
  EXPECT_EQ(model->GetCurve(), curve_);
  EXPECT_EQ(image->GetOriVsClass(), edge_->GetOriVsClass());

  // Its ends at the two points, on new model vertices whose macro points hold them.
  const KyrPointOnEdgeCurve* expected[2] = {expectedA, expectedB};
  KyrSubdVertex* ends[2] = {image->GetStart(), image->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "start" : "end");
    ASSERT_NE(ends[k], nullptr);
    EXPECT_EQ(ends[k]->RetrievePOEC()->GetMathPoint().DistanceTo(expected[k]->GetMathPoint()), 0.0);
    KyrVqVertex* vertex = ends[k]->GetVqVertex();
    ASSERT_NE(vertex, nullptr);
    EXPECT_NE(vertex, edge_->GetStart()->GetVqVertex());
    EXPECT_NE(vertex, edge_->GetEnd()->GetVqVertex());
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    ASSERT_NE(macro, nullptr);
    bool holds = false;
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
      holds = holds || macro->GetPoint(i) == expected[k];
    EXPECT_TRUE(holds);
  }

  // The confused edge lies on the edge curve, bounded at the two points.
  KyrSubdConfusedEdge* confused =
      image->GetConfusedEdge() ? image->GetConfusedEdge()->CastToConfusedEdge() : nullptr;
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetContainer(), edge_);
  EXPECT_EQ(
      confused->GetStart()->RetrievePOEC()->GetMathPoint().DistanceTo(expectedA->GetMathPoint()),
      0.0);
  EXPECT_EQ(
      confused->GetEnd()->RetrievePOEC()->GetMathPoint().DistanceTo(expectedB->GetMathPoint()),
      0.0);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdEdgeCurveRelimitedDuplicateParts,
                         ::testing::Values(PartRow{"inside", 0.25, 0.75, false, false},
                                           PartRow{"from the start", 0.0, 0.5, true, false},
                                           PartRow{"to the end within the resolution", 0.5,
                                                   1.0 - 1e-9, false, true},
                                           PartRow{"the whole edge", 1e-9, 1.0, true, true}),
                         [](const ::testing::TestParamInfo<PartRow>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

// What is refused, and that nothing of the image stays behind.
TEST_F(KyrSubdEdgeCurveRelimitedDuplicateTest, RefusedArguments_InternalErrorAndNothingMade) {
  KyrCurve* other = factory_.CreateLine(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"no first point", [&] { Run(nullptr, At(0.5), support_); }},
      {"points in decreasing order", [&] { Run(At(0.75), At(0.25), support_); }},
      {"points at one place", [&] { Run(At(0.5), At(0.5 + 1e-9), support_); }},
      {"a curve other than the support", [&] { Run(At(0.25), At(0.75), other); }},
      {"a session without body", [&] { Run(At(0.25), At(0.75), support_, false); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Census before;
    bool internal = false;
    try {
      row.call();
    } catch (const KyrSubdInternalError&) {
      internal = true;
    }
    EXPECT_TRUE(internal);
    const Census after;
    EXPECT_EQ(after.edges, before.edges);
    EXPECT_EQ(after.confused, before.confused);
    EXPECT_EQ(after.vertices, before.vertices);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
