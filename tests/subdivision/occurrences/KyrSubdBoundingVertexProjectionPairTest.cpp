// The coupling of a pair of projections at a bounding vertex: two vertices of the bottom face
// of a box whose images land on faces around the corner of two boxes. Images confused, or at
// one point on edges of one model edge, make both pairs one model vertex; images that miss each
// other leave everything apart; images apart on one model edge are joined by a coupling edge
// along it, which makes the two projected vertices one model vertex and leaves the images apart.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "subdivision/core/KyrSubdTestTwoBoxes.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSurParam.h"

using namespace KyrSubdTwoBoxes;

namespace {

struct PairRow {
  const char* name;
  Place pa, pb;   // where the two images are made
  double gap;     // the gap handed to the coupling
  bool merged;    // a and b end on one model vertex
  bool images;    // pa and pb end on one model vertex
  bool coupling;  // a coupling edge joins the images
  bool laidDown;  // the edges are laid down along a direction (else touched down)
};

void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingVertexProjectionPairTest : public ::testing::TestWithParam<PairRow>,
                                                public Fixture {
 protected:
  void SetUp() override {
    SetUpBoxes();
    KyrSubdBoundingEdge* bottom = EdgeBetween(faces_[3], KyrMathPoint(0, 0, 0), kC);
    ASSERT_NE(bottom, nullptr);
    vertex_ = EndAt(bottom, KyrMathPoint(0, 0, 0));
  }
  void TearDown() override { TearDownBoxes(); }
  // A session whose container body takes the model edges made by the coupling, with the
  // pending list of the projection that runs it.
  template <typename F>
  void InSessionWithBody(F f) {
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_CurrentOccurences = &pending_;
      f();
      parameters->_CurrentOccurences = nullptr;
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrSubdArrayOccurenceP pending_;
  // An intersection vertex of a new model vertex inside the fixture's face `face`, at `at`.
  KyrSubdIntersectionVertex* MakeInFace(int face, const KyrMathPoint& at) {
    KyrPlane* plane = KyrTestBrep::PlaneOf(faces_[face]);
    KyrSurParam param;
    if (!plane || !plane->InvertPoint(at, param)) return nullptr;
    auto* made = KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreatePointOnSurface(plane, param), nullptr, 9);
    made->SetContainerAndDimension(Face(face), 2);
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(made);
    WithPointSet(made);
    return made;
  }
  // Gives the model vertex of `v` the point set that an intersection's model vertex has.
  void WithPointSet(KyrSubdIntersectionVertex* v) {
    v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
  }
  // The places of the two projected vertices a and b, on two opposite edges of the bottom face
  // of A (no edge in common).
  static Place AtA() { return {3, KyrMathPoint(0, 0, 0), kC, 0.5}; }
  static Place AtB() { return {3, KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0), 0.5}; }
  // Couples the projections `pa` of `a` and `pb` of `b` at the corner vertex with the gap
  // `gap`, laid down along `down` when one is given; answers the owed member met, if any.
  std::string Couple(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                     KyrSubdIntersectionVertex* pa, KyrSubdIntersectionVertex* pb, double gap,
                     const KyrMathDirection* down = nullptr) {
    return OwedMemberMetBy([&] {
      vertex_->CouplePairOfProjections(a, b, pa, pb, nullptr, nullptr, down, KyrSubdBooleanTrue,
                                       gap, 2);
    });
  }
  // The corner (0, 0, 0) of the bottom face of A, on its edge towards kC: the bounding vertex
  // whose projections are coupled.
  KyrSubdBoundingVertex* vertex_ = nullptr;
};

}  // namespace

