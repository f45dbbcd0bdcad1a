#include "KyrOrxReplayRecord.h"

#include <string>

namespace {
struct RecorderState {
  bool recording = false;
  bool hasKeepName = false;
  std::string keepName;
};
RecorderState& State() {
  static auto* state = new RecorderState;  // lives until the process ends
  return *state;
}
}  // namespace

bool KyrOrxReplayRecord::InitIsRequired() { return State().recording; }

bool KyrOrxReplayRecord::IsRecording() { return State().recording; }

void KyrOrxReplayRecord::SetRecording(bool on) { State().recording = on; }

const char* KyrOrxReplayRecord::GetKeepName() {
  return State().hasKeepName ? State().keepName.c_str() : nullptr;
}

void KyrOrxReplayRecord::SetKeepName(const char* names) {
  State().hasKeepName = names != nullptr;
  State().keepName = names ? names : "";
}
