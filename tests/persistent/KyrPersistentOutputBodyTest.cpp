// The making of output persistent bodies from an operator journal, the journal corrections, the
// modeler journal written back from the history of persistent cells, and single persistent cells.
// The input is a persistent body of a box; the "operator" result is a second box whose cells the
// journal of each case derives from the first box's cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputHost.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"
#include "KyrtfoJournalUtil.h"
#include "KyrWeekVersioning.h"
#include "KyrPersistentOutputBodyFixture.h"

namespace {
using namespace kyr_persistent_output;

// One journal with every kind of item over the faces: kept identity, modified with an
// information, created, subdivided and absorbed.
class KyrPersistentOutputBodyItems : public KyrPersistentOutputBody {
 protected:
  void SetUp() override {
    KyrPersistentOutputBody::SetUp();
    journal_.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({OutFace(0)}));
    auto* seven = new KyrOrxJournalInfo(7);
    journal_.Report(KyrOrxJournal::Modification, Objects({InFace(1)}), Objects({OutFace(1)}),
                    seven);
    seven->Release();
    journal_.ReportCreation(KyrListPtrKyrIOrxObject(), OutFace(2));
    journal_.Report(KyrOrxJournal::Subdivision, Objects({InFace(3)}),
                    Objects({OutFace(3), OutFace(4)}));
    journal_.Report(KyrOrxJournal::Absorption, Objects({InFace(4), InFace(5)}),
                    Objects({OutFace(5)}));
    journal_.ReportDeletion(Objects({InFace(2)}));
    ModifyEdgesAndVertices(journal_);
    std::string text = OutputOf([&] { output_ = RunV3(journal_); });
    EXPECT_EQ(text, "");
    ASSERT_NE(output_, nullptr);
  }
  KyrOrxJournalList journal_{configuration_};
  KyrPersistentBody* output_ = nullptr;
};

TEST_F(KyrPersistentOutputBodyItems, EveryOutputCellGetsItsPersistentCell) {
  // Every face, edge and vertex of the result is served once and the body is recorded created.
  KyrListPtrKyrPersistentCell all;
  output_->GetAllCells(all, -1, nullptr);
  EXPECT_EQ(all.Size(), 6);
  for (KyrCell* cell : outCells_) EXPECT_NE(PCellIn(cell, output_), nullptr);
  ASSERT_EQ(host_->registry.size(), 2u);
  EXPECT_EQ(host_->registry.back(), std::make_pair(output_, 3));

  // Modified without information: the input face's persistent cell carries on.
  KyrPersistentCell* kept = PCellIn(InFace(0), input_);
  EXPECT_EQ(PCellIn(OutFace(0), output_), kept);
  KyrListPtrKyrCell one;
  one.Append(OutFace(0));
  EXPECT_EQ(RepOf(kept, output_), one);
}

TEST_F(KyrPersistentOutputBodyItems, NewPersistentCellsAreReportedWithTheirParents) {
  struct Case {
    int outFace;
    int type;                  // of the order ending in the new persistent face
    std::vector<int> parents;  // input faces
    int info;                  // -1: none
  };
  const Case cases[] = {
      {1, KyrOrxJournal::Modification, {1}, 7},      // modified with an information
      {2, KyrOrxJournal::Creation, {}, -1},          // created from nothing
      {3, KyrOrxJournal::Modification, {3}, -1},     // one piece of a subdivision
      {4, KyrOrxJournal::Modification, {3}, -1},     // the other piece
      {5, KyrOrxJournal::Modification, {4, 5}, -1},  // absorption of two faces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outFace);
    KyrPersistentCell* p = PCellIn(OutFace(c.outFace), output_);
    ASSERT_NE(p, nullptr);
    for (int face : c.parents) EXPECT_NE(p, PCellIn(InFace(face), input_));
    KyrListPtrKyrPersistentCellsJournalItem ending = p->GetPersistentJournalEndingItems();
    ASSERT_EQ(ending.Size(), 1);
    EXPECT_EQ(ending[1]->GetType(), c.type);
    KyrListPtrKyrPersistentCell expected;
    for (int face : c.parents) expected.Append(PCellIn(InFace(face), input_));
    EXPECT_EQ(ending[1]->GetParents(), expected);
    EXPECT_EQ(ending[1]->HasInfo(), c.info >= 0);
    if (c.info >= 0) {
      EXPECT_EQ(ending[1]->GetInfo(), c.info);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBodyItems, ModelerJournalOfTheOutputCells) {
  KyrOrxJournalList written(configuration_);
  EXPECT_EQ(maker_->FillOrxJournal(output_, written, nullptr, nullptr, 0), 0);
  // One item per output face, from the input faces its history reaches; the input face whose
  // result was created from nothing is the one reported deleted.
  EXPECT_EQ(ItemsEndingIn(written, OutFace(0)), "23:1:- ");
  EXPECT_EQ(ItemsEndingIn(written, OutFace(1)), "23:1:7 ");
  EXPECT_EQ(ItemsEndingIn(written, OutFace(2)), "21:0:- ");
  EXPECT_EQ(ItemsEndingIn(written, OutFace(3)), "23:1:- ");
  EXPECT_EQ(ItemsEndingIn(written, OutFace(4)), "23:1:- ");
  EXPECT_EQ(ItemsEndingIn(written, OutFace(5)), "23:2:- ");
  std::vector<KyrOrxJournalItem*> items;
  written.CollectItems(items);
  int deletions = 0;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Deletion) continue;
    ++deletions;
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_EQ(item->GetFirstObjs()[1], InFace(2));
  }
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(items.size(), 6u + 1u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The walk down the history of an output face P to the input face X of the first box, along two
// modification paths that carry the information numbers 5 and 3: P <- A <- X (5) and
// P <- B <- X (3), or, with the second path longer, P <- B <- B2 <- X (3), which reaches X only
// after it was walked with 5.
struct InfoWalkCase {
  const char* name;
  bool longerSecondPath;
  bool newLevel;  // "NewPCells" at or above the level that takes the smaller number
  int info;       // of the modification written for P
};
void PrintTo(const InfoWalkCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentOutputBodyInfoWalk : public KyrPersistentOutputBody,
                                        public ::testing::WithParamInterface<InfoWalkCase> {};

TEST_P(KyrPersistentOutputBodyInfoWalk, SmallerNumberWinsByLevel) {
  const InfoWalkCase& c = GetParam();
  if (!c.newLevel)
    configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_AllOperators_NewPersistentCells - 1);
  KyrPersistentCell* x = PCellIn(InFace(0), input_);
  ASSERT_NE(x, nullptr);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrPersistentFace* p = factory_->CreatePersistentFace();
  p->SetRepresentationInContainer(context_, output, OutFace(0), 1, nullptr, 0);
  KyrPersistentCell* a = factory_->CreatePersistentFace();
  KyrPersistentCell* b = factory_->CreatePersistentFace();
  KyrListPtrKyrPersistentCell ab;
  ab.Append(a);
  ab.Append(b);
  const int five = 5, three = 3;
  cellsJournal_->ReportModification(x, a, &five);
  if (c.longerSecondPath) {
    KyrPersistentCell* b2 = factory_->CreatePersistentFace();
    cellsJournal_->ReportModification(x, b2, &three);
    cellsJournal_->ReportModification(b2, b, nullptr);
  } else {
    cellsJournal_->ReportModification(x, b, &three);
  }
  cellsJournal_->ReportModification(ab, p, nullptr);
  KyrOrxJournalList written(configuration_);
  KyrCellHashTable deletable;
  deletable.Insert(InFace(0));
  OutputOf([&] {
    maker_->FillOrxJournalForOutputCell(OutFace(0), output, host_->inputs, written, &deletable);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(ItemsEndingIn(written, OutFace(0)), "23:1:" + std::to_string(c.info) + " ");
  EXPECT_EQ(deletable.Size(), 0) << "the input face is modified, not deleted";
  configuration_->ResetOrxLevel("NewPCells");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentOutputBodyInfoWalk,
    ::testing::Values(InfoWalkCase{"NotYetWalked", false, true, 3},
                      InfoWalkCase{"NotYetWalkedOldLevel", false, false, 5},
                      InfoWalkCase{"WalkedAgain", true, true, 3}),
    [](const ::testing::TestParamInfo<InfoWalkCase>& info) { return info.param.name; });

// An operator may report an input face into a working face of its own before the result face:
// the chain is read as going from the input face to the result face. Faces 1 to 5 are plain
// modifications; face 0 goes through the working faces W of a third box.
TEST_F(KyrPersistentOutputBody, ChainsThroughWorkingCells_ReadFromInputToResult) {
  KyrTestBrep working{geoFactory_};
  working.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  auto W = [&](int i) -> KyrCell* { return CellOf(working.Faces()[i]); };
  enum { Same = -1 };  // the input face's persistent cell carries on
  struct Case {
    const char* label;
    std::function<void(KyrOrxJournalList&)> chain;
    int type;                  // of the order ending in the new persistent face, or Same
    std::vector<int> parents;  // input faces
  };
  const Case cases[] = {
      {"ModifiedTwice",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({W(0)}));
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({OutFace(0)}));
       },
       Same,
       {}},
      {"ModifiedThreeTimes",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Modification, Objects({W(1)}), Objects({OutFace(0)}));
         j.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({W(0)}));
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({W(1)}));
       },
       Same,
       {}},
      {"ModifiedThenSubdivided",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({W(0)}));
         j.Report(KyrOrxJournal::Subdivision, Objects({W(0)}), Objects({W(1), OutFace(0)}));
         j.ReportDeletion(Objects({W(1)}));
       },
       KyrOrxJournal::Modification,
       {0}},
      {"SubdividedThenModified",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Subdivision, Objects({InFace(0)}), Objects({W(0), W(1)}));
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({OutFace(0)}));
       },
       KyrOrxJournal::Modification,
       {0}},
      {"PiecesAbsorbedAgain",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Subdivision, Objects({InFace(0)}), Objects({W(0), W(1)}));
         j.Report(KyrOrxJournal::Absorption, Objects({W(0), W(1)}), Objects({OutFace(0)}));
       },
       KyrOrxJournal::Modification,
       {0}},
      {"CreatedThenModified",
       [&](KyrOrxJournalList& j) {
         j.ReportCreation(KyrListPtrKyrIOrxObject(), W(0));
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({OutFace(0)}));
       },
       KyrOrxJournal::Creation,
       {}},
      {"WorkingCellsInACycle",
       [&](KyrOrxJournalList& j) {
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({W(1)}));
         j.Report(KyrOrxJournal::Modification, Objects({W(1)}), Objects({W(0)}));
         j.Report(KyrOrxJournal::Modification, Objects({W(0)}), Objects({OutFace(0)}));
       },
       KyrOrxJournal::Creation,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    KyrOrxJournalList journal(configuration_);
    c.chain(journal);
    for (int i = 1; i < 6; ++i)
      journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
    ModifyEdgesAndVertices(journal);
    const int items = journal.GetNumberOfChildren();
    KyrPersistentBody* output = nullptr;
    const std::string text = OutputOf([&] { output = RunV3(journal); });
    EXPECT_EQ(text, "");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(journal.GetNumberOfChildren(), items) << "the operator's journal is left as it is";
    for (int i = 1; i < 6; ++i) EXPECT_EQ(PCellIn(OutFace(i), output), PCellIn(InFace(i), input_));
    KyrPersistentCell* p = PCellIn(OutFace(0), output);
    ASSERT_NE(p, nullptr);
    if (c.type == Same) {
      EXPECT_EQ(p, PCellIn(InFace(0), input_));
      continue;
    }
    EXPECT_NE(p, PCellIn(InFace(0), input_));
    KyrListPtrKyrPersistentCellsJournalItem ending = p->GetPersistentJournalEndingItems();
    ASSERT_EQ(ending.Size(), 1);
    EXPECT_EQ(ending[1]->GetType(), c.type);
    KyrListPtrKyrPersistentCell expected;
    for (int face : c.parents) expected.Append(PCellIn(InFace(face), input_));
    EXPECT_EQ(ending[1]->GetParents(), expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, ReportingModeOfTheHighestDimension) {
  // An open shell reports its five faces and its four border edges.
  KyrTestBrep shell{geoFactory_};
  shell.MakeOpenShell();
  KyrPersistentBody* open = factory_->CreatePersistentBody(context_, shell.BodyItf(), false);
  std::unique_ptr<KyrCellHashTable> all(maker_->GetExpectedCellsForReporting(open));
  EXPECT_EQ(all->Size(), 9);
  host_->reportingMode = 1;
  std::unique_ptr<KyrCellHashTable> faces(maker_->GetExpectedCellsForReporting(open));
  ASSERT_EQ(faces->Size(), 5);
  for (int i = 0; i < faces->Size(); ++i)
    EXPECT_EQ(KyrPersistentCellTools::DimensionOf(faces->Get(i)), 2);
  // The list form ignores the mode.
  KyrListPtrKyrCell list;
  maker_->GetExpectedCellsForReporting(open, list);
  EXPECT_EQ(list.Size(), 9);
  maker_->GetExpectedCellsForReporting(nullptr, list);
  EXPECT_EQ(list.Size(), 0);
}

