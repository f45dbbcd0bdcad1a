// The multi-volume stages in a session holding a face equality manager: two cubes whose shells
// hold the very same face object, the multi-volumes filled with the manager's working domains as
// the boolean fills them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

KyrDomain* PublicOf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

class KyrSubdMultiVolumeSharedFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    MakeCubesSharingAFace();
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  // A = the unit cube; B = the cube [1,2]x[0,1]x[0,1] whose shell holds A's face x = 1, reversed,
  // and five faces of its own made on A's vertices and edges.
  void MakeCubesSharingAFace() {
    solidA_ = a_.MakeClosedCube();
    KyrVqShell* shell = b_.Body()->CreateShellInContainer(1);
    shell->AddCellImpl(solidA_.faces[5], -1);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
    const KyrMathPoint lo(1, 0, 0);
    const struct {
      KyrMathVector offset, u, v;
    } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
    for (const auto& f : kFaces)
      shell->AddCellImpl(a_.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                         1);
    KyrVqLump* lump = b_.Body()->CreateLumpInContainer();
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(b_.Body()->CreateVolume());
    volume->AddDomain(PublicOf(shell), 1);
    lump->AddCellImpl(volume, 1);
    b_.Body()->AddDomain(PublicOf(lump), 3);
  }

  // The model edges bounding A's face `index` (the shared face x = 1 is face 5, x = 0 face 4).
  std::vector<KyrVqEdge*> EdgesOfFace(int index) const {
    KyrListPtrKyrCell cells;
    solidA_.faces[index]->GetAllCells(cells, 1);
    std::vector<KyrVqEdge*> edges;
    for (int i = 1; i <= cells.Size(); ++i)
      edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge(cells[i]));
    return edges;
  }

  // What the multi-volumes hold: the manager's working domains, as the boolean fills them, or
  // two boxes apart in bodies of their own.
  enum class Fill { WorkingDomains, BoxesApart };

  // `work` in a union session of the level `level_` that made the manager over A and B; with
  // `held` false the session's pointer is set aside for `work` (a session without manager).
  // The manager is released at the end.
  template <class Work>
  void Run(Fill fill, bool held, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      auto* configuration =
          level_ < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level_);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = a_.Body();
      KyrBooleanFaceEqualityManager* manager = nullptr;
      ASSERT_EQ(KyrBooleanFaceEqualityManager::Create(a_.Body(), b_.Body(),
                                                      a_.Body()->GetAllCells(-1), &manager),
                1);
      ASSERT_EQ(manager->GetSharedFaceBoundaryEdges()->Size(), 4);
      KyrVqBody* working = manager->GetWorkingBody();
      if (fill == Fill::WorkingDomains) {
        mvA_.ExtractVolumesAndAddItToThis(manager->GetFirstWorkingDomains(), working);
        mvB_.ExtractVolumesAndAddItToThis(manager->GetSecondWorkingDomains(), working);
      } else {
        c_.MakeClosedBox({5, 5, 5}, {6, 6, 6});
        d_.MakeClosedBox({8, 8, 8}, {9, 9, 9});
        mvA_.FillWithBody(c_.Body());
        mvB_.FillWithBody(d_.Body());
      }
      if (!held) parameters->_FaceEqualityManager = nullptr;
      work();
      parameters->_FaceEqualityManager = manager;
      parameters->_ContainerBody = nullptr;
      for (KyrVqBody* body : {a_.Body(), b_.Body(), c_.Body(), d_.Body(), working})
        KyrSubdBooleanOperators::CancelCompositesOfBody(body);
      KyrBooleanFaceEqualityManager::Release();
    });
  }

  // Writes `value` into the report-done and is-scar fields of `edges`.
  static void Mark(const std::vector<KyrVqEdge*>& edges, short value) {
    for (KyrVqEdge* edge : edges) {
      edge->SetReportDone(value);
      edge->SetIsScar(value);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTestBrep d_{factory_};
  KyrTestBrep::Solid solidA_;
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
  int level_ = -1;  // the general level of the session, -1 for the newest
};

// Whether the session holds the manager (true) or not (false).
class KyrSubdMultiVolumeSharedFaceRowTest : public KyrSubdMultiVolumeSharedFaceTest,
                                            public ::testing::WithParamInterface<bool> {};

// The mutual disconnection marks the edges of the shared face scars before it disconnects, and
// no other edge; without the manager in the session those edges keep their state.
TEST_P(KyrSubdMultiVolumeSharedFaceRowTest, MutualDisconnect_MarksTheSharedFaceEdgesScars) {
  const bool held = GetParam();
  Run(Fill::WorkingDomains, held, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    const std::vector<KyrVqEdge*> away = EdgesOfFace(4);
    ASSERT_EQ(shared.size(), 4u);
    Mark(shared, -1);
    Mark(away, -1);
    EXPECT_EQ(OwedMemberMetBy([&] { mvA_.MutualDisconnectShells(&mvB_); }), "");
    for (KyrVqEdge* edge : shared) EXPECT_EQ(edge->GetIsScar(), held ? 1 : -1);
    for (KyrVqEdge* edge : away) EXPECT_EQ(edge->GetIsScar(), -1);
  });
}

// The repair after the intersection owes its gathering and moves for every shared edge still
// compatible, and those for every shared vertex; it stops at the first of these markers.
constexpr const char* kRepairSharedEdgeWork =
    "KyrBooleanFaceEqualityManager::RepairAfterIntersection (steps 4, 7: edges confused with a "
    "shared edge)";

