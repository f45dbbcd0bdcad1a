// The journal check of an operator whose journal names cell manifolds: the scopes are the
// manifolds of the live input and result bodies, and the journal is replayed on them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// How the journal of manifolds departs from a sound one.
enum class Fault { None, MissingOrigin, ChildOutsideTheResult, ParentOutsideTheInputs, Deleted };

struct ManifoldRow {
  const char* name;
  Fault fault;
  bool borderRule;  // the rule of existing border cells is set
  int expected;
  const char* verdictText;
  const char* detailText;
};

void PrintTo(const ManifoldRow& row, std::ostream* os) { *os << row.name; }

// The live body of `body` with one cell manifold per face; answers the manifolds.
KyrListPtrKyrCellManifold MakeFaceManifolds(KyrBody* body) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(body, nullptr);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  KyrListPtrKyrCellManifold made;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(faces[i]);
    KyrCellManifold* cm = live->CreateCellManifold(cells);
    KyrListPtrKyrCellManifold representation;
    representation.Append(cm);
    live->CreateDatumManifold()->Init(representation);
    made.Append(cm);
  }
  return made;
}

// The input cube `a_` (no-copy mode) becomes the cube `b_`: its journal modifies each face
// manifold of the input into the matching one of the result. `c_` is a third live cube that
// takes no part in the run.
class KyrTopOperatorJournalCheckManifolds : public ::testing::TestWithParam<ManifoldRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeClosedCube();
    b_.MakeClosedCube();
    c_.MakeClosedCube();
    inputs_ = MakeFaceManifolds(a_.BodyItf());
    outputs_ = MakeFaceManifolds(b_.BodyItf());
    strangers_ = MakeFaceManifolds(c_.BodyItf());
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
    op_->SetResult(b_.BodyItf());
  }
  void TearDown() override {
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void Report(int type, KyrIOrxObject* from, KyrIOrxObject* to) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(from);
    if (to) lasts.Append(to);
    journal_.Report(type, firsts, lasts);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrListPtrKyrCellManifold inputs_, outputs_, strangers_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

TEST_P(KyrTopOperatorJournalCheckManifolds, BasicCheckJournal_ReplaysTheManifoldsOfTheInputs) {
  const ManifoldRow& row = GetParam();
  ASSERT_EQ(inputs_.Size(), 6);
  ASSERT_EQ(outputs_.Size(), 6);
  for (int i = 1; i <= outputs_.Size(); ++i) {
    if (i == 1 && row.fault == Fault::MissingOrigin) continue;
    KyrIOrxObject* parent = inputs_[i];
    KyrIOrxObject* child = outputs_[i];
    if (i == 1 && row.fault == Fault::ChildOutsideTheResult) child = strangers_[1];
    if (i == 1 && row.fault == Fault::ParentOutsideTheInputs) parent = strangers_[1];
    Report(23, parent, child);
  }
  // Deleting an input manifold that was already modified takes nothing more away.
  if (row.fault == Fault::Deleted) Report(26, inputs_[2], nullptr);

  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  KyrOrxOutput detail;
  data->detailOutput = &detail;
  data->rule2Option = row.borderRule ? 1 : 0;
  KyrOrxOutput out;
  EXPECT_EQ(op_->BasicCheckJournal(0, &out), row.expected) << out.GetText();
  EXPECT_NE(out.GetText().find("1) Checking that ALL and ONLY KyrCellManifold of the Output body"),
            std::string::npos)
      << out.GetText();
  EXPECT_NE(out.GetText().find(row.verdictText), std::string::npos) << out.GetText();
  EXPECT_NE(detail.GetText().find(row.detailText), std::string::npos) << detail.GetText();
  // A failed check lists the cell manifolds of the live input and result bodies.
  if (row.expected == 1) {
    EXPECT_NE(out.GetText().find("NO Copy Input Bodies :\nOn input body : "), std::string::npos)
        << out.GetText();
    EXPECT_NE(out.GetText().find("Output Body :\nOn input body : "), std::string::npos)
        << out.GetText();
    EXPECT_NE(out.GetText().find("KyrLiveBody with the KyrCellManifold below: \n       "
                                 "KyrCellManifold "),
              std::string::npos)
        << out.GetText();
  }
  data->detailOutput = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Journals, KyrTopOperatorJournalCheckManifolds,
    ::testing::Values(
        ManifoldRow{"Sound", Fault::None, false, 0, "* Topological Report Checking completed : OK.",
                    ""},
        ManifoldRow{"SoundWithADeletion", Fault::Deleted, false, 0,
                    "* Topological Report Checking completed : OK.", ""},
        ManifoldRow{"MissingOriginOfAResultManifold", Fault::MissingOrigin, false, 1,
                    "The following cells could not be found in the Report : ", ""},
        ManifoldRow{
            "NamesAManifoldOutsideTheResult", Fault::ChildOutsideTheResult, false, 1,
            "The following cells could not be found in the Report : ", "          WARNING : on "},
        ManifoldRow{"NamesAManifoldOutsideTheInputs", Fault::ParentOutsideTheInputs, false, 1,
                    "The following cells could not be found in the Report : ",
                    "The following input cells are not in the input bodies : "},
        ManifoldRow{"OutsideTheResultUnderTheBorderRule", Fault::ChildOutsideTheResult, true, 1,
                    "* Topological Report Checking completed : * * * KO * * *",
                    "                  But will lead to KO at the end of the check."}),
    [](const ::testing::TestParamInfo<ManifoldRow>& info) { return info.param.name; });

// An empty journal of a live result: the journal is one of manifolds, and the manifolds of a
// copy-mode input left untouched are reported as they stand.
TEST(KyrTopOperatorJournalCheckManifoldsEmpty, UntouchedCopyInputIsItsOwnReport) {
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrTestBrep a(factory);
  a.MakeClosedCube();
  MakeFaceManifolds(a.BodyItf());
  KyrOrxJournalList journal;
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
  op->AddInputBody(a.BodyItf(), static_cast<KyrTopCheckJournalType>(33));
  op->SetResult(a.BodyItf());
  KyrOrxOutput out;
  EXPECT_EQ(op->BasicCheckJournal(0, &out), 0) << out.GetText();
  EXPECT_NE(out.GetText().find("1) Checking that ALL and ONLY KyrCellManifold"), std::string::npos)
      << out.GetText();
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
