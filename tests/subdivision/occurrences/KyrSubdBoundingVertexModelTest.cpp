// Model vertices of bounding vertices: the intersection vertex made at a vertex, the
// unification of the intersection vertices of a junction, and the fan of faces around a vertex.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBadOrientation = 0x20006;

class Face : public KyrSubdFaceSurface {
 public:
  ~Face() override { PreDeleteClean(); }
};

// An edge curve on a face with its counterpart across one shell, both given by the test.
class FanEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face_; }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int) override {
    return topology == across_ ? adjacent_ : nullptr;
  }
  KyrSubdFace* face_ = nullptr;
  KyrVqTopology* across_ = nullptr;
  KyrSubdEdge* adjacent_ = nullptr;
};

// One face of a fan around a corner: the edge that comes into the corner (ending at `at`) and
// the one that leaves it (starting at `next`, the adjacent vertex of `at`).
struct Sector {
  Face face;
  FanEdge in, out;
  KyrSubdBoundingVertex inStart, at, next, outEnd;
  Sector() {
    in.LinkStart(&inStart);
    in.LinkEnd(&at);
    out.LinkStart(&next);
    out.LinkEnd(&outEnd);
    at.SetAdjacentVertex(&next);
    next.SetAdjacentVertex(&at);
    in.face_ = &face;
    out.face_ = &face;
  }
  ~Sector() {
    for (FanEdge* e : {&in, &out}) {
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
      e->SetClass(nullptr);
    }
  }
};

class KyrSubdBoundingVertexModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    shell_ = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    other_ = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    for (Sector& sector : sectors_) sector.face.GetUpwardTopology().Append(shell_, 1);
  }
  // Makes the fan closed (every sector's leaving edge faces the next sector's incoming edge) or
  // open between the last sector and the first.
  void Fan(bool closed) {
    const int n = static_cast<int>(sizeof(sectors_) / sizeof(sectors_[0]));
    for (int i = 0; i < n; ++i) {
      Sector& here = sectors_[i];
      Sector& there = sectors_[(i + 1) % n];
      const bool link = closed || i + 1 < n;
      KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      here.out.SetClass(model);
      there.in.SetClass(model);
      here.out.SetOriVsClass(KyrSubdBooleanTrue);
      there.in.SetOriVsClass(KyrSubdBooleanFalse);
      here.out.across_ = link ? shell_ : nullptr;
      here.out.adjacent_ = link ? &there.in : nullptr;
      there.in.across_ = link ? shell_ : nullptr;
      there.in.adjacent_ = link ? &here.out : nullptr;
    }
  }
  std::vector<KyrSubdFace*> Faces(KyrSubdBoundingVertex& from, KyrSubdFace* skipped) {
    KyrSubdArrayFaceP faces;
    from.ExtractFacesFromShell(shell_, skipped, &faces);
    from.ExtractFacesFromShell(shell_, skipped, &faces);  // nothing twice
    return std::vector<KyrSubdFace*>(faces.Data(), faces.Data() + faces.GetCount());
  }

  KyrGeoFactory factory_;
  KyrVqShell* shell_ = nullptr;
  KyrVqShell* other_ = nullptr;  // a shell that none of the fan's faces bounds
  Sector sectors_[3];
};

}  // namespace

