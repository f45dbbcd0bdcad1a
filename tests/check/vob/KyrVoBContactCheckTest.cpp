// The recorded contacts of the volume-of-body check: their container, the clean-up of edge
// contacts at a vertex and the mapping of the recorded cells back to the operation's inputs.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrVqLoop.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVertex.h"
#include "KyrTestModel.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrSubdVolume.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

template <class Impl>
KyrCell* CellOf(Impl* impl) {
  return dynamic_cast<KyrCell*>(impl->GetInterface());
}

KyrListPtrKyrIOrxObject Objects(KyrCell* cell) {
  KyrListPtrKyrIOrxObject list;
  list.Append(cell);
  return list;
}

KyrListPtrKyrCell* Cells(std::initializer_list<KyrCell*> cells) {
  auto* list = new KyrListPtrKyrCell;
  for (KyrCell* cell : cells) list->Append(cell);
  return list;
}

KyrListPtrKyrSurParam* Params(int count) {
  auto* params = new KyrListPtrKyrSurParam;
  for (int i = 0; i < count; ++i) params->Append(new KyrSurParam(i, i));
  return params;
}

class KyrVoBContactCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrTestBrep::Solid box = brep_.MakeClosedCube();
    for (KyrVqFace* face : box.faces) faces_.push_back(CellOf(face));
    edge_ = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
    vertex_ = CellOf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrCell*> faces_;
  KyrCell* edge_ = nullptr;
  KyrCell* vertex_ = nullptr;
};

// The first parameter list of a cell stays; copies share the contacts and own their types;
// every list and parameter is freed once whichever copy goes last (the sanitizer build and
// valgrind report a leak or a double free).
TEST_F(KyrVoBContactCheckTest, ContainerKeepsTheFirstParametersAndSharesItsContacts) {
  auto* check = new KyrVoBContactCheck;
  EXPECT_EQ(check->IsContactCheckActive(), 1);
  EXPECT_FALSE(check->IsContactCellAdded(faces_[0]));
  EXPECT_EQ(check->GetContactCellsWithParamsHT(), nullptr);
  check->SetContactCellParam(faces_[0], Params(4));
  check->SetContactCellParam(faces_[0], Params(2));
  EXPECT_TRUE(check->IsContactCellAdded(faces_[0]));
  ASSERT_NE(check->GetContactCellParams(faces_[0]), nullptr);
  EXPECT_EQ(check->GetContactCellParams(faces_[0])->Size(), 4);
  EXPECT_EQ(check->GetContactCellsWithParamsHT()->Size(), 1);
  check->SetVoBContactCells(Cells({faces_[0], faces_[1]}));
  check->SetVoBContactCells(nullptr);
  check->AddContactType(VoBContactType_FaceFace);

  auto* copy = new KyrVoBContactCheck(*check);
  copy->AddContactType(VoBContactType_EdgeFace);
  KyrRawCollint types;
  check->GetContactTypes(types);
  EXPECT_EQ(types.Size(), 1);
  copy->GetContactTypes(types);
  EXPECT_EQ(types.Size(), 2);
  EXPECT_EQ(copy->GetVoBContactCells(), check->GetVoBContactCells());
  delete check;
  ASSERT_EQ(copy->GetVoBContactCells()->Size(), 1);
  EXPECT_EQ((*(*copy->GetVoBContactCells())[1])[2], faces_[1]);
  delete copy;
}

// A contact of a face, an edge and a vertex loses its vertex; other contacts stay; a null cell
// among three is the engine internal error.
TEST_F(KyrVoBContactCheckTest, CleanUpDropsTheVertexOfAnEdgeContact) {
  KyrVoBContactCheck check;
  check.SetVoBContactCells(Cells({edge_, faces_[1], vertex_}));
  check.SetVoBContactCells(Cells({faces_[0], faces_[1], vertex_}));
  check.SetVoBContactCells(Cells({edge_, faces_[1]}));
  CleanVoBContactCells(&check);
  CleanVoBContactCells(nullptr);
  const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
  EXPECT_EQ(contacts[1]->Size(), 2);
  EXPECT_EQ(contacts[1]->Locate(vertex_), 0);
  EXPECT_EQ(contacts[2]->Size(), 3);
  EXPECT_EQ(contacts[3]->Size(), 2);

  check.SetVoBContactCells(Cells({edge_, nullptr, vertex_}));
  EXPECT_THROW(CleanVoBContactCells(&check), KyrSubdInternalError);
}

