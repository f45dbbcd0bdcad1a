#include <gtest/gtest.h>

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "ListOfListOfIntegers.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyFromInputExt.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestSmartifyBodies.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

std::vector<KyrIOrxObject*> ShellFaces(KyrBody* body) {
  std::vector<KyrIOrxObject*> faces;
  KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(1));
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqTopology(lump->GetCell(1))->CastToVolume();
  KyrVqDomain* shell = (*volume->GetDomains())[0];
  for (int use = 1; use <= shell->GetNbCellUses(); ++use) faces.push_back(shell->GetCell(use));
  return faces;
}

// Reports into `journal` a modification of each face of `from` into the face of `to` at the
// same position, with the info `number` (none for 0).
void ReportFaces(KyrOrxJournalList& journal, const KyrTestBrep& from, const KyrTestBrep& to,
                 int number) {
  for (size_t k = 0; k < from.Faces().size(); ++k) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(Itf(from.Faces()[k]));
    lasts.Append(Itf(to.Faces()[k]));
    KyrOrxJournalInfo* info = number ? new KyrOrxJournalInfo(number) : nullptr;
    journal.Report(23, firsts, lasts, info);
    if (info) info->Release();
  }
}

class KyrSmartifyBodyJournalsTest : public KyrTestSmartifyBodies {
 protected:
  void SetUp() override {
    input_.MakeClosedCube();
    older_.MakeClosedCube();
    newer_.MakeClosedCube();
  }
};

// The couples of the journal variant: cells of one parent are coupled, within one info number
// or without any; different numbers, or a number on one side only, never meet.
TEST_F(KyrSmartifyBodyJournalsTest, CouplesFollowParentsWithinOneInfoNumber) {
  struct Case {
    int newInfo, oldInfo, couples;
  };
  const Case cases[] = {{0, 0, 6}, {3, 3, 6}, {3, 5, 0}, {3, 0, 0}, {0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.newInfo << " / " << c.oldInfo);
    KyrOrxJournalList newJournal(configuration_), oldJournal(configuration_);
    ReportFaces(newJournal, input_, newer_, c.newInfo);
    ReportFaces(oldJournal, input_, older_, c.oldInfo);
    auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
    extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal, &oldJournal);
    extension->PrepareCouplesToCompare();
    ASSERT_EQ(extension->GetNbCouples(), c.couples);
    for (int k = 1; k <= extension->GetNbCouples(); ++k) {
      ASSERT_EQ(extension->GetCoupleA(k).Size(), 1);
      ASSERT_EQ(extension->GetCoupleB(k).Size(), 1);
      EXPECT_EQ(extension->GetCoupleA(k)[1], Itf(newer_.Faces()[k - 1]));
      EXPECT_EQ(extension->GetCoupleB(k)[1], Itf(older_.Faces()[k - 1]));
    }
    EXPECT_EQ(extension->GetNbNonPersistentJournalCells(), 6);
    extension->Release();
  }
}

// Cells that both journals name are shared already: no couple, and the run says so.
TEST_F(KyrSmartifyBodyJournalsTest, ABodyThatIsItsReferenceHasNoCouple) {
  ReportFaces(newJournal_, input_, older_, 0);
  ReportFaces(oldJournal_, input_, older_, 0);
  KyrBody* smartified = nullptr;
  int retrieved = -1;
  KyrString reason;
  EXPECT_EQ(KyrSmartifyBody::SmartifyOneBodyAndUpdateJournal(
                &factory_, configuration_, older_.BodyItf(), older_.BodyItf(), smartified,
                &newJournal_, &oldJournal_, nullptr, &retrieved, &reason),
            KyrSmartificationImpossible);
  EXPECT_STREQ(reason.CastToCharPtr(), "No couples of cells to compare");
  EXPECT_EQ(smartified, older_.BodyItf());
  EXPECT_EQ(retrieved, 0);
}

