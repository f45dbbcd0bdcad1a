// The class report of an engine edge: the cutting vertices of the other edge curves of its model
// edge gathered onto it, then spread back onto each of them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "subdivision/core/KyrSubdTestTwoBoxes.h"

namespace {

using KyrSubdTwoBoxes::EdgeBetween;

class KyrSubdEdgeClassReportTest : public ::testing::Test, public KyrSubdTwoBoxes::Fixture {
 protected:
  void SetUp() override { SetUpBoxes(); }
  void TearDown() override { TearDownBoxes(); }
  // The model vertices of the cutting vertices of `edge`, in the order of its contents.
  static std::vector<KyrVqCell*> CutsOf(KyrSubdEdge* edge) {
    std::vector<KyrVqCell*> cuts;
    KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i)
      cuts.push_back((*contents)[i]->GetClass());
    return cuts;
  }
};

}  // namespace

// The model edge from (1, 0, 0) to (1, 1, 0) is used by four faces of the two boxes, each edge
// curve on the model edge's own curve. Two cutting vertices on its edge in A's face z = 0 are
// gathered onto its edge in A's face x = 1, sorted along the curve, and the spreading gives every
// occurrence of the model edge the same two in the same order, without new model vertices: each
// model vertex ends with one intersection vertex per edge curve.
TEST_F(KyrSubdEdgeClassReportTest, CuttingsOfOneOccurrenceReachEveryOccurrence) {
  const KyrMathPoint from(1, 0, 0), to(1, 1, 0);
  KyrSubdBoundingEdge* source = EdgeBetween(faces_[3], from, to);
  KyrSubdBoundingEdge* target = EdgeBetween(faces_[0], from, to);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  KyrSubdIntersectionVertex* far = MakeOn(source, from, 0.75);
  KyrSubdIntersectionVertex* near = MakeOn(source, from, 0.25);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(far, nullptr);
  // In the order of their parameters on the model edge's curve.
  KyrCrvLimits limits;
  KyrCurve* curve = source->GetCurveAndLimits(&limits);
  ASSERT_NE(curve, nullptr);
  const bool nearFirst = KyrSubdTwoBoxes::Near(curve->EvalPoint(limits.GetLow()), from);
  const std::vector<KyrVqCell*> before = {(nearFirst ? near : far)->GetClass(),
                                          (nearFirst ? far : near)->GetClass()};
  InSession([&] {
    ASSERT_EQ(OwedMemberMetBy([&] {
                target->ClassReport(nullptr, KyrOrxVersionLevel_Sweep_CompatibleTotalReport);
              }),
              "");
  });
  EXPECT_EQ(CutsOf(target), before);
  KyrSubdArrayMemEdgeP& occurrences = source->GetVqEdge()->GetOccurences();
  int edgeCurves = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    if (occurrences[i]->IsEC() != KyrSubdBooleanTrue) continue;
    ++edgeCurves;
    EXPECT_EQ(CutsOf(occurrences[i]), before) << i;
  }
  EXPECT_EQ(edgeCurves, 4);
  EXPECT_EQ(near->GetVqVertex()->GetSubdVertices().GetCount(), 4);
  EXPECT_EQ(far->GetVqVertex()->GetSubdVertices().GetCount(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}
