// Mapping of fast-run results onto the results of a complete run: bodies through the bodies
// mapping, journals through the pairs of cells that the body mapping finds.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrResultMappingForFastRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    reference_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    copy_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    moved_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1.5));
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxnullHooks::Reset();
  }
  static KyrCell* Face(const KyrTestBrep& brep, int i) {
    return static_cast<KyrCell*>(brep.Faces()[i]->GetInterface());
  }
  // A journal with one modification item of each listed face into itself.
  static void Modify(KyrOrxJournalList& journal, const KyrTestBrep& brep,
                     std::initializer_list<int> faces) {
    for (int i : faces) {
      KyrListPtrKyrIOrxObject objects;
      objects.Append(Face(brep, i));
      journal.ReportUnspecModify(objects, objects);
    }
  }
  struct Outcome {
    int body = -1;
    int journal = -1;
  };
  // Maps one fast-run body and journal onto one reference body and journal.
  static Outcome Map(KyrBody* reference, KyrBody* fastRun, KyrOrxJournalList& referenceJournal,
                     KyrOrxJournalList& fastRunJournal) {
    KyrListPtrKyrBody references, fastRuns;
    references.Append(reference);
    fastRuns.Append(fastRun);
    KyrListPtrKyrOrxJournal referenceJournals, fastRunJournals;
    referenceJournals.Append(&referenceJournal);
    fastRunJournals.Append(&fastRunJournal);
    KyrRawCollint bodyResults, journalResults;
    KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(
        references, fastRuns, bodyResults, &referenceJournals, &fastRunJournals, &journalResults);
    Outcome outcome;
    if (bodyResults.Size() == 1) outcome.body = bodyResults[1];
    if (journalResults.Size() == 1) outcome.journal = journalResults[1];
    return outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep reference_{factory_};
  KyrTestBrep copy_{factory_};
  KyrTestBrep moved_{factory_};
};

