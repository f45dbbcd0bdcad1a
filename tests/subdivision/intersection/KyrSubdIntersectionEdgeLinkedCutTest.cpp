// The cut of a linked pair of intersection edges when only one edge of the pair carries the
// cutting vertices (the face it lies in cut it, the other face did not cut its link yet): the
// link is cut at the same places, and the pieces pair up one to one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIntersectionEdgeLinkedCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // An intersection edge on the model edge, from its start to its end in the sense of
  // `orientation` against it.
  KyrSubdIntersectionEdge* Edge(KyrSubdBoolean orientation) {
    return KyrSubdIntersectionTest::OnModel(new KyrSubdIntersectionEdge(), model_, orientation);
  }
  // A cutting vertex of `edge` on a new model vertex at `x` along the model edge; answers the
  // model vertex.
  KyrVqVertex* Cutting(KyrSubdEdge* edge, double x) {
    auto* cutting = new KyrSubdIntersectionVertex();
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(x, 0, 0));
    cutting->SetClass(vertex);
    KyrEdgeCurve* curve = model_->GetCurve();
    cutting->SetSupportPoint(KyrSubdEdge::BuildPOEC(curve, curve->GetCurve(1), KyrCrvParam(x)));
    cutting->SetPositions(4, 4, 4, 4);
    cutting->SetCuttingKind(7);
    edge->LinkLowerDimContent(cutting, 0);
    return vertex;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

struct Row {
  const char* name;
  KyrSubdBoolean linkedOrientation;
  std::vector<double> cuts;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class KyrSubdIntersectionEdgeLinkedCutRows : public KyrSubdIntersectionEdgeLinkedCutTest,
                                             public ::testing::WithParamInterface<Row> {};

// The link carries no vertex: it takes the edge's and is cut with it. Each piece of the edge is
// linked to the piece of the link over the same stretch of the model edge (head to tail when the
// two run against each other), on the same model vertices.
TEST_P(KyrSubdIntersectionEdgeLinkedCutRows, TheLinkIsCutWhereTheEdgeIs) {
  const Row& row = GetParam();
  KyrSubdIntersectionEdge* edge = Edge(KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* linked = Edge(row.linkedOrientation);
  edge->SetInter(linked);
  linked->SetInter(edge);
  KyrVqVertex *start = nullptr, *end = nullptr;
  model_->GetVerticesImpl(&start, &end);
  std::vector<KyrVqVertex*> along{start};
  for (double x : row.cuts) along.push_back(Cutting(edge, x));
  along.push_back(end);
  ASSERT_EQ(linked->GetLowerDimContentsCount(), 0);
  KyrSubdArrayOccurenceP pieces;
  std::string stop = RunStopOf([&] {
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      EXPECT_EQ(edge->EdgeDisconnectInterior(pieces, nullptr, nullptr), KyrSubdStatusReplaced);
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  const int n = pieces.GetCount();
  ASSERT_EQ(n, static_cast<int>(row.cuts.size()) + 1);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i);
    KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->GetStart() && piece->GetEnd());
    EXPECT_EQ(piece->GetStart()->GetVqVertex(), along[i]);
    EXPECT_EQ(piece->GetEnd()->GetVqVertex(), along[i + 1]);
    KyrSubdIntersectionEdge* partner = piece->GetInter();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->GetInter(), piece);
    EXPECT_NE(partner->GetVqEdge(), nullptr);
    const bool along1 = row.linkedOrientation == KyrSubdBooleanTrue;
    KyrSubdBoundingVertex* first = along1 ? partner->GetStart() : partner->GetEnd();
    KyrSubdBoundingVertex* last = along1 ? partner->GetEnd() : partner->GetStart();
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->GetVqVertex(), piece->GetStart()->GetVqVertex());
    EXPECT_EQ(last->GetVqVertex(), piece->GetEnd()->GetVqVertex());
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneOrTwoCuts, KyrSubdIntersectionEdgeLinkedCutRows,
    ::testing::Values(Row{"one cut, link along", KyrSubdBooleanTrue, {4.0}},
                      Row{"one cut, link against", KyrSubdBooleanFalse, {4.0}},
                      Row{"two cuts, link along", KyrSubdBooleanTrue, {2.5, 7.5}},
                      Row{"two cuts, link against", KyrSubdBooleanFalse, {2.5, 7.5}}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name = info.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

}  // namespace
