// The lying edges of a wire: an edge whose model edge holds a lying engine edge makes the answer
// TRUE and is touched in the body; edges held only by their edge curves answer FALSE; an engine
// edge that neither lies nor is an edge curve is a broken state.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqWireLyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    wire_ = brep_.Body()->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      edges_.push_back(brep_.Edge(KyrMathPoint(i, 0, 0), KyrMathPoint(i + 1, 0, 0)));
      wire_->AddCellImpl(edges_.back(), 1);
    }
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
    wire_->Done();
  }
  void TearDown() override {
    for (auto& [edge, occurrence] : linked_) edge->RemoveOccurence(occurrence.get(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Links to the model edge `index` an engine edge of a test kind, lying or not.
  void Link(int index, bool lying) {
    auto occurrence = std::make_unique<KyrTestLyingOnEdge>(edges_[index]);
    occurrence->SetLyingOn(lying ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    edges_[index]->LinkOccurence(occurrence.get());
    linked_.emplace_back(edges_[index], std::move(occurrence));
  }
  std::vector<bool> Touched() const {
    std::vector<bool> touched;
    for (KyrVqEdge* edge : edges_) touched.push_back(edge->IsTouched());
    return touched;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  std::vector<KyrVqEdge*> edges_;
  std::vector<std::pair<KyrVqEdge*, std::unique_ptr<KyrTestLyingOnEdge>>> linked_;
};

// Every edge with a lying engine edge is touched, not only the first: the walk goes on.
TEST_F(KyrVqWireLyingTest, EdgesWithALyingEngineEdge_AreTouchedAndAnswerTrue) {
  Link(1, true);
  Link(2, true);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] { answer = wire_->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(Touched(), (std::vector<bool>{false, true, true}));
}

TEST_F(KyrVqWireLyingTest, EdgesHeldByTheirEdgeCurvesOnly_AnswerFalse) {
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] { answer = wire_->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(Touched(), (std::vector<bool>{false, false, false}));
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  EXPECT_EQ(SubdCodeOf([&] { answer = empty->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
}

TEST_F(KyrVqWireLyingTest, ANonLyingEngineEdgeOfAnotherKindOrNoBody_IsAnInternalError) {
  EXPECT_EQ(SubdCodeOf([&] { wire_->HaveLyingEdges(nullptr); }), 0x2000du);
  Link(0, false);
  EXPECT_EQ(SubdCodeOf([&] { wire_->HaveLyingEdges(brep_.BodyItf()); }), 0x2000du);
}

}  // namespace
