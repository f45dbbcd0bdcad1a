// The contour tree of a volume split when the contour of one connector set cannot be placed:
// the later sets are still placed, the refused contour is released and deleted, and the first
// failure comes out once every set was handled.

#include <gtest/gtest.h>

#include "KyrSubd3DContour.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrTest3DGraph.h"
#include "KyrTestModel.h"

namespace {

class KyrSubd3DContourTreeFailureTest : public KyrTest3DGraph::Fixture {};

}  // namespace

// Five kind 1 connector sets; the third holds a min contour, so its new max has a child and is
// asked whether it holds the root's children, which it cannot answer without path. The fourth
// and the fifth are still placed below the root; the third is not, and the internal error comes
// out after the fifth.
TEST_F(KyrSubd3DContourTreeFailureTest, BuildContourTree_TheThirdOfFiveRefusedTheOthersPlaced) {
  KyrSubd3DGraph graph;
  KyrSubdConnected3DBarSet* sets[5];
  for (int i = 0; i < 5; ++i) {
    sets[i] = new KyrSubdConnected3DBarSet();
    sets[i]->SetKind(KyrSubdBooleanTrue);
    if (i == 2) sets[i]->GetMinContours().Add(new KyrSubd3DContourMin(nullptr));
    graph.GetConnectorBarSets().Add(sets[i]);
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { graph.BuildContourTree(); }), 0x2000du);
  ASSERT_NE(graph.GetRootContour(), nullptr);
  KyrSubdArray3DContourMaxP& children = graph.GetRootContour()->GetChildren();
  ASSERT_EQ(children.GetCount(), 4);
  for (int i : {0, 1, 3, 4}) {
    SCOPED_TRACE(i);
    ASSERT_EQ(sets[i]->GetMaxContours().GetCount(), 1);
    EXPECT_GE(children.Find(sets[i]->GetMaxContours()[0]), 0);
  }
  // The refused contour took its child along when it went.
  sets[2]->GetMinContours().Reset();
  sets[2]->GetMaxContours().Reset();
  graph.Clean(1);
}
