#pragma once

#include "KyrListTypes.h"
#include "KyrOrxJournal.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrLiveBody;
class KyrPersistentCellInfra;
class KyrIOrxObject;
class KyrOrxJournalList;
class KyrCellHashTable;
class KyrSoftwareConfiguration;
class KyrVertex;
class KyrtfoPersistentContext;

/// Read-only queries over an operator journal: which cells or cell manifolds were created,
/// modified, absorbed or deleted from which, the first and last objects through the journal,
/// counts of items by type and dimension, and whether two faces are geometrically the same.
///
/// Every walk sorts the journal (Tass), then visits its top entries in order; entries that are
/// not items (nested lists) are passed over. The objects of a journal are cells of bodies or
/// cell manifolds of live bodies; the cells of an object are the cells a cell manifold lists,
/// or the object itself. A null journal gives the empty answer unless said otherwise. Item
/// types are those of KyrOrxJournal::Type; modification-like means Modification, Subdivision
/// or Absorption. Never instantiated.
class KyrtfoJournalUtil {
 public:
  KyrtfoJournalUtil() = delete;

  // Collecting.
  /// Empties `out`, then appends the before objects of every item.
  static void FindAllFirstGeometry(KyrOrxJournalList* journal, KyrListPtrKyrIOrxObject& out);
  /// Empties `out`, then appends the after objects of every item.
  static void FindAllLastGeometry(KyrOrxJournalList* journal, KyrListPtrKyrIOrxObject& out);
  /// Empties `out`, then appends the before objects of every modification-like item.
  static void FindFirstGeometryFromModification(KyrOrxJournalList* journal,
                                                KyrListPtrKyrIOrxObject& out);
  /// Empties `out`, then appends the before objects of every Deletion item; a null journal
  /// throws the invalid-internal-data error.
  static void FindAllDeletedGeometries(KyrOrxJournalList* journal, KyrListPtrKyrIOrxObject& out);
  /// Empties `out`, then appends the after faces of every item with more than one face among
  /// its before objects.
  static void FindFacesWithSeveralAncestors(KyrOrxJournalList* journal, KyrListPtrKyrFace& out);
  /// Appends, if absent, the cells of the before objects of Deletion items.
  static void OriginalCellListFromDeletion(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells);
  /// The same for modification-like items.
  static void OriginalCellListFromModification(KyrOrxJournalList* journal,
                                               KyrListPtrKyrCell& cells);
  /// The same for Modification items only.
  static void OriginalCellListFromModificationOrderOnly(KyrOrxJournalList* journal,
                                                        KyrListPtrKyrCell& cells);
  /// Appends, if absent, the cells of the after objects of Creation items.
  static void ResultCellListFromCreation(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells);
  /// The same for Creation, Modification and Subdivision items, only cells of `dimension` when
  /// it is 0 to 3.
  static void ResultCellListFromCreationOrModification(KyrOrxJournalList* journal,
                                                       KyrListPtrKyrCell& cells, int dimension);
  /// Appends, if absent, the after faces (and the faces of after cell manifolds) of Absorption
  /// items, only items of info number at least `minimum` when given, and only items with a
  /// before face of `faces` when given.
  static void ResultFacesFromAbsorption(KyrOrxJournalList* journal, short* minimum,
                                        KyrListPtrKyrFace* faces, KyrListPtrKyrFace& out);
  /// The same for Creation items.
  static void ResultFacesFromCreation(KyrOrxJournalList* journal, short* minimum,
                                      KyrListPtrKyrFace* faces, KyrListPtrKyrFace& out);
  /// The same for Modification items.
  static void ResultFacesFromModification(KyrOrxJournalList* journal, short* minimum,
                                          KyrListPtrKyrFace* faces, KyrListPtrKyrFace& out);
  /// True when no item other than a Deletion has a before object; `out` receives the cell
  /// manifolds among the before objects of those that have, each once.
  static bool OnlyFromNothing(KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& out);
  /// The after cell manifolds of the items that `request` selects (1, 2: all but Deletion; 0,
  /// 3: modification-like; 4: Creation); an after object that is not a cell manifold empties
  /// the output.
  static void FindLastManifold(KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& out,
                               int request);
  /// Appends the platform's last objects of each first object with `request`; a null journal or
  /// a null first throws the invalid-internal-data error.
  static void FindLasts(KyrOrxJournalList* journal, const KyrListPtrKyrIOrxObject& firsts,
                        KyrListPtrKyrIOrxObject& out, int request);
  /// Appends the after objects of the items of `type` whose before objects are `firsts` (for
  /// Modification: which name exactly one of them); a null journal throws the same error.
  static void FindLasts(KyrOrxJournalList* journal, const KyrListPtrKyrIOrxObject& firsts,
                        KyrListPtrKyrIOrxObject& out, KyrOrxJournal::Type type);
  /// In a journal of cell manifolds, appends to `out` the before cells of the items producing
  /// each of `lasts`, then the last cells that no item produced.
  static void FindAllFirstGeometry(KyrOrxJournalList* journal, const KyrListPtrKyrCell& lasts,
                                   KyrListPtrKyrCell& out);
  /// Appends, each once, the before cells of the items that produce a cell of `lasts`.
  static void FindAllFirstGeometryFromLast(KyrOrxJournalList* journal,
                                           const KyrListPtrKyrCell& lasts, KyrListPtrKyrCell& out,
                                           int* number);
  /// Appends the after cells of every item (of info number `number` when given, or without
  /// record) naming a cell of `firsts`, then the firsts that no item turned into cells.
  static void FindAllLastGeometryFromFirst(KyrOrxJournalList* journal,
                                           const KyrListPtrKyrCell& firsts, KyrListPtrKyrCell& out,
                                           int* number);
  /// The same with faces.
  static void FindAllLastGeometryFromFirst(KyrOrxJournalList* journal,
                                           const KyrListPtrKyrFace& firsts, KyrListPtrKyrFace& out,
                                           int* number);
  /// The same with faces, each first taken by the first item that turns it into faces.
  static void FindAllLastGeometryFromFirst_Old(KyrOrxJournalList* journal,
                                               const KyrListPtrKyrFace& firsts,
                                               KyrListPtrKyrFace& out);
  /// Appends, if absent, the before cells of every item but Keep, checked for geometric
  /// equality with a single after face when `check` is set.
  static void OriginalCellListFromNoKeep(KyrtfoPersistentContext& context,
                                         KyrOrxJournalList* journal, KyrListPtrKyrCell& cells,
                                         unsigned char check, KyrListPtrKyrCell* notEqual);

