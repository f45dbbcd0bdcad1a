// The face equality manager on operands that hold the very same face object: the shared cells it
// finds, the working body it mirrors, the shared faces it puts back by operation, its deletion
// report, its answer to the engine's duplication question, and its release.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMultiPAD.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

KyrCell* PublicOf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* PublicOf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

// The faces of the unit cube at (1, 0, 0) but its face x = 1: z = 0, z = 1, y = 0, y = 1, x = 2,
// each with its outward normal u x v.
std::vector<KyrVqFace*> SecondCubeFaces(KyrTestBrep& brep) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  const KyrMathPoint lo(1, 0, 0);
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
  std::vector<KyrVqFace*> faces;
  for (const auto& f : kFaces)
    faces.push_back(brep.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  return faces;
}

// Puts `shell` into a new volume of a new lump of `body` (the lump located 3).
void EncloseInBody(KyrVqBody* body, KyrVqShell* shell) {
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(PublicOf(shell), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(PublicOf(lump), 3);
}

// A configuration of general level `level` for the running session, released at the end.
class SessionLevel {
 public:
  SessionLevel(KyrSubdParameters* parameters, int level)
      : parameters_(parameters), configuration_(new KyrSoftwareConfiguration(level)) {
    parameters_->_SoftwareConfiguration = configuration_;
  }
  ~SessionLevel() {
    parameters_->_SoftwareConfiguration = nullptr;
    configuration_->Release();
  }

 private:
  KyrSubdParameters* parameters_;
  KyrSoftwareConfiguration* configuration_;
};

class KyrBooleanFaceEqualityManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // A = the unit cube; B = the cube beside it, whose shell holds A's face x = 1 (the same
  // object) with `orientation` and five faces of its own (made on A's vertices and edges).
  void MakeCubesSharingAFace(short orientation) {
    solidA_ = a_.MakeClosedCube();
    shared_ = solidA_.faces[5];
    shellB_ = b_.Body()->CreateShellInContainer(1);
    shellB_->AddCellImpl(shared_, orientation);
    for (KyrVqFace* face : SecondCubeFaces(a_)) shellB_->AddCellImpl(face, 1);
    EncloseInBody(b_.Body(), shellB_);
  }

  // A = two cubes side by side in one lump, both shells holding the face x = 1; B = an open
  // shell (outside any lump) holding only that face, with orientation 1.
  void MakeTwoCubesAndOneFace() {
    solidA_ = a_.MakeTwoCubes();
    shared_ = solidA_.faces[5];
    shellB_ = b_.Body()->CreateShellInContainer(3);
    shellB_->AddCellImpl(shared_, 1);
    b_.Body()->AddDomain(PublicOf(shellB_), 3);
  }

  // The manager over `first` and `second` in the running session (the first operand's cells
  // from its body).
  static KyrBooleanFaceEqualityManager* Make(KyrVqBody* first, KyrVqBody* second) {
    KyrBooleanFaceEqualityManager* manager = nullptr;
    EXPECT_EQ(
        KyrBooleanFaceEqualityManager::Create(first, second, first->GetAllCells(-1), &manager), 1);
    return manager;
  }

  // The manager over A and B in the running session, the shared face put back into B's working
  // shell for the difference: null, after a failure, when it is not the one inserted face.
  KyrBooleanFaceEqualityManager* MakeWithTheSharedFaceInserted() {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    if (!manager) return nullptr;
    manager->AddSharedFacesToShell(WorkingShell(manager->GetSecondWorkingShells(), 1),
                                   KyrSubdOperationDifference);
    EXPECT_EQ(manager->GetInsertedSharedFaces()->Size(), 1);
    return manager->GetInsertedSharedFaces()->Size() == 1 ? manager : nullptr;
  }

  // A = the unit cube; B = an open shell of one face of its own that also holds the loop of A's
  // first face (null when that face has not one loop).
  KyrVqFace* MakeSecondFaceHoldingAFirstLoop() {
    solidA_ = a_.MakeClosedCube();
    KyrVqFace* face = a_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                  KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(solidA_.faces[0]);
    if (loops.size() != 1u) return nullptr;
    face->AddDomain(static_cast<KyrDomain*>(loops[0]->GetInterface()), -1);
    shellB_ = b_.Body()->CreateShellInContainer(3);
    shellB_->AddCellImpl(face, 1);
    b_.Body()->AddDomain(PublicOf(shellB_), 3);
    return face;
  }

  // The working shell of `list` at `i` (from 1).
  static KyrVqShell* WorkingShell(KyrListPtrKyrDomain* list, int i) {
    return KyrOrxTopologyImpl::GetImplementVqShell((*list)[i]);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep::Solid solidA_;
  KyrVqFace* shared_ = nullptr;
  KyrVqShell* shellB_ = nullptr;
};

TEST_F(KyrBooleanFaceEqualityManagerTest, FindsTheSharedCellsAndMirrorsBothOperands) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(KyrBooleanFaceEqualityManager::GetCurrent(), manager);
    EXPECT_EQ(p->_FaceEqualityManager, manager);

    // One face, its four edges and four vertices are in both bodies.
    EXPECT_EQ(manager->GetSharedCells()->Size(), 9);
    EXPECT_EQ(manager->GetSharedFaces()->Size(), 1);
    EXPECT_NE(manager->GetSharedFaces()->Locate(PublicOf(shared_)), nullptr);
    EXPECT_EQ(manager->GetSharedEdges()->Size(), 4);
    EXPECT_EQ(manager->GetSharedVertices()->Size(), 4);
    EXPECT_EQ(manager->GetSharedFaceBoundaryEdges()->Size(), 4);
    EXPECT_EQ(manager->GetInsertedSharedFaces()->Size(), 0);
    EXPECT_EQ(manager->HasInsertedSharedFaces(), KyrSubdBooleanFalse);

    // The working body: one lump per operand, each shell without the shared face.
    KyrVqBody* working = manager->GetWorkingBody();
    ASSERT_NE(working, nullptr);
    EXPECT_NE(working, a_.Body());
    EXPECT_EQ(working->GetNbDomains(), 2);
    ASSERT_EQ(manager->GetFirstWorkingDomains()->Size(), 1);
    ASSERT_EQ(manager->GetSecondWorkingDomains()->Size(), 1);
    EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqLump((*manager->GetFirstWorkingDomains())[1]),
              nullptr);
    ASSERT_EQ(manager->GetFirstWorkingShells()->Size(), 1);
    ASSERT_EQ(manager->GetSecondWorkingShells()->Size(), 1);
    KyrVqShell* first = WorkingShell(manager->GetFirstWorkingShells(), 1);
    KyrVqShell* second = WorkingShell(manager->GetSecondWorkingShells(), 1);
    EXPECT_EQ(first->GetNbCellUses(), 5);
    EXPECT_EQ(second->GetNbCellUses(), 5);
    EXPECT_EQ(first->GetCellRank(PublicOf(shared_)), 0);
    EXPECT_EQ(first->GetCellRank(PublicOf(solidA_.faces[0])), 1);
    EXPECT_EQ(manager->GetChangedShells()->Size(), 2);
    // The operands are left as they were.
    EXPECT_EQ(solidA_.shells[0]->GetNbCellUses(), 6);
    EXPECT_EQ(shellB_->GetNbCellUses(), 6);

    // The record: one entry per operand, with the orientation in its shell.
    KyrSubdSharedFaceRecord* record = manager->GetRecord(PublicOf(shared_));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Size(), 2);
    KyrDomain* shell = nullptr;
    short orientation = 0, operand = 0;
    record->GetEntry(1, &shell, &orientation, &operand);
    EXPECT_EQ(shell, PublicOf(first));
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(operand, 1);
    record->GetEntry(2, &shell, &orientation, &operand);
    EXPECT_EQ(shell, PublicOf(second));
    EXPECT_EQ(orientation, -1);
    EXPECT_EQ(operand, 2);

    KyrBooleanFaceEqualityManager::Release();
    EXPECT_EQ(KyrBooleanFaceEqualityManager::GetCurrent(), nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrBooleanFaceEqualityManagerTest, OperandsSharingNothing_NothingIsHeldApart) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSharedCells()->Size(), 0);
    EXPECT_EQ(manager->GetChangedShells()->Size(), 0);
    KyrVqShell* second = WorkingShell(manager->GetSecondWorkingShells(), 1);
    EXPECT_EQ(second->GetNbCellUses(), 6);
    manager->AddSharedFacesToShell(second, KyrSubdOperationUnion);
    EXPECT_EQ(second->GetNbCellUses(), 6);
    EXPECT_EQ(manager->HasInsertedSharedFaces(), KyrSubdBooleanFalse);
    // The manager's FALSE leaves an unset intersection status unset: the driver refuses it.
    const KyrSubdBoolean combined =
        KyrSubdMultiVolume::CombineResults(KyrSubdBooleanUnset, manager->HasInsertedSharedFaces());
    EXPECT_NE(combined, KyrSubdBooleanTrue);
    EXPECT_NE(combined, KyrSubdBooleanFalse);
    KyrOrxJournalList journal;
    manager->ReportDeletedSharedFaces(&journal);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 26);
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), 0);
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face held once by each operand goes back into the first operand's working shell when the
// operation keeps it: equal orientations for an intersection or a union, opposite ones for a
// difference, never for a delta. Whatever is not put back is reported deleted.
TEST_F(KyrBooleanFaceEqualityManagerTest, TwoEntries_PutBackByOperationAndOrientation) {
  const struct {
    KyrSubdOperation operation;
    short orientation;  // of the face in B's shell (1 in A's)
    bool putBack;
  } cases[] = {
      {KyrSubdOperationIntersection, 1, true}, {KyrSubdOperationIntersection, -1, false},
      {KyrSubdOperationUnion, 1, true},        {KyrSubdOperationUnion, -1, false},
      {KyrSubdOperationDifference, 1, false},  {KyrSubdOperationDifference, -1, true},
      {KyrSubdOperationDelta, 1, false},       {KyrSubdOperationDelta, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "operation " << c.operation << ", orientation " << c.orientation);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    KyrTestBrep::Solid solid = a.MakeClosedCube();
    KyrVqFace* shared = solid.faces[5];
    KyrVqShell* shellB = b.Body()->CreateShellInContainer(1);
    shellB->AddCellImpl(shared, c.orientation);
    for (KyrVqFace* face : SecondCubeFaces(a)) shellB->AddCellImpl(face, 1);
    EncloseInBody(b.Body(), shellB);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrBooleanFaceEqualityManager* manager = Make(a.Body(), b.Body());
      ASSERT_NE(manager, nullptr);
      KyrVqShell* first = WorkingShell(manager->GetFirstWorkingShells(), 1);
      KyrVqShell* second = WorkingShell(manager->GetSecondWorkingShells(), 1);
      // Asked with the second operand's shell: the record holds it, the face goes to entry 1.
      manager->AddSharedFacesToShell(second, c.operation);
      short orientation = 0;
      EXPECT_EQ(first->GetCellRank(PublicOf(shared), &orientation) != 0, c.putBack);
      if (c.putBack) {
        EXPECT_EQ(orientation, 1);
      }
      EXPECT_EQ(second->GetCellRank(PublicOf(shared)), 0);
      EXPECT_EQ(manager->HasInsertedSharedFaces(),
                c.putBack ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      KyrOrxJournalList journal;
      manager->ReportDeletedSharedFaces(&journal);
      EXPECT_EQ(journal.IsDeleted(PublicOf(shared)), !c.putBack);
      KyrBooleanFaceEqualityManager::Release();
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face held twice by one operand and once by the other: twice by the first, it goes back into
// the second's shell for an intersection or a difference; twice by the second, into the first's
// shell for an intersection only.
TEST_F(KyrBooleanFaceEqualityManagerTest, ThreeEntries_PutBackByOperationAndSide) {
  const struct {
    bool twiceInFirst;
    KyrSubdOperation operation;
    bool putBack;
  } cases[] = {
      {true, KyrSubdOperationIntersection, true},  {true, KyrSubdOperationDifference, true},
      {true, KyrSubdOperationUnion, false},        {true, KyrSubdOperationDelta, false},
      {false, KyrSubdOperationIntersection, true}, {false, KyrSubdOperationDifference, false},
      {false, KyrSubdOperationUnion, false},       {false, KyrSubdOperationDelta, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.twiceInFirst ? "twice in the first" : "twice in the second")
                 << ", operation " << c.operation);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    KyrTestBrep::Solid two = a.MakeTwoCubes();
    KyrVqFace* shared = two.faces[5];
    KyrVqShell* single = b.Body()->CreateShellInContainer(3);
    single->AddCellImpl(shared, 1);
    b.Body()->AddDomain(PublicOf(single), 3);
    KyrVqBody* first = c.twiceInFirst ? a.Body() : b.Body();
    KyrVqBody* second = c.twiceInFirst ? b.Body() : a.Body();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrBooleanFaceEqualityManager* manager = Make(first, second);
      ASSERT_NE(manager, nullptr);
      KyrSubdSharedFaceRecord* record = manager->GetRecord(PublicOf(shared));
      ASSERT_NE(record, nullptr);
      ASSERT_EQ(record->Size(), 3);
      // The shell that takes the face back: the single one's mirror (entry 3 or entry 1).
      KyrVqShell* target = WorkingShell(
          c.twiceInFirst ? manager->GetSecondWorkingShells() : manager->GetFirstWorkingShells(), 1);
      EXPECT_EQ(target->GetNbCellUses(), 0);
      KyrListPtrKyrDomain* both =
          c.twiceInFirst ? manager->GetFirstWorkingShells() : manager->GetSecondWorkingShells();
      ASSERT_EQ(both->Size(), 2);
      manager->AddSharedFacesToShell(WorkingShell(both, 2), c.operation);
      EXPECT_EQ(target->GetCellRank(PublicOf(shared)) != 0, c.putBack);
      EXPECT_EQ(WorkingShell(both, 1)->GetCellRank(PublicOf(shared)), 0);
      EXPECT_EQ(WorkingShell(both, 2)->GetCellRank(PublicOf(shared)), 0);
      EXPECT_EQ(manager->GetInsertedSharedFaces()->Size(), c.putBack ? 1 : 0);
      KyrBooleanFaceEqualityManager::Release();
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Before its level (and outside the window of earlier hot fixes) a shared cell is never
// duplicated; from it on, only an incompatible one is. A cell that is not shared always is.
TEST_F(KyrBooleanFaceEqualityManagerTest, LocateFace_ByLevelAndIncompatibility) {
  MakeCubesSharingAFace(-1);
  const int at = KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges;
  const struct {
    const char* what;
    int level;
    bool incompatible;
    int shared;  // the answer for the shared face
  } cases[] = {
      {"below its level", at - kKyrOrxVersionLevelStep, false, 0},
      {"below its level, incompatible", at - kKyrOrxVersionLevelStep, true, 0},
      {"in the hot-fix window", at - 1, true, 1},
      {"in the hot-fix window", at - 2, false, 0},
      {"at its level", at, false, 0},
      {"at its level, incompatible", at, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      SessionLevel level(p, c.level);
      KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
      ASSERT_NE(manager, nullptr);
      if (c.incompatible) manager->GetIncompatibleCells()->Insert(PublicOf(shared_));
      EXPECT_EQ(manager->LocateFace(PublicOf(shared_)), c.shared);
      EXPECT_EQ(manager->LocateFace(PublicOf(solidA_.faces[0])), 1);
      EXPECT_EQ(manager->LocateFace(nullptr), 1);
      KyrBooleanFaceEqualityManager::Release();
    });
  }
  // A manager without tables lets everything be duplicated.
  KyrBooleanFaceEqualityManager empty;
  EXPECT_EQ(empty.LocateFace(PublicOf(shared_)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Release clears the manager: the working body leaves the factory and the session forgets it.
// Outside a session nothing is made.
TEST_F(KyrBooleanFaceEqualityManagerTest, Release_RemovesTheWorkingBodyAndForgetsTheManager) {
  MakeCubesSharingAFace(-1);
  KyrVqBody* working = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    working = manager->GetWorkingBody();
    ASSERT_NE(working, nullptr);
    working->AddRef();
    EXPECT_FALSE(working->IsBeingRemoved());
    KyrBooleanFaceEqualityManager::Release();
    EXPECT_EQ(p->_FaceEqualityManager, nullptr);
    EXPECT_TRUE(working->IsBeingRemoved());
    // A second release finds nothing.
    KyrBooleanFaceEqualityManager::Release();
  });
  if (working) working->Release();
  KyrBooleanFaceEqualityManager* out = nullptr;
  EXPECT_EQ(
      KyrBooleanFaceEqualityManager::Create(a_.Body(), b_.Body(), a_.Body()->GetAllCells(-1), &out),
      0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(KyrBooleanFaceEqualityManager::GetCurrent(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The marks on the edges of shared faces and on shared cells, and the changed shells' flags.
TEST_F(KyrBooleanFaceEqualityManagerTest, Marks_OnSharedFaceEdgesSharedCellsAndChangedShells) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    KyrAdaptiveHashTable* edges = manager->GetSharedFaceBoundaryEdges();
    ASSERT_EQ(edges->Size(), 4);
    auto edge = [&](int i) {
      return KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(edges->Get(i)));
    };
    for (short value : {short(1), short(-1), short(0), short(7)}) {
      manager->SetIsScarOnSharedFaceEdges(value);
      manager->SetReportDoneOnSharedFaceEdges(value);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edge(i)->GetIsScar(), value == 7 ? 2 : value);
        EXPECT_EQ(edge(i)->GetReportDone(), value == 7 ? 2 : value);
      }
    }
    shared_->SetTouched(true);
    manager->ResetSharedCells();
    EXPECT_FALSE(shared_->IsTouched());

    manager->FreezeChangedShells();
    manager->TouchChangedShells(1);
    for (int i = 0; i < manager->GetChangedShells()->Size(); ++i) {
      KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(
          static_cast<KyrDomain*>(manager->GetChangedShells()->Get(i)));
      EXPECT_TRUE(shell->IsFrozen());
      EXPECT_TRUE(shell->IsTouched());
    }
    // No incompatible cell: the shared face's loops are left alone; one incompatible edge of
    // the face touches them.
    std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(shared_);
    ASSERT_EQ(loops.size(), 1u);
    static_cast<KyrVqDomain*>(loops[0])->SetTouched(false);
    manager->TouchLoopsOfIncompatibleFaces(1);
    EXPECT_FALSE(static_cast<KyrVqDomain*>(loops[0])->IsTouched());
    manager->GetIncompatibleCells()->Insert(edges->Get(0));
    manager->TouchLoopsOfIncompatibleFaces(1);
    EXPECT_TRUE(static_cast<KyrVqDomain*>(loops[0])->IsTouched());
    // Without configuration the level is below that of the loops' reset: they stay touched.
    manager->ResetSharedCells();
    EXPECT_TRUE(static_cast<KyrVqDomain*>(loops[0])->IsTouched());
    KyrBooleanFaceEqualityManager::Release();
  });
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, KyrOrxVersionLevel_BFE_ResetTouchedForLoopsOfSharedFaces);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(shared_);
    static_cast<KyrVqDomain*>(loops[0])->SetTouched(true);
    shared_->SetTouched(true);
    manager->ResetSharedCells();
    EXPECT_FALSE(shared_->IsTouched());
    EXPECT_FALSE(static_cast<KyrVqDomain*>(loops[0])->IsTouched());
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// What the simplifications and the clean-up after an intersection read of the manager: its
// shared cells and shared edges.
TEST_F(KyrBooleanFaceEqualityManagerTest, SharedCellsAndEdges_AsTheirCallersReadThem) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(KyrSubdResultSimplifOwed::IsSharedCell(manager, PublicOf(shared_)));
    EXPECT_FALSE(KyrSubdResultSimplifOwed::IsSharedCell(manager, PublicOf(solidA_.faces[0])));
    KyrCellHashTable edges;
    KyrSubdResultSimplifOwed::AppendSharedEdges(manager, edges);
    EXPECT_EQ(edges.Size(), 4);
    for (int i = 0; i < edges.Size(); ++i)
      EXPECT_NE(manager->GetSharedFaceBoundaryEdges()->Locate(edges.Get(i)), nullptr);

    // The erasure of degenerate confused faces asks the session's manager for its shared
    // edges; a confused face whose loops lie on none of them stays.
    auto* confused = new KyrSubdConfusedFace(KyrTestBrep::PlaneOf(solidA_.faces[0]));
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(confused);
    KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(occurrences);
    EXPECT_EQ(occurrences.GetCount(), 1);
    occurrences.Remove(confused);
    delete confused;
    EXPECT_EQ(p->_FaceEqualityManager, manager);
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A duplication that copied nothing leaves the tables as they were (the shared faces, their
// boundary edges and the shared vertices are sorted again); no duplicator is a null report.
TEST_F(KyrBooleanFaceEqualityManagerTest, FollowDuplication_SortsTheSharedCellsAgain) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrBooleanFaceEqualityManager* manager = MakeWithTheSharedFaceInserted();
    ASSERT_NE(manager, nullptr);
    KyrVqSmartBodyDuplicator duplicator(&factory_, a_.Body(), a_.Body(),
                                        static_cast<KyrOrxJournalList*>(nullptr));
    manager->FollowDuplication(&duplicator);
    EXPECT_EQ(manager->GetSharedCells()->Size(), 9);
    EXPECT_EQ(manager->GetSharedFaces()->Size(), 1);
    EXPECT_EQ(manager->GetSharedEdges()->Size(), 4);
    EXPECT_EQ(manager->GetSharedVertices()->Size(), 4);
    EXPECT_EQ(manager->GetSharedFaceBoundaryEdges()->Size(), 4);
    EXPECT_NE(manager->GetInsertedSharedFaces()->Locate(PublicOf(shared_)), nullptr);
    ASSERT_NE(manager->GetRecord(PublicOf(shared_)), nullptr);
    EXPECT_EQ(manager->GetRecord(PublicOf(shared_))->Size(), 2);
    const long reports = KyrOrxnullHooks::Count();
    manager->FollowDuplication(nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count() - reports, 1);
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The repair after the intersection on operands that nothing intersected yet, with intersection
// vertices holding a confusion limit put on the edge curves of the first `limited` shared edges.
// Such an edge is incompatible, with its two end vertices; the others stay compatible and may not
// be duplicated. With nothing confused with the shared edges and no twin at the shared vertices
// the repair then runs through, with or without the shared vertices in the manager's table, and
// marks the edges of the shared faces reported.
struct RepairRow {
  const char* name;
  int limited;         // the shared edges given a limit, from the first
  bool verticesAside;  // the shared vertices taken out of the manager's table
  int incompatible;    // the incompatible cells expected
};
void PrintTo(const RepairRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanFaceEqualityManagerRepairTest : public KyrBooleanFaceEqualityManagerTest,
                                                public ::testing::WithParamInterface<RepairRow> {};

TEST_P(KyrBooleanFaceEqualityManagerRepairTest, RepairAfterIntersection_IncompatibleEdgesAtLimits) {
  const RepairRow& row = GetParam();
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, kKyrOrxCurrentVersionLevel);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetSharedEdges()->Size(), 4);
    KyrSubdIntersectionVertex vertices[4];
    KyrSubdConfusionLimitVertex limits[4];
    KyrSubdEdge* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < row.limited; ++i) {
      KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(
          static_cast<KyrCell*>(manager->GetSharedEdges()->Get(i)));
      for (int k = 0; k < model->GetSubdEdgesCount() && !curves[i]; ++k)
        if (model->GetSubdEdges()[k]->CastToEdgeCurve()) curves[i] = model->GetSubdEdges()[k];
      ASSERT_NE(curves[i], nullptr);
      limits[i].SetOriVsEdge(KyrSubdBooleanTrue);  // a start limit, as corner 0 wants
      vertices[i].SetConfusionLimit(0, &limits[i]);
      curves[i]->LinkLowerDimContent(&vertices[i], 0);
    }
    if (row.verticesAside) manager->GetSharedVertices()->RemoveAll();
    KyrAdaptiveHashTable* boundary = manager->GetSharedFaceBoundaryEdges();
    for (int i = 0; i < boundary->Size(); ++i)
      KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(boundary->Get(i)))
          ->SetReportDone(0);
    KyrSubdArrayOccurenceP occurrences;
    EXPECT_EQ(
        OwedMemberMetBy([&] { manager->RepairAfterIntersection(occurrences, nullptr, nullptr); }),
        "");
    for (int i = 0; i < row.limited; ++i) {
      curves[i]->UnlinkLowerDimContent(&vertices[i], 0);
      vertices[i].UnlinkConfusionLimit(0);
    }
    EXPECT_EQ(manager->GetIncompatibleCells()->Size(), row.incompatible);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      auto* sharedEdge = static_cast<KyrCell*>(manager->GetSharedEdges()->Get(i));
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      KyrOrxTopologyImpl::GetImplementVqEdge(sharedEdge)->GetVerticesImpl(&start, &end);
      const bool limited = i < row.limited;
      EXPECT_EQ(manager->GetIncompatibleCells()->Locate(sharedEdge) != nullptr, limited);
      if (limited) {
        EXPECT_NE(manager->GetIncompatibleCells()->Locate(start->GetInterface()), nullptr);
        EXPECT_NE(manager->GetIncompatibleCells()->Locate(end->GetInterface()), nullptr);
      }
      EXPECT_EQ(manager->LocateFace(sharedEdge), limited ? 1 : 0);
    }
    for (int i = 0; i < boundary->Size(); ++i)
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(static_cast<KyrCell*>(boundary->Get(i)))
                    ->GetReportDone(),
                1);
    KyrBooleanFaceEqualityManager::Release();
  });
}

