// The in-place modification run end to end, with a topology entry whose geometrical mapping
// groups coincident vertices and edges: the lying-on results that an intersection left on the
// cells of an external box are handed over to the coincident cells of a copy of the inside box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopModify.h"
#include "KyrTopModifyTestMapping.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopModify.h"
#include "KyrVqVertex.h"

namespace {

KyrTopology* Itf(KyrVqTopology* topology) {
  return dynamic_cast<KyrTopology*>(topology->GetInterface());
}
KyrCell* CellItf(KyrVqTopology* topology) {
  return dynamic_cast<KyrCell*>(topology->GetInterface());
}

int CountCells(KyrBody* body, short dimension) {
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrListPtrKyrCell cells;
  if (vq) vq->GetAllCells(cells, dimension);
  return cells.Size();
}

bool HoldsCurve(KyrEdgeCurve* edgeCurve, KyrCurve* curve) {
  KyrEdgeCurveIterator walk(edgeCurve);
  while (KyrCurve* member = walk.Next())
    if (member == curve) return true;
  return false;
}

// Three boxes on one factory: the inside box A = [0,2]^3, the box C that coincides with it
// (whose cells are the external cells) and the box B = [0,2]^2 x [2,4] standing on them, whose
// bottom face z = 2 contains the top edges of A and C.
class KyrTopModifyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    inside_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    cSolid_ = coincident_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    bSolid_ = standing_.MakeClosedBox(KyrMathPoint(0, 0, 2), KyrMathPoint(2, 2, 4));
    // Cells are told apart by persistent tag (GetInsideCell).
    int tag = 1000;
    for (KyrTestBrep* brep : {&inside_, &coincident_, &standing_}) {
      for (short dimension = 0; dimension <= 2; ++dimension) {
        KyrListPtrKyrCell cells;
        brep->Body()->GetAllCells(cells, dimension);
        for (int i = 1; i <= cells.Size(); ++i)
          cells[i]->GetBoundImplementation()->SetPersistentTag(++tag);
      }
    }
    // The inside body comes frozen, as an operator's input: its touched cells are copied.
    inside_.Body()->Freeze();
  }
  void TearDown() override {
    delete op_;
    op_ = nullptr;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrVqTopModify* Make(KyrBody* inside, unsigned int vertexMapType = 1) {
    delete op_;
    op_ = dynamic_cast<KyrVqTopModify*>(
        KyrCreateModify(inside, KyrTopData(configuration_, journal_.get()), vertexMapType));
    return op_;
  }
  // Runs `op` with the standard output caught, owed members forgotten first; `answer` is the
  // run's answer and the text written is returned.
  static std::string RunWriting(KyrVqTopModify* op, int& answer) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    ForgetOwedMembersMet();
    answer = op->Run();
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }
  // The intersection vertex that the intersection with B left on C's corner at `at` (by default
  // (0, 0, 2)), in B's bottom face, on a point of its own.
  // Its point stands `shift` away from the corner along x.
  KyrSubdIntersectionVertex* LyingVertex(const KyrMathPoint& at = KyrMathPoint(0, 0, 2),
                                         double shift = 0.0) {
    KyrVqVertex* corner = coincident_.Vertex(at);
    auto* iv = new KyrSubdIntersectionVertex();
    KyrPoint* point =
        factory_.CreateCartesianPoint(KyrMathPoint(at.GetX() + shift, at.GetY(), at.GetZ()));
    if (!ivPoint_) ivPoint_ = point;
    iv->SetSupportPoint(point);
    iv->SetCuttingKind(8);  // inside the face
    corner->LinkOccurence(iv);
    iv->SetContainerAndDimension(bSolid_.faces[0]->GetSubdFace(), 2);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    return iv;
  }
  // The intersection edge that it left on C's edge (0,0,2)-(2,0,2), in B's bottom face, on the
  // p-line of that edge on C's top face.
  KyrSubdIntersectionEdge* LyingEdge(KyrCurve* curve = nullptr) {
    KyrVqEdge* edge = coincident_.Edge(kCorner, kOther);
    ieCurve_ = curve ? curve : KyrTestBrep::PLineOf(edge, cSolid_.faces[1]);
    return edge->CreateIntersectionEdge(bSolid_.faces[0]->GetSubdFace(), ieCurve_,
                                        curve ? KyrSubdBooleanTrue : static_cast<KyrSubdBoolean>(0),
                                        KyrSubdIntersectionEdge::kOrderUnset, 1, 2, 3, 4);
  }

  // The ends of an intersection edge are recorded with it for duplication. An end answers for
  // its edge whether it lies on something but stands for no lying-on data of its own: an end
  // that claimed some would be copied a second time, the completion of that copy making a null
  // report. The number of ends of `ie` that claim some (none).
  static long EndsClaimingData(KyrSubdIntersectionEdge* ie) {
    long claiming = 0;
    for (KyrSubdBoundingVertex* end : {ie->GetStart(), ie->GetEnd()}) {
      KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
      if (end && end->BelongsToLyingOn(lyingOnClass) == KyrSubdBooleanTrue &&
          lyingOnClass == KyrSubdBooleanTrue)
        ++claiming;
    }
    return claiming;
  }

  // The intersection vertices lying on the vertex `laid` that the engine laid down at `at`
  // (`laidVertex` its model vertex): at least one, each on a point at `at` and in a container.
  static void LaidIntersectionVertices(KyrVertex* laid, const KyrMathPoint& at,
                                       KyrVqVertex*& laidVertex,
                                       KyrSubdArrayIntersectionVertexP& made) {
    laidVertex = KyrOrxTopologyImpl::GetImplementVqVertex(laid);
    ASSERT_NE(laidVertex, nullptr);
    laidVertex->GetLyingOnIV(made, 0);
    ASSERT_GE(made.GetCount(), 1);
    for (int i = 0; i < made.GetCount(); ++i) {
      KyrPoint* point = made[i]->GetSupportPoint();
      ASSERT_NE(point, nullptr);
      EXPECT_LT(point->GetMathPoint().DistanceTo(at), 1e-9);
      ASSERT_NE(made[i]->HasContainer(), nullptr);
    }
  }
  // Runs the modification of `corner` with `laid` as external topology and B as external body,
  // with no owed member met and no report, and one record: the copy of the corner's vertex at
  // `at` (`insideCorner`). Its lying-on intersection vertices (`copies`) are a copy of each of
  // `made`, on the same support points.
  void CopiesOnTheCornerCopy(KyrTestBrep& corner, const KyrMathPoint& at, KyrVertex* laid,
                             const KyrSubdArrayIntersectionVertexP& made,
                             KyrVqVertex*& insideCorner, KyrSubdArrayIntersectionVertexP& copies) {
    insideCorner = corner.Vertex(at);
    ASSERT_NE(insideCorner, nullptr);
    KyrVqTopModify* op = Make(corner.BodyItf());
    op->AddExternalTopology(laid);
    op->AddExternalBody(standing_.BodyItf());
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

    ASSERT_EQ(op->GetNbRecords(), 1);
    OrxFromInsideToExternal* record = op->FindRecord(CellItf(insideCorner));
    ASSERT_NE(record, nullptr);
    KyrVqVertex* copy = KyrOrxTopologyImpl::GetImplementVqVertex(record->copy);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, insideCorner);
    copy->GetLyingOnIV(copies, 0);
    ASSERT_EQ(copies.GetCount(), made.GetCount());
    for (int i = 0; i < copies.GetCount(); ++i) {
      bool copied = false;
      for (int k = 0; k < made.GetCount(); ++k) {
        EXPECT_NE(copies[i], made[k]);
        copied = copied || copies[i]->GetSupportPoint() == made[k]->GetSupportPoint();
      }
      EXPECT_TRUE(copied) << i;
    }
  }

  const KyrMathPoint kCorner{0, 0, 2};
  const KyrMathPoint kOther{2, 0, 2};
  KyrGeoFactory factory_;
  KyrTestBrep inside_{factory_};
  KyrTestBrep coincident_{factory_};
  KyrTestBrep standing_{factory_};
  KyrTestBrep::Solid cSolid_;
  KyrTestBrep::Solid bSolid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
  KyrTopModifyTest::Topology topology_;
  KyrTopModifyTest::Installed installed_{&topology_};
  KyrVqTopModify* op_ = nullptr;
  KyrPoint* ivPoint_ = nullptr;
  KyrCurve* ieCurve_ = nullptr;
};