// A copy maps onto its original, and a journal naming the copy's cells is the reference journal
// with every cell replaced by its image, whatever the order of its items; naming other cells, or
// other items, it is not.
TEST_F(KyrResultMappingForFastRunTest, ACopyMapsAndItsJournalMapsThroughTheCellImages) {
  struct Row {
    const char* name;
    std::initializer_list<int> referenceFaces;
    std::initializer_list<int> copyFaces;
    int journal;
  };
  const Row rows[] = {
      {"same faces in the same order", {0, 3}, {0, 3}, 1},
      {"another face", {0}, {1}, 0},
      {"the faces in another order", {0, 3}, {3, 0}, 1},
      {"one item more", {0}, {0, 3}, 0},
      {"both empty", {}, {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList referenceJournal, fastRunJournal;
    Modify(referenceJournal, reference_, row.referenceFaces);
    Modify(fastRunJournal, copy_, row.copyFaces);
    const Outcome outcome =
        Map(reference_.BodyItf(), copy_.BodyItf(), referenceJournal, fastRunJournal);
    EXPECT_EQ(outcome.body, 1);
    EXPECT_EQ(outcome.journal, row.journal);
  }
  // The reference journal maps onto a journal of its own cells too: a cell found as it is needs
  // no image.
  KyrOrxJournalList referenceJournal, sameCells;
  Modify(referenceJournal, reference_, {0});
  Modify(sameCells, reference_, {0});
  EXPECT_EQ(Map(reference_.BodyItf(), copy_.BodyItf(), referenceJournal, sameCells).journal, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A body mapped onto itself gives no pair: the journals are then compared object for object.
TEST_F(KyrResultMappingForFastRunTest, ABodyOntoItselfComparesTheJournalsObjectForObject) {
  KyrOrxJournalList referenceJournal, same, other;
  Modify(referenceJournal, reference_, {2});
  Modify(same, reference_, {2});
  Modify(other, copy_, {2});
  Outcome outcome = Map(reference_.BodyItf(), reference_.BodyItf(), referenceJournal, same);
  EXPECT_EQ(outcome.body, 1);
  EXPECT_EQ(outcome.journal, 1);
  outcome = Map(reference_.BodyItf(), reference_.BodyItf(), referenceJournal, other);
  EXPECT_EQ(outcome.body, 1);
  EXPECT_EQ(outcome.journal, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A moved body does not map and lends no cell pairs to the journals; the bodies form agrees.
TEST_F(KyrResultMappingForFastRunTest, AMovedBodyDoesNotMap) {
  KyrOrxJournalList referenceJournal, fastRunJournal;
  Modify(referenceJournal, reference_, {0});
  Modify(fastRunJournal, moved_, {0});
  const Outcome outcome =
      Map(reference_.BodyItf(), moved_.BodyItf(), referenceJournal, fastRunJournal);
  EXPECT_EQ(outcome.body, 0);
  EXPECT_EQ(outcome.journal, 0);

  bool bodyMapped = true, journalMapped = true;
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(reference_.BodyItf(), moved_.BodyItf(),
                                                          bodyMapped, &referenceJournal,
                                                          &fastRunJournal, &journalMapped);
  EXPECT_FALSE(bodyMapped);
  EXPECT_FALSE(journalMapped);
  KyrOrxJournalList copyJournal;
  Modify(copyJournal, copy_, {0});
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(reference_.BodyItf(), copy_.BodyItf(),
                                                          bodyMapped, &referenceJournal,
                                                          &copyJournal, &journalMapped);
  EXPECT_TRUE(bodyMapped);
  EXPECT_TRUE(journalMapped);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Several pairs at once: each result stands for its own pair.
TEST_F(KyrResultMappingForFastRunTest, EachPairHasItsOwnResult) {
  KyrListPtrKyrBody references, fastRuns;
  references.Append(reference_.BodyItf());
  references.Append(reference_.BodyItf());
  fastRuns.Append(moved_.BodyItf());
  fastRuns.Append(copy_.BodyItf());
  KyrRawCollint results;
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(references, fastRuns, results);
  ASSERT_EQ(results.Size(), 2);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(results[2], 1);
}

// Inconsistent arguments go to the null report; the results stay at 0.
TEST_F(KyrResultMappingForFastRunTest, InconsistentArgumentsAreReported) {
  // The fast-run journal maps onto the reference one only through the copy's cell pairs.
  KyrOrxJournalList journal, copyJournal;
  Modify(journal, reference_, {0});
  Modify(copyJournal, copy_, {0});
  struct Row {
    const char* name;
    bool missingBody;
    int nbReferenceJournals;
    int nbFastRunJournals;
  };
  const Row rows[] = {
      {"a missing fast-run body", true, 1, 1},
      {"no reference journal for the pair", false, 0, 1},
      {"two fast-run journals for one pair", false, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrListPtrKyrBody references, fastRuns;
    references.Append(reference_.BodyItf());
    fastRuns.Append(row.missingBody ? nullptr : copy_.BodyItf());
    KyrListPtrKyrOrxJournal referenceJournals, fastRunJournals;
    for (int i = 0; i < row.nbReferenceJournals; ++i) referenceJournals.Append(&journal);
    for (int i = 0; i < row.nbFastRunJournals; ++i) fastRunJournals.Append(&copyJournal);
    KyrRawCollint bodyResults, journalResults;
    KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(
        references, fastRuns, bodyResults, &referenceJournals, &fastRunJournals, &journalResults);
    EXPECT_GE(KyrOrxnullHooks::Count(), 1);
    ASSERT_EQ(journalResults.Size(), 1);
    EXPECT_EQ(journalResults[1], 0);
    ASSERT_EQ(bodyResults.Size(), 1);
    EXPECT_EQ(bodyResults[1], row.missingBody ? 0 : 1);
  }
}

}  // namespace
