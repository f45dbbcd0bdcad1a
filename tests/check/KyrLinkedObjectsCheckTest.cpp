// The check-up phase of an explicit check, with a scripted check-up in place of the model's: when
// the checker calls it and at which level, and how the operator turns the records it leaves into
// reports (labels, names, values and categories) for each selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "check/explicit/KyrExplicitReportsSeen.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsCheck.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

// One record the scripted check-up leaves, on the first listed object.
struct Record {
  const char* name;
  std::vector<std::string> values;
  int error;
};

// What the scripted check-up saw and what it leaves.
struct Script {
  int calls = 0;
  int level = 0;
  std::vector<Record> records;
};
Script* sScript = nullptr;

void ScriptedCheckUp(KyrVq_CHECKUP& service, const std::vector<KyrOrxObject*>& listed,
                     const KyrOrxHashTable&) {
  ++sScript->calls;
  sScript->level = service.GetExplicitCheckLvl();
  for (const Record& r : sScript->records)
    service.AddReport(new KyrVqReport(r.name, {listed.front()}, r.values, r.error));
}

class KyrLinkedObjectsCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    model_ = KyrVq_CHECKUP::GetExplicitCheckUp();
    KyrVq_CHECKUP::SetExplicitCheckUp(ScriptedCheckUp);
    sScript = &script_;
    brep_.MakeClosedCube();
  }
  void TearDown() override {
    KyrVq_CHECKUP::SetExplicitCheckUp(model_);
    sScript = nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  Script script_;
  KyrVq_CHECKUP::ExplicitCheckUp model_ = nullptr;
};