// The intersection vertices and edge lying on C's edge (0,0,2)-(2,0,2) and its two vertices are
// handed over to the copies of A's coincident cells: the result is a new body of A's counts,
// frozen, whose corner carries a copy of the intersection vertex and holds its point, and whose
// edge carries a copy of the intersection edge and an edge curve that holds its support; A and
// C keep what they had, and the duplication is journalled.
TEST_F(KyrTopModifyRunTest, LyingOnResultsOfTheExternalBoxGoToTheCopyOfTheInsideBox) {
  KyrSubdIntersectionVertex* iv = LyingVertex();
  LyingVertex(kOther);
  KyrSubdIntersectionEdge* ie = LyingEdge();
  ASSERT_NE(ie, nullptr);
  // No end of the intersection edge claims lying-on data of its own, so the run makes no report.
  const long endsClaimingData = EndsClaimingData(ie);
  EXPECT_EQ(endsClaimingData, 0);
  KyrVqVertex* insideCorner = inside_.Vertex(kCorner);
  KyrVqEdge* insideEdge = inside_.Edge(kCorner, kOther);
  KyrEdgeCurve* insideCurve = insideEdge->GetCurve();
  KyrVqTopModify* op = Make(inside_.BodyItf());
  op->AddExternalTopology(Itf(coincident_.Vertex(kCorner)));
  op->AddExternalTopology(Itf(coincident_.Vertex(kOther)));
  op->AddExternalTopology(Itf(coincident_.Edge(kCorner, kOther)));
  op->AddExternalBody(standing_.BodyItf());
  ASSERT_EQ(KyrOrxnullHooks::Count(), 0);

  int answer = 0;
  const std::string text = RunWriting(op, answer);
  ASSERT_EQ(answer, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // Every occurrence finds the copy of the cell that holds it, not the face of B it is
  // registered under: nothing else is reported. The debug traces are off.
  EXPECT_EQ(KyrOrxnullHooks::Count(), endsClaimingData);
  EXPECT_EQ(text, "");
  EXPECT_EQ(topology_.mappings, 1);

  // Three records, each with occurrences and a copy.
  ASSERT_EQ(op->GetNbRecords(), 3);
  OrxFromInsideToExternal* vertexRecord = op->FindRecord(CellItf(insideCorner));
  OrxFromInsideToExternal* edgeRecord = op->FindRecord(CellItf(insideEdge));
  ASSERT_NE(vertexRecord, nullptr);
  ASSERT_NE(edgeRecord, nullptr);
  EXPECT_EQ(op->GetInsideCell(CellItf(coincident_.Vertex(kCorner))), CellItf(insideCorner));

  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result, inside_.BodyItf());
  EXPECT_EQ(result->GetFactory(), &factory_);
  EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
  EXPECT_EQ(CountCells(result, 0), 8);
  EXPECT_EQ(CountCells(result, 1), 12);
  EXPECT_EQ(CountCells(result, 2), 6);

  // The corner of the copy: a copy of the intersection vertex, and its point linked.
  KyrVqVertex* corner = KyrOrxTopologyImpl::GetImplementVqVertex(vertexRecord->copy);
  ASSERT_NE(corner, nullptr);
  ASSERT_NE(corner, insideCorner);
  KyrSubdArrayIntersectionVertexP ivs;
  corner->GetLyingOnIV(ivs, 0);
  ASSERT_EQ(ivs.GetCount(), 1);
  EXPECT_NE(ivs[0], iv);
  ASSERT_NE(vertexRecord->occurrences, nullptr);
  EXPECT_EQ((*vertexRecord->occurrences)[0], ivs[0]);
  auto* point = dynamic_cast<KyrMacroPoint*>(corner->GetPoint());
  ASSERT_NE(point, nullptr);
  EXPECT_GT(point->Locate(ivs[0]->GetPoint()), 0);

  // The edge of the copy: a copy of the intersection edge, whose support its edge curve holds,
  // and end points on that edge curve linked to the vertices.
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeRecord->copy);
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayMemEdgeP ies;
  edge->GetLyingOnIEandCE(ies, 0);
  ASSERT_EQ(ies.GetCount(), 1);
  EXPECT_NE(ies[0], static_cast<KyrSubdEdge*>(ie));
  EXPECT_TRUE(HoldsCurve(edge->GetCurve(), ieCurve_));
  EXPECT_TRUE(HoldsCurve(edge->GetCurve(), insideCurve));
  for (KyrPointOnEdgeCurve* end :
       {edge->GetStartPointOnEdgeCurve(), edge->GetEndPointOnEdgeCurve()}) {
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetEdgeCurve(), edge->GetCurve());
    EXPECT_TRUE(end->IsOnCurve(ieCurve_));
  }

  // The inputs keep what they had.
  EXPECT_FALSE(HoldsCurve(insideEdge->GetCurve(), ieCurve_));
  auto* insidePoint = dynamic_cast<KyrMacroPoint*>(insideCorner->GetPoint());
  ASSERT_NE(insidePoint, nullptr);
  EXPECT_EQ(insidePoint->Locate(ivPoint_), 0);
  KyrSubdArrayIntersectionVertexP left;
  coincident_.Vertex(kCorner)->GetLyingOnIV(left, 0);
  ASSERT_EQ(left.GetCount(), 1);
  EXPECT_EQ(left[0], iv);
  EXPECT_GT(journal_->GetNumberOfChildren(), 0);
}

