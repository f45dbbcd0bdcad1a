#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrOrxOutput;

/// Maps the journal of a result body onto the journal of a reference body, to tell whether a
/// replayed operator reported the same history as the recorded one. It lives with the library
/// because it is built on the bodies mapping (KyrBodiesMapping, itself built on the topology
/// comparison).
///
/// Objects correspond when they are the same object (the input bodies and their cells are shared
/// by the reference and the run), when they are the two bodies, or when the bodies mapping pairs
/// the reference cell with the result cell. Two journal items correspond when they have the
/// same type and their first objects and their last objects correspond one to one. Every active
/// item of the reference takes the first free item of the result that corresponds to it; the
/// items left free on either side are the differences, each written to the output as
/// "<** Journal item not mapped : " followed by "reference" or "result", the item type and the
/// numbers of first and last objects.
class KyrJournalsMapping {
 public:
  /// A mapping of `resultJournal` of `result` onto `referenceJournal` of `reference` (none
  /// owned; each may be null), writing its differences to `out`.
  KyrJournalsMapping(KyrBody* reference, KyrOrxJournalList* referenceJournal, KyrBody* result,
                     KyrOrxJournalList* resultJournal, KyrOrxOutput& out);
  /// The tolerance of the bodies mapping of the two bodies (0: the factory resolution).
  void SetTolerance(double tolerance) { tolerance_ = tolerance; }
  /// Declares `body` an input of the operator (null is ignored). Input bodies are shared by the
  /// reference and the run: their objects correspond only to themselves.
  void AddInputBody(KyrBody* body);
  /// Maps the journals. Answers 0 when every item corresponds, else the number of items left
  /// without partner (both sides); -1 when a journal is missing. Errors of the comparison go on.
  int Run();

 private:
  KyrBody* reference_;
  KyrOrxJournalList* referenceJournal_;
  KyrBody* result_;
  KyrOrxJournalList* resultJournal_;
  KyrOrxOutput& out_;
  double tolerance_ = 0.0;
  KyrListPtrKyrBody inputs_;
};