TEST_P(KyrSubdBoundingVertexProjectionPairTest, Images_MergedWhenConfusedOrClose) {
  const PairRow& row = GetParam();
  // The coupling vertex and the two projected vertices a and b lie on the bottom face of A, on
  // two opposite edges (no edge in common).
  ASSERT_NE(vertex_->GetAdjacentVertex(), nullptr) << "a vertex of a loop has an adjacent vertex";
  InSessionWithBody([&] {
    KyrSubdIntersectionVertex* a = Make(AtA());
    KyrSubdIntersectionVertex* b = Make(AtB());
    KyrSubdIntersectionVertex* pa = Make(row.pa);
    KyrSubdIntersectionVertex* pb = Make(row.pb);
    ASSERT_TRUE(a && b && pa && pb);
    for (KyrSubdIntersectionVertex* v : {a, b, pa, pb}) WithPointSet(v);
    const KyrMathDirection down(1, 0, 0);
    EXPECT_EQ(Couple(a, b, pa, pb, row.gap, row.laidDown ? &down : nullptr), "");
    EXPECT_EQ(a->RetrieveClass() == b->RetrieveClass(), row.merged);
    EXPECT_EQ(pa->RetrieveClass() == pb->RetrieveClass(), row.images);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(pa));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(pb));
    // The coupling edge waits in the pending list, its ends on the images' model vertices.
    ASSERT_EQ(pending_.GetCount(), row.coupling ? 1 : 0);
    if (!row.coupling) return;
    KyrSubdOccurence* made = pending_[0];
    ASSERT_TRUE(KyrSubdOccurence::IsLive(made));
    ASSERT_EQ(made->IsIE(), KyrSubdBooleanTrue);
    KyrSubdEdge* edge = made->CastToEdge();
    ASSERT_TRUE(edge && edge->GetClass() && edge->GetStart() && edge->GetEnd());
    const std::set<KyrVqCell*> ends = {edge->GetStart()->RetrieveClass(),
                                       edge->GetEnd()->RetrieveClass()};
    EXPECT_EQ(ends, (std::set<KyrVqCell*>{pa->RetrieveClass(), pb->RetrieveClass()}));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrSubdBoundingVertexProjectionPairTest,
    ::testing::Values(PairRow{"ConfusedAtACommonExtremity",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.01},
                              {2, kC, KyrMathPoint(2, 0, 0), 0.01},
                              0.05,
                              true,
                              true,
                              false,
                              false},
                      PairRow{"AtOnePointOnOneModelEdge",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.5},
                              {1, kC, KyrMathPoint(1, 1, 0), 0.5},
                              0.0,
                              true,
                              true,
                              false,
                              false},
                      PairRow{"MissEachOther",
                              {0, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1), 0.5},
                              {2, KyrMathPoint(2, 0, 0), KyrMathPoint(2, 0, 1), 0.5},
                              0.05,
                              false,
                              false,
                              false,
                              false},
                      PairRow{"ApartOnOneModelEdge",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.2},
                              {1, kC, KyrMathPoint(1, 1, 0), 0.7},
                              0.05,
                              true,
                              false,
                              true,
                              false},
                      PairRow{"ApartOnOneModelEdgeLaidDown",
                              {0, kC, KyrMathPoint(1, 1, 0), 0.2},
                              {1, kC, KyrMathPoint(1, 1, 0), 0.7},
                              0.05,
                              true,
                              false,
                              true,
                              true}),
    [](const ::testing::TestParamInfo<PairRow>& info) { return info.param.name; });

// Images of one model vertex already: only the projected vertices are merged, without asking
// the confusion; a pair of one class, or on a common edge, is left alone.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, SharedImageOrSharedEdge_NoConfusionAsked) {
  InSession([&] {
    KyrSubdIntersectionVertex* a = Make(AtA());
    KyrSubdIntersectionVertex* b = Make(AtB());
    KyrSubdIntersectionVertex* onBottom = Make({3, KyrMathPoint(0, 0, 0), kC, 0.25});
    KyrSubdIntersectionVertex* pa = Make({0, kC, KyrMathPoint(1, 1, 0), 0.5});
    KyrSubdIntersectionVertex* pb = Make({2, kC, KyrMathPoint(2, 0, 0), 0.5});
    ASSERT_TRUE(a && b && onBottom && pa && pb);
    // a and onBottom lie on one edge: nothing happens though their images are one point.
    EXPECT_EQ(Couple(a, onBottom, pa, pa, 0.0), "");
    EXPECT_NE(a->RetrieveClass(), onBottom->RetrieveClass());
    // The images far apart but of one model vertex: a and b merge.
    pa->RetrieveClass()->Merge(pb->RetrieveClass(), nullptr);
    ASSERT_EQ(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_EQ(Couple(a, b, pa, pb, 0.0), "");
    EXPECT_EQ(a->RetrieveClass(), b->RetrieveClass());
  });
}

