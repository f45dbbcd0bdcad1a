// The body healer's loader: the record versions it reads, what each version gives the loaded
// healer (the small-edge switch and the target resolution from version 2 only, a target of 0 not
// applied, NaN applied), and the versions it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"

namespace {

// Each row pairs a record to write with what the loader should make of it. Record writes the bytes
// by hand for the row's version, the registered loader reads them back through a stream tied to a
// replay, and the getters of the resulting healer are compared with the row. The fixture sends
// standard output and errors to strings, so a refusal can be checked by its text. When `loaded` is
// false the last two fields are not compared. The scale test reuses the same record, with a
// creation hook installed around the load.
struct VersionRow {
  const char* name;
  short version;
  double target;
  bool loaded;
  int smallOnly;        // the loaded healer's switch
  double loadedTarget;  // NaN: NaN expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VersionRow; without it a failing row would be printed as raw bytes.
void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyHealerLoader : public ::testing::TestWithParam<VersionRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    // The tests read GetErr().GetText(), which needs the redirection in place before the loader
    // runs.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdSettingsHooks::Reset();
    // Balances the `new` in the member initialiser; GoogleTest builds a fresh fixture, and so a
    // fresh configuration, for each test.
    configuration_->Release();
  }

  // The record of a healer of a skin: the common section written by the operator, then the
  // healer's own block as `version` lays it out (small-edge switch on, `target`).
  std::vector<uint8_t> Record(short version, double target) {
    KyrTestBrep skin(factory_);
    skin.MakeOpenShell();
    KyrTopData data(configuration_, nullptr);
    auto* op = static_cast<KyrTopBodyHealerOperatorOrx*>(
        KyrCreateBodyHealerOperator(&factory_, &data, skin.BodyItf()));
    op->RequireDefinitionOfInputAndOutputObjects();
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    // The qualified call bypasses virtual dispatch: only the base class's section is written,
    // leaving the healer's block to be laid out below for whichever version is asked.
    op->KyrTopOperator::WriteInput(out);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    out.WriteShort(version, "Version");
    // HealDomains alone is written true. The test expects it back as 1, while RegularizatorMode,
    // written false, comes back as -1.
    for (const char* label :
         {"DetectDeadEnd", "ComputeInteriorHealing", "HealDomains", "HealBody", "RegularizatorMode",
          "StabilizeConfusion", "EliminateInitialFatGeometry"})
      out.WriteBoolean(std::string(label) == "HealDomains", label);
    // Versions 3 and 4 get the same two extra fields as version 2; versions 0 and 1 end without
    // them, so `target` is then unused.
    if (version >= 2) {
      out.WriteBoolean(true, "RegularizeSmallEdgeOnly");
      out.WriteDouble(target, "TargetResolution");
    }
    // A count of zero, so no face follows it in the record.
    out.WriteShort(0, "NbFacesToHeal");
    out.GetImpl()->CloseFactoryForWrite();
    op->Release();
    return out.EndWrite();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_P(KyrBodyHealerLoader, VersionsAndWhatTheyGive) {
  const VersionRow& row = GetParam();
  const std::vector<uint8_t> bytes = Record(row.version, row.target);
  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopBodyHealerOperator");
  ASSERT_NE(loader, nullptr);
  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxOperator* loaded = loader(in);
  // The replay is attached for the loader call alone and detached before any assertion can leave
  // the test early.
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  auto* op = dynamic_cast<KyrTopBodyHealerOperatorOrx*>(loaded);
  ASSERT_EQ(op != nullptr, row.loaded) << KyrOrxOutput::GetErr().GetText();
  if (op) {
    EXPECT_EQ(op->GetHealDomains(), 1);
    EXPECT_EQ(op->GetRegularizatorMode(), -1);
    EXPECT_EQ(op->GetNbFacesToHeal(), 0);
    EXPECT_EQ(op->GetRegularizeSmallEdgeOnly(), row.smallOnly);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on the right value.
    if (std::isnan(row.loadedTarget))
      EXPECT_TRUE(std::isnan(op->GetTargetResolution()));
    else
      EXPECT_EQ(op->GetTargetResolution(), row.loadedTarget);
  } else {
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("TopBodyHealerOperator"), std::string::npos);
  }
  // Releases through the loader's own pointer, which also covers an operator that failed the cast
  // to the healer type.
  if (loaded) loaded->Release();
  replay.Close();
}

// Row One passes 0.5 but expects 0.0 and a switch of -1, because a version 1 record holds neither
// field; row ThreeReadAsTwo expects exactly what Two does.
INSTANTIATE_TEST_SUITE_P(Versions, KyrBodyHealerLoader,
                         ::testing::Values(VersionRow{"One", 1, 0.5, true, -1, 0.0},
                                           VersionRow{"Two", 2, 0.5, true, 1, 0.5},
                                           VersionRow{"TwoWithoutTarget", 2, 0.0, true, 1, 0.0},
                                           VersionRow{"TwoWithNaNTarget", 2, std::nan(""), true, 1,
                                                      std::nan("")},
                                           VersionRow{"ThreeReadAsTwo", 3, 0.5, true, 1, 0.5},
                                           VersionRow{"Zero", 0, 0.5, false, 0, 0.0},
                                           VersionRow{"Four", 4, 0.5, false, 0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scenario scale manager of ratio 4 that makes no scaled factory.
class KyrQuadrupledScaleManager : public KyrOrxNoxScaleManager {
 public:
  double GetScaleRatio() const override { return 4.0; }
};

// Takes over the fixture's Record and set-up for a plain TEST_F, which has no parameter: GetParam
// must not be called in it.
class KyrBodyHealerLoaderScale : public KyrBodyHealerLoader {};

// The loader reads the common section through the scenario's scale manager and hands it to the
// loaded healer, so that its reference is read back at the same scale.
TEST_F(KyrBodyHealerLoaderScale, ScenarioScaleManager_HandedToTheLoadedHealer) {
  ForgetOwedMembersMet();
  // Written before the creation hook is installed, so `made` counts nothing from the recording.
  const std::vector<uint8_t> bytes = Record(2, 0.5);
  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopBodyHealerOperator");
  ASSERT_NE(loader, nullptr);
  int made = 0;
  // A lambda that captures nothing can still reach a static, so the count goes through this
  // pointer instead of capturing `made`.
  static int* counter = nullptr;
  counter = &made;
  KyrOrxNoxScaleManagerHooks::SetCreation([]() -> KyrOrxNoxScaleManager* {
    ++*counter;
    return new KyrQuadrupledScaleManager();
  });
  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxOperator* loaded = loader(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  // Removed ahead of the assertions: a failing ASSERT returns at once and would otherwise leave
  // the hook installed, with `counter` pointing at a dead local.
  KyrOrxNoxScaleManagerHooks::SetCreation(nullptr);
  auto* op = dynamic_cast<KyrTopBodyHealerOperatorOrx*>(loaded);
  ASSERT_NE(op, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(made, 1);
  ASSERT_NE(op->GetTopExtensible(false), nullptr);
  EXPECT_NE(dynamic_cast<KyrQuadrupledScaleManager*>(
                op->GetTopExtensible(false)->GetOrxNoxScaleManager()),
            nullptr);
  loaded->Release();
  replay.Close();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
