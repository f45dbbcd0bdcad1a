// The cuttings a border receives when confused edges lie on it: the intersection edge found in a
// confused edge's ring of reports counts, unless its twin carries the merged curve of a coupling;
// the ends of such a twin are excluded instead.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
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

// The same border with J marked, J joining the cube vertices A (0, 1, 0) and B (1, 1, 0), which
// are so excluded; the first face of the edge holds the cuttings of the row (ends among A, B and
// the vertices X (0, 0, 1), Y (1, 0, 1)). A cutting with one excluded end is postponed: two such
// that are not flattened onto each other stay out, two flattened ones come in. A cutting with
// both ends excluded comes in only behind other cuttings.
TEST_F(KyrVqEdgeCuttingsOnConfusedBorderTest, PostponedCuttingsComeInFlattenedOrBehindOthers) {
  struct Row {
    const char* name;
    std::vector<std::pair<char, char>> cuttings;
    std::vector<int> result;  // indices into the row's cuttings
  };
  const Row rows[] = {
      {"TwoPostponedApart", {{'A', 'X'}, {'B', 'Y'}}, {}},
      {"TwoPostponedFlattened", {{'A', 'X'}, {'X', 'A'}}, {0, 1}},
      {"BothEndsExcludedAlone", {{'A', 'B'}}, {}},
      {"BothEndsExcludedBehindAnother", {{'A', 'B'}, {'X', 'Y'}}, {1, 0}},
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
    KyrSubdBoundingFace* face = borders[0]->RetrieveFace();
    ASSERT_NE(face, nullptr);
    auto vertex = [&](char name) {
      switch (name) {
        case 'A':
          return brep.Vertex(KyrMathPoint(0, 1, 0));
        case 'B':
          return brep.Vertex(KyrMathPoint(1, 1, 0));
        case 'X':
          return brep.Vertex(KyrMathPoint(0, 0, 1));
        default:
          return brep.Vertex(KyrMathPoint(1, 0, 1));
      }
    };
    KyrSubdConfusedEdge confused[2];
    for (int i = 0; i < 2; ++i) borders[i]->LinkIsoDimContent(&confused[i], 0);
    confused[0].SetReport(&confused[1]);
    confused[1].SetReport(&confused[0]);
    KyrSubdIntersectionEdge inter, twin, far;
    confused[1].LinkConfusedEdge(&inter, KyrSubdBooleanTrue);
    inter.SetInter(&twin);
    twin.SetInter(&inter);
    twin.SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    // Every edge with ends here: the twin, then the row's cuttings (each with the far edge as
    // its own twin, which makes it a cutting).
    const size_t count = row.cuttings.size() + 1;
    std::vector<KyrSubdIntersectionEdge> cuttings(row.cuttings.size());
    std::vector<KyrSubdBoundingVertex> ends(2 * count);
    std::vector<KyrVqVertex*> classes(2 * count);
    for (size_t i = 0; i < count; ++i) {
      KyrSubdIntersectionEdge* held = i == 0 ? &twin : &cuttings[i - 1];
      const std::pair<char, char> names = i == 0 ? std::make_pair('A', 'B') : row.cuttings[i - 1];
      classes[2 * i] = vertex(names.first);
      classes[2 * i + 1] = vertex(names.second);
      held->SetStart(&ends[2 * i]);
      held->SetEnd(&ends[2 * i + 1]);
      classes[2 * i]->LinkOccurence(&ends[2 * i]);
      classes[2 * i + 1]->LinkOccurence(&ends[2 * i + 1]);
      if (i > 0) {
        held->SetInter(&far);
        face->LinkLowerDimContent(held, 0);
      }
    }

    KyrSubdArrayIntersectionEdgeP result;
    EXPECT_EQ(
        KyrTestModel::SubdCodeOf([&] { edge->RetrieveCuttingsInIncident(borders[0], &result); }),
        0u);
    ASSERT_EQ(result.GetCount(), static_cast<int>(row.result.size()));
    for (size_t i = 0; i < row.result.size(); ++i) {
      EXPECT_EQ(result[static_cast<int>(i)], &cuttings[static_cast<size_t>(row.result[i])]);
    }

    for (size_t i = 0; i < count; ++i) {
      KyrSubdIntersectionEdge* held = i == 0 ? &twin : &cuttings[i - 1];
      if (i > 0) {
        face->UnlinkLowerDimContent(held, 0);
        held->SetInter(nullptr);
      }
      classes[2 * i]->RemoveOccurence(&ends[2 * i], 0);
      classes[2 * i + 1]->RemoveOccurence(&ends[2 * i + 1], 0);
      held->SetStart(nullptr);
      held->SetEnd(nullptr);
    }
    confused[1].UnlinkConfusedEdge();
    for (int i = 0; i < 2; ++i) {
      confused[i].SetReport(nullptr);
      borders[i]->UnlinkIsoDimContent(&confused[i], 0);
    }
  }
}
