#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrTopOperator;

/// Static services of the test scenarios of the face-editing operators: load a model file,
/// check an operator's journal or a live body's patterns, compare bodies and journals, save a
/// result and print banners and verdicts. Every member writes its messages to the standard
/// output (or to the output it is given) and answers with a verdict. Never instantiated.
class KyrtfoNoxUtil {
 public:
  KyrtfoNoxUtil() = delete;

  /// " - " name " - Run Status : " then "OK" (status 0) or "KO", and three line ends.
  static void DisplayResult(const char* name, int status);
  /// A line end, a line of 93 "=", 28 blanks and `text`, a line end, a line of 93 "=".
  static void Prompt(const char* text);
  /// The model file `fileName` loaded into a new factory (the caller's), null when it cannot be
  /// loaded (the error is discarded). With `tag` 1 or more and `body` given, `*body` becomes the
  /// body of that tag in the factory (null when none).
  static KyrGeoFactory* LoadFactory(const char* fileName, int tag, KyrBody** body);
  /// Dumps `journal` and checks it for `op` on `factory` with the input body (copy mode when
  /// `kind` is not 0, no-copy mode otherwise) and the result body: 1 when the journal is good,
  /// 0 otherwise (and at once without journal or operator).
  static unsigned char JournalChecker(KyrTopOperator* op, KyrGeoFactory* factory, KyrBody* input,
                                      KyrBody* result, KyrOrxJournalList* journal, int kind);
  /// 1 when the patterns of the live body of `body` are consistent or cannot be verified (no
  /// body, no live body, an error discarded during the check), 0 otherwise.
  static unsigned char PatternChecker(KyrBody* body);
  /// Maps `second` onto `first` within the resolution of the second body's factory: 0 when
  /// they map, 1 otherwise.
  static int RunBodiesMapping(KyrBody* first, KyrBody* second);
  /// Maps the second journal onto the first, the bodies of `bodies` (may be null) declared as
  /// inputs, writing on `out`: 0 on success, 1 on failure (nothing written when an argument is
  /// missing).
  static int RunJournalsMapping(const KyrBody* first, const KyrOrxJournalList* firstJournal,
                                const KyrBody* second, const KyrOrxJournalList* secondJournal,
                                KyrOrxOutput& out, KyrListPtrKyrBody* bodies);
  /// Saves the factory of `body` into `fileName` between banners: 0 on success, 1 without body,
  /// factory or when the file cannot be written.
  static int SaveResult(const char* fileName, KyrBody* body);
};
