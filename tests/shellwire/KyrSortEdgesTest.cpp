// The ordering of the edges at a vertex: the edges listed once each from the engine vertices,
// the order by the tangents in the stable base, the same order after rotating, moving and
// scaling the model, the rank queries (linear and through the rank table past ten edges), and
// the inconsistent inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSortEdges.h"
#include "KyrTestBrep.h"
#include "KyrTransfoManager.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
KyrVertex* Itf(KyrVqVertex* vertex) { return static_cast<KyrVertex*>(vertex->GetInterface()); }

/// The edges of `sort` in rank order.
std::vector<KyrEdge*> Ordered(const KyrSortEdges& sort) {
  std::vector<KyrEdge*> edges;
  for (int rank = 1; rank <= sort.GetNbEdges(); ++rank) edges.push_back(sort.GetOrderedEdge(rank));
  return edges;
}

/// A configuration held for the test.
class Configuration {
 public:
  Configuration() : configuration_(new KyrSoftwareConfiguration()) {}
  ~Configuration() { configuration_->Release(); }
  KyrSoftwareConfiguration* Get() const { return configuration_; }

 private:
  KyrSoftwareConfiguration* configuration_;
};

/// Puts `faces` into one open shell of the fixture's body (located 3).
void PutInShell(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

/// Two triangles sharing the edge O-A at the vertex O = (0, 0, 0): one in the plane z = 0 with
/// the corners O, A = (2, 0, 0), B = (1, 1, 0), one in the plane spanned by x and (0, 1, 2)
/// with the corners O, A, C = (0, 1, 2). The three edges leave O along x, (1, 1, 0) and
/// (0, 1, 2): directions without symmetry, whose stable base is their own.
struct Wedge {
  explicit Wedge(KyrTestBrep& brep) {
    const KyrMathPoint o(0, 0, 0);
    const double r5 = std::sqrt(5.0);
    KyrVqFace* f1 = brep.MakeFace(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                  {{{0, 0}, {2, 0}, {1, 1}}});
    KyrVqFace* f2 = brep.MakeFace(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 1 / r5, 2 / r5),
                                  {{{0, 0}, {2, 0}, {0, r5}}});
    PutInShell(brep, {f1, f2});
    vertex = brep.Vertex(o);
    toA = brep.Edge(o, KyrMathPoint(2, 0, 0));
    toB = brep.Edge(o, KyrMathPoint(1, 1, 0));
    toC = brep.Edge(o, KyrMathPoint(0, 1, 2));
  }
  KyrVqVertex* vertex;
  KyrVqEdge* toA;
  KyrVqEdge* toB;
  KyrVqEdge* toC;
};

/// Moves the whole body of `brep` in place by `transformation`.
void MoveModel(KyrTestBrep& brep, const KyrMathTransformation& transformation) {
  KyrTransfoManager manager(transformation, nullptr, KyrTransfoManager::kMoveType, nullptr);
  manager.Add(brep.Body()->GetInterface());
  manager.Run();
}

struct Placement {
  const char* name;
  KyrMathTransformation transformation;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

KyrMathTransformation Scaling(double k, const KyrMathVector& translation) {
  return KyrMathTransformation(KyrMathVector(k, 0, 0), KyrMathVector(0, k, 0),
                               KyrMathVector(0, 0, k), translation);
}

KyrMathTransformation Product(const KyrMathTransformation& rotation, double k,
                              const KyrMathVector& translation) {
  double c[12];
  rotation.GetCoef(c);
  return KyrMathTransformation(KyrMathVector(k * c[0], k * c[3], k * c[6]),
                               KyrMathVector(k * c[1], k * c[4], k * c[7]),
                               KyrMathVector(k * c[2], k * c[5], k * c[8]), translation);
}

const Placement kPlacements[] = {
    {"Identity", KyrMathTransformation()},
    {"Translation", KyrMathTransformation::Translation(KyrMathVector(10, -7, 3.5))},
    {"Scaling", Scaling(3.0, KyrMathVector(0, 0, 0))},
    {"RotationAboutZ",
     KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0),
                                     KyrMathDirection(KyrMathVector(0, 0, 1)), kPi / 2)},
    {"RotationAboutASlantedAxis",
     KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3),
                                     KyrMathDirection(KyrMathVector(1, -2, 2)), 2.1)},
    {"RotationScalingAndTranslation",
     Product(KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0),
                                             KyrMathDirection(KyrMathVector(3, 1, -1)), -0.8),
             2.5, KyrMathVector(-4, 9, 1))},
};

