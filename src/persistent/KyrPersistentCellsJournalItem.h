#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrAutoBaseThreadContext;
class KyrCellHashTable;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellsJournal;
class KyrSoftwareConfiguration;

/// One order of the journal of persistent cells: these parent persistent cells gave these child
/// persistent cells, by creation (21), modification (23) or subdivision (24), with an optional
/// information number. The item is one of the starting items of each parent and one of the
/// ending items of each child while it lives. Owned by its journal.
class KyrPersistentCellsJournalItem : public KyrTopRibTraceObject {
 public:
  static constexpr int kCreation = 21;
  static constexpr int kModification = 23;
  static constexpr int kSubdivision = 24;

  /// A Creation of `children` from `parents` (both copied), linked to them. A null parent or
  /// child raises the invalid-internal-data error (the links made before stay).
  KyrPersistentCellsJournalItem(KyrSoftwareConfiguration* configuration,
                                const KyrAutoBaseThreadContext* context,
                                const KyrListPtrKyrPersistentCell& parents,
                                const KyrListPtrKyrPersistentCell& children);
  KyrPersistentCellsJournalItem(const KyrPersistentCellsJournalItem&) = delete;
  KyrPersistentCellsJournalItem& operator=(const KyrPersistentCellsJournalItem&) = delete;
  /// Unhooks the item from its parents and children.
  ~KyrPersistentCellsJournalItem() override;
  /// "KyrPersistentCellsJournalItem".
  const char* GetClassNameW() const override;

  const KyrListPtrKyrPersistentCell& GetParents() const { return parents_; }
  const KyrListPtrKyrPersistentCell& GetChildren() const { return children_; }
  int GetType() const { return type_; }
  void SetType(int type) { type_ = type; }
  void SetModification() { type_ = kModification; }
  void SetSubdivision() { type_ = kSubdivision; }
  bool HasInfo() const { return hasInfo_ != 0; }
  int GetInfo() const { return info_; }
  void SetInfo(int info) {
    hasInfo_ = 1;
    info_ = info;
  }
  KyrPersistentCellsJournalItem* GetParentItem() const { return parentItem_; }
  void SetParentItem(KyrPersistentCellsJournalItem* item) { parentItem_ = item; }

  /// Appends each cell of `parents` that is not a parent yet (a null one raises the
  /// invalid-internal-data error).
  void AddParents(const KyrListPtrKyrPersistentCell& parents);
  /// Unlinks `parent` and removes its first occurrence from the parents.
  void RemoveParent(KyrPersistentCell* parent);
  /// Unlinks `child` and removes its first occurrence from the children.
  void RemoveChild(KyrPersistentCell* child);
  /// The item reached through at most ten parent-item links (this one without parent item).
  const KyrPersistentCellsJournalItem& GetRootItem() const;
  /// The older orders of the item in `journal` (first objects in the inputs, filtered by the
  /// tables of edges and vertices); 0, or 0x80004005 without journal or output.
  int FillOrxJournalOrders(KyrOrxJournalList* journal, KyrListPtrKyrPersistentBody& inputs,
                           KyrPersistentBody* output,
                           const KyrListPtrOf<KyrCellHashTable>& inputTables);
  /// The newer creation orders of the item: its children's output cells among `outputExpected`
  /// from the input cells of its parents among `inputExpected` (one list per input).
  void FillOrxJournalCreationOrders(KyrOrxJournalList* journal,
                                    KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
                                    KyrPersistentCellsJournal* cellsJournal,
                                    const KyrListPtrListPOfKyrCell& inputExpected,
                                    const KyrListPtrKyrCell& outputExpected);
  /// The older creation orders of the item from `input`: output cells that stand in for parents
  /// missing from the input go to `borrowed`, output edges bordering two faces to `deletions`.
  void FillOrxJournalOldCreationOrders(KyrOrxJournalList* journal, KyrPersistentBody* input,
                                       KyrPersistentBody* output,
                                       KyrPersistentCellsJournal* cellsJournal,
                                       KyrListPtrKyrCell& deletions, KyrListPtrKyrCell& borrowed);
  /// "PCJournalItem#" tag " : {" parents "} ----> {" children "}", the parent item when there
  /// is one, and a line end, on the trace output.
  void Dump() const;

  KYR_DECLARE_POOL();

 private:
  KyrListPtrKyrPersistentCell parents_;
  KyrListPtrKyrPersistentCell children_;
  int type_ = kCreation;
  unsigned char hasInfo_ = 0;
  int info_ = 0;
  KyrPersistentCellsJournalItem* parentItem_ = nullptr;
  KyrSoftwareConfiguration* configuration_;
  const KyrAutoBaseThreadContext* context_;
};
