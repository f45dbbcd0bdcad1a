// The cut of a model edge at its occurrences: the edge curves of the closed cube's edge, with or
// without a cutting vertex, and a loose edge whose only occurrence is an intersection edge.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutCubeFixture.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSplitEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSplitInTwo.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdCutModelisableTest : public KyrSubdCutCubeFixture {
 protected:
  struct Result {
    KyrSubdStatus status;
    int orientation;
    int count;
    int pieces;
  };
  // Cuts `edge` in a session of its own with both switches on.
  Result CutInSession(KyrVqEdge* edge) {
    Result result{KyrSubdStatusUnset, KyrSubdBooleanUnset, 0, 0};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      KyrSubdArrayOccurenceP pieces;
      try {
        result.status = CutModelisableAndCuttingEdges(ItfOf<KyrEdge>(edge), 1, 1, &pieces,
                                                      result.orientation, result.count, nullptr);
      } catch (...) {
        parameters->_GarbageCollector = nullptr;
        throw;
      }
      result.pieces = pieces.GetCount();
      parameters->_GarbageCollector = nullptr;
    });
    return result;
  }

  // Sets a vertex of the other body at the middle of the cube edge, on both faces the edge
  // bounds, so that both edge curves hold it; answers the number of faces.
  int SetMiddleOnBothFaces() {
    short orientation = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&orientation);
    KyrPointOnEdgeCurve* middle =
        factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
    KyrVqVertex* cutting = other_.Vertex(KyrMathPoint(0.5, 0, 0));
    int faces = 0;
    for (KyrVqFace* face : solid_.faces) {
      if (!Edge01()->GetSubdEdge(ItfOf<KyrFace>(face), 2)) continue;
      toolbox_.SetCutting(ItfOf<KyrFace>(face), ItfOf<KyrEdge>(Edge01()), 2,
                          ItfOf<KyrVertex>(cutting), middle, nullptr);
      ++faces;
    }
    return faces;
  }

  // A loose edge of the other body on the cube edge's curve, running with it.
  KyrVqEdge* LooseEdgeAlong() {
    const KyrMathPoint ends[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)};
    const bool fromOrigin = brep_.RunsFrom(ends[0], ends[1]);
    KyrVqEdge* loose = other_.Edge(ends[fromOrigin ? 0 : 1], ends[fromOrigin ? 1 : 0]);
    short orientation = 0;
    loose->SetCurve(Edge01()->GetCurve(&orientation), 1);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
    loose->SetVerticesPointsOnEdgeCurve(start, end);
    return loose;
  }
};

// Without cutting edges only the edge curves are cut: untouched, the edge is its own single
// piece; with a vertex of the wire set at its middle on both faces, two pieces, and the count
// follows them.
TEST_F(KyrSubdCutModelisableTest, EdgeCurvesOnly_TheCountComesFromTheirPieces) {
  const Result plain = CutInSession(Edge01());
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(plain.status, KyrSubdStatusKept);
  EXPECT_EQ(plain.count, 1);
  EXPECT_EQ(plain.pieces, 1);

  ASSERT_EQ(SetMiddleOnBothFaces(), 2);
  ForgetOwedMembersMet();
  const Result cut = CutInSession(Edge01());
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(cut.count, 2);
  EXPECT_EQ(cut.pieces, 2);
}

// Through one of its edge curves: that edge curve is the one cut, and its two pieces are handed
// back, both in the bottom face's loop.
TEST_F(KyrSubdCutModelisableTest, ThroughAnEdgeCurve_ItsPiecesAreHandedBack) {
  ASSERT_EQ(SetMiddleOnBothFaces(), 2);
  KyrSubdBoundingEdge* bottom = Edge01()->GetSubdEdge(Bottom(), 1);
  ASSERT_NE(bottom, nullptr);
  KyrVqLoop* loop = bottom->RetrieveLoop();
  ForgetOwedMembersMet();
  KyrSubdArrayOccurenceP pieces;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep_.Body();
    try {
      KyrSubdSplitEdgeCutOccurenceEdge(bottom, &pieces);
      // The caller's occurrence, once replaced by its pieces, is the caller's to dispose of.
      if (pieces.Find(bottom) < 0) {
        KyrSubdOccurence* gone = bottom;
        gone->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      }
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = pieces[i]->CastToEdge();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->RetrieveLoop(), loop) << i;
  }
}

// An edge whose only occurrence is an intersection edge: its pieces are handed back, with its
// orientation against the edge.
TEST_F(KyrSubdCutModelisableTest, CuttingEdgeOnly_ItsPiecesAreHandedBack) {
  KyrVqEdge* loose = LooseEdgeAlong();
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), solid_.faces[0]);
  ASSERT_NE(pline, nullptr);
  toolbox_.SetCutting(Bottom(), ItfOf<KyrEdge>(loose), pline);
  ASSERT_EQ(loose->GetSubdEdgesCount(), 1);
  ForgetOwedMembersMet();
  const Result cut = CutInSession(loose);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(cut.status, KyrSubdStatusKept);
  EXPECT_EQ(cut.count, 1);
  EXPECT_EQ(cut.pieces, 1);
  EXPECT_EQ(cut.orientation, KyrSubdBooleanTrue);
}

