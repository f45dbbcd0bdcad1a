// The toolbox's edge-on-edge cutting: an edge of a wire laid along an edge of the closed cube.
// The wire's edge shares the cube edge's curve, running with it or against it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutCubeFixture.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrTopologicalOperatorEdgeOnEdgeTest : public KyrSubdCutCubeFixture {
 protected:
  KyrSubdBoundingEdge* EngineEdge() { return Edge01()->GetSubdEdge(Bottom(), 1); }

  // An edge of the wire body between the two ends of the cube edge's engine edge in the bottom
  // face, on the cube edge's curve: running from the engine edge's start to its end when
  // `along`, else the other way.
  KyrVqEdge* WireEdge(bool along, KyrTestBrep& wire) {
    KyrSubdBoundingEdge* o = EngineEdge();
    KyrVqVertex* first = o->GetStart()->GetVqVertex();
    KyrVqVertex* s = nullptr;
    KyrVqVertex* e = nullptr;
    Edge01()->GetVerticesImpl(&s, &e);
    KyrPointOnEdgeCurve* ps = nullptr;
    KyrPointOnEdgeCurve* pe = nullptr;
    Edge01()->GetVerticesPointsOnEdgeCurve(&ps, &pe);
    const KyrMathPoint at[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)};
    // The position of the model edge's start, and whether the wire edge runs with the curve.
    const bool startAtOrigin = brep_.RunsFrom(at[0], at[1]);
    const bool withCurve = along == (first == s);
    const KyrMathPoint from = startAtOrigin == withCurve ? at[0] : at[1];
    const KyrMathPoint to = startAtOrigin == withCurve ? at[1] : at[0];
    KyrVqEdge* edge = wire.Edge(from, to);
    short orientation = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&orientation);
    edge->SetCurve(curve, withCurve ? 1 : -1);
    edge->SetVerticesPointsOnEdgeCurve(withCurve ? ps : pe, withCurve ? pe : ps);
    return edge;
  }

  // The intersection edges among the occurrences of `cut` (its confused edges are occurrences
  // too).
  static std::vector<KyrSubdIntersectionEdge*> IntersectionEdgesOf(KyrVqEdge* cut) {
    std::vector<KyrSubdIntersectionEdge*> found;
    KyrSubdArrayMemEdgeP& occurrences = cut->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (KyrSubdIntersectionEdge* ie = occurrences[i]->CastToIntersectionEdge()) found.push_back(ie);
    return found;
  }

  // The confused edges held in `o` whose partner is an intersection edge of `cut`.
  static std::vector<KyrSubdConfusedEdge*> ConfusedIn(KyrSubdEdge* o, KyrVqEdge* cut) {
    std::vector<KyrSubdConfusedEdge*> found;
    KyrSubdArrayOccurenceP* contents = o->GetIsoDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i) {
      auto* ce = dynamic_cast<KyrSubdConfusedEdge*>((*contents)[i]);
      KyrSubdEdge* partner = ce ? ce->GetConfusedEdge() : nullptr;
      if (partner && partner->CastToIntersectionEdge() && partner->GetClass() == cut)
        found.push_back(ce);
    }
    return found;
  }

  // A second wire body, for the edges running against the cube edge.
  KyrTestBrep against_{factory_};
};

