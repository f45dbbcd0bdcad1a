// Intersection edges laid on a face and positioned by their middles: the face's bounding edge
// under an edge's middle, the answer of the face surface by the middle, and the border that the
// undetected-confusion check takes when the walk along the edge met more than one border.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrEdgeCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrSubdIntersectionTest::OwedMemberOf;
using KyrSubdIntersectionTest::OwedMembersCheck;

// The plane z = 0 (u along x, v along y) with the face whose outer loop runs through
// (0,0) (0.5,0) (1,0) (1,1) (0,1): its bottom side is made of two bounding edges that meet at
// (0.5,0).
class KyrSubdIEPositionByMiddle : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    model_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}});
    face_ = model_->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    surface_ = face_->CastToFaceSurface();
    ASSERT_NE(surface_, nullptr);
    bottom_ = KyrTestBrep::Loops(model_)[0]->GetFirstEdge();
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : made_) {
      if (edge->IsContainedInSomeDimContents()) edge->RemoveFromContainerContents();
      edge->Isolate();
    }
    KyrSubdFaceTest::CollectLive(made_);
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  // An intersection edge on the plane from `from` to `to`, on a model edge of its own.
  KyrSubdIntersectionEdge* Laid(const KyrSurParam& from, const KyrSurParam& to) {
    KyrVqEdge* model = brep_.Edge(KyrMathPoint(from.GetU(), from.GetV(), 0),
                                  KyrMathPoint(to.GetU(), to.GetV(), 0));
    auto* edge = new KyrSubdIntersectionEdge();
    KyrSubdFaceTest::LinkEndsOnModelEdge(edge, model);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    KyrPLine* pline = factory_.CreatePLine(KyrTestBrep::PlaneOf(model_), from, to);
    model->GetCurve()->AddCurve(pline);
    edge->SetSupportCurve(pline);
    made_.push_back(edge);
    return edge;
  }
  bool IsContentOfTheFace(KyrSubdIntersectionEdge* edge) {
    const KyrSubdArrayOccurenceP* contents = surface_->GetLowerDimContents();
    return contents && contents->Find(edge) >= 0;
  }
  // Runs `work` in a union session whose configuration answers the newest levels.
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = KyrSubdOperationUnion;
      work();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* model_ = nullptr;
  KyrSubdFace* face_ = nullptr;
  KyrSubdFaceSurface* surface_ = nullptr;
  KyrSubdBoundingEdge* bottom_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> made_;
};

struct MiddleRow {
  std::string name;
  KyrSurParam from, to;
  int border;  // 0: none, 1: the first bottom edge, 2: the second one
};
void PrintTo(const MiddleRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEBorderByMiddle : public KyrSubdIEPositionByMiddle,
                                public ::testing::WithParamInterface<MiddleRow> {};

TEST_P(KyrSubdIEBorderByMiddle, TheBorderIsTheBoundingEdgeUnderTheMiddle) {
  const MiddleRow& row = GetParam();
  KyrSubdIntersectionEdge* edge = Laid(row.from, row.to);
  KyrSubdBoundingEdge* expected = nullptr;
  if (row.border >= 1) expected = bottom_;
  if (row.border == 2) expected = KyrTestBrep::Loops(model_)[0]->GetNextEdgeInDomain(bottom_);
  EXPECT_EQ(face_->PositionEdgeByMiddle(edge), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrSubdIEBorderByMiddle,
    ::testing::Values(
        MiddleRow{"OnTheFirstBottomEdge", KyrSurParam(0.1, 0), KyrSurParam(0.3, 0), 1},
        // The edge runs over both bottom edges: its middle decides.
        MiddleRow{"AcrossTheMeetingVertex", KyrSurParam(0.3, 0), KyrSurParam(0.8, 0), 2},
        MiddleRow{"AcrossTheFace", KyrSurParam(0.2, 0), KyrSurParam(0.2, 1), 0},
        MiddleRow{"InsideTheFace", KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5), 0},
        MiddleRow{"OutsideTheFace", KyrSurParam(2, 2), KyrSurParam(3, 2), 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIEPositionByMiddle, ADeadEdgeHasNoMiddle) {
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] { face_->PositionEdgeByMiddle(nullptr); }),
            KyrSubdIntersectionTest::kAbort);
}

TEST_F(KyrSubdIEPositionByMiddle, AnEdgeInsideIsLinkedIntoTheFace) {
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
  EXPECT_EQ(edge->IsPositionnedByFaceSurface(surface_), KyrSubdPositionIn);
  EXPECT_TRUE(IsContentOfTheFace(edge));
}

