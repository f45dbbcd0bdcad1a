#pragma once

#include "KyrCellFollower.h"
#include "KyrTFOHashTable.h"

class KyrAutoBaseThreadContext;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentCellFactory;
class KyrPersistentCellsJournal;

/// The cell follower of an operator run on persistent bodies: it answers from the views of the
/// persistent cells in the input and output persistent bodies (in one thread context) and from
/// the journal of persistent cells. With "modify orders only" it follows no creation: no
/// created cell is reported or followed, and report types come from the typed views.
class KyrPersistentCellCellFollower : public KyrCellFollower {
 public:
  KyrPersistentCellCellFollower(KyrPersistentCellFactory* factory,
                                const KyrAutoBaseThreadContext* context,
                                const KyrListPtrKyrPersistentBody& inputs,
                                KyrPersistentBody* output, KyrPersistentCellsJournal* journal,
                                unsigned char modifyOrdersOnly);
  KyrPersistentCellCellFollower(const KyrPersistentCellCellFollower&) = delete;
  KyrPersistentCellCellFollower& operator=(const KyrPersistentCellCellFollower&) = delete;
  /// Deletes the created-cells list and the modeler journal.
  ~KyrPersistentCellCellFollower() override;

  KyrPersistentCellCellFollower* GetAsPersistentCellCellFollower() override { return this; }
  void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override;
  void GetImageCellsByCreation(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override;
  void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents, KyrListPtrKyrBody& bodies,
                      unsigned char& hasInfo, int& info) override;
  void GetRelatedInputCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& out) override;
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrCell& out) override;
  void GetCreatedCells(KyrListPtrKyrCell& out) override;
  void GetSharedAndModifiedCells(KyrListPtrKyrCell& out) override;
  /// Searches the modified cells again and appends them (`out` is not emptied).
  void GetModifiedCells(KyrListPtrKyrCell& out) override;
  KyrCellFollower* Clone() override;
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge& edges,
                                           KyrListPtrKyrVertex& vertices) override;
  /// The journal type (21, 23, 24...) and information that describe `cells` of the output.
  virtual void GetReportType(const KyrListPtrKyrCell& cells, int& type, int& info);

  /// The cells of the representations of the persistent cells of `cell` in every input
  /// persistent body, with their bodies (appended).
  void GetCellsInInputBodies(KyrCell* cell, KyrListPtrKyrCell& cells, KyrListPtrKyrBody& bodies);
  void GetCellsRepresentationsInOutputBodyWithTypes(const KyrListPtrKyrCell& cells,
                                                    KyrListPtrKyrCell& out, KyrRawCollint& types);
  /// The input cells of the leaf persistent cells of `cell`.
  void GetParentCellsThroughLeafPersistentCells(KyrCell* cell, KyrListPtrKyrCell& out);
  /// Replaces the computed created cells by `cells` (copied).
  void SetCreatedCells(const KyrListPtrKyrPersistentCell& cells);
  void GetInputAndOutPutPersistentBodies(KyrListPtrKyrPersistentBody& inputs,
                                         KyrPersistentBody*& output) const;

  KYR_DECLARE_POOL();

 protected:
  KyrPersistentBody* GetOutputPersistentBody() const { return output_; }
  KyrPersistentCellFactory& GetPersistentCellFactoryRef() const { return *factory_; }
  /// The input cells that represent `cells` (of type `type` in typed views; -1 any), with their
  /// bodies.
  void GetParentCellsFromPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                         KyrListPtrKyrCell& out, KyrListPtrKyrBody& bodies,
                                         int type);
  /// The cells of `cells` and of their exclusive children in `body`; `types` when given.
  void GetRepresentationInContainer(const KyrListPtrKyrPersistentCell& cells,
                                    KyrPersistentBody* body, KyrListPtrKyrCell& out,
                                    KyrRawCollint* types);
  void GetRepresentationInContainer(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                    KyrPersistentBody* body, KyrListPtrKyrCell& out,
                                    KyrRawCollint* types);
  /// The output cells of the input persistent cells whose representation changed.
  virtual void SearchModifiedCells();

 private:
  KyrPersistentCellsJournal& JournalOrThrow() const;
  void PersistentCellsOf(const KyrListPtrKyrCell& cells, unsigned char unique,
                         KyrListPtrKyrPersistentCell& out) const;
  bool NewParentLevel() const;

  KyrPersistentCellFactory* factory_;
  const KyrAutoBaseThreadContext* context_;
  KyrListPtrKyrPersistentBody inputs_;
  KyrPersistentBody* output_;
  KyrListPtrKyrCell modifiedCells_;
  unsigned char modifyOrdersOnly_;
  KyrPersistentCellsJournal* journal_;
  KyrListPtrKyrPersistentCell* createdCells_ = nullptr;
  KyrOrxJournalList* orxJournal_ = nullptr;
};
