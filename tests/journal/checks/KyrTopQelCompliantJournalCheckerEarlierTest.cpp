// The checker of the public journal contract below its factorisation level: the earlier
// judgement of cells, with its own report format, next to the judgement from that level on.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopQelCompliantJournalChecker.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
constexpr const char* kLevelName = "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation";

void Tag(KyrIOrxObject* object, int tag) {
  object->GetBoundImplementation()->SetPersistentTag(tag);
}

class KyrTopQelCompliantJournalCheckerEarlierTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    if (Earlier())
      configuration_->SetOrxLevel(
          kLevelName, KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_Factorisation - 1);
    journal_ = new KyrOrxJournalList(configuration_);
    Tag(bodies_.Face(0, 0), 11);
    Tag(bodies_.Face(1, 0), 21);
    Tag(bodies_.Face(2, 0), 31);
  }
  void TearDown() override {
    delete journal_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  bool Earlier() const { return GetParam(); }
  // Reports a modification of `from` into `into` with an information numbered 3.
  void Modification(KyrCell* from, KyrCell* into) {
    auto* info = new KyrOrxJournalInfo(3);
    journal_->Report(KyrOrxJournal::Modification, Bodies::List({from}), Bodies::List({into}), info);
    info->Release();
  }

  Bodies bodies_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};

// A face of cube 1 modified from a face of cube 0, the only input, and from a face of cube 2,
// in no input: the journal does not comply either way, and the reports write the item and the
// warning each in their own format.
TEST_P(KyrTopQelCompliantJournalCheckerEarlierTest, ItemsAndWarningsInTheFormatOfTheLevel) {
  Modification(bodies_.Face(0, 0), bodies_.Face(1, 0));
  Modification(bodies_.Face(2, 0), bodies_.Face(1, 0));
  std::ostringstream verdict;
  std::ostringstream detail;
  KyrTopQelCompliantJournalChecker checker(journal_, bodies_.Body(1), nullptr, &verdict, &detail, 1,
                                           0);
  checker.QelAddInputBody(bodies_.Body(0), 33);
  EXPECT_EQ(checker.QelCheck(), 1);
  const std::string item = Earlier() ? "[Face_11]->Modification[Face_21] Info=3\n"
                                     : "[Face_11]->Modification[Face_21]3\n";
  const std::string outside = Earlier() ? "[Face_31]->Modification[Face_21] Info=3\n"
                                        : "[Face_31]->Modification[Face_21]3\n";
  EXPECT_NE(verdict.str().find("TOPOLOGICAL JOURNAL\n" + item), std::string::npos) << verdict.str();
  EXPECT_NE(detail.str().find("WARNING\n" + outside +
                              "31 parent cell is not in any input body\n"
                              " * \n"),
            std::string::npos)
      << detail.str();
  EXPECT_NE(verdict.str().find("CHECKING THE TOPOLOGICAL JOURNAL - VERDICT\n"), std::string::npos);
  EXPECT_NE(verdict.str().find("TOPOLOGICAL JOURNAL FOR FEATURE Unknown Feature KO"),
            std::string::npos);
}

// Without result body: from the factorisation level on, the cells of a no-copy-mode input that
// the journal never names are an error; below it (which is below the null-result level too) the
// missing result answers 1 at once, writing nothing.
TEST_P(KyrTopQelCompliantJournalCheckerEarlierTest, WithoutResultBody) {
  std::ostringstream verdict;
  std::ostringstream detail;
  KyrTopQelCompliantJournalChecker checker(journal_, nullptr, nullptr, &verdict, &detail, 1, 0);
  checker.QelAddInputBody(bodies_.Body(0), 32);
  EXPECT_EQ(checker.QelCheck(), 1);
  if (Earlier()) {
    EXPECT_TRUE(detail.str().empty());
  } else {
    EXPECT_NE(detail.str().find("Cells in No Copy mode not in the result body but refrenced"),
              std::string::npos)
        << detail.str();
  }
}

// A journal explained by its copy-mode input complies at both levels.
TEST_P(KyrTopQelCompliantJournalCheckerEarlierTest, ACompliantJournal) {
  std::ostringstream verdict;
  KyrTopQelCompliantJournalChecker checker(journal_, bodies_.Body(0), nullptr, &verdict, nullptr, 1,
                                           0);
  checker.QelAddInputBody(bodies_.Body(0), 33);
  EXPECT_EQ(checker.QelCheck(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrTopQelCompliantJournalCheckerEarlierTest,
                         ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BelowFactorisation" : "Factorised");
                         });

// The test of a journal wholly about cell manifolds: none in a journal of cells or an empty one;
// a null journal cannot be judged.
TEST(KyrJournalHoldsOnlyCellManifoldsTest, CellsAndEmptyJournalsAreNot) {
  ForgetOwedMembersMet();
  Bodies bodies;
  KyrOrxJournalList empty(bodies.Configuration());
  EXPECT_EQ(JournalHoldsOnlyCellManifolds(&empty), 0);
  EXPECT_EQ(JournalHoldsOnlyCellManifolds(nullptr), 1);
  bodies.Journal().Report(KyrOrxJournal::Modification, Bodies::List({bodies.Face(0, 0)}),
                          Bodies::List({bodies.Face(1, 0)}));
  EXPECT_EQ(JournalHoldsOnlyCellManifolds(&bodies.Journal()), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The report functions write nothing for a missing argument.
TEST(KyrQelReportFunctionsTest, NullArgumentsWriteNothing) {
  Bodies bodies;
  KyrOrxJournalItem* item =
      bodies.Journal().Report(KyrOrxJournal::Creation, {}, Bodies::List({bodies.Face(0, 0)}));
  Tag(bodies.Face(0, 0), 7);
  std::ostringstream out;
  EXPECT_EQ(QelPrintAJournalItem(nullptr, item), 1);
  EXPECT_EQ(QelPrintAJournalItem(&out, nullptr), 1);
  EXPECT_EQ(QelBordingCellWarning(&out, nullptr, item), 1);
  EXPECT_EQ(QelCellTypeWarning(&out, bodies.Face(0, 0), nullptr), 1);
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(QelPrintAJournalItem(&out, item), 0);
  EXPECT_EQ(out.str(), "[ ]->Creation[Face_7]\n");
  out.str("");
  EXPECT_EQ(QelBordingCellWarning(&out, bodies.Face(0, 0), item), 0);
  EXPECT_EQ(out.str(),
            "WARNING\n[ ]->Creation[Face_7]\n7 is not a bording cell - The order is ignored\n"
            " * \n");
}

}  // namespace
