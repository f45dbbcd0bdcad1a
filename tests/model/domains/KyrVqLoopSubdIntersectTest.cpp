// The topology intersection of a loop with another loop of its face or with one engine edge:
// hermetic loops required, loops whose boxes do not meet left at once, only the pairs of edges
// whose boxes meet intersected, the detection mode's parameters given back, the full loop's
// second use at and below the level of "CutModelisableAndCuttingEdges".

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqLoopSubdTest.h"

namespace {
using KyrTestModel::SubdCodeOf;

/// Two hermetic triangles of scripted edges, each edge with a box of its own: edge i of the
/// first loop on [i, i + 1] x [0, 1], edge i of the second ("o" names) on [i + shift, i + shift
/// + 1] x [0, 1] - the boxes of edges i and j overlap when |i - j + shift| <= 1.
class KyrVqLoopIntersectTest : public KyrVqLoopSubdTest {
 protected:
  void MakeLoops(double shift) {
    first_ =
        ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges_);
    second_ = ScriptedLoop({KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1), KyrMathPoint(0, 1, 1)},
                           others_, "o");
    for (int i = 0; i < 3; ++i) {
      SetBox(edges_[i], i, 0, i + 1, 1);
      SetBox(others_[i], i + shift, 0, i + shift + 1, 1);
    }
    SetBox(first_, 0, 0, 3, 1);
    SetBox(second_, shift, 0, shift + 3, 1);
    first_->SetIsHermetic();
    second_->SetIsHermetic();
  }
  void TearDown() override {
    for (KyrVqLoop* loop : {first_, second_})
      if (loop) loop->UnsetIsHermetic();
    KyrVqLoopSubdTest::TearDown();
  }
  /// The pairs met, sorted ("oj:meets ei" for edge i of the first loop against edge j of the
  /// second).
  std::vector<std::string> Met() const {
    std::vector<std::string> met = log_;
    std::sort(met.begin(), met.end());
    return met;
  }

  KyrVqLoop* first_ = nullptr;
  KyrVqLoop* second_ = nullptr;
  std::vector<KyrTestScriptedEdge*> edges_;
  std::vector<KyrTestScriptedEdge*> others_;
};

}  // namespace

TEST_F(KyrVqLoopIntersectTest, IntersectTopology_RefusesALoopThatIsNotHermetic) {
  MakeLoops(0);
  int found = 7;
  second_->UnsetIsHermetic();
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { first_->IntersectTopology(second_, &found); });
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { second_->IntersectTopology(first_, nullptr); });
            }),
            0x2000du);
  EXPECT_EQ(
      SubdCodeOf([&] {
        InSession([&](KyrSubdParameters*) { second_->IntersectTopology(others_[0], nullptr); });
      }),
      0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) {
                first_->IntersectTopology(static_cast<KyrVqLoop*>(nullptr), nullptr);
              });
            }),
            0x2000du);
  EXPECT_TRUE(log_.empty());
}