class KyrSortEdgesPlacementTest : public ::testing::TestWithParam<Placement> {};

// The order at the wedge's corner is the same wherever the model stands and whatever its size.
TEST_P(KyrSortEdgesPlacementTest, WedgeCorner_SameOrderAfterMovingTheModel) {
  Configuration configuration;
  KyrGeoFactory reference;
  KyrTestBrep referenceBrep(reference);
  Wedge referenceWedge(referenceBrep);
  std::unique_ptr<KyrSortEdges> expected(KyrSortEdges::CreateAndRun(
      configuration.Get(), referenceBrep.BodyItf(), Itf(referenceWedge.vertex)));
  ASSERT_EQ(expected->GetNbEdges(), 3);
  std::vector<KyrVqEdge*> expectedOrder;
  for (KyrEdge* edge : Ordered(*expected)) {
    for (KyrVqEdge* e : {referenceWedge.toA, referenceWedge.toB, referenceWedge.toC}) {
      if (Itf(e) == edge) expectedOrder.push_back(e);
    }
  }
  ASSERT_EQ(expectedOrder.size(), 3u);

  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  Wedge wedge(brep);
  const KyrMathTransformation& placement = GetParam().transformation;
  MoveModel(brep, placement);
  // The model did move: the edge to A runs between the images of O and A.
  KyrEdgeCurve* curve = wedge.toA->GetCurve();
  ASSERT_NE(curve, nullptr);
  EXPECT_LT(curve->EvalPoint(KyrCrvParam(0.0)).DistanceTo(placement * KyrMathPoint(0, 0, 0)), 1e-9);
  EXPECT_LT(curve->EvalPoint(KyrCrvParam(1.0)).DistanceTo(placement * KyrMathPoint(2, 0, 0)), 1e-9);
  KyrOrxnullHooks::SetThrowOnReport(true);
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(wedge.vertex)));
  KyrOrxnullHooks::SetThrowOnReport(false);
  ASSERT_EQ(sort->GetNbEdges(), 3);
  // The same edges of the same construction, in the same order.
  auto same = [&](KyrVqEdge* e) {
    if (e == referenceWedge.toA) return wedge.toA;
    if (e == referenceWedge.toB) return wedge.toB;
    return wedge.toC;
  };
  for (int rank = 1; rank <= 3; ++rank) {
    EXPECT_EQ(sort->GetOrderedEdge(rank), Itf(same(expectedOrder[rank - 1]))) << "rank " << rank;
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, KyrSortEdgesPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// At a corner of the cube the three directions have no dominant axis: the axes of space serve,
// and the edges come by decreasing x, then y, of their directions: x, y, z. Moving and scaling
// the cube keeps that order.
TEST(KyrSortEdges, CubeCorner_OrderByTheAxesOfSpaceAndKeptByMovesAndScalings) {
  Configuration configuration;
  const KyrMathTransformation placements[] = {
      KyrMathTransformation(), KyrMathTransformation::Translation(KyrMathVector(-3, 8, 2)),
      Scaling(4.0, KyrMathVector(1, 1, 1))};
  for (const KyrMathTransformation& placement : placements) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    const KyrMathPoint o(0, 0, 0);
    KyrVqEdge* x = brep.Edge(o, KyrMathPoint(1, 0, 0));
    KyrVqEdge* y = brep.Edge(o, KyrMathPoint(0, 1, 0));
    KyrVqEdge* z = brep.Edge(o, KyrMathPoint(0, 0, 1));
    KyrVqVertex* vertex = brep.Vertex(o);
    MoveModel(brep, placement);
    std::unique_ptr<KyrSortEdges> sort(
        KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(vertex)));
    ASSERT_EQ(sort->GetNbEdges(), 3);
    EXPECT_EQ(Ordered(*sort), (std::vector<KyrEdge*>{Itf(x), Itf(y), Itf(z)}));
    EXPECT_EQ(sort->GetVertex(), Itf(vertex));
    EXPECT_EQ(sort->GetCxVertex(), vertex);
  }
}

