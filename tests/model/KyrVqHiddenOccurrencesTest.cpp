// The collection of hidden occurrences (lying-on data not yet turned back into cuttings) by a
// downward walk: edges give the hidden occurrences of their lists and forget their flag when
// they have none left; faces give what their surface occurrence holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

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

// A loop gives the occurrences attached to its bounding edges (their own contents, their
// lower-dimension contents and the contents of their vertices) whose location check does not
// refuse them.
class LocatedOccurrence : public KyrSubdTest::Occurrence {
 public:
  explicit LocatedOccurrence(KyrSubdBoolean answer) : answer_(answer) {}
  KyrSubdBoolean CheckLocation() override { return answer_; }

 private:
  KyrSubdBoolean answer_;
};

TEST_F(KyrVqHiddenOccurrencesTest, Loop_GivesTheAttachedOccurrencesItsEdgesAccept) {
  SetFactory(&factory_);
  ForgetOwedMembersMet();
  auto cube = brep_.MakeUnitCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube[0])[0];
  std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_FALSE(chain.empty());
  LocatedOccurrence accepted(KyrSubdBooleanTrue);
  LocatedOccurrence refused(KyrSubdBooleanFalse);
  LocatedOccurrence atVertex(KyrSubdBooleanTrue);
  chain[0]->LinkIsoDimContent(&accepted, 0);
  chain[0]->LinkIsoDimContent(&refused, 0);
  KyrSubdBoundingVertex* start = chain[0]->GetStart();
  ASSERT_NE(start, nullptr);
  start->LinkIsoDimContent(&atVertex, 0);

  KyrSubdArrayOccurenceP found(8);
  loop->GetHiddenSubdOccurences(found);
  std::vector<KyrSubdOccurence*> got;
  for (int i = 0; i < found.GetCount(); ++i) got.push_back(found[i]);
  EXPECT_NE(std::find(got.begin(), got.end(), &accepted), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), &atVertex), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), &refused), got.end());
  EXPECT_TRUE(NoOwedMemberMet());

  chain[0]->UnlinkIsoDimContent(&accepted, 0);
  chain[0]->UnlinkIsoDimContent(&refused, 0);
  start->UnlinkIsoDimContent(&atVertex, 0);
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