// Along the engine edge or against it: one new intersection edge of the wire edge, confused with
// one confused edge laid in the engine edge; its ends stand for the wire vertices at the engine
// edge's start and end; two cutting vertices of kind 1 sit in the engine edge's bounding vertices
// and hold the confused edge's limits; the loop and the cube's shell are touched. Unsetting the
// pair takes the intersection edge and the confused edge back.
TEST_F(KyrTopologicalOperatorEdgeOnEdgeTest, SetCutting_AlongOrAgainstMakesOneConfusion) {
  // One run per direction, each with a wire of its own.
  auto run = [&](bool along) {
    SCOPED_TRACE(along ? "along" : "against");
    KyrTestBrep& wire = along ? other_ : against_;
    KyrSubdBoundingEdge* o = EngineEdge();
    ASSERT_NE(o, nullptr);
    KyrVqEdge* cut = WireEdge(along, wire);
    KyrVqVertex* cutStart = nullptr;
    KyrVqVertex* cutEnd = nullptr;
    cut->GetVerticesImpl(&cutStart, &cutEnd);
    // The wire vertex at the engine edge's start, and the cube vertex there.
    KyrVqVertex* atStart = along ? cutStart : cutEnd;
    KyrVqVertex* atEnd = along ? cutEnd : cutStart;
    KyrVqVertex* cellAtStart = o->GetStart()->GetVqVertex();
    KyrVqVertex* cellAtEnd = o->GetEnd()->GetVqVertex();
    // The caller names the cells in the wire edge's direction.
    KyrCell* from = ItfOf<KyrCell>(along ? cellAtStart : cellAtEnd);
    KyrCell* to = ItfOf<KyrCell>(along ? cellAtEnd : cellAtStart);
    const int cutOccurrences = cut->GetSubdEdgesCount();
    solid_.shells[0]->SetTouched(false);
    ForgetOwedMembersMet();
    toolbox_.SetCutting(nullptr, Bottom(), ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrEdge>(cut), from,
                        to, nullptr, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<KyrSubdIntersectionEdge*> inters = IntersectionEdgesOf(cut);
    ASSERT_EQ(inters.size(), 1u);
    KyrSubdIntersectionEdge* inter = inters[0];
    EXPECT_EQ(inter->GetStart()->GetVqVertex(), atStart);
    EXPECT_EQ(inter->GetEnd()->GetVqVertex(), atEnd);
    const std::vector<KyrSubdConfusedEdge*> confused = ConfusedIn(o, cut);
    ASSERT_EQ(confused.size(), 1u);
    EXPECT_EQ(confused[0]->GetConfusedEdge(), inter);
    KyrSubdVertex* startFound = KyrSubdCuttingFindVertexAtBoundingVertex(o->GetStart(), atStart);
    KyrSubdVertex* endFound = KyrSubdCuttingFindVertexAtBoundingVertex(o->GetEnd(), atEnd);
    ASSERT_NE(startFound, nullptr);
    ASSERT_NE(endFound, nullptr);
    KyrSubdIntersectionVertex* startCutting = startFound->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* endCutting = endFound->CastToIntersectionVertex();
    ASSERT_NE(startCutting, nullptr);
    ASSERT_NE(endCutting, nullptr);
    EXPECT_EQ(startCutting->GetCuttingKind(), 1);
    EXPECT_EQ(endCutting->GetCuttingKind(), 1);
    EXPECT_EQ(startCutting->HasConfusionLimit(), KyrSubdBooleanTrue);
    EXPECT_EQ(endCutting->HasConfusionLimit(), KyrSubdBooleanTrue);
    EXPECT_TRUE(o->RetrieveLoop()->IsTouched());
    EXPECT_TRUE(solid_.shells[0]->IsTouched());

    toolbox_.UnsetCutting(ItfOf<KyrEdge>(Edge01()), ItfOf<KyrEdge>(cut), nullptr);
    EXPECT_TRUE(ConfusedIn(o, cut).empty());
    EXPECT_EQ(cut->GetSubdEdgesCount(), cutOccurrences);
    EXPECT_TRUE(NoOwedMemberMet());
  };
  run(true);
  run(false);
}

// With the shell and no face the cutting is set on both faces of the shell that the cube edge
// bounds: two intersection edges of the wire edge, one confused edge in each engine edge.
TEST_F(KyrTopologicalOperatorEdgeOnEdgeTest, SetCutting_WithTheShellCutsBothFacesOfTheEdge) {
  KyrVqEdge* cut = WireEdge(true, other_);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  KyrSubdBoundingEdge* o = EngineEdge();
  const bool along = o->GetStart()->GetVqVertex() == s;
  KyrCell* from = ItfOf<KyrCell>(along ? s : e);
  KyrCell* to = ItfOf<KyrCell>(along ? e : s);
  ForgetOwedMembersMet();
  toolbox_.SetCutting(ItfOf<KyrShell>(solid_.shells[0]), nullptr, ItfOf<KyrEdge>(Edge01()), 1,
                      ItfOf<KyrEdge>(cut), from, to, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(IntersectionEdgesOf(cut).size(), 2u);
  int holders = 0;
  KyrSubdArrayMemEdgeP& occurrences = Edge01()->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->CastToBoundingEdge() && ConfusedIn(occurrences[i], cut).size() == 1)
      ++holders;
  EXPECT_EQ(holders, 2);
}

// Below the level that deploys the configuration the limits are made in the caller's context
// (here none): the same confusion comes out.
TEST_F(KyrTopologicalOperatorEdgeOnEdgeTest, SetCutting_BelowTheDeployLevelMakesTheSameConfusion) {
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7 - 1);
  KyrTopData data(older, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  older->Release();
  KyrVqEdge* cut = WireEdge(true, other_);
  KyrSubdBoundingEdge* o = EngineEdge();
  ForgetOwedMembersMet();
  toolbox.SetCutting(nullptr, Bottom(), ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrEdge>(cut),
                     ItfOf<KyrCell>(o->GetStart()->GetVqVertex()),
                     ItfOf<KyrCell>(o->GetEnd()->GetVqVertex()), nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(IntersectionEdgesOf(cut).size(), 1u);
  const std::vector<KyrSubdConfusedEdge*> confused = ConfusedIn(o, cut);
  ASSERT_EQ(confused.size(), 1u);
  EXPECT_EQ(confused[0]->GetConfusedEdge(), IntersectionEdgesOf(cut)[0]);
}

// Refusals: a cell that is neither the edge nor one of its vertices, a wire edge on a curve of
// its own, a face where the edge has no engine edge, no face and no shell, missing arguments,
// each before anything is made; cells at the wrong extremities, after the intersection edge was
// made, which goes again.
TEST_F(KyrTopologicalOperatorEdgeOnEdgeTest, SetCutting_RefusesWhatDoesNotRunAlong) {
  KyrVqEdge* cut = WireEdge(true, other_);
  KyrVqEdge* ownCurve = other_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 2, 0));
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  KyrCell* from = ItfOf<KyrCell>(s);
  KyrCell* to = ItfOf<KyrCell>(e);
  KyrEdge* edge = ItfOf<KyrEdge>(Edge01());
  KyrFace* top = ItfOf<KyrFace>(solid_.faces[1]);
  KyrCell* aFace = ItfOf<KyrCell>(solid_.faces[1]);
  struct Row {
    const char* what;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"a face as a cell",
       [&] { toolbox_.SetCutting(nullptr, Bottom(), edge, 1, ItfOf<KyrEdge>(cut), aFace, to, nullptr, nullptr); }},
      {"a curve of its own",
       [&] { toolbox_.SetCutting(nullptr, Bottom(), edge, 1, ItfOf<KyrEdge>(ownCurve), from, to, nullptr, nullptr); }},
      {"no engine edge on the face",
       [&] { toolbox_.SetCutting(nullptr, top, edge, 1, ItfOf<KyrEdge>(cut), from, to, nullptr, nullptr); }},
      {"no face and no shell",
       [&] { toolbox_.SetCutting(nullptr, nullptr, edge, 1, ItfOf<KyrEdge>(cut), from, to, nullptr, nullptr); }},
      {"no cut edge",
       [&] { toolbox_.SetCutting(nullptr, Bottom(), edge, 1, nullptr, from, to, nullptr, nullptr); }},
  };
  const int cutOccurrences = cut->GetSubdEdgesCount();
  const int edgeOccurrences = Edge01()->GetSubdEdgesCount();
  for (const Row& row : rows) {
    EXPECT_EQ(CodeOf(row.call), 0x2000du) << row.what;
    EXPECT_EQ(cut->GetSubdEdgesCount(), cutOccurrences) << row.what;
    EXPECT_EQ(Edge01()->GetSubdEdgesCount(), edgeOccurrences) << row.what;
  }
  EXPECT_TRUE(NoOwedMemberMet());

  // The cells named the wrong way round: the start cell is not at the engine edge's start. The
  // intersection edge made before the refusal is taken back.
  KyrSubdBoundingEdge* o = EngineEdge();
  EXPECT_EQ(CodeOf([&] {
              toolbox_.SetCutting(nullptr, Bottom(), edge, 1, ItfOf<KyrEdge>(cut),
                                  ItfOf<KyrCell>(o->GetEnd()->GetVqVertex()),
                                  ItfOf<KyrCell>(o->GetStart()->GetVqVertex()), nullptr, nullptr);
            }),
            0x20006u);
  EXPECT_TRUE(IntersectionEdgesOf(cut).empty());
  EXPECT_TRUE(ConfusedIn(o, cut).empty());
}

}  // namespace

