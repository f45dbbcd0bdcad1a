/*
 * Stores the log directory and the output stem in two separate statics, each with a flag that
 * keeps "none" apart from an empty path. The pointers the getters give may become invalid when the
 * matching setter runs.
 */
#include <string>

#include "KyrOrxIsUnderNox.h"

namespace {
struct LogDirectory {
  bool set = false;
  std::string path;
};
LogDirectory& Log() {
  static LogDirectory log;
  return log;
}
// Uses the same struct as the log, but its path is a file stem, not a directory.
LogDirectory& Output() {
  static LogDirectory output;
  return output;
}
}  // namespace

const char* KyrOrxIsUnderNox::GetKyrMathNoxLOG() {
  return Log().set ? Log().path.c_str() : nullptr;
}

void KyrOrxIsUnderNox::SetKyrMathNoxLOG(const char* directory) {
  Log().set = directory != nullptr;
  Log().path = directory ? directory : "";
}

const char* KyrOrxIsUnderNox::GetOutput() { return Output().set ? Output().path.c_str() : nullptr; }

void KyrOrxIsUnderNox::SetOutput(const char* stem) {
  Output().set = stem != nullptr;
  Output().path = stem ? stem : "";
}
