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
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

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

}  // namespace