INSTANTIATE_TEST_SUITE_P(LimitsOnTheSharedEdges, KyrBooleanFaceEqualityManagerRepairTest,
                         ::testing::Values(RepairRow{"NothingOnTheEdges", 0, false, 0},
                                           RepairRow{"ALimitOnOneEdge", 1, false, 3},
                                           RepairRow{"ALimitOnEveryEdge", 4, false, 8},
                                           RepairRow{"EveryEdgeIncompatibleNoSharedVertex", 4, true,
                                                     8}),
                         [](const auto& info) { return std::string(info.param.name); });

// An intersection edge confused with the edge curve of a shared edge but not made on that edge is
// an intersection of an operand with itself: the repair destroys it and takes it out of the
// occurrences, and the shared edge stays compatible; the repair runs through.
TEST_F(KyrBooleanFaceEqualityManagerTest, RepairAfterIntersection_DestroysAutoIntersections) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    // Below the check of intersection vertices on their cells.
    ASSERT_LT(KyrOrxVersionLevel_BFE_DetectAutoIntersections,
              KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers);
    SessionLevel level(p, KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers - 1);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    auto* sharedEdge = static_cast<KyrCell*>(manager->GetSharedEdges()->Get(0));
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(sharedEdge);
    KyrSubdEdge* curve = nullptr;
    for (int k = 0; k < model->GetSubdEdgesCount() && !curve; ++k)
      if (model->GetSubdEdges()[k]->CastToEdgeCurve()) curve = model->GetSubdEdges()[k];
    ASSERT_NE(curve, nullptr);
    auto* inter = new KyrSubdIntersectionEdge();
    curve->SetConfusedEdge(inter);
    inter->SetConfusedEdge(curve);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(inter);
    occurrences.Add(curve);
    EXPECT_EQ(
        OwedMemberMetBy([&] { manager->RepairAfterIntersection(occurrences, nullptr, nullptr); }),
        "");
    ASSERT_EQ(occurrences.GetCount(), 1);
    EXPECT_EQ(occurrences[0], curve);
    EXPECT_EQ(curve->GetConfusedEdge(), nullptr);
    EXPECT_EQ(manager->GetIncompatibleCells()->Size(), 0);
    EXPECT_EQ(manager->LocateFace(sharedEdge), 0);
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The first edge curve among the engine edges of `edge`, null when none.
KyrSubdEdge* FirstEdgeCurve(KyrVqEdge* edge) {
  for (int k = 0; k < edge->GetSubdEdgesCount(); ++k)
    if (edge->GetSubdEdges()[k]->CastToEdgeCurve()) return edge->GetSubdEdges()[k];
  return nullptr;
}

