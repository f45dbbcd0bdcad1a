// A confusion grown from a limit on two real segments: each confused edge runs along the support
// of the edge it lies on, whichever way the stretch leaves the limit, and the merged curve pairs
// the four limits so that the two at the limit stand on one point.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

// A bare edge whose orientation against the material is given: the loop it would run in.
class MaterialTestEdge : public KyrSubdBareTestEdge {
 public:
  MaterialTestEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                   KyrEdgeCurve* curve, KyrSubdBoolean material)
      : KyrSubdBareTestEdge(support, start, end, curve), material_(material) {
    SetOriVsClass(KyrSubdBooleanTrue);
  }
  KyrSubdBoolean RetrieveOriVsMaterial() override { return material_; }

 private:
  KyrSubdBoolean material_;
};

struct Segment {
  KyrLine* line = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

// The confused edge lying on `edge`, null when there is none or several.
KyrSubdConfusedEdge* ConfusedEdgeOn(KyrSubdEdge* edge) {
  KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
  if (!contents || contents->GetCount() != 1) return nullptr;
  return (*contents)[0]->CastToConfusedEdge();
}

KyrSubdIntersectionVertex* BoundAt(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  return limit ? limit->GetLimit() : nullptr;
}

double ParamOn(KyrSubdBoundingVertex* end, KyrCurve* curve) {
  KyrPoint* point = end->GetSupportPoint();
  auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point);
  KyrCrvParam param;
  if (!onCurve || !onCurve->GetParam(curve, param)) return -1;
  return param.GetParam();
}

class KyrSubdConfusionLaidAlongSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { SetFactory(nullptr); }

  Segment MakeSegment(const KyrMathPoint& from, const KyrMathPoint& to) {
    Segment s;
    s.line = factory_.CreateLine(from, to);
    s.curve = factory_.CreateEdgeCurve(s.line);
    s.start = factory_.CreatePointOnEdgeCurve(s.line, KyrCrvParam(0.0), s.curve);
    s.end = factory_.CreatePointOnEdgeCurve(s.line, KyrCrvParam(1.0), s.curve);
    return s;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Edge E runs from the origin to (2, 0, 0); edge O leaves the origin too, slowly diverging, and
// runs either from the origin or towards it. The limit pair stands at the origin; the corner
// says in which directions along the material the confusion leaves it, and each edge's
// orientation against the material turns that into a direction along its support.
TEST_F(KyrSubdConfusionLaidAlongSupportTest, EachConfusedEdgeRunsAlongItsSupport) {
  struct Row {
    const char* name;
    bool otherTowardsTheLimit;  // O ends at the origin
    KyrSubdBoolean otherMaterial;
  } rows[] = {
      {"both leave along their supports", false, KyrSubdBooleanTrue},
      {"O runs towards the limit, reversed in its loop", true, KyrSubdBooleanFalse},
      {"O runs towards the limit, along its loop", true, KyrSubdBooleanTrue},
      {"O leaves along its support, reversed in its loop", false, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Segment s1 = MakeSegment({0, 0, 0}, {2, 0, 0});
    const KyrMathPoint far(2, 0.002, 0);
    const Segment s2 = row.otherTowardsTheLimit ? MakeSegment(far, {0, 0, 0})
                                                : MakeSegment({0, 0, 0}, far);
    KyrPointOnEdgeCurve* otherAtLimit = row.otherTowardsTheLimit ? s2.end : s2.start;
    KyrPointOnEdgeCurve* otherFar = row.otherTowardsTheLimit ? s2.start : s2.end;
    // The edges stay alive to the end of the process, as the engine's pools would keep them.
    auto* e = new MaterialTestEdge(s1.line, s1.start, s1.end, s1.curve, KyrSubdBooleanTrue);
    auto* o = new MaterialTestEdge(s2.line, s2.start, s2.end, s2.curve, row.otherMaterial);
    // The stretch leaves the limit forwards on E, and on O forwards unless O ends there.
    const KyrSubdBoolean d2 =
        row.otherTowardsTheLimit ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    const KyrSubdBoolean o2 = static_cast<KyrSubdBoolean>(d2 * row.otherMaterial);
    // The corner the confusion leaves by, read back as (o1, o2) through the reverse mapping.
    const int limitType =
        KyrSubdLimitSideReverse(KyrSubdOrientationPairToCorner(KyrSubdBooleanTrue, o2));
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      KyrSubdIntersectionVertex* limit = KyrSubdVertex::CreateTwinIntersectionVertices(
          s1.start, otherAtLimit, s1.line, s2.line, 1, row.otherTowardsTheLimit ? 2 : 1);
      ASSERT_NE(limit, nullptr);
      auto* limitTwin = limit->GetInterLink()->CastToIntersectionVertex();
      if (!limit->GetClass()) KyrSubdVertex::CreateClassOfTwoVertices(limit, limitTwin);
      KyrSubdIntersectionVertex* vertex = nullptr;
      KyrPointOnEdgeCurve* a = nullptr;
      KyrPointOnEdgeCurve* b = nullptr;
      KyrSubdBoolean result = KyrSubdBooleanUnset;
      KyrSubdBoolean answer = KyrSubdBooleanUnset;
      try {
        answer = e->ConfusionIsCalculatedOnEdge(o, s1.start, s1.end, otherAtLimit, otherFar,
                                                limit, limitType, vertex, a, b, result);
      } catch (const KyrError& error) {
        ADD_FAILURE() << error.what();
      }
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      ASSERT_EQ(answer, KyrSubdBooleanTrue);
      ASSERT_NE(vertex, nullptr);
      auto* vTwin = vertex->GetInterLink()->CastToIntersectionVertex();
      KyrSubdConfusedEdge* c1 = ConfusedEdgeOn(e);
      KyrSubdConfusedEdge* c2 = ConfusedEdgeOn(o);
      ASSERT_TRUE(c1 && c2);
      // Along the supports: the start limit at the lower parameter.
      EXPECT_LT(ParamOn(c1->GetStart(), s1.line), ParamOn(c1->GetEnd(), s1.line));
      EXPECT_LT(ParamOn(c2->GetStart(), s2.line), ParamOn(c2->GetEnd(), s2.line));
      EXPECT_EQ(BoundAt(c1->GetStart()), limit);
      EXPECT_EQ(BoundAt(c1->GetEnd()), vertex);
      EXPECT_EQ(BoundAt(c2->GetStart()), d2 == KyrSubdBooleanTrue ? limitTwin : vTwin);
      EXPECT_EQ(BoundAt(c2->GetEnd()), d2 == KyrSubdBooleanTrue ? vTwin : limitTwin);
      // The relative orientation says whether the starts meet; the two limits at the origin
      // stand on one point of the merged curve, and so do the two at the far end.
      EXPECT_EQ(c1->RetrieveConfusionRelativeOri(), d2);
      KyrSubdBoundingVertex* c2AtLimit = d2 == KyrSubdBooleanTrue ? c2->GetStart() : c2->GetEnd();
      KyrSubdBoundingVertex* c2AtFar = d2 == KyrSubdBooleanTrue ? c2->GetEnd() : c2->GetStart();
      EXPECT_NE(c1->GetStart()->GetSupportPoint(), nullptr);
      EXPECT_EQ(c1->GetStart()->GetSupportPoint(), c2AtLimit->GetSupportPoint());
      EXPECT_EQ(c1->GetEnd()->GetSupportPoint(), c2AtFar->GetSupportPoint());
      // Both confused edges share the new model edge.
      EXPECT_NE(c1->GetClass(), nullptr);
      EXPECT_EQ(c1->GetClass(), c2->GetClass());
    });
  }
}

}  // namespace