TEST_F(KyrPersistentOutputBody, UntouchedCellsKeepTheirPersistentCells) {
  // A result that is the input's own body, seen as a new output persistent body: every
  // persistent cell passes through by cloning its view.
  KyrOrxJournalList empty(configuration_);
  KyrRawCollint modes;
  modes.Append(1);
  KyrPersistentBody* output =
      maker_->CreatePersistentBodyFromJournal_V3(a_.BodyItf(), host_->inputs, modes, &empty, 0);
  ASSERT_NE(output, nullptr);
  ASSERT_NE(output, input_);
  for (KyrCell* cell : inCells_) EXPECT_EQ(PCellIn(cell, output), PCellIn(cell, input_));
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 0);
  // Unchanged input cells get no item, a kept input gets a keep item per cell.
  KyrOrxJournalList written(configuration_);
  maker_->FillOrxJournal(output, written, nullptr, nullptr, 0);
  std::vector<KyrOrxJournalItem*> items;
  written.CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), 0);
  KyrOrxJournalList keeping(configuration_);
  KyrRawCollint kept;
  kept.Append(1);
  maker_->FillOrxJournal(output, keeping, nullptr, &kept, 0);
  items.clear();
  keeping.CollectItems(items);
  EXPECT_EQ(items.size(), 6u + 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Keep);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, OperatorResultThatIsAnInput_IsThatInput) {
  KyrRawCollint modes;
  modes.Append(1);
  KyrBody* result = a_.BodyItf();
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(maker_->CreatePersistentBodyFromOperatorResult(host_->inputs, modes, &journal, result,
                                                           nullptr, nullptr, 0),
            input_);
  EXPECT_EQ(host_->registry.size(), 1u);
}

TEST_F(KyrPersistentOutputBody, OperatorResult_InformationsOfModificationsKeptOnlyWhenAsked) {
  for (unsigned char useInfo : {0, 1}) {
    SCOPED_TRACE(useInfo);
    KyrTestBrep result{geoFactory_};
    result.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrListPtrKyrCell resultCells;
    KyrVqTools::GetExpectedCellsForReporting(result.BodyItf(), resultCells, 0, 0);
    KyrOrxJournalList journal(configuration_);
    for (int i = 1; i <= inCells_.Size(); ++i) {
      auto* info = new KyrOrxJournalInfo(9);
      journal.Report(KyrOrxJournal::Modification, Objects({inCells_[i]}), Objects({resultCells[i]}),
                     info);
      info->Release();
    }
    KyrRawCollint modes;
    modes.Append(1);
    KyrBody* body = result.BodyItf();
    KyrPersistentBody* output = maker_->CreatePersistentBodyFromOperatorResult(
        host_->inputs, modes, &journal, body, nullptr, nullptr, useInfo);
    ASSERT_NE(output, nullptr);
    // Without the informations every persistent cell carries on; with them each result gets a
    // new one modified from the input's.
    KyrPersistentCell* first = PCellIn(resultCells[1], output);
    EXPECT_EQ(first == PCellIn(inCells_[1], input_), useInfo == 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrPersistentOutputBody, CellNotFollowed_ReportedAndRaisedAfterRecording) {
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i)
    if (i != 4)
      journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  ModifyEdgesAndVertices(journal);
  bool raised = false;
  std::string text = OutputOf([&] { raised = RaisesInvalidData([&] { RunV3(journal); }); });
  EXPECT_TRUE(raised);
  const std::string tag = std::to_string(KyrPersistentCellTools::TagOf(OutFace(4)));
  EXPECT_NE(text.find("*** PCell Error : Problem to create PersitentBody of Body tag"),
            std::string::npos);
  EXPECT_NE(text.find("*** PCell Error : The cell tag " + tag + " is not followed."),
            std::string::npos)
      << text;
  // The output persistent body was recorded before the error reached the caller.
  ASSERT_EQ(host_->registry.size(), 2u);
  EXPECT_EQ(host_->registry.back().second, 3);
  // Under the dated switch "SpecialAssert" the cells not followed are a failed platform check.
  EXPECT_DEATH(
      {
        SetWeekVersioningForTest("SpecialAssert", 1);
        RunV3(journal);
      },
      "ExpressionCheck:0");
}

TEST_F(KyrPersistentOutputBody, OutputCellReportedTwice_IsAnError) {
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  journal.Report(KyrOrxJournal::Subdivision, Objects({InFace(1)}), Objects({OutFace(0)}));
  ModifyEdgesAndVertices(journal);
  bool raised = false;
  std::string text = OutputOf([&] { raised = RaisesInvalidData([&] { RunV3(journal); }); });
  EXPECT_TRUE(raised);
  EXPECT_NE(text.find("*** PCell Error : Reporting Cell appear twice"), std::string::npos);
}

TEST_F(KyrPersistentOutputBody, CreatedAndModified_OnlyTheModificationCounts) {
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  journal.ReportCreation(Objects({InFace(3)}), OutFace(0));
  ModifyEdgesAndVertices(journal);
  KyrPersistentBody* output = nullptr;
  EXPECT_EQ(OutputOf([&] { output = RunV3(journal); }), "");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(PCellIn(OutFace(0), output), PCellIn(InFace(0), input_));
  // The correction works on a copy: the caller's journal keeps its creation.
  EXPECT_EQ(ItemsEndingIn(journal, OutFace(0)), "23:1:- 21:1:- ");

  // A creation of two cells one of which is also modified cannot be corrected.
  KyrOrxJournalList two(configuration_);
  two.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({OutFace(0)}));
  two.Report(KyrOrxJournal::Creation, Objects({}), Objects({OutFace(0), OutFace(1)}));
  std::string text;
  text = OutputOf([&] {
    EXPECT_TRUE(RaisesInvalidData([&] { maker_->UpdateJournalForOutputCellsWithTwoOrders(&two); }));
  });
  EXPECT_EQ(text.rfind("*** PCell Error : Creation order of two cells exist\n", 0), 0u) << text;
}

