// The simplified curve of an edge: the p-curves its uses need, paired when confused in the
// fat-edge mode, and the new edge curve holding only those.

#include <gtest/gtest.h>

#include "model/edges/KyrVqEdgeSimplifiedCurveFixture.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "KyrCurvePreference.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrVqSharpnessData.h"
#include "KyrFace.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

// The useful p-curves of the shared edge: both p-lines, except in the fat-edge mode with the
// confused arrays, where the second is paired with the first and not listed.
TEST_F(KyrVqEdgeSimplifiedCurveTest, UsefulPCurves_ConfusedPairOnlyInFatEdgeModeWithArrays) {
  struct Row {
    const char* name;
    int level;
    bool arrays;
    int useful;
    int pairs;
  };
  const Row rows[] = {
      {"fat edge with arrays", -1, true, 1, 1},
      {"fat edge without arrays", -1, false, 2, 0},
      {"before the fat edge", kBeforeFatEdge, true, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InSession(row.level, [&] {
      KyrSubdArrayCurveP useful(4), first(1), second(1);
      first.Add(nullptr);  // emptied first
      second.Add(nullptr);
      ASSERT_EQ(shared_->FindUsefulPCurves(useful, row.arrays ? &first : nullptr,
                                           row.arrays ? &second : nullptr),
                1);
      EXPECT_EQ(useful.GetCount(), row.useful);
      if (!row.arrays) return;
      ASSERT_EQ(first.GetCount(), row.pairs);
      ASSERT_EQ(second.GetCount(), row.pairs);
      if (row.pairs == 1) {
        EXPECT_EQ(second[0], useful[0]);  // the listed one stays useful
        EXPECT_NE(first[0], second[0]);
        auto* a = dynamic_cast<KyrPCurve*>(first[0]);
        auto* b = dynamic_cast<KyrPCurve*>(second[0]);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->GetSurface(), b->GetSurface());
      }
    });
  }
  InSession(-1, [&] {
    KyrSubdArrayCurveP useful(4), first(1);
    EXPECT_THROW(shared_->FindUsefulPCurves(useful, &first, nullptr), KyrSubdInternalError);
  });
  KyrSubdArrayCurveP useful(4);
  EXPECT_THROW(shared_->FindUsefulPCurves(useful, nullptr, nullptr), KyrSubdInternalError);
}

// In the fat-edge mode one p-line is enough: a new edge curve with new end points replaces the
// merged one; before it, the new curve keeps both p-lines. One useful curve is too few outside
// the fat-edge mode.
TEST_F(KyrVqEdgeSimplifiedCurveTest, SimplifiedCurve_NewCurveByModeAndTooFewCurves) {
  KyrEdgeCurve* own = shared_->GetCurve();
  ASSERT_TRUE(own);
  InSession(-1, [&] {
    KyrEdgeCurve* curve = nullptr;
    short orientation = 0;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    KyrSubdArrayCurveP first(1), second(1);
    shared_->CalculateSimplifiedCurve(curve, orientation, start, end, &first, &second, 0);
    ASSERT_TRUE(curve);
    EXPECT_NE(curve, own);
    EXPECT_EQ(orientation, 1);
    ASSERT_TRUE(start && end);
    EXPECT_NE(start, shared_->GetStartPointOnEdgeCurve());
    EXPECT_EQ(first.GetCount(), 1);
  });
  InSession(kBeforeFatEdge, [&] {
    KyrEdgeCurve* curve = own;
    short orientation = 0;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    shared_->CalculateSimplifiedCurve(curve, orientation, start, end, nullptr, nullptr, 0);
    // Both p-lines are kept, without the rest of the merged curve.
    EXPECT_NE(curve, nullptr);
    EXPECT_NE(curve, own);
    EXPECT_TRUE(start && end);
  });
  // Too few useful curves: nothing, whatever the mode.
  InSession(kBeforeFatEdge, [&] {
    KyrSubdArrayCurveP useful(4);
    useful.Add(shared_->GetCurve());
    KyrEdgeCurve* curve = own;
    short orientation = 0;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    shared_->CreateSimplifiedCurve(&useful, curve, orientation, start, end, 1);
    EXPECT_EQ(curve, nullptr);
  });
}

