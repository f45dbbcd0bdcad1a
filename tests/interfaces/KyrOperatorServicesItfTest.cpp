// The services of the operator base reached through the interface objects (identifier, warning
// mode, progress callback, number of replays, volume-of-bodies results), the own options of two
// classes that their operators' implementations hold, and the query for the interface of an
// operator's own class made from the topological-operator interface object.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrExtGeoOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMDRepLabelServices.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrIPGMTopRelimitByVolume.h"
#include "KyrItfTestOperators.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxOutput.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrTestBrep.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopRelimitByVolume.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopVoBOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// An operator whose work succeeds at once.
class DoneExt : public KyrExtTopOperator {
 public:
  int RunOperator() override { return 0; }
};

class DoneOperator : public KyrTopOperator {
 public:
  DoneOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new DoneExt, nullptr) {}
};

// A volume-of-bodies check that tells how its results were asked for.
class AskedVoB : public KyrTopVoBOperator {
 public:
  AskedVoB(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopVoBOperator(factory, &data, nullptr) {}
  void GetVoBResults(KyrListPtrKyrOrxVoBResult&, bool copies, bool& done) override {
    asked = copies ? 2 : 1;
    done = true;
  }
  void SetJournalForCreation(KyrOrxJournalList*) override {}
  void SetInputBodies(KyrListPtrKyrBody*) override {}
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results) override {
    bool done = false;
    GetVoBResults(results, true, done);
  }
  int RunInBackground() override { return 1; }

  int asked = 0;  // 0 not asked, 1 asked without copies, 2 with copies
};

unsigned char StopAtOnce(int, int) { return 1; }

class KyrOperatorServicesItf : public KyrItfTest {
 protected:
  void SetUp() override {
    KyrItfTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrItfTest::TearDown();
  }
  KyrGeoFactory factory_;
};

