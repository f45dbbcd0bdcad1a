// Redundant cuttings of a cube edge and vertex: the plain engine edges that lie in a container
// and carry no confusion go, a contained cutting without confusion is an inconsistency, and a
// vertex whose occurrences lie in no container keeps them all.

#include <gtest/gtest.h>

#include <set>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrShell.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrPlane.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

std::set<const void*>& Live() {
  static std::set<const void*> live;
  return live;
}

// An engine edge of a model edge, in a container, a cutting or not.
class ContainedEdge : public KyrSubdEdge {
 public:
  ContainedEdge(KyrVqEdge* edge, KyrSubdOccurence* container, bool cutting)
      : container_(container), cutting_(cutting) {
    Live().insert(this);
    edge->LinkOccurence(this);
  }
  ~ContainedEdge() override { Live().erase(this); }
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrSubdBoolean IsIE() const override {
    return cutting_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }

 private:
  KyrSubdOccurence* container_;
  bool cutting_;
};

class CuttingRedundanciesTest : public ::testing::Test {
 protected:
  CuttingRedundanciesTest() {
    solid_ = brep_.MakeClosedCube();
    model_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrEdge* EdgeItf() { return dynamic_cast<KyrEdge*>(KyrTestModel::Itf(model_)); }
  KyrShell* ShellItf() { return dynamic_cast<KyrShell*>(KyrTestModel::Itf(solid_.shells[0])); }
  // Takes a hand-made edge that the code under test left alive off its model edge.
  void Forget(ContainedEdge* edge) {
    if (!Live().count(edge)) return;
    model_->RemoveOccurence(edge, 0);
    delete edge;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqEdge* model_ = nullptr;
  KyrSubdTest::OccurrenceOf<KyrSubdOccurence> container_{"face", 2};
};

TEST_F(CuttingRedundanciesTest, EdgeForm_WithoutCuttingsOnlyTheContainedPlainEdgesGo) {
  const int before = model_->GetSubdEdgesCount();
  auto* contained = new ContainedEdge(model_, &container_, false);
  ASSERT_EQ(model_->GetSubdEdgesCount(), before + 1);
  KyrSubdBooleanOperators::EliminateCuttingRedondancies(EdgeItf(), ShellItf());
  EXPECT_FALSE(Live().count(contained));
  EXPECT_EQ(model_->GetSubdEdgesCount(), before);
  Forget(contained);
}

TEST_F(CuttingRedundanciesTest, EdgeForm_AContainedCuttingWithoutConfusionIsAnInternalError) {
  auto* cutting = new ContainedEdge(model_, &container_, true);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBooleanOperators::EliminateCuttingRedondancies(EdgeItf(), ShellItf());
            }),
            0x2000du);
  EXPECT_TRUE(Live().count(cutting));
  EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);  // its session was closed
  Forget(cutting);
}

TEST_F(CuttingRedundanciesTest, MissingArguments_AreInternalErrors) {
  EXPECT_EQ(CodeOf([&] { KyrSubdBooleanOperators::EliminateCuttingRedondancies(nullptr, ShellItf()); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdBooleanOperators::EliminateCuttingRedondancies(EdgeItf(), nullptr); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdBooleanOperators::EliminateCuttingRedondancies(nullptr); }),
            0x2000du);
}

TEST_F(CuttingRedundanciesTest, VertexForm_OccurrencesInNoContainerStay) {
  KyrVqVertex* vertex = brep_.Vertex({0, 0, 0});
  const int before = vertex->GetSubdVerticesCount();
  KyrSubdBooleanOperators::EliminateCuttingRedondancies(
      dynamic_cast<KyrVertex*>(KyrTestModel::Itf(vertex)));
  EXPECT_EQ(vertex->GetSubdVerticesCount(), before);
}


// A confused face that lies in no face has no pairs; an occurrence that is no confused face is
// refused; the cutting pairs of a confused face are its pairs.
TEST_F(CuttingRedundanciesTest, PairsOfConfusionLimitEdges_OfAConfusedFaceLyingNowhere) {
  KyrSubdConfusedFace confused(KyrTestBrep::PlaneOf(solid_.faces[0]));
  KyrSubdArrayEdgeP first, second;
  KyrSubdBooleanOperators::RetrievePairsOfConfusionLimitEdges(&confused, first, second);
  KyrSubdBooleanOperators::RetrieveCuttingPairs(&confused, first, second, 0);
  EXPECT_EQ(first.GetCount(), 0);
  EXPECT_EQ(second.GetCount(), 0);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBooleanOperators::RetrievePairsOfConfusionLimitEdges(&container_, first,
                                                                          second);
            }),
            0x2000du);
}

}  // namespace
