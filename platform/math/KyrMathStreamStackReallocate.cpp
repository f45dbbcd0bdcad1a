#include "KyrMathStreamStackReallocate.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define KYR_HAS_BACKTRACE 1
#endif
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define KYR_HAS_DEMANGLE 1
#endif

#include "KyrOrxOutput.h"

namespace {

std::atomic<bool> gArmed{false};
std::atomic<KyrOrxOutput*> gOutput{nullptr};

// Frames of the trace itself (the writer of the stack and ReportReallocation) left out.
constexpr int kOwnFrames = 2;
constexpr int kMaxFrames = 64;

// The frame text "module(mangled+offset) [address]" with the function's C++ name restored.
std::string Readable(const char* frame) {
  std::string text(frame ? frame : "?");
#ifdef KYR_HAS_DEMANGLE
  const std::size_t open = text.find('(');
  const std::size_t plus = open == std::string::npos ? std::string::npos : text.find('+', open);
  if (plus == std::string::npos || plus == open + 1) return text;
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = -1;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  if (status == 0 && name) text = text.substr(0, open + 1) + name + text.substr(plus);
  std::free(name);
#endif
  return text;
}

[[gnu::noinline]] void WriteTrace(KyrOrxOutput& out, std::size_t room, std::size_t needed) {
  const std::string growth = "Stream buffer growth from " + std::to_string(room) + " to " +
                             std::to_string(needed) + " bytes";
#ifdef KYR_HAS_BACKTRACE
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  char** names = count > kOwnFrames ? backtrace_symbols(frames, count) : nullptr;
  if (names) {
    // How many frames the trace itself takes depends on inlining (sanitizer builds keep one
    // more): start after the last frame of the reporting entry, else after kOwnFrames.
    int first = kOwnFrames;
    for (int i = 0; i < count && i < kOwnFrames + 4; ++i)
      if (std::strstr(names[i], "ReportReallocation")) first = i + 1;
    out << growth << ", call stack:\n";
    for (int i = first; i < count; ++i) out << "  " << Readable(names[i]) << "\n";
    std::free(names);
    out.Flush();
    return;
  }
#endif
  out << growth << " (no call stack available).\n";
  out.Flush();
}

}  // namespace

void KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime() { gArmed = true; }

bool KyrMathStreamStackReallocate::DeactivateStackReallocateDump() {
  return gArmed.exchange(false);
}

bool KyrMathStreamStackReallocate::IsStackReallocateDumpActive() { return gArmed; }

void KyrMathStreamStackReallocate::ReportReallocation(std::size_t room, std::size_t needed) {
  if (!gArmed.load(std::memory_order_relaxed) || !gArmed.exchange(false)) return;
  // A trace that cannot be written must not break the write it observes.
  try {
    KyrOrxOutput* output = gOutput;
    WriteTrace(output ? *output : KyrOrxOutput::GetOut(), room, needed);
  } catch (...) {
    return;
  }
}

void KyrMathStreamStackReallocate::SetOutput(KyrOrxOutput* output) { gOutput = output; }
