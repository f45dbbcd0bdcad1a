// The anomaly tracker of the platform's anomaly manager on an operator over two boxes: the
// input box carries a fault the test makes (a vertex that forgets an edge above it), the
// input check records it, and the anomalies of the results are classified against it: found
// in the inputs, traced into them, new, tolerated; the completion of the results; the reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckTestDamage.h"
#include "KyrEdgeCurve.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrVqReport.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_Anomaly.h"
#include "KyrVqFace.h"
#include "KyrVq_CHECKUP.h"
#include "KyrVq_SetOfAnomalyTrackerImpl.h"

namespace {

class DeclaringExtension : public KyrExtTopOperator {
 public:
  using KyrExtTopOperator::AddInputBody;
};

class WatchedOperator : public KyrTopOperator {
 public:
  WatchedOperator(KyrGeoFactory* factory, const KyrTopData& data, DeclaringExtension* extension)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, extension, "Watched") {}
  using KyrTopOperator::SetResult;
};

using KyrCheckTestDamage::BreakStartOf;

class KyrVq_SetOfAnomalyTrackerImplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inputBox_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    otherBox_.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
    inputEdge_ = inputBox_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    otherEdge_ = otherBox_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
    configuration_ = new KyrSoftwareConfiguration();
    MakeOperator(configuration_);
    tracker_ = CreateKyrVq_SetOfAnomalyTracker();
    ASSERT_NE(tracker_, nullptr);
    KyrVq_SetOfAnomalyManager::RegisterTracker(tracker_);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrVq_SetOfAnomalyManager::UnregisterTracker();
    KyrVq_SetOfAnomalies_DynamicFiltering::ResetAuthorizations();
    op_->SetResult(nullptr);
    op_->Release();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  void MakeOperator(KyrSoftwareConfiguration* configuration) {
    if (op_) {
      op_->SetResult(nullptr);
      op_->Release();
    }
    extension_ = new DeclaringExtension();
    op_ = new WatchedOperator(&factory_, KyrTopData(configuration, nullptr), extension_);
    extension_->AddInputBody(inputBox_.BodyItf(), static_cast<KyrTopCheckJournalType>(33));
  }

  // The fault of the input box.
  void BreakInput() { inputVertex_ = BreakStartOf(inputEdge_); }

  // The input check of the operator with its input box.
  void CheckInputs() {
    tracker_->SetOrxOperator(op_, 1);
    KyrListPtrKyrBody inputs;
    inputs.Append(inputBox_.BodyItf());
    inputs.Append(inputBox_.BodyItf());
    tracker_->SetInputBodies(inputs);
    ASSERT_EQ(tracker_->CheckInput(), 0);
  }

  KyrVq_Anomaly* Make(const char* id, KyrOrxObject* master, std::vector<KyrOrxObject*> objects) {
    made_.push_back(KyrVq_Anomaly::CreateAnomaly(id, master, objects));
    return made_.back();
  }

  KyrGeoFactory factory_;
  KyrTestBrep inputBox_{factory_};
  KyrTestBrep otherBox_{factory_};
  KyrVqEdge* inputEdge_ = nullptr;
  KyrVqEdge* otherEdge_ = nullptr;
  KyrVqVertex* inputVertex_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  DeclaringExtension* extension_ = nullptr;
  WatchedOperator* op_ = nullptr;
  KyrVq_SetOfAnomalyTrackerImpl* tracker_ = nullptr;

 public:
  ~KyrVq_SetOfAnomalyTrackerImplTest() override {
    for (KyrVq_Anomaly* anomaly : made_) anomaly->Release();
  }

 private:
  std::vector<KyrVq_Anomaly*> made_;
};

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, CheckInput_RecordsTheFaultOfTheInputBoxOnce) {
  BreakInput();
  EXPECT_EQ(tracker_->IsCheckInput(), 0);
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
  CheckInputs();
  EXPECT_EQ(tracker_->GetInputBodies().Size(), 1) << "duplicates removed";
  EXPECT_EQ(tracker_->IsCheckInput(), 2);
  EXPECT_EQ(tracker_->IsCleanerCheckAsked(), 1);
  KyrOrxHashTableOfAnomaly* table = tracker_->Get_HT_InputAnomalies_Operator();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Size(), 1);
  const KyrVq_Anomaly* found = table->Get(0);
  EXPECT_STREQ(found->GetIdentifier(), "IsMadeOf.incomplete");
  EXPECT_EQ(found->GetMasterObject(), inputEdge_);
  EXPECT_EQ(found->GetObjects(), std::vector<KyrOrxObject*>({inputVertex_}));
  EXPECT_EQ(tracker_->CheckInput(), static_cast<int>(0x80004005)) << "the table exists already";
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, CheckInput_FailsOrSkipsWithoutATopologicalOperator) {
  EXPECT_EQ(tracker_->CheckInput(), static_cast<int>(0x80004005)) << "no operator";
  KyrOrxOperator plain(&factory_, "Plain", nullptr);
  tracker_->SetOrxOperator(&plain, 0);
  EXPECT_EQ(tracker_->CheckInput(), 0);
  EXPECT_EQ(tracker_->IsCheckInput(), 0);
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
}

