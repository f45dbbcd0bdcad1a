// The debugging steps of the operator's after-run sequence, on real runs: the toolbox's trim of
// two boxes made by the library runs its operator through the run sequences. With the
// unsmart-geometry check asked for every run, the checker runs to its end, gives its anomaly
// count and appends its statistics line, and the result is the same body as without the check.
// With nicknaming switched on, every cell of the result gets its nickname.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrReadOnce.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNickName.h"
#include "KyrOrxNickNaming.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

namespace {

/// Services that ask for the unsmart-geometry check at the mode given.
class KyrUnsmartModeServices : public KyrTopRunSequenceServices {
 public:
  explicit KyrUnsmartModeServices(int mode) : mode_(mode) { previous_ = Install(this); }
  ~KyrUnsmartModeServices() override { Install(previous_); }
  int GetUnsmartGeometryMode() override { return mode_; }

 private:
  int mode_;
  KyrTopRunSequenceServices* previous_ = nullptr;
};

struct UnsmartTrimRow {
  const char* name;
  double b[6];    // the second box: low corner, high corner (the first is [0,2]^3)
  double volume;  // the exact volume of the union the trim gives
};
void PrintTo(const UnsmartTrimRow& row, std::ostream* os) { *os << row.name; }

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

class KyrUnsmartGeometryTrimTest : public ::testing::TestWithParam<UnsmartTrimRow> {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("kyr-unsmart-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    ::setenv("Zub_Nox_TMP", directory_.c_str(), 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::unsetenv("Zub_Nox_TMP");
    KyrOrxDebugAvailableHooks::Force(-1);
    std::filesystem::remove_all(directory_);
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
  }

  // Trims the row's boxes with the check at `mode`; gives the result's volume and what the run
  // wrote on the standard output, and the objects the factory held just before the trim.
  double TrimAt(int mode, std::string& text, int* named = nullptr, int* cells = nullptr,
                int* objectsBefore = nullptr) {
    const UnsmartTrimRow& row = GetParam();
    KyrUnsmartModeServices services(mode);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b.MakeClosedBox(KyrMathPoint(row.b[0], row.b[1], row.b[2]),
                    KyrMathPoint(row.b[3], row.b[4], row.b[5]));
    auto* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    KyrOrxOutput::GetOut().ClearText();
    if (objectsBefore) *objectsBefore = factory.Size();
    KyrBody* trimmed = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                trimmed = toolbox.Trim(a.BodyItf(), b.BodyItf(), nullptr, 0, nullptr, 0, nullptr,
                                       nullptr, 0, nullptr, nullptr, 0);
              }),
              "");
    text = KyrOrxOutput::GetOut().GetText();
    KyrVqBody* body = trimmed ? KyrOrxTopologyImpl::GetImplementVqBody(trimmed) : nullptr;
    if (trimmed && named && cells) {
      KyrListPtrKyrCell all;
      trimmed->GetAllCells(all, -1);
      *cells = static_cast<int>(all.Size());
      *named = 0;
      for (int i = 1; i <= all.Size(); ++i) {
        if (KyrOrxNickName::IsNickName(all[i]->GetImpl())) ++*named;
      }
    }
    return body ? KyrTestReadSolid(body).volume : -1;
  }

  std::string Statistics() const {
    std::ifstream in(directory_ / "DumpStatisticsUnsmartGeometry.txt");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path directory_;
};

TEST_P(KyrUnsmartGeometryTrimTest, EveryRun_TheCheckerRunsToItsEndAndTheResultStays) {
  const UnsmartTrimRow& row = GetParam();
  std::string plain;
  EXPECT_NEAR(TrimAt(0, plain), row.volume, 1e-9);
  EXPECT_EQ(plain.find("KyrOrxUnsmartGeometryChecker"), std::string::npos) << plain;
  EXPECT_EQ(Statistics(), "");

  std::string text;
  EXPECT_NEAR(TrimAt(2, text), row.volume, 1e-9);
  // The trim's own run is checked to its end: banner, identifier, verdict and count.
  EXPECT_NE(text.find("Operator ID : "), std::string::npos) << text;
  const int succeeded = Occurrences(text, "KyrOrxUnsmartGeometryChecker Succeeded");
  EXPECT_GE(succeeded, 1) << text;
  // Every result face and edge comes from one input cell whose support it alone carries, or
  // lies on a support of its own where several met: no anomaly.
  EXPECT_EQ(Occurrences(text, "Nombre d'anomalies : 0\n"), succeeded) << text;
  EXPECT_EQ(text.find("Interrupted"), std::string::npos) << text;
  EXPECT_EQ(text.find("Creation Failed"), std::string::npos) << text;
  // One statistics line per completed check: "OK, " then "KO" for a check that found none.
  std::istringstream in(Statistics());
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(line, "OK, KO");
    ++lines;
  }
  EXPECT_EQ(lines, succeeded);
}

