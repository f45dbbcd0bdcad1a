// The unsmart-geometry check on small fixtures: the sources of the result cells come from a
// hand-made tracker.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxUnsmartGeometryChecker.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

const KyrMathVector kU(1, 0, 0), kV(0, 1, 0);

// A fresh directory of the temporary ones, named `name` and the process id, that is the report
// directory ("Zub_Nox_TMP", debugging available) until Close; the switches are unset again and
// the directory removed when it goes.
struct ReportDirectory {
  explicit ReportDirectory(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ::setenv("KyrOrxDebugAvailable", "1", 1);
    ::setenv("Zub_Nox_TMP", path.c_str(), 1);
    KyrReadOnceHooks::ForgetAll();
  }
  ~ReportDirectory() {
    Close();
    std::filesystem::remove_all(path);
  }
  // The switches unset; what was written stays to be read.
  void Close() {
    ::unsetenv("Zub_Nox_TMP");
    ::unsetenv("KyrOrxDebugAvailable");
    KyrReadOnceHooks::ForgetAll();
  }
  // The whole text of the file `file` of the directory.
  std::string Text(const char* file) const {
    std::ifstream in(path / file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  const std::filesystem::path path;
};

// Sources given by a table, in every input body or in `only` when it is given; cells not in
// it have none.
class TableTracker : public KyrOrxCellTracker {
 public:
  explicit TableTracker(std::map<KyrCell*, std::vector<KyrCell*>> sources, KyrBody* only = nullptr)
      : sources_(std::move(sources)), only_(only) {}
  void AddOutputBody(KyrBody*, KyrOrxJournal*) override {}
  int GetImage(KyrCell*, KyrBody*, KyrBody*, KyrListPtrKyrCell&, KyrRawCollint*,
               KyrRawCollKyrLONG32*) override {
    return 0;
  }
  int GetSource(KyrCell* cell, KyrBody* input, KyrBody*, KyrListPtrKyrCell& result, KyrRawCollint*,
                KyrRawCollKyrLONG32*) override {
    if (only_ && input != only_) return 0;
    auto it = sources_.find(cell);
    if (it != sources_.end())
      for (KyrCell* source : it->second) result.Append(source);
    return 0;
  }
  void SetMultiDimensionTrack(unsigned char on) override { multi = on; }
  void GetReferencedCellsInJournal(KyrOrxHashTable*, KyrOrxHashTable*) override {}
  unsigned char multi = 0;

 private:
  std::map<KyrCell*, std::vector<KyrCell*>> sources_;
  KyrBody* only_;
};

class Operator : public KyrTopOperator {
 public:
  Operator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "TestOperator") {}
  using KyrTopOperator::SetResult;
};

// Two unit squares side by side in an open shell of `brep`'s body, on one plane object or on
// two coplanar ones, or on two planes meeting at a right angle along their shared edge.
struct Squares {
  enum Kind { kOnePlane, kTwoCoplanarPlanes, kFolded };
  Squares(KyrGeoFactory& factory, Kind kind) : brep(factory) {
    const KyrMathPoint origin(0, 0, 0);
    KyrPlane* plane = factory.CreatePlane(origin, kU, kV);
    left = brep.MakeFaceOnPlane(plane, origin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    if (kind == kFolded) {
      // The square x = 1 above the shared edge: (1, 0, 0) (1, 1, 0) (1, 1, 1) (1, 0, 1).
      const KyrMathPoint o2(1, 0, 0);
      const KyrMathVector u2(0, 1, 0), v2(0, 0, 1);
      right = brep.MakeFaceOnPlane(factory.CreatePlane(o2, u2, v2), o2, u2, v2,
                                   {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
    } else {
      KyrPlane* second = kind == kOnePlane ? plane : factory.CreatePlane(origin, kU, kV);
      right = brep.MakeFaceOnPlane(second, origin, kU, kV, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    }
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left, 1);
    shell->AddCellImpl(right, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  KyrTestBrep brep;
  KyrVqFace* left = nullptr;
  KyrVqFace* right = nullptr;
};

class KyrOrxUnsmartGeometryCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_);
    op_ = std::make_unique<Operator>(&factory_, *data_);
  }
  void TearDown() override {
    op_.reset();
    data_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Checks the result `squares` made from the input squares on one plane, each result face
  // coming from the input face in its place.
  std::unique_ptr<KyrOrxUnsmartGeometryChecker> Check(const Squares& result) {
    KyrListPtrKyrBody inputs;
    inputs.Append(input_.brep.BodyItf());
    inputs.Append(input_.brep.BodyItf());  // a duplicate is dropped
    std::unique_ptr<KyrOrxUnsmartGeometryChecker> checker(
        KyrOrxUnsmartGeometryChecker::Create(op_.get(), inputs, result.brep.BodyItf()));
    EXPECT_EQ(inputs.Size(), 1);
    auto* tracker = new TableTracker(
        {{Itf(result.left), {Itf(input_.left)}}, {Itf(result.right), {Itf(input_.right)}}});
    op_->EnableCellTracker(true);
    EXPECT_EQ(checker->RunWithTracker(tracker), 0);
    EXPECT_EQ(tracker->multi, 1);
    EXPECT_FALSE(op_->IsCellTrackerEnable());
    return checker;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::unique_ptr<Operator> op_;
  Squares input_{factory_, Squares::kOnePlane};
};

// Two connected input faces on one plane rebuilt on two plane objects meeting smoothly: one
// anomaly of dimension 2 with one object in excess.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, CoplanarFacesOnTwoPlanes_OneAnomaly) {
  Squares result(factory_, Squares::kTwoCoplanarPlanes);
  auto checker = Check(result);
  EXPECT_EQ(checker->GetNbAnomalies(), 1);
  std::string summary, detail, tag;
  checker->BuildReports(1, summary, detail, tag);
  EXPECT_EQ(tag, "Dim2");
  std::istringstream lines(summary);
  std::string header, line;
  std::getline(lines, header);
  std::getline(lines, line);
  EXPECT_EQ(header.rfind(" Step, Scenario Name, OperatorName, NbAnomalies,", 0), 0u);
  // Step, no framework, the operator, then NbAnomalies 1 (dimension 1: 0, 2: 1), objects in
  // excess 1 (0, 1).
  EXPECT_EQ(line.rfind("1,  - , TestOperator, 1, 0, 1, 1, 0, 1, ", 0), 0u) << line;
  std::istringstream rows(detail);
  std::string detailHeader, row;
  std::getline(rows, detailHeader);
  std::getline(rows, row);
  EXPECT_EQ(row.rfind("0,  - ,  - ,  - , TestOperator, ", 0), 0u) << row;
  EXPECT_NE(row.find(", 2, "), std::string::npos) << row;
}

// The check on the operator's own tracker: the operator's journal says each result face comes
// from the input face in its place, and the check finds the same anomaly as with a tracker of
// its own. Without a journal (or with the tracking off) no tracker can be made: the failure
// answer and its line on the trace output.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, Run_OnTheOperatorsTrackerOrFailsWithoutJournal) {
  Squares result(factory_, Squares::kTwoCoplanarPlanes);
  KyrOrxJournalList journal(configuration_);
  for (const auto& [from, to] : {std::pair{input_.left, result.left},
                                 std::pair{input_.right, result.right}}) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(from->GetInterface());
    lasts.Append(to->GetInterface());
    journal.Report(KyrOrxJournal::Modification, firsts, lasts, nullptr);
  }
  for (const bool withJournal : {false, true}) {
    SCOPED_TRACE(withJournal ? "with the journal" : "without journal");
    KyrTopData data(configuration_, withJournal ? &journal : nullptr);
    Operator op(&factory_, data);
    op.SetResult(result.brep.BodyItf());
    op.EnableCellTracker(true);
    KyrListPtrKyrBody inputs;
    inputs.Append(input_.brep.BodyItf());
    std::unique_ptr<KyrOrxUnsmartGeometryChecker> checker(
        KyrOrxUnsmartGeometryChecker::Create(&op, inputs, result.brep.BodyItf()));
    ASSERT_NE(checker, nullptr);
    if (!withJournal) {
      KyrOrxOutput::RedirectStandardToStrings(true);
      KyrOrxOutput::GetOut().ClearText();
      EXPECT_EQ(checker->Run(), static_cast<int>(0x80004005u));
      const std::string trace = KyrOrxOutput::GetOut().GetText();
      KyrOrxOutput::RedirectStandardToStrings(false);
      EXPECT_NE(trace.find("Cell Tracker Creation Failed (No Journal)\n"), std::string::npos);
      EXPECT_EQ(checker->GetNbAnomalies(), 0);
    } else {
      EXPECT_EQ(checker->Run(), 0);
      EXPECT_EQ(checker->GetNbAnomalies(), 1);
    }
    op.SetResult(nullptr);
  }
}

// The same faces on one plane object, or meeting at a sharp edge: no anomaly.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, SharedSupportOrSharpJunction_NoAnomaly) {
  for (Squares::Kind kind : {Squares::kOnePlane, Squares::kFolded}) {
    SCOPED_TRACE(kind);
    Squares result(factory_, kind);
    EXPECT_EQ(Check(result)->GetNbAnomalies(), 0);
  }
}

TEST_F(KyrOrxUnsmartGeometryCheckerTest, Reports_WrittenIntoTheSwitchDirectoryOnly) {
  ReportDirectory reports("trackdata_unsmart_");
  const std::filesystem::path& dir = reports.path;
  Squares result(factory_, Squares::kTwoCoplanarPlanes);
  auto checker = Check(result);
  checker->WriteStatistics();
  checker->WriteReports();
  checker->WriteReports();
  reports.Close();

  EXPECT_EQ(reports.Text("DumpStatisticsUnsmartGeometry.txt"), "OK, OK\n");
  std::ifstream summary(dir / ".OrxUnsmartGeometry.CSV");
  std::string header, first, second;
  std::getline(summary, header);
  std::getline(summary, first);
  std::getline(summary, second);
  EXPECT_EQ(first.rfind("1, ", 0), 0u);
  EXPECT_EQ(second.rfind("2, ", 0), 0u);  // appended, without a second header
  EXPECT_TRUE(std::filesystem::exists(dir / ".OrxUnsmartGeometry.CSV_2_TestOperator.CSV_Dim2.CSV"));
}

// A result without anomaly: the statistics line reads "OK, KO" and no summary or detail file is
// written.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, NoAnomaly_StatisticsKOAndNoReport) {
  ReportDirectory reports("trackdata_unsmart_none_");
  Squares result(factory_, Squares::kOnePlane);
  auto checker = Check(result);
  ASSERT_EQ(checker->GetNbAnomalies(), 0);
  checker->WriteStatistics();
  checker->WriteReports();
  reports.Close();

