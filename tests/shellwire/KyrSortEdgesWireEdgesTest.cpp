// The ordering of the edges at a vertex on wire edges of chosen geometry: an edge whose tangent
// is shorter than the resolution sorts by zero vectors, edges tangent at the vertex are told
// apart by their curvature vectors, and a closed edge is listed once.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSortEdges.h"
#include "KyrTestBrep.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "traversal/KyrTestArcEdge.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
KyrVertex* Itf(KyrVqVertex* vertex) { return static_cast<KyrVertex*>(vertex->GetInterface()); }

/// A configuration held for the test.
class Configuration {
 public:
  Configuration() : configuration_(new KyrSoftwareConfiguration()) {}
  ~Configuration() { configuration_->Release(); }
  KyrSoftwareConfiguration* Get() const { return configuration_; }

 private:
  KyrSoftwareConfiguration* configuration_;
};

/// The only edge of a new wire of the fixture's body (located 3): it runs on `curve` from its
/// parameter `t0` to `t1`, its edge curve reading the curve through `map` (edge-curve parameter
/// to the curve's), between the fixture's vertices at the two points.
KyrVqEdge* MakeWireEdge(KyrTestBrep& brep, KyrGeoFactory& factory, KyrCurve* curve, double t0,
                        double t1, const KyrMapX& map = KyrMapX()) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  KyrEdgeCurve* edgeCurve = factory.CreateEdgeCurve(curve, map);
  edge->SetCurve(edgeCurve, 1);
  KyrVqVertex* start = brep.Vertex(curve->EvalPoint(KyrCrvParam(t0)));
  KyrVqVertex* end = brep.Vertex(curve->EvalPoint(KyrCrvParam(t1)));
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t0), edgeCurve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t1), edgeCurve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(edge, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return edge;
}

/// A straight wire edge from `from` to `to` (line parameter 0 to 1).
KyrVqEdge* MakeStraightEdge(KyrTestBrep& brep, KyrGeoFactory& factory, const KyrMathPoint& from,
                            const KyrMathPoint& to) {
  return MakeWireEdge(brep, factory, factory.CreateLine(from, to), 0.0, 1.0);
}

/// Moves the whole body of `brep` in place by `transformation`.
void MoveModel(KyrTestBrep& brep, const KyrMathTransformation& transformation) {
  KyrTransfoManager manager(transformation, nullptr, KyrTransfoManager::kMoveType, nullptr);
  manager.Add(brep.Body()->GetInterface());
  manager.Run();
}

/// The sort at the fixture's vertex at `position`, asserting that it met no null report.
std::unique_ptr<KyrSortEdges> SortAt(const Configuration& configuration, KyrTestBrep& brep,
                                     const KyrMathPoint& position) {
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(brep.Vertex(position))));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  return sort;
}

struct SlowEdgeCase {
  const char* name;
  KyrMathVector direction;  // where the slow edge goes from the origin
};

void PrintTo(const SlowEdgeCase& c, std::ostream* os) { *os << c.name; }

class KyrSortEdgesSlowEdgeTest : public ::testing::TestWithParam<SlowEdgeCase> {};