// A vertex at the corner of the unit cube where one edge runs into the vertex (its end) and two
// leave it: every edge is listed once, its tangent pointing away from the vertex.
TEST(KyrSortEdges, CubeFarCorner_EdgesEndingThereListedWithOutgoingTangents) {
  Configuration configuration;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  const KyrMathPoint p(1, 1, 1);
  KyrVqEdge* toX = brep.Edge(p, KyrMathPoint(0, 1, 1));
  KyrVqEdge* toY = brep.Edge(p, KyrMathPoint(1, 0, 1));
  KyrVqEdge* toZ = brep.Edge(p, KyrMathPoint(1, 1, 0));
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(brep.Vertex(p))));
  // Directions -x, -y, -z: by decreasing x the two with x = 0 come first, -z before -y.
  EXPECT_EQ(Ordered(*sort), (std::vector<KyrEdge*>{Itf(toZ), Itf(toY), Itf(toX)}));
}

/// A closed fan of `count` triangles of the plane z = 0 around the origin: the spokes leave the
/// origin at the angles 2 pi i / count.
struct Fan {
  Fan(KyrTestBrep& brep, int count) {
    std::vector<KyrVqFace*> faces;
    std::vector<std::pair<double, double>> tips;
    for (int i = 0; i < count; ++i) {
      const double angle = 2 * kPi * i / count;
      tips.emplace_back(2 * std::cos(angle), 2 * std::sin(angle));
    }
    for (int i = 0; i < count; ++i) {
      const auto& a = tips[i];
      const auto& b = tips[(i + 1) % count];
      faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, a, b}}));
    }
    PutInShell(brep, faces);
    vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
    for (const auto& tip : tips) {
      spokes.push_back(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(tip.first, tip.second, 0)));
    }
  }
  KyrVqVertex* vertex;
  std::vector<KyrVqEdge*> spokes;
};

struct FanCase {
  const char* name;
  int count;
  std::vector<int> order;  // spoke numbers in rank order
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class KyrSortEdgesFanTest : public ::testing::TestWithParam<FanCase> {};

// A regular fan has no dominant direction: the edges come by decreasing x, then y; spokes whose
// x differ only by rounding (the two along the y axis) are told apart by y.
TEST_P(KyrSortEdgesFanTest, RegularFan_RanksAgreeWithTheOrder) {
  const FanCase& c = GetParam();
  Configuration configuration;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  Fan fan(brep, c.count);
  KyrOrxnullHooks::SetThrowOnReport(true);
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(fan.vertex)));
  ASSERT_EQ(sort->GetNbEdges(), c.count);
  for (int rank = 1; rank <= c.count; ++rank) {
    KyrEdge* expected = Itf(fan.spokes[c.order[rank - 1]]);
    EXPECT_EQ(sort->GetOrderedEdge(rank), expected) << "rank " << rank;
  }
  // Ranks asked in an order of their own agree with the ordered list.
  for (int i = c.count - 1; i >= 0; --i) {
    KyrEdge* edge = Itf(fan.spokes[c.order[i]]);
    EXPECT_EQ(sort->GetRank(edge), i + 1);
  }
  for (int i = 0; i + 1 < c.count; ++i) {
    KyrEdge* earlier = Itf(fan.spokes[c.order[i]]);
    KyrEdge* later = Itf(fan.spokes[c.order[i + 1]]);
    EXPECT_EQ(sort->Compare2Edges(earlier, later), -1);
    EXPECT_EQ(sort->Compare2Edges(later, earlier), 1);
  }
  KyrOrxnullHooks::SetThrowOnReport(false);
}

