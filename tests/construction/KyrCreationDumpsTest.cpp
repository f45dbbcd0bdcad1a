// The model dumps of the creation functions: under a creation function's dump switch its input
// body is saved before the operator is built, and without the switch nothing is written.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrRecomposeShells.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"

namespace {

// Runs each creation function on a closed cube twice, once with its own switch in the dump setting
// and once with an unrelated name. The setting points at a scoped directory and is in force before
// the function is called. Afterwards the directory is listed, and a dump found there is read into
// a second factory and compared with the source by root tag and object count.
struct CreationRow {
  const char* name;
  // Serves both as the name put in the setting and as the stem of the expected file, to which
  // ".NOrx" is added.
  const char* dumpSwitch;
  // Runs the creation function on `body` (and releases what it made).
  std::function<void(KyrGeoFactory&, KyrSoftwareConfiguration*, KyrBody*)> create;
};

void PrintTo(const CreationRow& row, std::ostream* os) { *os << row.name; }

class KyrCreationDumpsTest : public ::testing::TestWithParam<std::tuple<CreationRow, bool>> {};

TEST_P(KyrCreationDumpsTest, CreationFunction_SavesItsBodyOnlyUnderItsSwitch) {
  const CreationRow& row = std::get<0>(GetParam());
  const bool on = std::get<1>(GetParam());
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  // The string made by SettingFor lives until the end of this declaration, so its pointer is good
  // only while the constructor runs.
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {on ? row.dumpSwitch : "SomethingElse"})
          .c_str());
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  row.create(factory, configuration, brep.BodyItf());
  configuration->Release();

  if (!on) {
    EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
    return;
  }
  const std::string file = std::string(row.dumpSwitch) + ".NOrx";
  // Comparing the whole list also rejects extra files, not just a missing one.
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()), std::vector<std::string>{file});
  // A separate factory, so its size counts the loaded objects alone.
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / file, target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetTag(), brep.Body()->GetTag());
  // The source is counted after the function has run, so objects it left behind in the factory
  // would break this equality.
  EXPECT_EQ(target.Size(), factory.Size());
}

const CreationRow kRows[] = {
    {"RecomposeShells", "KyrCreateRecomposeShells",
     [](KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration, KyrBody* body) {
       KyrRecomposeShells* op =
           KyrCreateRecomposeShells(&factory, KyrTopData(configuration, nullptr), body);
       // ASSERT_NE returns from the lambda only: the failure is recorded, but the test body
       // carries on.
       ASSERT_NE(op, nullptr);
       op->Release();
     }},
    {"TopManifolder", "KyrCreateTopManifolder",
     [](KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration, KyrBody* body) {
       KyrTopData data(configuration, nullptr);
       KyrTopManifolder* op = KyrCreateTopManifolder(&factory, &data, body);
       ASSERT_NE(op, nullptr);
       op->Release();
     }},
};

// Two rows times two switch states give four tests, with names such as RecomposeShells_SwitchOn.
INSTANTIATE_TEST_SUITE_P(Rows, KyrCreationDumpsTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SwitchOn" : "_SwitchOff");
                         });

}  // namespace
