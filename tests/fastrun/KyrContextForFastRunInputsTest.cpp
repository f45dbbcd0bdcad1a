// Inputs and followed cells of the fast-run context, and the exchanges between contexts.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrDomain.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

namespace {

class KyrContextInputsFixture : public KyrFastRunContextFixture {
 protected:
  void SetUp() override {
    KyrFastRunContextFixture::SetUp();
    third_.MakeClosedCube();
  }
  KyrBody* Third() const { return third_.BodyItf(); }
  KyrCell* FaceOfFirst(int i) const {
    return static_cast<KyrCell*>(KyrTestModel::Itf(firstSolid_.faces[i]));
  }

  KyrTestBrep third_{factory_};
};

TEST_F(KyrContextInputsFixture, AddInputWithCells_KeepsACopyOfTheCells) {
  KyrContextHolder context(new KyrTestPlainContext);
  KyrListPtrKyrCell cells;
  cells.Append(FaceOfFirst(0));
  KyrOrxBodyAndCells pair(First(), cells);
  context->AddInput(pair, Second());
  context->AddInput(Third(), Third());
  cells.Append(FaceOfFirst(1));
  ASSERT_EQ(context->GetOldInputList().Size(), 2);
  EXPECT_EQ(context->GetNewInputList()[1], Second());
  const KyrListPtrKyrCell* followed = context->GetOldInputFollowedCells(1);
  ASSERT_NE(followed, nullptr);
  EXPECT_EQ(followed->Size(), 1) << "a copy, not the caller's list";
  EXPECT_EQ(context->GetOldInputFollowedCells(2), nullptr);
  EXPECT_EQ(context->GetOldInputFollowedCells(3), nullptr);
}

TEST_F(KyrContextInputsFixture, ChangeNewInput_UnknownOldBodyReportedAndNothingChanges) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->AddInput(First(), Second());
  context->ChangeNewInput(First(), Third());
  EXPECT_EQ(context->GetNewInputList()[1], Third());
  const long before = KyrOrxnullHooks::Count();
  context->ChangeNewInput(Second(), First());
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(context->GetNewInputList()[1], Third());
  context->ReplaceNewInput(Third(), Second());
  EXPECT_EQ(context->GetNewInputList()[1], Second());
}

TEST_F(KyrContextInputsFixture, SubstituteOldInputs_DropsTheFollowedCells) {
  KyrContextHolder context(new KyrTestPlainContext);
  KyrListPtrKyrCell cells;
  cells.Append(FaceOfFirst(0));
  KyrOrxBodyAndCells pair(First(), cells);
  context->AddInput(pair, Second());
  KyrListPtrKyrBody olds;
  olds.Append(Third());
  olds.Append(First());
  context->SetSubstitueOldInputList(olds);
  ASSERT_EQ(context->GetOldInputList().Size(), 2);
  EXPECT_EQ(context->GetOldInputList()[1], Third());
  EXPECT_EQ(context->GetOldInputFollowedCells(1), nullptr);
  EXPECT_EQ(context->GetOldInputFollowedCells(2), nullptr);
}

// Reordering moves whole pairs: the old input and its cells follow their new input.
TEST_F(KyrContextInputsFixture, CorrectInputOrder_ReversedOrderReversesTheThreeLists) {
  KyrContextHolder context(new KyrTestPlainContext);
  KyrListPtrKyrCell cells;
  cells.Append(FaceOfFirst(0));
  KyrOrxBodyAndCells pair(Third(), cells);
  context->AddInput(pair, First());
  context->AddInput(Second(), Second());
  KyrListPtrKyrBody order;
  order.Append(Second());
  order.Append(First());
  context->EventuallyCorrectInputOrder(order);
  EXPECT_EQ(context->GetNewInputList()[1], Second());
  EXPECT_EQ(context->GetNewInputList()[2], First());
  EXPECT_EQ(context->GetOldInputList()[1], Second());
  EXPECT_EQ(context->GetOldInputList()[2], Third());
  EXPECT_EQ(context->GetOldInputFollowedCells(1), nullptr);
  ASSERT_NE(context->GetOldInputFollowedCells(2), nullptr);
  EXPECT_EQ((*context->GetOldInputFollowedCells(2))[1], FaceOfFirst(0));
}

