// The engine's edits of a loop's chain: appending an edge with its orientation taken against the
// surface (order and orientation along and against the surface, refused orientations), the
// relinking of the limits around a removed edge (intersection vertices handed over, vertices
// merged and edges between them dropped), and the homogenisation and redundancy walks (the
// projection pass only for its operation codes and level; outside a session reported).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"
#include "KyrVqLoopSubdTest.h"

namespace {
using KyrTestModel::SubdCodeOf;

struct AddRow {
  const char* name;
  short faceOrientation;
  bool inverted;  // the loop runs against its face
  short given;
  KyrSubdBoolean oriVsClass;
  KyrSubdBoolean inLoop;  // the orientation stored against the loop
  bool first;             // the edge becomes the first one
};
void PrintTo(const AddRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopSubdAddEdgeTest : public KyrVqLoopSubdTest,
                                 public ::testing::WithParamInterface<AddRow> {
 protected:
  KyrVqFace* Square(short orientation) {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, orientation);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLoopSubdAddEdgeTest,
    ::testing::Values(
        AddRow{"AlongTheSurface", 1, false, 1, KyrSubdBooleanTrue, KyrSubdBooleanTrue, false},
        AddRow{"AgainstTheEdge", 1, false, -1, KyrSubdBooleanTrue, KyrSubdBooleanFalse, false},
        AddRow{"EdgeAgainstItsClass", 1, false, 1, KyrSubdBooleanFalse, KyrSubdBooleanFalse, false},
        AddRow{"ClassOrientationUnset", 1, false, 1, KyrSubdBooleanUnset, KyrSubdBooleanUnset,
               false},
        AddRow{"FaceAgainstItsPlane", -1, false, 1, KyrSubdBooleanTrue, KyrSubdBooleanFalse, true},
        AddRow{"LoopAgainstItsFace", 1, true, 1, KyrSubdBooleanTrue, KyrSubdBooleanFalse, true},
        AddRow{"BothAgainst", -1, true, 1, KyrSubdBooleanTrue, KyrSubdBooleanTrue, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two edges added one after the other keep their order along the surface: appended on a loop
// that runs with it, each put first on one that runs against it.
TEST_P(KyrVqLoopSubdAddEdgeTest, AddEdge_OrientsAgainstTheLoopAndOrdersAlongTheSurface) {
  const AddRow& row = GetParam();
  KyrVqLoop* loop = KyrTestBrep::Loops(Square(row.faceOrientation))[0];
  if (row.inverted) loop->Invert();
  const std::vector<KyrSubdBoundingEdge*> before = Chain(loop);
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* a = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrTestScriptedEdge* first = NewEdge("n1", model, a, b);
  KyrTestScriptedEdge* second = NewEdge("n2", model, a, b);
  first->SetOriVsClass(row.oriVsClass);
  const int usage = model->GetTopologyUsage();

  loop->AddEdge(first, row.given);
  loop->AddEdge(second, row.given);

  std::vector<KyrSubdBoundingEdge*> expected = before;
  if (row.first)
    expected.insert(expected.begin(), {second, first});
  else
    expected.insert(expected.end(), {first, second});
  EXPECT_EQ(Chain(loop), expected);
  EXPECT_EQ(first->GetOriVsEdgeDomain(), row.inLoop);
  EXPECT_EQ(first->ReturnEdgeDomain(), loop);
  EXPECT_EQ(model->GetTopologyUsage(), usage + 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopSubdTest, AddEdge_RefusesAnOrientationOtherThanOneAndADeadOrClasslessEdge) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  const std::vector<KyrSubdBoundingEdge*> before = Chain(loop);
  KyrVqEdge* model = edges[0]->GetVqEdge();
  KyrTestScriptedEdge* edge =
      NewEdge("n", model, brep_.Vertex(KyrMathPoint(0, 0, 0)), brep_.Vertex(KyrMathPoint(1, 0, 0)));
  for (short orientation : {0, 2, -2})
    EXPECT_EQ(SubdCodeOf([&] { loop->AddEdge(edge, orientation); }), 0x20006u) << orientation;
  EXPECT_EQ(SubdCodeOf([&] { loop->AddEdge(nullptr, 1); }), 0x2000du);
  edge->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { loop->AddEdge(edge, 1); }), 0x2000du);
  EXPECT_EQ(Chain(loop), before);
  Discard(edge);
}

namespace {
/// A square loop whose second edge e1 is degenerate or nearly: it runs from the vertex at
/// (1, 0, 0) to `secondEnd`, where e2 starts.
class KyrVqRecomputeAdjacencyTest : public KyrVqLoopSubdTest {
 protected:
  KyrVqLoop* LoopWithShortEdge(const KyrMathPoint& secondEnd) {
    const KyrMathPoint p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0), p3(0, 1, 0);
    KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(1);
    edges_ = {NewEdge("e0", brep_.Edge(p0, p1), brep_.Vertex(p0), brep_.Vertex(p1)),
              NewEdge("e1", brep_.Edge(p1, secondEnd), brep_.Vertex(p1), brep_.Vertex(secondEnd)),
              NewEdge("e2", brep_.Edge(secondEnd, p2), brep_.Vertex(secondEnd), brep_.Vertex(p2)),
              NewEdge("e3", brep_.Edge(p2, p3), brep_.Vertex(p2), brep_.Vertex(p3)),
              NewEdge("e4", brep_.Edge(p3, p0), brep_.Vertex(p3), brep_.Vertex(p0))};
    for (KyrTestScriptedEdge* edge : edges_) loop->AddEdge(edge, 1);
    return loop;
  }
  std::vector<KyrTestScriptedEdge*> edges_;
};
}  // namespace

// The limits facing each other across the removed edge become adjacent, and the intersection
// vertex of the edge's own limit moves to the limit before it.
TEST_F(KyrVqRecomputeAdjacencyTest, WithoutEdges_LinksTheFacingLimitsAndHandsTheTwinOver) {
  KyrVqLoop* loop = LoopWithShortEdge(KyrMathPoint(1, 0, 0));
  KyrSubdBoundingVertex* own = edges_[1]->GetStart();
  KyrSubdBoundingVertex* before = edges_[0]->GetEnd();
  KyrSubdBoundingVertex* after = edges_[2]->GetStart();
  own->CreateTwinData();
  auto* inter = new KyrSubdIntersectionVertex();
  inter->LinkBoundingVertex(own);
  ASSERT_EQ(own->GetTwinInter(), inter);

  EXPECT_EQ(SubdCodeOf([&] { loop->RecomputeAdjacentVertices(edges_[1], nullptr); }), 0u);
  EXPECT_EQ(before->GetAdjacentVertex(), after);
  EXPECT_EQ(after->GetAdjacentVertex(), before);
  EXPECT_EQ(own->GetTwinInter(), nullptr);
  EXPECT_EQ(before->GetTwinInter(), inter);
  EXPECT_TRUE(inter->GetBoundingLink(1) == before || inter->GetBoundingLink(-1) == before);
  EXPECT_FALSE(inter->GetBoundingLink(1) == own || inter->GetBoundingLink(-1) == own);
  before->SetTwin(nullptr);
  inter->UnlinkBoundingVertex(before);
  delete inter;
}

// Across a short edge between two vertices, the vertices are merged and an engine edge of the
// array between them (it would be degenerate) leaves the array; one elsewhere stays.
TEST_F(KyrVqRecomputeAdjacencyTest, WithEdges_MergesTheTwoVerticesAndDropsTheEdgesBetweenThem) {
  const KyrMathPoint near(1, 0.25, 0);
  KyrVqLoop* loop = LoopWithShortEdge(near);
  KyrVqVertex* v1 = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* v2 = brep_.Vertex(near);
  KyrTestScriptedEdge* between = NewEdge("x", edges_[1]->GetVqEdge(), v2, v1);
  KyrTestScriptedEdge* elsewhere =
      NewEdge("y", edges_[3]->GetVqEdge(), brep_.Vertex(KyrMathPoint(1, 1, 0)),
              brep_.Vertex(KyrMathPoint(0, 1, 0)));
  KyrSubdArrayEdgeP array;
  array.Add(between);
  array.Add(elsewhere);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();

  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->SetConfiguration(configuration);
                loop->RecomputeAdjacentVertices(edges_[1], &array);
              });
            }),
            0u);
  ASSERT_EQ(array.GetCount(), 1);
  EXPECT_EQ(static_cast<const KyrSubdArrayEdgeP&>(array)[0], elsewhere);
  KyrSubdBoundingVertex* before = edges_[0]->GetEnd();
  KyrSubdBoundingVertex* after = edges_[2]->GetStart();
  EXPECT_EQ(before->GetClass(), after->GetClass());
  EXPECT_EQ(before->GetAdjacentVertex(), after);
  Discard(between);
  Discard(elsewhere);
  configuration->Release();
}

