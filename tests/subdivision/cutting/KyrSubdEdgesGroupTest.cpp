// The tested edges of a wire projection, the edges groups strung along them, their runs, and
// the start edge of a joined projection: ranges, directions, closures, refusals and the
// fallback of the start edge.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgesGroup.h"
#include "KyrSubdEdgesGroupRun.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestedEdges.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

const KyrMathPoint kO{0, 0, 0}, kX{1, 0, 0}, kXY{1, 1, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// An intersection edge on a model edge of the chain.
class TestedIE : public KyrSubdIntersectionEdge {
 public:
  explicit TestedIE(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
  KyrVqEdge* ComputeAdequatEdge() override { return GetVqEdge(); }
  void UpdateMacroPoints() override {}
};

// An edge of the projected wire, with its orientation in its wire as given.
class SourceEdge : public KyrSubdEdge {
 public:
  explicit SourceEdge(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsEC() const override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean GetOriVsEdgeDomain() override { return KyrSubdBooleanTrue; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
  KyrVqEdge* ComputeAdequatEdge() override { return GetVqEdge(); }
  void UpdateMacroPoints() override {}
};

class EdgesGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    configuration_ = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    configuration_->Release();
    brep_.MakeClosedCube();
  }
  void TearDown() override {
    for (auto& confused : confused_) {
      confused->SetStart(nullptr);
      confused->SetEnd(nullptr);
      confused->ResetContainer();
      confused->SetProjectionResult(nullptr);
    }
    for (auto& edge : edges_) {
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge.get(), 0);
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
    session_->SubdCleaner(nullptr);
    session_.reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdBoundingVertex* Vertex(const KyrMathPoint& p) {
    vertices_.push_back(std::make_unique<KyrSubdBoundingVertex>());
    vertices_.back()->SetClass(brep_.Vertex(p));
    return vertices_.back().get();
  }
  template <class E>
  E* Make(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrVqEdge* model = brep_.Edge(a, b);
    EXPECT_NE(model, nullptr);
    auto edge = std::make_unique<E>(model);
    E* made = edge.get();
    made->SetStart(Vertex(a));
    made->SetEnd(Vertex(b));
    made->SetOriVsClass(brep_.RunsFrom(a, b) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    edges_.push_back(std::move(edge));
    return made;
  }
  TestedIE* IE(const KyrMathPoint& a, const KyrMathPoint& b) { return Make<TestedIE>(a, b); }
  // A confused edge of `source` projected onto `target` with the distance given; its ends stand
  // on the model vertices of `target`'s ends.
  KyrSubdConfusedEdge* Projected(KyrSubdEdge* target, KyrSubdEdge* source, double distance = 0) {
    confused_.push_back(std::make_unique<KyrSubdConfusedEdge>());
    KyrSubdConfusedEdge* confused = confused_.back().get();
    confused->SetContainer(source);
    confused->SetThisVsProjection(KyrSubdBooleanTrue);
    confused->SetProjectionResult(target);
    confused->SetDistance(distance);
    return confused;
  }
  // The chain of `edges`, each walked from the first point it was made on to the second (the
  // entry read with the edge's orientation against its model edge).
  void Chain(std::initializer_list<KyrSubdEdge*> edges) {
    for (KyrSubdEdge* edge : edges) {
      chain_.Add(edge);
      orientations_.Add(edge->GetOriVsClass());
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<std::unique_ptr<KyrSubdEdge>> edges_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  std::vector<std::unique_ptr<KyrSubdConfusedEdge>> confused_;
  KyrSubdArrayEdgeP chain_;
  KyrSubdArrayBoolean orientations_;
};

// One edge is never closed; two edges that do not come back are open; four edges round a face
// are closed. The edge lookup answers the index and the entry. The chain has n + 1 vertices
// unless closed (n): the index past them is refused for points and directions alike.
TEST_F(EdgesGroups, TestedEdges_ClosureAndLookup) {
  KyrSubdTestedEdges none(nullptr, nullptr);
  EXPECT_EQ(none.GetNbEdges(), -1);
  EXPECT_EQ(none.IsClosed(), 0);
  KyrSubdBoolean entry = KyrSubdBooleanTrue;
  EXPECT_EQ(none.FindEdge(nullptr, entry), -1);
  EXPECT_EQ(entry, 0);

  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  TestedIE* c = IE(kXY, kY);
  TestedIE* d = IE(kY, kO);
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> edges;
    int closure;
    int vertices;
  };
  const Row rows[] = {{"OneEdge", {a}, 0, 2},
                      {"Open", {a, b}, -1, 3},
                      {"RoundAFace", {a, b, c, d}, 1, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayBoolean entries;
    for (KyrSubdEdge* edge : row.edges) {
      edges.Add(edge);
      entries.Add(edge->GetOriVsClass());
    }
    KyrSubdTestedEdges tested(&edges, &entries);
    EXPECT_EQ(tested.GetNbEdges(), static_cast<int>(row.edges.size()));
    EXPECT_EQ(tested.IsClosed(), row.closure);
    EXPECT_EQ(tested.FindEdge(row.edges.back(), entry), static_cast<int>(row.edges.size()) - 1);
    EXPECT_EQ(entry, row.edges.back()->GetOriVsClass());
    KyrMathPoint point;
    KyrMathVector direction;
    EXPECT_TRUE(EndsInTheEngineInternalError([&] { tested.GetPoint(row.vertices, point); }));
    EXPECT_TRUE(
        EndsInTheEngineInternalError([&] { tested.GetDirection(row.vertices, direction); }));
  }
}

// A confused edge whose projection is a vertex is not added; one projecting onto the model
// edge of the group's last edge is refused with the flag unchanged; a later edge with another
// flag is the internal error.
TEST_F(EdgesGroups, AddEdge_RefusalsAndVertexProjections) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdIntersectionVertex point;
  KyrSubdConfusedEdge* onPoint = Projected(a, source);
  onPoint->SetProjectionResult(&point);
  KyrSubdEdgesGroup group(&tested);
  int flag = 1;
  EXPECT_EQ(group.AddEdge(onPoint, flag), 0);
  EXPECT_EQ(group.GetNbEdges(), 0);
  EXPECT_EQ(group.AddEdge(Projected(a, source, 0.25), flag), 1);
  EXPECT_EQ(group.AddEdge(Projected(a, source), flag), -1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(group.GetNbEdges(), 1);
  int other = -1;
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { group.AddEdge(Projected(b, source), other); }));
  EXPECT_EQ(group.GetMaxDistance(), 0.25);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { group.GetEdge(1); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { group.GetLimits(nullptr, nullptr); }));
  KyrSubdEdgesGroup alone(nullptr);
  EXPECT_EQ(alone.GetCount(), 0);
  EXPECT_EQ(alone.IsChainClosed(), 2);
  EXPECT_EQ(alone.GetMaxDistance(), 0.0);
}

// The first edge fixes the range at its tested edge; a forward group grows at its end, up to N
// on an open chain and no further; on a closed chain it wraps to 0 and covering the whole chain
// gives state 1.
TEST_F(EdgesGroups, AddEdge_RangesOnOpenAndClosedChains) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  TestedIE* c = IE(kXY, kY);
  TestedIE* d = IE(kY, kO);
  // One wire edge per projected edge, so that no two consecutive ones turn back on one edge.
  SourceEdge* sources[4] = {Make<SourceEdge>(kO, kZ), Make<SourceEdge>({1, 0, 0}, {1, 0, 1}),
                            Make<SourceEdge>({1, 1, 0}, {1, 1, 1}),
                            Make<SourceEdge>({0, 1, 0}, {0, 1, 1})};
  SourceEdge* source = sources[0];
  // The group's direction follows the projection: take the flag that makes it forward.
  auto forwardFlag = [&](KyrSubdTestedEdges& tested, KyrSubdEdge* first) {
    KyrSubdEdgesGroup probe(&tested);
    int flag = 1;
    probe.AddEdge(Projected(first, source), flag);
    return probe.GetDirection();
  };
  {
    Chain({a, b});
    KyrSubdTestedEdges tested(&chain_, &orientations_);
    int flag = forwardFlag(tested, a);
    KyrSubdEdgesGroup group(&tested);
    ASSERT_EQ(group.AddEdge(Projected(a, source), flag), 1);
    int first = -1, last = -1;
    group.GetLimits(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(group.IsForward());
    ASSERT_EQ(group.AddEdge(Projected(b, sources[1]), flag), 1);
    group.GetLimits(&first, &last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(group.GetState(), -1);
    EXPECT_TRUE(
        EndsInTheEngineInternalError([&] { group.AddEdge(Projected(c, sources[2]), flag); }));
  }
  chain_.RemoveAllFrom(0);
  orientations_.RemoveAllFrom(0);
  {
    Chain({a, b, c, d});
    KyrSubdTestedEdges tested(&chain_, &orientations_);
    int flag = forwardFlag(tested, d);
    KyrSubdEdgesGroup group(&tested);
    ASSERT_EQ(group.AddEdge(Projected(d, source), flag), 1);
    int first = -1, last = -1;
    group.GetLimits(&first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 0);
    ASSERT_EQ(group.AddEdge(Projected(a, sources[1]), flag), 1);
    ASSERT_EQ(group.AddEdge(Projected(b, sources[2]), flag), 1);
    EXPECT_EQ(group.GetState(), -1);
    ASSERT_EQ(group.AddEdge(Projected(c, sources[3]), flag), 1);
    EXPECT_EQ(group.GetState(), 1);
    // A run of that group covers the closed chain at once.
    KyrSubdEdgesGroupRun run;
    int extension = 2;
    EXPECT_EQ(run.AppendGroup(&group, &extension), 1);
    EXPECT_EQ(run.GetCovered(), 1);
    EXPECT_EQ(run.GetNbGroups(), 1);
    EXPECT_EQ(run.GetStart(), run.GetEnd());
  }
}

// The front of a group takes the other group's edges in their order; the room grows to the sum
// exactly; the range widens at the start of a forward group.
TEST_F(EdgesGroups, Prepend_PutsTheOtherEdgesInFront) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  TestedIE* c = IE(kXY, kY);
  Chain({a, b, c});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdEdgesGroup probe(&tested);
  int flag = 1;
  probe.AddEdge(Projected(a, source), flag);
  flag = probe.GetDirection();
  KyrSubdEdgesGroup front(&tested), back(&tested);
  KyrSubdConfusedEdge* onA = Projected(a, source);
  KyrSubdConfusedEdge* onC = Projected(c, source);
  ASSERT_EQ(front.AddEdge(onA, flag), 1);
  ASSERT_EQ(back.AddEdge(onC, flag), 1);
  back.Prepend(&front);
  ASSERT_EQ(back.GetNbEdges(), 2);
  EXPECT_EQ(back.GetEdge(0), onA);
  EXPECT_EQ(back.GetEdge(1), onC);
  int first = -1, last = -1;
  back.GetLimits(&first, &last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(front.GetNbEdges(), 1);
}

// Runs: the first group always fits and fixes the direction and range; an index outside the
// groups and stringing no group are internal errors; a run without group has no distance.
TEST_F(EdgesGroups, Runs_FirstGroupAndRefusals) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdEdgesGroup group(&tested);
  int flag = 1;
  ASSERT_EQ(group.AddEdge(Projected(b, source, 0.5), flag), 1);
  KyrSubdEdgesGroupRun run;
  EXPECT_EQ(run.GetMaxDistance(), 0.0);
  int extension = 2;
  EXPECT_EQ(run.AppendGroup(&group, &extension), 1);
  EXPECT_EQ(extension, -1);
  EXPECT_EQ(run.GetDirection(), group.GetDirection());
  EXPECT_EQ(run.GetStart(), 1);
  EXPECT_EQ(run.GetEnd(), 2);
  EXPECT_EQ(run.GetCovered(), -1);
  EXPECT_EQ(run.GetMaxDistance(), 0.5);
  EXPECT_EQ(run.GetGroup(0), &group);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { run.GetGroup(1); }));
  KyrSubdEdgesGroup* groups[1] = {&group};
  int count = -1;
  KyrSubdEdgesGroupRun** runs = nullptr;
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { KyrSubdChainEdgeGroups(0, groups, &count, &runs); }));
  delete[] runs;
  runs = nullptr;
  KyrSubdChainEdgeGroups(1, groups, &count, &runs);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(runs[0]->GetNbGroups(), 1);
  delete runs[0];
  delete[] runs;
}