// A garbage collector for the running session, as the intersection stage installs one around
// the repair, so that what the repair destroys stays readable as dead until the end.
class SessionCollector {
 public:
  explicit SessionCollector(KyrSubdParameters* parameters) : parameters_(parameters) {
    parameters_->_GarbageCollector = &collector_;
  }
  ~SessionCollector() { parameters_->_GarbageCollector = nullptr; }

 private:
  KyrSubdParameters* parameters_;
  KyrSubdGarbageCollector collector_;
};

// The repair's first step reads, for every intersection vertex of the model vertices its
// occurrences concern, the cell the vertex stands on from its container and container dimension:
// a vertex on an edge of A away from the shared face, recorded in that edge, is where its data
// say and stays there; one whose recorded dimension names a face while it lies in the edge is the
// internal error, from the level of that step on only.
struct CellCheckRow {
  const char* name;
  int level;
  int recordedDimension;
  bool raises;
};
void PrintTo(const CellCheckRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanFaceEqualityManagerCellCheckTest
    : public KyrBooleanFaceEqualityManagerTest,
      public ::testing::WithParamInterface<CellCheckRow> {};

TEST_P(KyrBooleanFaceEqualityManagerCellCheckTest, RepairAfterIntersection_VerticesOnTheirCells) {
  const CellCheckRow& row = GetParam();
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, row.level);
    SessionCollector collector(p);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    KyrSubdEdge* curve = FirstEdgeCurve(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
    ASSERT_NE(curve, nullptr);
    KyrVqVertex* model = b_.Vertex(KyrMathPoint(0, 0.5, 0));
    auto* vertex = new KyrSubdIntersectionVertex();
    model->LinkOccurence(vertex);
    curve->LinkLowerDimContent(vertex, 0);
    vertex->StoreContainerDimension(row.recordedDimension);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(vertex);
    ForgetOwedMembersMet();
    bool raised = false;
    try {
      manager->RepairAfterIntersection(occurrences, nullptr, nullptr);
    } catch (const KyrSubdInternalError&) {
      raised = true;
    }
    EXPECT_EQ(raised, row.raises);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_TRUE(KyrSubdOccurence::IsLive(vertex));
    EXPECT_EQ(vertex->GetContainer(), curve);
    EXPECT_EQ(occurrences.GetCount(), 1);
    vertex->StoreContainerDimension(1);
    curve->UnlinkLowerDimContent(vertex, 0);
    KyrBooleanFaceEqualityManager::Release();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Records, KyrBooleanFaceEqualityManagerCellCheckTest,
    ::testing::Values(CellCheckRow{"OnItsContainer", kKyrOrxCurrentVersionLevel, 1, false},
                      CellCheckRow{"RecordsDisagree", kKyrOrxCurrentVersionLevel, 2, true},
                      CellCheckRow{"RecordsDisagreeBelowTheCheck",
                                   KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers - 1, 2,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the repair finds along a compatible shared edge E, once the auto-intersections are gone.
// An intersection vertex on E's edge curve without edge link or corner limit is a meeting of an
// operand with itself: it leaves the occurrences and dies; one with an edge link stays. A
// confused edge on E's curve standing for an intersection edge with a confusion limit made on
// another model edge: that edge on another curve makes E incompatible, with its two ends (so
// that E may be duplicated); on E's own curve its engine edges move to E, which stays whole. The
// same intersection edge without a limit leaves E as it is.
enum class AlongEdge {
  kFreeVertex,
  kLinkedVertex,
  kLimitedEdgeOnAnotherCurve,
  kLimitedEdgeOnItsCurve,
  kUnlimitedEdgeOnItsCurve
};
struct SharedEdgeRepairRow {
  const char* name;
  AlongEdge layout;
  bool kept;           // the vertex or intersection edge is still live and listed afterwards
  int incompatible;    // the incompatible cells expected
  bool movedToShared;  // the intersection edge now stands for the shared edge
};
void PrintTo(const SharedEdgeRepairRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanFaceEqualityManagerSharedEdgeRepairTest
    : public KyrBooleanFaceEqualityManagerTest,
      public ::testing::WithParamInterface<SharedEdgeRepairRow> {};

TEST_P(KyrBooleanFaceEqualityManagerSharedEdgeRepairTest,
       RepairAfterIntersection_AlongASharedEdge) {
  const SharedEdgeRepairRow& row = GetParam();
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, kKyrOrxCurrentVersionLevel);
    SessionCollector collector(p);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    auto* sharedEdge = static_cast<KyrCell*>(manager->GetSharedEdges()->Get(0));
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(sharedEdge);
    KyrSubdEdge* curve = FirstEdgeCurve(model);
    ASSERT_NE(curve, nullptr);
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdOccurence* watched = nullptr;
    KyrSubdIntersectionEdge* inter = nullptr;
    KyrSubdConfusedEdge* confused = nullptr;
    auto* bounding = new KyrSubdBoundingVertex();
    if (row.layout == AlongEdge::kFreeVertex || row.layout == AlongEdge::kLinkedVertex) {
      auto* vertex = new KyrSubdIntersectionVertex();
      curve->LinkLowerDimContent(vertex, 0);
      if (row.layout == AlongEdge::kLinkedVertex) vertex->SetBoundingLink(1, bounding);
      watched = vertex;
    } else {
      // The other model edge: a fresh edge on the shared edge's own curve, or an edge of A away
      // from the shared face.
      KyrVqEdge* other = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
      if (row.layout != AlongEdge::kLimitedEdgeOnAnotherCurve) {
        other = a_.Body()->CreateEdgeInContainer();
        other->SetCurve(model->GetCurve(), 1);
      }
      inter = new KyrSubdIntersectionEdge();
      other->LinkOccurence(inter);
      if (row.layout != AlongEdge::kUnlimitedEdgeOnItsCurve)
        inter->LinkConfusionLimit(0, new KyrSubdConfusionLimitEdge());
      confused = new KyrSubdConfusedEdge();
      confused->SetFlattenedIE(inter);
      curve->SetConfusedEdge(confused);
      confused->SetConfusedEdge(curve);
      watched = inter;
    }
    occurrences.Add(watched);
    EXPECT_EQ(
        OwedMemberMetBy([&] { manager->RepairAfterIntersection(occurrences, nullptr, nullptr); }),
        "");
    EXPECT_EQ(KyrSubdOccurence::IsLive(watched), row.kept);
    EXPECT_EQ(occurrences.GetCount(), row.kept ? 1 : 0);
    EXPECT_EQ(manager->GetIncompatibleCells()->Size(), row.incompatible);
    EXPECT_EQ(manager->LocateFace(sharedEdge), row.incompatible ? 1 : 0);
    if (inter) {
      EXPECT_EQ(inter->GetVqEdge() == model, row.movedToShared);
      EXPECT_EQ(model->GetSubdEdges().Find(inter) >= 0, row.movedToShared);
      curve->SetConfusedEdge(nullptr);
      confused->SetConfusedEdge(nullptr);
      confused->SetFlattenedIE(nullptr);
    }
    if (KyrSubdIntersectionVertex* vertex = watched->CastToIntersectionVertex()) {
      if (KyrSubdOccurence::IsLive(vertex)) {
        vertex->ClearBoundingLink(1);
        curve->UnlinkLowerDimContent(vertex, 0);
      }
    }
    KyrBooleanFaceEqualityManager::Release();
  });
}

INSTANTIATE_TEST_SUITE_P(
    MetAlongTheEdge, KyrBooleanFaceEqualityManagerSharedEdgeRepairTest,
    ::testing::Values(SharedEdgeRepairRow{"FreeVertex", AlongEdge::kFreeVertex, false, 0, false},
                      SharedEdgeRepairRow{"LinkedVertex", AlongEdge::kLinkedVertex, true, 0, false},
                      SharedEdgeRepairRow{"LimitedEdgeOnAnotherCurve",
                                          AlongEdge::kLimitedEdgeOnAnotherCurve, true, 3, false},
                      SharedEdgeRepairRow{"LimitedEdgeOnItsCurve",
                                          AlongEdge::kLimitedEdgeOnItsCurve, true, 0, true},
                      SharedEdgeRepairRow{"UnlimitedEdgeOnItsCurve",
                                          AlongEdge::kUnlimitedEdgeOnItsCurve, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the repair finds among the twins of the bounding vertices of a shared vertex S: the
// intersection vertex a bounding vertex of S holds as its meeting. One without edge link or
// corner limit dies. One linked to the end of an intersection edge made on a model edge ending
// at S stands on S: its own model vertex is merged with S. One whose intersection edge lies on a
// model edge away from S makes S incompatible and is not merged; from the level of adjacent
// incompatible edges on, and inside the window of hot-fix levels just below it, so are the four
// edges S bounds (the three of A and B's own edge at that corner, B sharing the two of A's face),
// below the window S alone.
enum class AtVertex { kFree, kOnAnEdgeThroughIt, kOnAnEdgeAway };
struct SharedVertexRepairRow {
  const char* name;
  AtVertex layout;
  int level;
  bool kept;         // the intersection vertex is still live
  bool merged;       // its model vertex is the shared vertex afterwards
  int incompatible;  // the incompatible cells expected
};
void PrintTo(const SharedVertexRepairRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanFaceEqualityManagerSharedVertexRepairTest
    : public KyrBooleanFaceEqualityManagerTest,
      public ::testing::WithParamInterface<SharedVertexRepairRow> {};

TEST_P(KyrBooleanFaceEqualityManagerSharedVertexRepairTest,
       RepairAfterIntersection_AtASharedVertex) {
  const SharedVertexRepairRow& row = GetParam();
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, row.level);
    SessionCollector collector(p);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    // The shared vertex at (1, 0, 0) and a bounding vertex of it.
    KyrVqVertex* shared = a_.Vertex(KyrMathPoint(1, 0, 0));
    ASSERT_NE(manager->GetSharedVertices()->Locate(shared->GetInterface()), nullptr);
    KyrSubdBoundingVertex* bounding = nullptr;
    for (int k = 0; k < shared->GetSubdVerticesCount() && !bounding; ++k)
      bounding = shared->GetSubdVertices()[k]->CastToBoundingVertex();
    ASSERT_NE(bounding, nullptr);
    bounding->CreateTwinData();
    // The intersection vertex met there, of a model vertex of its own at the same point.
    KyrVqVertex* own = b_.Vertex(KyrMathPoint(1, 0, 0));
    ASSERT_NE(own, shared);
    auto* vertex = new KyrSubdIntersectionVertex();
    own->LinkOccurence(vertex);
    bounding->GetTwinData()->SetInter(vertex);
    KyrSubdIntersectionEdge* inter = nullptr;
    if (row.layout != AtVertex::kFree) {
      KyrVqEdge* carrier = row.layout == AtVertex::kOnAnEdgeThroughIt
                               ? a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))
                               : a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
      inter = new KyrSubdIntersectionEdge();
      carrier->LinkOccurence(inter);
      auto* end = new KyrSubdBoundingVertex();
      inter->LinkEnd(end);
      vertex->SetBoundingLink(1, end);
    }
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(vertex);
    EXPECT_EQ(
        OwedMemberMetBy([&] { manager->RepairAfterIntersection(occurrences, nullptr, nullptr); }),
        "");
    EXPECT_EQ(KyrSubdOccurence::IsLive(vertex), row.kept);
    EXPECT_EQ(occurrences.GetCount(), row.kept ? 1 : 0);
    if (row.kept) {
      EXPECT_EQ(vertex->GetVqVertex() == shared, row.merged);
    }
    EXPECT_EQ(manager->GetIncompatibleCells()->Size(), row.incompatible);
    EXPECT_EQ(manager->GetIncompatibleCells()->Locate(shared->GetInterface()) != nullptr,
              row.incompatible > 0);
    bounding->GetTwinData()->SetInter(nullptr);
    if (inter) inter->GetVqEdge()->RemoveOccurence(inter, 0);
    KyrBooleanFaceEqualityManager::Release();
  });
}

INSTANTIATE_TEST_SUITE_P(
    MetAtTheVertex, KyrBooleanFaceEqualityManagerSharedVertexRepairTest,
    ::testing::Values(
        SharedVertexRepairRow{"FreeTwin", AtVertex::kFree, kKyrOrxCurrentVersionLevel, false, false,
                              0},
        SharedVertexRepairRow{"TwinOnAnEdgeThroughIt", AtVertex::kOnAnEdgeThroughIt,
                              kKyrOrxCurrentVersionLevel, true, true, 0},
        SharedVertexRepairRow{"TwinOnAnEdgeAway", AtVertex::kOnAnEdgeAway,
                              kKyrOrxCurrentVersionLevel, true, false, 5},
        SharedVertexRepairRow{"TwinOnAnEdgeAwayInTheHotFixWindow", AtVertex::kOnAnEdgeAway,
                              KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges - 1, true,
                              false, 5},
        SharedVertexRepairRow{"TwinOnAnEdgeAwayBelowTheWindow", AtVertex::kOnAnEdgeAway,
                              KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges - 3, true,
                              false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The skins of the inserted shared faces are kept, but for the faces of the fast-run table; an
// inserted face without skin is the internal error. The keep is the skin's position as well, so
// that the positioning against the other operand and the classification that follow leave it:
// a shared face lies on the other operand's boundary, where that operand's working shell lacks
// the face, and a point of it would be placed against an open shell.
TEST_F(KyrBooleanFaceEqualityManagerTest, KeepInsertedSharedFaces_KeepsTheirSkins) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrBooleanFaceEqualityManager* manager = MakeWithTheSharedFaceInserted();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(shared_->GetSubdFace(), nullptr);
    EXPECT_THROW(manager->KeepInsertedSharedFaces(nullptr), KyrSubdInternalError);

    auto* skin = new KyrSubdIntersectionSkin();
    skin->AddBoundingFace(shared_->GetSubdFace(), KyrSubdBooleanTrue);
    skin->SetPosition(KyrSubdPositionOut);
    skin->SetAction(KyrSubdPositionRemove);
    KyrAdaptiveHashTable fastRun;
    fastRun.Insert(PublicOf(shared_));
    manager->KeepInsertedSharedFaces(&fastRun);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
    EXPECT_EQ(skin->GetPosition(), KyrSubdPositionOut);
    EXPECT_EQ(skin->GetAction(), KyrSubdPositionRemove);
    manager->KeepInsertedSharedFaces(nullptr);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
    EXPECT_EQ(skin->GetPosition(), KyrSubdPositionKeep);
    EXPECT_EQ(skin->GetAction(), KyrSubdPositionKeep);
    // Against a multi-volume without volumes an open skin would come out OUT, and a lone OUT
    // face of a difference is removed.
    KyrSubdMultiVolume other;
    EXPECT_EQ(skin->PositionVsMultiVolume(&other), KyrSubdPositionKeep);
    skin->ClassifySkin(KyrSubdOperationDifference, nullptr, KyrSubdBooleanTrue, nullptr, 0);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
    EXPECT_EQ(skin->GetAction(), KyrSubdPositionKeep);

    shared_->GetSubdFace()->SetShared(nullptr);
    skin->GetSharedFaces().Reset();
    delete skin;
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face of the second operand that holds a loop of the first is replaced in the working body by
// its clone (made with that loop), which is frozen and journalled as the face's modification.
TEST_F(KyrBooleanFaceEqualityManagerTest, SecondOperandFaceWithAFirstOperandLoop_IsCloned) {
  KyrVqFace* face = MakeSecondFaceHoldingAFirstLoop();
  ASSERT_NE(face, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, KyrOrxVersionLevel_BFE_UpdateHTableAllCells);
    KyrOrxJournalList journal;
    p->_Journal = &journal;
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    p->_Journal = nullptr;
    ASSERT_NE(manager, nullptr);
    KyrVqShell* second = WorkingShell(manager->GetSecondWorkingShells(), 1);
    ASSERT_EQ(second->GetNbCellUses(), 1);
    KyrVqCell* clone = second->GetCellImpl(1);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, face);
    EXPECT_TRUE(clone->IsFrozen());
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 23);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetFirstObjs()[1], static_cast<KyrIOrxObject*>(PublicOf(face)));
    EXPECT_EQ(items[0]->GetLastObjs()[1], static_cast<KyrIOrxObject*>(PublicOf(clone)));
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a fast-run context in the session, the analysis of the second operand learns that the clone
// stands for the face; the first operand's analysis learns nothing.
TEST_F(KyrBooleanFaceEqualityManagerTest, CloneOfASecondOperandFace_ToldToTheFastRunContext) {
  KyrVqFace* face = MakeSecondFaceHoldingAFirstLoop();
  ASSERT_NE(face, nullptr);
  struct Release {
    void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
  };
  std::unique_ptr<KyrSubdContextForFastRunExt, Release> context(new KyrSubdContextForFastRunExt());
  for (KyrVqBody* body : {a_.Body(), b_.Body()}) {
    KyrBody* input = static_cast<KyrBody*>(body->GetInterface());
    context->AddInput(input, input);
  }
  context->ComputeMultiPAD(2, 1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, KyrOrxVersionLevel_BFE_UpdateHTableAllCells);
    p->_ContextForFastRun = context.get();
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    p->_ContextForFastRun = nullptr;
    ASSERT_NE(manager, nullptr);
    KyrVqCell* clone = WorkingShell(manager->GetSecondWorkingShells(), 1)->GetCellImpl(1);
    ASSERT_NE(clone, face);
    EXPECT_EQ(context->GetDuplicatedInputObjectsWithAssoc(1), nullptr);
    KyrOrxHashTableWithAssoc* duplicated = context->GetDuplicatedInputObjectsWithAssoc(2);
    ASSERT_NE(duplicated, nullptr);
    EXPECT_EQ(duplicated->LocateAssoc(PublicOf(face)), static_cast<void*>(PublicOf(clone)));
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The engine asks the session's manager before it copies a frozen edge that an uncut edge curve
// keeps whole: a shared edge stays (the manager keeps it whole), any other is copied.
TEST_F(KyrBooleanFaceEqualityManagerTest, FrozenEdgeCopy_SharedEdgeKeptWhole) {
  MakeCubesSharingAFace(-1);
  const struct {
    const char* what;
    KyrMathPoint from, to;
    bool copied;
  } cases[] = {
      {"shared edge", KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0), false},
      {"edge of the first operand only", KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyrVqEdge* model = a_.Edge(c.from, c.to);
    ASSERT_GT(model->GetSubdEdgesCount(), 0);
    KyrSubdEdgeCurve* curve = model->GetSubdEdges()[0]->CastToEdgeCurve();
    ASSERT_NE(curve, nullptr);
    model->SetStateBits(KyrOrxObject::kFrozen1);
    model->GetInterface()->AddRef();
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = a_.Body();
      KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
      ASSERT_NE(manager, nullptr);
      EXPECT_EQ(manager->LocateFace(PublicOf(model)), c.copied ? 1 : 0);
      curve->DuplicateClassIfNecessary();
      KyrBooleanFaceEqualityManager::Release();
    });
    EXPECT_EQ(curve->GetVqEdge() != model, c.copied);
    model->GetInterface()->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The activation in kept-object mode makes the manager over the operands instead of a duplicate
// of the first: the first body stays, the holder and the session hold the manager.
TEST_F(KyrBooleanFaceEqualityManagerTest, ActivationWithAHolder_MakesTheManager) {
  MakeCubesSharingAFace(-1);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopBooleanOperator op(&factory_, &data, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    KyrBody* first = a_.BodyItf();
    KyrVqBody* v1 = a_.Body();
    KyrBooleanFaceEqualityManager* holder = nullptr;
    EXPECT_EQ(KyrTopOperator_ActivateBodies(&op, first, v1, b_.Body(), &journal, 0, 0, 0, nullptr,
                                            nullptr, nullptr, nullptr, &holder, 0),
              1);
    EXPECT_EQ(first, a_.BodyItf());
    EXPECT_EQ(v1, a_.Body());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(p->_FaceEqualityManager, holder);
    EXPECT_EQ(holder->GetSharedFaces()->Size(), 1);
    EXPECT_NE(holder->GetSharedFaces()->Locate(PublicOf(shared_)), nullptr);
    KyrBooleanFaceEqualityManager::Release();
  });
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The shared edges of a shell: those one of whose engine edges lies on a face of an intersection
// skin whose face surface names the shell on one of its sides, into the array and the table.
TEST_F(KyrBooleanFaceEqualityManagerTest, CollectSharedEdgesOfShell_ThroughSkinnedFaces) {
  MakeCubesSharingAFace(-1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    KyrVqShell* shell = WorkingShell(manager->GetFirstWorkingShells(), 1);
    KyrSubdArrayVqEdgeP edges(2);
    KyrCellHashTable cells;
    // No skin yet: nothing.
    manager->CollectSharedEdgesOfShell(shell, &edges, &cells);
    EXPECT_EQ(edges.GetCount(), 0);
    EXPECT_EQ(cells.Size(), 0);

    // The face of the first engine edge of a shared edge gets a skin.
    auto* sharedEdge = static_cast<KyrCell*>(manager->GetSharedEdges()->Get(0));
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(sharedEdge);
    ASSERT_GT(model->GetSubdEdgesCount(), 0);
    KyrSubdBoundingEdge* bounding = model->GetSubdEdges()[0]->CastToBoundingEdge();
    ASSERT_NE(bounding, nullptr);
    KyrSubdBoundingFace* engine = bounding->RetrieveFace();
    ASSERT_NE(engine, nullptr);
    auto* skin = new KyrSubdIntersectionSkin();
    skin->AddBoundingFace(engine, KyrSubdBooleanTrue);
    // The face names the working shell that holds it; the other operand's working shell is not
    // named and gets nothing.
    KyrVqShell* second = WorkingShell(manager->GetSecondWorkingShells(), 1);
    KyrVqShell* named =
        engine->GetLeftShell() == shell || engine->GetRightShell() == shell ? shell : second;
    KyrVqShell* other = named == shell ? second : shell;
    ASSERT_TRUE(engine->GetLeftShell() == named || engine->GetRightShell() == named);
    ASSERT_FALSE(engine->GetLeftShell() == other || engine->GetRightShell() == other);
    manager->CollectSharedEdgesOfShell(other, &edges, &cells);
    EXPECT_EQ(edges.GetCount(), 0);
    EXPECT_EQ(cells.Size(), 0);
    manager->CollectSharedEdgesOfShell(named, &edges, nullptr);
    manager->CollectSharedEdgesOfShell(named, nullptr, &cells);
    ASSERT_GE(edges.GetCount(), 1);
    EXPECT_EQ(edges[0], model);
    EXPECT_NE(cells.Locate(sharedEdge), nullptr);
    for (int i = 0; i < cells.Size(); ++i)
      EXPECT_NE(manager->GetSharedEdges()->Locate(cells.Get(i)), nullptr);

    engine->SetShared(nullptr);
    skin->GetSharedFaces().Reset();
    delete skin;
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The body builder's clean-up of the multi-volumes removes the working body of the session's
// manager; the manager itself stays until its release.
TEST_F(KyrBooleanFaceEqualityManagerTest, BuilderCleanUp_RemovesTheWorkingBody) {
  MakeCubesSharingAFace(-1);
  KyrTestBrep result(factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    SessionLevel level(p, 0);
    KyrBooleanFaceEqualityManager* manager = Make(a_.Body(), b_.Body());
    ASSERT_NE(manager, nullptr);
    KyrVqBody* working = manager->GetWorkingBody();
    ASSERT_NE(working, nullptr);
    working->AddRef();
    KyrListPtrKyrBody bodies;
    KyrSubdBodyBuilder builder(&factory_, nullptr, result.Body(), nullptr, nullptr, bodies, 1,
                               nullptr);
    builder.CleanMultiVolumes();
    EXPECT_EQ(manager->GetWorkingBody(), nullptr);
    EXPECT_TRUE(working->IsBeingRemoved());
    EXPECT_EQ(KyrBooleanFaceEqualityManager::GetCurrent(), manager);
    working->Release();
    KyrBooleanFaceEqualityManager::Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