// Each row classifies one result anomaly after the input check of the faulty input box.
struct Classification {
  const char* name;
  int position;          // Find's answer
  unsigned char inInput;  // found exactly in the inputs
  KyrVq_Anomaly_Type status;
  bool isNew;  // recorded among the new anomalies
};

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Find_ClassifiesResultAnomaliesAgainstTheInputs) {
  BreakInput();
  CheckInputs();
  KyrVqEdge* otherInBox = inputBox_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  struct Row {
    Classification expected;
    KyrVq_Anomaly* anomaly;
  };
  const std::vector<Row> rows = {
      {{"ExactlyTheInputs", 0, 1, KyrVq_Anomaly_Found, false},
       Make("IsMadeOf.incomplete", inputEdge_, {inputVertex_})},
      {{"SameMasterOtherObjects", 0, 0, KyrVq_Anomaly_InInputs, false},
       Make("IsMadeOf.incomplete", inputEdge_, {})},
      {{"InsideTheInputBox", 0, 0, KyrVq_Anomaly_InInputs, false},
       Make("Loop.Empty", otherInBox, {})},
      {{"ElsewhereUnknownKind", -1, 0, KyrVq_Anomaly_New, true},
       Make("Loop.Empty", otherEdge_, {})},
      // A weak match whose edge curves share nothing with the input's: the smart mechanism
      // traces it into the inputs.
      {{"ElsewhereSameKindDisjointGeometry", 0, 0, KyrVq_Anomaly_InInputs, false},
       Make("IsMadeOf.incomplete", otherEdge_, {})},
      // The same, but sharing the input's edge curve: not traced, new.
      {{"ElsewhereSameKindSharedGeometry", -1, 0, KyrVq_Anomaly_New, true},
       Make("IsMadeOf.incomplete", otherEdge_, {inputEdge_})},
  };
  int news = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected.name);
    unsigned char inInput = 9;
    EXPECT_EQ(tracker_->Find(row.anomaly, inInput), row.expected.position);
    EXPECT_EQ(inInput, row.expected.inInput);
    EXPECT_EQ(row.anomaly->GetStatus(), row.expected.status);
    if (row.expected.isNew) ++news;
    KyrOrxHashTableOfAnomaly* table = tracker_->GetNewAnomalies();
    EXPECT_EQ(table ? table->Size() : 0, news);
  }
  // The manager's table holds every classified anomaly but the one found exactly.
  EXPECT_EQ(KyrVq_SetOfAnomalyManager::GetAnomalyTable()->Size(), static_cast<int>(rows.size()) - 1);
  unsigned char inInput = 0;
  EXPECT_EQ(tracker_->Find(nullptr, inInput), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The smart mechanism takes the geometry of edges, curves and points only: a face among the
// objects of a result anomaly leaves it untraced, new, where the same anomaly without the face
// is traced into the inputs by its disjoint geometry.
TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Find_AFaceAmongTheObjectsIsNotTracedByGeometry) {
  BreakInput();
  CheckInputs();
  KyrVqFace* face = otherBox_.Faces().front();
  struct Row {
    Classification expected;
    std::vector<KyrOrxObject*> objects;
  };
  const std::vector<Row> rows = {
      {{"EdgeOnly", 0, 0, KyrVq_Anomaly_InInputs, false}, {}},
      {{"WithAFace", -1, 0, KyrVq_Anomaly_New, true}, {face}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected.name);
    KyrVq_Anomaly* anomaly = Make("IsMadeOf.incomplete", otherEdge_, row.objects);
    unsigned char inInput = 9;
    EXPECT_EQ(tracker_->Find(anomaly, inInput), row.expected.position);
    EXPECT_EQ(inInput, row.expected.inInput);
    EXPECT_EQ(anomaly->GetStatus(), row.expected.status);
  }
}

