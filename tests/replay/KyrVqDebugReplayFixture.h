#pragma once

// What the replay-driver tests share: the test loaders, a services table of this library whose
// checks, dumps, reference and validation answer as the test scripts them (the library's own
// table is put back afterwards), and a replay holding the record of a test operator.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayServices.h"
#include "KyrOrxStream.h"
#include "KyrReplayTargetFixture.h"
#include "KyrReplayTestOperator.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournal.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqReplayServices.h"

namespace KyrDebugReplayTest {

/// A scripted check answer that throws a platform error instead of answering.
constexpr int kThrows = -100;

/// How the scripted services answer.
struct Script {
  int checkInput = 0;
  int checkOutput = 0;
  bool dumpThrows = false;
  bool withReference = false;
  bool validates = true;
  bool validateThrows = false;
};

inline Script& CurrentScript() {
  static Script script;
  return script;
}

/// The reference the scripted getReference answers (set by the fixture).
inline KyrTopCheckJournal*& Reference() {
  static KyrTopCheckJournal* reference = nullptr;
  return reference;
}

[[noreturn]] inline void ThrowScripted(const char* what) {
  KyrError error("ScriptedFailure");
  error.AddParameter(what);
  error.SetSource("scripted.cpp", 7);
  throw error;
}

inline int ScriptedCheck(int answer, const char* what) {
  if (answer == kThrows) ThrowScripted(what);
  return answer;
}

inline KyrOrxReplayServices ScriptedTable() {
  KyrOrxReplayServices table = KyrVqReplayServices::Table();
  table.checkInput = [](KyrOrxOperator&, KyrOrxOutput&) {
    return ScriptedCheck(CurrentScript().checkInput, "checkInput");
  };
  table.checkOutput = [](KyrOrxOperator&, KyrOrxOutput&) {
    return ScriptedCheck(CurrentScript().checkOutput, "checkOutput");
  };
  table.dump = [](KyrOrxOperator&, KyrOrxOutput& out) {
    if (CurrentScript().dumpThrows) ThrowScripted("dump");
    out << "[dump]";
  };
  table.dumpResult = [](KyrOrxOperator&, KyrOrxOutput& out) { out << "[result]"; };
  table.dumpReference = [](KyrOrxOperator&, KyrOrxOutput& out) { out << "[reference]"; };
  table.getReference = [](KyrOrxOperator&) -> KyrTopCheckJournal* {
    return CurrentScript().withReference ? Reference() : nullptr;
  };
  table.validateOutput = [](KyrOrxOperator&, KyrTopCheckJournal*, KyrOrxOutput&) {
    if (CurrentScript().validateThrows) ThrowScripted("validateOutput");
    return CurrentScript().validates;
  };
  return table;
}

/// Puts the scripted table in place of the library's for the lifetime of the object.
class ScriptedServices {
 public:
  ScriptedServices() : table_(ScriptedTable()) {
    CurrentScript() = Script{};
    KyrOrxReplayServices::Register(KyrVqReplayServices::kLibrary, &table_);
  }
  ~ScriptedServices() {
    KyrOrxReplayServices::Register(KyrVqReplayServices::kLibrary, &KyrVqReplayServices::Table());
  }
  /// Gives the table the library's readOutput service, or none (the library's records then
  /// carry no reference by design).
  void SetReadsOutputHalf(bool on) {
    table_.readOutput = on ? KyrVqReplayServices::Table().readOutput : nullptr;
  }
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

 private:
  KyrOrxReplayServices table_;
};

/// A replay made by the stream factory, its interface, and the outputs of the driver.
class DebugReplayFixture : public KyrReplayTargetFixture {
 protected:
  void SetUp() override {
    KyrReplayTargetFixture::SetUp();
    replay_ = KyrExtOrxReplay::CreateReplay();
    ASSERT_NE(replay_, nullptr);
    factoryItf_ = KyrExtOrxReplay::GetStreamFactoryInterface(replay_);
    ASSERT_NE(factoryItf_, nullptr);
    Reference() = new KyrTopCheckJournal(nullptr, &factory_, KyrTopData(configuration_), nullptr);
  }
  void TearDown() override {
    if (Reference()) Reference()->Release();
    Reference() = nullptr;
    if (factoryItf_) factoryItf_->Release();
    if (replay_) {
      replay_->Close();
      replay_->Release();
    }
    KyrReplayTargetFixture::TearDown();
  }

  /// The record of a recorded test operator, as the replay writes it.
  std::vector<uint8_t> RecordOfTestOperator() {
    auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    EXPECT_EQ(replay_->WriteOperator(out, op), 0);
    op->Release();
    return out.EndWrite();
  }

  /// Reads `bytes` into the replay as a replay tool does: a refused or damaged record leaves the
  /// replay without operator. Answers whether an operator is held.
  bool Read(const std::vector<uint8_t>& bytes) {
    try {
      KyrOrxStream in;
      in.BeginRead(bytes);
      replay_->ReadOperator(in);
    } catch (const KyrError&) {
      replay_->Close();
    }
    return replay_->GetOperator() != nullptr;
  }

  /// Runs the driver with `mode`; the step lines go to os_.
  int Replay(unsigned mode) {
    return KyrVqDebugReplay::ReplayFull(os_, factoryItf_, result_, mode);
  }

  /// What the driver wrote to its anomaly output.
  static std::string Anomalies() { return KyrOrxOutput::GetOut().GetText(); }

  ScriptedServices services_;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrIOrxStreamFactory* factoryItf_ = nullptr;
  KyrOrxOutput os_;
  long result_ = 12345;
};

/// Whether `text` holds `part`.
inline bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace KyrDebugReplayTest
