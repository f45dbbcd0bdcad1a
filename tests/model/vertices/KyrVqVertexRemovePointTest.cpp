// Removal from a model vertex's macro point of a point that nothing uses any more.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// An engine vertex that can live on the stack.
class Vertex : public KyrSubdVertex {};

class KyrVqVertexRemovePointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
    KyrOrxnullHooks::Reset();
    SetFactory(nullptr);
  }

  // A vertex whose macro point holds the cartesian points `first` and `second`.
  KyrVqVertex* VertexWithTwoPoints() {
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(10.0 + made_++, 0, 0));
    first_ = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    second_ = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 1e-9));
    MacroOf(vertex)->AddPoint(first_);
    MacroOf(vertex)->AddPoint(second_);
    return vertex;
  }
  static KyrMacroPoint* MacroOf(KyrVqVertex* vertex) {
    return static_cast<KyrMacroPoint*>(vertex->GetPoint());
  }
  // Runs `f` in a session whose best-point mode is `bestPointMode`.
  static void InSession(int bestPointMode, const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_BestPointMode = bestPointMode;
      f();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPoint* first_ = nullptr;
  KyrPoint* second_ = nullptr;
  int made_ = 0;
};

}  // namespace

TEST_F(KyrVqVertexRemovePointTest, LastPointOfTheMacroPoint_AnswersFalseAndKeepsIt) {
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrPoint* only = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  MacroOf(vertex)->AddPoint(only);
  EXPECT_EQ(vertex->RemovePointIfUnused(only), KyrSubdBooleanFalse);
  ASSERT_EQ(MacroOf(vertex)->GetNumberOfPoints(), 1);
  EXPECT_EQ(MacroOf(vertex)->GetPoint(1), only);
}

