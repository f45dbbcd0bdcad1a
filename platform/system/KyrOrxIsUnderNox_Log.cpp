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
}  // namespace

const char* KyrOrxIsUnderNox::GetKyrMathNoxLOG() {
  return Log().set ? Log().path.c_str() : nullptr;
}

void KyrOrxIsUnderNox::SetKyrMathNoxLOG(const char* directory) {
  Log().set = directory != nullptr;
  Log().path = directory ? directory : "";
}
