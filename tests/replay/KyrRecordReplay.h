#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrVqDebugReplay.h"

/// What a replay of a record gave: whether the operator was read, the anomalies the driver
/// counted, whether the validation succeeded, and what was written.
struct KyrRecordReplayOutcome {
  bool loaded = false;
  int anomalies = 0;
  bool validated = false;
  std::string text;
};

/// Reads `bytes` into a new replay (a damaged record is said in the text, as the tool says it,
/// and closes the replay), lets `inspect` look at the replay, then, unless `mode` is 0, replays
/// it through the driver with `mode`. The standard outputs are cleared at the end when
/// `clearOutputs`.
template <typename Inspect>
void KyrReplayRecord(const std::vector<uint8_t>& bytes, unsigned mode,
                     KyrRecordReplayOutcome& outcome, Inspect inspect, bool clearOutputs = true) {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* factory = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  if (!factory) {
    ADD_FAILURE() << "no stream factory of operators";
    replay->Release();
    return;
  }
  KyrOrxStream in;
  in.BeginRead(bytes);
  try {
    outcome.loaded = !KyrExtOrxReplay::Failed(replay->ReadOperator(in));
  } catch (const KyrError& error) {
    outcome.text = "read: " + error.GetText() + "\n";
    replay->Close();
  }
  inspect(replay);
  if (mode != 0) {
    KyrOrxOutput os;
    long result = 0;
    outcome.anomalies = KyrVqDebugReplay::ReplayFull(os, factory, result, mode);
    outcome.text += os.GetText() + KyrOrxOutput::GetOut().GetText();
    outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
  }
  factory->Release();
  replay->Close();
  replay->Release();
  if (clearOutputs) {
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput::GetErr().ClearText();
  }
}