  EXPECT_EQ(reports.Text("DumpStatisticsUnsmartGeometry.txt"), "OK, KO\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(reports.path)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "DumpStatisticsUnsmartGeometry.txt");
  }
  EXPECT_EQ(files, 1);
}

// Without a report directory ("Zub_IMAGE_DOS_DIR", "Zub_Nox_TMP") and outside the test-scenario
// framework a report writes nothing and takes no step number: the next report, once a directory
// is given, is still step 1. The step numbers are the process's, so this runs in a child
// process of its own.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, ReportWithoutDirectory_WritesNothingAndKeepsStepOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("trackdata_unsmart_step_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto reports = [&] {
    ::setenv("KyrOrxDebugAvailable", "1", 1);
    ::unsetenv("Zub_IMAGE_DOS_DIR");
    ::unsetenv("Zub_Nox_TMP");
    KyrReadOnceHooks::ForgetAll();
    Squares result(factory_, Squares::kTwoCoplanarPlanes);
    auto checker = Check(result);
    if (checker->GetNbAnomalies() != 1) std::exit(10);
    checker->WriteReports();
    if (!std::filesystem::is_empty(dir)) std::exit(11);
    ::setenv("Zub_Nox_TMP", dir.c_str(), 1);
    KyrReadOnceHooks::ForgetAll();
    checker->WriteReports();
    std::ifstream summary(dir / ".OrxUnsmartGeometry.CSV");
    std::string header, first;
    std::getline(summary, header);
    std::getline(summary, first);
    if (first.rfind("1, ", 0) != 0) std::exit(12);
    if (!std::filesystem::exists(dir / ".OrxUnsmartGeometry.CSV_1_TestOperator.CSV_Dim2.CSV"))
      std::exit(13);
    std::exit(0);
  };
  EXPECT_EXIT(reports(), ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(dir);
}

