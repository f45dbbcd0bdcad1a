// The model's queries tell the topology debug recorder what they answered: sharing, infinite
// geometry, face propagation, the highest dimension of the cells and cell neighbours. Cell
// neighbours hold the recorder back while they run and report once, from the outermost call.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "model/KyrTestCubeShell.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Keeps what each hook was told last, and how often it was called.
class HooksRecorder : public KyrTestTopoDebug {
 public:
  int sharingCalls = 0;
  int sharingAnswer = -1;
  int sharingListed = -1;
  void DebugIsSharingTopology(KyrTopology*, KyrTopology*, int answer,
                              KyrListPtrKyrTopology& shared) override {
    ++sharingCalls;
    sharingAnswer = answer;
    sharingListed = shared.Size();
  }

  int infiniteCalls = 0;
  int infiniteAnswer = -1;
  void DebugHasInfiniteGeometry(KyrBody*, int answer) override {
    ++infiniteCalls;
    infiniteAnswer = answer;
  }

  int propagateCalls = 0;
  int propagateStart = -1;
  int propagateReached = -1;
  void DebugFacePropagate(KyrBody*, KyrListPtrKyrCell& faces, KyrListPtrKyrCell& reached) override {
    ++propagateCalls;
    propagateStart = faces.Size();
    propagateReached = reached.Size();
  }

  int manifoldCalls = 0;
  int manifoldDimension = -9;
  int manifoldHomogeneous = -1;
  int manifoldAnswer = -1;
  int borderCells = -1;
  int nonManifoldCells = -1;
  void isLocallyManifold(KyrBody*, int value, unsigned char first, unsigned char second,
                         KyrListPtrKyrCell cells, KyrListPtrKyrCell others) override {
    ++manifoldCalls;
    manifoldDimension = value;
    manifoldHomogeneous = first;
    manifoldAnswer = second;
    borderCells = cells.Size();
    nonManifoldCells = others.Size();
  }

  std::vector<KyrVqTopology*> checked;
  void CheckActivation(KyrVqTopology* topology) override { checked.push_back(topology); }

  int groupCalls = 0;
  void DebugGroupCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override { ++groupCalls; }
  void DebugGroupManyCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override {
    ++groupCalls;
  }

  int neighboursCalls = 0;
  int neighboursFound = -1;
  int neighboursRunTotal = -1;
  short neighboursMode = -1;
  unsigned char inactiveDuringCall = 0;
  void DebugBodyCellNeighbours(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&, short mode,
                               KyrListPtrKyrCell& neighbours, KyrRawCollint& runs) override {
    ++neighboursCalls;
    neighboursFound = neighbours.Size();
    neighboursRunTotal = 0;
    for (int i = 1; i <= runs.Size(); ++i) neighboursRunTotal += runs[i];
    neighboursMode = mode;
  }

  int cellNeighboursCalls = 0;
  KyrCell* cellNeighboursCell = nullptr;
  KyrBody* cellNeighboursBody = nullptr;
  int cellNeighboursFound = -1;
  long cellNeighboursStatus = -1;
  void DebugCellNeighbours(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                           long status) override {
    ++cellNeighboursCalls;
    cellNeighboursCell = cell;
    cellNeighboursBody = body;
    cellNeighboursFound = neighbours.Size();
    cellNeighboursStatus = status;
  }
};

class KyrVqBodyDebugHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    savedDebug_ = KyrTopoDebug::_Debug;
    savedOnce_ = KyrTopoDebug::_Once;
    savedInactive_ = KyrTopoDebug::_TemporaryInactivated;
    KyrTopoDebug::_Debug = &recorder_;
    KyrTopoDebug::_Once = 1;
    KyrTopoDebug::_TemporaryInactivated = 0;
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrTopoDebug::_Debug = savedDebug_;
    KyrTopoDebug::_Once = savedOnce_;
    KyrTopoDebug::_TemporaryInactivated = savedInactive_;
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

  HooksRecorder recorder_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};

 private:
  KyrTopoDebug* savedDebug_ = nullptr;
  short savedOnce_ = 0;
  unsigned char savedInactive_ = 0;
};

// Every pair of faces of the unit cube: the recorder gets each answer and the shared topologies
// (an edge and its two vertices for neighbours, nothing for opposite faces).
TEST_F(KyrVqBodyDebugHooksTest, IsSharingTopology_EachAnswerAndItsList) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  int calls = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      KyrListPtrKyrTopology shared;
      const int answer = cube[i]->IsSharingTopology(Itf(cube[j]), &shared);
      ++calls;
      ASSERT_EQ(recorder_.sharingCalls, calls);
      EXPECT_EQ(recorder_.sharingAnswer, answer);
      EXPECT_EQ(recorder_.sharingListed, shared.Size());
      EXPECT_EQ(shared.Size(), answer ? 3 : 0) << i << " " << j;
      EXPECT_EQ(cube[i]->IsSharingTopology(Itf(cube[j])), answer);
      ++calls;
      EXPECT_EQ(recorder_.sharingAnswer, answer);
      EXPECT_EQ(recorder_.sharingListed, 0);
    }
  }
  EXPECT_EQ(recorder_.sharingCalls, 30);
}