// Inputs whose check found nothing (anomalies entered in the table afterwards do not count):
// a result anomaly is new at once, but an edge confusion in an open configuration is still
// traced, here into the input confusion by its disjoint geometry.
TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Find_WithoutInputAnomaliesOnlyEdgeConfusionsAreTraced) {
  CheckInputs();
  ASSERT_NE(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
  for (const char* id : {"Edge.ConfusionOnGeometry", "IsMadeOf.incomplete"})
    tracker_->InsertInputAnomaly(Make(id, inputEdge_, {}));
  struct Row {
    Classification expected;
    const char* id;
  };
  const Row rows[] = {
      {{"EdgeConfusion", 0, 0, KyrVq_Anomaly_InInputs, false}, "Edge.ConfusionOnGeometry"},
      {{"OtherKind", -1, 0, KyrVq_Anomaly_New, true}, "IsMadeOf.incomplete"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected.name);
    KyrVq_Anomaly* anomaly = Make(row.id, otherEdge_, {});
    unsigned char inInput = 9;
    EXPECT_EQ(tracker_->Find(anomaly, inInput), row.expected.position);
    EXPECT_EQ(inInput, row.expected.inInput);
    EXPECT_EQ(anomaly->GetStatus(), row.expected.status);
  }
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Find_ToleratesNewAnomaliesByConfigurationAndOperator) {
  BreakInput();
  // An operator authorised for "Loop.Empty" and a filter for "Face.Empty".
  KyrVq_SetOfAnomalyManager::AuthorizeAnomalyForOperator("Watched", "Loop.Empty");
  KyrVq_SetOfAnomalies_DynamicFiltering::AuthorizeForOperator("Watched", "Face.Empty");
  CheckInputs();
  KyrVq_Anomaly* authorised = Make("Loop.Empty", otherEdge_, {});
  KyrVq_Anomaly* filtered = Make("Face.Empty", otherEdge_, {});
  unsigned char inInput = 0;
  EXPECT_EQ(tracker_->Find(authorised, inInput), 0);
  EXPECT_EQ(authorised->GetStatus(), KyrVq_Anomaly_OperatorTolerated);
  EXPECT_EQ(tracker_->Find(filtered, inInput), 0);
  EXPECT_EQ(filtered->GetStatus(), KyrVq_Anomaly_OperatorTolerated);
  KyrOrxHashTableOfAnomaly* manager = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
  ASSERT_EQ(manager->Size(), 2);
  EXPECT_EQ(manager->Get(0)->GetStatus(), KyrVq_Anomaly_OperatorTolerated);

  // An operator of an older level runs in a closed configuration: a new anomaly is tolerated.
  tracker_->ReInit(op_);
  KyrSoftwareConfiguration* old = new KyrSoftwareConfiguration(1);
  MakeOperator(old);
  old->Release();
  CheckInputs();
  EXPECT_EQ(tracker_->IsClosedConfig(), 1);
  KyrVq_Anomaly* anomaly = Make("AdjacentEdges.NoEdge", otherEdge_, {});
  EXPECT_EQ(tracker_->Find(anomaly, inInput), 0);
  EXPECT_EQ(anomaly->GetStatus(), KyrVq_Anomaly_ClosedConfig);
  const int at = manager->LocateReturnPos(anomaly);
  ASSERT_GE(at, 0);
  EXPECT_EQ(manager->Get(at)->GetStatus(), KyrVq_Anomaly_ClosedConfig);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, TouchedInput_AbandonsTheCheckAndEveryAnomalyIsNew) {
  BreakInput();
  inputEdge_->SetTouched(1);
  CheckInputs();
  EXPECT_TRUE(tracker_->HasTouchedInput());
  EXPECT_EQ(tracker_->IsCheckInput(), 0);
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
  KyrVq_Anomaly* anomaly = Make("IsMadeOf.incomplete", inputEdge_, {inputVertex_});
  unsigned char inInput = 1;
  EXPECT_EQ(tracker_->Find(anomaly, inInput), -1);
  EXPECT_EQ(inInput, 0);
  EXPECT_EQ(anomaly->GetStatus(), KyrVq_Anomaly_New);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Run_TracesTheResultsFaultsIntoTheInputBox) {
  BreakInput();
  CheckInputs();
  // The result holds the input box unchanged and the other box with a fault of the same kind
  // on other geometry.
  BreakStartOf(otherEdge_);
  op_->SetResult(inputBox_.BodyItf());
  tracker_->SetResultBody(otherBox_.BodyItf());
  const int checks = KyrOrxDebug::GetSpecificCheckCount();
  EXPECT_EQ(tracker_->Run(), 0);
  EXPECT_EQ(KyrOrxDebug::GetSpecificCheckCount(), checks + 2) << "both results completed";
  ASSERT_EQ(tracker_->GetResultBodies().Size(), 2);
  EXPECT_EQ(tracker_->GetResultBodies()[1], otherBox_.BodyItf());
  EXPECT_EQ(tracker_->GetResultBodies()[2], inputBox_.BodyItf());
  EXPECT_EQ(tracker_->GetJournals().Size(), 2);
  EXPECT_EQ(tracker_->GetJournalMode(), 0);
  EXPECT_EQ(tracker_->IsCheckResultBody(), 0) << "cleared after the run";
  // The input box's fault is found exactly (it stays out of the manager's table); the other
  // box's is traced into the inputs by its geometry.
  EXPECT_EQ(tracker_->GetNewAnomalies(), nullptr);
  KyrOrxHashTableOfAnomaly* manager = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
  ASSERT_EQ(manager->Size(), 1);
  EXPECT_EQ(manager->Get(0)->GetMasterObject(), otherEdge_);
  EXPECT_EQ(manager->Get(0)->GetStatus(), KyrVq_Anomaly_InInputs);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Run_FindsTheFaultTheOperatorMadeNew) {
  CheckInputs();
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator()->Size(), 0) << "a sound input box";
  BreakStartOf(otherEdge_);
  op_->SetResult(otherBox_.BodyItf());
  EXPECT_EQ(tracker_->Run(), 0);
  KyrOrxHashTableOfAnomaly* fresh = tracker_->GetNewAnomalies();
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(fresh->Size(), 1);
  EXPECT_STREQ(fresh->Get(0)->GetIdentifier(), "IsMadeOf.incomplete");
  EXPECT_EQ(fresh->Get(0)->GetMasterObject(), otherEdge_);
  KyrOrxHashTableOfAnomaly* manager = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
  ASSERT_EQ(manager->Size(), 1);
  EXPECT_EQ(manager->Get(0)->GetStatus(), KyrVq_Anomaly_New);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Run_DropsTheRemovedInputAnomaliesFirst) {
  BreakInput();
  CheckInputs();
  KyrOrxHashTableOfAnomaly* inputs = tracker_->Get_HT_InputAnomalies_Operator();
  ASSERT_EQ(inputs->Size(), 1);
  inputs->Get(0)->SetRemoved(true);
  op_->SetResult(otherBox_.BodyItf());
  EXPECT_EQ(tracker_->Run(), 0);
  EXPECT_EQ(inputs->Size(), 0);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Run_FailsWithoutATopologicalOperator) {
  EXPECT_EQ(tracker_->Run(), static_cast<int>(0x80004005));
  KyrOrxOperator plain(&factory_, "Plain", nullptr);
  tracker_->SetOrxOperator(&plain, 0);
  EXPECT_EQ(tracker_->Run(), static_cast<int>(0x80004005));
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, ReInit_OfAnotherOperatorDropsOnlyTheFilter) {
  BreakInput();
  CheckInputs();
  ASSERT_NE(tracker_->Get_SetOfAnomalies_DynamicFiltering(), nullptr);
  KyrOrxOperator other(&factory_, "Other", nullptr);
  tracker_->ReInit(&other);
  EXPECT_EQ(tracker_->Get_SetOfAnomalies_DynamicFiltering(), nullptr);
  EXPECT_EQ(tracker_->GetOrxOperator(), op_);
  EXPECT_EQ(tracker_->IsCheckInput(), 2);

  KyrVq_SetOfAnomalyManager::SetCheckInputOperatorsDone(true);
  tracker_->ReInit(op_);
  EXPECT_EQ(tracker_->GetOrxOperator(), nullptr);
  EXPECT_EQ(tracker_->IsCheckInput(), 0);
  EXPECT_EQ(tracker_->IsInContextOfRunOperator(), 0);
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
  EXPECT_EQ(tracker_->GetInputBodies().Size(), 0);
  EXPECT_EQ(tracker_->GetJournalMode(), -1);
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsCheckInputOperatorsDone());
  CheckInputs();  // the next operator's check starts afresh
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator()->Size(), 1);
}

TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Dump_NamesTheOperatorAndItsBodies) {
  BreakInput();
  KyrOrxOutput out;
  tracker_->Dump(out);
  EXPECT_EQ(out.GetText(), "") << "nothing without operator";
  CheckInputs();
  KyrOrxOutput::RedirectStandardToStrings(true);
  tracker_->Dump(out);
  const std::string id = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string line(63, '_');
  EXPECT_EQ(out.GetText().rfind(line + "\n<< Orx Operator ID : \n\n<< Input Bodies : \n", 0), 0u)
      << out.GetText();
  EXPECT_NE(out.GetText().find("\tInput Body = "), std::string::npos);
  EXPECT_NE(out.GetText().find("<< Result Bodies : \n\n<< Orx Journal : \n"), std::string::npos);
  EXPECT_EQ(id, "Watched\n");
}

// The debug save: the factory of the first result goes to the test scenario's output under its
// own file name; without a scenario output nothing is written.
TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, SaveOutputBody_WritesTheResultFactoryToTheOutput) {
  KyrListPtrKyrBody inputs;
  inputs.Append(inputBox_.BodyItf());
  tracker_->SetInputBodies(inputs);
  tracker_->SetResultBody(otherBox_.BodyItf());
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("kyr_tracker_save_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  const std::string stem = (directory / "run_").string();
  const std::filesystem::path saved = stem + "FilteringPotDeVinTool.NOrx";
  KyrOrxIsUnderNox::SetOutput(nullptr);
  tracker_->SaveOutputBody();
  EXPECT_FALSE(std::filesystem::exists(saved));
  KyrOrxIsUnderNox::SetOutput(stem.c_str());
  tracker_->SaveOutputBody();
  KyrOrxIsUnderNox::SetOutput(nullptr);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_GT(std::filesystem::file_size(saved), 0u);
  std::filesystem::remove_all(directory);
}

}  // namespace

