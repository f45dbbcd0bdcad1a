// A loop rebuilt from lists of model edges for the fast run: the edges of a unit square, one list
// each with its p-line, laid into an empty loop of a face on the square's plane. The loop is
// built in the order of the lists when the face runs along its plane and backwards otherwise (so
// the loop reads the square's order either way); the contents of the old edge move onto the new
// edge curve, by edge below the symmetric propagation level and through the container change
// from it on; a content that finds no place is an inconsistency.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdTest::CodeOf;

class LoopFromCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    plane_ = factory_.CreatePlane(origin, u, v);
    square_ = brep_.MakeFaceOnPlane(plane_, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    const std::array<KyrMathPoint, 4> corners{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                              KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
    for (int i = 0; i < 4; ++i) edges_.push_back(brep_.Edge(corners[i], corners[(i + 1) % 4]));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A new face on the square's plane, with `orientation` against it, and one empty loop.
  KyrVqLoop* NewLoop(short orientation) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane_, orientation);
    KyrLoop* itf = brep_.Body()->CreateLoop(1);
    face->AddDomain(itf, 1);
    return KyrOrxTopologyImpl::GetImplementVqLoop(itf);
  }
  KyrPLine* PLine(int i) { return KyrTestBrep::PLineOf(edges_[i], square_); }
  // A point of edge i's edge curve at `t` of its p-line.
  KyrPointOnEdgeCurve* At(int i, double t) {
    return factory_.CreatePointOnEdgeCurve(PLine(i), KyrCrvParam(t), edges_[i]->GetCurve());
  }

  // Lists of one square edge each, their p-lines and orientations TRUE.
  void Lists(std::vector<KyrSubdArrayVqEdgeP*>& lists, KyrSubdArrayPCurveP& pcurves,
             KyrSubdArrayBoolean& orientations) {
    for (int i = 0; i < 4; ++i) {
      auto* list = new KyrSubdArrayVqEdgeP();
      list->Add(edges_[i]);
      lists.push_back(list);
      pcurves.Add(PLine(i));
      orientations.Add(KyrSubdBooleanTrue);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrVqFace* square_ = nullptr;
  std::vector<KyrVqEdge*> edges_;
};

TEST_F(LoopFromCurvesTest, FillLoopWithEdgesFromCurveLists_OrderAndContents) {
  struct Row {
    const char* name;
    short faceOrientation;
    int level;
  };
  for (const Row& row :
       {Row{"along the plane, by edge", 1, KyrOrxVersionLevel_BooleanFastRun_PropagSymetry - 1},
        Row{"against the plane, by edge", -1, KyrOrxVersionLevel_BooleanFastRun_PropagSymetry - 1},
        Row{"along the plane, container change", 1,
            KyrOrxVersionLevel_BooleanFastRun_PropagSymetry}}) {
    SCOPED_TRACE(row.name);
    KyrVqLoop* loop = NewLoop(row.faceOrientation);
    std::vector<KyrSubdArrayVqEdgeP*> lists;
    KyrSubdArrayPCurveP pcurves;
    KyrSubdArrayBoolean orientations;
    Lists(lists, pcurves, orientations);
    // The old edge curve of the first edge holds one content halfway.
    auto* old = new KyrSubdEdgeCurve(PLine(0), At(0, 0), At(0, 1));
    edges_[0]->LinkOccurence(old);
    auto* content = new KyrSubdIntersectionVertex(At(0, 0.5));
    old->LinkLowerDimContent(content, 0);
    KyrSubdArrayArrayOccurencePP vertexArrays;
    for (int i = 0; i < 4; ++i) vertexArrays.Add(new KyrSubdArrayOccurenceP());
    vertexArrays[0]->Add(content);

    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(
        configuration, loop, lists.data(), 4, pcurves, orientations, factory_.GetResolution(),
        &vertexArrays, nullptr);
    EXPECT_EQ(loop->GetNbEdges(), 4);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    ASSERT_NE(first, nullptr);
    // Built backwards against the plane, the loop still reads the square's order.
    KyrSubdBoundingEdge* each = first;
    for (int i = 0; i < 4; ++i, each = loop->GetNextEdgeInDomain(each)) {
      ASSERT_NE(each, nullptr);
      EXPECT_EQ(each->GetVqEdge(), edges_[i]) << "edge " << i;
    }
    EXPECT_EQ(each, first);
    // The content lies in the new edge curve of the first edge; the arrays are given back.
    KyrSubdOccurence* holder = content->GetContainer();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, static_cast<KyrSubdOccurence*>(old));
    EXPECT_EQ(holder->GetClass(), edges_[0]);
    ASSERT_NE(holder->CastToEdgeCurve(), nullptr);
    EXPECT_EQ(holder->CastToEdgeCurve()->RetrieveLoop(), loop);
    EXPECT_EQ(vertexArrays.GetCount(), 0);
    configuration->Release();
    for (KyrSubdArrayVqEdgeP* list : lists) delete list;
  }
}

// A content beyond the old edge's new piece finds no place: below the propagation level it stays
// in its array, which must end empty.
TEST_F(LoopFromCurvesTest, FillLoopWithEdgesFromCurveLists_ContentLeftOverIsRefused) {
  KyrVqLoop* loop = NewLoop(1);
  std::vector<KyrSubdArrayVqEdgeP*> lists;
  KyrSubdArrayPCurveP pcurves;
  KyrSubdArrayBoolean orientations;
  Lists(lists, pcurves, orientations);
  auto* old = new KyrSubdEdgeCurve(PLine(0), At(0, 0), At(0, 2));
  edges_[0]->LinkOccurence(old);
  auto* content = new KyrSubdIntersectionVertex(At(0, 1.5));
  old->LinkLowerDimContent(content, 0);
  KyrSubdArrayArrayOccurencePP vertexArrays;
  for (int i = 0; i < 4; ++i) vertexArrays.Add(new KyrSubdArrayOccurenceP());
  vertexArrays[0]->Add(content);
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_BooleanFastRun_PropagSymetry - 1);
  EXPECT_NE(CodeOf([&] {
              KyrSubdBooleanOperators::FillLoopWithEdgesFromCurveLists(
                  configuration, loop, lists.data(), 4, pcurves, orientations,
                  factory_.GetResolution(), &vertexArrays, nullptr);
            }),
            0u);
  EXPECT_EQ(content->GetContainer(), static_cast<KyrSubdOccurence*>(old));
  configuration->Release();
  for (KyrSubdArrayVqEdgeP* list : lists) delete list;
  // A refusal leaves the vertex arrays to the caller.
  KyrSubdBooleanOperators::ClearArraysOfOccurenceArrays(&vertexArrays);
}

}  // namespace