// The engine's lay-down of a point on B's edge (0,0,2)-(2,0,2) makes a vertex of C at (1, 0, 2)
// that carries the lying-on intersection vertices of the lay-down, one on each edge domain of
// B's edge. The inside box [1,3]x[0,2]x[0,2] has its corner there: the copy of that corner takes
// a copy of each and holds their points, without any report; the laid vertex keeps its own and
// the input corner gets none.
TEST_F(KyrTopModifyRunTest, APointLaidDownOnTheOtherBoxByTheEngineGoesToTheCopyOfTheInsideBox) {
  KyrTestBrep corner{factory_};
  corner.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2));
  corner.Body()->Freeze();
  const KyrMathPoint at(1, 0, 2);
  KyrVqEdge* bEdge = standing_.Edge(kCorner, kOther);
  KyrTopData data(configuration_, journal_.get());
  KyrVertex* laid = nullptr;
  {
    const KyrCrvParam half(0.5);
    KyrTopBooleanOperator toolbox(&factory_, &data, coincident_.BodyItf());
    toolbox.LayDownPointOnFace(KyrSurParam(0, 1), dynamic_cast<KyrFace*>(Itf(bSolid_.faces[0])),
                               &half, dynamic_cast<KyrEdge*>(Itf(bEdge)), standing_.BodyItf(),
                               laid);
  }
  KyrVqVertex* laidVertex = nullptr;
  KyrSubdArrayIntersectionVertexP made;
  ASSERT_NO_FATAL_FAILURE(LaidIntersectionVertices(laid, at, laidVertex, made));
  for (int i = 0; i < made.GetCount(); ++i) EXPECT_EQ(made[i]->HasContainer()->GetClass(), bEdge);

  KyrVqVertex* insideCorner = nullptr;
  KyrSubdArrayIntersectionVertexP copies;
  ASSERT_NO_FATAL_FAILURE(CopiesOnTheCornerCopy(corner, at, laid, made, insideCorner, copies));
  // The copies stand on the points of the laid ones, points on B's edge curve: an intersection
  // vertex on an edge has no point of its own, so the corner's point links none.
  for (int i = 0; i < copies.GetCount(); ++i) EXPECT_EQ(copies[i]->GetPoint(), nullptr) << i;

  KyrSubdArrayIntersectionVertexP left;
  laidVertex->GetLyingOnIV(left, 0);
  EXPECT_EQ(left.GetCount(), made.GetCount());
  KyrSubdArrayIntersectionVertexP none;
  insideCorner->GetLyingOnIV(none, 0);
  EXPECT_EQ(none.GetCount(), 0);
}

