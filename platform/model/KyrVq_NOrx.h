#pragma once

#include <string>

#include "KyrListTypes.h"

class KyrIOrxObject;

/// The model-dump facility: debug switches by name, and the saving of objects into model dump
/// files while a switch is on, so that the topology an algorithm failed on can be read back as a
/// model stream and replayed.
///
/// Setting: the environment variable "KyrVq_NOrx", read once per process (through KyrReadOnce;
/// KyrReadOnceHooks::ForgetAll makes it read again). Its value is a list of items separated by
/// commas, spaces around an item ignored, for instance
///   KyrVq_NOrx=1,home=/tmp/dumps,all,keep=BadIntersectionSkin
/// with the items:
///   "1"          the facility is on ("0" turns it off; the last of the two wins);
///   "home=DIR"   the dump directory (the last one wins); it must exist: the facility never
///                makes directories;
///   "keep=NAME"  the switch NAME is on (one item per switch, as many as needed);
///   "all"        every switch is on, unless keep items are given: then only those are on.
/// Other items are ignored. The facility is off (every switch off) when the variable is unset,
/// when it holds no "1", and when it gives no dump directory (or an empty one).
///
/// Dump files: "<dump directory>/<stem>.NOrx", the stem being the name given to the save, or
/// the switch name when that is empty. A file holds one model stream (the platform's object
/// stream at the saved-part stream level, KyrOrxStreamVersionOfKyrPartSaved) whose roots are the
/// saved objects in the order given; KyrOrxStream::LoadFile and ReadObjects read it back. A
/// stem holding a path separator ("/" or "\") or "..", or empty, is refused: nothing is written
/// outside the dump directory. A file is written whole under a temporary name of the directory
/// and then renamed over the dump name, so an existing dump of the same name is replaced (never
/// written through a link) and no half-written dump is left behind.
///
/// Failures of a save (facility switched off since, refused name, objects that cannot be
/// streamed, a directory that is missing or not writable, an error of an object's writer) are
/// written as one line "KyrVq_NOrx: <stem>: <reason>" to the trace output
/// (KyrOrxOutput::GetOut()) and answered as a code: a save never throws into the algorithm that
/// asked for it. Only the "operation not provided" error of a member not built yet goes on.
class KyrVq_NOrx {
 public:
  /// Answers of the saves.
  static constexpr int kSaved = 0;
  /// The facility is off now (the setting was read again since the handle was given).
  static constexpr int kFacilityOff = 1;
  /// The file stem is empty or holds a path separator or "..".
  static constexpr int kUnsafeName = 2;
  /// There was no object to save (every entry null).
  static constexpr int kNothingToSave = 3;
  /// An object cannot be streamed (no implementation, not streamable at the level, a stream
  /// error or an error of its writer).
  static constexpr int kNotStreamable = 4;
  /// The file could not be written in the dump directory.
  static constexpr int kWriteFailed = 5;

  /// The dump handle of the debug switch `name`, or null when that switch is off (see the
  /// setting above; a null or empty name is off). `secondName` is the family of the switch (a
  /// module, a domain, a record name: callers pass "" or the name of their library) and `mode`
  /// the caller's query mode (0); neither changes the answer. A handle stays valid for the life
  /// of the process, and one switch always answers the same handle.
  static KyrVq_NOrx* GetDebug(const char* name, const char* secondName = "", int mode = 0);

  /// The record directory of the facility: its dump directory ("home=DIR") while the facility
  /// is on, empty when it is off.
  static std::string GetRecordDirectory();

  /// The switch name of the handle.
  const char* GetName() const { return name_.c_str(); }

  /// Saves `first` and then `second` (either may be null: null objects are left out) into the
  /// dump file of `name` (see Dump files; null or "" names the file after the switch). `mode` is
  /// the caller's save mode (1); every mode writes the same file. Answers kSaved or a failure
  /// code, reported as said above.
  int Save(KyrIOrxObject* first, KyrIOrxObject* second = nullptr, const char* name = "",
           int mode = 1);
  /// Saves the objects of `objects` (null entries left out), in list order, like Save.
  int SaveObjects(const KyrListPtrKyrIOrxObject& objects, const char* name = "", int mode = 1);
  /// Saves `federator`, the object the dump is about or the context of the others (the first
  /// root of the file; null leaves it out), followed by the objects of `objects`, like Save.
  int SaveFederator(const KyrListPtrKyrIOrxObject& objects, KyrIOrxObject* federator,
                    const char* name = "", int mode = 1);

  KyrVq_NOrx(const KyrVq_NOrx&) = delete;
  KyrVq_NOrx& operator=(const KyrVq_NOrx&) = delete;

 private:
  explicit KyrVq_NOrx(const char* name) : name_(name) {}
  int SaveRoots(const KyrListPtrKyrIOrxObject& roots, const char* name);

  std::string name_;
};