// The tracing by cells: an operator whose journal says every face of the input cube became the
// matching face of the output cube. Both cubes carry the same fault on the matching edge; the
// output's is traced back to the input's through the cell tracker.
#include "traversal/tracker/KyrOrxCellTrackerTestBodies.h"

namespace {

class KyrVq_SetOfAnomalyTrackerTracing : public ::testing::Test {
 protected:
  using P = KyrMathPoint;
  void SetUp() override {
    bodies_.ModifyEveryFace();
    extension_ = new DeclaringExtension();
    op_ = new WatchedOperator(&factory_, KyrTopData(bodies_.Configuration(), &bodies_.Journal()),
                              extension_);
    extension_->AddInputBody(bodies_.Input(), static_cast<KyrTopCheckJournalType>(33));
    op_->SetResult(bodies_.Output());
    tracker_ = CreateKyrVq_SetOfAnomalyTracker();
    KyrVq_SetOfAnomalyManager::RegisterTracker(tracker_);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrVq_SetOfAnomalyManager::UnregisterTracker();
    op_->SetResult(nullptr);
    op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqEdge* EdgeOf(int cube) {
    return dynamic_cast<KyrVqEdge*>(bodies_.Edge(cube, P(0, 0, 0), P(1, 0, 0))->GetImpl());
  }

  KyrGeoFactory factory_;
  KyrOrxCellTrackerTestBodies bodies_;
  DeclaringExtension* extension_ = nullptr;
  WatchedOperator* op_ = nullptr;
  KyrVq_SetOfAnomalyTrackerImpl* tracker_ = nullptr;
};

TEST_F(KyrVq_SetOfAnomalyTrackerTracing, ResultFault_IsTracedToTheInputsFaultThroughTheCells) {
  BreakStartOf(EdgeOf(0));
  BreakStartOf(EdgeOf(1));
  tracker_->SetOrxOperator(op_, 1);
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Input());
  tracker_->SetInputBodies(inputs);
  ASSERT_EQ(tracker_->CheckInput(), 0);
  ASSERT_EQ(tracker_->Get_HT_InputAnomalies_Operator()->Size(), 1);
  EXPECT_FALSE(op_->IsCellTrackerEnable());

