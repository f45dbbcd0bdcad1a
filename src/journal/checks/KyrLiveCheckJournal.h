#pragma once

#include <iosfwd>

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrUnicodeString;

/// Judges the journal of an operation on live bodies, whose items report cell manifolds: every
/// cell manifold of the live result body must come from the journal (created, new, deleted) or
/// be one of the input bodies' cell manifolds; every reported object must be a cell manifold;
/// the origins of modifications must be cell manifolds of the inputs. Writes a verdict report
/// and a detailed report (plain text or HTML) to the streams given, each optional, and three
/// progress lines to the standard output (std::cout). Only the tracing of the result decides
/// the verdict. Nothing here creates one; callers outside the library do.
class KyrLiveCheckJournal {
 public:
  /// A checker of `journal` (not owned) against the live `result` body, with no input body.
  /// `featureName` null reads "Unknown Feature"; `summary` 1 lists the three checks in the
  /// verdict report; `html` writes both reports in HTML.
  KyrLiveCheckJournal(KyrOrxJournalList* journal, KyrBody* result,
                      const KyrUnicodeString* featureName, std::ostream* verdict,
                      std::ostream* detail, unsigned char summary, unsigned char html);
  KyrLiveCheckJournal(const KyrLiveCheckJournal& other) = default;
  KyrLiveCheckJournal& operator=(const KyrLiveCheckJournal& other) = default;
  /// Forgets the pointers and the input bodies.
  virtual ~KyrLiveCheckJournal();

  /// Adds a body whose cell manifolds may be reused or modified (duplicates kept). Answers 1
  /// for a null body, 0 otherwise.
  int AddInputBody(KyrBody* body);

  /// Judges the journal: 0 when it complies, 1 when it does not or cannot be judged (no
  /// journal or result body, a journal that cannot be duplicated, a null item, creation or
  /// deletion list, or any keep item). The judgement works on a duplicate; the journal given
  /// is only compacted, when the verdict report lists it. Never throws for a bad journal.
  int Check();

 private:
  KyrOrxJournalList* journal_;
  unsigned char summary_;
  const KyrUnicodeString* featureName_;
  std::ostream* detail_;
  std::ostream* verdict_;
  KyrBody* result_;
  KyrListPtrKyrBody inputs_;
  unsigned char html_;
};