TEST_F(KyrSubdIEPositionByMiddle, AnEdgeOutsideLeavesTheFaceThatHeldIt) {
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(2, 2), KyrSurParam(3, 2));
  // Not held: nothing to leave.
  EXPECT_EQ(edge->IsPositionnedByFaceSurface(surface_), KyrSubdPositionOut);
  EXPECT_FALSE(IsContentOfTheFace(edge));
  // Held by the face: it leaves the face's contents and has no container any more.
  surface_->LinkLowerDimContent(edge, 0);
  ASSERT_TRUE(IsContentOfTheFace(edge));
  EXPECT_EQ(edge->IsPositionnedByFaceSurface(surface_), KyrSubdPositionOut);
  EXPECT_FALSE(IsContentOfTheFace(edge));
  EXPECT_EQ(edge->GetContainer(), nullptr);
  EXPECT_FALSE(edge->IsContainedInSomeDimContents());
}

// An edge along the bottom side over its two bounding edges: the walk along the edge met two
// borders and gave none back, so the border under the middle is taken. From the level of safe
// confusion creation on, an edge whose ends carry no intersection vertex lies on that border
// and is linked into the face; below it, the missed confusion is created with the border.
TEST_F(KyrSubdIEPositionByMiddle, AnEdgeOnTwoBordersTakesTheBorderUnderItsMiddle) {
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.1, 0), KyrSurParam(0.7, 0));
  KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* border = bottom_;
  ASSERT_EQ(face_->PositionEdgeByMiddleOnSurface(edge, onBoundary, border),
            KyrSubdPositionBoundary);
  ASSERT_EQ(border, nullptr) << "the walk keeps no border";
  ASSERT_EQ(face_->PositionEdgeByMiddle(edge), bottom_);

  KyrSubdPosition position = KyrSubdPositionUnset;
  InSession([&] { position = edge->IsPositionnedByFaceSurface(surface_); });
  EXPECT_EQ(position, KyrSubdPositionIn);
  EXPECT_TRUE(IsContentOfTheFace(edge));
  edge->RemoveFromContainerContents();

  // Outside a session there is no configuration: the border refuses to make the confusion.
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf(
                [&] { edge->IsPositionnedByFaceSurface(surface_); }),
            KyrSubdIntersectionTest::kAbort);
  EXPECT_EQ(edge->GetConfusedEdge(), nullptr);
}

// Edges along the bottom side within the resolution of it, their ends placed by no intersection
// vertex, in a session whose container body can take no confused edge: one on the border or just
// inside the face is linked into the face; one just outside it (a section that touches the
// border from outside and was limited beyond it) cuts nothing and is out, held by no face.
TEST_F(KyrSubdIEPositionByMiddle, AnEdgeAlongTheBorder_IsInsideOnlyWhenItsFreeEndsAre) {
  struct Row {
    const char* name;
    double v;
    KyrSubdPosition expected;
  } rows[] = {{"on the border", 0, KyrSubdPositionIn},
              {"1e-4 inside", 1e-4, KyrSubdPositionIn},
              {"1e-4 outside", -1e-4, KyrSubdPositionOut},
              {"4e-4 outside", -4e-4, KyrSubdPositionOut}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.1, row.v), KyrSurParam(0.3, row.v));
    KyrSubdBoolean onBoundary = KyrSubdBooleanUnset;
    KyrSubdBoundingEdge* border = nullptr;
    ASSERT_EQ(face_->PositionEdgeByMiddleOnSurface(edge, onBoundary, border),
              KyrSubdPositionBoundary);
    ASSERT_EQ(border, bottom_);
    KyrSubdPosition position = KyrSubdPositionUnset;
    InSession([&] { position = edge->IsPositionnedByFaceSurface(surface_); });
    EXPECT_EQ(position, row.expected);
    EXPECT_EQ(IsContentOfTheFace(edge), row.expected == KyrSubdPositionIn);
    if (IsContentOfTheFace(edge)) edge->RemoveFromContainerContents();
  }
}