// A solid answers without looking at its cells, a body of faces through their box; the hook is
// held back while the recorder is inactivated.
TEST_F(KyrVqBodyDebugHooksTest, HasInfiniteGeometry_TheAnswerUnlessHeldBack) {
  brep_.MakeClosedCube();
  EXPECT_EQ(brep_.Body()->HasInfiniteGeometry(), 0);
  EXPECT_EQ(recorder_.infiniteCalls, 1);
  EXPECT_EQ(recorder_.infiniteAnswer, 0);

  KyrTestBrep open(factory_);
  open.MakeOpenShell();
  EXPECT_EQ(open.Body()->HasInfiniteGeometry(), 0);
  EXPECT_EQ(recorder_.infiniteCalls, 2);

  KyrTopoDebug::_TemporaryInactivated = 1;
  brep_.Body()->HasInfiniteGeometry();
  EXPECT_EQ(recorder_.infiniteCalls, 2);
}

// The sharp edges of the cube stop the walk: one face given, none reached.
TEST_F(KyrVqBodyDebugHooksTest, KyrFacePropagate_TheFacesGivenAndReached) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(solid.faces[0]->GetInterface()));
  EXPECT_EQ(brep_.Body()->KyrFacePropagate(&faces).Size(), 0);
  EXPECT_EQ(recorder_.propagateCalls, 1);
  EXPECT_EQ(recorder_.propagateStart, 1);
  EXPECT_EQ(recorder_.propagateReached, 0);
}

// The open shell of five faces has the four edges around its missing face as border cells; a
// fin on one of its edges adds its own three free edges and makes that edge non-manifold. A
// closed shell has neither. Without a manifoldness output the cells are not examined and the
// hook is not told.
TEST_F(KyrVqBodyDebugHooksTest, GetCellsHighestDimension_BorderAndNonManifoldCells) {
  struct Expected {
    int manifold;
    int borders;
    int nonManifold;
  };
  KyrTestBrep closed(factory_);
  KyrTestCloseInShell(closed, closed.MakeUnitCube());
  KyrTestBrep open(factory_);
  open.MakeOpenShell();
  KyrTestBrep finned(factory_);
  KyrVqShell* shell = finned.MakeOpenShell();
  shell->AddCellImpl(finned.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                     1);
  const std::pair<KyrTestBrep*, Expected> rows[] = {
      {&closed, {1, 0, 0}}, {&open, {1, 4, 0}}, {&finned, {0, 7, 1}}};
  int calls = 0;
  for (const auto& [brep, expected] : rows) {
    int dimension = 0;
    unsigned char homogeneous = 0;
    unsigned char manifold = 9;
    brep->Body()->GetCellsHighestDimension(dimension, homogeneous, &manifold);
    ASSERT_EQ(recorder_.manifoldCalls, ++calls);
    EXPECT_EQ(recorder_.manifoldDimension, 2);
    EXPECT_EQ(recorder_.manifoldHomogeneous, 1);
    EXPECT_EQ(recorder_.manifoldAnswer, expected.manifold);
    EXPECT_EQ(manifold, expected.manifold);
    EXPECT_EQ(recorder_.borderCells, expected.borders) << calls;
    EXPECT_EQ(recorder_.nonManifoldCells, expected.nonManifold) << calls;
    brep->Body()->GetCellsHighestDimension(dimension, homogeneous);
    EXPECT_EQ(recorder_.manifoldCalls, calls);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// One face of the closed cube: the four side faces are reported once, after the call, with the
// mode, and the groupings the call makes are not (a grouping of its own is); the recorder's
// inactivation is given back. Inactivated before the call, it stays so and nothing is reported.
TEST_F(KyrVqBodyDebugHooksTest, NewCellNeighbours_ReportedOnceByTheOutermostCall) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrTestCloseInShell(brep_, cube);
  KyrListPtrKyrCell cells;
  cells.Append(Itf(cube[0]));
  KyrRawCollKyrLONG32 none, runs;
  unsigned char ambiguous = 0;
  const KyrListPtrKyrCell around =
      brep_.Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 1);
  ASSERT_EQ(around.Size(), 4);
  EXPECT_EQ(recorder_.neighboursCalls, 1);
  EXPECT_EQ(recorder_.neighboursFound, 4);
  EXPECT_EQ(recorder_.neighboursRunTotal, 4);
  EXPECT_EQ(recorder_.neighboursMode, 1);
  EXPECT_EQ(recorder_.groupCalls, 0);
  EXPECT_EQ(KyrTopoDebug::_TemporaryInactivated, 0);
  KyrListPtrKyrCell three;
  for (int f = 0; f < 3; ++f) three.Append(Itf(cube[f]));
  KyrRawCollKyrLONG32 sizes;
  brep_.Body()->GroupCells(&three, sizes);
  EXPECT_GT(recorder_.groupCalls, 0);

  KyrTopoDebug::_TemporaryInactivated = 1;
  brep_.Body()->NewCellNeighbours(&cells, &none, runs, ambiguous, 1);
  EXPECT_EQ(recorder_.neighboursCalls, 1);
  EXPECT_EQ(KyrTopoDebug::_TemporaryInactivated, 1);
}

