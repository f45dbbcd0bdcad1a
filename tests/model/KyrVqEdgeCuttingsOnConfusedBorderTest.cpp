// The cuttings a border receives when confused edges lie on it: the intersection edge found in a
// confused edge's ring of reports counts, unless its twin carries the merged curve of a coupling;
// the ends of such a twin are excluded instead.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqEdgeCuttingsOnConfusedBorderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFactory(&factory_); }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
};

}  // namespace

// A cube edge whose two edge curves each hold a confused edge, the two making one ring; the
// second holds the intersection edge I, whose twin J joins two cube vertices. Neither face holds
// contents. J without the coupling mark: I is the one cutting. J with the mark: I is left out
// and, with no other cutting found, nothing comes back.
TEST_F(KyrVqEdgeCuttingsOnConfusedBorderTest, TwinCarryingACouplingMergedCurveIsLeftOut) {
  struct Row {
    const char* name;
    KyrSubdBoolean mark;  // J's coupling-merged-curve mark
    int cuttings;
  };
  const Row rows[] = {
      {"TwinWithoutTheMark", KyrSubdBooleanFalse, 1},
      {"TwinWithTheMark", KyrSubdBooleanTrue, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    brep.MakeClosedCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
    KyrSubdBoundingEdge* borders[2];
    for (int i = 0; i < 2; ++i)
      borders[i] = static_cast<KyrSubdBoundingEdge*>(edge->GetSubdEdges()[i]);
    KyrSubdConfusedEdge confused[2];
    for (int i = 0; i < 2; ++i) borders[i]->LinkIsoDimContent(&confused[i], 0);
    confused[0].SetReport(&confused[1]);
    confused[1].SetReport(&confused[0]);
    KyrSubdIntersectionEdge inter, twin;
    confused[1].LinkConfusedEdge(&inter, KyrSubdBooleanTrue);
    inter.SetInter(&twin);
    twin.SetInter(&inter);
    twin.SetIsCouplingMergedCrv(row.mark);
    KyrVqVertex* ends[2] = {brep.Vertex(KyrMathPoint(0, 1, 0)), brep.Vertex(KyrMathPoint(1, 1, 0))};
    KyrSubdBoundingVertex start, end;
    twin.SetStart(&start);
    twin.SetEnd(&end);
    ends[0]->LinkOccurence(&start);
    ends[1]->LinkOccurence(&end);

    KyrSubdArrayIntersectionEdgeP result;
    EXPECT_EQ(
        KyrTestModel::SubdCodeOf([&] { edge->RetrieveCuttingsInIncident(borders[0], &result); }),
        0u);
    ASSERT_EQ(result.GetCount(), row.cuttings);
    if (row.cuttings == 1) {
      EXPECT_EQ(result[0], &inter);
    }

    ends[0]->RemoveOccurence(&start, 0);
    ends[1]->RemoveOccurence(&end, 0);
    twin.SetStart(nullptr);
    twin.SetEnd(nullptr);
    confused[1].UnlinkConfusedEdge();
    for (int i = 0; i < 2; ++i) {
      confused[i].SetReport(nullptr);
      borders[i]->UnlinkIsoDimContent(&confused[i], 0);
    }
  }
}