INSTANTIATE_TEST_SUITE_P(Fans, KyrSortEdgesFanTest,
                         ::testing::Values(FanCase{"FourSpokes_LinearSearch", 4, {0, 1, 3, 2}},
                                           FanCase{"TwelveSpokes_RankTableAndMembershipSet",
                                                   12,
                                                   {0, 1, 11, 2, 10, 3, 9, 4, 8, 5, 7, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrSortEdges, EdgeNotListed_RankZeroAndEqualComparisonReported) {
  Configuration configuration;
  for (int count : {4, 12}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    Fan fan(brep, count);
    // An edge of the fan that does not end at the centre.
    KyrVqEdge* rim =
        brep.Edge(KyrMathPoint(2, 0, 0),
                  KyrMathPoint(2 * std::cos(2 * kPi / count), 2 * std::sin(2 * kPi / count), 0));
    std::unique_ptr<KyrSortEdges> sort(
        KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(fan.vertex)));
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(sort->GetRank(Itf(rim)), 0) << count;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(sort->GetRank(nullptr), 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    KyrEdge* first = sort->GetOrderedEdge(1);
    EXPECT_EQ(sort->Compare2Edges(first, first), 0);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
    EXPECT_EQ(sort->GetOrderedEdge(0), nullptr);
    EXPECT_EQ(sort->GetOrderedEdge(count + 1), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  }
}

// A vertex reached by no engine edge curve lists no edge.
TEST(KyrSortEdges, VertexWithoutEdges_NoEdgeAndRankZero) {
  Configuration configuration;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqVertex* lonely = brep.Vertex(KyrMathPoint(5, 5, 5));
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::unique_ptr<KyrSortEdges> sort(
      KyrSortEdges::CreateAndRun(configuration.Get(), brep.BodyItf(), Itf(lonely)));
  EXPECT_EQ(sort->GetNbEdges(), 0);
  EXPECT_EQ(sort->GetRank(Itf(edge)), 0);
}

// A vertex of another body: reported, and the work goes on with the vertex's own edges.
TEST(KyrSortEdges, VertexOfAnotherBody_ReportedAndListed) {
  Configuration configuration;
  KyrGeoFactory factory;
  KyrTestBrep first(factory);
  first.MakeClosedCube();
  KyrTestBrep second(factory);
  second.MakeClosedCube();
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrSortEdges> sort(KyrSortEdges::CreateAndRun(
      configuration.Get(), first.BodyItf(), Itf(second.Vertex(KyrMathPoint(0, 0, 0)))));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(sort->GetNbEdges(), 3);
  EXPECT_EQ(sort->GetRank(Itf(second.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))), 1);
}

TEST(KyrSortEdges, MissingInputs_ReportedAndEmpty) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrSortEdges> noVertex(
      KyrSortEdges::CreateAndRun(nullptr, brep.BodyItf(), nullptr));
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(noVertex->GetNbEdges(), 0);
  EXPECT_EQ(noVertex->GetVertex(), nullptr);
  // Without a configuration the edges are still ordered, after a report.
  KyrOrxnullHooks::Reset();
  std::unique_ptr<KyrSortEdges> noConfiguration(
      KyrSortEdges::CreateAndRun(nullptr, brep.BodyItf(), Itf(brep.Vertex(KyrMathPoint(0, 0, 0)))));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(noConfiguration->GetNbEdges(), 3);
}

}  // namespace
