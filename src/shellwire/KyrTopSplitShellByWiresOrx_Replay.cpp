// The replay saving of the split of a shell by wires: with the environment switch
// "SSBW_SaveDirectoryForOrxReplays" naming a directory, a run records the operator there under
// the keep name "TopSplitShellByWires" instead of splitting anything (the own run then returns
// at once), and the process-wide recording settings are put back as they were.

#include <exception>
#include <string>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxReplayRecord.h"
#include "KyrTopSplitShellByWiresOrx.h"

const char* KyrTopSplitShellByWiresOrx::GetSaveDirectoryForReplays() {
  static const std::string* const value = [] {
    const char* text = KyrGetEnv("SSBW_SaveDirectoryForOrxReplays");
    return text ? new std::string(text) : nullptr;  // kept until the process ends
  }();
  return value ? value->c_str() : nullptr;
}

int KyrTopSplitShellByWiresOrx::Run() {
  const char* directory = GetSaveDirectoryForReplays();
  if (!directory) return KyrOrxOperator::Run();

  // The settings are copied: the recorder's own texts change with the settings below.
  const int differentName = KyrOrxReplayRecord::GetDifferentName();
  if (!KyrOrxReplayRecord::IsInitialised()) KyrOrxReplayRecord::InitIsRequired();
  const bool recording = KyrOrxReplayRecord::IsRecording();
  const char* savedDirectory = KyrOrxReplayRecord::GetRecordDirectory();
  const std::string oldDirectory = savedDirectory ? savedDirectory : "";
  const bool hadDirectory = savedDirectory != nullptr;
  const char* savedKeep = KyrOrxReplayRecord::GetKeepName();
  const std::string oldKeep = savedKeep ? savedKeep : "";
  const bool hadKeep = savedKeep != nullptr;

  KyrOrxReplayRecord::SetDifferentName(1);
  KyrOrxReplayRecord::Set(1);
  KyrOrxReplayRecord::SetRecordDirectory(directory);
  KyrOrxReplayRecord::SetKeepName("TopSplitShellByWires");

  int answer = 0;
  std::exception_ptr held;
  try {
    answer = KyrOrxOperator::Run();
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    held = std::current_exception();
  }
  KyrOrxReplayRecord::SetDifferentName(differentName);
  KyrOrxReplayRecord::Set(recording ? 1 : 0);
  KyrOrxReplayRecord::SetRecordDirectory(hadDirectory ? oldDirectory.c_str() : nullptr);
  KyrOrxReplayRecord::SetKeepName(hadKeep ? oldKeep.c_str() : nullptr);
  if (held) std::rethrow_exception(held);
  return answer;
}