  EXPECT_EQ(tracker_->Run(), 0);
  EXPECT_EQ(tracker_->GetJournals().Size(), 1);
  ASSERT_NE(tracker_->GetCellTracker(), nullptr) << "the weak match was traced by cells";
  ASSERT_NE(tracker_->GetUpwardLinks(), nullptr);
  EXPECT_GT(tracker_->GetUpwardLinks()->Size(), 0);
  EXPECT_TRUE(op_->IsCellTrackerEnable()) << "switched on for the tracing";
  EXPECT_EQ(tracker_->GetNewAnomalies(), nullptr);
  KyrOrxHashTableOfAnomaly* manager = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
  ASSERT_EQ(manager->Size(), 1);
  EXPECT_EQ(manager->Get(0)->GetMasterObject(), EdgeOf(1));
  EXPECT_EQ(manager->Get(0)->GetStatus(), KyrVq_Anomaly_InInputs);

  tracker_->ReInit(op_);
  EXPECT_EQ(tracker_->GetCellTracker(), nullptr);
  EXPECT_EQ(tracker_->GetUpwardLinks(), nullptr);
  EXPECT_FALSE(op_->IsCellTrackerEnable()) << "the operator's own state given back";
}

}  // namespace

namespace {

// The confusions of two edges or two vertices are traced through the cells of both objects:
// the check-up of each cube (the model's checks, then a scripted one) reports a confusion over
// a pair of its objects; the output's confusion comes from the input when the cells of its pair
// lead to the input's pair, in either order, and is new when they lead to a pair the input does
// not hold confused. Each output confusion also names, after its pair, a geometry of the input
// (the edge curve of its edge (0,0,0)-(1,0,0), or the point of its vertex at the origin), as a
// result that kept the input's geometry would: the tracing by geometry, which takes only
// confusions whose geometry lies apart from the input's, then leaves the answer to the cells.
struct ScriptedConfusion {
  const char* id = nullptr;
  KyrOrxObject* body[2] = {};
  std::vector<KyrOrxObject*> pair[2];
  KyrOrxObject* kept = nullptr;
};
ScriptedConfusion* sConfusion = nullptr;
KyrVq_CHECKUP::ExplicitCheckUp sModelChecks = nullptr;

void ChecksWithAConfusion(KyrVq_CHECKUP& service, const std::vector<KyrOrxObject*>& listed,
                          const KyrOrxHashTable& gathered) {
  if (sModelChecks) sModelChecks(service, listed, gathered);
  for (KyrOrxObject* object : listed) {
    for (int cube = 0; cube < 2; ++cube) {
      if (!sConfusion || object != sConfusion->body[cube]) continue;
      std::vector<KyrOrxObject*> objects{object};
      for (KyrOrxObject* member : sConfusion->pair[cube]) objects.push_back(member);
      if (cube == 1) objects.push_back(sConfusion->kept);
      service.AddReport(new KyrVqReport(sConfusion->id, objects, {}, 1));
    }
  }
}

class KyrVq_SetOfAnomalyTrackerConfusionTracing : public KyrVq_SetOfAnomalyTrackerTracing {
 protected:
  void SetUp() override {
    KyrVq_SetOfAnomalyTrackerTracing::SetUp();
    sModelChecks = KyrVq_CHECKUP::GetExplicitCheckUp();
    KyrVq_CHECKUP::SetExplicitCheckUp(ChecksWithAConfusion);
    sConfusion = &confusion_;
  }
  void TearDown() override {
    KyrVq_CHECKUP::SetExplicitCheckUp(sModelChecks);
    sConfusion = nullptr;
    KyrVq_SetOfAnomalyTrackerTracing::TearDown();
  }
  KyrOrxObject* BodyOf(int cube) {
    return KyrOrxTopologyImpl::GetImplementVqBody(cube == 0 ? bodies_.Input() : bodies_.Output());
  }
  KyrOrxObject* EdgeAt(int cube, const P& a, const P& b) {
    return bodies_.Edge(cube, a, b)->GetImpl();
  }
  KyrOrxObject* VertexAt(int cube, const P& p) { return bodies_.Vertex(cube, p)->GetImpl(); }