// Each link made and each link taken apart is shown to the recorder's activation check (the
// topology linked, the container left), and so is a body whose content moved into another body.
TEST_F(KyrVqBodyDebugHooksTest, CheckActivation_ToldOfLinkChangesAndMoves) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  recorder_.checked.clear();
  shell->AddCellImpl(cube[0], 1);
  ASSERT_FALSE(recorder_.checked.empty());
  EXPECT_EQ(recorder_.checked.back(), cube[0]);
  shell->RemoveCellImpl(cube[0], 0);
  EXPECT_EQ(recorder_.checked.back(), shell);

  KyrTestCloseInShell(brep_, cube);
  KyrTestBrep other(factory_);
  recorder_.checked.clear();
  brep_.Body()->ActivateDomainsInAnotherBody(other.Body());
  ASSERT_FALSE(recorder_.checked.empty());
  EXPECT_EQ(recorder_.checked.back(), brep_.Body());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face's neighbours, asked twice under each cell-neighbours behaviour, are told to the recorder
// after each call with the face, the body, the list and the status; the B-rep cache's answer too.
// A face of another body is no failure for the walk (an empty list, told), while the generic
// search fails on it before it reaches the recorder. Held back, the recorder is told nothing.
struct FaceNeighboursHookRow {
  const char* name;
  int behaviour;
  bool foreign;
  long status;
  int calls;
  int found;
};
void PrintTo(const FaceNeighboursHookRow& row, std::ostream* os) { *os << row.name; }

class KyrVqFaceNeighboursHookTest : public KyrVqBodyDebugHooksTest,
                                    public ::testing::WithParamInterface<FaceNeighboursHookRow> {
 protected:
  void SetUp() override {
    KyrVqBodyDebugHooksTest::SetUp();
    previous_ = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
    KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(GetParam().behaviour);
  }
  void TearDown() override {
    KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(previous_);
    KyrVqBodyDebugHooksTest::TearDown();
  }

 private:
  int previous_ = 1;
};

TEST_P(KyrVqFaceNeighboursHookTest, CellNeighbours_ToldAfterEachCall) {
  const FaceNeighboursHookRow& row = GetParam();
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrTestBrep other(factory_);
  KyrVqFace* face = row.foreign ? other.MakeUnitCube()[0] : cube[0];
  for (int call = 1; call <= 2; ++call) {
    KyrListPtrKyrCell cells;
    EXPECT_EQ(face->CellNeighbours(brep_.BodyItf(), cells), row.status) << call;
    if (row.status == 0) {
      EXPECT_EQ(cells.Size(), row.found) << call;
    }
  }
  EXPECT_EQ(recorder_.cellNeighboursCalls, row.calls);
  if (row.calls > 0) {
    EXPECT_EQ(recorder_.cellNeighboursCell, Itf(face));
    EXPECT_EQ(recorder_.cellNeighboursBody, brep_.BodyItf());
    EXPECT_EQ(recorder_.cellNeighboursFound, row.found);
    EXPECT_EQ(recorder_.cellNeighboursStatus, row.status);
  }
  KyrTopoDebug::_TemporaryInactivated = 1;
  KyrListPtrKyrCell cells;
  face->CellNeighbours(brep_.BodyItf(), cells);
  EXPECT_EQ(recorder_.cellNeighboursCalls, row.calls);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, KyrVqFaceNeighboursHookTest,
    ::testing::Values(FaceNeighboursHookRow{"GenericScan", 0, false, 0, 2, 4},
                      FaceNeighboursHookRow{"LoopWalk", 1, false, 0, 2, 4},
                      FaceNeighboursHookRow{"LoopWalkWithCache", 2, false, 0, 2, 4},
                      FaceNeighboursHookRow{"LoopWalkOfAFaceOfAnotherBody", 1, true, 0, 2, 0},
                      FaceNeighboursHookRow{"GenericScanOfAFaceOfAnotherBody", 0, true,
                                            static_cast<long>(0x80004005), 0, 0}),
    [](const ::testing::TestParamInfo<FaceNeighboursHookRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
