// The live body's queries over its links: the orders of the scans, the look-ups from cells,
// the sorted declarative manifolds, the platform links, the options' settings and the colours
// of the manifold kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldAttributeManager.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrtfoIntegrity.h"
#include "KyrOrxOutput.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Links, in order: cell manifold A (face 0), datum D1 over A, cell manifold B (faces 1, 2),
// datum D2 over B.
class KyrLiveBodyQueriesTest : public kyr_live_test::LiveBodyFixture {
 protected:
  // The order of these calls is the link order the tests rely on: a_, d1_, b_, d2_ become links 1
  // to 4. The fatal-failure guard leaves SetUp before live_ is used if the live body could not be
  // made.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    a_ = Make({0});
    d1_ = Datum(a_);
    b_ = Make({1, 2});
    d2_ = Datum(b_);
    ForgetOwedMembersMet();
  }

  // Builds a single cell manifold over all the given faces, so Make({1, 2}) gives one manifold
  // that two cells lead to. The look-ups from cells need that to show a manifold shared by two
  // cells being listed once.
  KyrCellManifold* Make(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(Face(i));
    return live_->CreateCellManifold(cells);
  }
  KyrDeclarativeManifold* Datum(KyrCellManifold* manifold) { return MakeDatum({manifold}); }

  KyrCellManifold* a_ = nullptr;
  KyrCellManifold* b_ = nullptr;
  KyrDeclarativeManifold* d1_ = nullptr;
  KyrDeclarativeManifold* d2_ = nullptr;
};

// The list scans answer newest first, while the indexed getters count from 1 in link order, so b_
// is cms[1] in the list but GetCellManifold(2).
TEST_F(KyrLiveBodyQueriesTest, Scans_ListNewestFirstAndIndexInLinkOrder) {
  KyrListPtrKyrDeclarativeManifold declaratives;
  // A leftover entry put in on purpose: if the scan appended without emptying the list, the size
  // would be 3 and d1_ would stand first.
  declaratives.Append(d1_);
  live_->GetDeclarativeManifolds(declaratives);
  ASSERT_EQ(declaratives.Size(), 2) << "the list is emptied first";
  EXPECT_EQ(declaratives[1], d2_);
  EXPECT_EQ(declaratives[2], d1_);
  KyrListPtrKyrCellManifold cms;
  // Dimension -1 asks for cell manifolds without any filter on dimension.
  live_->GetCellManifolds(cms, -1);
  ASSERT_EQ(cms.Size(), 2);
  EXPECT_EQ(cms[1], b_);
  EXPECT_EQ(cms[2], a_);
  // Index 0 and the index one past the last answer null instead of failing.
  EXPECT_EQ(live_->GetCellManifold(0), nullptr);
  EXPECT_EQ(live_->GetCellManifold(1), a_);
  EXPECT_EQ(live_->GetCellManifold(2), b_);
  EXPECT_EQ(live_->GetCellManifold(3), nullptr);
  // The index counts declarative manifolds alone: d2_ is the fourth link but the second
  // declarative one.
  EXPECT_EQ(live_->GetDeclarativeManifold(2), d2_);
  KyrListPtrKyrManifold manifolds;
  live_->GetManifolds(manifolds);
  // Two of the four links come back, because the cell manifolds a_ and b_ are not part of this
  // scan.
  ASSERT_EQ(manifolds.Size(), 2);
  EXPECT_EQ(manifolds[1], static_cast<KyrManifold*>(d2_));
  KyrListPtrKyrCellManifoldGroup groups;
  EXPECT_EQ(live_->GetAllCellManifoldGroups(groups), 0);
  EXPECT_EQ(groups.Size(), 0);
  KyrListPtrKyrDeclarativeManifold sorted;
  live_->GetSortedDeclarativeManifolds(sorted);
  ASSERT_EQ(sorted.Size(), 2);
  EXPECT_EQ(sorted[1], d2_);
}

// Both look-ups follow the order of the cells passed in, not the link order, but they treat a cell
// without manifold differently: the cell manifold form skips it, the declarative form keeps a null
// in its place.
TEST_F(KyrLiveBodyQueriesTest, FromCells_GiveEachManifoldOnceAndANullForACellWithout) {
  KyrListPtrKyrCell cells;
  // Faces 2 and 1 share b_, face 3 has no manifold and face 0 leads to a_. Starting with face 2
  // makes b_ come first although a_ was linked earlier.
  cells.Append(Face(2));
  cells.Append(Face(1));
  cells.Append(Face(3));
  cells.Append(Face(0));
  KyrListPtrKyrCellManifold cms;
  EXPECT_EQ(live_->GetCellManifoldFromCells(cells, cms), 0);
  ASSERT_EQ(cms.Size(), 2);
  EXPECT_EQ(cms[1], b_);
  EXPECT_EQ(cms[2], a_);
  KyrListPtrKyrDeclarativeManifold declaratives;
  live_->GetDeclarativeManifoldFromCells(cells, declaratives);
  // Four cells give three entries: d2_ once for faces 2 and 1, a null for face 3, then d1_ for
  // face 0.
  ASSERT_EQ(declaratives.Size(), 3);
  EXPECT_EQ(declaratives[1], d2_);
  EXPECT_EQ(declaratives[2], nullptr);
  EXPECT_EQ(declaratives[3], d1_);
}

