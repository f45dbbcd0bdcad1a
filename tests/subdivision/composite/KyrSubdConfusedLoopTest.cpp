// The confused loop: its closing and isolation refuse a loop without edges, and its cleaning
// for isolation empties the chain of its confusion limit edges.

#include <gtest/gtest.h>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

TEST(KyrSubdConfusedLoop, EmptyLoop_CloseAndIsolationRefuseIt) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  EXPECT_EQ(CodeOf([&] { loop->Close(); }), 0x2000eu);
  EXPECT_EQ(CodeOf([&] { loop->IsolateConfused(); }), 0x2000du);
  EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedLoop, IsolateCleaner_EmptiesTheChainOfItsLimitEdges) {
  ForgetOwedMembersMet();
  const long before = KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge");
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrSubdConfusionLimitEdge* edges[3];
  for (auto*& edge : edges) {
    edge = new KyrSubdConfusionLimitEdge;
    loop->LinkBoundary(edge, KyrSubdBooleanTrue);
  }
  ASSERT_EQ(loop->GetFirstEdge(), edges[0]);
  EXPECT_EQ(edges[0]->GetNextInEdgeDomain(), edges[1]);
  EXPECT_EQ(edges[2]->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge"), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedLoop, IsolateCleaner_AnEdgeOfAnotherDomainOnlyLeavesTheChain) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  auto* other = new KyrSubdConfusedLoop(&factory);
  auto* ours = new KyrSubdConfusionLimitEdge;
  auto* stale = new KyrSubdConfusionLimitEdge;
  loop->LinkBoundary(ours, KyrSubdBooleanTrue);
  loop->LinkBoundary(stale, KyrSubdBooleanTrue);
  stale->SetEdgeDomain(other);
  EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetFirstEdge(), nullptr);
  EXPECT_EQ(stale->RetrieveEdgeDomain(), nullptr);
  EXPECT_EQ(stale->GetNextLink(), nullptr);
  KyrSubdOccurence* occurrence = stale;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_TRUE(NoOwedMemberMet());
}