// The simplified curve keeps the edge's sense: an edge running against its merged curve (its
// start at the higher parameter) runs against the new one too, its new end points in the same
// order. Given the simplifier's sense of the new curve against the old one instead, the edge
// took orientation 1 over decreasing parameters, and the next boolean on the body read it the
// wrong way round.
TEST_F(KyrVqEdgeSimplifiedCurveTest, SimplifiedCurve_KeepsTheEdgesSenseOnTheNewCurve) {
  for (const short sense : {short{1}, short{-1}}) {
    SCOPED_TRACE(sense);
    if (shared_->GetGeometryOrientation() != sense) shared_->Invert();
    ASSERT_EQ(shared_->GetGeometryOrientation(), sense);
    const KyrMathPoint from = shared_->GetStartPointOnEdgeCurve()->GetMathPoint();
    const KyrMathPoint to = shared_->GetEndPointOnEdgeCurve()->GetMathPoint();
    InSession(-1, [&] {
      KyrEdgeCurve* curve = nullptr;
      short orientation = 0;
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      KyrSubdArrayCurveP first(1), second(1);
      shared_->CalculateSimplifiedCurve(curve, orientation, start, end, &first, &second, 0);
      ASSERT_TRUE(curve && start && end);
      EXPECT_EQ(orientation, sense);
      EXPECT_LT(start->GetMathPoint().DistanceTo(from), 1e-12);
      EXPECT_LT(end->GetMathPoint().DistanceTo(to), 1e-12);
      const double rise = end->GetParam().GetParam() - start->GetParam().GetParam();
      EXPECT_GT(rise * sense, 0.0) << "the points run against the orientation given";
    });
  }
}

// Mode 1 completes the useful p-lines with the edge curve's preferred p-line on their plane,
// which the new curve then holds; with no preferred curve anywhere it builds what mode 0 does.
TEST_F(KyrVqEdgeSimplifiedCurveTest, SimplifiedCurve_ModeOneAddsThePreferredPLineOfTheirPlane) {
  KyrEdgeCurve* own = shared_->GetCurve();
  auto* onLeft = dynamic_cast<KyrPCurve*>(shared_->GetGeometryOnFace(
      static_cast<KyrFace*>(left_->GetInterface()), 2));
  ASSERT_NE(onLeft, nullptr);
  KyrPLine* preferred =
      factory_.CreatePLine(onLeft->GetSurface(), KyrSurParam(1, 0), KyrSurParam(1, 1));
  ASSERT_TRUE(own->AddCurve(preferred));
  const auto holds = [](KyrEdgeCurve* curve, KyrCurve* wanted) {
    KyrEdgeCurveIterator walk(curve);
    while (KyrCurve* c = walk.Next())
      if (c == wanted) return true;
    return false;
  };
  for (const int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    KyrSetCurvePreference(preferred, flag);
    InSession(kBeforeFatEdge, [&] {
      KyrSubdArrayCurveP useful(4);
      ASSERT_EQ(shared_->FindUsefulPCurves(useful, nullptr, nullptr), 1);
      ASSERT_EQ(useful.GetCount(), 2);  // the two faces' p-lines
      KyrEdgeCurve* curve = nullptr;
      short orientation = 0;
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      shared_->CreateSimplifiedCurve(&useful, curve, orientation, start, end, 1);
      ASSERT_NE(curve, nullptr);
      EXPECT_NE(curve, own);
      EXPECT_TRUE(start && end);
      EXPECT_EQ(useful.GetCount(), 2 + flag);
      EXPECT_EQ(holds(curve, preferred), flag == 1);
    });
  }
  KyrSetCurvePreference(preferred, 0);
}

