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
/// The journals are compared by what they make of the operator's inputs: for each input body
/// declared (AddInputBody) and each of its cells, the objects that the journal traces it to at
/// the end of its chains (KyrOrxJournalList::FindLasts), and, for the objects made from nothing,
/// the last objects of the active items without first object. The objects of the reference side
/// are carried over to the result side first: the input bodies and their cells are shared by the
/// reference and the run and stand for themselves, the reference body stands for the result body,
/// and a cell of the reference body for its image in the bodies mapping of the two bodies. A
/// reference journal read from a record names the cells of the recorded result by the tags they
/// had in the recorded run; read back, those cells keep that tag as their persistent tag, so an
/// object that the reference journal names by such a tag stands for that cell of the reference
/// body. How the journal is shaped (nested journals, items repeated, inactive items) changes
/// nothing.
///
/// Each input whose two sets of objects differ, and the set of objects made from nothing when
/// it differs, is a difference, written to the output as "<** Journal mapping differs : " with
/// the input's tag (or "created"), then the numbers of objects on the reference side, on the
/// result side, and of those that only one side holds.
///
/// Without any input body declared, the journals are compared item by item: two items
/// correspond when they have the same type and their first objects and their last objects
/// correspond one to one (the objects carried over as above); every active item of the
/// reference takes the first free item of the result that corresponds to it; the items left
/// free on either side are the differences, each written to the output as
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
  /// Maps the journals. Answers 0 when they correspond, else the number of differences (see the
  /// class comment); -1 when a journal is missing. Errors of the comparison go on.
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