// Touch-down images inside one face, apart: a new intersection edge on the face joins them, from
// the image of a to the image of b. Below the level of the projection data of degenerated
// projections a and b become one model vertex; from that level on they stay apart and the edge
// takes the projection data of the vertex's edge instead: a datum lying along the whole edge
// (its two ends at the edge's vertices), recorded by the new edge, whose ends join a's and b's
// model vertices.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, ImagesApartInOneFace_JoinedByACouplingEdge) {
  struct Row {
    const char* name;
    int level;  // of the projection's stabilization, 0 for the current one
    bool data;  // the projection data are made
  };
  // The current level first: the level set stays on the configuration.
  const Row rows[] = {
      {"Current", 0, true},
      {"BeforeTheProjectionData", KyrOrxVersionLevel_Projection_DegeneratedProjected - 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.level)
      configuration_->SetOrxLevel("Orx_Versionning_Projection_BooleanStabilization", row.level);
    const KyrMathPoint atA(1, 0.25, 0.25), atB(1, 0.75, 0.5);
    InSessionWithBody([&] {
      KyrSubdIntersectionVertex* a = Make(AtA());
      KyrSubdIntersectionVertex* b = Make(AtB());
      KyrSubdIntersectionVertex* pa = MakeInFace(0, atA);
      KyrSubdIntersectionVertex* pb = MakeInFace(0, atB);
      ASSERT_TRUE(a && b && pa && pb);
      ASSERT_EQ(pa->GetContainerDimension(), 2);
      for (KyrSubdIntersectionVertex* v : {a, b}) WithPointSet(v);
      const int contents = Face(0)->GetLowerDimContentsCount();
      KyrSubdEdge* own = vertex_->GetEdge();
      const int data = own->GetIsoDimContentsCount();
      EXPECT_EQ(Couple(a, b, pa, pb, 0.05), "");
      EXPECT_EQ(pa->RetrieveClass() == pb->RetrieveClass(), false);
      ASSERT_EQ(Face(0)->GetLowerDimContentsCount(), contents + 1);
      EXPECT_EQ(a->RetrieveClass() == b->RetrieveClass(), !row.data);
      KyrSubdOccurence* made = (*Face(0)->GetLowerDimContents())[contents];
      ASSERT_EQ(made->IsIE(), KyrSubdBooleanTrue);
      KyrSubdEdge* edge = made->CastToEdge();
      ASSERT_TRUE(edge->GetClass() && edge->GetStart() && edge->GetEnd());
      EXPECT_EQ(edge->GetOriVsClass(), KyrSubdBooleanTrue);
      // Its ends stand on the images' model vertices, at the images' points.
      EXPECT_EQ(edge->GetStart()->RetrieveClass(), pa->RetrieveClass());
      EXPECT_EQ(edge->GetEnd()->RetrieveClass(), pb->RetrieveClass());
      EXPECT_TRUE(Near(PointOf(edge->GetStart()), atA));
      EXPECT_TRUE(Near(PointOf(edge->GetEnd()), atB));
      ASSERT_NE(edge->GetStart()->GetTwinData(), nullptr);
      ASSERT_NE(edge->GetEnd()->GetTwinData(), nullptr);
      KyrSubdArrayProjectionDataP* records = made->GetProjectionSources();
      ASSERT_EQ(own->GetIsoDimContentsCount(), data + (row.data ? 1 : 0));
      ASSERT_EQ(records ? records->GetCount() : 0, row.data ? 1 : 0);
      if (!row.data) return;
      KyrSubdOccurence* datum = (*records)[0]->GetConfusedEdge();
      ASSERT_TRUE(KyrSubdOccurence::IsLive(datum));
      ASSERT_EQ(datum->IsCE(), KyrSubdBooleanTrue);
      EXPECT_EQ(datum->GetContainer(), own);
      auto* confused = static_cast<KyrSubdConfusedEdge*>(datum);
      KyrSubdIntersectionVertex* ends[2] = {confused->GetExtremityLimit(1),
                                            confused->GetExtremityLimit(-1)};
      ASSERT_TRUE(ends[0] && ends[1]);
      EXPECT_EQ(ends[0]->RetrieveClass(), a->RetrieveClass());
      EXPECT_EQ(ends[1]->RetrieveClass(), b->RetrieveClass());
      for (KyrSubdIntersectionVertex* end : ends)
        EXPECT_EQ(end->IsPlacedAtVertex(), KyrSubdBooleanTrue) << "the datum covers the edge";
    });
  }
}