// A point the engine lays down inside B's bottom face (no edge given) is an intersection vertex
// in that face whose location on an edge is still unset; its copy onto the coincident corner of
// another box keeps that location and the face's dimension.
TEST_F(KyrTopModifyRunTest, APointLaidDownInsideTheOtherBoxFaceGoesToTheCopyOfTheInsideBox) {
  KyrTestBrep corner{factory_};
  corner.MakeClosedBox(KyrMathPoint(0.5, 1, 0), KyrMathPoint(1.5, 2, 2));
  corner.Body()->Freeze();
  // B's bottom face runs along y (u) and x (v) from (0, 0, 2).
  const KyrMathPoint at(0.5, 1, 2);
  KyrVqFace* bottom = bSolid_.faces[0];
  KyrTopData data(configuration_, journal_.get());
  KyrVertex* laid = nullptr;
  {
    KyrTopBooleanOperator toolbox(&factory_, &data, coincident_.BodyItf());
    toolbox.LayDownPointOnFace(KyrSurParam(1, 0.5), dynamic_cast<KyrFace*>(Itf(bottom)), nullptr,
                               nullptr, standing_.BodyItf(), laid);
  }
  KyrVqVertex* laidVertex = nullptr;
  KyrSubdArrayIntersectionVertexP made;
  ASSERT_NO_FATAL_FAILURE(LaidIntersectionVertices(laid, at, laidVertex, made));
  for (int i = 0; i < made.GetCount(); ++i) {
    EXPECT_EQ(made[i]->HasContainer()->GetClass(), bottom);
    EXPECT_EQ(made[i]->GetContainerDimension(), 2);
    EXPECT_EQ(made[i]->GetCuttingKind(), 9);
  }

  KyrVqVertex* insideCorner = nullptr;
  KyrSubdArrayIntersectionVertexP copies;
  ASSERT_NO_FATAL_FAILURE(CopiesOnTheCornerCopy(corner, at, laid, made, insideCorner, copies));
  for (int i = 0; i < copies.GetCount(); ++i) {
    EXPECT_EQ(copies[i]->GetCuttingKind(), 9) << i;
    EXPECT_EQ(copies[i]->GetContainerDimension(), 2) << i;
    ASSERT_NE(copies[i]->HasContainer(), nullptr);
    EXPECT_EQ(copies[i]->HasContainer()->GetDimension(), 2);
  }
  KyrSubdArrayIntersectionVertexP left;
  laidVertex->GetLyingOnIV(left, 0);
  EXPECT_EQ(left.GetCount(), made.GetCount());
}