// A reported cell that no cell manifold holds is an integrity error while the live body's
// checker is on, and nothing otherwise.
TEST_F(KyrLiveBodyQueriesTest, FromCells_ReportACellWithoutManifoldUnderTheIntegrityChecker) {
  KyrListPtrKyrCell cells;
  // Face 3 is the one cell here without a cell manifold, so it alone can cause the warning.
  for (int i = 0; i <= 3; ++i) cells.Append(Face(i));
  KyrListPtrKyrCellManifold cms;
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(live_->GetCellManifoldFromCells(cells, cms), 0);
  // Copied before the checker is turned on, so this text covers just the first of the two
  // identical calls.
  const std::string off = KyrOrxOutput::GetOut().GetText();
  ::setenv("KyrtfoIntegrityChecker", "1", 1);
  // The environment variable is set before the reload so that the reload can see it. It is
  // process-wide, so it is unset and the hooks are put back before the texts are compared;
  // otherwise later tests would run with the checker on.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrtfoIntegrityHooks::Reload();
  EXPECT_EQ(live_->GetCellManifoldFromCells(cells, cms), 0);
  const std::string on = KyrOrxOutput::GetOut().GetText();
  ::unsetenv("KyrtfoIntegrityChecker");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrtfoIntegrityHooks::Reload();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string text = "TFO_INTEGRITY_ERROR - KyrLiveBodyOrx - KyrLiveBodyTrace : "
                           "KyrLiveBodyOrx::GetCellManifoldFromCells Warning: CellManifold not "
                           "found for Cell with tag ";
  EXPECT_EQ(off.find(text), std::string::npos) << off;
  EXPECT_NE(on.find(text), std::string::npos) << on;
}

// The same declarative manifold added twice, under the integrity checker: one warning, and the
// manifold is linked and counted twice.
TEST_F(KyrLiveBodyQueriesTest, DeclarativeAddedTwice_OneIntegrityWarningTwoLinks) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  ::setenv("KyrtfoIntegrityChecker", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrtfoIntegrityHooks::Reload();
  // SetUp leaves two declarative manifolds, so the count is expected to go from 2 to 3 even though
  // no new manifold is created.
  const int before = live_->GetNbDeclarativeManifolds();
  live_->AddDeclarativeManifold(d1_);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  ::unsetenv("KyrtfoIntegrityChecker");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrtfoIntegrityHooks::Reload();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string warning = "DeclarativeManifold is set twice in LiveBody";
  const std::size_t first = text.find(warning);
  EXPECT_NE(first, std::string::npos) << text;
  // Without this guard a missing warning would make first + 1 wrap from npos to 0, and the second
  // search would start again from the beginning of the text.
  if (first != std::string::npos) {
    EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << text;
  }
  const auto& links = live_->GetLinks();
  // d1_ was already the second link; the repeated add links it once more, so it is found twice.
  EXPECT_EQ(std::count(links.begin(), links.end(), static_cast<KyrIOrxObject*>(d1_)), 2);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
}

// With its check on, the attribute manager refuses a cell that already belongs to a cell
// manifold of its live body, and says which.
TEST_F(KyrLiveBodyQueriesTest, AttachWithCheck_RefusesACellAlreadyInACellManifold) {
  KyrCellManifoldAttributeManager manager;
  manager.SetLiveBody(live_);
  // The last argument turns the check on. Face 0 has belonged to a_ since SetUp, and attaching the
  // same manifold again is accepted.
  manager.AttachCellManifoldToKyrCell(a_, Face(0), 1);
  // With the check off the cell goes over to b_ without complaint, which sets up the conflict for
  // the refused call below.
  manager.AttachCellManifoldToKyrCell(b_, Face(0), 0);
  EXPECT_EQ(manager.GetCellManifold(Face(0)), b_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { manager.AttachCellManifoldToKyrCell(a_, Face(0), 1); }),
            0x2000a);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The message names the cell by its tag but the manifold by its persistent tag. The comparison
  // stops at "KyrBody#", so the body's own number is left open.
  EXPECT_NE(text.find("Throw in KyrLiveBody::AddCellManifold : Cell#" +
                      std::to_string(Face(0)->GetImpl()->GetTag()) +
                      " already belongs to CellManifold#" +
                      std::to_string(b_->GetPersistentTag()) + " inside KyrBody#"),
            std::string::npos)
      << text;
  // The refused call must leave the cell with b_, so the check has to come before any change.
  EXPECT_EQ(manager.GetCellManifold(Face(0)), b_);
}

