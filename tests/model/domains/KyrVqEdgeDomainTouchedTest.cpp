// The touched state an edge domain computes after a boolean from its bounding edges: the
// engine edge's own answer (cuttings, confusions, touched extremities, the other occurrences of
// its model edge), the model vertex's answer, and the report-done fields reset on the way.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {
using KyrSubdTest::Occurrence;

/// The bounding edges of `loop` in chain order.
std::vector<KyrSubdBoundingEdge*> Chain(KyrVqEdgeDomain* loop) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && chain.size() < 100;) {
    chain.push_back(e);
    e = loop->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  return chain;
}

/// What is put on the cube's loop z = 0 before its touched state is computed.
struct TouchRow {
  const char* name;
  /// Places the contents on the second edge of the chain, or on the neighbouring face's
  /// occurrence of the same model edge; answers nothing.
  std::function<void(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* otherFace,
                     Occurrence& content)>
      place;
  /// Takes the contents off again.
  std::function<void(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* otherFace,
                     Occurrence& content)>
      unplace;
  bool secondEdgeTouched;
};
void PrintTo(const TouchRow& row, std::ostream* os) { *os << row.name; }

class KyrVqEdgeDomainTouchedTest : public ::testing::TestWithParam<TouchRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

void Nothing(KyrSubdBoundingEdge*, KyrSubdBoundingEdge*, Occurrence&) {}
void CuttingOnTheEdge(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*, Occurrence& content) {
  edge->LinkLowerDimContent(&content, 0);
}
void ConfusionOnTheEdge(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*, Occurrence& content) {
  edge->LinkIsoDimContent(&content, 0);
}
void IntersectionVertexAtTheEnd(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*,
                                Occurrence& content) {
  edge->GetEnd()->LinkIsoDimContent(&content, 0);
}
void CuttingOnTheOtherFace(KyrSubdBoundingEdge*, KyrSubdBoundingEdge* other, Occurrence& content) {
  other->LinkLowerDimContent(&content, 0);
}
void NoCutting(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*, Occurrence& content) {
  edge->UnlinkLowerDimContent(&content, 0);
}
void NoConfusion(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*, Occurrence& content) {
  edge->UnlinkIsoDimContent(&content, 0);
  edge->CompactIsoDimContents();
}
void NoIntersectionVertex(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge*, Occurrence& content) {
  edge->GetEnd()->UnlinkIsoDimContent(&content, 0);
  edge->GetEnd()->CompactIsoDimContents();
}
void NoCuttingOnTheOtherFace(KyrSubdBoundingEdge*, KyrSubdBoundingEdge* other,
                             Occurrence& content) {
  other->UnlinkLowerDimContent(&content, 0);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Contents, KyrVqEdgeDomainTouchedTest,
    ::testing::Values(TouchRow{"Nothing", &Nothing, &Nothing, false},
                      TouchRow{"CuttingOnTheEdge", &CuttingOnTheEdge, &NoCutting, true},
                      TouchRow{"ConfusionOnTheEdge", &ConfusionOnTheEdge, &NoConfusion, true},
                      TouchRow{"IntersectionVertexAtTheEnd", &IntersectionVertexAtTheEnd,
                               &NoIntersectionVertex, true},
                      TouchRow{"CuttingOnTheOtherFace", &CuttingOnTheOtherFace,
                               &NoCuttingOnTheOtherFace, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqEdgeDomainTouchedTest, CalculateTouched_FromTheEdgesAndReportDoneClearedOnEach) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(loop);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingEdge* edge = chain[1];
  KyrVqEdge* model = edge->GetVqEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdBoundingEdge* otherFace = nullptr;
  for (int i = 0; i < model->GetSubdEdgesCount(); ++i)
    if (model->GetSubdEdges()[i] != edge)
      otherFace = static_cast<KyrSubdBoundingEdge*>(model->GetSubdEdges()[i]);
  ASSERT_NE(otherFace, nullptr);
  for (KyrSubdBoundingEdge* e : chain) e->GetVqEdge()->SetReportDone(KyrSubdBooleanTrue);

  Occurrence content("C", 0);
  GetParam().place(edge, otherFace, content);
  loop->SetTouched(!GetParam().secondEdgeTouched);
  loop->CalculateTouched(nullptr, KyrSubdBooleanTrue);

  EXPECT_EQ(loop->IsTouched(), GetParam().secondEdgeTouched);
  EXPECT_EQ(model->IsTouched(), GetParam().secondEdgeTouched);
  EXPECT_EQ(model->GetRecalculateDone(), 1) << "the answer is kept";
  for (std::size_t i = 0; i < chain.size(); ++i)
    EXPECT_EQ(chain[i]->GetVqEdge()->GetReportDone(), KyrSubdBooleanFalse) << "edge " << i;
  // The kept answer is given back although the contents are gone...
  GetParam().unplace(edge, otherFace, content);
  EXPECT_EQ(edge->CalculateTouched(nullptr, KyrSubdBooleanTrue) == KyrSubdBooleanTrue,
            GetParam().secondEdgeTouched);
  // ...and computed again without the mark. The extremities ask the edges around them, whose
  // model edges' touched marks count, so every mark is cleared first as a new operation finds it.
  for (KyrVqFace* face : cube.faces)
    for (KyrSubdBoundingEdge* e : Chain(KyrTestBrep::Loops(face)[0]))
      e->GetVqEdge()->SetTouched(false);
  EXPECT_EQ(edge->CalculateTouched(nullptr, KyrSubdBooleanFalse), KyrSubdBooleanFalse);
  EXPECT_FALSE(model->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST(KyrVqEdgeDomainTouched, EngineEdgeWithoutClass_IsNotTouched) {
  KyrSubdBoundingEdge edge;
  EXPECT_EQ(edge.CalculateTouched(nullptr, KyrSubdBooleanTrue), KyrSubdBooleanFalse);
}

TEST(KyrVqEdgeDomainTouched, ModelVertex_TouchedWhenAnEdgeOfItsOccurrencesIs) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrSubdBoundingEdge* edge = Chain(loop)[0];
  KyrVqVertex* vertex = edge->GetEnd()->GetClass()->CastToVertex();
  ASSERT_NE(vertex, nullptr);
  vertex->SetTouched(true);
  EXPECT_EQ(vertex->CalculateTouched(), KyrSubdBooleanFalse);
  EXPECT_FALSE(vertex->IsTouched());
  Occurrence cutting("IV", 0);
  edge->LinkLowerDimContent(&cutting, 0);
  EXPECT_EQ(vertex->CalculateTouched(), KyrSubdBooleanTrue);
  EXPECT_TRUE(vertex->IsTouched());
  edge->UnlinkLowerDimContent(&cutting, 0);

  // A vertex without occurrences answers FALSE and stays untouched.
  KyrVqVertex* lone = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  EXPECT_EQ(lone->CalculateTouched(), KyrSubdBooleanFalse);
  EXPECT_FALSE(lone->IsTouched());
  KyrSubdSettingsHooks::Reset();
}

// The chain of an open wire is walked to its last edge: every bounding edge is examined, the
// last one's cutting included, and each has its report-done field cleared.
TEST_F(KyrVqEdgeDomainTouchedTest, OpenWire_EveryEdgeUpToTheLastIsExamined) {
  KyrVqWire* wire = brep_.MakeWire();
  const std::vector<KyrSubdBoundingEdge*> chain = Chain(wire);
  ASSERT_EQ(chain.size(), 3u);
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "CuttingOnTheLastEdge" : "Nothing");
    for (KyrSubdBoundingEdge* e : chain) {
      e->GetVqEdge()->SetReportDone(KyrSubdBooleanTrue);
      e->GetVqEdge()->SetTouched(false);
      e->GetVqEdge()->SetRecalculateDone(0);
    }
    Occurrence content("C", 0);
    if (cut) chain.back()->LinkLowerDimContent(&content, 0);
    wire->SetTouched(!cut);
    wire->CalculateTouched(nullptr, KyrSubdBooleanTrue);
    EXPECT_EQ(wire->IsTouched(), cut);
    for (std::size_t i = 0; i < chain.size(); ++i)
      EXPECT_EQ(chain[i]->GetVqEdge()->GetReportDone(), KyrSubdBooleanFalse) << "edge " << i;
    if (cut) chain.back()->UnlinkLowerDimContent(&content, 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