// The identifier is copied at the call, the empty string leaves the operator without one, and
// the two families' objects set the same operator's identifier.
TEST_F(KyrOperatorServicesItf, SetOperatorId_CopiesTheNameAndTheEmptyNameMeansNone) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  KyrBaseUnknown* root = KyrIPGMTopOperatorImpl::MakeRootItf(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(root, nullptr);
  auto* itf = static_cast<KyrIPGMTopOperatorImpl*>(root);
  {
    std::string name = "Renamed";
    itf->SetOperatorId(KyrString(name.c_str()));
    name.assign("Overwritten");
  }
  EXPECT_STREQ(op->GetOperatorId(), "Renamed");
  EXPECT_STREQ(itf->GetOperatorId(), "Renamed");

  void* out = nullptr;
  ASSERT_EQ(root->QueryInterface(KyrOrxInterfaceId("KyrIOrxTopOperator"), &out), KYR_S_OK);
  auto* first = static_cast<KyrIOrxTopOperator*>(out);
  first->SetOperatorId("FirstFamily");
  EXPECT_STREQ(op->GetOperatorId(), "FirstFamily");
  EXPECT_STREQ(first->GetOperatorId(), "FirstFamily");

  itf->SetOperatorId("");
  EXPECT_EQ(op->GetOperatorId(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  first->Release();
  EXPECT_EQ(root->Release(), 0u);
}

struct WarningRow {
  const char* name;
  int before;  // the mode set first (0: none)
  int mode;
  int answered;
  bool advancedKindLeft;  // the advanced-kind bit, set before the call, is still set after it
  int nullReports;
};

void PrintTo(const WarningRow& row, std::ostream* os) { *os << row.name; }

const WarningRow kWarningRows[] = {
    {"OnAfterAdvanced", kKyrOrxWarningAdvanced, kKyrOrxWarningOn, kKyrOrxWarningOn, true, 0},
    {"OffAfterOn", kKyrOrxWarningOn, kKyrOrxWarningOff, kKyrOrxWarningOff, true, 0},
    {"OffAfterAdvanced", kKyrOrxWarningAdvanced, kKyrOrxWarningOff, kKyrOrxWarningOff, true, 0},
    // The advanced mode starts without the advanced kind.
    {"AdvancedAfterOn", kKyrOrxWarningOn, kKyrOrxWarningAdvanced, kKyrOrxWarningAdvanced, false, 0},
    {"UnknownModeChangesNothing", kKyrOrxWarningAdvanced, 700, kKyrOrxWarningAdvanced, true, 1},
};

class KyrOperatorWarningModeItf : public KyrOperatorServicesItf,
                                  public ::testing::WithParamInterface<WarningRow> {};

TEST_P(KyrOperatorWarningModeItf, SetWarningMode_IsTheModeTheOperatorAndItsRunRead) {
  const WarningRow& row = GetParam();
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  itf->SetWarningMode(row.before);
  KyrExtGeoOperator* extension = op->GetExtensible();
  ASSERT_NE(extension, nullptr);
  extension->SetModeFlag(KyrExtGeoOperator::kFlagWarningAdvancedKind, true);
  KyrOrxnullHooks::Reset();

  itf->SetWarningMode(row.mode);
  EXPECT_EQ(itf->GetWarningMode(), row.answered);
  EXPECT_EQ(op->GetWarningMode(), row.answered);
  EXPECT_EQ(extension->HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvancedKind),
            row.advancedKindLeft);
  // Never both the warnings-on and the advanced bit.
  EXPECT_FALSE(extension->HasModeFlag(KyrExtGeoOperator::kFlagWarningOn) &&
               extension->HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced));
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  itf->Release();
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrOperatorWarningModeItf, ::testing::ValuesIn(kWarningRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback is kept with the interruption switch, and goes with the pre-run data to the
// operator that runs on the operator's behalf.
TEST_F(KyrOperatorServicesItf, EnableInterrupt_KeepsTheCallbackAndPassesItToADelegate) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  itf->EnableInterrupt(&StopAtOnce);
  EXPECT_TRUE(op->IsInterruptEnabled());
  EXPECT_EQ(op->GetInterruptFunction(), &StopAtOnce);

  KyrItfProbeOperator delegate(Data(), nullptr);
  delegate.CopyBaseClassDataPreRunFrom(op);
  EXPECT_TRUE(delegate.IsInterruptEnabled());
  EXPECT_EQ(delegate.GetInterruptFunction(), &StopAtOnce);

  itf->EnableInterrupt(nullptr);
  EXPECT_FALSE(op->IsInterruptEnabled());
  EXPECT_EQ(op->GetInterruptFunction(), nullptr);
  itf->Release();
}

// Only the runs of a replay attached to the operator's factory and holding this operator count.
TEST_F(KyrOperatorServicesItf, GetNumberOfReplay_CountsTheRunsOfTheReplayHoldingTheOperator) {
  auto* op = new DoneOperator(&factory_, Data());
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  EXPECT_EQ(itf->GetNumberOfReplay(), 0) << "no replay";

  KyrExtOrxReplay replay;
  KyrOrxOutput out;
  int status = 1;
  auto* other = new DoneOperator(&factory_, Data());
  replay.SetOperator(other);
  other->Release();
  KyrExtOrxReplay::SetExtOrxReplay(&factory_, &replay);
  ASSERT_EQ(replay.Run(out, status, nullptr, false), KYR_S_OK);
  EXPECT_EQ(itf->GetNumberOfReplay(), 0) << "the replay holds another operator";

  replay.SetOperator(op);
  EXPECT_EQ(itf->GetNumberOfReplay(), 0);
  ASSERT_EQ(replay.Run(out, status, nullptr, false), KYR_S_OK);
  ASSERT_EQ(replay.Run(out, status, nullptr, false), KYR_S_OK);
  EXPECT_EQ(itf->GetNumberOfReplay(), 2);

  KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
  EXPECT_EQ(itf->GetNumberOfReplay(), 0) << "the replay is no longer the factory's";
  replay.SetOperator(nullptr);
  itf->Release();
}

// The results come from the check the operator's extension holds, or from the check's own
// answer when the interface object is over a check.
TEST_F(KyrOperatorServicesItf, GetVoBResults_AsksTheCheckOfTheRun) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  KyrListPtrKyrOrxVoBResult results;
  bool done = true;
  itf->GetVoBResults(results, true, done);
  EXPECT_FALSE(done) << "no check held";

  auto* check = new AskedVoB(&factory_, Data());
  op->GetTopExtensible(true)->ReplaceVoBOperator(check);
  itf->GetVoBResults(results, false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(check->asked, 1);
  itf->Release();

  auto* own = new AskedVoB(&factory_, Data());
  auto* overCheck = new KyrIPGMTopOperatorImpl(own, KyrOrxItfDestrWithInterface);
  done = false;
  overCheck->GetVoBResults(results, true, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(own->asked, 2);
  EXPECT_EQ(results.Size(), 0);
  overCheck->Release();
}

// What the own options of the label services and the relimitation reach.
class KyrOperatorOwnOptionsItf : public KyrOperatorServicesItf {
 protected:
  void SetUp() override {
    KyrOperatorServicesItf::SetUp();
    brep_ = new KyrTestBrep(factory_);
    cube_ = brep_->MakeClosedCube();
  }
  void TearDown() override {
    delete brep_;
    KyrOperatorServicesItf::TearDown();
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }

  KyrTestBrep* brep_ = nullptr;
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrOperatorOwnOptionsItf, RelimitByVolume_BoundaryComputationWidensTheSelectionTypes) {
  KyrTopData data = Data();
  KyrTopRelimitByVolume* op =
      KyrCreateRelimitByVolume(&factory_, &data, brep_->BodyItf(), brep_->BodyItf());
  ASSERT_NE(op, nullptr);
  auto* itf = static_cast<KyrIPGMTopRelimitByVolume*>(
      RootMakerOf("KyrIPGMTopRelimitByVolume")(op, KyrOrxItfDestrWithInterface));
  ASSERT_NE(itf, nullptr);
  auto* ext = dynamic_cast<KyrTopRelimitByVolumeOrx*>(op->GetTopExtensible(false));
  ASSERT_NE(ext, nullptr);

  EXPECT_TRUE(EndsInTheEngineInternalError([&] { itf->SetSelectionType(12); }));
  itf->SetComputationOfBoundary(1);
  EXPECT_TRUE(ext->GetComputationOfBoundary());
  itf->SetSelectionType(12);
  EXPECT_EQ(itf->GetSelectionType(), 12);
  itf->SetComputationOfBoundary(0);
  EXPECT_FALSE(ext->GetComputationOfBoundary());
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { itf->SetSelectionType(9); }));

  itf->SetJournalMode(-3);
  EXPECT_EQ(ext->GetJournalMode(), -3) << "stored as given";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  itf->Release();
}