// The checker on the cube (or on nothing): the check-up runs only for anomaly 0 or an anomaly of
// its own family, at level 2 only with the internal-anomalies behaviour and anomaly 0 alone.
TEST_F(KyrLinkedObjectsCheckTest, CheckUpPhase_RunsByTheSelectionAtItsLevel) {
  struct Row {
    const char* what;
    std::vector<int> anomalies;
    bool internalBehavior;
    bool listed;
    int calls;
    int level;  // of the call, when there is one
  };
  const Row rows[] = {
      {"anomaly 0 alone, internal behaviour", {0}, true, true, 1, 2},
      {"anomaly 0 alone", {0}, false, true, 1, 1},
      {"anomaly 0 and a check-up one, internal behaviour", {0, 7}, true, true, 1, 1},
      {"a check-up anomaly alone, internal behaviour", {92}, true, true, 1, 1},
      {"a specific anomaly alone", {4}, true, true, 0, 0},
      {"no listed object", {0}, true, false, 0, 0},
  };
  script_.records = {{"CheckUp.Error", {}, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    script_.calls = 0;
    script_.level = 0;
    auto* selection = new KyrExplicitCheck_SetOfAnomalies;
    for (int a : row.anomalies) selection->AddAnomaly(a);
    auto* checker = new KyrLinkedObjectsCheck(&factory_);
    KyrListPtrKyrOrxObject listed;
    if (row.listed) listed.Append(brep_.Body());
    checker->SetListOfOrxObject(listed);
    checker->SetSelection(selection);
    selection->Release();
    if (row.internalBehavior) checker->ActivateInternalAnomaliesBehavior();
    EXPECT_EQ(checker->Run(), 0);
    EXPECT_EQ(script_.calls, row.calls);
    if (row.calls > 0) {
      EXPECT_EQ(script_.level, row.level);
    }
    if (!row.listed) {
      EXPECT_EQ(checker->GetRecords(), nullptr);  // the records were not even taken
    } else {
      ASSERT_NE(checker->GetRecords(), nullptr);
      // Anomaly 0 alone runs no explicit check: the check-up's record is all there is.
      EXPECT_EQ(checker->GetRecords()->size(), static_cast<size_t>(row.calls));
    }
    delete checker;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Context bodies with an anomaly that reads them: the listed cube as its own context (its table
// is copied) and a cube outside the list (its linked objects are gathered afresh). The context
// is prepared without a null report and changes nothing the vertex and edge checks find.
TEST_F(KyrLinkedObjectsCheckTest, ContextBodies_PreparedForTheAnomaliesThatReadThem) {
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  auto recordsWith = [&](bool withContext) {
    auto* selection = new KyrExplicitCheck_SetOfAnomalies;
    selection->AddAnomaly(2);
    selection->AddAnomaly(4);
    auto* checker = new KyrLinkedObjectsCheck(&factory_);
    KyrListPtrKyrOrxObject listed;
    listed.Append(brep_.Body());
    checker->SetListOfOrxObject(listed);
    checker->SetSelection(selection);
    selection->Release();
    if (withContext) {
      KyrListPtrKyrBody context;
      context.Append(brep_.BodyItf());
      context.Append(other.BodyItf());
      checker->AddContextBodies(context);
    }
    EXPECT_EQ(checker->Run(), 0);
    const std::size_t count = checker->GetRecords() ? checker->GetRecords()->size() : 99;
    delete checker;
    return count;
  };
  const std::size_t without = recordsWith(false);
  EXPECT_EQ(recordsWith(true), without);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The records of the check-up read by the operator: an internal event, an event naming an
// anomaly that the check-up also reports, one naming another known anomaly, and one whose name
// nothing knows; by selection, which are kept and under which label, name and values.
TEST_F(KyrLinkedObjectsCheckTest, Records_LabelledByTheirNamesAndTheSelection) {
  script_.records = {{"CheckUp.Error", {"1.5"}, 1},
                     {"AdjacentEdges.DisjointVertices", {"2.5"}, 1},
                     {"Edge.LengthDegenerated", {"0.25", "not a number"}, 0},
                     {"No.Such.Anomaly", {"3e-1"}, 1}};
  struct Expected {
    int type;
    const char* name;
    int severity;
    std::vector<double> values;
  };
  const Expected internal{0, "CheckUp.Error", 2, {}};
  const Expected disjointAsInternal{0, "AdjacentEdges.DisjointVertices", 2, {}};
  const Expected disjoint{7, "AdjacentEdges.DisjointVertices", 2, {2.5}};
  const Expected length{4, "Edge.LengthDegenerated", 1, {0.25, 0.0}};
  const Expected unknown{9999, "No.Such.Anomaly", 2, {0.3}};
  struct Row {
    const char* what;
    std::vector<int> anomalies;
    std::vector<Expected> expected;
  };
  const Row rows[] = {
      {"nothing added: anomaly 0", {}, {internal, disjointAsInternal, length, unknown}},
      {"the check-up anomaly", {7}, {disjoint, length, unknown}},
      {"it and anomaly 0", {0, 7}, {internal, disjoint, length, unknown}},
      {"another check-up anomaly", {92}, {length, unknown}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(brep_.Body()->GetInterface());
    for (int a : row.anomalies) op->AddAnomaly(a);
    EXPECT_EQ(op->Run(), 0);
    const std::vector<KyrExplicitReportSeen> seen = KyrExplicitReportsSeen(*op);
    ASSERT_EQ(seen.size(), row.expected.size());
    int errorsExpected = 0, warningsExpected = 0;
    for (size_t k = 0; k < seen.size(); ++k) {
      const Expected& e = row.expected[k];
      EXPECT_EQ(seen[k].type, e.type) << k;
      EXPECT_EQ(seen[k].name, e.name) << k;
      EXPECT_EQ(seen[k].severity, e.severity) << k;
      ASSERT_EQ(seen[k].values.size(), e.values.size()) << k;
      for (size_t i = 0; i < e.values.size(); ++i) {
        EXPECT_DOUBLE_EQ(seen[k].values[i], e.values[i]) << k;
      }
      EXPECT_EQ(seen[k].objects,
                std::vector<const KyrIOrxObject*>({brep_.Body()->GetInterface()})) << k;
      (e.severity == 2 ? errorsExpected : warningsExpected) += 1;
    }
    int errors = -1, warnings = -1;
    op->GetNbAnomalies(errors, warnings);
    EXPECT_EQ(errors, errorsExpected);
    EXPECT_EQ(warnings, warningsExpected);
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