// A cut edge stays in the contacts when no piece ends at the contact's vertex (here no piece at
// all), and in a contact without vertex; contacts on other cells are not touched.
TEST_F(KyrVoBContactCheckTest, CutEdgeWithoutAPieceAtTheVertexStays) {
  KyrVoBContactCheck check;
  check.SetVoBContactCells(Cells({edge_, faces_[1], vertex_}));
  check.SetVoBContactCells(Cells({edge_, faces_[1]}));
  check.SetVoBContactCells(Cells({faces_[0], faces_[1]}));
  KyrSubdArrayOccurenceP pieces(2);
  ReplaceCutContactEdge(&check, edge_, &pieces);
  ReplaceCutContactEdge(&check, edge_, nullptr);
  const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
  EXPECT_EQ((*contacts[1])[1], edge_);
  EXPECT_EQ((*contacts[2])[1], edge_);
  EXPECT_EQ((*contacts[3])[1], faces_[0]);
}

// A deleted volume takes away only the contact groups whose faces all stood on it: faces with no
// engine face and edges the engine never met confirm nothing, so every group stays.
TEST_F(KyrVoBContactCheckTest, DeletedVolumeKeepsTheGroupsItCannotClaim) {
  KyrVoBContactCheck check;
  check.SetVoBContactCells(Cells({faces_[0], faces_[1]}));
  check.SetVoBContactCells(Cells({edge_, faces_[1], vertex_}));
  KyrSubdSession session(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  parameters->_VoBContactCheck = &check;
  KyrSubdBooleanOperators::RemoveVoBContactsOfDeletedVolume(nullptr);
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid cube = other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrSubdBooleanOperators::RemoveVoBContactsOfDeletedVolume(cube.volumes[0]);
  EXPECT_EQ(check.GetVoBContactCells()->Size(), 2);
  parameters->_VoBContactCheck = nullptr;
  session.SubdCleaner(nullptr);
}

// A group whose face lies only on the shell of the deleted volume goes; a group whose face lies
// on the shell of another volume stays. Each cell of a group is tried alone: a group goes as soon
// as one of its cells stands only on the deleted volume, whatever the cells before it.
TEST_F(KyrVoBContactCheckTest, DeletedVolumeDropsOnlyTheGroupsOnItsOwnShells) {
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  KyrTestBrep::Solid gone = first.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrTestBrep::Solid kept = second.MakeClosedBox(KyrMathPoint(8, 5, 5), KyrMathPoint(9, 6, 6));
  ASSERT_FALSE(gone.faces.empty());
  ASSERT_FALSE(kept.faces.empty());
  KyrVoBContactCheck check;
  check.SetVoBContactCells(Cells({CellOf(kept.faces[0])}));
  check.SetVoBContactCells(Cells({CellOf(gone.faces[0])}));
  check.SetVoBContactCells(Cells({CellOf(kept.faces[1]), CellOf(gone.faces[1])}));
  KyrSubdSession session(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  parameters->_VoBContactCheck = &check;
  KyrSubdBooleanOperators::RemoveVoBContactsOfDeletedVolume(gone.volumes[0]);
  const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
  ASSERT_EQ(contacts.Size(), 1);
  EXPECT_EQ((*contacts[1])[1], CellOf(kept.faces[0]));
  parameters->_VoBContactCheck = nullptr;
  session.SubdCleaner(nullptr);
}

// An operation whose journal the contacts are mapped through.
// A vertex lies in a face when the point search finds it there: a point strictly inside counts
// whatever the boundary flag; a corner, found on an edge of the face, only with the flag; a far
// point or a missing argument never.
TEST_F(KyrVoBContactCheckTest, VertexInsideFaceByThePointSearch) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  auto* face = static_cast<KyrFace*>(faces_[0]);  // z = 0
  struct Case {
    const char* what;
    KyrMathPoint position;
    bool bare;  // a vertex with only a cartesian point
    unsigned char inside, onBoundaryToo;
  };
  for (const Case& c : {Case{"Inside", KyrMathPoint(0.25, 0.5, 0), true, 1, 1},
                        Case{"Corner", KyrMathPoint(0, 0, 0), false, 0, 1},
                        Case{"Far", KyrMathPoint(5, 5, 5), true, 0, 0}}) {
    SCOPED_TRACE(c.what);
    KyrVqVertex* vertex = brep_.Vertex(c.position);
    if (c.bare)
      static_cast<KyrMacroPoint*>(vertex->GetPoint())
          ->AddPoint(factory_.CreateCartesianPoint(c.position));
    auto* itf = static_cast<KyrVertex*>(vertex->GetInterface());
    const double tolerance = factory_.GetResolution();
    EXPECT_EQ(IsVertexInsideFace(&factory_, &data, itf, face, tolerance, 0), c.inside);
    EXPECT_EQ(IsVertexInsideFace(&factory_, &data, itf, face, tolerance, 1), c.onBoundaryToo);
  }
  auto* corner = static_cast<KyrVertex*>(vertex_);
  EXPECT_EQ(IsVertexInsideFace(nullptr, &data, corner, face, 0.001, 1), 0);
  EXPECT_EQ(IsVertexInsideFace(&factory_, nullptr, corner, face, 0.001, 1), 0);
  EXPECT_EQ(IsVertexInsideFace(&factory_, &data, nullptr, face, 0.001, 1), 0);
  EXPECT_EQ(IsVertexInsideFace(&factory_, &data, corner, nullptr, 0.001, 1), 0);
  ::SetFactory(nullptr);
}

class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, nullptr, "Plain") {}
};

