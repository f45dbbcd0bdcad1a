// The faces of a shell cut where the image of a laid-down bounding edge meets other cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The closed cube; the first bounding edge of its bottom face; a vertex placed on that edge
// whose confusion limit leads, through its confused edge's projection result, to the model
// vertex of the corner (1, 1, 1): the top, y = 1 and x = 1 faces cut there.
class KyrSubdBoundingEdgePropagateTouchDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    edge_ = KyrTestBrep::Loops(cube_.faces[0])[0]->GetFirstEdge();
    ASSERT_NE(edge_, nullptr);
    result_.SetClass(brep_.Vertex(KyrMathPoint(1, 1, 1)));
    confused_.SetProjectionResult(&result_);
    confused_.LinkStart(&limit_);
    limit_.SetLimit(&placed_);
    placed_.ReplaceConfusionLimit(0, &limit_);
  }
  void TearDown() override {
    placed_.ReplaceConfusionLimit(0, nullptr);
    limit_.SetLimit(nullptr);
    confused_.SetProjectionResult(nullptr);
    confused_.SetStart(nullptr);
    limit_.SetEdge(nullptr);
    result_.SetClass(nullptr);
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdFace* Face(int index) { return cube_.faces[index]->GetSubdFace(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdBoundingEdge* edge_ = nullptr;
  KyrSubdIntersectionVertex placed_;
  KyrSubdConfusionLimitVertex limit_;
  KyrSubdConfusedEdge confused_;
  KyrSubdIntersectionVertex result_;
};

}  // namespace

// Without a list of candidate faces every face cut at the confusion point is added after what
// the array held; with candidates, only those among them stay, the faces held before the call
// included.
TEST_F(KyrSubdBoundingEdgePropagateTouchDownTest, CutFacesKeptOnlyAmongTheCandidates) {
  struct Row {
    const char* name;
    bool onTheVertex;             // placed at the bounding vertex instead of on the edge
    std::vector<int> candidates;  // empty: no candidate list
    std::vector<int> expected;
  };
  const Row rows[] = {
      {"on the edge, no candidates", false, {}, {0, 1, 3, 5}},
      {"at the vertex, no candidates", true, {}, {0, 1, 3, 5}},
      {"on the edge, two candidates", false, {5, 1}, {1, 5}},
      {"at the vertex, the earlier face a candidate", true, {0, 3}, {0, 3}},
  };
  KyrSubdBoundingVertex* vertex = edge_->GetStart();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.onTheVertex)
      vertex->LinkIsoDimContent(&placed_, 0);
    else
      edge_->LinkLowerDimContent(&placed_, 0);
    KyrSubdArrayBoundingFaceP candidates;
    for (int i : row.candidates) candidates.Add(Face(i)->CastToBoundingFace());
    KyrSubdArrayFaceP cut;
    cut.Add(Face(0));
    edge_->PropagateTouchDownTopology(cube_.shells[0], vertex,
                                      row.candidates.empty() ? nullptr : &candidates, &cut);
    std::vector<KyrSubdFace*> expected;
    for (int i : row.expected) expected.push_back(Face(i));
    std::vector<KyrSubdFace*> found;
    for (int i = 0; i < cut.GetCount(); ++i) found.push_back(cut[i]);
    std::sort(found.begin() + (row.candidates.empty() ? 1 : 0), found.end());
    std::sort(expected.begin() + (row.candidates.empty() ? 1 : 0), expected.end());
    EXPECT_EQ(found, expected);
    if (row.onTheVertex)
      vertex->UnlinkIsoDimContent(&placed_, 0);
    else
      edge_->UnlinkLowerDimContent(&placed_, 0);
  }
}

// A vertex on the edge without a set confusion limit, a vertex of another edge, or a missing
// shell or output array is the internal error.
TEST_F(KyrSubdBoundingEdgePropagateTouchDownTest, RefusesAVertexWithoutConfusionLimit) {
  KyrSubdBoundingVertex* vertex = edge_->GetStart();
  KyrSubdArrayFaceP cut;
  KyrVqShell* shell = cube_.shells[0];
  KyrSubdBoundingEdge* other = KyrTestBrep::Loops(cube_.faces[1])[0]->GetFirstEdge();
  EXPECT_EQ(SubdCodeOf([&] {
              edge_->PropagateTouchDownTopology(shell, other->GetStart(), nullptr, &cut);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { edge_->PropagateTouchDownTopology(nullptr, vertex, nullptr, &cut); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { edge_->PropagateTouchDownTopology(shell, vertex, nullptr, nullptr); }),
            0x2000du);
  KyrSubdIntersectionVertex bare;
  edge_->LinkLowerDimContent(&bare, 0);
  EXPECT_EQ(SubdCodeOf([&] { edge_->PropagateTouchDownTopology(shell, vertex, nullptr, &cut); }),
            0x2000du);
  bare.Isolate();
  EXPECT_EQ(cut.GetCount(), 0);
}
