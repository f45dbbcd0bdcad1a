#pragma once

#include <mutex>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTFOHashTable.h"
#include "KyrTopRibObject.h"

class KyrAutoBaseThreadContext;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellFactory;
class KyrPersistentCellsJournalItem;
class KyrSoftwareConfiguration;

/// The history of persistent cells: orders "these parents gave these children" by creation,
/// modification or subdivision, kept in order of reporting and, in step, on the persistent
/// cells as their starting and ending items. One per infrastructure. The only lock guards the
/// append of a new order.
///
/// Broken persistent-cell data raises the invalid-internal-data error; null slots met by
/// queries and dumps are null reports and are skipped.
class KyrPersistentCellsJournal : public KyrTopRibTraceObject {
 public:
  KyrPersistentCellsJournal(KyrPersistentCellFactory& factory,
                            KyrSoftwareConfiguration& configuration,
                            const KyrAutoBaseThreadContext& context);
  KyrPersistentCellsJournal(KyrPersistentCellFactory& factory,
                            KyrSoftwareConfiguration& configuration,
                            const KyrAutoBaseThreadContext& context,
                            unsigned char tolerateFaceIncoherency);
  KyrPersistentCellsJournal(const KyrPersistentCellsJournal&) = delete;
  KyrPersistentCellsJournal& operator=(const KyrPersistentCellsJournal&) = delete;
  /// Deletes every item (each unhooks itself from its cells) and the user lists.
  ~KyrPersistentCellsJournal() override;
  /// "KyrPersistentCellsJournal".
  const char* GetClassNameW() const override;

  // Reports.
  /// A Creation of `child` from `parents` (none: created from nothing).
  void ReportCreation(KyrListPtrKyrPersistentCell& parents, KyrPersistentCell* child,
                      const int* info);
  void ReportModification(KyrPersistentCell* parent, KyrPersistentCell* child, const int* info);
  void ReportModification(KyrListPtrKyrPersistentCell parents, KyrPersistentCell* child,
                          const int* info);
  void ReportCreationFromOrxJournal(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells,
                                    const int* info, int request, unsigned char sameDimensionOnly,
                                    unsigned char allowSelfParent, KyrPersistentBody* body);
  void ReportModificationFromOrxJournal(KyrOrxJournalList* journal, KyrListPtrKyrCell& cells,
                                        const int* info, int request, unsigned char useTrackedInfo);
  void ReportCreationAndModificationFromOrxJournal(KyrOrxJournalList* journal,
                                                   KyrListPtrKyrCell& cells);

  // History edits.
  /// Deletes the item at `position` (1-based; other positions do nothing), leaving a null slot
  /// until the next clean-up; the items continuing it take its parent item.
  void DeleteItem(int position);
  /// Removes `cells` from the history, bridging it around them.
  void CleanUpPersistentCells(KyrListPtrKyrPersistentCell& cells);
  /// Removes `parents` from the non-creation orders that end in `cell`.
  void RemoveParentsByModification(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell parents);

  /// The cells created from nothing and everything made only from them (cached until
  /// ResetOrphanCreatedCells).
  void GetAllOrphanCreatedCells(KyrListPtrKyrPersistentCell& out);
  void ResetOrphanCreatedCells();