// The three outputs run in parallel, one entry for each link. The number in a name is one more
// than the link's index: links[1] is "Live 2" and links[4] is "Live 5".
TEST_F(KyrLiveBodyQueriesTest, GetLinksOrx_NamesEveryLinkFromLive2) {
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  KyrListValKyrString names;
  live_->GetLinksOrx(links, 0, &integers, &names);
  ASSERT_EQ(links.Size(), 4);
  EXPECT_EQ(links[1], static_cast<KyrIOrxObject*>(a_));
  EXPECT_EQ(links[4], static_cast<KyrIOrxObject*>(d2_));
  ASSERT_EQ(names.Size(), 4);
  EXPECT_STREQ(names[1].CastToCharPtr(), "Live 2");
  EXPECT_STREQ(names[4].CastToCharPtr(), "Live 5");
  ASSERT_EQ(integers.Size(), 4);
  EXPECT_EQ(integers[3], 2);
}

// Without options the level and the origin modeler answer 0, while the application and the context
// industry answer -1. Once options are set, the getters answer from them: 7, 9 and 4 are the
// first, third and fourth constructor arguments.
TEST_F(KyrLiveBodyQueriesTest, OptionsAndOutdated_AnswerTheDefaultsWithoutOptions) {
  EXPECT_EQ(live_->GetOrxSoftWareLevel(), 0);
  EXPECT_EQ(live_->GetDeclarativeOriginModeler(), 0);
  EXPECT_EQ(live_->GetDeclarativeApplication(), -1);
  EXPECT_EQ(live_->GetDeclarativeContextIndustry(), -1);
  int reason = 0;
  // The answer is false and yet the reason is set to 1, so a non-zero reason does not by itself
  // mean outdated.
  EXPECT_FALSE(live_->IsOutdated(nullptr, nullptr, reason));
  EXPECT_EQ(reason, 1);
  live_->SetDRepOptions(new KyrDRepOptions(7, 2, 9, 4));
  EXPECT_EQ(live_->GetOrxSoftWareLevel(), 7);
  EXPECT_EQ(live_->GetDeclarativeApplication(), 9);
  EXPECT_EQ(live_->GetDeclarativeContextIndustry(), 4);
  // Starts as a non-null pointer so that the null afterwards shows that the failing call clears
  // its output.
  void* reference = &reason;
  EXPECT_EQ(live_->GetXVMRef(&reference, KyrIID{}), KYR_E_FAIL);
  EXPECT_EQ(reference, nullptr);
}

// One row of the colour table: the kind names the test, the code is what the colour functions
// receive, and the two arrays are red, green and blue.
struct ColourCase {
  const char* kind;
  unsigned code;
  int user[3];
  int expert[3];
};
// GoogleTest finds this by argument-dependent lookup and prints the kind in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.kind; }

class KyrLiveBodyColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(KyrLiveBodyColourTest, Colours_OfEachKind) {
  // No colour has a component of -1, so a call that leaves its outputs untouched is noticed.
  int r = -1, g = -1, b = -1;
  KyrLiveBodyOrx::GetUserColor(GetParam().code, 0, r, g, b);
  // The arrays are copied into vectors because comparing them directly would compare addresses,
  // not the three values.
  EXPECT_EQ(std::vector<int>({r, g, b}),
            std::vector<int>(GetParam().user, GetParam().user + 3));
  KyrLiveBodyOrx::GetExpertColor(GetParam().code, 0, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}),
            std::vector<int>(GetParam().expert, GetParam().expert + 3));
}

// BoneChamfer is the row where the two colours differ: its expert colour is the one of BoneFillet.
// The kinds serve as test names, so a new row needs a unique one made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrLiveBodyColourTest,
    ::testing::Values(
        ColourCase{"BoneFillet", 0x1613106, {250, 225, 0}, {250, 225, 0}},
        ColourCase{"JointFillet", 0x1613206, {238, 118, 0}, {238, 118, 0}},
        ColourCase{"BoneChamfer", 0x1613306, {151, 255, 255}, {250, 225, 0}},
        ColourCase{"Draft", 0x1613406, {150, 100, 100}, {150, 100, 100}},
        ColourCase{"Button", 0x1613506, {163, 31, 21}, {163, 31, 21}},
        ColourCase{"Plane", 0x1612206, {205, 192, 176}, {205, 192, 176}},
        ColourCase{"Cylinder", 0x1612306, {205, 192, 176}, {205, 192, 176}},
        ColourCase{"Torus", 0x1612606, {205, 192, 176}, {205, 192, 176}},
        ColourCase{"Subdivision", 0x1612106, {0, 205, 0}, {0, 205, 0}},
        ColourCase{"JointChamfer", 0x1613606, {0, 205, 0}, {0, 205, 0}},
        ColourCase{"Datum", 0x1611005, {0, 205, 0}, {0, 205, 0}}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(KyrLiveBodyQueriesTest, ExpertLocalColor_IsTheDebugColourOfADeclarativeManifold) {
  int r = -1, g = -1, b = -1;
  KyrLiveBodyOrx::GetExpertLocalColor(d1_, 0, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 12, 0}));
  // Reset so that the null case can show that the outputs are left alone: r must still be -1 after
  // the call.
  r = g = b = -1;
  KyrLiveBodyOrx::GetExpertLocalColor(nullptr, 0, r, g, b);
  EXPECT_EQ(r, -1);
}
}  // namespace
