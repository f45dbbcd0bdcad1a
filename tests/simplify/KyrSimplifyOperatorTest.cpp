// The simplification operator: its settings, its run (session, tolerance check, scopes, the
// merge dimensions each scope reaches) and the toolbox's Simplify.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

int CellCount(KyrVqBody* body, short dimension) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, dimension);
  return cells.Size();
}

using KyrSimplifyOperatorTest = KyrSimplifyTest;

TEST_F(KyrSimplifyOperatorTest, Construction_DefaultsFromFactoryAndConfiguration) {
  KyrSimplifyTestData owned(KyrOrxVersionLevel_General_Perfo_Cedar);
  KyrSimplifyOperator op(&factory_, &owned.data);
  EXPECT_STREQ(op.GetOperatorId(), "SimplifyOperator");
  EXPECT_STREQ(KyrSimplifyOperator::GetDefaultOperatorId(), "SimplifyOperator");
  EXPECT_EQ(op.GetDimensionToSimplify(), 7u);
  EXPECT_EQ(op.GetLevel(), KyrOrxVersionLevel_General_Perfo_Cedar);
  EXPECT_DOUBLE_EQ(op.GetResolution(), factory_.GetResolution());
  EXPECT_EQ(op.GetBody(), nullptr);
  EXPECT_EQ(op.GetMetaClass(), KyrSimplifyOperator::StaticMetaClass());
}

TEST_F(KyrSimplifyOperatorTest, NoBody_InternalErrorAndSessionClosed) {
  KyrSimplifyTestData owned;
  KyrSimplifyOperator op(&factory_, &owned.data);
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op.Run(); }), 0x2000du);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
}

// SetBody resets the per-body options only: with the special mode 1 cleared, an edge step at
// an old level is no longer gated, and the mask set before stays.
TEST_F(KyrSimplifyOperatorTest, SetBody_ClearsPerBodyOptionsKeepsMask) {
  KyrSimplifyTestData owned(KyrOrxVersionLevel_Simplify_RotateClosedSurface - 1);
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrSimplifyOperator op(&factory_, &owned.data);
  op.SetDimensionToSimplify(1);
  op.SetSpecialMode(1);
  op.SetBody(brep.BodyItf());
  EXPECT_EQ(op.GetDimensionToSimplify(), 1u);
  EXPECT_GT(SessionsOpenedBy([&] { op.Run(); }), 1);

  op.SetBody(brep.BodyItf());
  op.SetSpecialMode(1);
  EXPECT_EQ(OwedMemberMetBy([&] { op.Run(); }), "");
}

// The special mode 1 gates edge merging below the rotation of closed surfaces only.
TEST_F(KyrSimplifyOperatorTest, SpecialModeOne_GatesEdgeStepBelowRotateLevel) {
  for (const int level : {KyrOrxVersionLevel_Simplify_RotateClosedSurface - 1,
                          KyrOrxVersionLevel_Simplify_RotateClosedSurface}) {
    KyrSimplifyCase c(factory_, level);
    KyrTestBrep& brep = c.brep;
    KyrOpenSimplifyOperator& op = c.op;
    brep.MakeClosedCube();
    op.SetDimensionToSimplify(1);
    op.SetSpecialMode(1);
    EXPECT_EQ(SessionsOpenedBy([&] { op.Run(); }) > 1,
              level >= KyrOrxVersionLevel_Simplify_RotateClosedSurface)
        << "level " << level;
  }
}

// Which merge dimensions a whole-body run reaches: the first step that is not skipped builds a
// domain simplifier.
struct MaskRow {
  const char* name;
  int model;  // 0 cube, 1 two cubes in one lump, 2 wire
  unsigned mask;
  bool reachesSimplifier;
};