// When grouping fails with an engine error (a chosen edge projects outside the chain), the start
// edge is the first chosen edge that projects onto an edge, the error is absorbed and no warning
// is asked for.
TEST_F(EdgesGroups, StartEdge_FallsBackOnAGroupingFailure) {
  TestedIE* a = IE(kO, kX);
  TestedIE* outside = IE(kO, kY);
  Chain({a});
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdIntersectionVertex point;
  KyrSubdConfusedEdge* onPoint = Projected(a, source);
  onPoint->SetProjectionResult(&point);
  KyrSubdConfusedEdge* away = Projected(outside, source);
  for (KyrSubdConfusedEdge* confused : {onPoint, away}) {
    confused->SetStart(Vertex(kO));
    confused->SetEnd(Vertex(kX));
  }
  KyrSubdArrayEdgeP chosen;
  chosen.Add(onPoint);
  chosen.Add(away);
  KyrSubdEdge* first = nullptr;
  KyrSubdChooseProjectionStartEdge(&chain_, &orientations_, &chosen, first);
  EXPECT_EQ(first, away);
  configuration_->SetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2",
                              KyrOrxVersionLevel_Project_PointReference - 1);
  KyrSubdChooseProjectionStartEdge(&chain_, &orientations_, &chosen, first);
  EXPECT_EQ(first, onPoint);
  configuration_->ResetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2");
}

