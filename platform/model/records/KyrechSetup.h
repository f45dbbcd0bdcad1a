#pragma once

#include <string>

#include "KyrechMeta.h"

class KyrechPlayBackSet;

/// The recording setup of the replay: the roles under which an operator's record keeps its
/// inputs and its result, and the process-wide recording state that decides how far a record is
/// decorated. Every setting is a plain static, set by whoever records (tests set them by hand)
/// and not guarded for threads.
class KyrechSetup {
 public:
  /// Roles of an operator's record: the inputs the operator works on a copy of, the inputs it
  /// consumes, the neutral inputs, the result body and the result's name. The object roles hold
  /// format 16; ResultName holds a sub-record (format 18) whose record name is the result's name,
  /// since a record keeps no text value of its own.
  static const KyrechMeta InputCopy;
  static const KyrechMeta InputNoCopy;
  static const KyrechMeta InputNeutral;
  static const KyrechMeta Output;
  static const KyrechMeta ResultName;

  /// When set, the records keep no outputs: the output decoration does nothing (off at load).
  static bool _MinimalWithoutOutputs;

  /// The playback set that a recording links its streamed results into; null (the default)
  /// when the recording keeps none. Not owned.
  static KyrechPlayBackSet* GetPlackBackForRecording();
  static void SetPlackBackForRecording(KyrechPlayBackSet* set);

  /// Whether the recording is synchronous (false at load): a synchronous recording links no
  /// streamed result.
  static bool IsSynchronous();
  static void SetSynchronous(bool synchronous);

  /// The counter of data names: incremented, then answered (0 at load, so the first answer is 1).
  static int IncrementNamesCounter();
  /// Sets the counter back to `value` (test hook).
  static void ResetNamesCounter(int value = 0);

  /// The name of the current applicative stack, empty when there is none (the default).
  static const std::string& GetApplicativeStackName();
  static void SetApplicativeStackName(const std::string& name);
};
