/*
 * Turns one environment value into debug switches and writes model objects to dump files while
 * their switch is on. GetDebug hands out one lasting handle per switch that is on; the public
 * saves on that handle build a root list and pass it to SaveRoots. There the settings are asked
 * again, the file stem is checked, the objects are streamed into memory and the bytes go to disk
 * last. Failures become a trace line and a code, except the not-yet-built error, which is thrown
 * on.
 */
#include "KyrVq_NOrx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamVersion.h"
#include "KyrReadOnce.h"
#include "KyrTopObjInternalError.h"

namespace {

// What the variable "KyrVq_NOrx" says (see the header).
struct Settings {
  bool on = false;
  std::string home;
  bool all = false;
  std::vector<std::string> kept;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Parses item by item, later items overriding earlier ones. With "1,home=/tmp/d" the first comma
// is at 1, so "1" sets on; the rest, "home=/tmp/d", has no comma and is handled before the loop
// ends.
Settings ReadSettings() {
  Settings settings;
  const char* value = KyrGetEnv("KyrVq_NOrx");
  if (!value) return settings;
  std::string_view rest(value);
  for (;;) {
    const std::size_t comma = rest.find(',');
    // With no comma left, substr(0, npos) takes the whole rest. A doubled or trailing comma gives
    // an empty item, which matches no branch.
    const std::string_view item = Trimmed(rest.substr(0, comma));
    if (item == "1") {
      settings.on = true;
    } else if (item == "0") {
      settings.on = false;
    } else if (item == "all") {
      settings.all = true;
    } else if (item.substr(0, 5) == "home=") {
      settings.home = std::string(item.substr(5));
    } else if (item.substr(0, 5) == "keep=" && item.size() > 5) {
      settings.kept.emplace_back(item.substr(5));
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Without a directory the facility counts as off, so a save that gets past IsOn has a non-empty
  // home.
  if (settings.home.empty()) settings.on = false;
  return settings;
}

const Settings& CurrentSettings() {
  static KyrReadOnce<Settings> settings;
  return settings.Get(ReadSettings);
}

// Any keep item makes the list decide alone: with "all,keep=A", A is on and B is off. Names are
// compared exactly, case included.
bool IsOn(const Settings& settings, const char* name) {
  if (!settings.on) return false;
  if (settings.kept.empty()) return settings.all;
  for (const std::string& kept : settings.kept)
    if (kept == name) return true;
  return false;
}

// A stem names a file of the dump directory only: no separator, no way up.
bool IsSafeStem(const std::string& stem) {
  // The ".." test looks anywhere in the stem, so "a..b" is refused too, while "a.b" passes.
  return !stem.empty() && stem.find('/') == std::string::npos &&
         stem.find('\\') == std::string::npos && stem.find("..") == std::string::npos;
}

void Report(const std::string& stem, const std::string& reason) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "KyrVq_NOrx: " << stem << ": " << reason << "\n";
  out.Flush();
}

// Writes `bytes` to `directory`/`file`: into a new temporary file of the directory, then renamed
// over the name, so that the name's old file (or link) is replaced and never written through.
// Answers the failure's text, empty on success.
std::string WriteInDirectory(const std::string& directory, const std::string& file,
                             const std::vector<uint8_t>& bytes) {
  const std::string target = directory + "/" + file;
  // mkstemp replaces the six X in place, which is why the string must be writable; afterwards it
  // holds the real name needed by rename and unlink.
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return "cannot write in " + directory + " (" + std::strerror(errno) + ")";
  std::string failure;
  ::fchmod(fd, 0644);
  // write may take fewer bytes than asked: of 10 bytes, a first call taking 4 leaves the next to
  // start at offset 4 with 6 to go. An interrupted call is simply repeated.
  std::size_t done = 0;
  while (done < bytes.size() && failure.empty()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      failure = "cannot write " + target + " (" + std::strerror(errno) + ")";
    else
      done += static_cast<std::size_t>(n);
  }
  // close can report a late write error, so it is checked before the rename. An earlier failure
  // keeps its own text.
  if (::close(fd) != 0 && failure.empty())
    failure = "cannot write " + target + " (" + std::strerror(errno) + ")";
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    failure = "cannot write " + target + " (" + std::strerror(errno) + ")";
  if (!failure.empty()) ::unlink(temporary.c_str());
  return failure;
}

}  // namespace

std::string KyrVq_NOrx::GetRecordDirectory() {
  const Settings& settings = CurrentSettings();
  return settings.on && !settings.home.empty() ? settings.home : std::string();
}

KyrVq_NOrx* KyrVq_NOrx::GetDebug(const char* name, const char*, int) {
  // The test comes before the map, so a switch that is off gets no handle, even if one was made
  // for it earlier.
  if (!name || !*name || !IsOn(CurrentSettings(), name)) return nullptr;
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<KyrVq_NOrx>> handles;
  std::lock_guard<std::mutex> hold(lock);
  // The map owns the handles through unique_ptr and nothing erases them, so the returned pointer
  // stays valid after the lock is released. The lock covers concurrent first requests for a name.
  std::unique_ptr<KyrVq_NOrx>& handle = handles[name];
  if (!handle) handle.reset(new KyrVq_NOrx(name));
  return handle.get();
}

// Null arguments may be appended here, since SaveRoots filters them out.
int KyrVq_NOrx::Save(KyrIOrxObject* first, KyrIOrxObject* second, const char* name, int) {
  KyrListPtrKyrIOrxObject roots;
  roots.Append(first);
  roots.Append(second);
  return SaveRoots(roots, name);
}

int KyrVq_NOrx::SaveObjects(const KyrListPtrKyrIOrxObject& objects, const char* name, int) {
  return SaveRoots(objects, name);
}

int KyrVq_NOrx::SaveFederator(const KyrListPtrKyrIOrxObject& objects, KyrIOrxObject* federator,
                              const char* name, int) {
  KyrListPtrKyrIOrxObject roots;
  roots.Append(federator);
  roots.Append(objects);
  return SaveRoots(roots, name);
}

// The common save: the settings are asked again (a handle may outlive a reading of them), the
// stem checked before anything is streamed, then the stream made in memory and written.
int KyrVq_NOrx::SaveRoots(const KyrListPtrKyrIOrxObject& objects, const char* name) {
  const std::string stem = name && *name ? name : name_;
  // A copy, so that the switch test and the directory used at the end come from the same reading.
  const Settings settings = CurrentSettings();
  // The switch tested is the handle's own name, even when the caller gave another name for the
  // file.
  if (!IsOn(settings, name_.c_str())) {
    Report(stem, "the switch " + name_ + " is off, nothing saved");
    return kFacilityOff;
  }
  if (!IsSafeStem(stem)) {
    Report(stem, "not a file name of the dump directory, nothing saved");
    return kUnsafeName;
  }
  KyrListPtrKyrIOrxObject roots;
  for (KyrIOrxObject* object : objects)
    if (object) roots.Append(object);
  if (roots.Size() == 0) {
    Report(stem, "no object to save");
    return kNothingToSave;
  }
  // Streaming to memory first means a failing object leaves the disk untouched and an older dump
  // in place.
  KyrOrxMemoryStream stream;
  int streamed = KyrIOrxObjectsSave::kStreamFailed;
  try {
    streamed = KyrIOrxObjectsSave::Save(stream, roots, KyrOrxStreamVersionOfKyrPartSaved());
  } catch (KyrError& error) {
    // This test must precede the reporting, or a not-yet-built member would be answered as
    // kNotStreamable.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    Report(stem, "an object could not be written: " + error.GetText());
    return kNotStreamable;
  }
  if (streamed != KyrIOrxObjectsSave::kSaved) {
    Report(stem, "an object cannot be streamed (code " + std::to_string(streamed) + ")");
    return kNotStreamable;
  }
  const std::string failure = WriteInDirectory(settings.home, stem + ".NOrx", stream.GetBytes());
  if (!failure.empty()) {
    Report(stem, failure);
    return kWriteFailed;
  }
  return kSaved;
}