// From the level of the projections that go and come back, a confused edge of the same wire
// edge as the group's last one that shares its start limit with it turns the projection back:
// it is refused and the flag reversed; below that level it is appended.
TEST_F(EdgesGroups, AddEdge_TurnBackOnTheSameWireEdge) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdIntersectionVertex shared, otherEnd, thirdEnd;
  shared.SetClass(brep_.Vertex(kO));
  otherEnd.SetClass(brep_.Vertex(kX));
  thirdEnd.SetClass(brep_.Vertex(kXY));
  KyrSubdConfusionLimitVertex limits[4];
  limits[0].SetLimit(&shared);
  limits[1].SetLimit(&otherEnd);
  limits[2].SetLimit(&shared);
  limits[3].SetLimit(&thirdEnd);
  struct Row {
    const char* name;
    int level;
    int answer, flag;
  };
  const Row rows[] = {
      {"FromTheLevel", KyrOrxVersionLevel_SmartProject_AllerRetour, -1, -1},
      {"BelowTheLevel", KyrOrxVersionLevel_SmartProject_AllerRetour - 1, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_SmartProject_AllerRetour", row.level);
    KyrSubdConfusedEdge* first = Projected(a, source);
    KyrSubdConfusedEdge* back = Projected(b, source);
    first->SetStart(&limits[0]);
    first->SetEnd(&limits[1]);
    back->SetStart(&limits[2]);
    back->SetEnd(&limits[3]);
    KyrSubdEdgesGroup group(&tested);
    int flag = 1;
    ASSERT_EQ(group.AddEdge(first, flag), 1);
    flag = 1;
    EXPECT_EQ(group.AddEdge(back, flag), row.answer);
    EXPECT_EQ(flag, row.flag);
    first->SetStart(nullptr);
    first->SetEnd(nullptr);
    back->SetStart(nullptr);
    back->SetEnd(nullptr);
  }
  configuration_->ResetOrxLevel("Orx_Versionning_SmartProject_AllerRetour");
  for (auto& limit : limits) limit.SetLimit(nullptr);
  for (KyrSubdIntersectionVertex* vertex : {&shared, &otherEnd, &thirdEnd})
    vertex->SetClass(nullptr);
}