// A recorded cell that the journal traces to one other first object is replaced by it; a contact
// on a cell the operation modified in place is dropped, and the contact after it (now at its
// position) is examined too.
TEST_F(KyrVoBContactCheckTest, OriginalCellsReplaceTheRecordedOnes) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  // faces_[1] replaced faces_[0]; faces_[2] and faces_[3] were modified in place.
  journal.ReportUnspecModify(Objects(faces_[0]), Objects(faces_[1]));
  journal.ReportUnspecModify(Objects(faces_[2]), Objects(faces_[2]));
  journal.ReportUnspecModify(Objects(faces_[3]), Objects(faces_[3]));
  auto* op = new PlainOperator(&factory_, data);
  ASSERT_EQ(op->GetJournal(), &journal);

  KyrVoBContactCheck check;
  check.SetVoBContactCells(Cells({faces_[1], faces_[4]}));
  check.AddContactType(VoBContactType_FaceFacePoint);
  check.SetVoBContactCells(Cells({faces_[2], faces_[4]}));
  check.AddContactType(VoBContactType_FaceFacePoint);
  check.SetVoBContactCells(Cells({faces_[5], faces_[3]}));
  check.AddContactType(VoBContactType_FaceFace);
  check.SetVoBContactCells(Cells({faces_[5], faces_[4]}));
  check.AddContactType(VoBContactType_FaceFacePoint);
  KyrOrxOutput::RedirectStandardToStrings(true);
  CheckOriginalContactCell(op, &check);
  CheckOriginalContactCell(nullptr, &check);
  CheckOriginalContactCell(op, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(false);

  const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
  ASSERT_EQ(contacts.Size(), 2);
  EXPECT_EQ((*contacts[1])[1], faces_[0]);
  EXPECT_EQ((*contacts[1])[2], faces_[4]);
  EXPECT_EQ((*contacts[2])[1], faces_[5]);
  KyrRawCollint types;
  check.GetContactTypes(types);
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(types[2], VoBContactType_FaceFacePoint);
  op->Release();
}

