// The detection of flattened edge pairs of a face when the two edges stand for two model edges
// joining the same two model vertices along one place.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/core/KyrSubdTestTwoBoxes.h"

namespace {

// Runs `work` with a factory of its own set as the current one, then resets the settings and
// expects no owed member met on the way.
template <class Work>
void WithFactory(Work&& work) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  work(factory);
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Runs `work` in a configured session of `operation` whose result body is `body` and whose
// current shell is `shell` when one is given.
template <class Work>
void InOperation(KyrSubdOperation operation, KyrVqBody* body, KyrVqShell* shell, Work&& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = operation;
    parameters->_ContainerBody = body;
    if (shell) parameters->_CurrentShell = shell;
    work(parameters);
    parameters->_CurrentShell = nullptr;
    parameters->_ContainerBody = nullptr;
  });
}

}  // namespace

// The cube's edge from (0, 0, 0) to (1, 0, 0) seen by its faces z = 0 and y = 0, the second
// occurrence handed to a second model edge between the same vertices: the pair is flattened on
// two model edges and is merged geometrically. Two edge curves without twin data put the model
// edge of the first on the caller's list when a current shell is set, and nothing is listed
// without a list or without a current shell; when the first has twin data, the second becomes a
// twin at an unknown position instead.
TEST(KyrSubdFaceFlattenedPair, TwoModelEdges_TheFirstListedOrTheOtherMadeATwin) {
  struct Row {
    const char* name;
    bool list;
    bool shell;
    bool firstTwin;  // the first edge curve has twin data before
    int listed;
  };
  const Row rows[] = {{"a list and a shell", true, true, false, 1},
                      {"no list", false, true, false, 0},
                      {"no current shell", true, false, false, 0},
                      {"the first a twin already", true, true, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WithFactory([&](KyrGeoFactory& factory) {
      KyrTestBrep brep(factory);
      KyrTestBrep::Solid cube = brep.MakeClosedCube();
      const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
      KyrSubdBoundingEdge* first = KyrSubdTwoBoxes::EdgeBetween(cube.faces[0], from, to);
      KyrSubdBoundingEdge* second = KyrSubdTwoBoxes::EdgeBetween(cube.faces[2], from, to);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      KyrVqEdge* own = first->GetVqEdge();
      KyrVqEdge* other = KyrTestLooseEdge(brep, factory, from, to);
      // The occurrence moves with its loop's use of the model edge: taken off its first model
      // edge alone, that edge would keep the use and the reference the loop holds on it, and
      // outlive its factory.
      const int ownUses = own->GetTopologyUsage();
      const int otherUses = other->GetTopologyUsage();
      other->LinkOccurence(second);
      ASSERT_EQ(second->GetVqEdge(), other);
      EXPECT_EQ(own->GetTopologyUsage(), ownUses - 1);
      EXPECT_EQ(other->GetTopologyUsage(), otherUses + 1);
      KyrSubdArrayEdgeP edges(4);
      edges.Add(first);
      edges.Add(second);
      KyrSubdArrayVqEdgeP listed(4);
      int answer = 0;
      std::string stop;
      InOperation(KyrSubdOperationUnion, brep.Body(), row.shell ? cube.shells[0] : nullptr,
                  [&](KyrSubdParameters*) {
                    if (row.firstTwin) first->CastToEdgeCurve()->BecomeTwin(1);
                    stop = KyrSubdTest::NotYetBuiltMember([&] {
                      answer = cube.faces[0]->GetSubdFace()->DetectFlattenedEdges(
                          &edges, row.list ? &listed : nullptr);
                    });
                  });
      ASSERT_EQ(stop, "");
      EXPECT_EQ(answer, -1) << "no vertex is frozen";
      ASSERT_EQ(listed.GetCount(), row.listed);
      if (row.listed == 1) {
        EXPECT_EQ(listed[0], own);
      }
      // Only one of them a twin: the other becomes one, at an unknown position.
      KyrSubdEdgeCurve* curve = second->CastToEdgeCurve();
      EXPECT_EQ(curve->GetTwinData() != nullptr, row.firstTwin);
      if (row.firstTwin) {
        EXPECT_EQ(curve->GetPositionVs3DDisconnector(), KyrSubdPositionUnknown);
      }
      EXPECT_EQ(first->GetMultiConfused(), KyrSubdBooleanTrue);
      EXPECT_EQ(second->GetMultiConfused(), KyrSubdBooleanTrue);
    });
  }
}

// The same pair in the healer, its vertices not frozen: no collapse is tested, nothing leaves
// the kept-edge array, no vertex is duplicated, and the pair only passes on its multi-confusion.
TEST(KyrSubdFaceFlattenedPair, InTheHealerUnfrozenVertices_NoCollapse) {
  WithFactory([](KyrGeoFactory& factory) {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
    KyrSubdBoundingEdge* first = KyrSubdTwoBoxes::EdgeBetween(cube.faces[0], from, to);
    KyrSubdBoundingEdge* second = KyrSubdTwoBoxes::EdgeBetween(cube.faces[2], from, to);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    KyrTestLooseEdge(brep, factory, from, to)->LinkOccurence(second);
    KyrSubdArrayEdgeP edges(4);
    edges.Add(first);
    edges.Add(second);
    KyrSubdArrayEdgeP kept(4);
    kept.Add(first);
    kept.Add(second);
    int answer = 0;
    std::string stop;
    InOperation(KyrSubdOperationHealing, brep.Body(), cube.shells[0], [&](KyrSubdParameters*) {
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        answer = cube.faces[0]->GetSubdFace()->DetectFlattenedEdgesInHealer(&edges, &kept);
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(answer, -1);
    ASSERT_EQ(kept.GetCount(), 2);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(first));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(second));
    EXPECT_EQ(first->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(second->GetMultiConfused(), KyrSubdBooleanTrue);
  });
}

// A face of the plane z = 0 whose edge from (0, 0, 0) to (0.0015, 0, 0) is shorter than twice
// the resolution, seen again by a face of the plane y = 0 through a second model edge, the two
// model vertices of that edge frozen. In the healer the pair collapses: its two edges leave the
// kept-edge array and are gone.
TEST(KyrSubdFaceFlattenedPair, InTheHealerAPairShorterThanTwiceTheToleranceCollapses) {
  WithFactory([](KyrGeoFactory& factory) {
    KyrTestBrep brep(factory);
    const double w = 0.0015;
    KyrVqFace* bottom =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {w, 0}, {w, 1}, {0, 1}}});
    KyrVqFace* front =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {{{0, 0}, {0, 1}, {w, 1}, {w, 0}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddFace(bottom, KyrSubdBooleanTrue);
    shell->AddFace(front, KyrSubdBooleanTrue);
    const KyrMathPoint from(0, 0, 0), to(w, 0, 0);
    KyrSubdBoundingEdge* first = KyrSubdTwoBoxes::EdgeBetween(bottom, from, to);
    KyrSubdBoundingEdge* second = KyrSubdTwoBoxes::EdgeBetween(front, from, to);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    KyrTestLooseEdge(brep, factory, from, to)->LinkOccurence(second);
    brep.Vertex(from)->SetStateBits(KyrOrxObject::kFrozen1);
    brep.Vertex(to)->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdArrayEdgeP edges(4);
    edges.Add(first);
    edges.Add(second);
    KyrSubdArrayEdgeP kept(4);
    kept.Add(first);
    kept.Add(second);
    std::string stop;
    InOperation(KyrSubdOperationHealing, brep.Body(), shell, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector collector;
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { bottom->GetSubdFace()->DetectFlattenedEdgesInHealer(&edges, &kept); });
      EXPECT_EQ(kept.GetCount(), 0);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(first));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(second));
      parameters->_GarbageCollector = before;
    });
    ASSERT_EQ(stop, "");
  });
}