// An intersection edge whose support is already a curve of the target's edge curve needs no
// merge: the copy of the edge keeps the edge curve and the end points the duplication gave it.
TEST_F(KyrTopModifyRunTest, ASupportAlreadyOnTheEdgeCurveLeavesTheEdgeAsCopied) {
  KyrVqEdge* insideEdge = inside_.Edge(kCorner, kOther);
  KyrCurve* own = KyrTestBrep::PLineOf(insideEdge, inside_.Faces()[1]);
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(HoldsCurve(insideEdge->GetCurve(), own));
  LyingVertex();
  LyingVertex(kOther);
  ASSERT_NE(LyingEdge(own), nullptr);
  KyrVqTopModify* op = Make(inside_.BodyItf());
  for (KyrVqTopology* cell : std::initializer_list<KyrVqTopology*>{
           coincident_.Vertex(kCorner), coincident_.Vertex(kOther),
           coincident_.Edge(kCorner, kOther)})
    op->AddExternalTopology(Itf(cell));
  op->AddExternalBody(standing_.BodyItf());
  ForgetOwedMembersMet();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  OrxFromInsideToExternal* record = op->FindRecord(CellItf(insideEdge));
  ASSERT_NE(record, nullptr);
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(record->copy);
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(edge, insideEdge);
  EXPECT_EQ(edge->GetCurve(), insideEdge->GetCurve());
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), insideEdge->GetStartPointOnEdgeCurve());
  EXPECT_EQ(edge->GetEndPointOnEdgeCurve(), insideEdge->GetEndPointOnEdgeCurve());
}