// The shared edge's record follows the simplified curve: the new curve holds the same two
// p-lines, so the record keyed on them in the faces' order is kept as it was, whatever the
// level of the sides code.
TEST_F(KyrVqEdgeSimplifiedCurveTest, SimplifiedCurve_KeepsTheRecordOnTheSamePLines) {
  for (const int level : {kBeforeFatEdge, KyrOrxVersionLevel_EdgeSharpness_UseSides - 1}) {
    SCOPED_TRACE(level);
    shared_->DeleteAllSharpnessData();
    shared_->SetSharpness(static_cast<KyrFace*>(left_->GetInterface()),
                          static_cast<KyrFace*>(right_->GetInterface()), KyrTopSharpness::kSmooth,
                          0, nullptr, 0.25);
    const KyrOrxSharpnessData* before = shared_->HasSharpnessData();
    ASSERT_NE(before, nullptr);
    KyrOrxObject* first = before->bounded1;
    KyrOrxObject* second = before->bounded2;
    // The two p-lines of the edge, one for each face's use.
    ASSERT_TRUE(first && second && first != second);
    InSession(level, [&] {
      KyrEdgeCurve* curve = nullptr;
      short orientation = 0;
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      shared_->CalculateSimplifiedCurve(curve, orientation, start, end, nullptr, nullptr, 0);
      ASSERT_NE(curve, nullptr);
      EXPECT_TRUE(curve->HasCurve(dynamic_cast<KyrCurve*>(first)) &&
                  curve->HasCurve(dynamic_cast<KyrCurve*>(second)));
    });
    const auto* record =
        static_cast<const KyrOrxSharpnessDataEdge*>(shared_->HasSharpnessData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nextOfMain, nullptr);
    EXPECT_EQ(record->bounded1, first);
    EXPECT_EQ(record->bounded2, second);
    EXPECT_EQ(record->continuity, KyrTopSharpness::kSmooth);
    EXPECT_DOUBLE_EQ(record->angle, 0.25);
  }
}

// A record keyed on one of the edge's p-lines and another p-line of the same plane is keyed
// again on the two p-lines of the simplified curve, its answer kept. With the check switch
// "KyrOrxLogicalSharpnessCheck" on, the re-keyed answer is compared with an evaluation: the
// coplanar faces are smooth, so a record declaring them sharp ends the run with code 66 and an
// agreeing one lets it go on.
class KyrVqEdgeSimplifiedCurveCheckTest : public KyrVqEdgeSimplifiedCurveTest {
 protected:
  // The record (the edge's first p-line, a stray p-line of the plane) declaring `continuity`,
  // then the simplified curve; answers the stray p-line.
  KyrPCurve* StrayRecordThenSimplify(short continuity, short convexity) {
    shared_->DeleteAllSharpnessData();
    shared_->SetSharpness(static_cast<KyrFace*>(left_->GetInterface()),
                          static_cast<KyrFace*>(right_->GetInterface()), KyrTopSharpness::kSmooth,
                          0, nullptr, 0.25);
    first_ = dynamic_cast<KyrPCurve*>(shared_->HasSharpnessData()->bounded1);
    second_ = dynamic_cast<KyrPCurve*>(shared_->HasSharpnessData()->bounded2);
    shared_->DeleteAllSharpnessData();
    KyrPLine* stray = factory_.CreatePLine(first_->GetSurface(), KyrSurParam(1, 0),
                                           KyrSurParam(1, 1));
    shared_->CreateAndStoreSharpnessData(first_, stray, 0, continuity, convexity, 0.25);
    InSession(kBeforeFatEdge, [&] {
      KyrEdgeCurve* curve = nullptr;
      short orientation = 0;
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      shared_->CalculateSimplifiedCurve(curve, orientation, start, end, nullptr, nullptr, 0);
    });
    return stray;
  }
  KyrPCurve* first_ = nullptr;
  KyrPCurve* second_ = nullptr;
};

TEST_F(KyrVqEdgeSimplifiedCurveCheckTest, StrayPairRekeyed_AndTheCheckEndsTheRunOnADifference) {
  KyrPCurve* stray = StrayRecordThenSimplify(KyrTopSharpness::kSharp, KyrTopSharpness::kConvex);
  const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(shared_->HasSharpnessData());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->nextOfMain, nullptr);
  EXPECT_EQ(record->bounded1, first_);
  EXPECT_EQ(record->bounded2, second_);
  EXPECT_NE(record->bounded2, stray);
  EXPECT_EQ(record->continuity, KyrTopSharpness::kSharp);
  EXPECT_EQ(record->convexity, KyrTopSharpness::kConvex);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    short continuity;
    short convexity;
    int code;
  } rows[] = {
      {"DeclaredSharp", KyrTopSharpness::kSharp, KyrTopSharpness::kConvex, 66},
      {"DeclaredSmooth", KyrTopSharpness::kSmooth, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(
        {
          setenv("KyrOrxLogicalSharpnessCheck", "1", 1);
          KyrReadOnceHooks::ForgetAll();
          StrayRecordThenSimplify(row.continuity, row.convexity);
          std::_Exit(HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(row.code), "");
  }
}

}  // namespace