  // Testing and counting.
  /// Number of entries of the journal, items or not.
  static int ComputeNbJournalItem(KyrOrxJournalList* journal);
  /// Number of items of `type`; with `dimension` other than -1 only those whose first after
  /// object has that dimension.
  static int ComputeNbJournalItemWithType(KyrOrxJournalList* journal, KyrOrxJournal::Type type,
                                          int dimension);
  /// `count` := the number of Absorption items.
  static void ComputeAbsorptionOrder(KyrOrxJournalList* journal, int& count);
  /// The creations from an object of the same dimension `dimension` (2 also for 3).
  static int ComputeCreationOrderFromSameDimension(KyrOrxJournalList* journal, int dimension);
  /// Creations of one cell of `dimension`, of those with a record, and their distinct numbers.
  static void ComputeCreationOrderOfDimension(KyrOrxJournalList* journal, int dimension,
                                              int& creations, int& withInfo, int& numbers);
  /// Creations of `dimension` (2 also for 3), modification-like items and deletions.
  static void ComputeCreationOrderVsModifyOrder(KyrOrxJournalList* journal, int dimension,
                                                int& creations, int& modifications,
                                                int& deletions);
  /// At least one creation and no modification-like item.
  static bool OnlyCreationOrder(KyrOrxJournalList* journal, int dimension);
  /// Whether the first item with objects names a cell manifold first.
  static bool IsACellManifoldJournal(KyrOrxJournalList* journal);
  /// The type of the only item naming `object`, when it names it after; 0 otherwise.
  static int GetTypeFromAfterObject(KyrIOrxObject* object, KyrOrxJournalList* journal);
  /// Whether an item turns `before` into `after` with the info `number` (-1: no record or a
  /// negative number; below -1: any, without looking).
  static bool RightOrder(KyrOrxJournalList* journal, KyrIOrxObject* before, KyrIOrxObject* after,
                         int number);
  /// Whether the two faces cover the same geometry with the same boundary.
  static bool AreGeometricalyEqual(KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
                                   KyrSoftwareConfiguration* configuration);
  /// Whether the points of the two vertices lie strictly closer than `tolerance`.
  static bool AreTwinVertices(KyrVertex* first, KyrVertex* second, double tolerance);

