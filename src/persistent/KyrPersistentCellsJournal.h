#pragma once

#include <mutex>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibTraceObject.h"

class KyrAutoBaseThreadContext;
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
  KyrPersistentCellsJournalItem* SearchForParentItem(KyrPersistentCellsJournalItem& item);
  void Trace(const char* text, int critical);
  int Level(const char* name) const;
  /// Deletes `item` at its slot (nothing when it is not in the list).
  void DeleteItemOf(KyrPersistentCellsJournalItem* item);
  void RemoveNullSlots();
  void CleanUpWholeItems(const KyrListPtrKyrPersistentCell& cells);
  void CleanUpBridging(KyrPersistentCell* cell);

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
