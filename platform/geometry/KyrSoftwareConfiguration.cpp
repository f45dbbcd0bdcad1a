#include "KyrSoftwareConfiguration.h"

#include <mutex>
#include <ostream>
#include <string_view>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"

namespace {
std::string_view NameOf(const char* name) {
  return name ? std::string_view(name) : std::string_view();
}

// The forced levels of the process. Only tests write them; a lock keeps a reader on another
// thread safe all the same.
struct ForcedLevels {
  std::mutex lock;
  std::map<std::string, int, std::less<>> levels;
};

ForcedLevels& TheForcedLevels() {
  static ForcedLevels* forced = new ForcedLevels;  // outlives every static reader
  return *forced;
}
}  // namespace

KyrSoftwareConfiguration::KyrSoftwareConfiguration() : level_(kKyrOrxCurrentVersionLevel) {}

KyrSoftwareConfiguration::KyrSoftwareConfiguration(int level) : level_(level) { CheckLevel(level); }

KyrSoftwareConfiguration::~KyrSoftwareConfiguration() = default;

int KyrSoftwareConfiguration::GetOrxLevel(const char* name) const {
  // Most configurations hold no level of their own: the name is then not even measured (the
  // engine asks for a level at many steps of every run).
  if (ownLevels_.empty()) return level_;
  auto it = ownLevels_.find(NameOf(name));
  return it == ownLevels_.end() ? level_ : it->second;
}

void KyrSoftwareConfiguration::SetOrxLevel(const char* name, int level) {
  CheckLevel(level);
  std::string_view key = NameOf(name);
  auto it = ownLevels_.find(key);
  if (it == ownLevels_.end()) {
    ownLevels_.emplace(std::string(key), level);
  } else {
    it->second = level;
  }
}

void KyrSoftwareConfiguration::ResetOrxLevel(const char* name) {
  auto it = ownLevels_.find(NameOf(name));
  if (it != ownLevels_.end()) ownLevels_.erase(it);
}

bool KyrSoftwareConfiguration::HasOwnLevel(const char* name) const {
  return ownLevels_.find(NameOf(name)) != ownLevels_.end();
}

int KyrSoftwareConfiguration::GetCurrentLevel() { return kKyrOrxCurrentVersionLevel; }

// A level is a rank among the version levels; 32000 and above are never reached by design, and
// a negative level has no meaning.
void KyrSoftwareConfiguration::CheckLevel(int level) {
  if (level < 0 || level >= kKyrOrxNeverReachedVersionLevel) {
    KyrInternalError error("InvalidVersionLevel");
    error.AddParameter(std::to_string(level));
    KYR_THROW(error);
  }
}

int Get_BOO_Versionning_OrxLevel(const char* name) {
  if (!name) return -2;
  ForcedLevels& forced = TheForcedLevels();
  std::lock_guard<std::mutex> guard(forced.lock);
  auto it = forced.levels.find(std::string_view(name));
  return it == forced.levels.end() ? -2 : it->second;
}

namespace KyrOrxVersionningHooks {
void Force(const char* name, int level) {
  if (!name) return;
  ForcedLevels& forced = TheForcedLevels();
  std::lock_guard<std::mutex> guard(forced.lock);
  forced.levels[name] = level;
}

void Unforce(const char* name) {
  if (!name) return;
  ForcedLevels& forced = TheForcedLevels();
  std::lock_guard<std::mutex> guard(forced.lock);
  auto it = forced.levels.find(std::string_view(name));
  if (it != forced.levels.end()) forced.levels.erase(it);
}

void UnforceAll() {
  ForcedLevels& forced = TheForcedLevels();
  std::lock_guard<std::mutex> guard(forced.lock);
  forced.levels.clear();
}
}  // namespace KyrOrxVersionningHooks

void KyrSoftwareConfiguration::Dump(std::ostream& out) const {
  out << "SoftwareConfiguration level = " << level_ << "\n";
  for (const auto& [name, level] : ownLevels_) out << "  " << name << " = " << level << "\n";
}