// The pair on two model edges again, outside the healer, its start vertex frozen: the frozen
// model vertex is not changed in place; the edge's start bounding vertex gets a model vertex of
// its own for the face.
TEST(KyrSubdFaceFlattenedPair, AFrozenStartVertex_TheBoundingVertexGetsANewModelVertex) {
  WithFactory([](KyrGeoFactory& factory) {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
    KyrSubdBoundingEdge* first = KyrSubdTwoBoxes::EdgeBetween(cube.faces[0], from, to);
    KyrSubdBoundingEdge* second = KyrSubdTwoBoxes::EdgeBetween(cube.faces[2], from, to);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    KyrTestLooseEdge(brep, factory, from, to)->LinkOccurence(second);
    KyrVqVertex* frozen = first->GetStart()->GetVqVertex();
    frozen->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdArrayEdgeP edges(4);
    edges.Add(first);
    edges.Add(second);
    std::string stop;
    InOperation(KyrSubdOperationUnion, brep.Body(), cube.shells[0], [&](KyrSubdParameters*) {
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { cube.faces[0]->GetSubdFace()->DetectFlattenedEdges(&edges, nullptr); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_NE(first->GetStart()->GetVqVertex(), frozen);
    EXPECT_NE(first->GetStart()->GetVqVertex(), nullptr);
    frozen->ClearStateBits(KyrOrxObject::kFrozen1);
  });
}

// Three engine edges join (0, 0, 0) and (1, 0, 0): the cube's edge seen by its faces z = 0 (a)
// and y = 0 (b), the second handed to a loose model edge, and the edge of a third face through
// that line (c), handed to a model edge X3 on the cube edge's line whose engine edge runs on a
// support apart from it. The pair (a, b) lists the cube's model edge XC, which takes the loose
// edge in; the pair (a, c) merges XC into X3, which carries XC's line where XC carries nothing
// of c's support. The deleted XC leaves the caller's list; X3, now a's model edge, is listed.
TEST(KyrSubdFaceFlattenedPair, AListedModelEdgeMergedByALaterPair_LeavesTheList) {
  WithFactory([](KyrGeoFactory& factory) {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const double s = 1.0 / std::sqrt(2.0);
    KyrVqFace* slanted =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, s, s}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
    KyrSubdBoundingEdge* a = KyrSubdTwoBoxes::EdgeBetween(cube.faces[0], from, to);
    KyrSubdBoundingEdge* b = KyrSubdTwoBoxes::EdgeBetween(cube.faces[2], from, to);
    KyrSubdBoundingEdge* c = KyrSubdTwoBoxes::EdgeBetween(slanted, from, to);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    KyrVqEdge* cubeEdge = a->GetVqEdge();
    ASSERT_EQ(c->GetVqEdge(), cubeEdge);
    KyrTestLooseEdge(brep, factory, from, to)->LinkOccurence(b);
    // X3 on the cube edge's own edge curve, between the same two vertices.
    KyrEdgeCurve* curve = cubeEdge->GetCurve();
    KyrCurve* line = a->GetSupportCurve();
    KyrCrvParam t0, t1;
    ASSERT_TRUE(a->GetStart()->RetrievePOEC()->GetParam(line, t0));
    ASSERT_TRUE(a->GetEnd()->RetrievePOEC()->GetParam(line, t1));
    KyrVqEdge* x3 = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
    x3->SetCurve(curve, 1);
    x3->SetStartVertex(a->GetStart()->GetVqVertex(), 1);
    x3->SetEndVertex(a->GetEnd()->GetVqVertex(), 1);
    x3->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(line, t0, curve),
                                     factory.CreatePointOnEdgeCurve(line, t1, curve));
    x3->LinkOccurence(c);
    c->SetSupportCurve(factory.CreateLine(KyrMathPoint(0, 0.05, 0), KyrMathPoint(1, 0.05, 0)));
    for (KyrSubdBoundingEdge* edge : {a, b, c}) {
      ASSERT_EQ(edge->IsModifiable(), KyrSubdBooleanTrue);
    }
    KyrSubdArrayEdgeP edges(4);
    edges.Add(a);
    edges.Add(b);
    edges.Add(c);
    KyrSubdArrayVqEdgeP listed(4);
    std::string stop;
    InOperation(KyrSubdOperationUnion, brep.Body(), cube.shells[0], [&](KyrSubdParameters*) {
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { cube.faces[0]->GetSubdFace()->DetectFlattenedEdges(&edges, &listed); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(a->GetVqEdge(), x3);
    EXPECT_EQ(b->GetVqEdge(), x3);
    ASSERT_EQ(listed.GetCount(), 1);
    EXPECT_EQ(listed[0], x3);
  });
}