// Two runs over different ranges are compared by their largest projection distances from the
// level of edge-to-edge projections on: the nearer projection wins, equal distances decide
// nothing.
TEST_F(EdgesGroups, CompareWith_RunsOverDifferentRangesByDistance) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  struct Row {
    const char* name;
    double first, second;
    int answer;
  };
  const Row rows[] = {
      {"FirstFarther", 0.5, 0.2, -1},
      {"FirstNearer", 0.2, 0.5, 1},
      {"SameDistance", 0.3, 0.3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgesGroup onA(&tested), onB(&tested);
    int flag = 1;
    ASSERT_EQ(onA.AddEdge(Projected(a, source, row.first), flag), 1);
    flag = 1;
    ASSERT_EQ(onB.AddEdge(Projected(b, source, row.second), flag), 1);
    KyrSubdEdgesGroupRun first, second;
    int extension = 2;
    first.AppendGroup(&onA, &extension);
    second.AppendGroup(&onB, &extension);
    EXPECT_EQ(first.CompareWith(&second), row.answer);
    EXPECT_EQ(second.CompareWith(&first), -row.answer);
  }
}

// On the edges of a real wire, the tested edges give the points of the chain's vertices (cached)
// and, with a ratio, a point inside an edge (not cached: the vertex read after a ratio at its
// index is still the vertex); the ratios 0 and 1 give the edge's two vertices; the vertex past
// the last one of an open chain is its end, and an index beyond is refused. A chain of the first
// edge alone has its two vertices.
TEST_F(EdgesGroups, TestedEdges_PointsAlongAWire) {
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayBoolean entries;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(wire)) {
    edges.Add(edge);
    entries.Add(edge->GetOriVsClass());
  }
  ASSERT_EQ(edges.GetCount(), 3);
  KyrSubdTestedEdges tested(&edges, &entries);
  EXPECT_EQ(tested.IsClosed(), -1);
  struct Row {
    const char* name;
    int index;
    double ratio;  // negative: none
    KyrMathPoint expected;
  };
  const Row rows[] = {
      {"Start", 0, -1, kO},
      {"SecondVertex", 1, -1, kX},
      {"End", 3, -1, KyrMathPoint(1, 1, 1)},
      {"StartAgainFromTheCache", 0, -1, kO},
      {"MiddleOfTheFirstEdge", 0, 0.5, KyrMathPoint(0.5, 0, 0)},
      {"EndOfTheSecondEdge", 1, 1.0, kXY},
      {"StartOfTheSecondEdge", 1, 0.0, kX},
      {"MiddleOfTheThirdEdgeFirst", 2, 0.5, KyrMathPoint(1, 1, 0.5)},
      {"ThirdVertexAfterTheRatio", 2, -1, kXY},
      {"ThirdVertexFromTheCache", 2, -1, kXY},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrMathPoint point;
    const double ratio = row.ratio;
    tested.GetPoint(row.index, point, row.ratio < 0 ? nullptr : &ratio);
    EXPECT_NEAR(point.GetX(), row.expected.GetX(), 1e-9);
    EXPECT_NEAR(point.GetY(), row.expected.GetY(), 1e-9);
    EXPECT_NEAR(point.GetZ(), row.expected.GetZ(), 1e-9);
  }
  KyrMathPoint point;
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { tested.GetPoint(4, point); }));

  KyrSubdArrayEdgeP first;
  KyrSubdArrayBoolean firstEntry;
  first.Add(edges[0]);
  firstEntry.Add(entries[0]);
  KyrSubdTestedEdges alone(&first, &firstEntry);
  EXPECT_EQ(alone.IsClosed(), 0);
  alone.GetPoint(1, point);
  EXPECT_NEAR(point.GetX(), 1, 1e-9);
  EXPECT_NEAR(point.GetY(), 0, 1e-9);
  alone.GetPoint(0, point);
  EXPECT_NEAR(point.GetX(), 0, 1e-9);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { alone.GetPoint(2, point); }));
}