  // Editing, completion and conversion (KyrtfoJournalUtil_Edit.cpp). A member that removes
  // items takes the next entry before it removes the current one.
  /// Gives every Creation item a new record of `number`; nothing for a null journal.
  static void AddInfoToCreationItem(KyrOrxJournalList*& journal, int number);
  /// Copies `source` into the empty `target`, items of `type1` becoming `type2`; with
  /// `addDeletions` and `type2` Creation, the former before objects that no Modification or
  /// Subdivision follows are listed in one Deletion item.
  static void ChangeJournalType1ToType2(const KyrOrxJournalList* source, int type1, int type2,
                                        KyrOrxJournalList*& target, unsigned char addDeletions);
  /// Completes `journal` so that every cell of `inputs` gone from `result` is deleted and every
  /// new cell of `result` created (or kept, when a body of `staying` holds it).
  static void CompleteMinimalValidJournal(const KyrListPtrKyrBody& inputs,
                                          const KyrListPtrKyrBody& staying, KyrBody* result,
                                          KyrOrxJournalList& journal);
  /// The same from persistent bodies, through `infra`.
  static void CompleteMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs,
                                          const KyrListPtrKyrPersistentBody& staying,
                                          KyrPersistentCellInfra& infra, KyrBody* result,
                                          KyrOrxJournalList& journal);
  /// Copies `source` into `target` as a procedural journal: results keeping a source cell's
  /// geometry become Modifications, subdivisions of `faces` are split, other results of `faces`
  /// marked with records of number -2. 0, or 0x80004005 for a null source or target.
  static unsigned int ConvertToProceduralJournal(const KyrOrxJournalList* source,
                                                 const KyrListPtrKyrIOrxObject& faces,
                                                 KyrOrxJournalList*& target,
                                                 KyrSoftwareConfiguration* configuration);
  /// The older conversion: single results keeping a geometry become Modifications, the others
  /// Creations (with a Deletion of their sources for single results).
  static unsigned int ConvertToProceduralJournal_Old(const KyrOrxJournalList* source,
                                                     KyrOrxJournalList*& target);
  /// One Modification item from the object of `beforeTag` to that of `afterTag` in `journal`,
  /// made when null.
  static void CreateAndAddModificationJournalFromTag(unsigned int beforeTag, unsigned int afterTag,
                                                     KyrOrxJournalList*& journal,
                                                     KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration);
  /// Copies into `target` the items of `journal` restricted to the chosen live bodies.
  static void FilterCopyJournalForSpecificLiveBodies(const KyrListPtrKyrLiveBody& inputs,
                                                     const KyrListPtrKyrLiveBody& outputs,
                                                     KyrOrxJournalList& journal,
                                                     const KyrListPtrKyrLiveBody& chosenInputs,
                                                     const KyrListPtrKyrLiveBody& chosenOutputs,
                                                     KyrOrxJournalList& target);
  /// Copies into `target` the items from cell manifolds meeting `cells` or to fillet and
  /// chamfer ribbons.
  static void KeepOnlyOrderWithRibbons(KyrOrxJournalList* journal, const KyrListPtrKyrCell& cells,
                                       KyrLiveBody* body, KyrOrxJournalList*& target);
  /// Appends the before objects of Creation and Deletion items to `cells`; with a live body and
  /// mode 1, Creation items of ribbon faces are removed instead.
  static void RemoveCreationAndDeletionOrder(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells,
                                             KyrLiveBody* body, short mode);
  /// Removes every Creation item.
  static void RemoveCreationOrder(KyrOrxJournalList* journal);
  /// Removes every Deletion item.
  static void RemoveDeletionOrder(KyrOrxJournalList* journal);
  /// A new journal (the caller's) with the items of `journal`, records kept on Creation items
  /// only.
  static KyrOrxJournalList* RemoveModificationInfosFromJournal(
      KyrOrxJournalList*& journal, KyrSoftwareConfiguration* configuration);

 private:
  /// The completion proper from the input cells, the cells that may stay and the result cells.
  static void CompleteMinimalValidJournalMain(KyrCellHashTable& inputs, KyrCellHashTable& staying,
                                              const KyrListPtrKyrCell& outputs,
                                              KyrOrxJournalList& journal);
  /// Whether some cell of `list` has the geometry of the single cell of `single`.
  static bool ContainSameGeometry(const KyrListPtrKyrIOrxObject& list,
                                  const KyrListPtrKyrIOrxObject& single);
};