// With the debug switch "KyrOrxNickNaming" on, the after-run names every cell of the result (and
// of the inputs); without it, none. The union is the same.
TEST_P(KyrUnsmartGeometryTrimTest, NickNaming_EveryResultCellNamedOnlyWhenSwitchedOn) {
  const UnsmartTrimRow& row = GetParam();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched on" : "off");
    DeleteNickNaming();
    if (on) {
      ::setenv("KyrOrxNickNaming", "1", 1);
    } else {
      ::unsetenv("KyrOrxNickNaming");
    }
    KyrTopRunSequenceServicesHooks::Reset();
    std::string text;
    int named = -1;
    int cells = -1;
    EXPECT_NEAR(TrimAt(0, text, &named, &cells), row.volume, 1e-9);
    EXPECT_GT(cells, 0);
    EXPECT_EQ(named, on ? cells : 0);
    EXPECT_EQ(KyrOrxNickNaming::Exists(), on);
  }
  ::unsetenv("KyrOrxNickNaming");
  KyrTopRunSequenceServicesHooks::Reset();
  DeleteNickNaming();
}

// With the debug integer "KyrOrxUpDownStats" on, the platform debug object's statistics entry
// brackets every operator run of the trim: a record opened at the run's before-run and closed at
// its after-run with the objects the run made and deleted, and one line each on the standard
// output; runs nested in the trim's own run close their own records and leave the outer one
// open until its end. Off, nothing is recorded. The union is the same either way.
TEST_P(KyrUnsmartGeometryTrimTest, UpDownStats_EveryRunBracketedByItsOwnRecord) {
  const UnsmartTrimRow& row = GetParam();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched on" : "off");
    if (on) {
      ::setenv("KyrOrxUpDownStats", "1", 1);
    } else {
      ::unsetenv("KyrOrxUpDownStats");
    }
    KyrReadOnceHooks::ForgetAll();
    KyrOrxDebug::Reset();
    std::string text;
    int objectsBefore = -1;
    EXPECT_NEAR(TrimAt(0, text, nullptr, nullptr, &objectsBefore), row.volume, 1e-9);
    const auto& records = KyrOrxDebug::GetUpDownStatsRecords();
    EXPECT_EQ(Occurrences(text, "UpDownStats "), static_cast<int>(records.size())) << text;
    if (!on) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    ASSERT_FALSE(records.empty());
    // The first record is the trim's own run, opened once the trim has made its operands'
    // copies and its operator.
    EXPECT_GE(records.front().objectsAtStart, objectsBefore);
    EXPECT_GT(records.front().made, 0);
    for (const KyrOrxDebug::UpDownStatsRecord& record : records) {
      SCOPED_TRACE(record.operatorClass);
      EXPECT_FALSE(record.operatorClass.empty());
      ASSERT_GE(record.objectsAtEnd, 0) << "a run whose record was never closed";
      EXPECT_EQ(record.made - record.deleted, record.objectsAtEnd - record.objectsAtStart);
      const std::string line = "UpDownStats " + record.operatorClass + " : " +
                               std::to_string(record.objectsAtStart) + " -> " +
                               std::to_string(record.objectsAtEnd) + " objects, " +
                               std::to_string(record.made) + " made, " +
                               std::to_string(record.deleted) + " deleted\n";
      EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
  }
  ::unsetenv("KyrOrxUpDownStats");
  KyrReadOnceHooks::ForgetAll();
  KyrOrxDebug::Reset();
}

// Volumes of the unions: overlapping cubes 8 + 8 - 1; stacked 16; flush bottoms and tops
// 8 + 8 - 2; a bar through the cube 8 + 4 - 2.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrUnsmartGeometryTrimTest,
    ::testing::Values(UnsmartTrimRow{"Overlapping", {1, 1, 1, 3, 3, 3}, 15},
                      UnsmartTrimRow{"Stacked", {2, 0, 0, 4, 2, 2}, 16},
                      UnsmartTrimRow{"FlushTops", {1, 1, 0, 3, 3, 2}, 14},
                      UnsmartTrimRow{"BarThrough", {-1, 0.5, 0.5, 3, 1.5, 1.5}, 10}),
    [](const ::testing::TestParamInfo<UnsmartTrimRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