TEST_F(KyrSubdBoundingVertexModelTest, ExtractFacesFromShell_EveryFaceOfTheFanOnce) {
  KyrSubdFace* f0 = &sectors_[0].face;
  KyrSubdFace* f1 = &sectors_[1].face;
  KyrSubdFace* f2 = &sectors_[2].face;
  using List = std::vector<KyrSubdFace*>;
  Fan(true);
  EXPECT_EQ(Faces(sectors_[0].at, nullptr), (List{f0, f1, f2}));
  EXPECT_EQ(Faces(sectors_[1].at, nullptr), (List{f1, f2, f0}));
  EXPECT_EQ(Faces(sectors_[0].at, f1), (List{f0, f2})) << "the skipped face is never listed";
  // An open fan: the walk turns back at the open side and still reaches every face.
  Fan(false);
  EXPECT_EQ(Faces(sectors_[0].at, nullptr), (List{f0, f1, f2}));
  EXPECT_EQ(Faces(sectors_[1].at, nullptr), (List{f1, f2, f0}));
  EXPECT_EQ(Faces(sectors_[2].at, nullptr), (List{f2, f0, f1}));
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdArrayFaceP faces;
  EXPECT_EQ(CodeOf([&] { sectors_[0].at.ExtractFacesFromShell(nullptr, nullptr, &faces); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { sectors_[0].at.ExtractFacesFromShell(shell_, nullptr, nullptr); }),
            kAbort);
  sectors_[0].at.SetAdjacentVertex(nullptr);
  EXPECT_EQ(CodeOf([&] { sectors_[0].at.ExtractFacesFromShell(shell_, nullptr, &faces); }), kAbort);
  sectors_[0].at.SetAdjacentVertex(&sectors_[0].next);
}

// Round an edge of more than two faces the counterparts need not pair both ways: here the last
// sector's leaving edge faces the second sector's incoming edge, whose own counterpart is the
// first sector's. The walk from the first sector turns round the second and third for ever
// unless it ends on a vertex it has met; it lists each face once.
TEST_F(KyrSubdBoundingVertexModelTest, ExtractFacesFromShell_EndsOnATurnThatMissesTheStart) {
  KyrSubdFace* f0 = &sectors_[0].face;
  KyrSubdFace* f1 = &sectors_[1].face;
  KyrSubdFace* f2 = &sectors_[2].face;
  using List = std::vector<KyrSubdFace*>;
  Fan(true);
  sectors_[2].out.SetClass(sectors_[1].in.GetClass()->CastToEdge());  // one edge, three faces
  sectors_[2].out.adjacent_ = &sectors_[1].in;
  EXPECT_EQ(Faces(sectors_[0].at, nullptr), (List{f0, f1, f2}));
  EXPECT_EQ(Faces(sectors_[1].at, nullptr), (List{f1, f2}));
  EXPECT_EQ(Faces(sectors_[0].at, f2), (List{f0, f1}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A walk that starts at a vertex whose face bounds another shell lists only the faces of the
// shell asked for: the starting face is not one of them, wherever the walk meets it.
TEST_F(KyrSubdBoundingVertexModelTest, ExtractFacesFromShell_OnlyTheFacesOfTheShell) {
  KyrSubdFace* f1 = &sectors_[1].face;
  KyrSubdFace* f2 = &sectors_[2].face;
  using List = std::vector<KyrSubdFace*>;
  // The first sector's face bounds the other shell only.
  sectors_[0].face.GetUpwardTopology().Reset();
  sectors_[0].face.GetUpwardTopology().Append(other_, 1);
  Fan(true);
  EXPECT_EQ(Faces(sectors_[0].at, nullptr), (List{f1, f2}));
  EXPECT_EQ(Faces(sectors_[1].at, nullptr), (List{f1, f2}));
  Fan(false);
  EXPECT_EQ(Faces(sectors_[0].at, nullptr), (List{f1, f2}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersection vertex placed at a corner lists the faces of the fan around the corner.
TEST_F(KyrSubdBoundingVertexModelTest, FacesInShell_OfAVertexAtACornerAreTheFanAroundIt) {
  Fan(true);
  KyrSubdIntersectionVertex placed;
  sectors_[1].at.LinkIsoDimContent(&placed, 0);
  KyrSubdArrayFaceP faces;
  placed.ExtractFacesInShell(shell_, &faces);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<KyrSubdFace*> listed(faces.Data(), faces.Data() + faces.GetCount());
  EXPECT_EQ(listed,
            (std::vector<KyrSubdFace*>{&sectors_[1].face, &sectors_[2].face, &sectors_[0].face}));
  placed.Isolate();
}

TEST_F(KyrSubdBoundingVertexModelTest, CreateModelVertex_AGivenModelVertexMakesNone) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  edge.SetSupportCurve(pline);
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  start.SetSupportPoint(factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve));
  end.SetSupportPoint(factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve));
  KyrTestBrep brep(factory_);
  KyrVqVertex* given = brep.Vertex(KyrMathPoint(1, 0, 0));

  // Outside a session there is no container body, without the engine factory no point.
  EXPECT_EQ(CodeOf([&] { end.CreateModelVertex(given); }), kAbort);
  SetFactory(&factory_);
  std::vector<KyrSubdIntersectionVertex*> made;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    KyrVqBody* body = brep.Body();
    parameters->_ContainerBody = body;
    struct Row {
      KyrSubdBoundingVertex* at;
      KyrVqVertex* model;
      int kind;
    };
    for (const Row& row : {Row{&start, given, 1}, Row{&end, given, 2}, Row{&start, nullptr, 1}}) {
      SCOPED_TRACE(row.kind);
      KyrPoint* givenPoint = given->GetPoint();
      const int placed = row.at->GetIsoDimContentsCount();
      // The new vertex is placed here and linked to its model vertex, numbered past every
      // intersection vertex that model vertex held.
      const int16_t greatest = row.model ? row.model->GetMaxIVLyingOnId() : int16_t{0};
      ForgetOwedMembersMet();
      row.at->CreateModelVertex(row.model);
      EXPECT_TRUE(NoOwedMemberMet());
      ASSERT_EQ(row.at->GetIsoDimContentsCount(), placed + 1);
      auto* iv = (*row.at->GetIsoDimContents())[placed]->CastToIntersectionVertex();
      ASSERT_NE(iv, nullptr);
      made.push_back(iv);
      ASSERT_NE(iv->GetVqVertex(), nullptr);
      if (row.model) {
        EXPECT_EQ(iv->GetVqVertex(), row.model);
      }
      EXPECT_EQ(iv->GetLyingOnId(), greatest + 1);
      EXPECT_EQ(iv->GetCuttingKind(), row.kind);
      EXPECT_EQ(given->GetPoint(), givenPoint) << "the given model vertex keeps its point";
    }
    end.SetOriVsEdge(KyrSubdBooleanUnset);
    EXPECT_EQ(CodeOf([&] { end.CreateModelVertex(given); }), kBadOrientation);
    end.SetOriVsEdge(KyrSubdBooleanFalse);
  });
  SetFactory(nullptr);
  for (KyrSubdIntersectionVertex* iv : made) {
    iv->Isolate();
    // A vertex linked to its model vertex leaves that vertex's occurrences first.
    if (KyrVqVertex* model = iv->GetVqVertex()) model->RemoveOccurence(iv, 0);
    iv->SetClass(nullptr);
    delete iv;
  }
  edge.SetStart(nullptr);
  edge.SetEnd(nullptr);
  start.SetSupportPoint(nullptr);
  end.SetSupportPoint(nullptr);
}

TEST_F(KyrSubdBoundingVertexModelTest, UnifyIntersectionVertices_NoneOrASingleOneAtEitherSide) {
  Sector& corner = sectors_[0];
  EXPECT_EQ(corner.at.UnifyIntersectionVertices(), nullptr);
  KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  auto* single = new KyrSubdIntersectionVertex;
  single->SetClass(cell);
  corner.next.LinkIsoDimContent(single, 0);  // at the adjacent vertex only
  EXPECT_EQ(corner.at.UnifyIntersectionVertices(), single);
  EXPECT_EQ(corner.next.UnifyIntersectionVertices(), single);
  EXPECT_EQ(corner.next.GetIsoDimContentsCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  single->Isolate();
  single->SetClass(nullptr);
  delete single;
}

// At a corner of a skin the vertices placed at the vertex and at its adjacent vertex are joined
// in one report ring; only those that stay outside every ring go to the missing list, once.
TEST_F(KyrSubdBoundingVertexModelTest,
       CoupleCornerVertices_JoinsTheCornerAndListsWhatStaysMissing) {
  KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  struct Case {
    const char* what;
    bool atHere, atNext;     // an intersection vertex placed at `at`, at its adjacent vertex
    bool reportedElsewhere;  // the first one already in a ring with a vertex off the corner
    int listed;              // how many end in the missing list
    bool joined;             // the two placed ones end in one ring
  };
  const Case cases[] = {
      {"nothing placed", false, false, false, 0, false},
      {"one alone at the adjacent vertex", false, true, false, 1, false},
      {"one alone, already reported", true, false, true, 0, false},
      {"one on each side", true, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetOwedMembersMet();
    Sector& corner = sectors_[1];
    std::vector<KyrSubdIntersectionVertex*> made;
    auto place = [&](KyrSubdBoundingVertex& where) {
      auto* iv = new KyrSubdIntersectionVertex;
      iv->SetClass(cell);
      where.LinkIsoDimContent(iv, 0);
      made.push_back(iv);
      return iv;
    };
    KyrSubdIntersectionVertex* here = c.atHere ? place(corner.at) : nullptr;
    KyrSubdIntersectionVertex* next = c.atNext ? place(corner.next) : nullptr;
    KyrSubdIntersectionVertex* elsewhere = nullptr;
    if (c.reportedElsewhere) {
      elsewhere = new KyrSubdIntersectionVertex;
      elsewhere->SetClass(cell);
      (here ? here : next)->MergeReportRings(elsewhere);
    }
    KyrSubdArrayIntersectionVertexP list;
    corner.at.CoupleCornerVertices(list);
    corner.next.CoupleCornerVertices(list);  // the same corner seen from its other vertex
    EXPECT_EQ(list.GetCount(), c.listed);
    for (int i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(list[i]->GetReport(), nullptr);
    }
    if (c.joined) {
      EXPECT_EQ(here->GetReport(), next);
      EXPECT_EQ(next->GetReport(), here);
    }
    if (elsewhere) {
      EXPECT_NE((here ? here : next)->GetReport(), nullptr);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    if (elsewhere) made.push_back(elsewhere);
    for (KyrSubdIntersectionVertex* iv : made) {
      if (iv->GetReport()) iv->LeaveReportRing();
      iv->Isolate();
      iv->SetClass(nullptr);
      delete iv;
    }
  }
}
