// The loop's life cycle inside the engine (close, destroy, isolate) and its touched state: the
// loop marked from its edges and from cuts at their end vertices, the report-done fields of
// its model edges, and their reset.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxContainer.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::SubdCodeOf;

/// The smallest content that marks a vertex as cut: an occurrence that keeps its container.
class CutMark : public KyrSubdOccurence {
 public:
  KyrSubdOccurence* GetContainer() const override { return container_; }
  int GetContainerDimension() const override { return dimension_; }
  void SetContainer(KyrSubdOccurence* container) override { container_ = container; }
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override {
    container_ = container;
    dimension_ = dimension;
  }
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
  KyrVqCell* GetClass() const override { return nullptr; }
  int GetDimension() const override { return 0; }

 private:
  KyrSubdOccurence* container_ = nullptr;
  int dimension_ = -1;
};

class KyrVqLoopLifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrVqLoop* UnitSquareLoop() {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return KyrTestBrep::Loops(face)[0];
  }

  static std::vector<KyrSubdBoundingEdge*> Chain(KyrVqLoop* loop) {
    std::vector<KyrSubdBoundingEdge*> chain;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain.size() < 100;) {
      chain.push_back(e);
      e = e->GetNextLink();
      if (e == first) break;
    }
    return chain;
  }
  static KyrVqEdge* ModelOf(KyrSubdBoundingEdge* edge) { return edge->GetClass()->CastToEdge(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrVqLoopLifeTest, Close_WithoutLiveFirstEdgeIsError2000eAndOtherwiseKeepsTheJoints) {
  KyrVqLoop* empty = brep_.Body()->CreateLoopInContainer(1);
  EXPECT_EQ(SubdCodeOf([&] { empty->Close(); }), 0x2000eu);

  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  EXPECT_EQ(SubdCodeOf([&] { loop->Close(); }), 0u);
  EXPECT_EQ(Chain(loop), chain);
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  KyrSubdBoundingVertex* nextStart = nullptr;
  chain[0]->RetrieveLimitsVsEdgeDomain(start, end);
  chain[1]->RetrieveLimitsVsEdgeDomain(nextStart, start);
  EXPECT_EQ(end->GetAdjacentVertex(), nextStart);
}

TEST_F(KyrVqLoopLifeTest, Destroy_RefusesAHermeticLoopAndLeavesAnotherUnchanged) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  KyrSubdArrayOccurenceP occurrences;
  EXPECT_EQ(SubdCodeOf([&] { loop->Destroy(occurrences); }), 0u);
  EXPECT_EQ(Chain(loop), chain);
  EXPECT_EQ(occurrences.GetCount(), 0);
  loop->Hermetise(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { loop->Destroy(occurrences); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { loop->Isolate(); }), 0x2000du);
}