  void SetListOfUserCreatedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges);
  void SetListOfUserCreatedPersistentVertices(const KyrListPtrKyrPersistentVertex& vertices);
  void GetListOfUserCreatedPersistentEdges(KyrListPtrKyrPersistentEdge& out) const;
  void GetListOfUserCreatedPersistentVertices(KyrListPtrKyrPersistentVertex& out) const;
  /// The user edges followed by the user vertices.
  void GetListOfUserCreatedPersistentCells(KyrListPtrKyrPersistentCell& out) const;

  /// Every item, then every persistent cell they name, on the trace output.
  void Dump();

  // Queries over the history (they change nothing).
  /// The parents of `cell` by its ending items (only creations, only modifications when asked),
  /// duplicates removed; `hasInfo`/`info` from the last item with information. At the
  /// "NewFillJournal" newer level the ancestry is followed up, stopping at cells that already
  /// show in one of `inputBodies` when given; `visited` are not gone through again.
  void GetCellParents(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& parents,
                      unsigned char& hasInfo, int& info, unsigned char onlyCreation,
                      unsigned char onlyModification, KyrListPtrKyrPersistentBody* inputBodies,
                      const KyrListPtrKyrPersistentCell* visited) const;
  /// The cells created from `cell` (with the items' information `infoFilter`; the smallest
  /// integer takes every item), through its modifications at the "ImprovePCellsJournal" newer
  /// level; `exclusive` keeps only the orders all of whose parents come from the cell.
  void GetCreatedCells(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out,
                       KyrListPtrKyrPersistentBody& inputBodies, int infoFilter,
                       unsigned char exclusive, KyrListPtrKyrPersistentCell* visited);
  void GetCreatedCells(KyrPersistentCell* cell, KyrTFOHashTable<KyrPersistentCell>& out,
                       KyrListPtrKyrPersistentBody& inputBodies, int infoFilter,
                       unsigned char exclusive, KyrTFOHashTable<KyrPersistentCell>* visited);
  /// The cells modified from `cells`, transitively through modification orders only.
  void GetModifiedCells(const KyrListPtrKyrPersistentCell& cells,
                        KyrListPtrKyrPersistentCell& out) const;
  void GetModifiedCells(const KyrTFOHashTable<KyrPersistentCell>& cells,
                        KyrTFOHashTable<KyrPersistentCell>& out) const;
  /// The same over tables of persistent cells, by full passes over the item list.
  void GetModifiedCellHashTab(const KyrOrxHashTable& cells, KyrOrxHashTable& out) const;
  /// The cells that `cells` were modified from, transitively, of the kinds of the children.
  void GetPreviousModifiedCells(const KyrListPtrKyrPersistentCell& cells,
                                KyrListPtrKyrPersistentCell& out) const;
  void GetPreviousModifiedCells(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                KyrTFOHashTable<KyrPersistentCell>& out) const;
  /// The cells made only from `cells` and from cells so made (creations left out when asked).
  void GetExclusiveChildrenCells(const KyrListPtrKyrPersistentCell& cells,
                                 KyrListPtrKyrPersistentCell& out,
                                 unsigned char withoutCreations) const;
  /// The children of every item (only of the items with parents when asked).
  void GetAllCreatedCells(KyrListPtrKyrPersistentCell& out, unsigned char onlyWithParents);
  /// The children of every modification item.
  void GetAllModifiedCells(KyrListPtrKyrPersistentCell& out);

  // Writing a modeler journal from the history.
  /// Deletions, modifications and subdivisions from the views of every persistent cell of the
  /// inputs in the inputs and the output, then the orders of the items; 0, or 0x80004005 without
  /// journal or output.
  int FillOrxJournal(KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs,
                     KyrPersistentBody* output);
  /// The filling for one input persistent body.
  void FillOrxJournal(KyrOrxJournalList* journal, KyrPersistentBody* input,
                      KyrPersistentBody* output, unsigned char newFill, unsigned char keep,
                      unsigned char facesOnly, KyrListPtrKyrCell* inputExpected,
                      KyrListPtrKyrCell* outputExpected);
  /// The creation orders of every item, then a creation from nothing for each expected output
  /// cell that nothing reported; empties the orphan cache.
  void FillOrxJournalCreationOrders(KyrOrxJournalList* journal,
                                    KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
                                    KyrListPtrListPOfKyrCell* perInputExpected,
                                    KyrListPtrKyrCell* outputExpected);

  /// The item slots in order of reporting (null for a deleted item until the clean-up).
  const KyrListPtrKyrPersistentCellsJournalItem& GetItems() const { return items_; }
  unsigned char GetTolerateFaceIncoherency() const { return tolerateFaceIncoherency_; }
  KyrPersistentCellFactory& GetFactory() const { return *factory_; }

  KYR_DECLARE_POOL();

 private:
  void ReportChange(const KyrListPtrKyrPersistentCell& parents, int type,
                    const KyrListPtrKyrPersistentCell& children, const int* info);
  void ReportChange(const KyrListPtrKyrPersistentCell& parents, int type, KyrPersistentCell* child,
                    const int* info);
  /// One order of `type` per persistent cell of each output cell, from the persistent cells of
  /// the cell's first objects in `journal`.
  void ReportChangeFromOrxJournal(KyrOrxJournalList* journal, int type, KyrListPtrKyrCell& cells,
                                  const int* info, int request, unsigned char sameDimensionOnly,
                                  unsigned char allowSelfParent, unsigned char useTrackedInfo,
                                  KyrPersistentBody* body);
  KyrPersistentCellsJournalItem* SearchForParentItem(KyrPersistentCellsJournalItem& item);
  void Trace(const char* text, int critical);
  int Level(const char* name) const;
  /// Deletes `item` at its slot (nothing when it is not in the list).
  void DeleteItemOf(KyrPersistentCellsJournalItem* item);
  void RemoveNullSlots();
  void CleanUpWholeItems(const KyrListPtrKyrPersistentCell& cells);
  void CleanUpBridging(KyrPersistentCell* cell);
  friend class KyrPersistentCellsJournalItem;
  void FinishOldCreationOrders(KyrOrxJournalList& journal, const KyrListPtrKyrCell& deletions,
                               const KyrListPtrKyrCell& borrowed);
  bool IsFirstModificationShown(const KyrPersistentCellsJournalItem& item, KyrPersistentCell* cell,
                                KyrPersistentBody* body) const;
  /// Whether the modified cells of `cell` have some cell in `body`.
  unsigned char IsThereModificationOrderOnThisCell(KyrPersistentCell* cell,
                                                   KyrPersistentBody* body);
  /// Drops the cells that already show among the expected cells of one of `inputBodies`.
  void FilterPersistentCellsWithRepresentationInInputBodies(
      KyrListPtrKyrPersistentCell& cells, const KyrListPtrKyrPersistentBody& inputBodies) const;
  void FilterPersistentCellsWithRepresentationInInputBodies(
      const KyrListPtrKyrPersistentCell& cells, const KyrListPtrKyrPersistentBody& inputBodies,
      KyrTFOHashTable<KyrPersistentCell>& out) const;

  KyrListPtrKyrPersistentCellsJournalItem items_;
  std::mutex mutex_;
  KyrSoftwareConfiguration* configuration_;
  const KyrAutoBaseThreadContext* context_;
  unsigned char tolerateFaceIncoherency_ = 1;
  KyrPersistentCellFactory* factory_;
  KyrListPtrKyrPersistentEdge* userEdges_ = nullptr;
  KyrListPtrKyrPersistentVertex* userVertices_ = nullptr;
  KyrListPtrKyrPersistentCell orphanCreatedCells_;
  unsigned char orphanCreatedCellsComputed_ = 0;
};