// The journal cells of a body with a cross-dependency are those of the journals it lists.
TEST_F(KyrSmartifyBodyJournalsTest, CrossDependencyGivesTheJournalCellsOfTheListedBodies) {
  ReportFaces(newJournal_, input_, newer_, 0);
  ReportFaces(oldJournal_, input_, older_, 0);
  KyrOrxJournalList emptyJournal(configuration_), otherOld(configuration_);
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_, &oldJournal_);
  extension->AddBodyWithJournals(input_.BodyItf(), older_.BodyItf(), &emptyJournal, &otherOld);
  ListOfListOfIntegers* groups = ListOfListOfIntegers::Create();
  groups->AddList();
  groups->AddInteger(2);
  groups->AddList();
  groups->AddInteger(1);
  extension->SetJournalCrossDependency(groups);
  groups->Release();
  KyrAdaptiveHashTable* first = extension->GetJournalCellsToSmartify(1);
  KyrAdaptiveHashTable* second = extension->GetJournalCellsToSmartify(2);
  EXPECT_EQ(first->Size(), 0);
  ASSERT_EQ(second->Size(), 6);
  EXPECT_EQ(second->Get(0), static_cast<void*>(Itf(newer_.Faces()[0])));
  delete first;
  delete second;
  extension->Release();
}

// A body whose journals are missing gives no journal cells: both sets refuse with the internal
// error, and the set begun for the answer goes with the error (the sanitizer build sees no leak).
TEST_F(KyrSmartifyBodyJournalsTest, MissingJournalsRefuseTheJournalCellsAndKeepNothing) {
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
  extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), nullptr, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { delete extension->GetJournalCellsToSmartify(1); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { delete extension->GetJournalCellsOfReference(1); }),
            0x2000du);
  extension->Release();
}

// An operation that left the cube as it was: the result takes the input's faces and the
// operation journal names them.
TEST_F(KyrSmartifyBodyJournalsTest, AfterAnOperationTheUnchangedFacesAreTheInputs) {
  ReportFaces(newJournal_, input_, newer_, 0);
  KyrBody* body = newer_.BodyItf();
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  int retrieved = -1;
  KyrString reason;
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrSmartifyBody::SmartifyAfterOperationAndUpdateJournal(
                &factory_, configuration_, body, &newJournal_, &inputs, nullptr, 0, &retrieved,
                &reason),
            KyrSmartificationDone)
      << reason.CastToCharPtr();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(retrieved, 6);
  ASSERT_NE(body, newer_.BodyItf());
  const std::vector<KyrIOrxObject*> faces = ShellFaces(body);
  ASSERT_EQ(faces.size(), 6u);
  std::vector<KyrOrxJournalItem*> items;
  newJournal_.CollectItems(items, false);
  ASSERT_EQ(items.size(), 6u);
  for (size_t k = 0; k < faces.size(); ++k) {
    EXPECT_EQ(faces[k], Itf(input_.Faces()[k])) << "face " << k;
    EXPECT_EQ(items[k]->GetFirstObjs()[1], Itf(input_.Faces()[k]));
    EXPECT_EQ(items[k]->GetLastObjs()[1], Itf(input_.Faces()[k]));
  }
}

// A result face reported twice (a modification and a subdivision), or by a modification with
// an info, is not compared; the others are.
TEST_F(KyrSmartifyBodyJournalsTest, FromInputsOnlyPlainModificationsAreCoupled) {
  ReportFaces(newJournal_, input_, newer_, 0);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Itf(input_.Faces()[1]));
  lasts.Append(Itf(newer_.Faces()[0]));
  newJournal_.Report(24, firsts, lasts);
  auto* extension = new KyrSmartifyBodyFromInputExt(&factory_, &data_);
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  extension->Init(newer_.BodyItf(), &newJournal_, &inputs, nullptr);
  extension->PrepareCouplesToCompare();
  // Faces 0 and 1 are out: face 0 has two items, the input of face 1 is named twice.
  std::vector<KyrCell*> coupled;
  for (int k = 1; k <= extension->GetNbCouples(); ++k) coupled.push_back(extension->GetCoupleA(k)[1]);
  std::vector<KyrCell*> expected;
  for (size_t k = 2; k < 6; ++k) expected.push_back(Itf(newer_.Faces()[k]));
  EXPECT_EQ(coupled, expected);
  EXPECT_ANY_THROW(extension->Init(newer_.BodyItf(), &newJournal_, &inputs, nullptr));
  extension->Release();
}

}  // namespace