void PrintTo(const MaskRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyOperatorMaskTest : public KyrSimplifyTest,
                                    public ::testing::WithParamInterface<MaskRow> {};

TEST_P(KyrSimplifyOperatorMaskTest, WholeBody_StepsAllowedByMaskAndDomain) {
  const MaskRow& row = GetParam();
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  if (row.model == 0) brep.MakeClosedCube();
  if (row.model == 1) brep.MakeTwoCubes();
  if (row.model == 2) brep.MakeWire();
  op.SetDimensionToSimplify(row.mask);
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  EXPECT_EQ(SessionsOpenedBy([&] { op.Run(); }) > 1, row.reachesSimplifier);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSimplifyOperatorMaskTest,
                         ::testing::Values(MaskRow{"CubeNothing", 0, 0, false},
                                           MaskRow{"CubeEdges", 0, 1, true},
                                           MaskRow{"CubeFaces", 0, 2, true},
                                           MaskRow{"CubeVolumesOneVolumeSkipped", 0, 4, false},
                                           MaskRow{"TwoCubesVolumes", 1, 4, true},
                                           MaskRow{"WireFacesSkipped", 2, 2, false},
                                           MaskRow{"WireEdges", 2, 1, true},
                                           MaskRow{"WireVolumesSkipped", 2, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSimplifyOperatorTest, BodyWithoutDomain_RunsThroughUnchanged) {
  KyrSimplifyCase c(factory_);
  EXPECT_EQ(c.op.Run(), 0);
}

// Empty tables leave the body unchanged; the cells to merge win over the cells to remove; cells
// that lie in no domain of the body are dropped without error.
TEST_F(KyrSimplifyOperatorTest, CellScopes_EmptyTablesAndForeignCellsChangeNothing) {
  KyrSimplifyTestData owned;
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedCube();
  KyrCellHashTable empty;
  KyrCellHashTable faces;
  for (KyrVqFace* face : cube.faces) faces.Insert(Itf(face));
  KyrCellHashTable strangers;
  for (KyrVqFace* face : foreign.faces) strangers.Insert(Itf(face));

  struct Case {
    const char* name;
    KyrCellHashTable* merge;
    KyrCellHashTable* remove;
  };
  for (const Case& c :
       {Case{"merge empty", &empty, nullptr}, Case{"remove empty", nullptr, &empty},
        Case{"merge empty wins", &empty, &faces}, Case{"foreign to merge", &strangers, nullptr},
        Case{"foreign to remove", nullptr, &strangers}}) {
    KyrSimplifyOperator op(&factory_, &owned.data);
    op.SetBody(brep.BodyItf());
    if (c.merge) op.SimplifyCells(c.merge);
    if (c.remove) op.SimplifyByCells(c.remove);
    EXPECT_EQ(OwedMemberMetBy([&] { op.Run(); }), "") << c.name;
    EXPECT_EQ(CellCount(brep.Body(), 2), 6) << c.name;
    EXPECT_EQ(CellCount(brep.Body(), 1), 12) << c.name;
  }
}

// Faces to remove go to their lump: the volumes they separate are merged.
TEST_F(KyrSimplifyOperatorTest, FacesToRemove_ReachVolumeStep) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrCellHashTable shared;
  shared.Insert(Itf(cubes.faces[5]));
  op.SimplifyByCells(&shared);
  EXPECT_GT(SessionsOpenedBy([&] { op.Run(); }), 1);
}

// The tolerance of a tolerant simplification is refused (4800) above T + 100 and when it is
// not above 0; T is the factory's resolution. The check comes before any merge.
struct ToleranceRow {
  const char* name;
  double offsetFromLimit;  // added to T + 100 when `fromLimit`, else the tolerance itself
  bool fromLimit;
  bool refused;
};

void PrintTo(const ToleranceRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyOperatorToleranceTest : public KyrSimplifyTest,
                                         public ::testing::WithParamInterface<ToleranceRow> {};

TEST_P(KyrSimplifyOperatorToleranceTest, TolerantRun_RefusedOutsideRange) {
  const ToleranceRow& row = GetParam();
  KyrSimplifyCase c(factory_);
  KyrTestBrep& brep = c.brep;
  KyrOpenSimplifyOperator& op = c.op;
  brep.MakeClosedCube();
  const double t = factory_.GetResolution();
  op.EnableTolerantSimplification(row.fromLimit ? t + 100.0 + row.offsetFromLimit
                                                : row.offsetFromLimit);
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  if (row.refused) {
    // With every merge dimension allowed, the refusal is met before any domain simplifier.
    try {
      op.Run();
      ADD_FAILURE() << "no error";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopObSimplifyTSInputToleranceIsNotSupported_ERR_4800");
      EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
    }
  } else {
    op.SetDimensionToSimplify(0);
    EXPECT_EQ(OwedMemberMetBy([&] { op.Run(); }), "");
  }
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSimplifyOperatorToleranceTest,
                         ::testing::Values(ToleranceRow{"AtLimit", 0.0, true, false},
                                           ToleranceRow{"JustAboveLimit", 1e-6, true, true},
                                           ToleranceRow{"Ordinary", 0.01, false, false},
                                           ToleranceRow{"Tiny", 1e-12, false, false},
                                           ToleranceRow{"Zero", 0.0, false, true},
                                           ToleranceRow{"Negative", -0.01, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inside an enclosing session the run takes its collector over and gives the session back as
// it was, also when it fails.
TEST_F(KyrSimplifyOperatorTest, NestedRun_KeepsEnclosingSessionAndCollector) {
  KyrSimplifyTestData owned;
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    const int16_t level = KyrSubdSession::GetGlobalLevel();
    KyrSimplifyOperator op(&factory_, &owned.data);
    op.SetBody(brep.BodyItf());
    op.SetDimensionToSimplify(0);
    EXPECT_EQ(op.Run(), 0);
    op.SetDimensionToSimplify(2);
    EXPECT_GT(SessionsOpenedBy([&] { op.Run(); }), 1);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
    EXPECT_EQ(KyrSubdSession::GetParameters(), parameters);
    EXPECT_EQ(parameters->_GarbageCollector, &collector);
    parameters->_GarbageCollector = nullptr;
  });
}

// Full domains are removed before any merge only when a level is given to
// "Simplify_EliminateFull" (read once per process: the check runs in a process of its own).
// Without one they are never removed, whatever the configuration (the other tests of the run).
TEST_F(KyrSimplifyOperatorTest, EliminateFullLevelGiven_FullDomainsRemovedFirst) {
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Simplify_EliminateFull", 0);
        KyrSimplifyCase c(factory_);
        c.brep.MakeClosedCube();
        c.op.SetDimensionToSimplify(0);
        std::string met;
        try {
          c.op.Run();
        } catch (const KyrError&) {
          met = KyrNotYetBuiltHooks::MembersMet();
        }
        std::exit(met.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The run declares the body as its input, with the cells of its tables.
TEST_F(KyrSimplifyOperatorTest, InputDefinition_BodyDeclared) {
  KyrSimplifyCase c(factory_);
  KyrTestBrep::Solid cube = c.brep.MakeClosedCube();
  KyrCellHashTable faces;
  faces.Insert(Itf(cube.faces[0]));
  c.op.SimplifyByCells(&faces);
  c.op.RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(c.op.IsFullyDefinedForInputAndOutputObjects());
  KyrListPtrKyrBody bodies;
  c.op.GetInputBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1], c.brep.BodyItf());
}

TEST_F(KyrSimplifyOperatorTest, AttributeTransfer_ProcessWideUntilReset) {
  unsigned char on = 9;
  int key = -1;
  const KyrOrxAttrId* id = reinterpret_cast<const KyrOrxAttrId*>(&on);
  KyrSimplifyOperator::SetAttributeKeyToTransfert(1, 42, nullptr);
  KyrSimplifyOperator::GetAttributeKeyToTransfert(on, key, id);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(key, 42);
  EXPECT_EQ(id, nullptr);
  KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
  KyrSimplifyOperator::GetAttributeKeyToTransfert(on, key, id);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(key, 0);
}

// The toolbox's entry.
class KyrSimplifyToolboxTest : public KyrSimplifyTest {
 protected:
  KyrSimplifyTestData owned_;
};

TEST_F(KyrSimplifyToolboxTest, NullBody_InternalError) {
  KyrTopologicalOperator toolbox(&factory_, &owned_.data, nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { toolbox.Simplify(nullptr); }), 0x2000du);
}

TEST_F(KyrSimplifyToolboxTest, OnlyModifiableAllFrozen_NothingAndNoError) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  for (KyrVqFace* face : cube.faces) face->SetStateBits(KyrOrxObject::kFrozen1);
  KyrTopologicalOperator toolbox(&factory_, &owned_.data, nullptr, nullptr);
  toolbox.SetSimplifOnlyModifiable(1);
  EXPECT_EQ(OwedMemberMetBy([&] { toolbox.Simplify(brep.BodyItf()); }), "");
  EXPECT_EQ(CellCount(brep.Body(), 2), 6);
  for (KyrVqFace* face : cube.faces) face->ClearStateBits(KyrOrxObject::kFrozen1);
}

// With modifiable faces the faces are merged with each other: the edges between them reach the
// face step of their shell.
TEST_F(KyrSimplifyToolboxTest, OnlyModifiable_MergesModifiableFaces) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  cube.faces[0]->SetStateBits(KyrOrxObject::kFrozen1);
  KyrTopologicalOperator toolbox(&factory_, &owned_.data, nullptr, nullptr);
  toolbox.SetSimplifOnlyModifiable(1);
  EXPECT_GT(SessionsOpenedBy([&] { toolbox.Simplify(brep.BodyItf()); }), 1);
  cube.faces[0]->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrSimplifyToolboxTest, WholeBody_ReachesDomainSimplifier) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrTopologicalOperator toolbox(&factory_, &owned_.data, nullptr, nullptr);
  EXPECT_GT(SessionsOpenedBy([&] { toolbox.Simplify(brep.BodyItf()); }), 1);
}

}  // namespace
