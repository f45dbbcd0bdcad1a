#include "KyrMakePoint.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {
std::string ComputerAndMain() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return std::string(host) + ":" + (error ? std::string() : program.filename().string());
}
}  // namespace

const char* KyrMakePoint::GetComputerAndMain() {
  static const std::string text = ComputerAndMain();
  return text.c_str();
}
