#pragma once

class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopCheckJournal;

/// What the replay extension asks of the library that holds a recorded operator, as one table
/// of functions per library: the library registers its table at start-up (Register) under its
/// library name, and the replay finds it by the library that the stream factory names for the
/// operator. The replay extension is part of the platform and cannot call the operator classes
/// of a library directly; this table is the way it reaches them. A null entry means that the
/// library does not offer the service: the replay then answers the failure given for it in
/// KyrExtOrxReplay.
struct KyrOrxReplayServices {
  /// Writes the input half of the record of `op` (its common section and its own fields);
  /// answers 0, or a failure status (sign bit of the 32-bit result) when the operator cannot be
  /// recorded.
  long (*writeInput)(KyrOrxOperator& op, KyrOrxStream& stream) = nullptr;
  /// Writes the output half of the record of `op` after its run; answers 0 or a failure status
  /// (sign bit of the 32-bit result).
  long (*writeOutput)(KyrOrxOperator& op, KyrOrxStream& stream) = nullptr;
  /// Reads the output half of a record (the recorded reference) into `op`; answers 0 or a
  /// failure status.
  long (*readOutput)(KyrOrxOperator& op, KyrOrxStream& stream) = nullptr;
  /// Checks the inputs before the run: 0 success, 1 weak failure, 2 failure.
  int (*checkInput)(KyrOrxOperator& op, KyrOrxOutput& out) = nullptr;
  /// Checks the outputs after the run: 0 success, 1 weak failure, 2 failure.
  int (*checkOutput)(KyrOrxOperator& op, KyrOrxOutput& out) = nullptr;
  /// Dumps the operator and its settings before the run.
  void (*dump)(KyrOrxOperator& op, KyrOrxOutput& out) = nullptr;
  /// Dumps what the run produced.
  void (*dumpResult)(KyrOrxOperator& op, KyrOrxOutput& out) = nullptr;
  /// Dumps the recorded reference.
  void (*dumpReference)(KyrOrxOperator& op, KyrOrxOutput& out) = nullptr;
  /// The recorded reference of `op` (null when the record has none).
  KyrTopCheckJournal* (*getReference)(KyrOrxOperator& op) = nullptr;
  /// Validates the new output against `reference`: answers true when they agree.
  bool (*validateOutput)(KyrOrxOperator& op, KyrTopCheckJournal* reference,
                         KyrOrxOutput& out) = nullptr;

  /// The name under which a library registers its table in the function registry,
  /// "KyrOrxReplayServices".
  static constexpr const char* kFunctionName = "KyrOrxReplayServices";
  /// Registers `services` (not copied: it must live until the process ends; null removes the
  /// table) as the table of `library`. A null or empty name registers nothing.
  static void Register(const char* library, const KyrOrxReplayServices* services);
  /// The table of `library`; null when none (or for a null name).
  static const KyrOrxReplayServices* Find(const char* library);
};
