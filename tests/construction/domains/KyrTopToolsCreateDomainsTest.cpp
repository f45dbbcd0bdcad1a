// The create-domains tool at its edges: an empty list, one cell placed by the tool itself, too
// many orientations refused by every creation function, closed shells wrapped into lumps, the
// older builder chosen by the configuration's level, and the result queries before a run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KyrCreateDomainsFixture.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrWeekVersioning.h"

namespace {

using namespace KyrCreateDomainsFixture;

// The cast starts from an unsigned literal, so where long has 64 bits this is the positive number
// 2147500037. A status sign-extended from 32 bits would not compare equal to it.
constexpr long kFailure = static_cast<long>(0x80004005u);
// Name of the pool whose live count shows whether a refused creation left a tool behind.
constexpr const char* kToolPool = "KyrVqTopToolsCreateDomains";
// This must match the name the library looks up. With another string the level set by a test would
// not reach the choice of builder, and the row OlderLevel_Legacy would get a lump instead of a
// shell.
constexpr const char* kLevelName = "Orx_Versionning_KyrCreateTopCreateDomains";

// The configuration is kept beside data_ so that a test can change its level, or pass it directly
// to the creation function that takes no KyrTopData.
class KyrTopToolsCreateDomainsTest : public ::testing::Test {
 protected:
  KyrTopToolsCreateDomainsTest() : configuration_(new KyrSoftwareConfiguration()) {
    data_.SetSoftwareConfiguration(configuration_);
  }
  // The fixture's reference is released here, before data_ is destroyed, because members are
  // destroyed after the destructor's body has run.
  ~KyrTopToolsCreateDomainsTest() override { configuration_->Release(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_;
  KyrTopData data_;
};

TEST_F(KyrTopToolsCreateDomainsTest, EmptyList_RunSucceedsWithoutDomain) {
  KyrListPtrKyrDomain callerList;
  // Both input lists are temporaries that end with this statement, so Run works after they are
  // gone.
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(brep_.BodyItf(), KyrListPtrKyrCell(),
                                                             KyrRawCollint(), &callerList, data_);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Run(), 0);
  KyrListPtrKyrDomain domains;
  EXPECT_EQ(tool->GetDomains(domains), 0);
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_EQ(callerList.Size(), 0);
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 0);
  tool->Release();
}

// One cell is placed by the tool itself: its orientation is -1 only when -1 is given, and the
// body receives the domain even when add-domain is 0.
struct OneCellRow {
  const char* name;
  std::vector<int> orientations;
  // Of the given values only -1 gives -1. The free value 2, the value 1 and an empty list all give
  // 1.
  short expected;
};
void PrintTo(const OneCellRow& row, std::ostream* os) { *os << row.name; }

// Deriving from the plain fixture and WithParamInterface lets TEST_P share the setup that the
// TEST_F cases use.
class KyrTopToolsCreateDomainsOneCell : public KyrTopToolsCreateDomainsTest,
                                        public ::testing::WithParamInterface<OneCellRow> {};

TEST_P(KyrTopToolsCreateDomainsOneCell, OneFace_ShellWithTheFaceAtItsOrientation) {
  const OneCellRow& row = GetParam();
  KyrVqFace* face = Square(brep_, 0);
  KyrListPtrKyrCell cells;
  cells.Append(Itf(face));
  KyrListPtrKyrDomain callerList;
  // The 0 after the caller's list is add-domain, and the last 1 asks for the dedicated tool, the
  // argument that the lump rows vary.
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep_.BodyItf(), cells, Ints(row.orientations), &callerList, 0, nullptr, configuration_, 1);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->Run(), 0);
  // Asserted because the lines below read the first entry, which has index 1 in these lists.
  ASSERT_EQ(callerList.Size(), 1);
  EXPECT_EQ(KindOf(callerList[1]), Kind::kShell);
  EXPECT_TRUE(BodyHolds(brep_.BodyItf(), callerList[1]));
  const std::vector<Use> uses = UsesOf(callerList[1]);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].cell, face);
  EXPECT_EQ(uses[0].orientation, row.expected);
  tool->Release();
}

