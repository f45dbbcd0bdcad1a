// The journal verdict on items that share their parents and information: cells of different
// dimensions made by such items are reported as the (4) failure, which does not fail the journal
// when every cell is traced.

#include <gtest/gtest.h>

#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckTopologicalJournal.h"

namespace {

using Bodies = KyrJournalToolsTestBodies;

constexpr const char* kFourKo =
    "\n\n(4)\nChecking that cells with same parents & infos are not of different type\n  KO\n";
constexpr const char* kFourOk =
    "\n\n(4)\nChecking that cells with same parents & infos are not of different type\n  OK\n";

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// The skin is its own input (copy mode) and result: two creations from the same face, one making
// a face and the other a free edge of the skin (a bording cell, so that nothing else is wrong).
TEST(KyrTopCheckTopologicalJournalGroups, SameParentsFaceAndEdge_FourthCheckKoVerdictOk) {
  ForgetOwedMembersMet();
  struct Row {
    const char* name;
    bool edgeSecond;  // the second creation makes the edge, else a second face
  };
  for (const Row row : {Row{"face and edge", true}, Row{"two faces", false}}) {
    SCOPED_TRACE(row.name);
    Bodies bodies;
    KyrBody* skin = bodies.Skin();
    KyrCell* edge = bodies.SkinEdge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    ASSERT_NE(edge, nullptr);
    KyrOrxJournalItem* first = bodies.Journal().Report(
        KyrOrxJournal::Creation, Bodies::List({bodies.SkinFace(0)}),
        Bodies::List({bodies.SkinFace(1)}));
    KyrOrxJournalItem* second = bodies.Journal().Report(
        KyrOrxJournal::Creation, Bodies::List({bodies.SkinFace(0)}),
        Bodies::List({row.edgeSecond ? edge : bodies.SkinFace(2)}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    KyrOrxOutput verdict;
    KyrOrxOutput detail;
    KyrTopCheckTopologicalJournal checker(&bodies.Journal(), skin, nullptr, &verdict, &detail, 1,
                                          0);
    ASSERT_EQ(checker.AddInputBody(skin, 33), 0);
    EXPECT_EQ(checker.Check(), 0) << detail.GetText();
    EXPECT_NE(verdict.GetText().find(row.edgeSecond ? kFourKo : kFourOk), std::string::npos)
        << verdict.GetText();
    // Both items are printed with the failure.
    const std::string& text = detail.GetText();
    const char* rule = "Cells with same parents and infos must not be of different type";
    EXPECT_EQ(Count(text, rule), row.edgeSecond ? 1 : 0) << text;
    if (row.edgeSecond) {
      EXPECT_NE(text.find("\nIn\n[Face_"), std::string::npos) << text;
      EXPECT_NE(text.find("->Creation[Face_"), std::string::npos) << text;
      EXPECT_NE(text.find("->Creation[Edge_"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
