// Whether an engine edge is degenerated at a tolerance: a plain edge and a short one between two
// model vertices, and confused edges, whose ends are confusion limits standing for the model
// vertices of their intersection vertices, with those vertices inside one edge or at the two
// ends of an edge.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
};

// Where the intersection vertices of a confused edge's limits lie.
enum class Limits {
  kNone,           // a plain edge: its ends are bounding vertices of the model vertices
  kInsideOneEdge,  // both inside one edge of the model
  kAtTwoEnds,      // at the start and at the end of that edge (two model vertices)
};

struct DegenerateCase {
  const char* what;
  Limits limits;
  double length;   // of the edge along its line, in resolutions
  bool oneVertex;  // both ends stand for one model vertex
  int level;       // of the configuration, -1 for the newest behaviour
  KyrSubdBoolean degenerated;
};
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.what; }

class KyrSubdEdgeIsDegenerated : public ::testing::TestWithParam<DegenerateCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
    brep_.MakeOpenShell();
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};

// The resolution is the tolerance asked: an edge is degenerated within twice of it, except a
// confused edge whose limits lie on two model vertices from the newer level on (within the
// resolution itself); at older levels such a confused edge between two bounding vertices is
// kept. A confused edge whose two limits stand for one model vertex is degenerated as any edge of
// one vertex.
TEST_P(KyrSubdEdgeIsDegenerated, ReadsTheEndsThroughTheirConfusion) {
  const DegenerateCase& c = GetParam();
  const double r = factory_.GetResolution();
  KyrVqVertex* a = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* ends[2] = {a, c.oneVertex ? a : b};
  const double from = 0.5;
  const double to = from + c.length * r;

  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  if (c.limits == Limits::kNone) {
    Edge e(line_, At(from), At(to));
    ends[0]->LinkOccurence(e.GetStart());
    ends[1]->LinkOccurence(e.GetEnd());
    RunInConfiguredSession([&] { answer = e.IsDegeneratedEdge(r); }, c.level);
    for (KyrSubdBoundingVertex* vertex : {e.GetStart(), e.GetEnd()})
      vertex->GetClass()->RemoveOccurence(vertex, 0);
    e.Isolate();
    e.DeleteFromArrays();
  } else {
    // The engine edge of the open cube's edge from (0, 1, 0) to (1, 1, 0), whose ends are two
    // other model vertices.
    KyrSubdEdge* host = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0))->GetSubdEdges()[0];
    auto* confused = new KyrSubdConfusedEdge(line_, At(from), At(to), KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* limits[2] = {confused->GetExtremityLimit(1),
                                            confused->GetExtremityLimit(-1)};
    for (int k = 0; k < 2; ++k) {
      limits[k]->SetCuttingKind(c.limits == Limits::kAtTwoEnds ? (k == 0 ? 1 : 2) : 7);
      limits[k]->LinkOnEdgeByKind(host);
      limits[k]->SetClass(ends[k]);
    }
    RunInConfiguredSession([&] { answer = confused->IsDegeneratedEdge(r); }, c.level);
    std::vector<KyrSubdOccurence*> dead = {confused, limits[0], limits[1]};
    for (KyrSubdOccurence* occurrence : dead) occurrence->Isolate();
    for (KyrSubdOccurence* occurrence : dead)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  EXPECT_EQ(answer, c.degenerated);
}

const int kOlder = KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces - 1;

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdEdgeIsDegenerated,
    ::testing::Values(
        DegenerateCase{"APlainEdge", Limits::kNone, 1e5, false, -1, KyrSubdBooleanFalse},
        DegenerateCase{"AShortEdge", Limits::kNone, 1.5, false, -1, KyrSubdBooleanTrue},
        DegenerateCase{"AConfusedEdgeOfOneVertex", Limits::kInsideOneEdge, 1e5, true, -1,
                       KyrSubdBooleanTrue},
        DegenerateCase{"ALongConfusedEdge", Limits::kInsideOneEdge, 1e5, false, -1,
                       KyrSubdBooleanFalse},
        DegenerateCase{"AShortConfusedEdgeInsideOneEdge", Limits::kInsideOneEdge, 1.5, false, -1,
                       KyrSubdBooleanTrue},
        DegenerateCase{"AShortConfusedEdgeAtTwoEnds", Limits::kAtTwoEnds, 1.5, false, -1,
                       KyrSubdBooleanFalse},
        DegenerateCase{"AVeryShortConfusedEdgeAtTwoEnds", Limits::kAtTwoEnds, 0.5, false, -1,
                       KyrSubdBooleanTrue},
        DegenerateCase{"AVeryShortConfusedEdgeAtTwoEndsOlder", Limits::kAtTwoEnds, 0.5, false,
                       kOlder, KyrSubdBooleanFalse},
        DegenerateCase{"AShortConfusedEdgeInsideOneEdgeOlder", Limits::kInsideOneEdge, 1.5, false,
                       kOlder, KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return info.param.what; });

}  // namespace

namespace {

using KyrSubdEdgeIsDegeneratedBelowTheResolution = KyrSubdEdgeIsDegenerated;

}  // namespace

// A tolerance below the resolution, or none, is raised to it: a plain edge between two model
// vertices is degenerated within twice the resolution, not beyond.
TEST_F(KyrSubdEdgeIsDegeneratedBelowTheResolution, TestsAtTwiceTheResolution) {
  const double r = factory_.GetResolution();
  KyrVqVertex* a = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep_.Vertex(KyrMathPoint(1, 0, 0));
  struct Row {
    double tolerance;  // in resolutions
    double length;     // in resolutions
    KyrSubdBoolean degenerated;
  };
  for (const Row& row : {Row{0.0, 1.5, KyrSubdBooleanTrue}, Row{0.1, 1.9, KyrSubdBooleanTrue},
                         Row{0.1, 2.5, KyrSubdBooleanFalse}, Row{0.0, 3.0, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(testing::Message() << "tolerance " << row.tolerance << "r, length "
                                    << row.length << "r");
    Edge e(line_, At(0.5), At(0.5 + row.length * r));
    a->LinkOccurence(e.GetStart());
    b->LinkOccurence(e.GetEnd());
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] { answer = e.IsDegeneratedEdge(row.tolerance * r); });
    EXPECT_EQ(answer, row.degenerated);
    for (KyrSubdBoundingVertex* vertex : {e.GetStart(), e.GetEnd()})
      vertex->GetClass()->RemoveOccurence(vertex, 0);
    e.Isolate();
    e.DeleteFromArrays();
  }
}
