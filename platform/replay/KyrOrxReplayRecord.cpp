/*
 * Holds the recording settings in one process-wide object, which State creates on first use and
 * never destroys. Setters and getters work on it directly, without a lock. Each text setting pairs
 * a string with a flag, so that null (no setting) stays distinct from a text that is set but
 * empty.
 */
#include "KyrOrxReplayRecord.h"

#include <string>

namespace {
struct RecorderState {
  bool recording = false;
  bool hasKeepName = false;
  std::string keepName;
  bool initialised = false;
  int differentName = 0;
  bool hasDirectory = false;
  std::string directory;
  bool hasPrefix = false;
  std::string prefix;
  bool hasForcedPrefix = false;
  std::string forcedPrefix;
};
RecorderState& State() {
  static auto* state = new RecorderState;  // lives until the process ends
  return *state;
}
}  // namespace

// Marks the recorder ready on every call and answers the recording flag, so the result does not
// tell whether it was ready before.
bool KyrOrxReplayRecord::InitIsRequired() {
  State().initialised = true;
  return State().recording;
}

bool KyrOrxReplayRecord::IsInitialised() { return State().initialised; }

void KyrOrxReplayRecord::Set(int mode) { State().recording = mode != 0; }

int KyrOrxReplayRecord::GetDifferentName() { return State().differentName; }

void KyrOrxReplayRecord::SetDifferentName(int on) { State().differentName = on; }

// The pointer answered here, as by the other text getters, leads into the stored string: a later
// call of the matching setter can invalidate it.
const char* KyrOrxReplayRecord::GetRecordDirectory() {
  return State().hasDirectory ? State().directory.c_str() : nullptr;
}

void KyrOrxReplayRecord::SetRecordDirectory(const char* directory) {
  State().hasDirectory = directory != nullptr;
  State().directory = directory ? directory : "";
}

bool KyrOrxReplayRecord::IsRecording() { return State().recording; }

void KyrOrxReplayRecord::SetRecording(bool on) { State().recording = on; }

const char* KyrOrxReplayRecord::GetKeepName() {
  return State().hasKeepName ? State().keepName.c_str() : nullptr;
}

void KyrOrxReplayRecord::SetKeepName(const char* names) {
  State().hasKeepName = names != nullptr;
  State().keepName = names ? names : "";
}

const char* KyrOrxReplayRecord::GetPrefixeName() {
  return State().hasPrefix ? State().prefix.c_str() : nullptr;
}

void KyrOrxReplayRecord::SetPrefixeName(const char* prefix) {
  State().hasPrefix = prefix != nullptr;
  State().prefix = prefix ? prefix : "";
}

const char* KyrOrxReplayRecord::GetForcedPrefixeName() {
  return State().hasForcedPrefix ? State().forcedPrefix.c_str() : nullptr;
}

void KyrOrxReplayRecord::SetForcedPrefixeName(const char* prefix) {
  State().hasForcedPrefix = prefix != nullptr;
  State().forcedPrefix = prefix ? prefix : "";
}
