// Projection of an engine vertex onto an engine edge, on the edge (0,0,0)-(1,0,0) of the unit
// square z = 0: a vertex already on the edge's own edge curve gives an intersection vertex on
// that very point; any other one is deposited at the nearest point of the edge. A multi-confused
// vertex makes every vertex of the result array multi-confused.

#include <gtest/gtest.h>

#include <ostream>

#include "../edges/KyrSubdEdgeTestSession.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// Where the projected vertex stands.
enum class Source {
  kOwnCurve,    // at the edge's start, on a point of the edge's own edge curve
  kOtherCurve,  // at the edge's end, on a point of the next edge's edge curve
  kPlainPoint,  // on a cartesian point at (0.25, 0, 0), held by nothing
};

struct ProjectOnEdgeRow {
  const char* name;
  Source source;
  bool multiConfused;  // the projected vertex is multi-confused
  bool priorResult;    // the result array already holds a vertex before the call
};
void PrintTo(const ProjectOnEdgeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVertexProjectOnEdge : public ::testing::TestWithParam<ProjectOnEdgeRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* face =
        brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    edge_ = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  }
  void TearDown() override { SetFactory(nullptr); }

  // The bounding vertex of the edge between `from` and `to` that stands at `from`.
  KyrSubdBoundingVertex* EndAt(const KyrMathPoint& from, const KyrMathPoint& to) {
    auto* edge = static_cast<KyrSubdBoundingEdge*>(
        static_cast<KyrSubdOccurence*>(brep_.Edge(from, to)->GetOccurences()[0]));
    return brep_.RunsFrom(from, to) ? edge->GetStart() : edge->GetEnd();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdBoundingEdge* edge_ = nullptr;
};

}  // namespace

TEST_P(KyrSubdVertexProjectOnEdge, OwnCurveOrDeposit_MultiConfusionSpreadsToTheResults) {
  const ProjectOnEdgeRow& row = GetParam();
  // An intersection vertex answers its point on an edge curve only while a vertex or an edge
  // holds it: the sources on curves are held by the bounding vertex whose point they share.
  KyrSubdBoundingVertex* holder = nullptr;
  KyrMathPoint at(0.25, 0, 0);
  KyrSubdIntersectionVertex* source = nullptr;
  if (row.source == Source::kPlainPoint) {
    source =
        KyrSubdIntersectionVertex::CreateOnPoint(factory_.CreateCartesianPoint(at), nullptr, 9);
  } else {
    at = row.source == Source::kOwnCurve ? KyrMathPoint(0, 0, 0) : KyrMathPoint(1, 0, 0);
    holder = row.source == Source::kOwnCurve ? EndAt(at, KyrMathPoint(1, 0, 0))
                                             : EndAt(at, KyrMathPoint(1, 1, 0));
    ASSERT_NE(holder->GetPOEC(), nullptr);
    source = KyrSubdIntersectionVertex::Create(holder->GetPOEC(), nullptr, 9);
    holder->LinkIsoDimContent(source, 0);
  }
  ASSERT_NE(source, nullptr);
  KyrPointOnEdgeCurve* sourcePoint = holder ? holder->GetPOEC() : nullptr;
  KyrVqVertex* model = brep_.Vertex(at);
  source->SetClass(model);
  if (row.multiConfused) source->SetMultiConfused(KyrSubdBooleanTrue);
  KyrSubdArrayOccurenceP results;
  if (row.priorResult)
    results.Add(KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreateCartesianPoint(KyrMathPoint(0.75, 0, 0)), nullptr, 9));

  RunInConfiguredSession([&] {
    source->IsProjectedXYZOnParametricEdge(edge_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, results);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), row.priorResult ? 2 : 1);
  auto* made = static_cast<KyrSubdIntersectionVertex*>(results[results.GetCount() - 1]);
  ASSERT_NE(made->CastToIntersectionVertex(), nullptr);
  ASSERT_NE(made->GetSupportPoint(), nullptr);
  // On the own curve the vertex is made on the source's very point, and standing on the edge's
  // start it cuts it there (kind 1); anywhere else a new point of the edge's curve is made at the
  // nearest place.
  EXPECT_EQ(made->GetSupportPoint() == sourcePoint, row.source == Source::kOwnCurve);
  if (row.source == Source::kOwnCurve) {
    EXPECT_EQ(made->GetCuttingKind(), 1);
  }
  EXPECT_NEAR(made->GetSupportPoint()->GetMathPoint().DistanceTo(at), 0.0, 1e-9);
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* vertex = static_cast<KyrSubdIntersectionVertex*>(results[i]);
    EXPECT_EQ(vertex->IsMultiConfused(),
              row.multiConfused ? KyrSubdBooleanTrue : KyrSubdBooleanFalse)
        << i;
  }

  for (int i = 0; i < results.GetCount(); ++i) {
    auto* vertex = static_cast<KyrSubdIntersectionVertex*>(results[i]);
    if (vertex->GetContainer()) vertex->RemoveFromContainer();
    if (KyrVqVertex* owner = vertex->GetVqVertex()) owner->RemoveOccurence(vertex, 0);
    vertex->Isolate();
    delete vertex;
  }
  model->RemoveOccurence(source, 0);
  if (holder) holder->UnlinkIsoDimContent(source, 0);
  source->Isolate();
  delete source;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdVertexProjectOnEdge,
    ::testing::Values(ProjectOnEdgeRow{"OwnCurve_MadeOnThePoint", Source::kOwnCurve, false, false},
                      ProjectOnEdgeRow{"OtherCurve_Deposited", Source::kOtherCurve, false, false},
                      ProjectOnEdgeRow{"PlainPoint_Deposited", Source::kPlainPoint, false, false},
                      ProjectOnEdgeRow{"OwnCurveMultiConfused_ResultMarked", Source::kOwnCurve,
                                       true, false},
                      ProjectOnEdgeRow{"OtherCurveMultiConfused_EveryResultMarked",
                                       Source::kOtherCurve, true, true},
                      ProjectOnEdgeRow{"PlainPointMultiConfused_EveryResultMarked",
                                       Source::kPlainPoint, true, true},
                      ProjectOnEdgeRow{"NotMultiConfused_PriorResultUntouched", Source::kPlainPoint,
                                       false, true}),
    [](const ::testing::TestParamInfo<ProjectOnEdgeRow>& info) { return info.param.name; });