// What keeps a point in the macro point, each on a vertex of two points where removing the
// second one would otherwise succeed.
struct KeepRow {
  const char* name;
  std::function<void(KyrVqVertex*, KyrPoint*, Vertex&)> arrange;
  KyrSubdBoolean expected;
  bool heldOnce = false;  // `arrange` took a reference on the vertex, given back at the end
};
void PrintTo(const KeepRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexRemovePointKeeps : public KyrVqVertexRemovePointTest,
                                    public ::testing::WithParamInterface<KeepRow> {};

TEST_P(KyrVqVertexRemovePointKeeps, OnlyAnUnusedPointLeaves) {
  KyrVqVertex* vertex = VertexWithTwoPoints();
  Vertex occurrence;
  GetParam().arrange(vertex, second_, occurrence);
  KyrOrxnullHooks::Reset();
  const KyrSubdBoolean answer = vertex->RemovePointIfUnused(second_);
  EXPECT_EQ(answer, GetParam().expected);
  const bool removed = answer == KyrSubdBooleanTrue;
  EXPECT_EQ(MacroOf(vertex)->GetNumberOfPoints(), removed ? 1 : 2);
  EXPECT_EQ(MacroOf(vertex)->Locate(first_), 1);
  EXPECT_EQ(MacroOf(vertex)->Locate(second_) != 0, !removed);
  if (occurrence.GetVqVertex()) vertex->RemoveOccurence(&occurrence, 0);
  occurrence.SetSupportPoint(nullptr);
  if (GetParam().heldOnce) vertex->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqVertexRemovePointKeeps,
    ::testing::Values(
        KeepRow{"Unused", [](KyrVqVertex*, KyrPoint*, Vertex&) {}, KyrSubdBooleanTrue},
        KeepRow{"FrozenVertex",
                [](KyrVqVertex* v, KyrPoint*, Vertex&) { v->SetStateBits(KyrOrxObject::kFrozen1); },
                KyrSubdBooleanFalse},
        KeepRow{"FrozenMacroPoint",
                [](KyrVqVertex* v, KyrPoint*, Vertex&) {
                  v->GetPoint()->SetStateBits(KyrOrxObject::kFrozen2);
                },
                KyrSubdBooleanFalse},
        KeepRow{"VertexHeldByAnotherObject",
                [](KyrVqVertex* v, KyrPoint*, Vertex&) { v->AddRef(); }, KyrSubdBooleanFalse, true},
        KeepRow{"EngineVertexRestsOnThePoint",
                [](KyrVqVertex* v, KyrPoint* p, Vertex& occurrence) {
                  occurrence.SetSupportPoint(p);
                  v->LinkOccurence(&occurrence);
                },
                KyrSubdBooleanFalse},
        KeepRow{"EngineVertexOnTheOtherPoint",
                [](KyrVqVertex* v, KyrPoint*, Vertex& occurrence) {
                  occurrence.SetSupportPoint(
                      static_cast<KyrMacroPoint*>(v->GetPoint())->GetPoint(1));
                  v->LinkOccurence(&occurrence);
                },
                KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<KeepRow>& info) { return info.param.name; });

// The points on the edge curves of the edges through the vertex stay while the edge holds them
// at the vertex's end; the vertex's own cartesian point can go.
TEST_F(KyrVqVertexRemovePointTest, EdgeEndPoints_StayWhileTheEdgesHoldThem) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  KyrVqEdge* ab = brep_.Edge(a, b);
  KyrVqEdge* ca = brep_.Edge(c, a);
  KyrVqVertex* vertex = brep_.Vertex(a);
  KyrPoint* own = factory_.CreateCartesianPoint(a);
  MacroOf(vertex)->AddPoint(own);
  ASSERT_EQ(MacroOf(vertex)->GetNumberOfPoints(), 3);
  EXPECT_EQ(vertex->RemovePointIfUnused(ab->GetStartPointOnEdgeCurve()), KyrSubdBooleanFalse);
  EXPECT_EQ(vertex->RemovePointIfUnused(ca->GetEndPointOnEdgeCurve()), KyrSubdBooleanFalse);
  EXPECT_EQ(vertex->RemovePointIfUnused(own), KyrSubdBooleanTrue);
  EXPECT_EQ(MacroOf(vertex)->GetNumberOfPoints(), 2);
  EXPECT_EQ(MacroOf(vertex)->Locate(own), 0);
}

TEST_F(KyrVqVertexRemovePointTest, NullPointOrNoMacroPoint_IsAnImpossibleNullAndUnset) {
  KyrVqVertex* vertex = VertexWithTwoPoints();
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(vertex->RemovePointIfUnused(nullptr), KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrVqVertex* bare = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(bare->RemovePointIfUnused(first_), KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A point outside the macro point is not the vertex's to remove.
TEST_F(KyrVqVertexRemovePointTest, ForeignPoint_AnswersFalse) {
  KyrVqVertex* vertex = VertexWithTwoPoints();
  KyrPoint* foreign = factory_.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
  EXPECT_EQ(vertex->RemovePointIfUnused(foreign), KyrSubdBooleanFalse);
  EXPECT_EQ(MacroOf(vertex)->GetNumberOfPoints(), 2);
}

// In a session whose best-point mode is 1 the best point (the first cartesian one) stays; the
// others go. Mode 0 lets the best point go too.
TEST_F(KyrVqVertexRemovePointTest, BestPointMode_KeepsTheBestPointInASession) {
  KyrVqVertex* vertex = VertexWithTwoPoints();
  ASSERT_EQ(MacroOf(vertex)->GetBestPoint(), first_);
  KyrSubdBoolean best = KyrSubdBooleanUnset, other = KyrSubdBooleanUnset;
  InSession(1, [&] {
    best = vertex->RemovePointIfUnused(first_);
    other = vertex->RemovePointIfUnused(second_);
  });
  EXPECT_EQ(best, KyrSubdBooleanFalse);
  EXPECT_EQ(other, KyrSubdBooleanTrue);

  KyrVqVertex* free = VertexWithTwoPoints();
  InSession(0, [&] { best = free->RemovePointIfUnused(first_); });
  EXPECT_EQ(best, KyrSubdBooleanTrue);
  EXPECT_EQ(MacroOf(free)->GetPoint(1), second_);
}

// An upward link to an edge that is tagged neither start nor end is a broken model.
TEST_F(KyrVqVertexRemovePointTest, EdgeLinkWithAnotherTag_IsInvalidUpwardModelling) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  brep_.Edge(a, b);
  KyrVqVertex* vertex = brep_.Vertex(a);
  KyrPoint* own = factory_.CreateCartesianPoint(a);
  MacroOf(vertex)->AddPoint(own);
  KyrVqVertex::LinkEntry* entries = vertex->GetUpwardVertex();
  ASSERT_NE(entries, nullptr);
  const KyrVqVertex::LinkEntry kept = entries[0];
  entries[0] = (kept & ~KyrVqVertex::LinkEntry{7}) | KyrVqVertex::kTagUnset;
  bool raised = false;
  try {
    vertex->RemovePointIfUnused(own);
  } catch (const KyrError&) {
    raised = true;
  }
  entries[0] = kept;
  EXPECT_TRUE(raised);
  EXPECT_EQ(MacroOf(vertex)->Locate(own), 2);
}

// The release-reference mode holds for the removal only: the former one comes back after an
// answer and after an error.
TEST_F(KyrVqVertexRemovePointTest, ReleaseMode_IsRestoredAfterAnswerAndError) {
  const bool former = KyrOrxObject::SetReleaseReference(false);
  KyrVqVertex* vertex = VertexWithTwoPoints();
  EXPECT_EQ(vertex->RemovePointIfUnused(second_, KyrOrxObject::kReleaseWhenRemoved),
            KyrSubdBooleanTrue);
  EXPECT_FALSE(KyrOrxObject::GetReleaseReference());

  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  brep_.Edge(a, b);
  KyrVqVertex* broken = brep_.Vertex(a);
  KyrVqVertex::LinkEntry* entries = broken->GetUpwardVertex();
  const KyrVqVertex::LinkEntry kept = entries[0];
  entries[0] = (kept & ~KyrVqVertex::LinkEntry{7}) | KyrVqVertex::kTagUnset;
  KyrPoint* own = factory_.CreateCartesianPoint(a);
  MacroOf(broken)->AddPoint(own);
  EXPECT_ANY_THROW(broken->RemovePointIfUnused(own, KyrOrxObject::kReleaseWhenRemoved));
  entries[0] = kept;
  EXPECT_FALSE(KyrOrxObject::GetReleaseReference());
  KyrOrxObject::SetReleaseReference(former);
}