// The cut edge of an edge-on-edge cutting: its intersection edge is its one cutting edge; its
// confused edge is neither modelisable nor cutting. The intersection edge is its own single
// piece and stays confused with the confused edge.
TEST_F(KyrSubdCutModelisableTest, EdgeOnEdgeCutting_KeepsItsConfusion) {
  KyrVqEdge* loose = LooseEdgeAlong();
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  KyrSubdBoundingEdge* o = Edge01()->GetSubdEdge(Bottom(), 1);
  ASSERT_NE(o, nullptr);
  const bool along = o->GetStart()->GetVqVertex() == s;
  toolbox_.SetCutting(nullptr, Bottom(), ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrEdge>(loose),
                      ItfOf<KyrCell>(along ? s : e), ItfOf<KyrCell>(along ? e : s), nullptr,
                      nullptr);
  KyrSubdIntersectionEdge* inter = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = loose->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (KyrSubdIntersectionEdge* ie = occurrences[i]->CastToIntersectionEdge()) inter = ie;
  ASSERT_NE(inter, nullptr);
  KyrSubdEdge* confused = inter->GetConfusedEdge();
  ASSERT_NE(confused, nullptr);
  ForgetOwedMembersMet();
  const Result cut = CutInSession(loose);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(cut.status, KyrSubdStatusKept);
  EXPECT_EQ(cut.count, 1);
  EXPECT_EQ(cut.pieces, 1);
  EXPECT_EQ(inter->GetConfusedEdge(), confused);
}

TEST_F(KyrSubdCutModelisableTest, NullEdge_IsAnInternalError) {
  int orientation = KyrSubdBooleanUnset;
  int count = 0;
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(CodeOf([&] {
              CutModelisableAndCuttingEdges(nullptr, 1, 1, &pieces, orientation, count, nullptr);
            }),
            0x2000du);
}

// The pieces of the cube edge cut at its middle become two model edges in the edge's own
// direction: the first starts at the edge's former start, the last ends at its former end, they
// meet at the middle vertex, and each runs on the split edge's curve as the edge did.
TEST_F(KyrSubdCutModelisableTest, BuildResult_PiecesBecomeEdgesRunningLikeTheSplitEdge) {
  KyrVqEdge* edge = Edge01();
  short orientation = 0;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  ASSERT_EQ(SetMiddleOnBothFaces(), 2);
  ForgetOwedMembersMet();
  KyrEdge** edges = nullptr;
  int count = 0;
  KyrSubdBoolean combined = KyrSubdBooleanUnset;
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep_.Body();
    KyrSubdArrayOccurenceP pieces;
    int pieceOrientation = KyrSubdBooleanUnset;
    try {
      CutModelisableAndCuttingEdges(ItfOf<KyrEdge>(edge), 1, 1, &pieces, pieceOrientation, count,
                                    nullptr);
      edges = KyrSubdSplitEdgeBuildResult(edge, curve, orientation,
                                          static_cast<KyrSubdBoolean>(pieceOrientation), pieces,
                                          KyrSubdBooleanTrue, combined, &first, &last);
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(count, 2);
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(first, start);
  EXPECT_EQ(last, end);
  KyrTestExpectSplitInTwo(edges, curve, orientation, start, end);
  delete[] edges;
}

// A cutting edge of the bottom face, which the face positions inside it: the side code is the
// opposite sign of that position (-1), and a cutting edge stays among the pieces.
TEST_F(KyrSubdCutModelisableTest, SidesInFace_CuttingEdgeInsideHasCodeMinusOne) {
  KyrVqEdge* loose = LooseEdgeAlong();
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), solid_.faces[0]);
  ASSERT_NE(pline, nullptr);
  toolbox_.SetCutting(Bottom(), ItfOf<KyrEdge>(loose), pline);
  ASSERT_EQ(loose->GetSubdEdgesCount(), 1);
  KyrSubdArrayOccurenceP pieces;
  pieces.Add(loose->GetSubdEdges()[0]);
  ForgetOwedMembersMet();
  short* sides = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    KyrSubdSplitEdgeSidesInFace(solid_.faces[0]->GetSubdFace(), pieces, KyrSubdBooleanTrue, &sides);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides[0], -1);
  EXPECT_EQ(pieces[0], loose->GetSubdEdges()[0]);
  delete[] sides;
}

// The build refuses what it cannot put in the edge's order, and leaves no array behind.
TEST_F(KyrSubdCutModelisableTest, BuildResult_RefusesAnUnknownOrderOrOrientation) {
  KyrVqEdge* edge = Edge01();
  short orientation = 0;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  KyrSubdArrayOccurenceP none;
  KyrSubdArrayOccurenceP own;
  own.Add(edge->GetSubdEdges()[0]);
  const struct {
    const char* name;
    KyrSubdArrayOccurenceP* pieces;
    short orientation;
    KyrSubdBoolean pieceOrientation;
    unsigned code;
  } rows[] = {
      {"NoPiece", &none, orientation, KyrSubdBooleanTrue, 0x2000du},
      {"UnsetPieceOrientation", &own, orientation, KyrSubdBooleanUnset, 0x20006u},
      {"NoEdgeOrientation", &own, 0, KyrSubdBooleanTrue, 0x2000du},
      {"EdgeTakenTheOtherWay", &own, static_cast<short>(-orientation), KyrSubdBooleanTrue,
       0x2000du},
  };
  for (const auto& row : rows) {
    KyrSubdBoolean combined = KyrSubdBooleanUnset;
    KyrEdge** edges = nullptr;
    EXPECT_EQ(CodeOf([&] {
                edges =
                    KyrSubdSplitEdgeBuildResult(edge, curve, row.orientation, row.pieceOrientation,
                                                *row.pieces, KyrSubdBooleanFalse, combined);
              }),
              row.code)
        << row.name;
    EXPECT_EQ(edges, nullptr) << row.name;
  }
  short* sides = nullptr;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdSplitEdgeSidesInFace(solid_.faces[1]->GetSubdFace(), own, KyrSubdBooleanUnset,
                                          &sides);
            }),
            0x20006u);
  EXPECT_EQ(sides, nullptr);
}

}  // namespace