// Loops whose boxes lie apart are left before any pair is looked at; the found flag is cleared.
TEST_F(KyrVqLoopIntersectTest, IntersectTopology_OfLoopsWhoseBoxesDoNotMeetDoesNothing) {
  MakeLoops(10);
  int found = 7;
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { first_->IntersectTopology(second_, &found); });
            }),
            0u);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(first_->IsTouched());
  EXPECT_FALSE(second_->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the second loop shifted by 1.5, edge 0 meets nothing, edge 1 meets o0, edge 2 meets o0
// and o1: the box tree gives exactly those pairs. Nothing is found: no mark, no elimination.
TEST_F(KyrVqLoopIntersectTest, IntersectTopology_IntersectsOnlyThePairsWhoseBoxesMeet) {
  MakeLoops(1.5);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { first_->IntersectTopology(second_, nullptr); });
            }),
            0u);
  EXPECT_EQ(Met(), (std::vector<std::string>{"oe0:meets e1", "oe0:meets e2", "oe1:meets e2"}));
  EXPECT_FALSE(first_->IsTouched());
  EXPECT_FALSE(second_->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// While the detection runs, the work has a list of created vertices of its own and no journal;
// both of the caller's come back after it.
TEST_F(KyrVqLoopIntersectTest, IntersectTopology_DetectionWorksAsideAndGivesTheParametersBack) {
  MakeLoops(0);
  KyrSubdArrayIntersectionVertexP callers;
  auto* journal = reinterpret_cast<KyrOrxJournalList*>(&callers);  // never read, only compared
  int found = 7;
  int calls = 0;
  InSession([&](KyrSubdParameters* p) {
    p->_IntersectionVertices = &callers;
    p->_Journal = journal;
    others_[0]->onIntersect = [&](KyrSubdOccurence*) {
      ++calls;
      EXPECT_NE(p->_IntersectionVertices, &callers);
      EXPECT_NE(p->_IntersectionVertices, nullptr);
      EXPECT_EQ(p->_Journal, nullptr);
    };
    first_->IntersectTopology(second_, &found);
    EXPECT_EQ(p->_IntersectionVertices, &callers);
    EXPECT_EQ(p->_Journal, journal);
    p->_IntersectionVertices = nullptr;
    p->_Journal = nullptr;
  });
  EXPECT_EQ(calls, 2);  // e0 and e1 meet o0
  EXPECT_EQ(found, 0);
  EXPECT_EQ(callers.GetCount(), 0);
  EXPECT_FALSE(first_->IsTouched());
}

// A full loop holds its edge twice: from the level on only the first use meets the edge and the
// second takes its result over; below it both meet the edge.
TEST_F(KyrVqLoopSubdTest, IntersectTopology_OfAFullLoopWithAnEdgeMeetsTheFirstUseFromTheLevelOn) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}, edges, "", KyrLocationFull);
  std::vector<KyrTestScriptedEdge*> others;
  ScriptedLoop({KyrMathPoint(0, 0, 2), KyrMathPoint(1, 0, 2), KyrMathPoint(0, 1, 2)}, others, "s");
  KyrTestScriptedEdge* edge = others[0];
  for (KyrTestScriptedEdge* e : edges) SetBox(e, 0, 0, 1, 1);
  SetBox(edge, 0, 0, 1, 1);
  SetBox(loop, 0, 0, 1, 1);
  loop->SetIsHermetic();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto run = [&] {
    return KyrTestModel::CodeOf([&] {
      InSession([&](KyrSubdParameters* p) {
        p->SetConfiguration(configuration);
        loop->IntersectTopology(edge, nullptr);
      });
    });
  };

  // The first use met nothing: the second has no result to copy.
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(log_, (std::vector<std::string>{"se0:meets e0"}));

  log_.clear();
  ForgetOwedMembersMet();
  configuration->SetOrxLevel("CutModelisableAndCuttingEdges",
                             KyrOrxVersionLevel_Compatible_FatEdge - 1);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"se0:meets e0", "se0:meets e1"}));
  EXPECT_TRUE(NoOwedMemberMet());
  loop->UnsetIsHermetic();
  configuration->Release();
}