  ScriptedConfusion confusion_;
};

TEST_F(KyrVq_SetOfAnomalyTrackerConfusionTracing, OutputConfusion_ComesFromTheInputsOnlyOverItsPair) {
  const P o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), xy(1, 1, 0);
  struct Row {
    const char* name;
    const char* id;
    // The confused objects of the input and of the output.
    std::function<std::vector<KyrOrxObject*>(int cube)> input, output;
    KyrVq_Anomaly_Type status;
  };
  const std::vector<Row> rows = {
      {"EdgesAtTheInputsPair", "Edge.ConfusionOnGeometry",
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, x), EdgeAt(c, o, y)}; },
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, x), EdgeAt(c, o, y)}; },
       KyrVq_Anomaly_InInputs},
      {"EdgesInTheOtherOrder", "Edge.ConfusionOnGeometry",
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, x), EdgeAt(c, o, y)}; },
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, y), EdgeAt(c, o, x)}; },
       KyrVq_Anomaly_InInputs},
      {"EdgesOfAnotherPair", "Edge.ConfusionOnGeometry",
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, x), EdgeAt(c, o, y)}; },
       [&](int c) { return std::vector<KyrOrxObject*>{EdgeAt(c, o, x), EdgeAt(c, o, z)}; },
       KyrVq_Anomaly_New},
      {"VerticesAtTheInputsPair", "Vertex.ConfusionOnGeometry",
       [&](int c) { return std::vector<KyrOrxObject*>{VertexAt(c, o), VertexAt(c, x)}; },
       [&](int c) { return std::vector<KyrOrxObject*>{VertexAt(c, o), VertexAt(c, x)}; },
       KyrVq_Anomaly_InInputs},
      {"VerticesOfAnotherPair", "Vertex.ConfusionOnGeometry",
       [&](int c) { return std::vector<KyrOrxObject*>{VertexAt(c, o), VertexAt(c, x)}; },
       [&](int c) { return std::vector<KyrOrxObject*>{VertexAt(c, y), VertexAt(c, xy)}; },
       KyrVq_Anomaly_New},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    confusion_.id = row.id;
    confusion_.body[0] = BodyOf(0);
    confusion_.body[1] = BodyOf(1);
    confusion_.pair[0] = row.input(0);
    confusion_.pair[1] = row.output(1);
    const bool vertices = std::string(row.id) == "Vertex.ConfusionOnGeometry";
    confusion_.kept = vertices ? static_cast<KyrOrxObject*>(
                                     dynamic_cast<KyrVqVertex*>(VertexAt(0, o))->GetPoint())
                               : dynamic_cast<KyrVqEdge*>(EdgeAt(0, o, x))->GetCurve();
    tracker_->SetOrxOperator(op_, 1);
    KyrListPtrKyrBody inputs;
    inputs.Append(bodies_.Input());
    tracker_->SetInputBodies(inputs);
    ASSERT_EQ(tracker_->CheckInput(), 0);
    ASSERT_NE(tracker_->Get_HT_InputAnomalies_Operator(), nullptr);
    ASSERT_EQ(tracker_->Get_HT_InputAnomalies_Operator()->Size(), 1);

    EXPECT_EQ(tracker_->Run(), 0);
    EXPECT_NE(tracker_->GetCellTracker(), nullptr) << "traced by the cells of the pair";
    KyrOrxHashTableOfAnomaly* manager = KyrVq_SetOfAnomalyManager::GetAnomalyTable();
    ASSERT_EQ(manager->Size(), 1);
    EXPECT_STREQ(manager->Get(0)->GetIdentifier(), row.id);
    EXPECT_EQ(manager->Get(0)->GetMasterObject(), BodyOf(1));
    EXPECT_EQ(manager->Get(0)->GetStatus(), row.status);
    tracker_->ReInit(op_);
    // A fresh tracker and anomaly table for the next row.
    KyrVq_SetOfAnomalyManager::UnregisterTracker();
    tracker_ = CreateKyrVq_SetOfAnomalyTracker();
    KyrVq_SetOfAnomalyManager::RegisterTracker(tracker_);
  }
}

}  // namespace

