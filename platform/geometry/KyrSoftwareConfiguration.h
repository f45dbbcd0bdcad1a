#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "KyrBaseUnknown.h"

/// The software configuration: it fixes which level of each algorithm applies. Code that has
/// an older and a newer behaviour asks GetOrxLevel with the behaviour's name and runs the newer
/// one when the answer is at least the behaviour's version-level constant
/// (KyrOrxVersionLevels.h), so that models made at an older level replay with the older
/// behaviour.
///
/// Levels: a configuration has a general level, the answer for every name that has no level of
/// its own. The default configuration's general level is kKyrOrxCurrentVersionLevel, above every
/// constant: every behaviour is the newest. A configuration made with an older level answers that
/// level instead. A per-name level (SetOrxLevel) overrides the general level for that name only;
/// the empty name is the name of the general level (a null name is read as the empty name). Valid
/// levels run from 0 up to, not including, kKyrOrxNeverReachedVersionLevel (32000).
///
/// Reference counted (one reference held by its maker); holders of a configuration keep a
/// reference on it while they hold it.
class KyrSoftwareConfiguration : public KyrBaseUnknown {
 public:
  /// A configuration at the level of this build (the newest behaviour of every algorithm).
  KyrSoftwareConfiguration();
  /// A configuration whose general level is `level`. A level outside [0, 32000) throws
  /// KyrInternalError.
  explicit KyrSoftwareConfiguration(int level);
  /// Destroyed by the last Release.
  ~KyrSoftwareConfiguration() override;

  /// The level of the behaviour named `name`: its own level when one was set, else the general
  /// level. A null name is the empty name.
  int GetOrxLevel(const char* name) const;
  /// The general level (the level of the empty name when no per-name level was set for it).
  int GetGeneralLevel() const { return level_; }
  /// Gives the behaviour `name` its own level (a null name is the empty name). A level outside
  /// [0, 32000) throws KyrInternalError and changes nothing.
  void SetOrxLevel(const char* name, int level);
  /// Removes the own level of `name`, which then answers the general level again.
  void ResetOrxLevel(const char* name);
  /// Whether `name` has a level of its own.
  bool HasOwnLevel(const char* name) const;

  /// The level of this build, kKyrOrxCurrentVersionLevel.
  static int GetCurrentLevel();

  /// Writes the configuration to `out`: "SoftwareConfiguration level = " and the general level,
  /// then one line "  " name " = " level for each own level, in name order; each line ends
  /// with "\n".
  void Dump(std::ostream& out) const;

 private:
  static void CheckLevel(int level);

  int level_;
  std::map<std::string, int, std::less<>> ownLevels_;
};

/// The forced level of the setting `name`: the level that the process forces for it, or -2 when
/// nothing is forced (then the caller uses the exported version-level constant of that name).
/// Callers read it once per process, under a thread-safe one-time initialisation. A null name
/// answers -2.
int Get_BOO_Versionning_OrxLevel(const char* name);

/// Test hooks of the forced levels (they are set by nothing else in this platform). Callers keep
/// what they read once, so a test forces a level before the first read of it (in a process of
/// its own when another test may already have read it).
namespace KyrOrxVersionningHooks {
/// Forces the level of the setting `name` (null is ignored).
void Force(const char* name, int level);
/// Removes the forced level of `name`.
void Unforce(const char* name);
/// Removes every forced level.
void UnforceAll();
}  // namespace KyrOrxVersionningHooks