INSTANTIATE_TEST_SUITE_P(Orientations, KyrTopToolsCreateDomainsOneCell,
                         ::testing::Values(OneCellRow{"MinusOne", {-1}, -1},
                                           OneCellRow{"Free", {2}, 1},
                                           OneCellRow{"PlusOne", {1}, 1},
                                           OneCellRow{"NotGiven", {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every creation function refuses three orientations for two cells before any tool exists.
TEST_F(KyrTopToolsCreateDomainsTest, MoreOrientationsThanCells_EveryCreationRaises0x20010) {
  const std::vector<KyrVqFace*> faces{Square(brep_, 0), Square(brep_, 3)};
  const KyrListPtrKyrCell cells = Pick(faces, {0, 1});
  const KyrRawCollint orientations = Ints({1, 1, 1});
  KyrBody* body = brep_.BodyItf();
  // Each call is wrapped in a function so that it runs inside the loop, after the live count has
  // been read. The lambdas capture the locals by reference and must not outlive this test.
  const std::vector<std::pair<const char*, std::function<KyrTopToolsCreateDomains*()>>> creations{
      {"Body",
       [&] { return KyrCreateTopCreateDomains(body, cells, orientations, nullptr, data_); }},
      {"BodyWithConfiguration",
       [&] {
         return KyrCreateTopCreateDomains(body, cells, orientations, nullptr, 1, nullptr,
                                          configuration_, 0);
       }},
      {"Factory", [&] { return KyrCreateTopCreateDomains(&factory_, data_, cells, orientations); }},
      {"Dedicated", [&] {
         return KyrCreateTopCreateDomainsDEDICATED(body, cells, orientations, nullptr, data_, 1,
                                                   nullptr);
       }}};
  for (const auto& [name, create] : creations) {
    SCOPED_TRACE(name);
    // Read again for each function, so a tool left behind by one of them does not disturb the
    // check of the next.
    const long live = KyrOrxPoolStats::Live(kToolPool);
    try {
      KyrTopToolsCreateDomains* tool = create();
      ADD_FAILURE() << "no error raised";
      // A tool returned against expectation is released, so the live count below does not fail as
      // well.
      if (tool) tool->Release();
    } catch (const KyrTopObjInternalError& e) {
      EXPECT_EQ(static_cast<uint32_t>(e.GetCode()), 0x20010u);
    }
    // Checked after the catch: the exception must leave no half-made tool in the pool.
    EXPECT_EQ(KyrOrxPoolStats::Live(kToolPool), live);
  }
}

// A tool made on a factory alone makes its body like its first cell while the dated switch
// "TopToolsCreateDom_CreateBody" is open (its default), and none once it is closed.
TEST_F(KyrTopToolsCreateDomainsTest, ToolWithoutBody_MakesOneWhileTheSwitchIsOpen) {
  // -1 stands for the switch's default, 1 for open and 0 for closed. The default must behave like
  // open, so the two share a branch below. Each pass uses a new face and a new tool.
  for (const int state : {-1, 1, 0}) {
    SCOPED_TRACE(state);
    SetWeekVersioningForTest("TopToolsCreateDom_CreateBody", state);
    KyrListPtrKyrCell cells;
    cells.Append(Itf(Square(brep_, 0)));
    KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(&factory_, data_, cells,
                                                               KyrRawCollint());
    ASSERT_NE(tool, nullptr);
    // There is no body until Run, so one found afterwards was made by the run.
    ASSERT_EQ(tool->GetResult(), nullptr);
    // An error from the run is accepted in every state, because this test judges only what
    // GetResult returns afterwards.
    try {
      tool->Run();
    } catch (const KyrError&) {
    }
    KyrBody* made = tool->GetResult();
    if (state == 0) {
      EXPECT_EQ(made, nullptr);
    } else {
      ASSERT_NE(made, nullptr);
      // The body is a new one, not the one that owns the first cell.
      EXPECT_NE(made, brep_.BodyItf());
    }
    tool->Release();
  }
  // The switch outlives the test, so the default is put back for those that follow.
  SetWeekVersioningForTest("TopToolsCreateDom_CreateBody", -1);
}

TEST_F(KyrTopToolsCreateDomainsTest, MissingBodyFactoryOrCell_NullReportAndNoTool) {
  KyrListPtrKyrCell cells;
  cells.Append(Itf(Square(brep_, 0)));
  KyrTopData noConfiguration;
  // The counter is shared, so it is cleared first. Each of the four refused calls must then add
  // exactly one report, which gives the 4 checked at the end.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrCreateTopCreateDomains(nullptr, cells, KyrRawCollint(), nullptr, data_), nullptr);
  // Here the body is present, but a cell is passed together with add-domain 1, and no tool comes
  // back. The dedicated creation further down passes a cell with add-domain 0 and does get one.
  EXPECT_EQ(KyrCreateTopCreateDomains(brep_.BodyItf(), cells, KyrRawCollint(), nullptr, 1, cells[1],
                                      configuration_, 0),
            nullptr);
  EXPECT_EQ(KyrCreateTopCreateDomains(nullptr, data_, cells, KyrRawCollint()), nullptr);
  // The factory is given, but the data carries no configuration; this form refuses that, while the
  // form taking a body and a configuration only prints a warning.
  EXPECT_EQ(KyrCreateTopCreateDomains(&factory_, noConfiguration, cells, KyrRawCollint()), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

TEST_F(KyrTopToolsCreateDomainsTest, ResultQueriesBeforeRun_FailAndLeaveListsUnchanged) {
  KyrListPtrKyrCell cells;
  cells.Append(Itf(Square(brep_, 0)));
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(brep_.BodyItf(), cells, KyrRawCollint(), nullptr, data_);
  ASSERT_NE(tool, nullptr);
  KyrListPtrKyrDomain domains;
  // The null entry, the 7 and the 9 are markers no result would contain, so a query that cleared,
  // extended or overwrote its arguments before failing would be noticed.
  domains.Append(nullptr);
  KyrRawCollint orientations = Ints({7});
  unsigned char changed = 9;
  EXPECT_EQ(tool->GetDomains(domains), kFailure);
  EXPECT_EQ(tool->GetOrientations(orientations, &changed), kFailure);
  EXPECT_EQ(domains.Size(), 1);
  EXPECT_EQ(orientations, Ints({7}));
  EXPECT_EQ(changed, 9);
  tool->Release();
}

// The lump option wraps a closed shell into a lump in the partition builder and in the generic
// run; the older builder, chosen below the tool's level when the tool is not dedicated, knows
// no such option and leaves the shell. Without configuration no level is read: the older
// builder again, after the warning line.
struct LumpRow {
  const char* name;
  int level;  // -1: the current level; -2: no configuration
  unsigned char dedicated;
  unsigned char generic;
  Kind expected;
};
void PrintTo(const LumpRow& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsCreateDomainsLump : public KyrTopToolsCreateDomainsTest,
                                     public ::testing::WithParamInterface<LumpRow> {};

TEST_P(KyrTopToolsCreateDomainsLump, ClosedBox_LumpOnlyWhereTheOptionIsKnown) {
  const LumpRow& row = GetParam();
  // Both negative markers skip this line: -1 keeps the level of a new configuration, and -2 passes
  // no configuration at all.
  if (row.level >= 0) configuration_->SetOrxLevel(kLevelName, row.level);
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  KyrListPtrKyrDomain callerList;
  // The redirection starts before the creation, which writes the warning. The text must be read
  // before the redirection is switched off, and that must happen before the first ASSERT, which
  // would leave the function with the output still redirected.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep_.BodyItf(), Pick(faces, {5, 2, 0, 4, 1, 3}), KyrRawCollint(), &callerList, 1, nullptr,
      row.level == -2 ? nullptr : configuration_, row.dedicated);
  const std::string output = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_NE(tool, nullptr);
  // Two truth values are compared, so the row fails both when the warning is missing without a
  // configuration and when it appears with one.
  EXPECT_EQ(output.find("!!  WARNING !! You are calling KyrTopToolsCreateDomains with a NULL "
                        "KyrSoftwareConfiguration !! \n") != std::string::npos,
            row.level == -2);
  // The option is requested in every row, so a row that expects a shell shows that its builder
  // ignored the request.
  tool->MakeClosedShellAsIsolatedLump();
  tool->AuthorizeAnyOrientation(row.generic);
  ASSERT_EQ(tool->Run(), 0);
  ASSERT_EQ(callerList.Size(), 1);
  KyrDomain* domain = callerList[1];
  // Asserted because the next step unwraps a lump only where one is expected.
  ASSERT_EQ(KindOf(domain), row.expected);
  EXPECT_TRUE(BodyHolds(brep_.BodyItf(), domain));
  // The shell is taken out of the lump, so the same checks for closedness, six faces and
  // orientation serve both kinds of result.
  KyrDomain* shell = row.expected == Kind::kLump ? ShellOfLump(domain) : domain;
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(IsClosed(shell));
  EXPECT_EQ(UsesOf(shell).size(), 6u);
  EXPECT_TRUE(ConsistentlyOriented(shell, true));
  tool->Release();
}

// The rows stand on both sides of the limit: one level below chooses the older builder, the level
// itself already chooses the partition builder. Below the limit, either the dedicated flag or the
// generic run still leads to a lump.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrTopToolsCreateDomainsLump,
    ::testing::Values(LumpRow{"CurrentLevel_Partition", -1, 0, 0, Kind::kLump},
                      LumpRow{"OlderLevel_Legacy", KyrOrxVersionLevel_KyrCreateTopCreateDomains - 1,
                              0, 0, Kind::kShell},
                      LumpRow{"OlderLevelDedicated_Partition",
                              KyrOrxVersionLevel_KyrCreateTopCreateDomains - 1, 1, 0, Kind::kLump},
                      LumpRow{"AtTheLevel_Partition", KyrOrxVersionLevel_KyrCreateTopCreateDomains,
                              0, 0, Kind::kLump},
                      LumpRow{"NoConfiguration_Legacy", -2, 0, 0, Kind::kShell},
                      LumpRow{"OlderLevel_GenericRun",
                              KyrOrxVersionLevel_KyrCreateTopCreateDomains - 1, 0, 1, Kind::kLump}),
    [](const auto& info) { return std::string(info.param.name); });

// The dedicated creation groups with the partition builder below the level too, takes the
// configuration of its data and adds the domains only when asked.
TEST_F(KyrTopToolsCreateDomainsTest, DedicatedCreationAtOlderLevel_PartitionWithoutAdding) {
  configuration_->SetOrxLevel(kLevelName, KyrOrxVersionLevel_KyrCreateTopCreateDomains - 1);
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  KyrListPtrKyrDomain callerList;
  // The 0 is add-domain and the last argument is a face of the box; a cell is accepted here
  // because no domain is to be added.
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomainsDEDICATED(brep_.BodyItf(), Pick(faces, {3, 1, 4, 0, 5, 2}),
                                         KyrRawCollint(), &callerList, data_, 0, Itf(faces[0]));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetSoftwareConfiguration(), configuration_);
  tool->MakeClosedShellAsIsolatedLump();
  ASSERT_EQ(tool->Run(), 0);
  ASSERT_EQ(callerList.Size(), 1);
  EXPECT_EQ(KindOf(callerList[1]), Kind::kLump);
  EXPECT_NE(ShellOfLump(callerList[1]), nullptr);
  // The domain reached the caller's list but not the body. This holds for several cells; a single
  // cell is added to the body even with 0, as the one-cell test shows.
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 0);
  tool->Release();
}

// The generic run tells whether its orientations differ from the given ones.
struct ChangedRow {
  const char* name;
  std::vector<int> given;
  unsigned char changed;
};
void PrintTo(const ChangedRow& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsCreateDomainsChanged : public KyrTopToolsCreateDomainsTest,
                                        public ::testing::WithParamInterface<ChangedRow> {};

// The faces are picked in their own order, so the value at position i of `given` belongs to face
// i.
TEST_P(KyrTopToolsCreateDomainsChanged, GenericRun_ReportsChangedOrientations) {
  const ChangedRow& row = GetParam();
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep_.BodyItf(), Pick(faces, {0, 1, 2, 3, 4, 5}), Ints(row.given), nullptr, data_);
  ASSERT_NE(tool, nullptr);
  tool->AuthorizeAnyOrientation(1);
  ASSERT_EQ(tool->Run(), 0);
  KyrRawCollint computed;
  // 9 is neither of the two valid answers, so a flag the tool did not write fails in every row.
  unsigned char changed = 9;
  ASSERT_EQ(tool->GetOrientations(computed, &changed), 0);
  EXPECT_EQ(changed, row.changed);
  EXPECT_EQ(computed.Size(), 6);
  tool->Release();
}

// All 1 and all -1 are both consistent on the box, so the whole set is kept and the flag is 0. Two
// values for six faces count as changed even if both are kept, and so does the free value 2,
// because the run replaces it with a real orientation.
INSTANTIATE_TEST_SUITE_P(
    Given, KyrTopToolsCreateDomainsChanged,
    ::testing::Values(ChangedRow{"AllGivenAndKept", {1, 1, 1, 1, 1, 1}, 0},
                      ChangedRow{"AllGivenInwardsAndKept", {-1, -1, -1, -1, -1, -1}, 0},
                      ChangedRow{"SomeGiven", {1, 1}, 1},
                      ChangedRow{"OneDisagrees", {1, 1, 1, -1, 1, 1}, 1},
                      ChangedRow{"OneFree", {1, 1, 2, 1, 1, 1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the exact run the body is made ready: its inverse-link cache ensured when asked, else
// forced inactive when asked; the cache request wins over the inactivation.
struct PreparationRow {
  const char* name;
  bool requireCache;
  bool forceInactive;
  // False is reached by forcing the body inactive before the tool is made; true is the state in
  // which the fixture leaves it.
  bool activeBefore;
  bool activeAfter;
};
void PrintTo(const PreparationRow& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsCreateDomainsPreparation : public KyrTopToolsCreateDomainsTest,
                                            public ::testing::WithParamInterface<PreparationRow> {};

TEST_P(KyrTopToolsCreateDomainsPreparation, ExactRun_BodyActiveAsAsked) {
  const PreparationRow& row = GetParam();
  const std::vector<KyrVqFace*> faces = BoxFaces(brep_);
  if (!row.activeBefore) KyrVqForceInactive(brep_.BodyItf());
  // Confirms the starting state, without which a row expecting no change could pass for the wrong
  // reason.
  ASSERT_EQ(brep_.Body()->IsActive(), row.activeBefore);
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep_.BodyItf(), Pick(faces, {0, 1, 2, 3, 4, 5}), KyrRawCollint(), nullptr, data_);
  ASSERT_NE(tool, nullptr);
  // Both requests must come before Run. The inactivation is asked for last and still loses when
  // both are set, so the priority does not depend on which call came later.
  if (row.requireCache) tool->RequireInverseCache();
  if (row.forceInactive) tool->ForceInactivate();
  ASSERT_EQ(tool->Run(), 0);
  EXPECT_EQ(brep_.Body()->IsActive(), row.activeAfter);
  tool->Release();
}

// The two rows without a request show that the run leaves the body's state alone, whichever it
// was.
INSTANTIATE_TEST_SUITE_P(
    Requests, KyrTopToolsCreateDomainsPreparation,
    ::testing::Values(PreparationRow{"NoneActive_StaysActive", false, false, true, true},
                      PreparationRow{"NoneInactive_StaysInactive", false, false, false, false},
                      PreparationRow{"CacheOnInactive_Activated", true, false, false, true},
                      PreparationRow{"InactivateActive_Inactivated", false, true, true, false},
                      PreparationRow{"BothOnInactive_CacheWins", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