// From the level on a full loop holds no edge beyond its two uses of one edge: a third edge is
// refused once the first use has met the edge and the second has taken its result.
TEST_F(KyrVqLoopSubdTest, IntersectTopology_OfAFullLoopWithAThirdEdgeIsRefused) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)},
                                 edges, "", KyrLocationFull);
  std::vector<KyrTestScriptedEdge*> others;
  ScriptedLoop({KyrMathPoint(0, 0, 2), KyrMathPoint(1, 0, 2), KyrMathPoint(0, 1, 2)}, others, "s");
  KyrTestScriptedEdge* edge = others[0];
  for (KyrTestScriptedEdge* e : edges) SetBox(e, 0, 0, 1, 1);
  SetBox(edge, 0, 0, 1, 1);
  SetBox(loop, 0, 0, 1, 1);
  loop->SetIsHermetic();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  const unsigned code = SubdCodeOf([&] {
    InSession([&](KyrSubdParameters* p) {
      p->SetConfiguration(configuration);
      loop->IntersectTopology(edge, nullptr);
    });
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(log_, (std::vector<std::string>{"se0:meets e0"})) << "neither later use met the edge";
  EXPECT_TRUE(NoOwedMemberMet());
  loop->UnsetIsHermetic();
  configuration->Release();
}

TEST_F(KyrVqLoopIntersectTest, IntersectTopology_WithAnEdgeWhoseBoxIsApartDoesNothing) {
  MakeLoops(0);
  KyrTestScriptedEdge* edge = others_[2];
  SetBox(edge, 20, 20, 21, 21);
  int found = 7;
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { first_->IntersectTopology(edge, &found); });
            }),
            0u);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(log_.empty());
  // Within reach, every edge of the loop meets it.
  SetBox(edge, 0, 0, 3, 1);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) { first_->IntersectTopology(edge, nullptr); });
            }),
            0u);
  EXPECT_EQ(log_, (std::vector<std::string>{"oe2:meets e0", "oe2:meets e1", "oe2:meets e2"}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge whose model edge already reported is skipped; one still to report asks its model edge
// whether it needs the report (owed by the model edge). A missing configuration is refused.
TEST_F(KyrVqLoopSubdTest, VerticesCoupling_SkipsTheEdgesWhoseReportIsDone) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, edges);
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayEdgeP made;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto run = [&](bool configured) {
    return KyrTestModel::CodeOf([&] {
      InSession([&](KyrSubdParameters* p) {
        if (configured) p->SetConfiguration(configuration);
        loop->VerticesCoupling(&vertices, &occurrences, &made);
      });
    });
  };
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters*) {
                loop->VerticesCoupling(&vertices, &occurrences, &made);
              });
            }),
            0x2000du);
  for (KyrTestScriptedEdge* edge : edges) edge->GetVqEdge()->SetReportDone(1);
  EXPECT_EQ(run(true), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // An edge whose report is not done is asked whether it needs one: its bounding edge asks the
  // adjacent vertices of its ends, which these scripted edges lack.
  edges[1]->GetVqEdge()->SetReportDone(-1);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->SetConfiguration(configuration);
                loop->VerticesCoupling(&vertices, &occurrences, &made);
              });
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(vertices.GetCount() + occurrences.GetCount() + made.GetCount(), 0);
  configuration->Release();
}

namespace {
/// The pairs of o0 with the edges of the first loop find a point each; each makes an
/// intersection vertex on the edge on the way (the last one made is kept).
class KyrVqLoopIntersectFoundTest : public KyrVqLoopIntersectTest {
 protected:
  void SetUp() override {
    KyrVqLoopIntersectTest::SetUp();
    MakeLoops(0);
    theirs_.partner = &mine_;
    mine_.partner = &theirs_;
    others_[0]->rawResults = {&theirs_};
    // The vertex made lies on the edge of the first loop.
    others_[0]->onIntersect = [this](KyrSubdOccurence* mine) {
      made_ = new KyrSubdIntersectionVertex();
      mine->LinkLowerDimContent(made_, 0);
    };
  }
  void TearDown() override {
    if (made_ && KyrSubdOccurence::IsLive(made_)) {
      KyrSubdOccurence* left = made_;
      left->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(left);
    }
    KyrVqLoopIntersectTest::TearDown();
  }
  /// Runs the intersection of the two loops in a configured session with a collector.
  int Run(int* found) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    const int code = KyrTestModel::CodeOf([&] {
      InSession([&](KyrSubdParameters* p) {
        p->SetConfiguration(configuration);
        p->_GarbageCollector = &collector_;
        p->_IntersectionVertices = &callers_;
        try {
          first_->IntersectTopology(second_, found);
        } catch (...) {
          p->_GarbageCollector = nullptr;
          p->_IntersectionVertices = nullptr;
          throw;
        }
        p->_GarbageCollector = nullptr;
        p->_IntersectionVertices = nullptr;
      });
    });
    configuration->Release();
    return code;
  }