TEST_F(KyrPersistentOutputBody, ModificationFromACellOfNoInput_IsACreation) {
  KyrCellHashTable expected;
  expected.Insert(OutFace(0));
  KyrListPtrKyrCell results, sources;
  results.Append(OutFace(0));
  sources.Append(OutFace(1));  // a cell of no input
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  maker_->CreateOrUpdatePersistentCellFromModification(host_->inputs, output, results, sources,
                                                       nullptr, expected);
  EXPECT_EQ(expected.Size(), 0);
  KyrPersistentCell* made = PCellIn(OutFace(0), output);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->GetPersistentJournalEndingItems().Size(), 1);
  EXPECT_EQ(made->GetPersistentJournalEndingItems()[1]->GetType(), KyrOrxJournal::Creation);
  // Wrong sizes are broken data.
  sources.Append(InFace(0));
  EXPECT_TRUE(RaisesInvalidData([&] {
    maker_->CreateOrUpdatePersistentCellFromModification(host_->inputs, output, results, sources,
                                                         nullptr, expected);
  }));
  EXPECT_TRUE(RaisesInvalidData([&] {
    maker_->CreatePersistentCellFromSubdivision(host_->inputs, output, results, sources, nullptr,
                                                expected);
  }));
  KyrListPtrKyrCell none;
  EXPECT_TRUE(RaisesInvalidData([&] {
    maker_->CreatePersistentCellFromAbsorption(host_->inputs, output, results, none, nullptr,
                                               expected);
  }));
}

// A second input persistent body on the first box's own body, whose first face stands there for a
// persistent face of its own: that face has a persistent cell in each input.
class KyrPersistentOutputBodyTwoInputs : public KyrPersistentOutputBody {
 protected:
  void SetUp() override {
    KyrPersistentOutputBody::SetUp();
    second_ = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    own_ = factory_->CreatePersistentFace();
    own_->SetRepresentationInContainer(context_, second_, InFace(0), 1, nullptr, 0);
    host_->inputs.Append(second_);
    first_ = PCellIn(InFace(0), input_);
    ASSERT_NE(first_, nullptr);
    ASSERT_EQ(PCellIn(InFace(0), second_), own_);
  }
  /// `made` is a new persistent cell, reported modified from the persistent cells of both inputs.
  void ExpectModifiedFromBoth(KyrPersistentCell* made) {
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, first_);
    EXPECT_NE(made, own_);
    KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
    ASSERT_EQ(ending.Size(), 1);
    EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Modification);
    EXPECT_EQ(ending[1]->GetParents().Size(), 2);
    EXPECT_TRUE(ending[1]->GetParents().Locate(first_));
    EXPECT_TRUE(ending[1]->GetParents().Locate(own_));
  }
  KyrPersistentBody* second_ = nullptr;
  KyrPersistentFace* own_ = nullptr;
  KyrPersistentCell* first_ = nullptr;
};

TEST_F(KyrPersistentOutputBodyTwoInputs, ModificationOfACellOfTwoInputs_IsAnAbsorption) {
  KyrCellHashTable expected;
  expected.Insert(OutFace(0));
  KyrListPtrKyrCell results, sources;
  results.Append(OutFace(0));
  sources.Append(InFace(0));
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  maker_->CreateOrUpdatePersistentCellFromModification(host_->inputs, output, results, sources,
                                                       nullptr, expected);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(expected.Size(), 0);
  ExpectModifiedFromBoth(PCellIn(OutFace(0), output));
}

// The result is the first box's body itself, untouched: its first face, shared by both inputs,
// gets a new persistent face; the other faces keep theirs.
TEST_F(KyrPersistentOutputBodyTwoInputs, UntouchedFaceOfTwoInputs_NewPersistentFaceFromBoth) {
  KyrOrxJournalList empty(configuration_);
  KyrRawCollint modes;
  modes.Append(1);
  modes.Append(1);
  KyrPersistentBody* output =
      maker_->CreatePersistentBodyFromJournal_V3(a_.BodyItf(), host_->inputs, modes, &empty, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(output, nullptr);
  ExpectModifiedFromBoth(PCellIn(InFace(0), output));
  for (int i = 1; i < 6; ++i) EXPECT_EQ(PCellIn(InFace(i), output), PCellIn(InFace(i), input_));
}

TEST_F(KyrPersistentOutputBody, DimensionParadox_SplitsTheItem) {
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrCell edges, vertices, inEdges;
  KyrGMTessformUtilities::GetBorders(*OutFace(0), edges);
  KyrGMTessformUtilities::GetBorders(*edges[1], vertices);
  KyrGMTessformUtilities::GetBorders(*InFace(0), inEdges);
  KyrCell* edge = edges[1];
  KyrCell* otherEdge = edges[2];
  KyrCell* vertex = vertices[1];
  KyrCell* source = inEdges[1];
  ASSERT_EQ(KyrPersistentCellTools::DimensionOf(vertex), 0);
  auto* info = new KyrOrxJournalInfo(4);
  journal.Report(KyrOrxJournal::Modification, Objects({source}), Objects({edge, vertex}), info);
  info->Release();
  journal.Report(KyrOrxJournal::Subdivision, Objects({InFace(0)}), Objects({vertex}));
  journal.Report(KyrOrxJournal::Modification, Objects({source}), Objects({otherEdge}));
  maker_->UpdateUserJournalForDimensionParadox(&journal);
  // A modification to an edge and a vertex from an edge becomes a modification to the edge and
  // a creation of the vertex, each with the information; an item made only of results of other
  // dimensions becomes a creation; an item of one dimension stays.
  EXPECT_EQ(ItemsEndingIn(journal, edge), "23:1:4 ");
  EXPECT_EQ(ItemsEndingIn(journal, vertex), "21:1:- 21:1:4 ");
  EXPECT_EQ(ItemsEndingIn(journal, otherEdge), "23:1:- ");
}

TEST_F(KyrPersistentOutputBody, SharedPersistentCell_OneModificationFromEveryInput) {
  // Two input persistent bodies of two boxes whose first faces stand for one persistent face.
  KyrTestBrep c{geoFactory_};
  c.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrPersistentBody* second = factory_->CreatePersistentBody(context_, c.BodyItf(), false);
  KyrPersistentCell* shared = PCellIn(InFace(0), input_);
  KyrCell* secondFace = CellOf(c.Faces()[0]);
  shared->SetRepresentationInContainer(context_, second, secondFace, 1, nullptr, 1);
  host_->inputs.Append(second);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({OutFace(0)}));
  journal.Report(KyrOrxJournal::Modification, Objects({secondFace}), Objects({OutFace(1)}));
  KyrCellHashTable expected;
  for (KyrCell* cell : outCells_) expected.Insert(cell);
  maker_->UpdateJournalForSharedPCellsInInputPBodies(host_->inputs, &expected, &journal);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetFirstObjs(), Objects({InFace(0), secondFace}));
  EXPECT_EQ(items[0]->GetLastObjs(), Objects({OutFace(0), OutFace(1)}));
  EXPECT_TRUE(RaisesInvalidData([&] {
    maker_->UpdateJournalForSharedPCellsInInputPBodies(host_->inputs, nullptr, &journal);
  }));
}

TEST_F(KyrPersistentOutputBody, OlderFilling_NullOutputDeletesEveryExpectedCell) {
  host_->newPCellsLevel = 0;
  KyrOrxJournalList written(configuration_);
  EXPECT_EQ(maker_->FillOrxJournal(nullptr, written, nullptr, nullptr, 0), 0);
  std::vector<KyrOrxJournalItem*> items;
  written.CollectItems(items);
  ASSERT_EQ(items.size(), 6u);
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
    EXPECT_EQ(item->GetFirstObjs().Size(), 1);
  }
  // Without a journal of persistent cells the older way writes nothing and fails.
  TestHost bare(factory_.get(), &context_, nullptr, configuration_);
  bare.newPCellsLevel = 0;
  KyrOrxJournalList nothing(configuration_);
  EXPECT_EQ(KyrPersistentOutputBodyMaker(bare).FillOrxJournal(nullptr, nothing, &host_->inputs,
                                                              nullptr, 0),
            static_cast<int>(0x80004005));
  EXPECT_EQ(nothing.GetNumberOfChildren(), 0);
}

// The older filling dumps the journal of persistent cells at each call when the environment says
// so with a number other than 0.
TEST_F(KyrPersistentOutputBody, OlderFilling_DumpOfTheJournalByTheEnvironment) {
  host_->newPCellsLevel = 0;
  cellsJournal_->ReportModification(PCellIn(InFace(0), input_), factory_->CreatePersistentFace(),
                                    nullptr);
  const struct {
    const char* value;  // null: unset
    bool dumped;
  } rows[] = {{nullptr, false}, {"0", false}, {"1", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value ? row.value : "unset");
    if (row.value)
      ::setenv("KyrOrxDumpPersistentCellJournal", row.value, 1);
    else
      ::unsetenv("KyrOrxDumpPersistentCellJournal");
    for (int call = 0; call < 2; ++call) {
      KyrOrxJournalList written(configuration_);
      const std::string text =
          OutputOf([&] { maker_->FillOrxJournal(nullptr, written, nullptr, nullptr, 0); });
      EXPECT_EQ(text.find("PCJournalItem#") != std::string::npos, row.dumped) << call << text;
    }
  }
  ::unsetenv("KyrOrxDumpPersistentCellJournal");
}

TEST_F(KyrPersistentOutputBody, OlderMaking_BadSizesOfModes) {
  host_->newPCellsLevel = 0;
  KyrRawCollint modes;
  KyrOrxJournalList journal(configuration_);
  KyrTopJournalSpy spy(configuration_);
  KyrPersistentBody* output = reinterpret_cast<KyrPersistentBody*>(1);
  std::string text = OutputOf([&] {
    output = maker_->CreatePersistentBodyFromJournal(b_.BodyItf(), host_->inputs, modes, &journal,
                                                     spy, 1, 0, 1);
  });
  EXPECT_EQ(output, nullptr);
  EXPECT_EQ(text,
            "FAILURE : Bad call of KyrPersistentCellInfra::CreatePersistentBodyFromJournal, not "
            "good size of KyrListOfInt &iCopyInputModes\n");
  EXPECT_EQ(host_->registry.size(), 1u);
}