TEST_F(KyrVqLoopLifeTest, Isolate_EmptiesTheChainUnlinksTheModelEdgesAndTheFace) {
  KyrVqLoop* loop = UnitSquareLoop();
  ASSERT_NE(loop->GetOwningSubdFace(), nullptr);
  std::vector<KyrVqEdge*> models;
  for (KyrSubdBoundingEdge* edge : Chain(loop)) models.push_back(ModelOf(edge));
  std::vector<int> usages;
  for (KyrVqEdge* model : models) usages.push_back(model->GetTopologyUsage());
  loop->Isolate();
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
  for (std::size_t i = 0; i < models.size(); ++i)
    EXPECT_EQ(models[i]->GetTopologyUsage(), usages[i] - 1) << "edge " << i;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge of the chain that already left its domain is only unlinked from the chain: it is
// neither isolated nor collected, and its model edge still counts it. An edge of another domain
// stops the isolation with the internal error before anything changes.
TEST_F(KyrVqLoopLifeTest, Isolate_OnlyUnlinksAnEdgeThatLeftItsDomainAndRefusesAForeignOne) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingEdge* left = chain[1];
  KyrVqEdge* leftModel = ModelOf(left);
  const int usage = leftModel->GetTopologyUsage();
  left->SetEdgeDomain(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { loop->Isolate(); }), 0u);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(loop->GetOwningSubdFace(), nullptr);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(left));
  EXPECT_EQ(left->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(leftModel->GetTopologyUsage(), usage);
  // The test takes the departed edge away as the isolation takes the others.
  leftModel->RemovedFrom(loop, KyrVqLinkType::ThroughSubdEdge(left),
                         KyrIOrxContainer::kKeepDependancies);
  left->IsolateAndDelete();

  KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* second = KyrTestBrep::Loops(other)[0];
  const std::vector<KyrSubdBoundingEdge*> before = Chain(second);
  before[0]->SetEdgeDomain(brep_.Body()->CreateLoopInContainer(1));
  EXPECT_EQ(SubdCodeOf([&] { second->Isolate(); }), 0x2000du);
  EXPECT_EQ(Chain(second), before);
  before[0]->SetEdgeDomain(second);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
struct TouchRow {
  const char* name;
  KyrSubdBoolean side;
  bool cutElsewhere;  // an engine vertex of a corner of the loop, in another face, is cut
  int touchedModel;   // index of the loop's model edge marked touched, -1 none
  bool loopTouched;
  int reportsCleared;  // the model edges (in chain order) whose report done becomes FALSE
};
void PrintTo(const TouchRow& row, std::ostream* os) { *os << row.name; }
class KyrVqLoopUpdateTouchedTest : public KyrVqLoopLifeTest,
                                   public ::testing::WithParamInterface<TouchRow> {
 protected:
  KyrSubdBoundingVertex* elsewhere_ = nullptr;
  CutMark* mark_ = nullptr;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLoopUpdateTouchedTest,
    ::testing::Values(TouchRow{"NothingCut", KyrSubdBooleanTrue, false, -1, false, 4},
                      TouchRow{"CutVertexWithSideTrue", KyrSubdBooleanTrue, true, -1, true, 1},
                      TouchRow{"CutVertexWithSideFalse", KyrSubdBooleanFalse, true, -1, false, 4},
                      TouchRow{"SecondEdgeTouched", KyrSubdBooleanFalse, false, 1, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopUpdateTouchedTest, UpdateTouched_MarksTheLoopAndStopsAtTheFirstTouchedEdge) {
  const TouchRow& row = GetParam();
  KyrVqFace* face = brep_.MakeUnitCube()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  for (KyrSubdBoundingEdge* edge : chain) ModelOf(edge)->SetReportDone(1);
  if (row.touchedModel >= 0) ModelOf(chain[row.touchedModel])->SetTouched(true);
  if (row.cutElsewhere) {
    // A use of the first edge's start vertex in another face carries a cut.
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    chain[0]->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
    KyrVqVertex* vertex = start->GetClass()->CastToVertex();
    elsewhere_ = nullptr;
    KyrSubdBoundingVertex*& elsewhere = elsewhere_;
    KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
    for (int i = 0; i < uses.GetCount() && !elsewhere; ++i) {
      KyrSubdBoundingVertex* use = uses[i]->CastToBoundingVertex();
      if (use && use->GetEdge() && use->GetEdge()->ReturnLoop() != loop) elsewhere = use;
    }
    ASSERT_NE(elsewhere, nullptr);
    mark_ = new CutMark();
    elsewhere->LinkIsoDimContent(mark_, 0);
  }
  loop->SetTouched(!row.loopTouched);
  loop->UpdateTouched(row.side);
  EXPECT_EQ(loop->IsTouched(), row.loopTouched);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ModelOf(chain[i])->GetReportDone(), i < row.reportsCleared ? -1 : 1) << "edge " << i;
  if (mark_) {
    elsewhere_->UnlinkIsoDimContent(mark_, 0);
    delete mark_;
  }
}

TEST_F(KyrVqLoopLifeTest, UpdateTouched_OfALoopWithoutEdgesMarksItUntouched) {
  KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(1);
  loop->SetTouched(true);
  loop->UpdateTouched(KyrSubdBooleanTrue);
  EXPECT_FALSE(loop->IsTouched());
}

TEST_F(KyrVqLoopLifeTest, ResetTouchedAndReportDone_ClearsEveryModelEdge) {
  KyrVqLoop* loop = UnitSquareLoop();
  for (KyrSubdBoundingEdge* edge : Chain(loop)) {
    ModelOf(edge)->SetTouched(true);
    ModelOf(edge)->SetReportDone(1);
  }
  loop->ResetTouchedAndReportDone();
  for (KyrSubdBoundingEdge* edge : Chain(loop)) {
    EXPECT_FALSE(ModelOf(edge)->IsTouched());
    EXPECT_EQ(ModelOf(edge)->GetReportDone(), -1);
  }
}

namespace {

/// The faces of `shell` in order.
std::vector<KyrVqFace*> FacesOf(KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  for (int i = 0; i < shell->GetNbFaces(); ++i) faces.push_back(shell->GetOrientedFaces()[i]);
  return faces;
}

TEST_F(KyrVqLoopLifeTest, PropagateTouch_MarksTheFacesOfTheShellMeetingACutEndOfATouchedEdge) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  const std::vector<KyrVqFace*> faces = FacesOf(shell);
  ASSERT_EQ(faces.size(), 6u);
  KyrVqLoop* loop = KyrTestBrep::Loops(faces[0])[0];
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  chain[0]->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
  ASSERT_NE(start, nullptr);
  CutMark mark;
  start->LinkIsoDimContent(&mark, 0);
  auto clear = [&] {
    for (KyrVqFace* face : faces) {
      face->SetTouched(false);
      for (KyrVqLoop* each : KyrTestBrep::Loops(face)) each->SetTouched(false);
    }
  };
  auto touchedFaces = [&] {
    int count = 0;
    for (KyrVqFace* face : faces) {
      if (!face->IsTouched()) continue;
      ++count;
      EXPECT_TRUE(KyrTestBrep::Loops(face)[0]->IsTouched()) << "the loop of a touched face";
    }
    return count;
  };

  // The cut start vertex touches the first edge: the three faces at that corner are marked,
  // the loop's own face among them, and no other.
  ASSERT_EQ(chain[0]->IsTouched(), KyrSubdBooleanTrue);
  clear();
  loop->PropagateTouch(shell);
  EXPECT_EQ(touchedFaces(), 3);
  EXPECT_TRUE(faces[0]->IsTouched());

  // Never a face of another shell.
  KyrVqShell* other = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  clear();
  loop->PropagateTouch(other);
  EXPECT_EQ(touchedFaces(), 0);

  start->UnlinkIsoDimContent(&mark, 0);
}

// Only the end vertex of the touched edge is cut: below the level of
// "Orx_Versionning_Fillet_DuplicateWithUpdateTouched2" (outside a session the level is 0) an
// uncut start stops the edge and nothing is marked; from the level on the end is treated too
// and the three faces at that corner are marked.
TEST_F(KyrVqLoopLifeTest, PropagateTouch_AnUncutStartStopsTheEdgeOnlyBelowTheLevel) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  const std::vector<KyrVqFace*> faces = FacesOf(shell);
  KyrVqLoop* loop = KyrTestBrep::Loops(faces[0])[0];
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  chain[0]->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
  ASSERT_NE(end, nullptr);
  CutMark mark;
  end->LinkIsoDimContent(&mark, 0);
  ASSERT_EQ(chain[0]->IsTouched(), KyrSubdBooleanTrue);
  auto touchedFaces = [&] {
    int count = 0;
    for (KyrVqFace* face : faces) count += face->IsTouched() ? 1 : 0;
    return count;
  };
  for (KyrVqFace* face : faces) face->SetTouched(false);
  loop->PropagateTouch(shell);
  EXPECT_EQ(touchedFaces(), 0);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    loop->PropagateTouch(shell);
  });
  EXPECT_EQ(touchedFaces(), 3);
  EXPECT_TRUE(faces[0]->IsTouched());
  end->UnlinkIsoDimContent(&mark, 0);
}

}  // namespace

