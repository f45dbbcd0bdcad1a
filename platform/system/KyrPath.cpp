/*
 * Splits and joins paths purely as text, without consulting the file system.
 */
#include "KyrPath.h"

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

bool KyrSplitPath(const char* path, std::string& folder, std::string& last) {
  folder.clear();
  last.clear();
  std::string text = path ? path : "";
  while (!text.empty() && IsSeparator(text.back())) text.pop_back();
  if (text.empty()) return false;
  const std::size_t cut = text.find_last_of("/\\");
  if (cut == std::string::npos) {
    last = text;
    return true;
  }
  last = text.substr(cut + 1);
  // Skips a run of separators: for "a//b" cut is 2, end drops to 1 and the folder is "a".
  std::size_t end = cut;
  while (end > 0 && IsSeparator(text[end - 1])) --end;
  // With end 0 only separators precede the component, so "/b" gives "/", distinct from the empty
  // folder of "b".
  folder = end == 0 ? std::string(1, text[cut]) : text.substr(0, end);
  return true;
}

std::string KyrMakePath(const char* folder, const char* name) {
  const std::string base = folder ? folder : "";
  const std::string tail = name ? name : "";
  if (base.empty()) return tail;
  if (tail.empty()) return base;
  return IsSeparator(base.back()) ? base + tail : base + "/" + tail;
}
