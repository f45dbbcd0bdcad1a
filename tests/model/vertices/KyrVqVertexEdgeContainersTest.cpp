// The container of a cube corner whose intersection vertices sit on the edge curves of its
// edges (gap 1) or on its own bounding vertex (gap 0): two edges of different classes are
// arbitrated, and with a count the answer is null at count 2; a cell keeps only the edge that
// concerns it; a container that is the vertex itself changes nothing.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdBoundingEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i]->CastToBoundingEdge();
  return nullptr;
}

class KyrVqVertexEdgeContainersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    alongX_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    alongY_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    onX_ = LoopOccurrence(alongX_);
    onY_ = LoopOccurrence(alongY_);
    ASSERT_NE(onX_, nullptr);
    ASSERT_NE(onY_, nullptr);
  }

  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      if (KyrVqCell* cell = iv->GetClass()) cell->RemoveUpwardLink(iv);
      iv->SetContainerAndDimension(nullptr, -1);
      iv->SetSupportPoint(nullptr);
      iv->SetClass(nullptr);
      KyrSubdOccurence* occurrence = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  // An intersection vertex of the corner in `container`, `gap` dimensions below it.
  KyrSubdIntersectionVertex* IVIn(KyrSubdOccurence* container, int gap) {
    auto* iv = new KyrSubdIntersectionVertex();
    made_.push_back(iv);
    iv->SetSupportPoint(vertex_->GetPoint());
    iv->SetContainerAndDimension(container, gap);
    vertex_->LinkOccurence(iv);
    return iv;
  }

  // The bounding vertex of `edge` that stands for the corner.
  KyrSubdOccurence* CornerOf(KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = edge->GetStart();
    return start && start->GetClass() == vertex_ ? static_cast<KyrSubdOccurence*>(start)
                                                 : edge->GetEnd();
  }

  std::vector<KyrSubdIntersectionVertex*> made_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* vertex_ = nullptr;
  KyrVqEdge* alongX_ = nullptr;
  KyrVqEdge* alongY_ = nullptr;
  KyrSubdBoundingEdge* onX_ = nullptr;
  KyrSubdBoundingEdge* onY_ = nullptr;
};

TEST_F(KyrVqVertexEdgeContainersTest, TwoEdgeContainers_NullAtCountTwoUnlessACellChooses) {
  IVIn(onX_, 1);
  IVIn(onY_, 1);
  struct Row {
    const char* name;
    KyrVqCell* cell;
    KyrSubdOccurence* answer;
    int count;
  };
  for (const Row& row : {Row{"any cell", nullptr, nullptr, 2}, Row{"edge x", alongX_, onX_, 1},
                         Row{"edge y", alongY_, onY_, 1}}) {
    SCOPED_TRACE(row.name);
    int count = -1;
    EXPECT_EQ(vertex_->RetrieveContainer(row.cell, &count, nullptr), row.answer);
    EXPECT_EQ(count, row.count);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The corner's own bounding vertex (gap 0, its class the corner) never displaces the edge found
// before it, and is displaced by an edge found after it.
TEST_F(KyrVqVertexEdgeContainersTest, ContainerOfTheVertexItself_GivesWayToTheEdge) {
  for (bool cornerFirst : {false, true}) {
    SCOPED_TRACE(cornerFirst ? "corner first" : "edge first");
    KyrSubdOccurence* corner = CornerOf(onX_);
    ASSERT_EQ(corner->GetClass(), vertex_);
    if (cornerFirst) IVIn(corner, 0);
    IVIn(onY_, 1);
    if (!cornerFirst) IVIn(corner, 0);
    int count = -1;
    EXPECT_EQ(vertex_->RetrieveContainer(nullptr, &count, nullptr), onY_);
    EXPECT_EQ(count, 1);
    TearDown();
    made_.clear();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
