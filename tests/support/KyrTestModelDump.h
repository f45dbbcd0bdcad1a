#pragma once

// Test support of the model-dump facility (KyrVq_NOrx): a dump setting in force for a scope, a
// fresh dump directory, and the reading of what a test's algorithm dumped there.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrReadOnce.h"

namespace KyrTestModelDump {

/// Sets the variable "KyrVq_NOrx" to `value` (null: unset) for the life of the object and gives
/// it back as it was at the end; the facility reads it again on both sides.
class ScopedSetting {
 public:
  explicit ScopedSetting(const char* value) {
    if (const char* old = std::getenv("KyrVq_NOrx")) old_ = old;
    Set(value);
  }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;
  ~ScopedSetting() { Set(old_ ? old_->c_str() : nullptr); }

 private:
  static void Set(const char* value) {
    if (value)
      ::setenv("KyrVq_NOrx", value, 1);
    else
      ::unsetenv("KyrVq_NOrx");
    KyrReadOnceHooks::ForgetAll();
  }
  std::optional<std::string> old_;
};

/// A new empty directory under the system's temporary one, removed with what it holds at the
/// end. Path() is empty when it could not be made.
class ScopedDirectory {
 public:
  ScopedDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "KyrTestModelDump.XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ScopedDirectory(const ScopedDirectory&) = delete;
  ScopedDirectory& operator=(const ScopedDirectory&) = delete;
  ~ScopedDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The setting that turns the switches `keep` (every switch when empty) on with dumps in
/// `directory`.
inline std::string SettingFor(const std::filesystem::path& directory,
                              const std::vector<std::string>& keep = {}) {
  std::string value = "1,home=" + directory.string();
  if (keep.empty()) value += ",all";
  for (const std::string& name : keep) value += ",keep=" + name;
  return value;
}

/// The names of the files of `directory`, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// The roots of the model dump file `path`, read into `factory`.
inline std::vector<KyrOrxObject*> ReadDump(const std::filesystem::path& path,
                                           KyrGeoFactory& factory) {
  KyrOrxStream in;
  in.BeginRead(KyrOrxStream::LoadFile(path.c_str()));
  return in.ReadObjects(factory);
}

}  // namespace KyrTestModelDump
