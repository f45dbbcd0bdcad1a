#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrReplayCheckReport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"

/// A replay whose registrations answer what the test sets, keeping the names of the failed
/// steps, and whose steps run now unless listed as unavailable.
class KyrAnsweringReplay : public KyrExtOrxReplay {
 public:
  int answer = 1;
  std::vector<std::string> unavailable;
  std::vector<std::string> registered;

  bool Asynchronous_AvailableStep(const char* step, KyrOrxOutput&) override {
    for (const std::string& name : unavailable)
      if (name == step) return false;
    return true;
  }
  int Asynchronous_Add(const char* step, KyrOrxOperator*, KyrOrxOutput&) override {
    registered.emplace_back(step);
    return answer;
  }
};

/// A test operator (freeze mode Off, no journal) on a factory with two bodies, the status
/// stream redirected to a string, and "KyrVq_CHECKUP" holding "NULL" so that the factory checks
/// are not asked for.
class KyrReplayCheckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KyrVq_CHECKUP", "NULL", 1);
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_), KyrBodyFreezeMode_Off);
  }
  void TearDown() override {
    if (replay_) {
      KyrReplayCheckReport::Attach(replay_, nullptr);
      replay_->Close();
      replay_->Release();
    }
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    unsetenv("KyrVq_CHECKUP");
  }
  /// Makes a replay hold the operator: its registrations then answer `answer`.
  KyrAnsweringReplay& HoldByReplay(int answer) {
    replay_ = new KyrAnsweringReplay();
    replay_->answer = answer;
    replay_->SetOperator(op_);
    return *replay_;
  }
  void DeclareInput() { op_->declared.push_back({a_.BodyItf(), KyrTopCheckJournalType_CopyMode}); }
  void GiveResult() { op_->SetResult(b_.BodyItf()); }
  static std::string Status() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrAnsweringReplay* replay_ = nullptr;
  KyrOrxOutput out_;
};