// The parameters recorded on a first cell follow it when the journal maps it back to the cell it
// comes from, so that the verification, which reads them for the mapped cell, still finds them;
// a mapped cell that has parameters of its own keeps them, and an unmapped cell keeps its own.
TEST_F(KyrVoBContactCheckTest, OriginalCellsTakeTheParametersRecordedOnTheReplacedOnes) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  // faces_[1] replaced faces_[0], faces_[3] replaced faces_[2].
  journal.ReportUnspecModify(Objects(faces_[0]), Objects(faces_[1]));
  journal.ReportUnspecModify(Objects(faces_[2]), Objects(faces_[3]));
  auto* op = new PlainOperator(&factory_, data);

  KyrVoBContactCheck check;
  struct Row {
    KyrCell* first;
    int recorded;         // parameters recorded on the first cell
    int onOriginal;       // parameters recorded on the cell it comes from beforehand, 0: none
    KyrCell* mapped;      // the first cell after the mapping
    int expected;         // parameters then found for the mapped cell
  } rows[] = {
      {faces_[1], 2, 0, faces_[0], 2},  // moved onto the original
      {faces_[3], 4, 1, faces_[2], 1},  // the original keeps its own
      {faces_[5], 1, 0, faces_[5], 1},  // not mapped: stays
  };
  for (const Row& row : rows) {
    check.SetVoBContactCells(Cells({row.first, faces_[4]}));
    check.AddContactType(VoBContactType_FaceFacePoint);
    check.SetContactCellParam(row.first, Params(row.recorded));
    if (row.onOriginal) check.SetContactCellParam(row.mapped, Params(row.onOriginal));
  }
  KyrOrxOutput::RedirectStandardToStrings(true);
  CheckOriginalContactCell(op, &check);
  KyrOrxOutput::RedirectStandardToStrings(false);

  const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
  ASSERT_EQ(contacts.Size(), 3);
  int at = 0;
  for (const Row& row : rows) {
    ++at;
    SCOPED_TRACE(at);
    EXPECT_EQ((*contacts[at])[1], row.mapped);
    KyrListPtrKyrSurParam* params = check.GetContactCellParams(row.mapped);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->Size(), row.expected);
  }
  // The replaced cell of the first row holds nothing any more; the one of the second keeps its
  // own list, which the check still frees.
  EXPECT_FALSE(check.IsContactCellAdded(faces_[1]));
  EXPECT_TRUE(check.IsContactCellAdded(faces_[3]));
  op->Release();
}

// ---- Recording by the engine ------------------------------------------------------------------

