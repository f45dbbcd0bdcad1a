// The smart body duplicator run through the operator frame (Run() and its extension): the same
// copies and journal as the direct run, the hand-over of its local journal into the caller's
// journal (after the run and at destruction), and the caller's items kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

namespace {

// What a run left: for every input cell of dimension 0 to 3 (in the body's order), whether it was
// copied and whether its image lies in the result; for every journal item, its type and the
// indexes of its first and last objects among the input cells and their images.
struct Outcome {
  std::vector<std::string> cells;
  std::vector<std::string> items;
};

class KyrSmartBodyDuplicatorOperator : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override { configuration_->Release(); }

  // A frozen closed cube whose face 2 is touched, and an empty result body, in `factory`.
  struct Case {
    explicit Case(KyrGeoFactory& factory) : brep(factory) {
      cube = brep.MakeClosedCube();
      result = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
      cube.lump->Completed(1, "Lump::Freeze()", nullptr);
      cube.faces[2]->Touch(brep.BodyItf());
    }
    KyrTestBrep brep;
    KyrTestBrep::Solid cube;
    KyrVqBody* result = nullptr;
  };

  static Outcome OutcomeOf(KyrVqSmartBodyDuplicator& smart, KyrVqBody* input, KyrVqBody* result,
                           const KyrOrxJournalList& journal) {
    Outcome outcome;
    std::vector<KyrIOrxObject*> inputs;
    std::vector<KyrIOrxObject*> images;
    for (short dimension = 0; dimension <= 3; ++dimension) {
      KyrListPtrKyrCell cells;
      input->GetAllCells(cells, dimension);
      KyrListPtrKyrCell resultCells;
      result->GetAllCells(resultCells, dimension);
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrCell* image = smart.GetDuplicatedCell(cells[i]);
        inputs.push_back(cells[i]);
        images.push_back(image);
        outcome.cells.push_back(std::to_string(dimension) +
                                (image != cells[i] ? " copied" : " shared") +
                                (resultCells.Locate(image) ? " in result" : " missing"));
      }
    }
    auto indexOf = [](const std::vector<KyrIOrxObject*>& list, KyrIOrxObject* object) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == object) return static_cast<int>(i);
      return -1;
    };
    for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item) {
        outcome.items.push_back("not an item");
        continue;
      }
      std::string text = std::to_string(item->GetType());
      for (int i = 1; i <= item->GetFirstObjs().Size(); ++i)
        text += " from " + std::to_string(indexOf(inputs, item->GetFirstObjs()[i]));
      for (int i = 1; i <= item->GetLastObjs().Size(); ++i)
        text += " to " + std::to_string(indexOf(images, item->GetLastObjs()[i]));
      outcome.items.push_back(text);
    }
    return outcome;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrSmartBodyDuplicatorOperator, Run_GivesTheCopiesAndJournalOfTheDirectRun) {
  KyrGeoFactory directFactory;
  Case direct(directFactory);
  KyrOrxJournalList directJournal;
  auto* directSmart = new KyrVqSmartBodyDuplicator(&directFactory, direct.brep.Body(),
                                                   direct.result, &directJournal);
  ASSERT_EQ(directSmart->RunOperator(), 1);
  const Outcome expected =
      OutcomeOf(*directSmart, direct.brep.Body(), direct.result, directJournal);
  ASSERT_EQ(expected.items.size(), 1u);

  KyrGeoFactory runFactory;
  Case run(runFactory);
  KyrOrxJournalList runJournal;
  auto* runSmart =
      new KyrVqSmartBodyDuplicator(&runFactory, run.brep.Body(), run.result, &runJournal);
  KyrOrxOperator* op = runSmart;
  EXPECT_STREQ(op->GetOperatorId(), "TopSmartBodyDuplicator");
  EXPECT_EQ(op->Run(), 0);
  const Outcome got = OutcomeOf(*runSmart, run.brep.Body(), run.result, runJournal);
  EXPECT_EQ(got.cells, expected.cells);
  EXPECT_EQ(got.items, expected.items);
  EXPECT_EQ(runSmart->GetNbDuplications(), directSmart->GetNbDuplications());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  runSmart->Release();
  directSmart->Release();
}

TEST_F(KyrSmartBodyDuplicatorOperator, Run_WithoutResultBodyAnswersFailure) {
  KyrGeoFactory factory;
  Case made(factory);
  KyrOrxJournalList journal;
  auto* smart = new KyrVqSmartBodyDuplicator(&factory, made.brep.Body(), nullptr,
                                             KyrTopData(configuration_, &journal));
  EXPECT_EQ(smart->Run(), 1);
  EXPECT_EQ(smart->GetNbDuplications(), 0);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  smart->Release();
}

// The copies go to a local journal of the duplicator's own; the run moves them after the
// caller's items, which the run leaves in place.
TEST_F(KyrSmartBodyDuplicatorOperator, Run_HandsTheLocalJournalOverAfterTheCallersItems) {
  struct Row {
    const char* name;
    bool throughRun;
  };
  for (const Row& row : {Row{"RunOperator", false}, Row{"Run", true}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    Case made(factory);
    KyrOrxJournalList journal(configuration_);
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(made.cube.faces[0]->GetInterface());
    journal.ReportDeletion(deleted);
    auto* smart = new KyrVqSmartBodyDuplicator(&factory, made.brep.Body(), made.result,
                                               KyrTopData(configuration_, &journal));
    KyrOrxJournalList* local = smart->GetJournal();
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, &journal);
    EXPECT_EQ(smart->KyrTopOperator::GetJournal(), &journal);
    if (row.throughRun) {
      EXPECT_EQ(smart->Run(), 0);
    } else {
      EXPECT_EQ(smart->RunOperator(), 1);
    }
    EXPECT_EQ(local->GetNumberOfChildren(), 0);
    ASSERT_EQ(journal.GetNumberOfChildren(), 2);
    KyrOrxJournalItem* first = journal.Next()->CastToReportItem();
    KyrOrxJournalItem* second = journal.Next(journal.Next())->CastToReportItem();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetType(), 26);
    EXPECT_EQ(second->GetType(), 23);
    EXPECT_TRUE(second->HasFirst(made.cube.faces[2]->GetInterface()));
    smart->Release();
    EXPECT_EQ(journal.GetNumberOfChildren(), 2) << "nothing left to move at destruction";
  }
}

// A copy logged after the run's hand-over still reaches the caller's journal: the destructor
// hands it over.
TEST_F(KyrSmartBodyDuplicatorOperator, LogAfterTheRun_HandedOverAtDestruction) {
  KyrGeoFactory factory;
  Case made(factory);
  KyrOrxJournalList journal(configuration_);
  auto* smart = new KyrVqSmartBodyDuplicator(&factory, made.brep.Body(), made.result,
                                             KyrTopData(configuration_, &journal));
  ASSERT_EQ(smart->Run(), 0);
  ASSERT_EQ(journal.GetNumberOfChildren(), 1);
  KyrVqTopology* face = made.cube.faces[3];
  KyrVqTopology* copy = KyrTestModel::Make(factory, &KyrVqFace::CreationOrx);
  smart->LogDuplication(face, copy);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  smart->Release();
  ASSERT_EQ(journal.GetNumberOfChildren(), 2);
  KyrOrxJournalItem* last = journal.Next(journal.Next())->CastToReportItem();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->HasFirst(face->GetInterface()));
}

}  // namespace