// Touch-down images at one point of a face, below the level that merges close images by their
// distance: the coupling collapses to that point, both pairs merge and no edge is made.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, ImagesAtOnePointOfAFace_CouplingMergesBothPairs) {
  configuration_->SetOrxLevel("Orx_Versionning_Projection_BooleanStabilization",
                              KyrOrxVersionLevel_Projection_BooleanStabilization - 1);
  InSessionWithBody([&] {
    KyrSubdIntersectionVertex* a = Make(AtA());
    KyrSubdIntersectionVertex* b = Make(AtB());
    KyrSubdIntersectionVertex* pa = MakeInFace(0, KyrMathPoint(1, 0.5, 0.5));
    KyrSubdIntersectionVertex* pb = MakeInFace(0, KyrMathPoint(1, 0.5, 0.5));
    ASSERT_TRUE(a && b && pa && pb);
    for (KyrSubdIntersectionVertex* v : {a, b}) WithPointSet(v);
    const int contents = Face(0)->GetLowerDimContentsCount();
    EXPECT_EQ(Couple(a, b, pa, pb, 0.0), "");
    EXPECT_EQ(a->RetrieveClass(), b->RetrieveClass());
    EXPECT_EQ(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), contents);
  });
}

// Projected vertices of one model vertex already: nothing is done, not even for images that are
// confused.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, ProjectedVerticesOfOneClass_NothingIsDone) {
  InSessionWithBody([&] {
    KyrSubdIntersectionVertex* a = Make(AtA());
    KyrSubdIntersectionVertex* b = Make(AtB());
    KyrSubdIntersectionVertex* pa = Make({0, kC, KyrMathPoint(1, 1, 0), 0.01});
    KyrSubdIntersectionVertex* pb = Make({2, kC, KyrMathPoint(2, 0, 0), 0.01});
    ASSERT_TRUE(a && b && pa && pb);
    for (KyrSubdIntersectionVertex* v : {a, b, pa, pb}) WithPointSet(v);
    a->RetrieveClass()->Merge(b->RetrieveClass(), nullptr);
    ASSERT_EQ(a->RetrieveClass(), b->RetrieveClass());
    EXPECT_EQ(Couple(a, b, pa, pb, 0.05), "");
    EXPECT_NE(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_EQ(pending_.GetCount(), 0);
  });
}

// Images apart on one model edge in a lay-down (operation 4), below the level that projects two
// edges onto two faces: both pairs are merged and no coupling edge is made.
TEST_F(KyrSubdBoundingVertexProjectionPairTest, LayDownBelowTwoEdgesOnTwoFaces_MergesWithoutCurve) {
  configuration_->SetOrxLevel("Orx_Versionning_Projection_BooleanStabilization",
                              KyrOrxVersionLevel_Project_2EdgesOn2Faces - 1);
  InSessionWithBody([&] {
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationPosage;
    KyrSubdIntersectionVertex* a = Make(AtA());
    KyrSubdIntersectionVertex* b = Make(AtB());
    KyrSubdIntersectionVertex* pa = Make({0, kC, KyrMathPoint(1, 1, 0), 0.2});
    KyrSubdIntersectionVertex* pb = Make({1, kC, KyrMathPoint(1, 1, 0), 0.7});
    ASSERT_TRUE(a && b && pa && pb);
    for (KyrSubdIntersectionVertex* v : {a, b, pa, pb}) WithPointSet(v);
    EXPECT_EQ(Couple(a, b, pa, pb, 0.05), "");
    EXPECT_EQ(a->RetrieveClass(), b->RetrieveClass());
    EXPECT_EQ(pa->RetrieveClass(), pb->RetrieveClass());
    EXPECT_EQ(pending_.GetCount(), 0);
  });
}