// Two boxes of two bodies side by side, [0,1]^3 and [1,2]x[0,1]^2, touching on the face x = 1; a
// session whose journal traces every face to itself (a face modified in place).
class KyrVoBContactRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
    a_ = brepA_.MakeClosedCube();
    b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
    for (const KyrTestBrep::Solid* solid : {&a_, &b_})
      for (KyrVqFace* face : solid->faces)
        journal_.ReportUnspecModify(Objects(CellOf(face)), Objects(CellOf(face)));
    KyrSubdSession::GetParameters()->_Journal = &journal_;
  }
  void TearDown() override {
    KyrSubdSession::GetParameters()->_Journal = nullptr;
    session_.SubdCleaner(nullptr);
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The edge curve of `face` on the model edge from `p` to `q` of `brep`.
  static KyrSubdEdgeCurve* CurveOn(KyrTestBrep& brep, KyrVqFace* face, const KyrMathPoint& p,
                                   const KyrMathPoint& q) {
    KyrVqEdge* edge = brep.Edge(p, q);
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    KyrSubdBoundingEdge* e = first;
    do {
      if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return nullptr;
  }

  // Whether the parameters from `from` evaluated on the surface of `face` are the start and the
  // end of `curve`, in that order.
  static void ExpectEndsOf(KyrListPtrKyrSurParam* params, int from, KyrVqFace* face,
                           KyrSubdEdgeCurve* curve) {
    ASSERT_LE(from + 1, params->Size());
    int i = from;
    for (KyrSubdBoundingVertex* end : {curve->GetStart(), curve->GetEnd()}) {
      KyrMathPoint point;
      ASSERT_EQ(end->ComputeMathPoint(point), nullptr);
      EXPECT_LT(face->GetSurface()->EvalPoint(*(*params)[i]).SquareDistanceTo(point), 1e-12)
          << "parameter " << i;
      ++i;
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_, b_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrSubdSession session_{KyrSubdBooleanTrue, 1};
};

// An edge curve of the face x = 1 of the second box records the cell of the first box it lies
// against: with a twin, the twin's face; with its left and right neighbours on one face of the
// first box, that face (a
// face-face contact of four parameters: the twin's or the neighbour's ends on its face, then the edge's ends
// on its own); on two faces, the edge they share (an edge-face contact of two parameters). A
// first cell already recorded is not recorded again.
TEST_F(KyrVoBContactRecordingTest, EdgeCurveAgainstAFaceOrAnEdgeOfTheOtherBox) {
  configuration_->Release();
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0);
  KyrVqFace* faceB = b_.faces[4];  // x = 1 of the second box
  KyrSubdEdgeCurve* edge = CurveOn(brepB_, faceB, p, q);
  KyrSubdEdgeCurve* onSide = CurveOn(brepA_, a_.faces[5], p, q);   // x = 1 of the first box
  KyrSubdEdgeCurve* onBottom = CurveOn(brepA_, a_.faces[0], p, q);  // z = 0 of the first box
  ASSERT_TRUE(edge && onSide && onBottom);
  KyrCell* sharedEdge = CellOf(brepA_.Edge(p, q));
  struct Case {
    const char* what;
    KyrSubdEdgeCurve* twin;
    KyrSubdEdgeCurve* left;
    KyrSubdEdgeCurve* right;
    KyrCell* first;
    VoBContactType type;
    int parameters;
  };
  const Case cases[] = {
      {"Twin", onSide, nullptr, nullptr, CellOf(a_.faces[5]), VoBContactType_FaceFace, 4},
      {"OneFace", nullptr, onSide, onSide, CellOf(a_.faces[5]), VoBContactType_FaceFace, 4},
      {"TwoFaces", nullptr, onBottom, onSide, sharedEdge, VoBContactType_EdgeFace, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrVoBContactCheck check;
    edge->BecomeTwin(1);
    edge->SetTwin(c.twin);
    edge->SetLeft(c.left);
    edge->SetRight(c.right);
    RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), edge, &journal_);
    RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), edge, &journal_);
    edge->SetTwin(nullptr);
    edge->SetLeft(nullptr);
    edge->SetRight(nullptr);
    edge->CleanTwin(KyrSubdBooleanFalse);
    ASSERT_EQ(check.GetVoBContactCells()->Size(), 1);
    const KyrListPtrKyrCell& cells = *(*check.GetVoBContactCells())[1];
    ASSERT_EQ(cells.Size(), 2);
    EXPECT_EQ(cells[1], c.first);
    EXPECT_EQ(cells[2], CellOf(faceB));
    KyrRawCollint types;
    check.GetContactTypes(types);
    ASSERT_EQ(types.Size(), 1);
    EXPECT_EQ(types[1], c.type);
    KyrListPtrKyrSurParam* params = check.GetContactCellParams(c.first);
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->Size(), c.parameters);
    if (c.parameters == 4) ExpectEndsOf(params, 1, a_.faces[5], c.twin ? c.twin : c.left);
    ExpectEndsOf(params, c.parameters - 1, faceB, edge);
  }
}