namespace {

// The edge-curve confusion test on the edges of two unit cubes at the same place and of a
// cube moved away.
TEST(KyrVq_SetOfAnomalyTrackerConfusion, EdgesConfusedAlongTheirCurves) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep a{factory};
  KyrTestBrep b{factory};
  KyrTestBrep far{factory};
  a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  far.MakeClosedBox(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 6, 1));
  KyrVqEdge* e = a.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* same = b.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* parallel = far.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
    KyrOrxObject* first;
    KyrOrxObject* second;
    bool confused;
  };
  for (const Row& row : {Row{"TheSameEdge", &factory, e, e, true},
                         Row{"NoFactory", nullptr, e, e, false},
                         Row{"NoSecondEdge", &factory, e, nullptr, false},
                         Row{"TwoEdgesAtOnePlace", &factory, e, same, true},
                         Row{"ParallelApart", &factory, e, parallel, false}}) {
    EXPECT_EQ(CheckConfusionOfEdges(row.factory, configuration, row.first, row.second),
              row.confused)
        << row.name;
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

#include "replay/KyrMultiResultTestOperator.h"
#include "KyrOrxJournalList.h"

namespace {

// An operator of two results, each a box with a fault of its own and no input declared: the run
// gathers both results with their journals in order and finds both faults new.
TEST_F(KyrVq_SetOfAnomalyTrackerImplTest, Run_OfAMultiResultOperatorCompletesEveryResult) {
  BreakInput();
  BreakStartOf(otherEdge_);
  auto* multi = new KyrMultiResultTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  KyrBody* bodies[2] = {otherBox_.BodyItf(), inputBox_.BodyItf()};
  KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration_),
                                    new KyrOrxJournalList(configuration_)};
  multi->AddResults(bodies, journals, 2);
  tracker_->SetOrxOperator(multi, 1);
  ASSERT_EQ(tracker_->CheckInput(), 0);
  EXPECT_EQ(tracker_->Get_HT_InputAnomalies_Operator()->Size(), 0);
  EXPECT_EQ(tracker_->Run(), 0);
  ASSERT_EQ(tracker_->GetResultBodies().Size(), 2);
  EXPECT_EQ(tracker_->GetResultBodies()[1], otherBox_.BodyItf());
  EXPECT_EQ(tracker_->GetResultBodies()[2], inputBox_.BodyItf());
  ASSERT_EQ(tracker_->GetJournals().Size(), 2);
  EXPECT_EQ(tracker_->GetJournals()[1], journals[0]);
  EXPECT_EQ(tracker_->GetJournals()[2], journals[1]);
  ASSERT_NE(tracker_->GetNewAnomalies(), nullptr);
  ASSERT_EQ(tracker_->GetNewAnomalies()->Size(), 2);
  EXPECT_EQ(tracker_->GetNewAnomalies()->Get(0)->GetMasterObject(), otherEdge_);
  EXPECT_EQ(tracker_->GetNewAnomalies()->Get(1)->GetMasterObject(), inputEdge_);
  tracker_->ReInit(multi);
  multi->Release();  // the run read the journals lent by the table, which deletes them
}

}  // namespace

namespace {

// "KyrVq_SetOfAnomalyManagerOptim" is read when the library loads: each row runs in a process
// started with it set. The input box carries a fault (the input table is not empty); the sound
// other box, already completed as no more modifiable, is the result, and no new anomaly is
// recorded. At level 4 the run skips completing it; at level 1 the rule that skips a completed
// result needs an empty input table, so it is completed.
struct OptimRow {
  const char* name;
  const char* level;
  int completions;  // of the second run
};
void PrintTo(const OptimRow& row, std::ostream* os) { *os << row.name; }

class KyrVq_SetOfAnomalyTrackerOptimDeathTest
    : public KyrVq_SetOfAnomalyTrackerImplTest,
      public ::testing::WithParamInterface<OptimRow> {};

TEST_P(KyrVq_SetOfAnomalyTrackerOptimDeathTest, CompletedResult_CompletedAgainByTheLevel) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const OptimRow& row = GetParam();
  setenv("KyrVq_SetOfAnomalyManagerOptim", row.level, 1);
  EXPECT_EXIT(
      {
        BreakInput();
        CheckInputs();
        op_->SetResult(otherBox_.BodyItf());
        otherBox_.Body()->Completed(1, "Freeze", nullptr);
        bool ok = otherBox_.Body()->HasBeenCompletedAsNoMoreModifiable();
        const int checks = KyrOrxDebug::GetSpecificCheckCount();
        ok = ok && tracker_->Run() == 0 && tracker_->GetNewAnomalies() == nullptr;
        const int completions = KyrOrxDebug::GetSpecificCheckCount() - checks;
        std::fprintf(stderr, "completions %d\n", completions);
        std::exit(ok && completions == row.completions ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("KyrVq_SetOfAnomalyManagerOptim");
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrVq_SetOfAnomalyTrackerOptimDeathTest,
                         ::testing::Values(OptimRow{"LevelFour", "4", 0},
                                           OptimRow{"LevelOne", "1", 1}),
                         [](const ::testing::TestParamInfo<OptimRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
