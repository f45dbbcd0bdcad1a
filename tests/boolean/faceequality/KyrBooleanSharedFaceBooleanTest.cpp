// A whole boolean of two cubes that hold the very same face object (operands cut out of one
// model): the activation makes the face equality manager and the pipeline runs on its working
// body.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// The unit cube A of `a` and the cube B = [1,2]x[0,1]x[0,1] of `b` whose face x = 1 is A's own
// face object, used reversed; B's other faces are made in `a` so that they share its edges.
void MakeCubesHoldingOneFace(KyrTestBrep& a, KyrTestBrep& b) {
  KyrTestBrep::Solid cube = a.MakeClosedCube();
  KyrVqShell* shell = b.Body()->CreateShellInContainer(1);
  shell->AddCellImpl(cube.faces[5], -1);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  const KyrMathPoint lo(1, 0, 0);
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
  for (const auto& f : kFaces)
    shell->AddCellImpl(a.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}), 1);
  KyrVqLump* lump = b.Body()->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(b.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  b.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

// A boolean operator on `factory` with a journal of its own, warnings on.
struct Operator {
  explicit Operator(KyrGeoFactory& factory, int level = kKyrOrxCurrentVersionLevel) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    journal = std::make_unique<KyrOrxJournalList>(configuration);
    data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
    if (op) op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  }
  std::unique_ptr<KyrOrxJournalList> journal;
  std::unique_ptr<KyrTopData> data;
  std::unique_ptr<KyrTopBooleanOperator> op;
};

// The repair after the intersection, which each operation reaches with the intersections made
// along the shared edges; its move of intersection vertices onto their cells is still owed.
constexpr const char* kRepairStop =
    "KyrBooleanFaceEqualityManager::RepairAfterIntersection (step 1: intersection vertices "
    "moved onto their cells)";

// Where `entry` on `first` and `second` stops.
std::string StopOf(Operator& t, Entry entry, KyrTestBrep& first, KyrTestBrep& second) {
  return RunStopOf([&] { (t.op.get()->*entry)(first.BodyItf(), second.BodyItf(), nullptr); });
}

// Both cubes come out of a stopped run as they went in, and valid.
void ExpectCubesAsMade(KyrGeoFactory& factory, KyrTestBrep& a, KyrTestBrep& b) {
  KyrListPtrKyrIOrxObject checked;
  for (const KyrTestBrep* operand : {&a, &b}) {
    const KyrTestSolid s = KyrTestReadSolid(operand->Body());
    EXPECT_EQ(std::vector<int>(s.cells, s.cells + 4), (std::vector<int>{8, 12, 6, 1}));
    EXPECT_NEAR(s.volume, 1, 1e-9);
    checked.Append(operand->Body()->GetInterface());
  }
  EXPECT_EQ(KyrTestCheckUpFaults(&factory, checked, "cubes holding one face"), 0);
}

// Each operation on the two cubes holding one face (they meet only on that face) reaches the
// repair after the intersection and stops there: no result body is left and both operands come
// out as they went in. The differences either way round.
struct StopRow {
  const char* name;
  Entry entry;
  bool firstIsA;
  /// Names the row in the test output.
  friend void PrintTo(const StopRow& row, std::ostream* os) { *os << row.name; }
};

class KyrBooleanSharedFaceBooleanTest : public ::testing::TestWithParam<StopRow> {};

TEST_P(KyrBooleanSharedFaceBooleanTest, TwoCubesHoldingOneFace_StopAtTheRepair) {
  const StopRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeCubesHoldingOneFace(a, b);
  const int bodies = KyrTestBodiesIn(factory);
  Operator t(factory);
  ASSERT_NE(t.op, nullptr);
  EXPECT_EQ(StopOf(t, row.entry, row.firstIsA ? a : b, row.firstIsA ? b : a), kRepairStop);
  EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
  ExpectCubesAsMade(factory, a, b);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrBooleanSharedFaceBooleanTest,
    ::testing::Values(StopRow{"Union", &KyrTopologicalOperator::Union, true},
                      StopRow{"Intersection", &KyrTopologicalOperator::Inter, true},
                      StopRow{"AMinusB", &KyrTopologicalOperator::Diff, true},
                      StopRow{"BMinusA", &KyrTopologicalOperator::Diff, false}),
    [](const ::testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

// A boolean at a level before the operands may keep shared objects: the activation duplicates
// the first cube, still cannot make the copy active beside the second cube and raises the
// internal error. The failed boolean leaves the factory as it found it: no duplicate of an
// operand, no result body, both cubes whole.
// The oldest rows run the boolean before it always used its internal journal, the lowest level
// the run of these rows compares with.
const int kBeforeInternalJournal = KyrOrxVersionLevel_Boolean_AlwaysUseInternalJournal - 1;

struct OlderLevelRow {
  const char* name;
  int level;
  Entry entry;
  /// Names the row in the test output.
  friend void PrintTo(const OlderLevelRow& row, std::ostream* os) { *os << row.name; }
};

class KyrBooleanSharedFaceOlderLevelTest : public ::testing::TestWithParam<OlderLevelRow> {};

TEST_P(KyrBooleanSharedFaceOlderLevelTest, FailedBoolean_LeavesNoBodyBehind) {
  const OlderLevelRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeCubesHoldingOneFace(a, b);
  const int bodies = KyrTestBodiesIn(factory);
  Operator t(factory, row.level);
  ASSERT_NE(t.op, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { (t.op.get()->*row.entry)(a.BodyItf(), b.BodyItf(), nullptr); }));
  EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
  ExpectCubesAsMade(factory, a, b);
}

INSTANTIATE_TEST_SUITE_P(
    OlderLevels, KyrBooleanSharedFaceOlderLevelTest,
    ::testing::Values(OlderLevelRow{"UnionBeforeTheInternalJournal", kBeforeInternalJournal,
                                    &KyrTopologicalOperator::Union},
                      OlderLevelRow{"InterBeforeTheInternalJournal", kBeforeInternalJournal,
                                    &KyrTopologicalOperator::Inter},
                      OlderLevelRow{"DiffBeforeTheInternalJournal", kBeforeInternalJournal,
                                    &KyrTopologicalOperator::Diff},
                      OlderLevelRow{"UnionJustBeforeKeepingShared",
                                    KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1,
                                    &KyrTopologicalOperator::Union},
                      OlderLevelRow{"DiffJustBeforeKeepingShared",
                                    KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1,
                                    &KyrTopologicalOperator::Diff},
                      // The oldest level the repair after the intersection names, and the
                      // level just below its first step: both lie below the level from which
                      // the operands may keep shared objects, so the activation refuses them
                      // before any repair.
                      OlderLevelRow{"UnionAtTheRepairsOldestLevel",
                                    KyrOrxVersionLevel_BFE_DetectAutoIntersections,
                                    &KyrTopologicalOperator::Union},
                      OlderLevelRow{"InterBeforeTheRepairsFirstStep",
                                    KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers - 1,
                                    &KyrTopologicalOperator::Inter}),
    [](const ::testing::TestParamInfo<OlderLevelRow>& info) { return std::string(info.param.name); });

}  // namespace
