// The journal of confused faces and edges: what a confusion without model cells or limits writes
// (nothing), and the inputs it requires.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrSubdTest::CodeOf;

TEST(KyrSubdConfusionJournalTest, ConfusedEdge_WithoutModelCellWritesNothing) {
  ForgetOwedMembersMet();
  auto* edge = new KyrSubdConfusedEdge;
  EXPECT_EQ(CodeOf([&] { edge->BuildJournal(nullptr, false); }), 0x2000du);
  KyrOrxJournalList journal;
  edge->BuildJournal(&journal, false);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionJournalTest, ConfusedFace_NeedsTheJournalAndTheSessionConfiguration) {
  ForgetOwedMembersMet();
  auto* face = new KyrSubdConfusedFace(nullptr);
  KyrOrxJournalList journal;
  EXPECT_EQ(CodeOf([&] { face->BuildJournal(&journal); }), 0x2000du);  // no session
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(CodeOf([&] { face->BuildJournal(&journal); }), 0x2000du);  // no configuration
    parameters->SetConfiguration(configuration);
    EXPECT_EQ(CodeOf([&] { face->BuildJournal(nullptr); }), 0x2000du);
    face->BuildJournal(&journal);  // no loop, no limit
  });
  configuration->Release();
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  delete face;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
