// The isolation of a selected confusion: the intersection edge that a selected confused edge
// projects onto, and the edges of its confusion ring, leave their model edge for a new one, only
// when the model edge holds more than one intersection edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdSelectedIsolationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edge_ = model_->GetOccurences()[0]->CastToBoundingEdge();
    ASSERT_NE(edge_, nullptr);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* ie : {&first_, &second_})
      if (ie->GetClass() == model_) model_->RemoveOccurence(ie, 0);
  }
  // Runs the isolation of `selected` with the configuration at `level` for every name.
  void Isolate(const KyrSubdArrayConfusedEdgeP& selected, int level) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        edge_->SelectedIsolation(&selected);
      });
    } catch (...) {
      configuration->Release();
      throw;
    }
    configuration->Release();
  }
  int IntersectionEdgesOfTheClass() const {
    int count = 0;
    KyrSubdArrayMemEdgeP& uses = model_->GetSubdEdges();
    for (int i = 0; i < uses.GetCount(); ++i) count += uses[i]->IsIE() == KyrSubdBooleanTrue;
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrSubdBoundingEdge* edge_ = nullptr;
  KyrSubdIntersectionEdge first_, second_;
  KyrSubdConfusedEdge confused_;
};

}  // namespace

// The class holds one intersection edge, the selected one's result: nothing changes.
TEST_F(KyrSubdSelectedIsolationTest, SingleIntersectionEdgeOfTheClass_ChangesNothing) {
  model_->LinkOccurence(&first_);
  confused_.SetProjectionResult(&first_);
  KyrSubdArrayConfusedEdgeP selected;
  selected.Add(&confused_);
  const int uses = model_->GetSubdEdges().GetCount();
  Isolate(selected, KyrOrxVersionLevel_Projection_AvoidNullIsolation);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(first_.GetClass(), model_);
  EXPECT_EQ(model_->GetSubdEdges().GetCount(), uses);
  EXPECT_EQ(IntersectionEdgesOfTheClass(), 1);
  confused_.SetProjectionResult(nullptr);
}

// Two intersection edges of the class, the result's confusion ring broken at its first link:
// below the level that avoids isolating along a missing link, the internal error, the class
// untouched.
TEST_F(KyrSubdSelectedIsolationTest, MissingRingLinkBelowTheLevel_IsAnInternalError) {
  model_->LinkOccurence(&first_);
  model_->LinkOccurence(&second_);
  confused_.SetProjectionResult(&first_);
  KyrSubdArrayConfusedEdgeP selected;
  selected.Add(&confused_);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { Isolate(selected, KyrOrxVersionLevel_Projection_AvoidNullIsolation - 1); }),
            0x2000du);
  EXPECT_EQ(first_.GetClass(), model_);
  EXPECT_EQ(second_.GetClass(), model_);
  EXPECT_EQ(IntersectionEdgesOfTheClass(), 2);
  confused_.SetProjectionResult(nullptr);
}
