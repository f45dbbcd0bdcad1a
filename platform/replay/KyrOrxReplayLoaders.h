#pragma once

#include <string>
#include <utility>
#include <vector>

class KyrOrxOperator;
class KyrOrxStream;

/// A replay loader: rebuilds an operator from its record in `stream` (positioned at the start
/// of the operator's record) and answers it with one reference held by the caller, or null when
/// the record cannot be loaded. The objects it reads belong to the record's factory.
using KyrOrxReplayLoader = KyrOrxOperator* (*)(KyrOrxStream& stream);

/// The loader of a geometric operator's record, exported under its plain name: it also receives
/// the run-time level and the stream version that the record's header block gives (the loader
/// checks them), and answers as a replay loader does.
using KyrOrxGeoReplayLoader = KyrOrxOperator* (*)(KyrOrxStream* stream, int level, int version);

/// The loader lookup of the replay: a library registers each of its loaders at start-up in the
/// in-process function registry under its library name and the plain name "KyrLoad" followed by
/// the operator identifier; the replay finds it there. Nothing is ever loaded by library name.
///
/// The function registry holds untyped pointers, and other entry points of a library may bear a
/// "KyrLoad" name with another signature. Find therefore answers only a function that was
/// registered through Register, so that a record naming such an entry point cannot make the
/// replay call it with the wrong arguments.
class KyrOrxReplayLoaders {
 public:
  /// The prefix of every loader name, "KyrLoad".
  static constexpr const char* kPrefix = "KyrLoad";

  /// The plain name of the loader of `identifier`: "KyrLoad" + identifier ("" for null).
  static std::string LoaderName(const char* identifier);
  /// Registers `loader` as the loader of `identifier` in `library` (replacing a former one; a
  /// null `loader` removes it). Null or empty names register nothing.
  static void Register(const char* library, const char* identifier, KyrOrxReplayLoader loader);
  /// The loader of `identifier` in `library`; null when none was registered through Register
  /// (also for null or empty names).
  static KyrOrxReplayLoader Find(const char* library, const char* identifier);
  /// Registers `loader` as the loader of the geometric operator `identifier` in `library`, under
  /// the same plain name (a null `loader` removes it). Null or empty names register nothing.
  static void RegisterGeometric(const char* library, const char* identifier,
                                KyrOrxGeoReplayLoader loader);
  /// The geometric loader of `identifier` in `library`; null when none was registered through
  /// RegisterGeometric.
  static KyrOrxGeoReplayLoader FindGeometric(const char* library, const char* identifier);
  /// The (library, identifier) pairs that have a loader registered now, ordered by library
  /// then identifier.
  static std::vector<std::pair<std::string, std::string>> Registered();
};
