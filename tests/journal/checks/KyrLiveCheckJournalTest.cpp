// The judgement of a live journal on the live bodies of cubes (one cell manifold per face): an
// input cube and a result cube, the third cube left without live body. What traces a result
// cell manifold, what only warns, and what makes the check give up.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveCheckJournal.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;

// Each test gets its own bodies, manifolds and journal. Items pile up in `journal_` through
// Report() and ModifyAll(), and Check() then judges everything reported so far, so the order is
// always report first, check after.
class KyrLiveCheckJournalTest : public ::testing::Test {
 protected:
  // Bodies 0 and 1 become live here, while body 2 is left as it is for the row "result_not_live".
  // A failed ASSERT in SetUp() makes gtest skip the test body, so no test runs with a null
  // manifold.
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int b = 0; b < 2; ++b) {
      KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(bodies_.Body(b), nullptr);
      ASSERT_NE(live, nullptr);
      for (int f = 0; f < 6; ++f) {
        KyrListPtrKyrCell cells;
        cells.Append(bodies_.Face(b, f));
        m_[b][f] = live->CreateCellManifold(cells);
        ASSERT_NE(m_[b][f], nullptr);
      }
    }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Adds one item to the journal. An empty list leaves that side of the item without objects, as a
  // deletion does with its results. The lists take any KyrIOrxObject, which lets a row report a
  // face where a manifold is expected.
  void Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
              std::initializer_list<KyrIOrxObject*> lasts) {
    KyrListPtrKyrIOrxObject from, into;
    for (KyrIOrxObject* o : firsts) from.Append(o);
    for (KyrIOrxObject* o : lasts) into.Append(o);
    journal_.Report(type, from, into);
  }
  // Each input face's manifold modified into the result's, but for `skip`.
  void ModifyAll(int skip = -1) {
    // The default -1 equals no face index, so all six faces are reported. ModifyAll(2) reports
    // faces 0, 1, 3, 4 and 5 and leaves `m_[1][2]` without an item.
    for (int f = 0; f < 6; ++f)
      if (f != skip) Report(KyrOrxJournal::Modification, {m_[0][f]}, {m_[1][f]});
  }
  // Judges the journal with a new checker whose one input is body 0. The two streams are emptied
  // first, so their texts belong to this run alone; the journal is not, so a second call judges
  // the same items again.
  int Check(KyrBody* result, unsigned char html = 0) {
    detail_.str("");
    verdict_.str("");
    KyrLiveCheckJournal checker(&journal_, result, nullptr, &verdict_, &detail_, 1, html);
    // A null input is refused with 1, and the same checker must still accept body 0 and give its
    // normal answer afterwards.
    EXPECT_EQ(checker.AddInputBody(nullptr), 1);
    EXPECT_EQ(checker.AddInputBody(bodies_.Body(0)), 0);
    ::testing::internal::CaptureStdout();
    // Nothing else runs while stdout is captured, so `out_` holds just what the check prints.
    // gtest allows one capture at a time, and each must be closed before the next starts.
    const int answer = checker.Check();
    out_ = ::testing::internal::GetCapturedStdout();
    return answer;
  }
  bool InDetail(const std::string& text) const {
    return detail_.str().find(text) != std::string::npos;
  }
  bool InVerdict(const std::string& text) const {
    return verdict_.str().find(text) != std::string::npos;
  }

  Bodies bodies_;
  // Indexed by body, then face: `m_[0]` is the input's side and `m_[1]` the result's. The fixture
  // never deletes them.
  KyrCellManifold* m_[2][6] = {};
  KyrOrxJournalList journal_;
  std::ostringstream detail_, verdict_;
  std::string out_;
};

// Declared ahead because Row names this class in `fill`, while the class itself needs Row as its
// parameter type.
class KyrLiveCheckJournalCases;

// One case of the table. The rows are built before any fixture exists, so the items are reported
// by a function that runs inside the test body, once the manifolds are there.
struct Row {
  const char* name;
  std::function<KyrBody*(KyrLiveCheckJournalCases&)> fill;  // reports items, gives the result
  int answer;
  const char* inDetail;  // text the detail report holds ("" for none)
};