// The interface's RunOperator is the services' own work: it answers what the work answers.
TEST_F(KyrOperatorOwnOptionsItf, DRepLabelServices_RunOperatorAnswersTheWorkOfTheServices) {
  struct Row {
    const char* name;
    bool itemOverAFace;  // a journal item whose object is a face, not a cell manifold
    int answer;
  };
  const Row rows[] = {{"EmptyJournal", false, 0}, {"ItemOverAPlainCell", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal(configuration_);
    if (row.itemOverAFace) journal.ReportKeeping(Face(0));
    KyrTopData data = Data();
    KyrListPtrKyrBody inputs, outputs;
    inputs.Append(brep_->BodyItf());
    KyrGMDRepLabelServices* op =
        KyrCreateGMDRepLabelServices(&factory_, &data, inputs, outputs, &journal);
    ASSERT_NE(op, nullptr);
    auto* itf = static_cast<KyrIPGMDRepLabelServices*>(
        RootMakerOf("KyrIPGMDRepLabelServices")(op, KyrOrxItfDestrWithInterface));
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->RunOperator(), row.answer);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    itf->Release();
  }
}

// Operators whose classes have an interface of their own, reached from the topological-operator
// interface object made on them: each must tell its own class's meta-class.
struct OwnClassRow {
  const char* itf;
  std::function<KyrTopOperator*(KyrGeoFactory&, KyrTestBrep&, KyrTestBrep::Solid&, KyrTopData&)>
      make;
  const KyrOrxVirtualMetaClass* (*own)();
};

void PrintTo(const OwnClassRow& row, std::ostream* os) { *os << row.itf; }

const OwnClassRow kOwnClassRows[] = {
    {"KyrIPGMTopPropagationFace",
     [](KyrGeoFactory& factory, KyrTestBrep& brep, KyrTestBrep::Solid& cube,
        KyrTopData& data) -> KyrTopOperator* {
       KyrListPtrKyrFace faces;
       faces.Append(static_cast<KyrFace*>(cube.faces[0]->GetInterface()));
       return KyrCreatePropagationFace(&factory, &data, brep.BodyItf(), &faces);
     },
     &KyrTopPropagationFace::StaticMetaClass},
    {"KyrIPGMSmartBodyDuplicator",
     [](KyrGeoFactory&, KyrTestBrep& brep, KyrTestBrep::Solid&, KyrTopData& data)
         -> KyrTopOperator* { return brep.Body()->CreateSmartDuplicator(brep.BodyItf(), data); },
     &KyrSmartBodyDuplicator::StaticMetaClass},
};

class KyrOperatorOwnClassItf : public KyrOperatorServicesItf,
                               public ::testing::WithParamInterface<OwnClassRow> {};

TEST_P(KyrOperatorOwnClassItf, TopOperatorObject_AnswersTheInterfaceOfTheOperatorsClass) {
  const OwnClassRow& row = GetParam();
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTopData data = Data();
  KyrTopOperator* op = row.make(factory_, brep, cube, data);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetMetaClass(), row.own());
  KyrBaseUnknown* root =
      RootMakerOf("KyrIPGMTopOperator")(static_cast<void*>(op), KyrOrxItfDestrWithInterface);
  ASSERT_NE(root, nullptr);

  void* out = nullptr;
  EXPECT_EQ(root->QueryInterface(KyrOrxInterfaceId(row.itf), &out), KYR_S_OK);
  auto* linked = static_cast<KyrOrxVirtualItf*>(out);
  if (linked) {
    EXPECT_EQ(linked->GetItfMetaClass(), KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(row.itf)));
    EXPECT_EQ(linked->GetInternalData()->GetHandledObject(), static_cast<KyrBaseUnknown*>(op));
    EXPECT_EQ(root->Release(), 1u) << "the linked object holds the root";
    EXPECT_EQ(linked->Release(), 0u);
  } else {
    root->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, KyrOperatorOwnClassItf, ::testing::ValuesIn(kOwnClassRows),
                         [](const auto& info) { return std::string(info.param.itf); });

}  // namespace
