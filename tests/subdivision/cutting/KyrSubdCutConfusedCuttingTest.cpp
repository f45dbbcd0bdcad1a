// The cut of a model edge whose intersection edges are confused with its own edge curves: the
// caller's edge curve handed back as its cutting edge's pieces, two cutting edges running
// against each other, and a second cutting edge on the caller's edge curve.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutCubeFixture.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdCutConfusedCuttingTest : public KyrSubdCutCubeFixture {
 protected:
  KyrSubdBoundingEdge* BottomCurve() { return Edge01()->GetSubdEdge(Bottom(), 1); }

  // A vertex of the other body at the middle of the cube edge, set on both faces it bounds.
  void SetMiddleOnBothFaces() {
    short orientation = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&orientation);
    KyrPointOnEdgeCurve* middle =
        factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
    middle_ = other_.Vertex(KyrMathPoint(0.5, 0, 0));
    for (KyrVqFace* face : solid_.faces) {
      if (!Edge01()->GetSubdEdge(ItfOf<KyrFace>(face), 2)) continue;
      toolbox_.SetCutting(ItfOf<KyrFace>(face), ItfOf<KyrEdge>(Edge01()), 2,
                          ItfOf<KyrVertex>(middle_), middle, nullptr);
    }
  }

  // An intersection edge of the cube edge on its own curve, running with its class (TRUE) or
  // against it (FALSE).
  KyrSubdIntersectionEdge* Cutting(KyrSubdBoolean orientation) {
    short own = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&own);
    return Edge01()->CreateIntersectionEdge(nullptr, curve, orientation,
                                            KyrSubdIntersectionEdge::kOrderUnset, 4, 4, 4, 4);
  }

  // Cuts the cube edge in a session of its own with both switches on.
  KyrSubdStatus Cut(KyrSubdArrayOccurenceP& pieces, int& count, KyrSubdOccurence* caller) {
    KyrSubdStatus status = KyrSubdStatusUnset;
    int orientation = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      try {
        status = CutModelisableAndCuttingEdges(ItfOf<KyrEdge>(Edge01()), 1, 1, &pieces,
                                               orientation, count, caller);
      } catch (...) {
        parameters->_GarbageCollector = nullptr;
        throw;
      }
      parameters->_GarbageCollector = nullptr;
    });
    return status;
  }

  bool StartsAtMiddle(KyrSubdOccurence* piece) {
    KyrSubdEdge* edge = piece ? piece->CastToEdge() : nullptr;
    return edge && edge->GetStartClass() == middle_;
  }

  KyrVqVertex* middle_ = nullptr;
};

class KyrSubdCutCallerCuttingTest : public KyrSubdCutConfusedCuttingTest,
                                    public ::testing::WithParamInterface<bool> {};

// The caller's edge curve is confused with a cutting edge: the pieces handed back are that
// cutting edge's, in its order when it runs with the edge curve and reversed when it runs
// against it (parameter: against).
TEST_P(KyrSubdCutCallerCuttingTest, ItsPiecesAreHandedBack) {
  const bool against = GetParam();
  KyrSubdBoundingEdge* caller = BottomCurve();
  ASSERT_NE(caller, nullptr);
  SetMiddleOnBothFaces();
  const int along = caller->GetOriVsClass();
  KyrSubdIntersectionEdge* inter = Cutting(static_cast<KyrSubdBoolean>(against ? -along : along));
  ASSERT_NE(inter, nullptr);
  inter->LinkConfusedEdge(caller, against ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  ForgetOwedMembersMet();
  KyrSubdArrayOccurenceP pieces;
  int count = 0;
  Cut(pieces, count, caller);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_EQ(count, 2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(pieces[i]->CastToIntersectionEdge(), nullptr) << i;
  // In the cutting edge's order its second piece starts at the middle vertex.
  EXPECT_EQ(StartsAtMiddle(pieces[0]), against);
  EXPECT_EQ(StartsAtMiddle(pieces[1]), !against);
  // The caller's edge curve left its loop for the cutting edge's pieces: it is the caller's to
  // give back.
  EXPECT_EQ(caller->RetrieveEdgeDomain(), nullptr);
  caller->IsolateAndDelete();
}

INSTANTIATE_TEST_SUITE_P(WithAndAgainst, KyrSubdCutCallerCuttingTest, ::testing::Bool());

// Two cutting edges running against each other along the edge: the second one's pieces are
// matched with the first one's from the far end, so each stretch of the edge ends up on one
// model edge that holds both cutting edges' pieces on it and nothing of the other stretch.
TEST_F(KyrSubdCutConfusedCuttingTest, OppositeCuttings_EachStretchIsOneModelEdge) {
  SetMiddleOnBothFaces();
  ASSERT_NE(Cutting(KyrSubdBooleanTrue), nullptr);
  ASSERT_NE(Cutting(KyrSubdBooleanFalse), nullptr);
  ForgetOwedMembersMet();
  KyrSubdArrayOccurenceP pieces;
  int count = 0;
  Cut(pieces, count, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(count, 2);
  ASSERT_EQ(pieces.GetCount(), 2);
  KyrVqEdge* stretches[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    KyrVqCell* cell = pieces[i]->GetClass();
    stretches[i] = cell ? cell->CastToEdge() : nullptr;
    ASSERT_NE(stretches[i], nullptr);
    KyrSubdEdge* piece = pieces[i]->CastToEdge();
    const KyrVqCell* ends[2] = {piece->GetStartClass(), piece->GetEndClass()};
    KyrSubdArrayMemEdgeP& occurrences = stretches[i]->GetSubdEdges();
    int cuttings = 0;
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* o = occurrences[k];
      ASSERT_TRUE(KyrSubdOccurence::IsLive(o)) << k;
      const KyrVqCell* start = o->GetStartClass();
      const KyrVqCell* end = o->GetEndClass();
      EXPECT_TRUE((start == ends[0] && end == ends[1]) || (start == ends[1] && end == ends[0]))
          << k;
      if (o->CastToIntersectionEdge()) ++cuttings;
    }
    EXPECT_EQ(cuttings, 2);
  }
  EXPECT_NE(stretches[0], stretches[1]);
}

// A second cutting edge confused with the caller's edge curve is an internal error.
TEST_F(KyrSubdCutConfusedCuttingTest, SecondCuttingOnTheCaller_IsAnInternalError) {
  KyrSubdBoundingEdge* caller = BottomCurve();
  ASSERT_NE(caller, nullptr);
  SetMiddleOnBothFaces();
  const KyrSubdBoolean along = static_cast<KyrSubdBoolean>(caller->GetOriVsClass());
  KyrSubdIntersectionEdge* first = Cutting(along);
  KyrSubdIntersectionEdge* second = Cutting(along);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->LinkConfusedEdge(caller, KyrSubdBooleanTrue);
  second->SetConfusedEdge(caller);
  KyrSubdArrayOccurenceP pieces;
  int count = 0;
  EXPECT_EQ(CodeOf([&] { Cut(pieces, count, caller); }), 0x2000du);
}

}  // namespace