TEST_F(KyrPersistentOutputBody, JournalPersistentCell_SkipsUserCells) {
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*InFace(0), edges);
  KyrCell* edge = edges[1];
  KyrPersistentCell* p = input_->AddKyrEdge(context_, static_cast<KyrEdge*>(edge), 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(PCellIn(edge, input_), p);
  host_->userEdges.Append(p->GetAsPersistentEdge());
  EXPECT_EQ(PCellIn(edge, input_), nullptr);
  EXPECT_EQ(maker_->GetThePersistentCellsInContainer(*edge, *input_), p);
  KyrListPtrKyrPersistentCell found;
  KyrListPtrKyrCell cells;
  cells.Append(edge);
  cells.Append(InFace(0));
  cells.Append(InFace(0));
  maker_->FindJournalPCellListFromCellList(host_->inputs, cells, found);
  EXPECT_EQ(found.Size(), 1);
  found.RemoveAll();
  maker_->FindPCellListFromCellList(host_->inputs, cells, found);
  EXPECT_EQ(found.Size(), 3);
}

TEST_F(KyrPersistentOutputBody, SinglePersistentCellsOnRequest) {
  configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_GMTessform_Ember_FD02 - 1);
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*OutFace(0), edges);
  KyrCell* edge = edges[1];
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrPersistentEdge* first = maker_->CreatePersistentEdge(output, static_cast<KyrEdge*>(edge));
  KyrPersistentEdge* again = maker_->CreatePersistentEdge(output, static_cast<KyrEdge*>(edge));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(again, first);
  EXPECT_EQ(host_->userEdges.Size(), 1);
  EXPECT_TRUE(host_->hasUserEdges);
  KyrPersistentFace* face = maker_->CreatePersistentFace(output, static_cast<KyrFace*>(OutFace(0)));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(maker_->CreatePersistentFace(output, static_cast<KyrFace*>(OutFace(0))), face);
  OutputOf([&] { EXPECT_EQ(maker_->CreatePersistentFace(nullptr, nullptr), nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that two persistent faces carry gets no single persistent face.
TEST_F(KyrPersistentOutputBody, SinglePersistentFace_NoneForAFaceOfTwoPersistentFaces) {
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  for (int i = 0; i < 2; ++i)
    factory_->CreatePersistentFace()->SetRepresentationInContainer(context_, output, OutFace(0), 1,
                                                                   nullptr, 0);
  const int cells = factory_->GetPersistentCells().Size();
  EXPECT_EQ(maker_->CreatePersistentFace(output, static_cast<KyrFace*>(OutFace(0))), nullptr);
  EXPECT_EQ(factory_->GetPersistentCells().Size(), cells) << "no persistent face is made";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The intersection of two boxes run by the topological operator, its output persistent body made
// the older way (its journal chains the operand faces through working copies, which the spy
// follows), and the modeler journal written back both ways.
TEST_F(KyrPersistentOutputBody, BooleanOfTwoBoxes_ResultFacesCarryTheOperandFaces) {
  KyrTestBrep other{geoFactory_};
  other.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrPersistentBody* second = factory_->CreatePersistentBody(context_, other.BodyItf(), false);
  second->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  host_->inputs.Append(second);
  configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration_);
  auto data = std::make_unique<KyrTopData>(configuration_, journal.get());
  KyrBody* result = nullptr;
  {
    KyrTopologicalOperator intersection(&geoFactory_, data.get(), nullptr, nullptr);
    result = intersection.Inter(a_.BodyItf(), other.BodyItf(), nullptr);
  }
  ASSERT_NE(result, nullptr);
  host_->newPCellsLevel = 0;
  KyrRawCollint modes;
  modes.Append(1);
  modes.Append(1);
  ForgetOwedMembersMet();
  KyrPersistentBody* output = maker_->CreatePersistentBodyFromOperatorResult(
      host_->inputs, modes, journal.get(), result, nullptr, nullptr, 0);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(host_->registry.back(), std::make_pair(output, 3));

  // Each result face carries the persistent face of the operand face it bounds the common cube
  // with: three of each box.
  KyrListPtrKyrCell faces;
  KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 6);
  int fromA = 0, fromB = 0;
  for (KyrCell* face : faces) {
    KyrPersistentCell* p = PCellIn(face, output);
    ASSERT_NE(p, nullptr);
    fromA += p->GetCellRepresentation(context_, input_) != nullptr;
    fromB += p->GetCellRepresentation(context_, second) != nullptr;
  }
  EXPECT_EQ(fromA, 3);
  EXPECT_EQ(fromB, 3);

  // Both fillings write a modification of each result face from its operand face, and delete
  // the six operand faces that bound nothing of the result.
  auto summary = [&](KyrOrxJournalList& written) -> std::string {
    std::vector<KyrOrxJournalItem*> items;
    written.CollectItems(items);
    int modifications = 0, deleted = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() == KyrOrxJournal::Deletion) deleted += item->GetFirstObjs().Size();
      if (item->GetType() != KyrOrxJournal::Modification) continue;
      ++modifications;
      EXPECT_EQ(item->GetFirstObjs().Size(), 1);
      if (item->GetLastObjs().Size() != 1) return "several results";
      auto* last = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
      auto* first = dynamic_cast<KyrCell*>(item->GetFirstObjs()[1]);
      KyrPersistentBody* from = PCellIn(first, second) ? second : input_;
      EXPECT_EQ(PCellIn(last, output), PCellIn(first, from));
    }
    return std::to_string(modifications) + " " + std::to_string(deleted);
  };
  KyrOrxJournalList older(configuration_);
  EXPECT_EQ(maker_->FillOrxJournal(output, older, nullptr, nullptr, 0), 0);
  EXPECT_EQ(summary(older), "6 6");
  host_->newPCellsLevel = 2;
  KyrOrxJournalList newer(configuration_);
  EXPECT_EQ(maker_->FillOrxJournal(output, newer, nullptr, nullptr, 0), 0);
  EXPECT_EQ(summary(newer), "6 6");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, UserPersistentEdges_OnePerEdgeAndBody) {
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*OutFace(0), edges);
  auto* edge = static_cast<KyrEdge*>(edges[1]);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    host_->newPCellsLevel = level;
    host_->userEdges.RemoveAll();
    KyrPersistentBody* body = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    // At the newest level the single-cell maker makes a user persistent edge of the newer kind.
    KyrPersistentEdge* first = maker_->CreatePersistentEdge(body, edge);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(maker_->CreateUserPersistentEdge(body, edge), first);
    EXPECT_EQ(host_->userEdges.Size(), 1);
    EXPECT_EQ(maker_->GetUserPersistentEdgeInContainer(edge, body), first);
    // From level 3 the user cells are those of the body's own table, not the list.
    first->SetRepresentationInContainer(context_, output, edge, 1, nullptr, 1);
    EXPECT_EQ(maker_->GetUserPersistentEdgeInContainer(edge, output) == nullptr, level == 3);
    first->RemoveRepresentation(output);
    KyrListPtrKyrEdge both;
    both.Append(edge);
    both.Append(edge);
    KyrListPtrKyrPersistentEdge found;
    maker_->GetUserPersistentEdgesInContainer(both, body, found);
    EXPECT_EQ(found.Size(), 1);
  }
  EXPECT_TRUE(RaisesInvalidData([&] { maker_->CreateUserPersistentEdge(nullptr, edge); }));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge that represents two user persistent edges: below level 3 the factory's unique