// A vertex of the face x = 1 of the second box whose partner lies in the face x = 1 of the first
// box records a face-face contact at a point (the partner's parameter, then its own); a partner
// on an edge of the first box records an edge-face contact with the vertex's model vertex as a
// third cell and only the vertex's parameter; a partner at a corner of the first box records a
// vertex-face contact on the corner that the faces around the partner's support share.
TEST_F(KyrVoBContactRecordingTest, VertexAgainstAFaceOrAnEdgeOfTheOtherBox) {
  configuration_->Release();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  parameters->_ContainerBody = brepB_.Body();
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0);
  KyrVqFace* faceA = a_.faces[5];
  KyrVqFace* faceB = b_.faces[4];
  KyrSubdEdgeCurve* onSide = CurveOn(brepA_, faceA, p, q);
  ASSERT_NE(onSide, nullptr);
  KyrCell* edgeA = CellOf(brepA_.Edge(p, q));
  journal_.ReportUnspecModify(Objects(edgeA), Objects(edgeA));
  // The parameter of `point` on the surface of `face`, found on a grid.
  auto paramOf = [&](KyrVqFace* face, const KyrMathPoint& point) {
    KyrSurface* surface = face->GetSurface();
    KyrSurParam found;
    double best = 1e30;
    for (double u = -2; u <= 2; u += 0.25)
      for (double v = -2; v <= 2; v += 0.25) {
        const double d = surface->EvalPoint(KyrSurParam(u, v)).SquareDistanceTo(point);
        if (d < best) {
          best = d;
          found = KyrSurParam(u, v);
        }
      }
    return found;
  };
  struct Case {
    const char* what;
    KyrSubdOccurence* support;  // of the partner
    int dimension;
    KyrCell* first;
    VoBContactType type;
    int cells, parameters;
  };
  const Case cases[] = {
      {"InAFace", faceA->GetSubdFace(), 2, CellOf(faceA), VoBContactType_FaceFacePoint, 2, 2},
      {"OnAnEdge", onSide, 1, edgeA, VoBContactType_EdgeFaceVertex, 3, 1},
      {"AtACorner", onSide->GetStart(), 0, onSide->GetStart()->GetClassItf(),
       VoBContactType_VertexFace, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two points apart, so that the two parameters differ on planes that share their frame.
    const KyrSurParam onA = paramOf(faceA, KyrMathPoint(1, 0.25, 0.75));
    const KyrSurParam onB = paramOf(faceB, KyrMathPoint(1, 0.5, 0.5));
    ASSERT_NE(onA, onB);
    KyrSubdIntersectionVertex* partner = KyrSubdVertex::CreateTwinIntersectionVertices(
        factory_.CreatePointOnSurface(faceA->GetSurface(), onA),
        factory_.CreatePointOnSurface(faceB->GetSurface(), onB), nullptr, nullptr, 7, 7);
    ASSERT_NE(partner, nullptr);
    auto* vertex = partner->GetInterLink()->CastToIntersectionVertex();
    if (!partner->GetClass()) KyrSubdVertex::CreateClassOfTwoVertices(partner, vertex);
    partner->SetContainerAndDimension(c.support, c.dimension);
    vertex->SetContainerAndDimension(faceB->GetSubdFace(), 2);
    KyrVoBContactCheck check;
    RecordVertexContactForVoB(&check, faceB->GetSubdFace(), vertex, &journal_);
    RecordVertexContactForVoB(&check, faceB->GetSubdFace(), vertex, &journal_);
    ASSERT_EQ(check.GetVoBContactCells()->Size(), 1);
    const KyrListPtrKyrCell& cells = *(*check.GetVoBContactCells())[1];
    ASSERT_EQ(cells.Size(), c.cells);
    EXPECT_EQ(cells[1], c.first);
    EXPECT_EQ(cells[2], CellOf(faceB));
    if (c.cells == 3) {
      EXPECT_EQ(cells[3], vertex->GetClassItf());
    }
    KyrRawCollint types;
    check.GetContactTypes(types);
    ASSERT_EQ(types.Size(), 1);
    EXPECT_EQ(types[1], c.type);
    KyrListPtrKyrSurParam* params = check.GetContactCellParams(c.first);
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->Size(), c.parameters);
    EXPECT_EQ(*(*params)[c.parameters], onB);
    if (c.parameters == 2) {
      EXPECT_EQ(*(*params)[1], onA);
    }
    for (KyrSubdOccurence* made : {static_cast<KyrSubdOccurence*>(partner),
                                   static_cast<KyrSubdOccurence*>(vertex)}) {
      made->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    }
  }
  parameters->_ContainerBody = nullptr;
}