namespace {

// An edge-on-edge cutting whose intersection edge also lies in a face: unsetting it leaves that
// intersection edge, with the trace line that tells so, and still releases the confused edge.
TEST_F(KyrTopologicalOperatorEdgeOnEdgeTest, UnsetCutting_IntersectionEdgeInAFaceIsLeftAndTraced) {
  KyrVqEdge* cut = WireEdge(true, other_);
  KyrSubdBoundingEdge* o = EngineEdge();
  toolbox_.SetCutting(nullptr, Bottom(), ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrEdge>(cut),
                      ItfOf<KyrCell>(o->GetStart()->GetVqVertex()),
                      ItfOf<KyrCell>(o->GetEnd()->GetVqVertex()), nullptr, nullptr);
  const std::vector<KyrSubdIntersectionEdge*> inters = IntersectionEdgesOf(cut);
  ASSERT_EQ(inters.size(), 1u);
  ASSERT_EQ(ConfusedIn(o, cut).size(), 1u);
  KyrSubdIntersectionEdge* inter = inters[0];
  solid_.faces[0]->GetSubdFace()->LinkLowerDimContent(inter, 0);
  ASSERT_NE(inter->HasContainer(), nullptr);
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = CodeOf(
      [&] { toolbox_.UnsetCutting(ItfOf<KyrEdge>(Edge01()), ItfOf<KyrEdge>(cut), nullptr); });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NE(trace.find("UnsetCutting Edge/Edge : IE coupante dans une face !!! ANALYSER\n"),
            std::string::npos)
      << trace;
  const std::vector<KyrSubdIntersectionEdge*> left = IntersectionEdgesOf(cut);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], inter);
  EXPECT_TRUE(ConfusedIn(o, cut).empty());
}

}  // namespace
