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

// Both cubes come out of a run as they went in, and valid.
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

// Each operation on the two cubes holding one face (they meet only on that face) runs through
// the repair after the intersection and meets no member not yet built: the union is the box
// [0,2]x[0,1]x[0,1] (the two sides on each plane merged into one face), the intersection is
// empty, and each difference is its first cube. The result's shells are closed and the check-up
// finds nothing around it and both operands, which come out as they went in.
struct RunRow {
  const char* name;
  Entry entry;
  bool firstIsA;
  double volume;  // the exact volume of the result, 0 for an empty one
  /// Names the row in the test output.
  friend void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }
};

class KyrBooleanSharedFaceBooleanTest : public ::testing::TestWithParam<RunRow> {};

TEST_P(KyrBooleanSharedFaceBooleanTest, TwoCubesHoldingOneFace_RunThroughTheRepair) {
  const RunRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  KyrTestBrep b(factory);
  MakeCubesHoldingOneFace(a, b);
  Operator t(factory);
  ASSERT_NE(t.op, nullptr);
  KyrTestBrep& first = row.firstIsA ? a : b;
  KyrTestBrep& second = row.firstIsA ? b : a;
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] {
              result = (t.op.get()->*row.entry)(first.BodyItf(), second.BodyItf(), nullptr);
            }),
            "");
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (row.volume == 0) {
    EXPECT_EQ(body, nullptr);
  } else {
    ASSERT_NE(body, nullptr);
    const KyrTestSolid s = KyrTestReadSolid(body);
    EXPECT_EQ(std::vector<int>(s.cells, s.cells + 4), (std::vector<int>{8, 12, 6, 1}));
    EXPECT_EQ(s.lumps, 1);
    EXPECT_NEAR(s.volume, row.volume, 1e-12);
    KyrListPtrKyrIOrxObject checked;
    checked.Append(result);
    EXPECT_EQ(KyrTestCheckUpFaults(&factory, checked, "cubes holding one face: result"), 0);
  }
  ExpectCubesAsMade(factory, a, b);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrBooleanSharedFaceBooleanTest,
    ::testing::Values(RunRow{"Union", &KyrTopologicalOperator::Union, true, 2},
                      RunRow{"Intersection", &KyrTopologicalOperator::Inter, true, 0},
                      RunRow{"AMinusB", &KyrTopologicalOperator::Diff, true, 1},
                      RunRow{"BMinusA", &KyrTopologicalOperator::Diff, false, 1}),
    [](const ::testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });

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