// The coupling moved an edge in the face: the face's loops cut it again. An edge inside that
// no loop meets stays (1), positioned IN again; an edge that a loop crosses is to go (2), and
// the vertices the loops put inside it are destroyed with it.
TEST_F(KyrSubdIEPositionByMiddle, RepositionedByCoupling_StaysInsideAndGoesWhenALoopCutsIt) {
  struct Row {
    const char* name;
    KyrSurParam from, to;
    int answer;
    const char* owed;
  };
  for (const Row& row :
       {Row{"inside", KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5), 1, ""},
        Row{"across the right side", KyrSurParam(0.5, 0.5), KyrSurParam(1.5, 0.5), 2, ""}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Laid(row.from, row.to);
    surface_->LinkLowerDimContent(edge, 0);
    int answer = 0;
    std::string stop;
    InSession([&] {
      // The vertices the loops put on the edge take their model vertex in the container body.
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      stop = OwedMemberOf([&] { answer = edge->HomogenizeInRepositionCoupling(surface_); });
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    ASSERT_EQ(stop, row.owed);
    if (*row.owed) {
      reachesOwedMembers_ = true;
      continue;
    }
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
    if (row.answer == 1) {
      EXPECT_TRUE(IsContentOfTheFace(edge)) << "positioned IN again";
    }
  }
}

TEST_F(KyrSubdIEPositionByMiddle, RepositionedByCoupling_NeedsALiveFaceAndASession) {
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf(
                [&] { edge->HomogenizeInRepositionCoupling(nullptr); }),
            KyrSubdIntersectionTest::kAbort);
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf(
                [&] { edge->HomogenizeInRepositionCoupling(surface_); }),
            KyrSubdIntersectionTest::kAbort)
      << "outside a session";
}

// Ends without intersection vertices give each edge of the pair its container face; a lone
// edge is refused.
TEST_F(KyrSubdIEPositionByMiddle, AdjacentContainerFaces_AreTheContainersOfBothEdges) {
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.2, 0.5), KyrSurParam(0.8, 0.5));
  KyrSubdIntersectionEdge* linked = Laid(KyrSurParam(0.8, 0.5), KyrSurParam(0.2, 0.5));
  KyrSubdArrayFaceP marker, first, second;
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf(
                [&] { edge->RetrieveAdjacentContainerFaces(marker, first, second); }),
            KyrSubdIntersectionTest::kAbort);
  edge->SetInter(linked);
  linked->SetInter(edge);
  surface_->LinkLowerDimContent(edge, 0);
  surface_->LinkLowerDimContent(linked, 0);
  edge->RetrieveAdjacentContainerFaces(marker, first, second);
  ASSERT_EQ(first.GetCount(), 1);
  ASSERT_EQ(second.GetCount(), 1);
  EXPECT_EQ(first[0], face_);
  EXPECT_EQ(second[0], face_);
  // Asked again, a face already gathered is not added twice.
  edge->RetrieveAdjacentContainerFaces(marker, first, second);
  EXPECT_EQ(first.GetCount(), 1);
  edge->SetInter(nullptr);
  linked->SetInter(nullptr);
}

// The touched marks that the edge's confusion set: the loop of the bounding edge that holds the
// confused edge of the edge, and the one that holds the confused edge of its linked edge.
TEST_F(KyrSubdIEPositionByMiddle, CleanTouched_ClearsTheLoopsOfBothConfusedEdges) {
  KyrVqLoop* loop = KyrTestBrep::Loops(model_)[0];
  KyrSubdBoundingEdge* right = loop->GetNextEdgeInDomain(loop->GetNextEdgeInDomain(bottom_));
  KyrSubdIntersectionEdge* edge = Laid(KyrSurParam(0.1, 0), KyrSurParam(0.4, 0));
  KyrSubdIntersectionEdge* linked = Laid(KyrSurParam(1, 0.1), KyrSurParam(1, 0.4));
  edge->SetInter(linked);
  linked->SetInter(edge);
  KyrSubdConfusedEdge mine, its;
  bottom_->LinkIsoDimContent(&mine, 0);
  right->LinkIsoDimContent(&its, 0);
  // Each of the two confused edges on its own clears the mark.
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "the edge's confused edge" : "the linked edge's confused edge");
    edge->SetConfusedEdge(side == 0 ? &mine : nullptr);
    linked->SetConfusedEdge(side == 1 ? &its : nullptr);
    loop->SetTouched(true);
    edge->CleanTouched();
    EXPECT_FALSE(loop->IsTouched());
  }
  edge->SetConfusedEdge(&mine);
  // A confused edge that lies in nothing is refused.
  bottom_->UnlinkIsoDimContent(&mine, 0);
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] { edge->CleanTouched(); }),
            KyrSubdIntersectionTest::kAbort);
  right->UnlinkIsoDimContent(&its, 0);
  for (KyrSubdIntersectionEdge* e : {edge, linked}) {
    e->SetConfusedEdge(nullptr);
    e->SetInter(nullptr);
  }
}

}  // namespace