// persistent edge of the edge answers, from level 3 it is an error.
TEST_F(KyrPersistentOutputBody, UserPersistentEdges_TwoOnOneEdge) {
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*OutFace(0), edges);
  auto* edge = static_cast<KyrEdge*>(edges[1]);
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    host_->newPCellsLevel = level;
    host_->userEdges.RemoveAll();
    KyrPersistentBody* body = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    KyrListPtrKyrPersistentCell both;
    for (int i = 0; i < 2; ++i) {
      KyrPersistentEdge* user = factory_->CreatePersistentEdge();
      user->SetRepresentationInContainer(context_, body, edge, 1, nullptr, 1);
      host_->userEdges.Append(user);
      body->AddUserPersistentCell(user);
      both.Append(user);
    }
    if (level == 3) {
      std::string text;
      text = OutputOf([&] {
        EXPECT_TRUE(
            RaisesInvalidData([&] { maker_->GetUserPersistentEdgeInContainer(edge, body); }));
      });
      EXPECT_EQ(text.rfind("*** PCell Error : Two users PCells with same Rep\n", 0), 0u) << text;
      continue;
    }
    KyrPersistentEdge* found = nullptr;
    OutputOf([&] { found = maker_->GetUserPersistentEdgeInContainer(edge, body); });
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->IsAUnionPersistentCell());
    EXPECT_TRUE(found->IsContaining(both));
    EXPECT_EQ(KyrPersistentCell::GetUniquePersistentCellFromKyrCell(factory_.get(), edge, 1), found);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, EdgesToFollow_OneNewEdgeWithAViewInEachBody) {
  ASSERT_LT(KyrOrxVersionLevel_GMTessform_Ember_FD02, KyrOrxVersionLevel_XTrim_NewPersistentCells);
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*InFace(0), edges);
  auto* edge = static_cast<KyrEdge*>(edges[1]);
  KyrPersistentEdge* followed = input_->AddKyrEdge(context_, edge, 1);
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  followed->SetRepresentationInContainer(context_, again, edge, -1, nullptr, 1);
  KyrListPtrKyrPersistentBody bodies;
  bodies.Append(input_);
  bodies.Append(again);
  KyrListPtrKyrPersistentEdge cells;
  cells.Append(followed);
  configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_XTrim_NewPersistentCells);
  maker_->AddPersistentEdgesToFollowInContainers(cells, bodies);
  EXPECT_EQ(cells.Size(), 1);
  configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_XTrim_NewPersistentCells - 1);
  maker_->AddPersistentEdgesToFollowInContainers(cells, bodies);
  // The new edge, and the one persistent edge the edge then stands for (a union of both).
  ASSERT_EQ(cells.Size(), 3);
  KyrPersistentEdge* made = cells[2];
  EXPECT_TRUE(cells[3]->IsAUnionPersistentCell());
  EXPECT_NE(made, followed);
  EXPECT_EQ(host_->userEdges.Size(), 1);
  EXPECT_EQ(host_->userEdges[1], made);
  KyrRawCollint orientations;
  KyrListPtrKyrCell one;
  one.Append(edge);
  EXPECT_EQ(RepOf(made, input_), one);
  EXPECT_EQ(RepOf(made, again, &orientations), one);
  EXPECT_EQ(orientations[1], -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, DomainList_OfItsSingleInput_CarriesItsPersistentCells) {
  KyrListPtrKyrDomain domains;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrDomain of;
    a_.BodyItf()->GetAllDomains(d, 3, of);
    domains.Append(of);
  }
  ASSERT_GT(domains.Size(), 0);
  KyrPersistentBody* output =
      maker_->CreateNewPersistentBodyWithDomainList(domains, &host_->inputs, nullptr, 0, 0);
  ASSERT_NE(output, nullptr);
  EXPECT_NE(output->GetBody(context_), a_.BodyItf());
  for (KyrCell* cell : inCells_) EXPECT_EQ(PCellIn(cell, output), PCellIn(cell, input_));
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 0);
  EXPECT_EQ(maker_->CreateNewPersistentBodyWithDomainList(KyrListPtrKyrDomain(), &host_->inputs,
                                                          nullptr, 0, 0),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Asked for, the cell manifolds of the output are made once, on the output and the inputs, with
// a journal of their own and no declarative manifold out of date; not asked for, never.
TEST_F(KyrPersistentOutputBody, DomainList_CellManifoldsOnlyWhenAsked) {
  KyrListPtrKyrDomain domains;
  a_.BodyItf()->GetAllDomains(2, 3, domains);
  ASSERT_GT(domains.Size(), 0);
  for (const unsigned char asked : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(asked));
    host_->manifoldCalls.clear();
    KyrPersistentBody* output =
        maker_->CreateNewPersistentBodyWithDomainList(domains, &host_->inputs, nullptr, asked, 0);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    if (!asked) {
      EXPECT_TRUE(host_->manifoldCalls.empty());
      continue;
    }
    ASSERT_EQ(host_->manifoldCalls.size(), 1u);
    EXPECT_EQ(host_->manifoldCalls[0].body, output);
    EXPECT_TRUE(host_->manifoldCalls[0].withJournal);
    EXPECT_EQ(host_->manifoldCalls[0].notUpToDate, 0);
    EXPECT_EQ(host_->manifoldCalls[0].inputs, host_->inputs.Size());
  }
}

TEST_F(KyrPersistentOutputBody, BodiesWithoutOperatorJournal) {
  // An empty journal: every persistent cell of the input carries on.
  KyrPersistentBody* same = maker_->CreatePersistentBodyFromEmptyJournal(a_.BodyItf(), input_);
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same, input_);
  for (KyrCell* cell : inCells_) EXPECT_EQ(PCellIn(cell, same), PCellIn(cell, input_));
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 0);

  // A minimal journal: the cells of the result that no input has are created from nothing.
  KyrPersistentBody* fresh =
      maker_->CreatePersistentBodyWithMinimalJournal(b_.BodyItf(), host_->inputs);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 6);
  for (KyrCell* cell : outCells_) {
    KyrPersistentCell* p = PCellIn(cell, fresh);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetPersistentJournalEndingItems().Size(), 1);
    EXPECT_EQ(p->GetPersistentJournalEndingItems()[1]->GetParents().Size(), 0);
  }
  EXPECT_EQ(maker_->CreatePersistentBodyWithMinimalJournal(nullptr, host_->inputs), nullptr);

  // A body without parent: its persistent body once, then that one again.
  KyrTestBrep c{geoFactory_};
  c.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrPersistentBody* orphan = maker_->CreatePersistentBodyWithNoInfo(c.BodyItf(), 1);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(maker_->CreatePersistentBodyWithNoInfo(c.BodyItf(), 1), orphan);
  EXPECT_NE(PCellIn(CellOf(c.Faces()[0]), orphan), nullptr);
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 12);

  // The making that does not freeze the body exists only at the newer level.
  host_->newPCellsLevel = 0;
  KyrRawCollint modes;
  modes.Append(1);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(maker_->DONOTUSE_CreatePersistentBodyFromJournalWITHOUTFREEZINGBODY(
                b_.BodyItf(), host_->inputs, modes, &journal),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentOutputBody, SingleOrders_AndFiliation) {
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrCellHashTable expected;
  expected.Insert(OutFace(0));
  expected.Insert(OutFace(1));
  KyrListPtrKyrPersistentCell parents;
  parents.Append(PCellIn(InFace(0), input_));
  auto* info = new KyrOrxJournalInfo(3);
  maker_->CreateOnePersistentCellAndOnePCellJournalModificationItem(OutFace(0), parents, info,
                                                                    output, expected);
  maker_->CreateOnePersistentCellAndOnePCellJournalCreationItem(OutFace(1), parents, nullptr,
                                                                output, expected);
  info->Release();
  EXPECT_EQ(expected.Size(), 0);
  KyrPersistentCell* modified = PCellIn(OutFace(0), output);
  KyrPersistentCell* created = PCellIn(OutFace(1), output);
  ASSERT_TRUE(modified && created);
  EXPECT_EQ(modified->GetPersistentJournalEndingItems()[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(modified->GetPersistentJournalEndingItems()[1]->GetInfo(), 3);
  EXPECT_EQ(created->GetPersistentJournalEndingItems()[1]->GetType(), KyrOrxJournal::Creation);

  // Cutting the filiation from the input face to the modified output face.
  KyrListPtrKyrCell from;
  from.Append(InFace(0));
  maker_->DeleteFiliationOrders(from, input_, OutFace(0), output);
  EXPECT_EQ(modified->GetPersistentJournalEndingItems()[1]->GetParents().Size(), 0);
  // Without a journal of persistent cells nothing is cut.
  TestHost bare(factory_.get(), &context_, nullptr, configuration_);
  KyrPersistentOutputBodyMaker(bare).DeleteFiliationOrders(from, input_, OutFace(1), output);
  EXPECT_EQ(created->GetPersistentJournalEndingItems()[1]->GetParents().Size(), 1);

  std::unique_ptr<KyrPersistentCellCellFollower> follower(
      maker_->CreatePersistentCellCellFollower(host_->inputs, *output));
  EXPECT_NE(follower, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge that the operator makes into two edges far apart: only the one whose ends are limited
// by faces standing for the faces that limit the input edge's ends follows it. Here o-x (limited
// by x = 0 and x = 2) goes to o-x and to the edge (0, 2, 0)-(0, 2, 2), limited by z = 0 and z = 2.
TEST_F(KyrPersistentUserCellTransfer, UserEdges_CandidatesInSeveralSetsByTheirLimitingFaces) {
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), p(0, 2, 0), q(0, 2, 2);
  KyrPersistentEdge* followed = input_->AddKyrEdge(context_, EdgeOf(a_, o, x), 1);
  host_->userEdges.Append(followed);
  for (int i = 0; i < 6; ++i)
    PCellIn(InFace(i), input_)
        ->SetRepresentationInContainer(context_, output_, OutFace(i), 1, nullptr, 1);
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({EdgeOf(a_, o, x)}),
                 Objects({EdgeOf(b_, o, x), EdgeOf(b_, p, q)}));
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  maker_->TransferPersistentEdgeRepresentation(*input_, *output_, &journal, spy);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrCell one;
  one.Append(EdgeOf(b_, o, x));
  EXPECT_EQ(RepOf(followed, output_), one);
}

TEST_F(KyrPersistentUserCellTransfer, UserEdges_KeptModifiedOrCreated) {
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), y(0, 2, 0);
  KyrPersistentEdge* followed = input_->AddKyrEdge(context_, EdgeOf(a_, o, x), 1);
  host_->userEdges.Append(followed);
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  KyrListPtrKyrCell one;

  // Kept: an output holding the input edge itself.
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  KyrOrxJournalList none(configuration_);
  maker_->TransferPersistentEdgeRepresentation(*input_, *again, &none, spy);
  one.Append(EdgeOf(a_, o, x));
  EXPECT_EQ(RepOf(followed, again), one);

  // Modified: the edge and the two faces it bounds have images in the output.
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({EdgeOf(a_, o, x)}),
                 Objects({EdgeOf(b_, o, x)}));
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  maker_->TransferPersistentEdgeRepresentation(*input_, *output_, &journal, spy);
  KyrRawCollint orientations;
  one.RemoveAll();
  one.Append(EdgeOf(b_, o, x));
  EXPECT_EQ(RepOf(followed, output_, &orientations), one);
  ASSERT_EQ(orientations.Size(), 1);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_EQ(host_->userEdges.Size(), 1);

  // Created from it: an edge that the journal makes from the followed edge becomes a followed
  // edge of its own, reported created from it with the item's information.
  auto* info = new KyrOrxJournalInfo(5);
  journal.Report(KyrOrxJournal::Creation, Objects({EdgeOf(a_, o, x)}), Objects({EdgeOf(b_, o, y)}),
                 info);
  info->Release();
  maker_->TransferPersistentEdgeRepresentation(*input_, *output_, &journal, spy);
  EXPECT_EQ(RepOf(followed, output_), one);
  ASSERT_EQ(host_->userEdges.Size(), 2);
  KyrPersistentEdge* made = host_->userEdges[2];
  one.RemoveAll();
  one.Append(EdgeOf(b_, o, y));
  EXPECT_EQ(RepOf(made, output_), one);
  ASSERT_EQ(made->GetPersistentJournalEndingItems().Size(), 1);
  KyrPersistentCellsJournalItem* item = made->GetPersistentJournalEndingItems()[1];
  EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
  ASSERT_EQ(item->GetParents().Size(), 1);
  EXPECT_EQ(item->GetParents()[1], followed);
  EXPECT_EQ(item->GetInfo(), 5);

  // Rebuilt: no item names the edge, its two faces have images: the edge common to the images.
  KyrPersistentBody* rebuilt = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrOrxJournalList facesOnly(configuration_);
  for (int i = 0; i < 6; ++i)
    facesOnly.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  maker_->TransferPersistentEdgeRepresentation(*input_, *rebuilt, &facesOnly, spy);
  one.RemoveAll();
  one.Append(EdgeOf(b_, o, x));
  orientations.RemoveAll();
  EXPECT_EQ(RepOf(followed, rebuilt, &orientations), one);
  ASSERT_EQ(orientations.Size(), 1);
  EXPECT_EQ(orientations[1], 1);

  // An edge whose two faces have no image gets nothing.
  KyrPersistentBody* empty = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrOrxJournalList edgeOnly(configuration_);
  edgeOnly.Report(KyrOrxJournal::Modification, Objects({EdgeOf(a_, o, x)}),
                  Objects({EdgeOf(b_, o, x)}));
  maker_->TransferPersistentEdgeRepresentation(*input_, *empty, &edgeOnly, spy);
  EXPECT_EQ(RepOf(followed, empty).Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A spy that follows through a cell tracker: from the level of the newer transfers the followed
// edges are left as they are, and no edge is added to the user persistent edges.
TEST_F(KyrPersistentUserCellTransfer, UserEdges_SpyWithACellTrackerChangesNothing) {
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), y(0, 2, 0);
  KyrPersistentEdge* followed = input_->AddKyrEdge(context_, EdgeOf(a_, o, x), 1);
  host_->userEdges.Append(followed);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({EdgeOf(a_, o, x)}),
                 Objects({EdgeOf(b_, o, x)}));
  journal.Report(KyrOrxJournal::Creation, Objects({EdgeOf(a_, o, x)}), Objects({EdgeOf(b_, o, y)}));
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({InFace(i)}), Objects({OutFace(i)}));
  KyrOrxCellTrackerImp tracker(configuration_);
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  spy.AttachCellTracker(&tracker);
  ASSERT_TRUE(spy.IsUsingCellTracker());
  maker_->TransferPersistentEdgeRepresentation(*input_, *output_, &journal, spy);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(RepOf(followed, output_).Size(), 0);
  EXPECT_EQ(host_->userEdges.Size(), 1);
  spy.AttachCellTracker(nullptr);
}