// Two chosen confused edges on one model edge make two groups; when the chosen edges close up
// on each other (same end vertices) and the groups run the same way, the last group goes in
// front of the first and only one group stays.
TEST_F(EdgesGroups, GroupConfusedEdges_MergesTheGroupsOfAClosingChain) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  TestedIE* c = IE(kXY, kY);
  TestedIE* d = IE(kY, kO);
  Chain({a, b, c, d});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  KyrSubdConfusedEdge* first = Projected(a, Make<SourceEdge>(kO, kZ));
  KyrSubdConfusedEdge* second = Projected(a, Make<SourceEdge>({1, 0, 0}, {1, 0, 1}));
  for (KyrSubdConfusedEdge* confused : {first, second}) {
    confused->SetStart(Vertex(kO));
    confused->SetEnd(Vertex(kX));
  }
  KyrSubdArrayEdgeP chosen;
  chosen.Add(first);
  chosen.Add(second);
  int count = -1;
  KyrSubdEdgesGroup** groups = nullptr;
  KyrSubdGroupConfusedEdges(&tested, &chosen, &count, &groups);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(groups[0]->GetNbEdges(), 2);
  EXPECT_EQ(groups[0]->GetEdge(0), second);
  EXPECT_EQ(groups[0]->GetEdge(1), first);
  delete groups[0];
  delete[] groups;
  // Nothing chosen: no group at all.
  KyrSubdArrayEdgeP none;
  KyrSubdGroupConfusedEdges(&tested, &none, &count, &groups);
  EXPECT_EQ(count, 0);
  delete[] groups;
}

