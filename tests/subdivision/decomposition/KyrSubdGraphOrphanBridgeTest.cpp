// An orphan bar pair that bridges a face's outer boundary to a hole inside it separates nothing:
// without it the path falls into two closed paths, one inside the other, so the pair stays.

#include <gtest/gtest.h>

#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdLaidBarsFixture.h"

namespace {

class KyrSubdGraphOrphanBridgeTest : public KyrSubdLaidBarsTest {};

}  // namespace

// One loop runs from the hole's corner (1, 1) along the bridge to (0, 0), round the square
// [0, 3]^2, back along the bridge and round the hole [1, 2]^2; the two bars along the bridge are
// a twice-met pair. Its removal would leave the square and the hole apart, the hole inside the
// square: the pair and the path stay as they are, and nothing is released.
TEST_F(KyrSubdGraphOrphanBridgeTest, RemoveOrphanBars_APairBetweenNestedPathsStays) {
  KyrSubdPath* path =
      PathAround({{1, 1}, {0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}});
  ASSERT_EQ(path->GetBarCount(), 10);
  KyrSubdBar* out = path->GetBar(0);
  KyrSubdBar* back = path->GetBar(5);
  ASSERT_EQ(out->GetEdge(0)->GetVqEdge(), back->GetEdge(0)->GetVqEdge())
      << "the bridge is one edge run both ways";
  out->LinkOpposite(back);
  out->SetTwiceMet(KyrSubdBooleanTrue);
  back->SetTwiceMet(KyrSubdBooleanTrue);
  graph_._FlattenedMode = KyrSubdBooleanTrue;
  graph_._TwiceMetBars.Add(out);
  KyrSubdArrayOccurenceP released;
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    graph_.RemoveOrphanBars(&released);
  });
  EXPECT_EQ(graph_._OrphanBarRemoved, 0);
  EXPECT_EQ(released.GetCount(), 0);
  ASSERT_EQ(graph_._Paths.GetCount(), 1);
  EXPECT_EQ(graph_._Paths[0], path);
  EXPECT_EQ(path->GetBarCount(), 10);
  EXPECT_EQ(out->_Opposite, back);
  EXPECT_EQ(graph_._TwiceMetBars.GetCount(), 1);
}