// A border edge of an open shell closed by the operator: no item names it, and the borders of
// its face's image are not traced back to it, so it gets no representation (and no other edge).
TEST_F(KyrPersistentUserCellTransfer, BorderEdge_NotTracedThroughItsOnlyFace) {
  KyrTestBrep open{geoFactory_};
  open.MakeOpenShell();
  KyrTestBrep closed{geoFactory_};
  closed.MakeClosedCube();
  KyrPersistentBody* in = factory_->CreatePersistentBody(context_, open.BodyItf(), false);
  in->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrPersistentBody* out = factory_->CreatePersistentBody(context_, closed.BodyItf(), false);
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0);
  KyrEdge* border = EdgeOf(open, p, q);
  KyrListPtrKyrPersistentEdge pes;
  KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory_.get(), border, pes);
  KyrPersistentEdge* followed = pes.Size() ? pes[1] : in->AddKyrEdge(context_, border, 1);
  host_->userEdges.Append(followed);
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 5; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({CellOf(open.Faces()[i])}),
                   Objects({CellOf(closed.Faces()[i])}));
  journal.ReportCreation(KyrListPtrKyrIOrxObject(), CellOf(closed.Faces()[5]));
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  maker_->TransferPersistentEdgeRepresentation(*in, *out, &journal, spy);
  EXPECT_EQ(RepOf(followed, out).Size(), 0);
  EXPECT_EQ(host_->userEdges.Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two open shells sharing a followed border edge: the output edge common to the images of the
// two border faces represents it, oriented as the twin edges are.
TEST_F(KyrPersistentUserCellTransfer, TwinBorderEdgesOfTwoInputs) {
  KyrTestBrep first{geoFactory_}, second{geoFactory_}, closed{geoFactory_};
  first.MakeOpenShell();
  second.MakeOpenShell();
  closed.MakeClosedCube();
  KyrPersistentBody* a = factory_->CreatePersistentBody(context_, first.BodyItf(), false);
  KyrPersistentBody* b = factory_->CreatePersistentBody(context_, second.BodyItf(), false);
  a->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  b->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  KyrPersistentBody* out = factory_->CreatePersistentBody(context_, closed.BodyItf(), false);
  const KyrMathPoint p(1, 0, 0), q(1, 1, 0);
  // The open shell's border edges have their persistent edges from the population.
  KyrListPtrKyrPersistentEdge of;
  KyrPersistentEdge::GetPersistentEdgeListFromKyrEdge(factory_.get(), EdgeOf(first, p, q), of);
  ASSERT_EQ(of.Size(), 1);
  KyrPersistentEdge* shared = of[1];
  shared->SetRepresentationInContainer(context_, b, EdgeOf(second, p, q), 1, nullptr, 1);
  host_->userEdges.Append(shared);
  // The border faces' persistent faces stand in the output for the two faces along the edge.
  KyrListPtrKyrPersistentFace pfa, pfb;
  KyrPersistentFace::GetPersistentFaceListFromKyrFace(
      factory_.get(), static_cast<KyrFace*>(CellOf(first.Faces()[0])), pfa);
  KyrPersistentFace::GetPersistentFaceListFromKyrFace(
      factory_.get(), static_cast<KyrFace*>(CellOf(second.Faces()[0])), pfb);
  ASSERT_EQ(pfa.Size(), 1);
  ASSERT_EQ(pfb.Size(), 1);
  pfa[1]->SetRepresentationInContainer(context_, out, CellOf(closed.Faces()[0]), 1, nullptr, 1);
  pfb[1]->SetRepresentationInContainer(context_, out, CellOf(closed.Faces()[5]), 1, nullptr, 1);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(a);
  inputs.Append(b);
  KyrOrxJournalList journal(configuration_);
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  maker_->TransferPersistentEdgeRepresentation(inputs, out, &journal, spy);
  KyrRawCollint orientations;
  KyrListPtrKyrCell one;
  one.Append(EdgeOf(closed, p, q));
  EXPECT_EQ(RepOf(shared, out, &orientations), one);
  ASSERT_EQ(orientations.Size(), 1);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentUserCellTransfer, CornerFollowsItsEdges) {
  for (const KyrMathPoint& corner :
       {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2), KyrMathPoint(2, 0, 2)}) {
    SCOPED_TRACE(corner.GetX() * 100 + corner.GetY() * 10 + corner.GetZ());
    KyrPersistentVertex* pv = FollowCorner(corner);
    Transfer();
    KyrRawCollint orientations;
    KyrListPtrKyrCell rep = RepOf(pv, output_, &orientations);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], VertexOf(b_, corner));
    EXPECT_EQ(orientations[1], 0);
  }
  // A vertex already represented is left alone; a vertex of no user list is not followed.
  KyrPersistentVertex* other = input_->AddKyrVertex(context_, VertexOf(a_, KyrMathPoint(0, 2, 0)));
  Transfer();
  EXPECT_EQ(RepOf(other, output_).Size(), 0);
  EXPECT_EQ(cellsJournal_->GetItems().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentUserCellTransfer, PerBodyForm_EveryPersistentVertexByOrientations) {
  for (const KyrMathPoint& corner : {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}) {
    SCOPED_TRACE(corner.GetX() * 10 + corner.GetY());
    KyrPersistentVertex* pv = FollowCorner(corner);
    host_->userVertices.RemoveAll();  // the per-body form follows every persistent vertex
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    maker_->TransferPersistentVertexRepresentation(input_, output_, &journal, spy);
    KyrListPtrKyrCell one;
    one.Append(VertexOf(b_, corner));
    EXPECT_EQ(RepOf(pv, output_), one);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// In the journal-spy mode the edges around a followed corner have no image of their own: the
// persistent edges created from them stand in the output for them. The corner of the output is
// then reported created from the followed corner, in both forms.
TEST_F(KyrPersistentUserCellTransfer, JournalSpyMode_CornerFoundThroughCreatedEdges) {
  const KyrMathPoint at(0, 0, 0);
  for (const bool perBody : {true, false}) {
    SCOPED_TRACE(perBody ? "PerBody" : "List");
    KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    KyrPersistentVertex* pv = input_->AddKyrVertex(context_, VertexOf(a_, at));
    host_->userVertices.RemoveAll();
    host_->userVertices.Append(pv);
    const KyrMathPoint ends[] = {KyrMathPoint(2, 0, 0), KyrMathPoint(0, 2, 0),
                                 KyrMathPoint(0, 0, 2)};
    for (const KyrMathPoint& end : ends) {
      KyrPersistentEdge* pe = input_->AddKyrEdge(context_, EdgeOf(a_, at, end), 1);
      KyrPersistentEdge* made = factory_->CreatePersistentEdge();
      made->SetRepresentationInContainer(context_, output, EdgeOf(b_, at, end), 1, nullptr, 1);
      KyrListPtrKyrPersistentCell from;
      from.Append(pe);
      cellsJournal_->ReportCreation(from, made, nullptr);
    }
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    spy.SetJournalCopyMode(false);
    spy.SetFollowOnlyUsingModifyOrders(true);
    const int before = cellsJournal_->GetItems().Size();
    ForgetOwedMembersMet();
    if (perBody) {
      maker_->TransferPersistentVertexRepresentation(input_, output, &journal, spy);
    } else {
      KyrRawCollint modes;
      modes.Append(0);
      maker_->TransferPersistentVertexRepresentation(host_->inputs, output, &journal, spy, modes);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    int reported = 0;
    for (int k = before + 1; k <= cellsJournal_->GetItems().Size(); ++k) {
      KyrPersistentCellsJournalItem* item = cellsJournal_->GetItems()[k];
      KyrListPtrKyrPersistentCell parents = item->GetParents();
      if (parents.Size() != 1 || parents[1] != pv) continue;
      ++reported;
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
      ASSERT_EQ(item->GetChildren().Size(), 1);
      KyrListPtrKyrCell corner;
      corner.Append(VertexOf(b_, at));
      EXPECT_EQ(RepOf(item->GetChildren()[1], output), corner);
    }
    EXPECT_EQ(reported, 1);
  }
}

// The per-body form adds to a corner's view the vertices its edges' images end in, except, from
// the level that checks them, vertices that already stand for another persistent cell of the
// output; a persistent edge holding an edge of the corner with orientation 0 is no way out.
TEST_F(KyrPersistentUserCellTransfer, PerBodyForm_FoundVerticesKeptOrLeftOut) {
  struct Case {
    const char* name;
    bool takenByOther;  // the output corner already represents another persistent vertex
    bool olderLevel;    // below the level that leaves such vertices out
    bool zeroEdge;      // a persistent edge holds an edge of the corner with orientation 0
    int viewSize;       // of the corner's view in the output
  };
  const Case cases[] = {
      {"free corner", false, false, false, 1},
      {"corner taken by another", true, false, false, 0},
      {"corner taken by another, older level", true, true, false, 1},
      {"edge held with orientation 0", false, false, true, 1},
  };
  const KyrMathPoint at(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.olderLevel) {
      configuration_->SetOrxLevel("KyrPersistentCellInfra",
                                  KyrOrxVersionLevel_GMTessform_Cobalt_12 - 1);
    } else {
      configuration_->ResetOrxLevel("KyrPersistentCellInfra");
    }
    KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    output_ = output;
    KyrPersistentVertex* pv = FollowCorner(at);
    host_->userVertices.RemoveAll();
    if (c.takenByOther) {
      factory_->CreatePersistentVertex()->SetRepresentationInContainer(
          context_, output, VertexOf(b_, at), 0, nullptr, 1);
    }
    if (c.zeroEdge) {
      KyrPersistentEdge* held = factory_->CreatePersistentEdge();
      held->SetRepresentationInContainer(context_, input_, EdgeOf(a_, at, KyrMathPoint(2, 0, 0)),
                                         0, nullptr, 1);
      held->SetRepresentationInContainer(
          context_, output, EdgeOf(b_, KyrMathPoint(0, 2, 2), KyrMathPoint(2, 2, 2)), 1, nullptr,
          1);
    }
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    maker_->TransferPersistentVertexRepresentation(input_, output, &journal, spy);
    KyrListPtrKyrCell rep = RepOf(pv, output);
    EXPECT_EQ(rep.Size(), c.viewSize);
    if (rep.Size() == 1) {
      EXPECT_EQ(rep[1], VertexOf(b_, at));
    }
  }
  configuration_->ResetOrxLevel("KyrPersistentCellInfra");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The corner's one edge goes to several edges: a chain gives its start or its end by the
// orientations, edges that make no chain with two ends give nothing.
TEST_F(KyrPersistentUserCellTransfer, PerBodyForm_ImageChainEnds) {
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), xy(2, 2, 0), p(0, 2, 2), q(2, 2, 2);
  struct Case {
    const char* name;
    int orientation;  // of the input edge in its persistent edge's view
    bool chain;       // o-x, x-xy; else o-x, p-q
    int found;        // 0 nothing, 1 the chain's start o, 2 its end xy
  };
  const Case cases[] = {
      {"chain, same orientation", 1, true, 1},
      {"chain, reversed", -1, true, 2},
      {"no chain", 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    KyrPersistentBody* input = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    KyrPersistentVertex* pv = factory_->CreatePersistentVertex();
    pv->SetRepresentationInContainer(context_, input, VertexOf(a_, o), 0, nullptr, 1);
    KyrPersistentEdge* pe = factory_->CreatePersistentEdge();
    pe->SetRepresentationInContainer(context_, input, EdgeOf(a_, o, x), c.orientation, nullptr, 1);
    KyrListPtrKyrCell images;
    images.Append(EdgeOf(b_, o, x));
    images.Append(c.chain ? EdgeOf(b_, x, xy) : EdgeOf(b_, p, q));
    KyrRawCollint plus;
    plus.Append(1);
    plus.Append(1);
    pe->SetRepresentationInContainerFromList(context_, output, images, plus, nullptr, 1);
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    maker_->TransferPersistentVertexRepresentation(input, output, &journal, spy);
    KyrListPtrKyrCell rep = RepOf(pv, output);
    ASSERT_EQ(rep.Size(), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_EQ(rep[1], VertexOf(b_, c.found == 1 ? o : xy));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The list form in the journal-spy mode pairs the ends of the corner's edge o-x with those of
// its one image edge by the shorter sum of distances; the corner takes the end paired with o,
// which need not be the end nearest to o.
TEST_F(KyrPersistentUserCellTransfer, ListForm_DistanceRuleOnOneImageEdge) {
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0);
  struct Case {
    const char* name;
    KyrMathPoint from, to;  // the image edge
    KyrMathPoint found;
  };
  const Case cases[] = {
      {"same edge", o, x, o},
      {"parallel edge", KyrMathPoint(0, 2, 2), KyrMathPoint(2, 2, 2), KyrMathPoint(0, 2, 2)},
      {"crossed pairing shorter", KyrMathPoint(2, 0, 2), KyrMathPoint(2, 2, 2),
       KyrMathPoint(2, 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    KyrPersistentVertex* pv = factory_->CreatePersistentVertex();
    pv->SetRepresentationInContainer(context_, input_, VertexOf(a_, o), 0, nullptr, 1);
    host_->userVertices.RemoveAll();
    host_->userVertices.Append(pv);
    KyrPersistentEdge* pe = factory_->CreatePersistentEdge();
    pe->SetRepresentationInContainer(context_, input_, EdgeOf(a_, o, x), 1, nullptr, 1);
    pe->SetRepresentationInContainer(context_, output, EdgeOf(b_, c.from, c.to), 1, nullptr, 1);
    KyrOrxJournalList journal(configuration_);
    KyrTopJournalSpy spy(configuration_);
    spy.SetFollowOnlyUsingModifyOrders(true);
    KyrRawCollint modes;
    modes.Append(0);
    maker_->TransferPersistentVertexRepresentation(host_->inputs, output, &journal, spy, modes);
    KyrListPtrKyrCell one;
    one.Append(VertexOf(b_, c.found));
    EXPECT_EQ(RepOf(pv, output), one);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// In the journal-spy mode the per-body form reports every persistent vertex of a found vertex as
// created from the followed one: a corner already shown by its own persistent vertex is then
// reported created from itself.
TEST_F(KyrPersistentUserCellTransfer, JournalSpyMode_OwnViewReportedFromItself) {
  const KyrMathPoint at(0, 0, 0);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  KyrPersistentVertex* pv = input_->AddKyrVertex(context_, VertexOf(a_, at));
  pv->SetRepresentationInContainer(context_, output, VertexOf(b_, at), 0, nullptr, 1);
  KyrOrxJournalList journal(configuration_);
  KyrTopJournalSpy spy(configuration_);
  spy.SetJournalCopyMode(false);
  spy.SetFollowOnlyUsingModifyOrders(true);
  const int before = cellsJournal_->GetItems().Size();
  maker_->TransferPersistentVertexRepresentation(input_, output, &journal, spy);
  int fromItself = 0;
  for (int k = before + 1; k <= cellsJournal_->GetItems().Size(); ++k) {
    KyrPersistentCellsJournalItem* item = cellsJournal_->GetItems()[k];
    if (item->GetParents().Size() == 1 && item->GetParents()[1] == pv &&
        item->GetChildren().Size() == 1 && item->GetChildren()[1] == pv) {
      ++fromItself;
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    }
  }
  EXPECT_EQ(fromItself, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentUserCellTransfer, TwoVerticesOnOneImage_OneNewVertexFromBoth) {
  configuration_->SetOrxLevel("NewPCells", KyrOrxVersionLevel_GMTessform_Ember_FD02 - 1);
  KyrPersistentVertex* first = FollowCorner(KyrMathPoint(0, 0, 0));
  // A second persistent vertex of the same corner, followed too.
  KyrPersistentVertex* second = factory_->CreatePersistentVertex();
  second->SetRepresentationInContainer(context_, input_, VertexOf(a_, KyrMathPoint(0, 0, 0)), 0,
                                       nullptr, 1);
  host_->userVertices.Append(second);
  Transfer();
  EXPECT_EQ(RepOf(first, output_).Size(), 0);
  EXPECT_EQ(RepOf(second, output_).Size(), 0);
  ASSERT_EQ(cellsJournal_->GetItems().Size(), 1);
  KyrPersistentCellsJournalItem* item = cellsJournal_->GetItems()[1];
  EXPECT_EQ(item->GetType(), KyrOrxJournal::Modification);
  KyrListPtrKyrPersistentCell both;
  both.Append(first);
  both.Append(second);
  EXPECT_EQ(item->GetParents(), both);
  ASSERT_EQ(item->GetChildren().Size(), 1);
  KyrListPtrKyrCell corner;
  corner.Append(VertexOf(b_, KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(RepOf(item->GetChildren()[1], output_), corner);
  EXPECT_TRUE(NoOwedMemberMet());
}

// From the level 3 of new persistent cells the user persistent edge o-x of the input follows the
// operator through the user-cells journal: kept, modified into one edge (it takes that edge), or
// split in two (two new user persistent edges modified from it). The input's faces stand for the
// output's faces.
TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_KeptModifiedOrSplit) {
  host_->newPCellsLevel = 3;
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0), y(0, 2, 0);
  KyrPersistentEdge* followed = maker_->CreateUserPersistentEdge(input_, EdgeOf(a_, o, x));
  ASSERT_NE(followed, nullptr);
  ASSERT_TRUE(host_->hasUserEdges);
  // A new output persistent body of `brep` whose faces carry the input's persistent faces.
  auto outputOf = [&](KyrTestBrep& brep) {
    KyrPersistentBody* output = factory_->CreatePersistentBody(context_, brep.BodyItf(), false);
    for (int i = 0; i < 6; ++i)
      PCellIn(InFace(i), input_)
          ->SetRepresentationInContainer(context_, output, CellOf(brep.Faces()[i]), 1, nullptr, 1);
    return output;
  };
  struct Case {
    const char* label;
    bool keptBody;                 // the output is the input box itself
    std::vector<KyrEdge*> images;  // the output edges the operator makes from o-x
    int type;                      // their item's type
    KyrEdge* followedRep;          // the followed edge's representation in the output, or null
    int newUserEdges;              // new user persistent edges of the output
  };
  const Case cases[] = {
      {"Kept", true, {}, 0, EdgeOf(a_, o, x), 0},
      {"Modified", false, {EdgeOf(b_, o, x)}, KyrOrxJournal::Modification, EdgeOf(b_, o, x), 0},
      {"Split",
       false,
       {EdgeOf(b_, o, x), EdgeOf(b_, o, y)},
       KyrOrxJournal::Subdivision,
       nullptr,
       2},
  };
  // The neighbourhood form and the whole-body form of older configurations agree.
  const struct {
    const char* label;
    int level;
  } forms[] = {{"neighbourhood", kKyrOrxCurrentVersionLevel},
               {"whole body", KyrOrxVersionLevel_AllOperators_NewPersistentCells - 1}};
  for (const auto& form : forms)
    for (const Case& c : cases) {
      SCOPED_TRACE(form.label);
      SCOPED_TRACE(c.label);
      configuration_->SetOrxLevel("TransferUserPersistentCellsRepresentation_V3", form.level);
      KyrPersistentBody* output = outputOf(c.keptBody ? a_ : b_);
      KyrOrxJournalList journal(configuration_);
      KyrListPtrKyrIOrxObject lasts;
      for (KyrEdge* e : c.images) lasts.Append(e);
      if (!c.images.empty()) journal.Report(c.type, Objects({EdgeOf(a_, o, x)}), lasts);
      const int before = host_->userEdges.Size();
      ForgetOwedMembersMet();
      maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output, &journal);
      EXPECT_TRUE(NoOwedMemberMet());
      KyrListPtrKyrCell rep = RepOf(followed, output);
      KyrListPtrKyrCell expected;
      if (c.followedRep) expected.Append(c.followedRep);
      EXPECT_EQ(rep, expected);
      ASSERT_EQ(host_->userEdges.Size(), before + c.newUserEdges);
      // Each image gets one new user persistent edge (the forms may make them in either order).
      std::vector<KyrEdge*> madeOn;
      for (int i = before + 1; i <= host_->userEdges.Size(); ++i) {
        KyrPersistentEdge* made = host_->userEdges[i];
        KyrListPtrKyrCell rep = RepOf(made, output);
        ASSERT_EQ(rep.Size(), 1);
        madeOn.push_back(dynamic_cast<KyrEdge*>(rep[1]));
        KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
        ASSERT_EQ(ending.Size(), 1);
        EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Modification);
        KyrListPtrKyrPersistentCell parents;
        parents.Append(followed);
        EXPECT_EQ(ending[1]->GetParents(), parents);
      }
      std::vector<KyrEdge*> images = c.newUserEdges ? c.images : std::vector<KyrEdge*>();
      std::sort(madeOn.begin(), madeOn.end());
      std::sort(images.begin(), images.end());
      EXPECT_EQ(madeOn, images);
      const KyrTFOHashTable<KyrPersistentCell>* users =
          output->GetUserPersistentCells_NoDeleteHashTable();
      EXPECT_EQ(users && users->Locate(followed), c.followedRep != nullptr);
    }
  configuration_->ResetOrxLevel("TransferUserPersistentCellsRepresentation_V3");
}

// A user persistent edge shared by two inputs does not take its modified edge: a new user
// persistent edge is made on it, reported as a modification of the shared one.
TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_SharedUserEdgeGivesANewOne) {
  host_->newPCellsLevel = 3;
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0);
  KyrPersistentEdge* followed = maker_->CreateUserPersistentEdge(input_, EdgeOf(a_, o, x));
  ASSERT_NE(followed, nullptr);
  KyrPersistentBody* second =
      factory_->CreatePersistentBodyHelper(context_, a_.BodyItf(), false, true, false, false);
  followed->SetRepresentationInContainer(context_, second, EdgeOf(a_, o, x), 1, nullptr, 1);
  KyrListPtrKyrPersistentCell shared;
  shared.Append(followed);
  second->AddUserPersistentCells(shared);
  host_->inputs.Append(second);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
  for (int i = 0; i < 6; ++i)
    PCellIn(InFace(i), input_)
        ->SetRepresentationInContainer(context_, output, OutFace(i), 1, nullptr, 1);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({EdgeOf(a_, o, x)}),
                 Objects({EdgeOf(b_, o, x)}));
  const int before = host_->userEdges.Size();
  maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output, &journal);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(RepOf(followed, output).Size(), 0);
  ASSERT_EQ(host_->userEdges.Size(), before + 1);
  KyrPersistentEdge* made = host_->userEdges[before + 1];
  KyrListPtrKyrCell on;
  on.Append(EdgeOf(b_, o, x));
  EXPECT_EQ(RepOf(made, output), on);
  KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
  ASSERT_EQ(ending.Size(), 1);
  EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(ending[1]->GetParents(), shared);
  host_->inputs.RemoveValue(second);
}

// A user edge that two inputs share and that the operator leaves unchanged does not keep it: a
// new user persistent edge is made on it, reported as a modification of the shared one.
TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_SharedUnchangedEdgeGivesANewOne) {
  host_->newPCellsLevel = 3;
  const KyrMathPoint o(0, 0, 0), x(2, 0, 0);
  KyrPersistentEdge* followed = maker_->CreateUserPersistentEdge(input_, EdgeOf(a_, o, x));
  ASSERT_NE(followed, nullptr);
  KyrPersistentBody* second =
      factory_->CreatePersistentBodyHelper(context_, a_.BodyItf(), false, true, false, false);
  followed->SetRepresentationInContainer(context_, second, EdgeOf(a_, o, x), 1, nullptr, 1);
  KyrListPtrKyrPersistentCell shared;
  shared.Append(followed);
  second->AddUserPersistentCells(shared);
  host_->inputs.Append(second);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  for (int i = 0; i < 6; ++i)
    PCellIn(InFace(i), input_)
        ->SetRepresentationInContainer(context_, output, InFace(i), 1, nullptr, 1);
  KyrOrxJournalList journal(configuration_);
  const int before = host_->userEdges.Size();
  maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output, &journal);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(RepOf(followed, output).Size(), 0);
  ASSERT_EQ(host_->userEdges.Size(), before + 1);
  KyrPersistentEdge* made = host_->userEdges[before + 1];
  KyrListPtrKyrCell on;
  on.Append(EdgeOf(a_, o, x));
  EXPECT_EQ(RepOf(made, output), on);
  KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
  ASSERT_EQ(ending.Size(), 1);
  EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(ending[1]->GetParents(), shared);
  host_->inputs.RemoveValue(second);
}

TEST_F(KyrPersistentUserCellTransfer, UserCellsJournal_NothingWithoutUserCells) {
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({InFace(0)}), Objects({OutFace(0)}));
  maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output_, &journal);
  EXPECT_EQ(output_->GetUserPersistentCells_NoDeleteHashTable(), nullptr);
  EXPECT_EQ(output_->GetPersistentCells().Size(), 0);
  // A user edge with two edges in the input stops the transfer.
  host_->newPCellsLevel = 3;
  KyrPersistentEdge* followed = maker_->CreateUserPersistentEdge(
      input_, EdgeOf(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  followed->SetRepresentationInContainer(
      context_, input_, EdgeOf(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(0, 2, 0)), 1, nullptr, 1);
  std::string text = OutputOf([&] {
    EXPECT_TRUE(RaisesInvalidData([&] {
      maker_->TransferUserPersistentCellsRepresentation_V3(host_->inputs, output_, &journal);
    }));
  });
  // The message comes first, then the error's own line.
  EXPECT_EQ(text.rfind("*** PCell Error : several rep in user PEdge\n", 0), 0u) << text;
}
}  // namespace