// A group that turns back over the start of the run cannot continue it: a new run starts from
// the reversal, going the other way over the same tested edge.
TEST_F(EdgesGroups, ChainEdgeGroups_AReversalStartsANewRun) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  KyrSubdEdgesGroup out(&tested), back(&tested);
  int flag = 1;
  ASSERT_EQ(out.AddEdge(Projected(a, Make<SourceEdge>(kO, kZ)), flag), 1);
  KyrSubdConfusedEdge* reversed = Projected(a, Make<SourceEdge>({1, 0, 0}, {1, 0, 1}));
  reversed->SetThisVsProjection(KyrSubdBooleanFalse);
  flag = 1;
  ASSERT_EQ(back.AddEdge(reversed, flag), 1);
  ASSERT_EQ(back.GetDirection(), -out.GetDirection());
  KyrSubdEdgesGroup* groups[2] = {&out, &back};
  int count = -1;
  KyrSubdEdgesGroupRun** runs = nullptr;
  KyrSubdChainEdgeGroups(2, groups, &count, &runs);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(runs[0]->GetGroup(0), &out);
  EXPECT_EQ(runs[1]->GetNbGroups(), 1);
  EXPECT_EQ(runs[1]->GetGroup(0), &back);
  EXPECT_EQ(runs[1]->GetDirection(), back.GetDirection());
  for (int i = 0; i < count; ++i) delete runs[i];
  delete[] runs;
}

}  // namespace

namespace {

// A group of state -1 over the second tested edge of an open chain of three: asked for the
// point at a vertex outside its range, it answers -1 and leaves the point as it was.
TEST_F(EdgesGroups, GetExtremePoint_OutsideTheRangeLeavesThePoint) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  TestedIE* c = IE(kXY, kY);
  Chain({a, b, c});
  SourceEdge* source = Make<SourceEdge>(kO, kZ);
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  KyrSubdEdgesGroup group(&tested);
  int flag = 1;
  ASSERT_EQ(group.AddEdge(Projected(b, source), flag), 1);
  ASSERT_EQ(group.GetState(), -1);
  int first = -1, last = -1;
  group.GetLimits(&first, &last);
  ASSERT_EQ(first, 1);
  ASSERT_EQ(last, 2);
  const KyrMathPoint sentinel(7, 8, 9);
  for (const int outside : {0, 3}) {
    SCOPED_TRACE(outside);
    KyrMathPoint point = sentinel;
    EXPECT_EQ(group.GetExtremePoint(outside, point), -1);
    EXPECT_EQ(point.GetX(), 7.0);
    EXPECT_EQ(point.GetY(), 8.0);
    EXPECT_EQ(point.GetZ(), 9.0);
  }
}

}  // namespace