// At the origin, straight edges leave along x and y; a third edge, whose edge curve runs so
// slowly that its tangent there is shorter than the resolution, has zero tangent and curvature
// vectors: where it goes does not matter, it takes the same rank and the two others keep their
// order.
TEST_P(KyrSortEdgesSlowEdgeTest, TangentBelowResolution_SortsByZeroVectorsWhereverItGoes) {
  auto build = [](KyrTestBrep& brep, KyrGeoFactory& factory, const KyrMathVector& direction,
                  std::vector<KyrVqEdge*>& edges) {
    const KyrMathPoint o(0, 0, 0);
    edges.push_back(MakeStraightEdge(brep, factory, o, KyrMathPoint(1, 0, 0)));
    edges.push_back(MakeStraightEdge(brep, factory, o, KyrMathPoint(0, 1, 0)));
    // The line runs from the origin to `direction` over [0, 1]; its edge curve takes 1e4 units
    // of parameter for it: a derivative of 1e-4 times the length, below the resolution 1e-3.
    KyrLine* line = factory.CreateLine(o, o + direction);
    edges.push_back(MakeWireEdge(brep, factory, line, 0.0, 1.0, KyrMapX(1e-4, 0.0)));
  };
  Configuration configuration;
  KyrGeoFactory referenceFactory;
  KyrTestBrep reference(referenceFactory);
  std::vector<KyrVqEdge*> referenceEdges;
  build(reference, referenceFactory, KyrMathVector(0, 0, 1), referenceEdges);
  std::unique_ptr<KyrSortEdges> expected = SortAt(configuration, reference, KyrMathPoint(0, 0, 0));
  ASSERT_EQ(expected->GetNbEdges(), 3);

  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  std::vector<KyrVqEdge*> edges;
  build(brep, factory, GetParam().direction, edges);
  std::unique_ptr<KyrSortEdges> sort = SortAt(configuration, brep, KyrMathPoint(0, 0, 0));
  ASSERT_EQ(sort->GetNbEdges(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sort->GetRank(Itf(edges[i])), expected->GetRank(Itf(referenceEdges[i]))) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, KyrSortEdgesSlowEdgeTest,
                         ::testing::Values(SlowEdgeCase{"AlongZ", KyrMathVector(0, 0, 1)},
                                           SlowEdgeCase{"AgainstZ", KyrMathVector(0, 0, -1)},
                                           SlowEdgeCase{"AgainstX", KyrMathVector(-1, 0, 0)},
                                           SlowEdgeCase{"Slanted", KyrMathVector(1, 2, -2)}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Three edges leaving the origin along x: the quarter arc of the circle about (0, 1, 0)
/// (curving towards +y), the straight edge to (2, 0, 0), and the quarter arc of the circle about
/// (0, -1, 0) (curving towards -y, running into the origin), made in the order `order` gives
/// (indices into that list). The second arc's edge curve runs twice as fast as its circle, so
/// that its curvature vector is twice as long as the first arc's: no turn of space maps the
/// model onto itself with the arcs swapped.
std::vector<KyrVqEdge*> MakeTangentEdges(KyrTestBrep& brep, KyrGeoFactory& factory,
                                         const std::vector<int>& order) {
  std::vector<KyrVqEdge*> edges(3, nullptr);
  for (int index : order) {
    if (index == 0) {
      KyrCircle* up =
          factory.CreateCircle(KyrMathPoint(0, 1, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1);
      edges[0] = MakeWireEdge(brep, factory, up, 1.5 * kPi, 2 * kPi);
    } else if (index == 1) {
      edges[1] = MakeStraightEdge(brep, factory, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    } else {
      KyrCircle* down =
          factory.CreateCircle(KyrMathPoint(0, -1, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1);
      edges[2] = MakeWireEdge(brep, factory, down, 0.0, 0.5 * kPi, KyrMapX(2.0, 0.0));
    }
  }
  return edges;
}

struct TangentCase {
  const char* name;
  std::vector<int> order;  // creation order of the three edges
  KyrMathTransformation placement;
};

void PrintTo(const TangentCase& c, std::ostream* os) { *os << c.name; }

class KyrSortEdgesTangentTest : public ::testing::TestWithParam<TangentCase> {};

// Three edges with one tangent at the vertex: the curvature vectors decide, so the straight edge
// comes between the two arcs that curve away from it on either side, and the order is the same
// whichever edge was made first and wherever the model stands.
TEST_P(KyrSortEdgesTangentTest, TangentEdges_OrderedByCurvatureVectors) {
  Configuration configuration;
  KyrGeoFactory referenceFactory;
  KyrTestBrep reference(referenceFactory);
  const std::vector<KyrVqEdge*> referenceEdges =
      MakeTangentEdges(reference, referenceFactory, {0, 1, 2});
  std::unique_ptr<KyrSortEdges> expected = SortAt(configuration, reference, KyrMathPoint(0, 0, 0));
  ASSERT_EQ(expected->GetNbEdges(), 3);
  EXPECT_EQ(expected->GetRank(Itf(referenceEdges[1])), 2);

  const TangentCase& c = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::vector<KyrVqEdge*> edges = MakeTangentEdges(brep, factory, c.order);
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  MoveModel(brep, c.placement);
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(vertex)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(sort->GetNbEdges(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sort->GetRank(Itf(edges[i])), expected->GetRank(Itf(referenceEdges[i]))) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSortEdgesTangentTest,
    ::testing::Values(TangentCase{"MadeInOrder", {0, 1, 2}, KyrMathTransformation()},
                      TangentCase{"MadeInReverse", {2, 1, 0}, KyrMathTransformation()},
                      TangentCase{"StraightFirst", {1, 2, 0}, KyrMathTransformation()},
                      TangentCase{"ReverseAndMoved",
                                  {2, 1, 0},
                                  KyrMathTransformation::Translation(KyrMathVector(5, -3, 2))},
                      TangentCase{
                          "ReverseAndTurned",
                          {2, 0, 1},
                          KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3),
                                                          KyrMathDirection(KyrMathVector(1, -2, 2)),
                                                          2.1)}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed edge has both its ends at the vertex: the second engine vertex brings the same edge,
// which is listed once; with a straight edge at the same vertex both are listed.
TEST(KyrSortEdgesClosedEdge, ClosedEdge_ListedOnce) {
  Configuration configuration;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* closed = MakeArcWire(brep, factory, 1.0, 2 * kPi);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  closed->GetVerticesImpl(&start, &end);
  ASSERT_EQ(start, end);
  ASSERT_GE(start->GetSubdVertices().GetCount(), 2);
  std::unique_ptr<KyrSortEdges> alone = SortAt(configuration, brep, KyrMathPoint(1, 0, 0));
  ASSERT_EQ(alone->GetNbEdges(), 1);
  EXPECT_EQ(alone->GetOrderedEdge(1), Itf(closed));

  KyrVqEdge* straight =
      MakeStraightEdge(brep, factory, KyrMathPoint(1, 0, 0), KyrMathPoint(3, 0, 0));
  std::unique_ptr<KyrSortEdges> both = SortAt(configuration, brep, KyrMathPoint(1, 0, 0));
  ASSERT_EQ(both->GetNbEdges(), 2);
  EXPECT_NE(both->GetRank(Itf(closed)), 0);
  EXPECT_NE(both->GetRank(Itf(straight)), 0);
  EXPECT_NE(both->GetRank(Itf(closed)), both->GetRank(Itf(straight)));
}

}  // namespace
