// The collection of hidden occurrences (lying-on data not yet turned back into cuttings) by a
// downward walk: edges give the hidden occurrences of their lists and forget their flag when
// they have none left; faces give what their surface occurrence holds.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

class KyrVqHiddenOccurrencesTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    // The engine edge leaves its class before the factory goes.
    if (hidden_) {
      edge_->RemoveUpwardLink(hidden_);
      hidden_->SetClass(nullptr);
      KyrSubdOccurence* occurrence = hidden_;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrSubdEdge* hidden_ = nullptr;
};

TEST_F(KyrVqHiddenOccurrencesTest, Edge_GivesItsHiddenOccurrence) {
  auto cube = brep_.MakeUnitCube();
  edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  hidden_ = new KyrSubdEdge();
  edge_->LinkOccurence(hidden_);
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());

  KyrSubdArrayOccurenceP found(8);
  cube[0]->GetHiddenSubdOccurences(found);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found[0], hidden_);
  EXPECT_TRUE(edge_->HasHiddenOccurrenceFlag());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqHiddenOccurrencesTest, EdgeWithoutHiddenOccurrence_ForgetsItsFlag) {
  auto cube = brep_.MakeUnitCube();
  edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  hidden_ = new KyrSubdEdge();
  edge_->LinkOccurence(hidden_);
  edge_->RemoveUpwardLink(hidden_);
  hidden_->SetClass(nullptr);
  KyrSubdOccurence* occurrence = hidden_;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  hidden_ = nullptr;
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());

  KyrSubdArrayOccurenceP found(8);
  cube[0]->GetHiddenSubdOccurences(found);
  EXPECT_EQ(found.GetCount(), 0);
  EXPECT_FALSE(edge_->HasHiddenOccurrenceFlag());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