TEST_F(KyrContextInputsFixture, CorrectInputOrder_DuplicateBodyTakesOnePositionEach) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->AddInput(First(), Second());
  context->AddInput(Third(), First());
  context->AddInput(Second(), Second());
  KyrListPtrKyrBody order;
  order.Append(First());
  order.Append(Second());
  order.Append(Second());
  context->EventuallyCorrectInputOrder(order);
  EXPECT_EQ(context->GetOldInputList()[1], Third());
  EXPECT_EQ(context->GetOldInputList()[2], First());
  EXPECT_EQ(context->GetOldInputList()[3], Second());
}

TEST_F(KyrContextInputsFixture, CorrectInputOrder_BodyWithoutPlaceReportedInputsUnchanged) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->AddInput(First(), Second());
  context->AddInput(Second(), First());
  KyrListPtrKyrBody order;
  order.Append(First());
  order.Append(Third());
  const long before = KyrOrxnullHooks::Count();
  context->EventuallyCorrectInputOrder(order);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(context->GetNewInputList()[1], Second());
  order.RemoveAll();
  order.Append(First());
  context->EventuallyCorrectInputOrder(order);
  EXPECT_EQ(context->GetNewInputList()[1], Second()) << "another count: nothing happens";
}

TEST_F(KyrContextInputsFixture, InputBodiesMatch_SameBodiesInAnotherOrder) {
  KyrContextHolder a(new KyrTestPlainContext);
  KyrContextHolder b(new KyrTestPlainContext);
  a->AddInput(First(), Second());
  a->AddInput(Third(), First());
  b->AddInput(Third(), First());
  b->AddInput(First(), Second());
  EXPECT_EQ(a->InputBodiesMatch(b.context), 1);
  b->ChangeNewInput(Third(), Third());
  EXPECT_EQ(a->InputBodiesMatch(b.context), 0);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(a->InputBodiesMatch(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

TEST_F(KyrContextInputsFixture, SetDataFromAnotherContext_TakesInputsAndAPrivateOldResult) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportKeeping(FaceOfFirst(0));
  KyrContextHolder source(new KyrTestPlainContext);
  KyrListPtrKyrCell cells;
  cells.Append(FaceOfFirst(0));
  KyrOrxBodyAndCells pair(First(), cells);
  source->AddInput(pair, Second());
  source->SetOldResult(Third(), &journal, 1);
  KyrContextHolder target(new KyrTestPlainContext);
  target->SetDataFromAnotherContext(source.context);
  ASSERT_EQ(target->GetOldInputList().Size(), 1);
  EXPECT_EQ(target->GetNewInputList()[1], Second());
  ASSERT_NE(target->GetOldInputFollowedCells(1), nullptr);
  EXPECT_NE(target->GetOldInputFollowedCells(1), source->GetOldInputFollowedCells(1));
  EXPECT_EQ(target->GetOldResult(1), Third());
  ASSERT_NE(target->GetOldJournal(1), nullptr);
  EXPECT_NE(target->GetOldJournal(1), source->GetOldJournal(1));
  EXPECT_EQ(target->GetStatus(), KyrFastRunUnset);
}

TEST_F(KyrContextInputsFixture, ForwardFromImpossible_OtherTakesTheReasonsAndIsImpossible) {
  KyrContextHolder source(new KyrTestPlainContext);
  source->AddInput(First(), Second());
  source->SetFastRunStatusImpossible("changed");
  KyrContextHolder target(new KyrTestPlainContext);
  source->ForwardInputInAnotherContext(target.context);
  EXPECT_EQ(target->GetOldInputList().Size(), 0);
  EXPECT_EQ(target->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(target->GetInfoOnFastRunImpossible(),
            KyrString("changed - Data forwarding impossible or forbidden"));
  EXPECT_EQ(target->GetInfoOnSmartificationImpossible(),
            KyrString("Data forwarding impossible or forbidden"));
}

TEST_F(KyrContextInputsFixture, ForwardInputs_IntoAContextWithInputsReportedNothingForwarded) {
  KyrContextHolder source(new KyrTestPlainContext);
  source->AddInput(First(), Second());
  KyrContextHolder target(new KyrTestPlainContext);
  target->AddInput(Third(), Third());
  KyrCapturedOutput captured;
  const long before = KyrOrxnullHooks::Count();
  source->ForwardInputInAnotherContext(target.context);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(target->GetOldInputList().Size(), 1);
}

TEST_F(KyrContextInputsFixture, ForwardInputs_UnpairedInputsMakeTheSourceImpossible) {
  KyrContextHolder source(new KyrTestPlainContext);
  source->AddInput(First(), Second());
  KyrListPtrKyrBody olds;
  olds.Append(First());
  olds.Append(Third());
  source->SetSubstitueOldInputList(olds);
  KyrContextHolder target(new KyrTestPlainContext);
  source->ForwardInputInAnotherContext(target.context);
  EXPECT_EQ(source->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(source->GetInfoOnFastRunImpossible(),
            KyrString("Input forwarding impossible (not the same number of old and new inputs in "
                      "this context.)"));
  EXPECT_EQ(target->GetOldInputList().Size(), 0);
}

TEST_F(KyrContextInputsFixture, ForwardOutputFromSmartificationImpossible_AddsForwarded) {
  KyrContextHolder source(new KyrTestPlainContext);
  source->SetOldResult(Third(), nullptr, 1);
  source->SetSmartificationStatusImpossible("no journal");
  KyrContextHolder target(new KyrTestPlainContext);
  source->ForwardOutputInAnotherContext(target.context);
  EXPECT_EQ(target->GetOldResult(1), Third());
  EXPECT_EQ(target->GetSmartificationStatus(), KyrSmartificationImpossible);
  EXPECT_EQ(target->GetInfoOnSmartificationImpossible(), KyrString("no journal - Forwarded"));
  EXPECT_EQ(target->GetStatus(), KyrFastRunUnset);
}

TEST_F(KyrContextInputsFixture, SetStatusFromAnotherContext_JoinsReasonsAndKeepsImpossible) {
  KyrContextHolder source(new KyrTestPlainContext);
  source->SetStatus(KyrFastRunPossible);
  source->SetSmartificationStatusImpossible("other smart");
  source->SetFastJournalSize(4);
  source->SetOldJournalSize(8);
  source->SetNbOldJournalElementsRetrievedBySmartification(2);
  KyrContextHolder target(new KyrTestPlainContext);
  target->SetSmartificationStatusImpossible("mine");
  target->SetStatusFromAnotherContext(source.context);
  EXPECT_EQ(target->GetStatus(), KyrFastRunPossible);
  EXPECT_EQ(target->GetInfoOnSmartificationImpossible(), KyrString("mine - other smart"));
  EXPECT_EQ(target->GetFastJournalSize(), 4);
  EXPECT_EQ(target->GetOldJournalSize(), 8);
  EXPECT_EQ(target->GetNbOldJournalElementsRetrievedBySmartification(), 2);

  KyrContextHolder impossible(new KyrTestPlainContext);
  impossible->SetFastRunStatusImpossible("stays");
  impossible->SetStatusFromAnotherContext(source.context);
  EXPECT_EQ(impossible->GetStatus(), KyrFastRunImpossible) << "Impossible is final";
}

// The new result shares the old result's domains; the fast journal copies the old journal.
TEST_F(KyrContextInputsFixture, NewResultEqualToOldResult_SharesDomainsAndCopiesTheJournal) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportKeeping(FaceOfFirst(0));
  journal.ReportKeeping(FaceOfFirst(1));
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetOldResult(First(), &journal, 1);
  KyrOrxJournalList* out = nullptr;
  KyrBody* made = context->CreateNewResultEqualToOldResult(&out, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, First());
  ASSERT_EQ(made->GetNbDomains(), First()->GetNbDomains());
  short location = 0;
  short oldLocation = 0;
  EXPECT_EQ(made->GetDomain(1, &location), First()->GetDomain(1, &oldLocation));
  EXPECT_EQ(location, oldLocation);
  ASSERT_NE(context->GetFastJournal(), nullptr);
  EXPECT_EQ(context->GetFastJournal()->GetNumberOfChildren(), 2);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetNumberOfChildren(), 2);
  delete out;
  KyrContextHolder empty(new KyrTestPlainContext);
  EXPECT_EQ(empty->CreateNewResultEqualToOldResult(nullptr, 1), nullptr);
}

}  // namespace