  KyrTestFoundPoint mine_;
  KyrTestFoundPoint theirs_;
  KyrSubdIntersectionVertex* made_ = nullptr;
  KyrSubdArrayIntersectionVertexP callers_;
  KyrSubdGarbageCollector collector_;
};
}  // namespace

// Detection stops at the first pair that finds something: the flag is 1, the vertex the work
// made is collected, the caller's list never saw it and neither loop is marked.
TEST_F(KyrVqLoopIntersectFoundTest, Detection_StopsAtTheFirstFindingAndLeavesNothingBehind) {
  int found = 7;
  EXPECT_EQ(Run(&found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"oe0:meets e0"}));
  ASSERT_NE(made_, nullptr);
  EXPECT_FALSE(KyrSubdOccurence::IsLive(made_));
  EXPECT_EQ(callers_.GetCount(), 0);
  EXPECT_FALSE(first_->IsTouched());
  EXPECT_FALSE(second_->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
  made_ = nullptr;
  collector_.Flush();
}

// Without detection every pair is intersected, the vertex made stays in the caller's list, both
// loops are marked touched and the redundancy between them is eliminated (no confusion cutting
// there to clean).
TEST_F(KyrVqLoopIntersectFoundTest, Intersection_MarksBothLoopsAndEliminatesTheRedundancy) {
  EXPECT_EQ(Run(nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Met(), (std::vector<std::string>{"oe0:meets e0", "oe0:meets e1", "oe1:meets e0",
                                             "oe1:meets e1", "oe1:meets e2", "oe2:meets e1",
                                             "oe2:meets e2"}));
  EXPECT_TRUE(first_->IsTouched());
  EXPECT_TRUE(second_->IsTouched());
  EXPECT_TRUE(KyrSubdOccurence::IsLive(made_));
  collector_.Flush();
}

// A confused face intersected by an edge closes each of its loops, intersects it with the edge
// and opens it again: every edge of both loops within reach meets the edge, and no loop stays
// hermetic (the loops here are closed already). A loop that cannot be closed (it has no surface
// to measure its gaps on) raises, and so does a null edge, before anything meets.
TEST_F(KyrVqLoopIntersectTest, ConfusedFace_IntersectsEachLoopWithTheEdgeAndReopensIt) {
  MakeLoops(0);
  KyrTestScriptedEdge* edge = NewEdge("x", brep_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)),
                                      brep_.Vertex(KyrMathPoint(5, 5, 5)),
                                      brep_.Vertex(KyrMathPoint(6, 5, 5)));
  SetBox(edge, 0, 0, 3, 1);
  auto* face = new KyrSubdConfusedFace(nullptr);
  face->AddExternalLoop(first_, 1);
  face->AddExternalLoop(second_, 1);
  KyrSubdArrayOccurenceP results;
  auto intersect = [&](KyrSubdEdge* with) {
    return SubdCodeOf(
        [&] { InSession([&](KyrSubdParameters*) { face->IsIntersectedByEdge(with, results); }); });
  };
  EXPECT_EQ(intersect(nullptr), 0x2000du);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(intersect(edge), 0u);
  EXPECT_EQ(Met(), (std::vector<std::string>{"x:meets e0", "x:meets e1", "x:meets e2",
                                             "x:meets oe0", "x:meets oe1", "x:meets oe2"}));
  for (KyrVqLoop* loop : {first_, second_}) EXPECT_NE(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(results.GetCount(), 0);

  log_.clear();
  EXPECT_EQ(intersect(edge), 0x2000du);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(NoOwedMemberMet());

  // The face's domains hold the last references to the loops: they go with it.
  for (KyrVqLoop* loop : {first_, second_}) {
    loop->SetFace(nullptr);
    face->RemoveLoop(loop);
  }
  first_ = second_ = nullptr;
  KyrSubdOccurence* collected = face;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  Discard(edge);
}