// With a second input body in which the result faces have no source, the anomaly of the first
// body is no longer kept as such (the bodies disagree) but becomes a cross-body anomaly.
TEST_F(KyrOrxUnsmartGeometryCheckerTest, ResultWithoutSourceInAnotherBody_CrossBodyAnomaly) {
  Squares other(factory_, Squares::kOnePlane);
  Squares result(factory_, Squares::kTwoCoplanarPlanes);
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.brep.BodyItf());
  inputs.Append(other.brep.BodyItf());
  std::unique_ptr<KyrOrxUnsmartGeometryChecker> checker(
      KyrOrxUnsmartGeometryChecker::Create(op_.get(), inputs, result.brep.BodyItf()));
  auto* tracker = new TableTracker(
      {{Itf(result.left), {Itf(input_.left)}}, {Itf(result.right), {Itf(input_.right)}}},
      input_.brep.BodyItf());
  ASSERT_EQ(checker->RunWithTracker(tracker), 0);
  EXPECT_EQ(checker->GetAnomalies(0)->Size(), 0);  // dropped by the intersection of the bodies
  EXPECT_EQ(checker->GetNbAnomalies(), 1);         // the cross-body anomaly
  std::string summary, detail, tag;
  checker->BuildReports(1, summary, detail, tag);
  std::istringstream rows(detail);
  std::string header, row;
  std::getline(rows, header);
  std::getline(rows, row);
  // One block of columns per input body.
  const size_t firstBlock = header.find(", InputBodies, Lists Input Cells, Supports ");
  ASSERT_NE(firstBlock, std::string::npos);
  EXPECT_NE(header.find(", InputBodies, Lists Input Cells, Supports ", firstBlock + 1),
            std::string::npos);
  EXPECT_NE(row.find(" No Source Cells ,  --------------- , "), std::string::npos) << row;
}