namespace {

// The direction at the vertex of an intersection edge cut in the face of a one-face skin, the
// face standing in its shell with the orientation of the row. A direction recorded on the
// projection source is answered as it stands; without one, the normal of the face's plane (here
// (0, 0, 1) at unit length) where the face runs with its shell and the opposite where it runs
// against it.
TEST_F(EdgesGroups, TestedEdges_DirectionFromTheSourceOrTheContainerFace) {
  struct Row {
    const char* name;
    short inShell;   // the face's orientation in its shell
    bool recorded;   // the projection source records the direction (0, 1, 0)
    KyrMathVector expected;
  };
  const Row rows[] = {{"WithTheShell", 1, false, KyrMathVector(0, 0, 1)},
                      {"AgainstTheShell", -1, false, KyrMathVector(0, 0, -1)},
                      {"RecordedDirection", -1, true, KyrMathVector(0, 1, 0)}};
  KyrTopData data(configuration_, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep skin(factory_);
    KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 3), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    shell->AddCellImpl(face, row.inShell);
    KyrVqEdge* edge = skin.Edge(KyrMathPoint(0, 0, 3), KyrMathPoint(1, 0, 3));
    KyrPLine* pline = KyrTestBrep::PLineOf(edge, face);
    ASSERT_NE(pline, nullptr);
    KyrTopBooleanOperator toolbox(&factory_, &data, skin.BodyItf());
    toolbox.SetCutting(static_cast<KyrFace*>(face->GetInterface()),
                       static_cast<KyrEdge*>(edge->GetInterface()), pline);
    KyrSubdIntersectionEdge* cut = nullptr;
    for (int k = 0; k < edge->GetSubdEdgesCount() && !cut; ++k)
      cut = edge->GetSubdEdges()[k]->CastToIntersectionEdge();
    ASSERT_NE(cut, nullptr);
    confused_.push_back(std::make_unique<KyrSubdConfusedEdge>());
    KyrSubdConfusedEdge* source = confused_.back().get();
    KyrMathDirection recorded(0, 1, 0);
    if (row.recorded) source->SetProjectionDirection(&recorded);
    cut->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    KyrSubdArrayEdgeP chain;
    KyrSubdArrayBoolean entries;
    chain.Add(cut);
    entries.Add(KyrSubdBooleanTrue);
    KyrSubdTestedEdges tested(&chain, &entries);
    KyrMathVector direction;
    tested.GetDirection(0, direction);
    EXPECT_NEAR(direction.GetX(), row.expected.GetX(), 1e-9);
    EXPECT_NEAR(direction.GetY(), row.expected.GetY(), 1e-9);
    EXPECT_NEAR(direction.GetZ(), row.expected.GetZ(), 1e-9);
    source->SetProjectionDirection(nullptr);
    cut->SetProjectionSources(nullptr);
  }
}

}  // namespace

namespace {

// A forward group of state -1 over an open chain of two, its projected edges ending on vertices
// of their own: at its first index the point is the leading limit vertex of its first edge, at
// its last index the trailing limit vertex of its last edge, and neither asks the tested edges
// for a direction to compare with (they have none here).
TEST_F(EdgesGroups, GetExtremePoint_EndsOfAForwardGroupFromOneLimitEach) {
  TestedIE* a = IE(kO, kX);
  TestedIE* b = IE(kX, kXY);
  Chain({a, b});
  SourceEdge* sources[2] = {Make<SourceEdge>(kO, kZ), Make<SourceEdge>(kX, {1, 0, 1})};
  KyrSubdTestedEdges tested(&chain_, &orientations_);
  int flag = 1;
  {
    KyrSubdEdgesGroup probe(&tested);
    probe.AddEdge(Projected(a, sources[0]), flag);
    flag = probe.GetDirection();
  }
  KyrSubdEdgesGroup group(&tested);
  KyrSubdConfusedEdge* onA = Projected(a, sources[0]);
  KyrSubdConfusedEdge* onB = Projected(b, sources[1]);
  const KyrMathPoint ends[4] = {kZ, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Each limit vertex stands on a point of its own.
  auto standing = [&](const KyrMathPoint& p) {
    KyrSubdBoundingVertex* vertex = Vertex(p);
    vertex->SetSupportPoint(factory_.CreateCartesianPoint(p));
    return vertex;
  };
  onA->SetStart(standing(ends[0]));
  onA->SetEnd(standing(ends[1]));
  onB->SetStart(standing(ends[2]));
  onB->SetEnd(standing(ends[3]));
  ASSERT_EQ(group.AddEdge(onA, flag), 1);
  ASSERT_EQ(group.AddEdge(onB, flag), 1);
  ASSERT_TRUE(group.IsForward());
  ASSERT_EQ(group.GetState(), -1);
  int first = -1, last = -1;
  group.GetLimits(&first, &last);
  ASSERT_EQ(first, 0);
  ASSERT_EQ(last, 2);
  struct Row {
    const char* name;
    int index;
    KyrMathPoint expected;
  };
  const Row rows[] = {{"First", 0, ends[0]}, {"Last", 2, ends[3]}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrMathPoint point(7, 8, 9);
    EXPECT_EQ(group.GetExtremePoint(row.index, point), 1);
    EXPECT_LT(point.DistanceTo(row.expected), 1e-9);
  }
}

}  // namespace