TEST_F(KyrVqLoopSubdTest, RecomputeAdjacentVertices_RefusesADeadEdgeAndANullEntry) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(
      {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)},
      edges);
  EXPECT_EQ(SubdCodeOf([&] { loop->RecomputeAdjacentVertices(nullptr, nullptr); }), 0x2000du);
  // Two distinct vertices across the edge: an array with a null entry is refused.
  KyrSubdArrayEdgeP array;
  array.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { loop->RecomputeAdjacentVertices(edges[1], &array); }), 0x2000du);
}

namespace {
struct HomogenizeRow {
  const char* name;
  KyrSubdOperation operation;
  bool levelReached;
  bool projectionPass;
};
void PrintTo(const HomogenizeRow& row, std::ostream* os) { *os << row.name; }
class KyrVqHomogenizeCuttingsTest : public KyrVqLoopSubdTest,
                                    public ::testing::WithParamInterface<HomogenizeRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqHomogenizeCuttingsTest,
    ::testing::Values(HomogenizeRow{"Union", KyrSubdOperationUnion, true, false},
                      HomogenizeRow{"Posage", KyrSubdOperationPosage, true, true},
                      HomogenizeRow{"Sewing", KyrSubdOperationSewing, true, true},
                      HomogenizeRow{"Healing", KyrSubdOperationHealing, true, false},
                      HomogenizeRow{"ProjectionBelowLevel", KyrSubdOperationProjection, false,
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every edge homogenises its cuttings in chain order; the second pass for projection runs on
// each edge only for the projection-like operations from the level on (the first edge carries a
// zone projected onto an edge without model edge, which the pass refuses: its refusal tells
// that it ran).
TEST_P(KyrVqHomogenizeCuttingsTest, HomogenizeCuttings_RunsEachEdgeThenTheProjectionPass) {
  const HomogenizeRow& row = GetParam();
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  auto* zone = new KyrSubdConfusedEdge();
  KyrSubdIntersectionEdge projected;
  edges[0]->LinkIsoDimContent(zone, 0);
  zone->SetProjectionResult(&projected);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (!row.levelReached)
    configuration->SetOrxLevel("Orx_Versionning_Projection_ZTreatment",
                               KyrOrxVersionLevel_Project_2EdgesOn2Faces - 1);
  const unsigned code = KyrTestModel::SubdCodeOf([&] {
    InSession([&](KyrSubdParameters* p) {
      p->SetConfiguration(configuration);
      p->_OperationType = row.operation;
      loop->HomogenizeCuttings(KyrSubdBooleanTrue);
    });
  });
  EXPECT_EQ(log_, (std::vector<std::string>{"e0:homogenize", "e1:homogenize", "e2:homogenize"}));
  EXPECT_EQ(code, row.projectionPass ? 0x2000du : 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  zone->SetProjectionResult(nullptr);
  edges[0]->UnlinkIsoDimContent(zone, 0);
  delete zone;
  configuration->Release();
}

TEST_F(KyrVqLoopSubdTest, HomogenizeCuttings_NeedsAFirstEdgeAndTheSessionParameters) {
  KyrVqLoop* empty = brep_.Body()->CreateLoopInContainer(1);
  EXPECT_EQ(SubdCodeOf([&] { empty->HomogenizeCuttings(KyrSubdBooleanTrue); }), 0x2000du);
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  EXPECT_EQ(SubdCodeOf([&] { loop->HomogenizeCuttings(KyrSubdBooleanTrue); }), 0x2000du);
}

// Outside a session both eliminations make the null report and go on over the edges, which
// leave these chains as they were; without another domain the elimination with one refuses
// after its report.
TEST_F(KyrVqLoopSubdTest, RedundancyEliminations_OutsideASessionReportAndGoOn) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  std::vector<KyrTestScriptedEdge*> others;
  KyrVqLoop* other = ScriptedLoop(
      {KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0), KyrMathPoint(-1, 0, 0)}, others, "o");
  const std::vector<KyrSubdBoundingEdge*> before = Chain(loop);
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { loop->SingleEliminateRedondancy(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Chain(loop), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  const std::vector<KyrSubdBoundingEdge*> otherBefore = Chain(other);
  EXPECT_EQ(SubdCodeOf([&] { loop->EliminateRedondancy(other); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Chain(loop), before);
  EXPECT_EQ(Chain(other), otherBefore);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(SubdCodeOf([&] { loop->EliminateRedondancy(nullptr); }), 0x2000du);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { loop->EliminateRedondancy(nullptr); });
            }),
            0x2000du);
  KyrOrxnullHooks::Reset();
}

// Inside a session both eliminations go past their checks to the edges, whose eliminations find
// no confusion cutting to clean: either step leaves the chain as it was and meets no member
// still owed.
TEST_F(KyrVqLoopSubdTest, RedundancyEliminations_InASessionReachTheEdgesEliminations) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  std::vector<KyrTestScriptedEdge*> others;
  KyrVqLoop* other = ScriptedLoop(
      {KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0), KyrMathPoint(-1, 0, 0)}, others, "o");
  const std::vector<KyrSubdBoundingEdge*> before = Chain(loop);
  for (int step = 0; step < 2; ++step) {
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::CodeOf([&] {
                InSession([&](KyrSubdParameters*) {
                  if (step == 0)
                    loop->EliminateRedondancy(other);
                  else
                    loop->SingleEliminateRedondancy();
                });
              }),
              0)
        << step;
    EXPECT_TRUE(NoOwedMemberMet()) << step;
  }
  EXPECT_EQ(Chain(loop), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