// The face disconnection hands each vertex in face to the session's active contact check: a
// vertex in the face x = 1 of the second box whose partner lies in the face x = 1 of the first
// records their face-face contact at a point; without a journal or with no check, nothing.
TEST_F(KyrVoBContactRecordingTest, FaceDisconnectionRecordsItsVerticesInFace) {
  configuration_->Release();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  parameters->_ContainerBody = brepB_.Body();
  KyrVqFace* faceA = a_.faces[5];
  KyrVqFace* faceB = b_.faces[4];
  struct Case {
    const char* what;
    bool check, journal;
    int contacts;
  } cases[] = {
      {"active check and journal", true, true, 1},
      {"no journal", true, false, 0},
      {"no check", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdIntersectionVertex* partner = KyrSubdVertex::CreateTwinIntersectionVertices(
        factory_.CreatePointOnSurface(faceA->GetSurface(), KyrSurParam(0.25, 0.75)),
        factory_.CreatePointOnSurface(faceB->GetSurface(), KyrSurParam(0.5, 0.5)), nullptr,
        nullptr, 7, 7);
    ASSERT_NE(partner, nullptr);
    auto* vertex = partner->GetInterLink()->CastToIntersectionVertex();
    if (!partner->GetClass()) KyrSubdVertex::CreateClassOfTwoVertices(partner, vertex);
    partner->SetContainerAndDimension(faceA->GetSubdFace(), 2);
    vertex->SetContainerAndDimension(faceB->GetSubdFace(), 2);
    KyrSubdFace* face = faceB->GetSubdFace();
    face->LinkLower2DimContent(vertex, 0);
    KyrVoBContactCheck check;
    parameters->_VoBContactCheck = c.check ? &check : nullptr;
    parameters->_Journal = c.journal ? &journal_ : nullptr;
    KyrSubdArrayOccurenceP results(2), extra(2);
    EXPECT_EQ(face->DisconnectInteriorByGraph(results, extra), KyrSubdStatusKept);
    parameters->_VoBContactCheck = nullptr;
    parameters->_Journal = &journal_;
    EXPECT_EQ(face->GetLower2DimContentsCount(), 0);
    ASSERT_EQ(check.GetVoBContactCells()->Size(), c.contacts);
    if (c.contacts) {
      const KyrListPtrKyrCell& cells = *(*check.GetVoBContactCells())[1];
      ASSERT_EQ(cells.Size(), 2);
      EXPECT_EQ(cells[1], CellOf(faceA));
      EXPECT_EQ(cells[2], CellOf(faceB));
      KyrRawCollint types;
      check.GetContactTypes(types);
      ASSERT_EQ(types.Size(), 1);
      EXPECT_EQ(types[1], VoBContactType_FaceFacePoint);
    }
    KyrSubdOccurence* made = partner;
    made->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
  }
  parameters->_ContainerBody = nullptr;
}

// Nothing is recorded for an engine edge that is no edge curve, an edge curve without twin data
// or without both neighbours; a null argument is a null report.
TEST_F(KyrVoBContactRecordingTest, EdgeWithoutNeighboursRecordsNothing) {
  configuration_->Release();
  KyrVqFace* faceB = b_.faces[4];
  KyrSubdEdgeCurve* edge = CurveOn(brepB_, faceB, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  ASSERT_NE(edge, nullptr);
  KyrVoBContactCheck check;
  RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), faceB->GetSubdFace(), &journal_);
  RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), edge, &journal_);
  edge->BecomeTwin(1);
  edge->SetLeft(CurveOn(brepA_, a_.faces[5], KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), edge, &journal_);
  edge->SetLeft(nullptr);
  edge->CleanTwin(KyrSubdBooleanFalse);
  EXPECT_EQ(check.GetVoBContactCells()->Size(), 0);
  const long before = KyrOrxnullHooks::Count();
  RecordEdgeContactForVoB(nullptr, faceB->GetSubdFace(), edge, &journal_);
  RecordEdgeContactForVoB(&check, faceB->GetSubdFace(), edge, nullptr);
  RecordVertexContactForVoB(&check, nullptr, edge->GetStart(), &journal_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
}

}  // namespace