// gtest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// The row functions are not members of the fixture, so the protected helpers they need are made
// public here.
class KyrLiveCheckJournalCases : public KyrLiveCheckJournalTest,
                                 public ::testing::WithParamInterface<Row> {
 public:
  using KyrLiveCheckJournalTest::ModifyAll;
  using KyrLiveCheckJournalTest::Report;
  Bodies& B() { return bodies_; }
  KyrCellManifold* M(int b, int f) { return m_[b][f]; }
};

TEST_P(KyrLiveCheckJournalCases, Check_AnswersByTracingOfTheResult) {
  const Row& row = GetParam();
  auto& self = static_cast<KyrLiveCheckJournalCases&>(*this);
  KyrBody* result = row.fill(self);
  EXPECT_EQ(Check(result), row.answer);
  // An empty text skips the comparison; it does not demand an empty report. "keep_item" fails the
  // check and still has no text to compare.
  if (*row.inDetail) {
    EXPECT_TRUE(InDetail(row.inDetail)) << detail_.str();
  }
}

// The row names become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrLiveCheckJournalCases,
    ::testing::Values(Row{"input_as_result_without_item",
                          [](KyrLiveCheckJournalCases& t) { return t.B().Body(0); }, 0, ""},
                      Row{"every_face_modified",
                          [](KyrLiveCheckJournalCases& t) {
                            t.ModifyAll();
                            return t.B().Body(1);
                          },
                          0, ""},
                      Row{"one_face_not_reported",
                          [](KyrLiveCheckJournalCases& t) {
                            t.ModifyAll(2);
                            return t.B().Body(1);
                          },
                          1, "Cells of the result body that cannot be traced back\n"},
                      Row{"creation_from_a_parent_of_no_input",
                          [](KyrLiveCheckJournalCases& t) {
                            // `M(1, 1)` is itself traced to `M(0, 1)`, yet as a parent it belongs
                            // to no input, so `M(1, 0)` stays untraced: origins are not followed
                            // through a second item.
                            t.ModifyAll(0);
                            t.Report(KyrOrxJournal::Creation, {t.M(1, 1)}, {t.M(1, 0)});
                            return t.B().Body(1);
                          },
                          1, "Cells of the result body that cannot be traced back\n"},
                      Row{"creation_from_an_input",
                          [](KyrLiveCheckJournalCases& t) {
                            // The same creation with an input manifold as parent does trace `M(1,
                            // 0)`, and the answer turns from 1 to 0.
                            t.ModifyAll(0);
                            t.Report(KyrOrxJournal::Creation, {t.M(0, 0)}, {t.M(1, 0)});
                            return t.B().Body(1);
                          },
                          0, ""},
                      Row{"result_manifold_reported_deleted",
                          [](KyrLiveCheckJournalCases& t) {
                            // The deleted manifold is still in the result, and this check accepts
                            // it. CheckJournalOfCellManifolds answers 2 for the same journal and
                            // bodies.
                            t.Report(KyrOrxJournal::Deletion, {t.M(0, 0)}, {});
                            return t.B().Body(0);
                          },
                          0, ""},
                      Row{"keep_item",
                          [](KyrLiveCheckJournalCases& t) {
                            // Without this last item the row would equal "every_face_modified" and
                            // answer 0, so the keep alone brings the 1.
                            t.ModifyAll();
                            t.Report(KyrOrxJournal::Keep, {t.M(0, 0)}, {t.M(0, 0)});
                            return t.B().Body(1);
                          },
                          1, ""},
                      Row{"result_not_live",
                          [](KyrLiveCheckJournalCases& t) {
                            // Five faces go unreported, but a result without live body gives no
                            // manifold to trace, and the answer is 0.
                            t.Report(KyrOrxJournal::Modification, {t.M(0, 0)}, {t.M(1, 0)});
                            return t.B().Body(2);
                          },
                          0, ""},
                      Row{"face_reported_instead_of_manifold",
                          [](KyrLiveCheckJournalCases& t) {
                            // The item naming the face is ignored, which leaves `M(1, 3)` untraced
                            // and makes the answer 1.
                            t.ModifyAll(3);
                            t.Report(KyrOrxJournal::Modification, {t.M(0, 3)}, {t.B().Face(1, 3)});
                            return t.B().Body(1);
                          },
                          1, " is not a KyrCellManifold - The order is ignored\n * \n"},
                      Row{"modified_from_outside_the_inputs",
                          [](KyrLiveCheckJournalCases& t) {
                            // The parent is a manifold of the result, so the item draws a warning
                            // and does not trace `M(1, 4)`.
                            t.ModifyAll(4);
                            t.Report(KyrOrxJournal::Modification, {t.M(1, 5)}, {t.M(1, 4)});
                            return t.B().Body(1);
                          },
                          1, "\nWARNING\nThe following cells are not bording cells:\n"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(KyrLiveCheckJournalTest, Check_GivesUpWithoutJournalResultOrDeletedObjects) {
  KyrLiveCheckJournal noJournal(nullptr, bodies_.Body(1), nullptr, &verdict_, &detail_, 1, 0);
  EXPECT_EQ(noJournal.Check(), 1);
  KyrLiveCheckJournal noResult(&journal_, nullptr, nullptr, &verdict_, &detail_, 1, 0);
  EXPECT_EQ(noResult.Check(), 1);
  // Must come before the helper below, which empties and refills the streams.
  EXPECT_TRUE(verdict_.str().empty());
  // Body 0 as its own result passes without items, so the 1 expected next comes from this deletion
  // that names nothing.
  Report(KyrOrxJournal::Deletion, {}, {});
  EXPECT_EQ(Check(bodies_.Body(0)), 1);
}

// One face is left out so that the check fails on rule (1) while rule (2) still passes, which
// shows both a KO and an OK in one verdict.
TEST_F(KyrLiveCheckJournalTest, Reports_SummaryFailedJournalBodiesAndClosing) {
  ModifyAll(2);
  ASSERT_EQ(Check(bodies_.Body(1)), 1);
  // Compared whole, so any line added to or dropped from the printed progress breaks this test.
  EXPECT_EQ(out_,
            "Get the list of cell manifolds in all the bodies in copy mode \n"
            "listOfNotTracedManifoldCells\n");
  EXPECT_TRUE(InVerdict("\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT\r\n\r\n \n"));
  EXPECT_TRUE(
      InVerdict("\n(1) - Mandatory\nChecking that all cells in result body can be traced "
                "back\n  KO\n\n\n(2)\n"));
  EXPECT_TRUE(InVerdict("are of KyrCellManifold type\n  OK\n"));
  // The text stops at the underscore, which keeps whatever identifies the manifold out of the
  // comparison.
  EXPECT_TRUE(InVerdict("\n\nTOPOLOGICAL JOURNAL\n[CellManifold_"));
  EXPECT_TRUE(InVerdict("]->Modification[CellManifold_"));
  EXPECT_TRUE(
      InVerdict("\nTOPOLOGICAL JOURNAL FOR FEATURE Unknown Feature KO\n\n"
                "\n---------------------------------------\n\n*\n"));
  EXPECT_TRUE(InDetail("\n\nList of bodies (KyrBody) in Copy Mode\nBody "));
  EXPECT_TRUE(InDetail(" - List of KyrCellManifolds: "));
  EXPECT_TRUE(InDetail("\n\nBody Result\nBody "));

  // HTML: the same judgement in the other texts, with the anchor of the result.
  ASSERT_EQ(Check(bodies_.Body(1), 1), 1);
  // Searching backwards from position 0 can match just at the start, so a result of 0 means the
  // report begins with this text.
  EXPECT_EQ(
      verdict_.str().rfind("<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - "
                           "VERDICT</TITLE>\n</HEAD>\n<BODY bgcolor='#FCBD6A'>\n<p> <A NAME='",
                           0),
      0u);
  EXPECT_TRUE(InVerdict("<hr width=\"50%\" align=\"left\">\n*\n\n</body>\n</html>"));
}

}  // namespace
