// The replay driver's two more replays of a boolean, with the fast-run switch on (each case in a
// process of its own, the switch being read once): the copy taken before the run replays with a
// context made from the first run, a copy of it without context, and each result is mapped
// onto the one before it; a result that does not map fails the run. Another operator is replayed
// once whatever the switch says.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "fastrun/KyrContextForFastRunFixtures.h"
#include "operators/KyrTestOperator.h"
#include "KyrEnvironment.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqDebugReplay.h"

namespace {

constexpr const char* kBoolean = "DynSolidBoolean";
constexpr int32_t kMarker = 0x0B00;

// What the loads and runs of the boolean saw.
struct Seen {
  static inline KyrGeoFactory* factory = nullptr;
  static inline KyrSoftwareConfiguration* configuration = nullptr;
  static inline std::vector<KyrBody*> bodies;  // the result of each operator made, in order
  static inline int made = 0;
  static inline std::vector<bool> runsWithContext;
  static inline const char* identifier = kBoolean;  // of the operator recorded and loaded
};

// An extension whose first request makes a context, and whose runs say whether they have one.
class KyrFastRunBooleanExt : public KyrTestOperatorExt {
 public:
  KyrTestPlainContext* context = nullptr;
  ~KyrFastRunBooleanExt() override {
    if (context) context->Release();
  }
  KyrContextForFastRun* GetOrCreateContextForFastRun() override {
    if (!context) context = new KyrTestPlainContext();
    return context;
  }
  int RunOperator() override {
    Seen::runsWithContext.push_back(GetContextForFastRun() != nullptr);
    return KyrTestOperatorExt::RunOperator();
  }
};

// A recordable operator that names itself as the boolean (or as Seen::identifier says): its record
// is a marker.
class KyrFastRunBoolean : public KyrTopOperator {
 public:
  KyrFastRunBoolean()
      : KyrTopOperator(Seen::factory, &Data(), KyrBodyFreezeMode_Off, new KyrFastRunBooleanExt(),
                       Seen::identifier) {
    const std::size_t index = static_cast<std::size_t>(Seen::made++);
    auto* ext = static_cast<KyrFastRunBooleanExt*>(GetTopExtensible(false));
    ext->bodyToBuild = index < Seen::bodies.size() ? Seen::bodies[index] : nullptr;
  }
  void WriteInput(KyrOrxStream& stream) override {
    stream.OpenWriteStreamHeader(1);
    stream.WriteLong(kMarker, "Marker");
    stream.CloseWriteStreamHeader();
  }

 private:
  static const KyrTopData& Data() {
    static KyrTopData data;
    data = KyrTopData(Seen::configuration);
    return data;
  }
};

KyrOrxOperator* KyrLoadFastRunBoolean(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  int32_t marker = -1;
  stream.ReadLong(marker, "Marker");
  stream.CloseReadStreamHeader(mark);
  return marker == kMarker ? new KyrFastRunBoolean() : nullptr;
}

struct FastRunCase {
  const char* name;
  // Which body (a cube, or two cubes) each operator made gives: the recorded one, its load, the
  // copy made before the run and the copy of that copy.
  std::vector<int> bodies;
  bool runSucceeds;
  std::vector<std::string> lines;  // lines of the driver's output or of its anomalies
  const char* identifier;
  std::vector<bool> runsWithContext;  // whether each run had a context, in order
};

void PrintTo(const FastRunCase& c, std::ostream* os) { *os << c.name; }

const FastRunCase kCases[] = {
    {"ThreeRunsGiveTheSameBody",
     {0, 0, 0, 0},
     true,
     {"FastRun() start with context of first Run\n", "FastRun() end with context of first Run\n",
      "Third Run(Without Context) starts \n", "Third Run(Without Context) ended\n",
      "Run = SUCCEEDED\n",
      "Run(Second Fast Run) Time(ms) { CPU = ", "Run(Third Run) Time(ms) { CPU = "},
     kBoolean,
     {false, true, false}},
    {"ThirdRunGivesAnotherBody",
     {0, 0, 0, 1},
     false,
     {"<** Third Run(Without Context) FAILED KyrBodiesMapping .\n", "Run = FAILED\n"},
     kBoolean,
     {false, true, false}},
    {"AnotherOperatorRunsOnce", {0, 0}, true, {"Run = SUCCEEDED\n"}, "DynSolidOther", {false}},
};

class KyrVqDebugReplayFastRun : public ::testing::TestWithParam<FastRunCase> {};

// Runs the case in the child process; exits 0 when every expectation holds.
int RunCase(const FastRunCase& c) {
  setenv("KyrOrxReplay_FastRun", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrTestBrep cubes[2] = {KyrTestBrep(factory), KyrTestBrep(factory)};
  cubes[0].MakeClosedCube();
  cubes[1].MakeTwoCubes();
  Seen::factory = &factory;
  Seen::configuration = new KyrSoftwareConfiguration();
  for (int which : c.bodies) Seen::bodies.push_back(cubes[which].BodyItf());
  Seen::identifier = c.identifier;
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", c.identifier, &KyrLoadFastRunBoolean);

  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  auto* recorded = new KyrFastRunBoolean();
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  if (replay->WriteOperator(out, recorded) != 0) return 2;
  recorded->Release();
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  replay->ReadOperator(in);
  KyrIOrxStreamFactory* streams = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  KyrOrxOutput os;
  long result = 0;
  KyrVqDebugReplay::ReplayFull(os, streams, result, KyrVqDebugReplay::kModeRun);
  const std::string text = os.GetText() + KyrOrxOutput::GetOut().GetText();
  int failures = 0;
  for (const std::string& line : c.lines) failures += text.find(line) == std::string::npos;
  failures += (result == 0) != c.runSucceeds;
  // The first run and the copy without context have none; the copy made before the run gets
  // the context of the first run.
  failures += Seen::runsWithContext != c.runsWithContext;
  failures += c.runsWithContext.size() == 1 && text.find("FastRun()") != std::string::npos;
  failures += !NoOwedMemberMet();
  streams->Release();
  replay->Close();
  replay->Release();
  return failures == 0 ? 0 : 1;
}

TEST_P(KyrVqDebugReplayFastRun, Boolean_TwoMoreReplaysComparedDeathTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(RunCase(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrVqDebugReplayFastRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FastRunCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