// A result the caller never takes is removed from the factory with the operator; a taken one
// stays.
TEST_F(KyrTopModifyRunTest, AnUntakenCopyIsRemovedWithTheOperator) {
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take);
    LyingVertex();
    KyrVqTopModify* op = Make(inside_.BodyItf());
    op->AddExternalTopology(Itf(coincident_.Vertex(kCorner)));
    op->AddExternalBody(standing_.BodyItf());
    ASSERT_EQ(op->Run(), 0);
    KyrBody* result = take ? op->GetResult() : nullptr;
    ASSERT_EQ(op->GetNbRecords(), 1);
    KyrCell* copy = op->FindRecord(CellItf(inside_.Vertex(kCorner)))->copy;
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(copy);
    KyrVqBody* body = vertex ? vertex->GetUpwardLinksBody() : nullptr;
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body, inside_.Body());
    body->AddRef();  // kept alive to be asked after the operator is gone
    delete op;
    op_ = nullptr;
    EXPECT_EQ(body->GetContainer() == &factory_, take);
    body->Release();
    if (take) {
      EXPECT_EQ(result->GetFactory(), &factory_);
    }
  }
}

// Inputs that cannot be mapped: an external face (no vertex or edge group holds it: it is
// written as an input error), a vertex that coincides with nothing of the inside body (a group
// of its own, without inside cell), and cells of the inside body given as external cells with
// the inside body as external body (groups without outside object). Nothing needs mapping: the
// result is the inside body itself.
TEST_F(KyrTopModifyRunTest, RefusedInputs_LeaveTheInsideBody) {
  KyrVqFace* face = cSolid_.faces[0];
  KyrVqVertex* apart = standing_.Vertex(KyrMathPoint(0, 0, 4));
  Itf(face)->GetBoundImplementation()->SetPersistentTag(71);
  Itf(apart)->GetBoundImplementation()->SetPersistentTag(72);
  struct Case {
    const char* what;
    std::vector<KyrVqTopology*> topologies;
    KyrBody* body;
    std::string written;
  };
  const Case cases[] = {
      {"an external face",
       {face},
       standing_.BodyItf(),
       "KyrTopModify INPUT ERROR : CELL 71 CAN NOT BE MAPPED - check your inputs\n"},
      {"a lone external vertex", {apart}, standing_.BodyItf(), ""},
      {"the inside body's own cells",
       {inside_.Vertex(kCorner), inside_.Edge(kCorner, kOther)},
       inside_.BodyItf(),
       ""},
  };
  LyingVertex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrVqTopModify* op = Make(inside_.BodyItf());
    for (KyrVqTopology* topology : c.topologies) op->AddExternalTopology(Itf(topology));
    op->AddExternalBody(c.body);
    int answer = 0;
    const std::string text = RunWriting(op, answer);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(text, c.written);
    EXPECT_EQ(op->GetResult(), inside_.BodyItf());
    EXPECT_EQ(op->GetDuplicateManager(), nullptr);
  }
}

