// The lying-on answers of the occurrences on a model edge of a closed cube: a confused edge laid
// on an edge of the bottom loop holds the loop's edge domain (one reference) and carries its
// intersection edge's flag along both ways; the bounding vertex and the intersection edge answer
// their out-values by their own rule, whatever their partners say; an edge curve whose ends
// hold no dynamic memory answers 0.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

class KyrSubdConfusedEdgeLyingOnDomainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrSubdArrayMemEdgeP& occurrences = edge_->GetOccurences();
    for (int i = 0; i < occurrences.GetCount() && !onLoop_; ++i)
      if (occurrences[i]->ReturnLoop()) onLoop_ = occurrences[i]->CastToBoundingEdge();
    ASSERT_NE(onLoop_, nullptr);
    loop_ = onLoop_->RetrieveEdgeDomain();
    ASSERT_NE(loop_, nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrSubdBoundingEdge* onLoop_ = nullptr;
  KyrVqEdgeDomain* loop_ = nullptr;
};

// TRUE takes the loop's domain with one reference and sets the intersection edge's flag; FALSE
// lets the domain go (the reference with it) and resets that flag too.
TEST_F(KyrSubdConfusedEdgeLyingOnDomainTest, TrueThenFalse_DomainTakenThenReleasedWithTheIEFlag) {
  auto* ce = new KyrSubdConfusedEdge;
  edge_->LinkOccurence(ce);
  onLoop_->LinkIsoDimContent(ce, 0);
  auto* ie = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
  ce->SetConfusedEdge(ie);
  ie->SetConfusedEdge(ce);
  const int references = loop_->GetRefCount();

  ce->SetLyingOn(KyrSubdBooleanTrue);
  EXPECT_EQ(ce->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(ce->RetrieveLyingOnEdgeDomain(), loop_);
  EXPECT_EQ(ce->RetrieveVqLyingOn(), loop_);
  EXPECT_EQ(loop_->GetRefCount(), references + 1);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);

  ce->SetLyingOn(KyrSubdBooleanFalse);
  EXPECT_EQ(ce->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(ce->RetrieveLyingOnEdgeDomain(), nullptr);
  EXPECT_EQ(loop_->GetRefCount(), references);
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(ce->GetContainer(), onLoop_);

  ce->SetConfusedEdge(nullptr);
  ie->SetConfusedEdge(nullptr);
  ce->IsolateAndDelete();
  ie->IsolateAndDelete();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersection edge answers its own flag; its out-value is TRUE unless its associated edge is
// a confused edge. A bounding vertex leaves its out-value FALSE and answers its edge's result,
// even when that edge (here a lying-on confused edge) says TRUE of itself.
TEST_F(KyrSubdConfusedEdgeLyingOnDomainTest, BelongsToLyingOn_OutValuesByKind) {
  auto* ce = new KyrSubdConfusedEdge;
  edge_->LinkOccurence(ce);
  onLoop_->LinkIsoDimContent(ce, 0);
  ce->SetLyingOn(KyrSubdBooleanTrue);
  ASSERT_EQ(ce->IsLyingOn(), KyrSubdBooleanTrue);

  struct Row {
    const char* name;
    bool withCE;
    KyrSubdBoolean flag;
    KyrSubdBoolean out;
  };
  for (const Row& row : {Row{"alone, FALSE", false, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
                         Row{"alone, TRUE", false, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                         Row{"with CE, TRUE", true, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
                         Row{"with CE, FALSE", true, KyrSubdBooleanFalse, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    auto* ie = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    if (row.withCE) ie->SetConfusedEdge(ce);
    ie->SetLyingOnFlag(row.flag);
    KyrSubdBoolean out = KyrSubdBooleanUnset;
    EXPECT_EQ(ie->BelongsToLyingOn(out), row.flag);
    EXPECT_EQ(out, row.out);
    ie->SetConfusedEdge(nullptr);
    ie->SetLyingOnFlag(KyrSubdBooleanFalse);
    ie->IsolateAndDelete();
  }

  // A bounding vertex of an edge that answers TRUE and TRUE, and of the loop's own edge, which
  // answers FALSE and FALSE: the out-value stays FALSE both times.
  KyrTestLyingOnEdge lying(loop_);
  struct VertexRow {
    const char* name;
    KyrSubdEdge* edge;
    KyrSubdBoolean result;
  };
  for (const VertexRow& row : {VertexRow{"lying-on edge", &lying, KyrSubdBooleanTrue},
                               VertexRow{"loop edge", onLoop_, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex vertex;
    vertex.SetEdge(row.edge);
    KyrSubdBoolean out = KyrSubdBooleanUnset;
    EXPECT_EQ(vertex.BelongsToLyingOn(out), row.result);
    EXPECT_EQ(out, KyrSubdBooleanFalse);
    vertex.SetEdge(nullptr);
  }

  ce->SetLyingOn(KyrSubdBooleanFalse);
  ce->IsolateAndDelete();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The ends of an edge curve hold no dynamic memory: the curve answers 0, with both ends, and an
// edge curve without ends answers 0 too.
TEST_F(KyrSubdConfusedEdgeLyingOnDomainTest, EdgeCurveOfEndsWithoutDynamicMemory_AnswersZero) {
  KyrSubdEdgeCurve* curve = onLoop_->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->GetStart(), nullptr);
  ASSERT_NE(curve->GetEnd(), nullptr);
  EXPECT_EQ(curve->GetStart()->GetDynamicMemoryBytes(), 0u);
  EXPECT_EQ(curve->GetEnd()->GetDynamicMemoryBytes(), 0u);
  EXPECT_EQ(curve->GetDynamicMemoryBytes(), 0u);
  KyrSubdEdgeCurve bare;
  EXPECT_EQ(bare.GetDynamicMemoryBytes(), 0u);
}

}  // namespace
