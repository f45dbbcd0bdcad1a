#pragma once

#include "KyrListTypes.h"

class HashTableAssocTable;
class KyrBody;
class KyrGeoFactory;
class KyrIntersectionCurve;
class KyrMathInterval;
class KyrOrxJournalCompletion;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// Static entry points through which other libraries of the modeler reach engine procedures.
/// Each forwards its arguments unchanged to its target and answers what the target answers.
class KyrSubdPrivateExported {
 public:
  KyrSubdPrivateExported() = delete;

  /// Completes `journal` with the delete and keep items of the cells of the deletion bodies
  /// `firstBodies` and the keep bodies `secondBodies` against the result body `result` (null
  /// allowed): KyrVqCompleteJournalUsingBodies.
  static void CompleteJournalWithDeleteAndKeepItems(KyrOrxJournalList& journal,
                                                    KyrListPtrKyrBody& firstBodies,
                                                    KyrListPtrKyrBody& secondBodies,
                                                    KyrBody* result);
  /// A new empty journal completion of this library (owned by the caller): no bodies, journal
  /// or configuration, both flags 0, operation type 0.
  static KyrOrxJournalCompletion* CreateOrxJournalCompletion();
  /// Fills `table` with the cells to follow of every body of `bodies`, each linked from its
  /// body: KyrVqGetMultiCellsToFollow.
  static void GetMultiCellsToFollow(KyrListPtrKyrBody& bodies, HashTableAssocTable& table);
  /// Reduces the intersection curve `curve` on the `count` intervals `intervals`: a new list of
  /// the reduced curves (owned by the caller), or null: KyrSubdReduceIntCurve.
  static KyrListPtrOf<KyrIntersectionCurve>* ReduceIntCurve(
      KyrGeoFactory& factory, KyrSoftwareConfiguration& configuration,
      const KyrIntersectionCurve* curve, int count, KyrMathInterval* intervals);
  /// Splits `first` and `second` against each other with the split engine: answers the result
  /// body and sets `otherResult` (null first) to the other result, reporting into `journal`.
  static KyrBody* SplitTwoBodies(KyrGeoFactory& factory, KyrSoftwareConfiguration& configuration,
                                 KyrBody* first, KyrBody* second, KyrBody*& otherResult,
                                 KyrOrxJournalList* journal);
};