// The faults of the mapping: a platform error leaves no group and is consumed, the run goes on
// and gives the inside body; an operator without group query is a null report and gives no
// group; the not-yet-built error passes on.
TEST_F(KyrTopModifyRunTest, MappingFaults_LeaveNoGroupOrPassOn) {
  using KyrTopModifyTest::Fault;
  struct Case {
    const char* what;
    Fault fault;
    long reports;
    const char* stop;
  };
  const Case cases[] = {
      {"a platform error", Fault::kPlatformError, 0, ""},
      {"no group query", Fault::kNoQuery, 1, ""},
      {"a not-yet-built error", Fault::kNotYetBuilt, 0, "TestMapping::GetGroups"},
  };
  LyingVertex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    topology_.fault = c.fault;
    KyrVqTopModify* op = Make(inside_.BodyItf());
    op->AddExternalTopology(Itf(coincident_.Vertex(kCorner)));
    op->AddExternalBody(standing_.BodyItf());
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), c.stop);
    EXPECT_EQ(KyrOrxnullHooks::Count(), c.reports);
    EXPECT_EQ(op->GetNbRecords(), 0);
    if (*c.stop == 0) {
      EXPECT_EQ(op->GetResult(), inside_.BodyItf());
    }
  }
  topology_.fault = Fault::kNone;
}

// The debug switch "TopModifyCheck" in force for the life of the object (null: unset), with the
// debug facility available; the values read once are read again on both sides.
class ScopedCheckSwitch {
 public:
  explicit ScopedCheckSwitch(const char* value) {
    if (value)
      ::setenv(kName, value, 1);
    else
      ::unsetenv(kName);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrReadOnceHooks::ForgetAll();
  }
  ScopedCheckSwitch(const ScopedCheckSwitch&) = delete;
  ScopedCheckSwitch& operator=(const ScopedCheckSwitch&) = delete;
  ~ScopedCheckSwitch() {
    ::unsetenv(kName);
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
  }

 private:
  static constexpr const char* kName = "TopModifyCheck";
};

