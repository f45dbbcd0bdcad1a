// A scanner meets a face that has left its factory while the journal still names it: it skips
// that face unless it is asked to keep such objects (keep-tilde 1).

#include <gtest/gtest.h>

#include <memory>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrTopJournalScanner.h"

namespace {

// Reports one modification with two first faces, takes one of those faces out of its container,
// then scans the same journal once per flag value. Each pass fills fresh tables, so the sizes do
// not add up.
TEST(KyrTopJournalScannerKeepTilde, RemovedFace_SkippedUnlessKeptWithTheFlag) {
  KyrJournalToolsTestBodies bodies;
  KyrCell* kept = bodies.Face(0, 0);
  KyrCell* gone = bodies.Face(0, 1);
  bodies.Journal().Report(KyrOrxJournal::Modification,
                          KyrJournalToolsTestBodies::List({bodies.Face(1, 0)}),
                          KyrJournalToolsTestBodies::List({kept, gone}));
  KyrOrxObject* removed = gone->GetBoundImplementation();
  // This reference is held across the removal so that the face the journal still names can be
  // looked up in the scans below; the Release after the loop gives it back.
  removed->AddRef();
  removed->GetContainer()->Remove(removed);
  ASSERT_EQ(removed->GetContainer(), nullptr);
  struct Row {
    int keepTilde;
    int size;
  };
  // Value 2 behaves like 0: the flag is compared with 1, not tested for being nonzero.
  for (const Row& row : {Row{0, 1}, Row{2, 1}, Row{1, 2}}) {
    SCOPED_TRACE(row.keepTilde);
    KyrOrxHashTable table[6];
    KyrOrxHashTable* tables[6] = {&table[0], &table[1], &table[2], &table[3], &table[4], &table[5]};
    std::unique_ptr<KyrTopJournalScanner> scanner(
        CreateTopJournalScanner(KyrTopJournalScanner::Children, 1, 1, 1, 1, tables, nullptr));
    scanner->SetKeepTilde(static_cast<unsigned char>(row.keepTilde));
    scanner->GetAllGeometriesInJournal(&bodies.Journal());
    EXPECT_EQ(table[1].Size(), row.size);
    EXPECT_NE(table[1].Locate(kept), nullptr);
    EXPECT_EQ(table[1].Locate(gone) != nullptr, row.size == 2);
  }
  removed->Release();
}

}  // namespace