// The intersection stage hands the manager its occurrences. On multi-volumes apart nothing is
// intersected, yet the manager's four shared edges are still compatible, so its repair stops at
// the work owed for them: the stage goes no further and the edges keep their marks. Without the
// manager in the session the stage runs through and the edges keep their state too.
TEST_P(KyrSubdMultiVolumeSharedFaceRowTest,
       IntersectionStage_OnBoxesApart_StopsOnlyWithTheManager) {
  const bool held = GetParam();
  Run(Fill::BoxesApart, held, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(RunStopOf([&] { answer = mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              held ? kRepairSharedEdgeWork : "");
    if (!held) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
    }
    for (KyrVqEdge* edge : shared) {
      EXPECT_EQ(edge->GetReportDone(), 0);
      EXPECT_EQ(edge->GetIsScar(), 0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(ManagerHeldOrNot, KyrSubdMultiVolumeSharedFaceRowTest, ::testing::Bool());

// Before it marks the volumes touched, the stage takes back the report-done mark that the repair
// gives the edges of the shared faces: with a repair left nothing to do (every shared edge made
// incompatible, as an intersection vertex at a confusion limit on its curve makes it, and the
// shared vertices taken out of the manager's table) the stage runs through on multi-volumes
// apart and the four edges end FALSE, not TRUE as the repair leaves them.
TEST_F(KyrSubdMultiVolumeSharedFaceTest, IntersectionStage_TakesBackTheRepairsReportDoneMarks) {
  Run(Fill::BoxesApart, true, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrBooleanFaceEqualityManager* manager = KyrBooleanFaceEqualityManager::GetCurrent();
    ASSERT_NE(manager, nullptr);
    for (KyrVqEdge* edge : shared) manager->GetIncompatibleCells()->Insert(edge->GetInterface());
    manager->GetSharedVertices()->RemoveAll();
    KyrSubdArrayOccurenceP list;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(OwedMemberMetBy([&] { answer = mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              "");
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    for (KyrVqEdge* edge : shared) {
      EXPECT_EQ(edge->GetReportDone(), KyrSubdBooleanFalse);
      EXPECT_EQ(edge->GetIsScar(), 0);
    }
  });
}

// On the working domains the pairwise intersection meets the operands along the shared edges:
// the repair that follows receives those intersections and stops at its move of intersection
// vertices onto their cells, which is still owed; the marks of step 15 are then not written.
TEST_F(KyrSubdMultiVolumeSharedFaceTest, IntersectionStage_TheRepairReceivesTheIntersections) {
  Run(Fill::WorkingDomains, true, [&] {
    const std::vector<KyrVqEdge*> shared = EdgesOfFace(5);
    Mark(shared, 0);
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(RunStopOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              "KyrBooleanFaceEqualityManager::RepairAfterIntersection (step 1: intersection "
              "vertices moved onto their cells)");
    EXPECT_GT(list.GetCount(), 0);
    for (KyrVqEdge* edge : shared) EXPECT_EQ(edge->GetReportDone(), 0);
  });
}

// The older levels, below the one from which the loop duplication copies the model cells of a
// confused face's loops: the face-face intersection separates the shared face as a confused face
// on the loops' own cells, and the vertex merges it makes must move every edge that names a
// merged vertex, also an edge made where no upward links are kept whose end is a confusion limit
// (no upward link and no occurrence of the absorbed vertex leads to it). The stage then runs
// past the face-face intersection: from the level of the repair's move of intersection vertices
// on it stops at that move, still owed, as the newer levels do; below that level the repair
// leaves the move out, destroys no intersection of an operand with itself and, its four shared
// edges still compatible (no level this low finds an edge incompatible), stops at the work it
// owes for every such edge. The factory then closes without an error escaping.
struct SharedFaceLevelRow {
  const char* name;
  int level;
  const char* stop;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const SharedFaceLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMultiVolumeSharedFaceLevelTest
    : public KyrSubdMultiVolumeSharedFaceTest,
      public ::testing::WithParamInterface<SharedFaceLevelRow> {};

TEST_P(KyrSubdMultiVolumeSharedFaceLevelTest, IntersectionStage_RunsPastTheFaceFaceIntersection) {
  level_ = GetParam().level;
  Run(Fill::WorkingDomains, true, [&] {
    KyrSubdArrayOccurenceP list;
    EXPECT_EQ(RunStopOf([&] { mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr); }),
              GetParam().stop);
  });
  EXPECT_NO_THROW(factory_.Close());
}

constexpr const char* kRepairMove =
    "KyrBooleanFaceEqualityManager::RepairAfterIntersection (step 1: intersection vertices "
    "moved onto their cells)";

INSTANTIATE_TEST_SUITE_P(
    OlderLevels, KyrSubdMultiVolumeSharedFaceLevelTest,
    ::testing::Values(
        SharedFaceLevelRow{"BelowTheRepairMove",
                           KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers - 1,
                           kRepairSharedEdgeWork},
        SharedFaceLevelRow{"AtTheRepairMove", KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers,
                           kRepairMove},
        SharedFaceLevelRow{"BeforeSharedObjectsAreKept",
                           KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1, kRepairMove},
        SharedFaceLevelRow{"LastOnTheLoopsOwnCells",
                           KyrOrxVersionLevel_IntersectShell_DuplicateLoop - 1, kRepairMove}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