// The intersection edge of C's edge starts at a point on edge curve that C's edge was given 20
// resolutions along its curve from the corner. Under the switch, the replacement by the copies
// writes the distance of the copy's start from the target's start vertex, and the edge update
// writes the distance between the target's and the occurrence's starts and that of the
// occurrence's start from the target's curve. The merge of the curves under one resolution
// fails whatever the switch: the copy of A's edge keeps its edge curve and the failure is
// reported once.
TEST_F(KyrTopModifyRunTest, TopModifyCheck_WritesTheDistancesOfEndsAwayFromTheEdge) {
  KyrVqEdge* cEdge = coincident_.Edge(kCorner, kOther);
  KyrPointOnEdgeCurve* start = cEdge->GetStartPointOnEdgeCurve();
  KyrCurve* curve = nullptr;
  KyrCrvParam param;
  ASSERT_TRUE(start->GetPair(1, curve, param));
  // The curve runs from the corner at parameter 0 to (2, 0, 2) at parameter 1.
  const double away = 20 * factory_.GetResolution();
  KyrPointOnEdgeCurve* moved = factory_.CreatePointOnEdgeCurve(
      curve, KyrCrvParam(param.GetParam() + away / 2), cEdge->GetCurve());
  ASSERT_NE(moved, nullptr);
  ASSERT_NEAR(moved->GetMathPoint().DistanceTo(kCorner), away, 1e-12);
  cEdge->SetStartPointOnEdgeCurve(moved, 1, 1);
  LyingVertex();
  LyingVertex(kOther);
  KyrSubdIntersectionEdge* ie = LyingEdge();
  ASSERT_NE(ie, nullptr);
  const long endsClaimingData = EndsClaimingData(ie);
  KyrVqEdge* insideEdge = inside_.Edge(kCorner, kOther);
  const std::string written =
      "KyrVqTopModify_Debug  :       TopModifyCheck distance poseSur/Ref ter - delta = 0.02 "
      "!!!!!!!!\n"
      "KyrVqTopModify_Debug  :       TopModifyCheck Poec Ref = 0 0 2\n"
      "KyrVqTopModify_Debug  :       TopModifyCheck Poec Pos = 0.02 0 2\n"
      "KyrVqTopModify_Debug  :       TopModifyCheck Distance = 0.02 tol 0.001\n"
      "KyrVqTopModify_Debug  :       TopModifyCheck idxPoec 0 deltaCrv = 0.02 tol 0.001\n";
  for (const char* value : {"1", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(value ? value : "unset");
    ScopedCheckSwitch check(value);
    KyrVqTopModify* op = Make(inside_.BodyItf());
    for (KyrVqTopology* cell : std::initializer_list<KyrVqTopology*>{
             coincident_.Vertex(kCorner), coincident_.Vertex(kOther), cEdge})
      op->AddExternalTopology(Itf(cell));
    op->AddExternalBody(standing_.BodyItf());
    KyrOrxnullHooks::Reset();
    int answer = 0;
    const std::string text = RunWriting(op, answer);
    ASSERT_EQ(answer, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(text, value ? written : "");
    EXPECT_EQ(KyrOrxnullHooks::Count(), endsClaimingData + 1);
    OrxFromInsideToExternal* record = op->FindRecord(CellItf(insideEdge));
    ASSERT_NE(record, nullptr);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(record->copy);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetCurve(), insideEdge->GetCurve());
    EXPECT_FALSE(HoldsCurve(edge->GetCurve(), ieCurve_));
  }
}

struct VertexCheckRow {
  const char* name;
  const char* check;  // the switch's value, null: unset
  unsigned int vertexMapType;
  double shift;  // of the intersection vertex's point from the corner, in resolutions
  bool written;
};
void PrintTo(const VertexCheckRow& row, std::ostream* os) { *os << row.name; }

class KyrTopModifyVertexCheckTest : public KyrTopModifyRunTest,
                                    public ::testing::WithParamInterface<VertexCheckRow> {};

// Under the switch the point of an intersection vertex handed over to a vertex is checked before
// it is linked: with the vertex mapping type 1 it must stand within the resolution of the
// vertex's point, with type 2 within it of a point that the vertex's point already holds. One
// that does not is written out and reported; it is linked in every case. Without the switch, or
// with it at 0, nothing is checked.
TEST_P(KyrTopModifyVertexCheckTest, APointFarFromTheVertexIsWrittenReportedAndLinked) {
  const VertexCheckRow& row = GetParam();
  const double resolution = factory_.GetResolution();
  KyrSubdIntersectionVertex* iv = LyingVertex(kCorner, row.shift * resolution);
  ScopedCheckSwitch check(row.check);
  KyrVqTopModify* op = Make(inside_.BodyItf(), row.vertexMapType);
  op->AddExternalTopology(Itf(coincident_.Vertex(kCorner)));
  op->AddExternalBody(standing_.BodyItf());
  KyrOrxnullHooks::Reset();
  int answer = 0;
  const std::string text = RunWriting(op, answer);
  ASSERT_EQ(answer, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(text, row.written ? "<** TopModifyCheck, kyrvqko breapoint.\n" : "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.written ? 1 : 0);
  OrxFromInsideToExternal* record = op->FindRecord(CellItf(inside_.Vertex(kCorner)));
  ASSERT_NE(record, nullptr);
  KyrVqVertex* copy = KyrOrxTopologyImpl::GetImplementVqVertex(record->copy);
  auto* point = dynamic_cast<KyrMacroPoint*>(copy ? copy->GetPoint() : nullptr);
  ASSERT_NE(point, nullptr);
  EXPECT_GT(point->Locate(iv->GetPoint()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopModifyVertexCheckTest,
    ::testing::Values(VertexCheckRow{"Type1OnTheCorner", "1", 1, 0, false},
                      VertexCheckRow{"Type1WithinTheResolution", "1", 1, 0.5, false},
                      VertexCheckRow{"Type1TenResolutionsAway", "1", 1, 10, true},
                      VertexCheckRow{"Type2OnTheCorner", "1", 2, 0, false},
                      VertexCheckRow{"Type2TenResolutionsAway", "1", 2, 10, true},
                      VertexCheckRow{"AnyNonZeroValue", "7", 1, 10, true},
                      VertexCheckRow{"SwitchAtZero", "0", 1, 10, false},
                      VertexCheckRow{"SwitchUnset", nullptr, 1, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
