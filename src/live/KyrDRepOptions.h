#pragma once

#include <cstddef>

class KyrOrxNewMetaBloc;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;

/// The settings under which the declarative representation of a live body was built: the
/// software level of the modeler that built it, the modeler it originates from, the
/// declarative application and the industry of the declarative context (-1: none). A live body
/// owns at most one. The numbers are stored and compared; their names belong to the
/// declarative behaviour.
///
/// Errors: reading a record of another version than 1, and the outdated test of a behaviour
/// that is no KyrDRepBehavior, raise the invalid-internal-data error.
class KyrDRepOptions {
 public:
  /// Options are allocated from the pool "KyrDRepOptions" of the topology pool; null when the
  /// pool has no memory.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  /// Options from the four values, stored unchanged.
  KyrDRepOptions(short level, int originModeler, int application, int industry);
  /// The options made for reading a stream: level 0, origin modeler 0, application 0,
  /// industry -1.
  KyrDRepOptions();
  KyrDRepOptions(const KyrDRepOptions& other) = default;
  KyrDRepOptions& operator=(const KyrDRepOptions& other) = default;
  virtual ~KyrDRepOptions();

  short GetOrxSoftWareLevel() const { return level_; }
  int GetDeclarativeOriginModeler() const { return originModeler_; }
  int GetDeclarativeApplication() const { return application_; }
  int GetDeclarativeContextIndustry() const { return industry_; }

  /// Why options are outdated: 0 up to date, 1 no options or no behaviour, 2 another
  /// application, 3 another industry, 4 another origin modeler.
  enum Outdated_Reason : int {};
  /// Whether `behaviour` differs from the options (application, industry, origin modeler, in
  /// that order; the level is not compared). A behaviour of another implementation than the
  /// library's, once the application matched, raises the invalid-internal-data error; without
  /// behaviour the reason is 1 and the answer false.
  bool IsOutdated(KyrPGMDRepBehavior* behaviour, KyrSoftwareConfiguration* configuration,
                  Outdated_Reason& reason) const;
  /// The number of settings that differ from `behaviour` (0 to 3); the industry is compared only
  /// for a behaviour of the library's implementation.
  int CheckResult(KyrPGMDRepBehavior* behaviour, KyrSoftwareConfiguration* configuration) const;
  /// The record: shorts "version" 1, "OrxLevel", "DeclarativeOriginModeler",
  /// "DeclarativeApplication", "DecalarativeIndustry" (the low 16 bits of each setting).
  void Stream(KyrOrxStream& stream) const;
  /// Reads the record; the settings are read back sign-extended. A "version" other than 1
  /// raises the invalid-internal-data error, with nothing more read.
  void UnStream(KyrOrxStream& stream);
  /// The boolean "exist" (options given), then their record when they are.
  static void Stream(KyrOrxStream& stream, const KyrDRepOptions* options);
  /// Reads what the static Stream wrote: null when no options were written or none can be
  /// allocated, else new options owned by the caller.
  static KyrDRepOptions* UnStreamAndCreate(KyrOrxStream& stream);

  /// "--- DRepOptions ---" and the four settings by name, one per line (the names come from
  /// the declarative behaviour).
  void Dump(KyrOrxOutput& out) const;
  /// "--- DRepOptions = NULL ---" and a new line for null options, else their dump.
  static void Dump(KyrOrxOutput& out, const KyrDRepOptions* options);

 private:
  short level_ = 0;
  int originModeler_ = 0;
  int application_ = 0;
  int industry_ = -1;
};