// Each model edge of the loop takes its vertex references from its bounding edge in the loop:
// an edge whose bounding vertex moved to another model vertex follows it, the others keep theirs.
TEST_F(KyrVqLoopLifeTest, UpdateRefToVertices_EveryModelEdgeFollowsItsBoundingEdge) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  std::vector<std::pair<KyrVqVertex*, KyrVqVertex*>> before;
  for (KyrSubdBoundingEdge* e : chain) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    ModelOf(e)->GetVerticesImpl(&start, &end);
    before.emplace_back(start, end);
  }
  KyrSubdBoundingEdge* moved = chain[0];
  const bool forwards = moved->GetOriVsClass() == KyrSubdBooleanTrue;
  KyrSubdBoundingVertex* modelStart = forwards ? moved->GetStart() : moved->GetEnd();
  KyrVqVertex* elsewhere = brep_.Vertex(KyrMathPoint(-1, -1, 0));
  elsewhere->LinkOccurence(modelStart);
  ASSERT_EQ(modelStart->GetVqVertex(), elsewhere);

  ForgetOwedMembersMet();
  loop->UpdateRefToVertices();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  for (size_t i = 0; i < chain.size(); ++i) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    ModelOf(chain[i])->GetVerticesImpl(&start, &end);
    EXPECT_EQ(start, i == 0 ? elsewhere : before[i].first) << "edge " << i;
    EXPECT_EQ(end, before[i].second) << "edge " << i;
  }
}