namespace {

// A cut edge of a contact with a vertex is replaced by the one live piece that ends at the
// contact's vertex; two such pieces, or only pieces elsewhere, keep the cut edge.
TEST_F(KyrVoBContactCheckTest, CutEdgeReplacedOnlyByTheOnePieceAtTheVertex) {
  // The engine edges of the cube's faces, by their model edges.
  std::vector<KyrSubdBoundingEdge*> engineEdges;
  for (KyrVqFace* face : brep_.Faces())
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      engineEdges.push_back(e);
  auto pieceOf = [&](const KyrMathPoint& a, const KyrMathPoint& b) -> KyrSubdBoundingEdge* {
    KyrVqEdge* model = brep_.Edge(a, b);
    for (KyrSubdBoundingEdge* e : engineEdges)
      if (e->GetVqEdge() == model) return e;
    return nullptr;
  };
  KyrSubdBoundingEdge* atVertex = pieceOf(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrSubdBoundingEdge* alsoAtVertex = pieceOf(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  KyrSubdBoundingEdge* elsewhere = pieceOf(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  ASSERT_TRUE(atVertex && alsoAtVertex && elsewhere);
  struct Row {
    const char* what;
    std::vector<KyrSubdBoundingEdge*> pieces;
    KyrCell* first;  // the contact's first cell afterwards
  };
  const Row rows[] = {
      {"one piece at the vertex", {elsewhere, atVertex}, CellOf(atVertex->GetVqEdge())},
      {"two pieces at the vertex", {atVertex, alsoAtVertex}, edge_},
      {"pieces elsewhere only", {elsewhere}, edge_},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrVoBContactCheck check;
    check.SetVoBContactCells(Cells({edge_, faces_[1], vertex_}));
    KyrSubdArrayOccurenceP pieces(2);
    for (KyrSubdBoundingEdge* piece : row.pieces) pieces.Add(piece);
    ReplaceCutContactEdge(&check, edge_, &pieces);
    const KyrListPtrListPOfKyrCell& contacts = *check.GetVoBContactCells();
    EXPECT_EQ((*contacts[1])[1], row.first);
    EXPECT_EQ((*contacts[1])[3], vertex_);
  }
}

}  // namespace

namespace {

// A vertex of the face x = 1 of the second box whose partner stands in the volume of the first
// box (a support of dimension 3): the contact is recorded, the volume and the face, with the
// vertex's parameter, but without a type; the types then fall short of the contacts.
TEST_F(KyrVoBContactRecordingTest, VertexAgainstAVolume_RecordedWithoutAType) {
  configuration_->Release();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  parameters->_ContainerBody = brepB_.Body();
  KyrVqFace* faceA = a_.faces[5];
  KyrVqFace* faceB = b_.faces[4];
  KyrVqVolume* volume = a_.volumes[0];
  KyrCell* volumeCell = CellOf(volume);
  journal_.ReportUnspecModify(Objects(volumeCell), Objects(volumeCell));
  KyrSubdIntersectionVertex* partner = KyrSubdVertex::CreateTwinIntersectionVertices(
      factory_.CreatePointOnSurface(faceA->GetSurface(), KyrSurParam(0.25, 0.75)),
      factory_.CreatePointOnSurface(faceB->GetSurface(), KyrSurParam(0.5, 0.5)), nullptr,
      nullptr, 7, 7);
  ASSERT_NE(partner, nullptr);
  auto* vertex = partner->GetInterLink()->CastToIntersectionVertex();
  if (!partner->GetClass()) KyrSubdVertex::CreateClassOfTwoVertices(partner, vertex);
  partner->SetContainerAndDimension(volume->GetSubdVolume(), 3);
  vertex->SetContainerAndDimension(faceB->GetSubdFace(), 2);
  KyrVoBContactCheck check;
  RecordVertexContactForVoB(&check, faceB->GetSubdFace(), vertex, &journal_);
  ASSERT_NE(check.GetVoBContactCells(), nullptr);
  ASSERT_EQ(check.GetVoBContactCells()->Size(), 1);
  const KyrListPtrKyrCell& cells = *(*check.GetVoBContactCells())[1];
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], volumeCell);
  EXPECT_EQ(cells[2], CellOf(faceB));
  KyrRawCollint types;
  check.GetContactTypes(types);
  EXPECT_EQ(types.Size(), 0);
  KyrListPtrKyrSurParam* params = check.GetContactCellParams(volumeCell);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->Size(), 1);
  for (KyrSubdOccurence* made :
       {static_cast<KyrSubdOccurence*>(partner), static_cast<KyrSubdOccurence*>(vertex)}) {
    made->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
  }
  parameters->_ContainerBody = nullptr;
}

}  // namespace
