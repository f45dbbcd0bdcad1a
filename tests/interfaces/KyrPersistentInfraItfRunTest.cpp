// The run of a body copy by the persistent-cell infrastructure through the interface objects of
// both operator families, against the run of the operator itself: the interface forwards the
// run, the result and the journal, so that the copy's journal and output persistent body are
// the same whichever way the copy is run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

class Infra : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
  using KyrPersistentCellInfra::RunTopOperator;
};

// One way of running the copy: directly, or through an interface object of one family.
struct RunRow {
  const char* name;
  std::function<long(Infra&, KyrTopOperator*, const KyrListPtrKyrPersistentBody&,
                     KyrPersistentBody*&)>
      run;
};
void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

const RunRow kRuns[] = {
    {"Direct",
     [](Infra& infra, KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
        KyrPersistentBody*& output) {
       return infra.RunTopOperator(op, inputs, output, nullptr, nullptr, true, false, false, false);
     }},
    {"IOrx",
     [](Infra& infra, KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
        KyrPersistentBody*& output) {
       auto* itf = new KyrIOrxTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
       const long status = infra.RunTopOperator(static_cast<KyrIOrxTopOperator*>(itf), inputs,
                                                output, nullptr, nullptr, true, false, false);
       itf->Release();
       return status;
     }},
    {"IPGM",
     [](Infra& infra, KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
        KyrPersistentBody*& output) {
       auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
       const long status = infra.RunTopOperator(static_cast<KyrIPGMTopOperator*>(itf), inputs,
                                                output, nullptr, nullptr, true, false, false);
       itf->Release();
       return status;
     }},
};

class KyrPersistentInfraItfRunTest : public KyrPersistentTest,
                                     public ::testing::WithParamInterface<RunRow> {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    solid_ = box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solid_.lump->Completed(1, "Lump::Freeze()", nullptr);
    infra_ = new Infra(geoFactory_, configuration_, nullptr);
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }

  // Copies the box with the run of the row; answers the number of entries of the copy's journal.
  int CopyAndCountJournal(bool touchAFace) {
    KyrPersistentBody* input = infra_->AppendInputBody(box_.BodyItf(), informer_, true);
    if (touchAFace) solid_.faces[2]->Touch(box_.BodyItf());
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(input);
    KyrVqBody* result = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrOrxJournalList journal(configuration_);
    auto* copy = new KyrVqSmartBodyDuplicator(&geoFactory_, box_.Body(), result,
                                              KyrTopData(configuration_, &journal));
    KyrPersistentBody* output = nullptr;
    EXPECT_EQ(GetParam().run(*infra_, copy, inputs, output), 0);
    EXPECT_NE(output, nullptr);
    EXPECT_NE(output, input);
    const int entries = journal.GetNumberOfChildren();
    copy->Release();
    return entries;
  }

  KyrTestBrep box_{geoFactory_};
  KyrTestBrep::Solid solid_;
  Infra* infra_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
};

// A copy of a box with a touched face copies that face and journals it, whichever way it runs;
// a copy of an untouched box shares every face and leaves its journal empty, the direct run
// as well: an empty journal there is no fault of the interface.
TEST_P(KyrPersistentInfraItfRunTest, TheCopyJournalsAsTheDirectRunDoes) {
  EXPECT_EQ(CopyAndCountJournal(true), 1) << "the touched face's entry";
}

TEST_P(KyrPersistentInfraItfRunTest, AnUntouchedCopyJournalsNothingWhicheverWayItRuns) {
  EXPECT_EQ(CopyAndCountJournal(false), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, KyrPersistentInfraItfRunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
