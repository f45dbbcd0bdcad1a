// The confused loop: its closing and isolation refuse a loop without edges, and its cleaning
// for isolation empties the chain of its confusion limit edges.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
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

// Container edges without a confused edge of their own join the face as lower-dimension
// contents; one already in that face stays, one with a confused edge is left alone, and one in
// another face is refused. A limit edge without container edge is refused with 0x2000c.
TEST(KyrSubdConfusedLoop, LinkContainerEdgesToFace_OnlyThoseWithoutConfusion) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  KyrSubdIntersectionEdge free, confused;
  KyrSubdConfusedEdge partner;
  confused.SetConfusedEdge(&partner);
  KyrSubdConfusionLimitEdge* limits[2];
  KyrSubdIntersectionEdge* containers[2] = {&free, &confused};
  for (int i = 0; i < 2; ++i) {
    limits[i] = new KyrSubdConfusionLimitEdge;
    containers[i]->LinkConfusionLimit(0, limits[i]);
    loop->LinkBoundary(limits[i], KyrSubdBooleanTrue);
  }
  KyrSubdFaceSurface face, other;
  loop->LinkContainerEdgesToFace(&face);
  EXPECT_EQ(free.GetContainer(), &face);
  EXPECT_EQ(confused.GetContainer(), nullptr);
  EXPECT_EQ(face.GetLowerDimContentsCount(), 1);
  loop->LinkContainerEdgesToFace(&face);
  EXPECT_EQ(face.GetLowerDimContentsCount(), 1) << "already there";
  EXPECT_EQ(CodeOf([&] { loop->LinkContainerEdgesToFace(&other); }), 0x2000du);
  face.UnlinkLowerDimContent(&free, 0);
  free.DetachConfusionLimit(0);
  EXPECT_EQ(CodeOf([&] { loop->LinkContainerEdgesToFace(&face); }), 0x2000cu);
  confused.DetachConfusionLimit(0);
  confused.SetConfusedEdge(nullptr);
  EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A loop without limit edges has nothing to decide its side: the search answers Unknown, and
// propagating the positions of no edge does nothing.
TEST(KyrSubdConfusedLoop, PositionSearch_OfAnEmptyChainIsUnknown) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  EXPECT_EQ(loop->PositionVsSeparatingFace(), KyrSubdPositionUnknown);
  loop->PropagateLimitPositions();
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// An intersection edge that records the colours it is shown with.
class ShownEdge : public KyrSubdIntersectionEdge {
 public:
  void VisuEdge(int red, int green, int blue) override { shown.push_back({red, green, blue}); }
  std::vector<std::array<int, 3>> shown;
};

}  // namespace

// Shown without colours, the container edges that hold a confused edge are shown in one colour
// and the others in another; with colours, every container edge takes them.
TEST(KyrSubdConfusedLoop, VisuLoop_TellsTheConfusedContainersApartWithoutColours) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* loop = new KyrSubdConfusedLoop(&factory);
  ShownEdge free, confused;
  KyrSubdConfusedEdge partner;
  confused.SetConfusedEdge(&partner);
  ShownEdge* containers[2] = {&free, &confused};
  for (ShownEdge* container : containers) {
    auto* limit = new KyrSubdConfusionLimitEdge;
    container->LinkConfusionLimit(0, limit);
    loop->LinkBoundary(limit, KyrSubdBooleanTrue);
  }
  loop->VisuLoop(0, 0, 0);
  loop->VisuLoop(1, 2, 3);
  using Colours = std::vector<std::array<int, 3>>;
  EXPECT_EQ(free.shown, (Colours{{0, 15, 0}, {1, 2, 3}}));
  EXPECT_EQ(confused.shown, (Colours{{15, 7, 0}, {1, 2, 3}}));
  for (ShownEdge* container : containers) container->DetachConfusionLimit(0);
  confused.SetConfusedEdge(nullptr);
  EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}
