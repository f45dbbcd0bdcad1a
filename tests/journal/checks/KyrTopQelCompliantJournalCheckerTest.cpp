// The checker of the public journal contract.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopQelCompliantJournalChecker.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
constexpr const char* kLevelName = "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation";
}  // namespace

// GoogleTest builds a new fixture for each test, so an entry that one test reports into the
// journal of bodies_ is not seen by the next. SetUp clears the record of owed members, so TearDown
// judges the running test alone.
class KyrTopQelCompliantJournalCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  Bodies bodies_;
};

// A journal the result body explains complies (0); one whose result cells cannot be traced
// (verdict KO) answers 1; both reports go to the streams given.
TEST_F(KyrTopQelCompliantJournalCheckerTest, QelCheck_CompliantOrNot) {
  std::ostringstream verdict;
  std::ostringstream detail;
  KyrTopQelCompliantJournalChecker copy(&bodies_.Journal(), bodies_.Body(0), nullptr, &verdict,
                                        &detail, 1, 0);
  EXPECT_EQ(copy.QelAddInputBody(bodies_.Body(0), 33), 0);
  EXPECT_EQ(copy.QelCheck(), 0);
  EXPECT_NE(verdict.str().find("CHECKING THE TOPOLOGICAL JOURNAL - VERDICT\n"), std::string::npos);
  EXPECT_NE(detail.str().find("VERDICT AND DETAILS"), std::string::npos);
  // Same journal and same body as the first checker. The number given to QelAddInputBody is what
  // turns the verdict: 33 leads to 0, 32 to 1. The null streams show that the answer does not
  // depend on a report being written.
  KyrTopQelCompliantJournalChecker consumed(&bodies_.Journal(), bodies_.Body(0), nullptr, nullptr,
                                            nullptr, 0, 0);
  consumed.QelAddInputBody(bodies_.Body(0), 32);
  EXPECT_EQ(consumed.QelCheck(), 1);
  // The two refusals have codes of their own: 2 for a real body given with the number 5, 1 for a
  // null body even with 32, a number accepted above.
  EXPECT_EQ(consumed.QelAddInputBody(bodies_.Body(0), 5), 2);
  EXPECT_EQ(consumed.QelAddInputBody(nullptr, 32), 1);
}

// A journal naming a domain and then a face is of no kind: 1 with the text on the standard
// output.
TEST_F(KyrTopQelCompliantJournalCheckerTest, QelCheck_UndefinedJournalKind) {
  // Reported before the checker is built, so the mixed entry is already in the journal when
  // QelCheck runs.
  bodies_.Journal().Report(KyrOrxJournal::Deletion,
                           Bodies::List({bodies_.Body(0)->GetDomain(1), bodies_.Face(0, 0)}), {});
  KyrTopQelCompliantJournalChecker checker(&bodies_.Journal(), bodies_.Body(0), nullptr, nullptr,
                                           nullptr, 0, 0);
  // The redirection covers QelCheck alone and ends before the expectations, so a failing one
  // cannot leave it on for later tests. The text is read back afterwards through GetOut.
  KyrOrxOutput::RedirectStandardToStrings(true);
  const int code = checker.QelCheck();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "KyrTopQelCompliantJournalChecker::QelCheck() : Undefined Journal Kind : "
                "references type of entities"),
            std::string::npos);
}

// Below the null-result level a missing result body answers 1 at once, writing nothing.
TEST_F(KyrTopQelCompliantJournalCheckerTest, QelCheck_NoResultBelowTheNullResultLevel) {
  KyrSoftwareConfiguration* old = new KyrSoftwareConfiguration();
  // One below the threshold is the highest level that still has the early answer, so this pins the
  // boundary itself.
  old->SetOrxLevel(kLevelName, KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_NullResult - 1);
  KyrOrxJournalList journal(old);
  std::ostringstream verdict;
  // Both reports share one stream, so a single emptiness test covers them.
  KyrTopQelCompliantJournalChecker checker(&journal, nullptr, nullptr, &verdict, &verdict, 1, 0);
  EXPECT_EQ(checker.QelCheck(), 1);
  EXPECT_TRUE(verdict.str().empty());
  old->Release();
}

TEST_F(KyrTopQelCompliantJournalCheckerTest, IsABordingCell_ByDimensionAndBody) {
  KyrBody* skin = bodies_.Skin();
  EXPECT_TRUE(IsABordingCell(bodies_.SkinFace(0), skin));
  // Both ends have x = 1 and z = 0: with the face x = 1 absent, only one face is left to bound
  // this edge.
  EXPECT_TRUE(IsABordingCell(bodies_.SkinEdge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), skin))
      << "a free edge of the skin (its face x = 1 is missing)";
  EXPECT_FALSE(IsABordingCell(bodies_.SkinEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), skin))
      << "an edge of the skin shared by two of its faces";
  EXPECT_TRUE(IsABordingCell(bodies_.Face(0, 0), bodies_.Body(0)));
  EXPECT_FALSE(IsABordingCell(bodies_.Volume(0), bodies_.Body(0)));
  EXPECT_FALSE(IsABordingCell(bodies_.Edge(0, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
                              bodies_.Body(0)))
      << "an edge shared by two faces";
  // Face(0, 0) passed above for its own body, so here it is belonging to the body that decides,
  // not dimension.
  EXPECT_FALSE(IsABordingCell(bodies_.Face(1, 0), bodies_.Body(0))) << "a cell of another body";
  EXPECT_FALSE(IsABordingCell(nullptr, bodies_.Body(0)));
}