TEST(KyrOrxUnsmartGeometryCheckerSwitches, PertinenceAndLevel) {
  const KyrString datumiser("BodyDatumiser"), other("TopPrism");
  EXPECT_FALSE(KyrOrxUnsmartGeometryChecker::IsUnsmartCheckPertinent(&datumiser));
  EXPECT_FALSE(KyrOrxUnsmartGeometryChecker::IsUnsmartCheckPertinent(nullptr));
  EXPECT_TRUE(KyrOrxUnsmartGeometryChecker::IsUnsmartCheckPertinent(&other));
  struct Row {
    const char* value;
    bool active;
  };
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  for (const Row& row : {Row{"0", false}, Row{"1", true}, Row{"2", true}, Row{"3", false}}) {
    SCOPED_TRACE(row.value);
    ::setenv("KyrOrxUnsmartGeometry", row.value, 1);
    KyrReadOnceHooks::ForgetAll();
    EXPECT_EQ(KyrOrxUnsmartGeometryChecker::IsUnsmartGeometryCheckActive(), row.active);
  }
  // Without debugging the switch counts as unset.
  ::unsetenv("KyrOrxDebugAvailable");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(KyrOrxUnsmartGeometryChecker::GetUnsmartGeometryLevel(), 0);
  ::unsetenv("KyrOrxUnsmartGeometry");
  KyrReadOnceHooks::ForgetAll();
}

TEST(KyrOrxUnsmartGeometryCheckerSwitches, CreateWithoutOperatorOrResult_IsNull) {
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrBody inputs;
  EXPECT_EQ(KyrOrxUnsmartGeometryChecker::Create(nullptr, inputs, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
