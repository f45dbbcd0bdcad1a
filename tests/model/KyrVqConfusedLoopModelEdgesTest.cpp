// A confused loop does not record the model edges of its confusion limits: a limit enters the
// copy of a loop without model edge and may be given one later, so neither its leaving the loop
// (RemoveEdge, the loop's isolation) nor its entering it (LinkBoundary) tells that model edge
// anything. Told a removal it was never added for, the model edge gave back a reference it never
// took, and the factory's close later freed it while its own engine edges were being cleared.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestConfusedCopy.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// What a model edge holds: its references, its upward links and its topology usage.
struct Holdings {
  unsigned long references;
  unsigned upwardLinks;
  int usage;
  bool operator==(const Holdings& other) const {
    return references == other.references && upwardLinks == other.upwardLinks &&
           usage == other.usage;
  }
};

Holdings HoldingsOf(KyrVqEdge* edge) {
  return {edge->GetRefCount(), edge->GetNumberOfUpwardLinksCount(), edge->GetTopologyUsage()};
}

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
  return out << "{references " << h.references << ", upward links " << h.upwardLinks << ", usage "
             << h.usage << "}";
}

class KyrVqConfusedLoopModelEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  // Copies the first loop of the cube's first face into a confused face and calls `work` with
  // the copy's limits and, for each, the model edge its confused edge stands for (the copy's
  // own edge). The confused face is then isolated and collected, in the session.
  template <class Work>
  void WithCopy(Work work) {
    KyrTestWithConfusedCopy(configuration_, brep_, cube_.faces[0],
                            [&](KyrSubdConfusedFace*, KyrSubdConfusedLoop* copy) {
      std::vector<KyrSubdConfusionLimitEdge*> limits;
      std::vector<KyrVqEdge*> models;
      KyrSubdBoundingEdge* first = copy->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge && limits.size() < 8;) {
        KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
        KyrSubdIntersectionEdge* inter = limit ? limit->GetLimit() : nullptr;
        KyrSubdEdge* confused = inter ? inter->GetConfusedEdge() : nullptr;
        KyrVqEdge* model = confused ? confused->GetVqEdge() : nullptr;
        ASSERT_NE(model, nullptr);
        limits.push_back(limit);
        models.push_back(model);
        edge = copy->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
      ASSERT_EQ(limits.size(), 4u);
      work(copy, limits, models);
    });
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// Each limit takes its model edge once it is in the copy, as the engine gives it one: the model
// edge gains that one reference, which the limit gives back when it goes with the isolated copy;
// the copy's chain edits and its isolation change nothing else on the model edge. The model
// edges then outlive the session (the factory holds them) and the factory's close clears them.
TEST_F(KyrVqConfusedLoopModelEdgesTest, LimitsGivenTheirModelEdgeInTheCopy_BalancedThroughout) {
  std::vector<Holdings> before;
  std::vector<KyrVqEdge*> kept;
  WithCopy([&](KyrSubdConfusedLoop* copy, const std::vector<KyrSubdConfusionLimitEdge*>& limits,
               const std::vector<KyrVqEdge*>& models) {
    for (std::size_t i = 0; i < limits.size(); ++i) {
      SCOPED_TRACE(i);
      before.push_back(HoldingsOf(models[i]));
      models[i]->LinkOccurence(limits[i]);
      Holdings linked = before.back();
      ++linked.references;
      EXPECT_EQ(HoldingsOf(models[i]), linked);
      // Out of the copy and back in: the chain edits tell the model edge nothing.
      const KyrSubdBoolean orientation = limits[i]->GetOriVsEdgeDomain();
      copy->RemoveEdge(limits[i]);
      EXPECT_EQ(HoldingsOf(models[i]), linked);
      copy->LinkBoundary(limits[i], orientation);
      EXPECT_EQ(HoldingsOf(models[i]), linked);
    }
    kept = models;
  });
  ASSERT_EQ(kept.size(), before.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    // The limit's reference went with it; the copy's edge is still the factory's.
    EXPECT_EQ(HoldingsOf(kept[i]), before[i]);
    EXPECT_EQ(kept[i]->GetContainer(), &factory_);
  }
}

// The same copy without limits given a model edge: the isolation leaves the model edges as the
// duplication made them (nothing was recorded, nothing is given back).
TEST_F(KyrVqConfusedLoopModelEdgesTest, LimitsWithoutModelEdge_TheIsolationGivesNothingBack) {
  std::vector<Holdings> before;
  std::vector<KyrVqEdge*> kept;
  WithCopy([&](KyrSubdConfusedLoop*, const std::vector<KyrSubdConfusionLimitEdge*>& limits,
               const std::vector<KyrVqEdge*>& models) {
    for (std::size_t i = 0; i < limits.size(); ++i) {
      EXPECT_EQ(limits[i]->GetVqEdge(), nullptr);
      before.push_back(HoldingsOf(models[i]));
    }
    kept = models;
  });
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(HoldingsOf(kept[i]), before[i]);
  }
}

}  // namespace
