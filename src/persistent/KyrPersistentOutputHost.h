#pragma once

#include "KyrListTypes.h"

class KyrAutoBaseThreadContext;
class KyrBody;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCellFactory;
class KyrPersistentCellsJournal;
class KyrSoftwareConfiguration;
class KyrtfoPersistentContext;

/// What the making of output persistent bodies (KyrPersistentOutputBodyMaker) reads and updates
/// of the persistent-cell infrastructure that runs it: the infrastructure's factory, thread
/// context, journal of persistent cells, software configuration and levels, its input persistent
/// bodies, its user persistent edges and vertices, and its registry of persistent bodies. The
/// infrastructure answers with its own fields; tests answer with a small host of their own.
class KyrPersistentOutputHost {
 public:
  virtual ~KyrPersistentOutputHost() = default;

  /// The persistent-cell factory (null when missing).
  virtual KyrPersistentCellFactory* GetPersistentCellFactory() const = 0;
  /// The thread context in which the persistent bodies have their bodies (null when missing).
  virtual const KyrAutoBaseThreadContext* GetThreadContext() const = 0;
  /// The journal of persistent cells, null when none.
  virtual KyrPersistentCellsJournal* GetPersistentCellsJournal() const = 0;
  /// The software configuration every version-level test reads (null: the newest behaviour).
  virtual KyrSoftwareConfiguration* GetSoftwareConfiguration() const = 0;
  /// The new-persistent-cells level (0 to 3: 1 and more select the newer output bodies, 2 and
  /// more the newer modeler-journal filling, 3 and more the newer user persistent cells).
  virtual int GetNewPCellsLevel() const = 0;
  /// The reporting mode of expected cells: 1 reports only the cells of the highest dimension.
  virtual int GetExpectedCellsReportingMode() const = 0;
  /// The input persistent bodies, in order of appending.
  virtual KyrListPtrKyrPersistentBody& GetInputPersistentBodies() = 0;

  // User persistent cells of the older kind.
  virtual KyrListPtrKyrPersistentEdge& GetUserPersistentEdges() = 0;
  virtual KyrListPtrKyrPersistentVertex& GetUserPersistentVertices() = 0;
  virtual bool GetHasUserPersistentEdges() const = 0;
  virtual void SetHasUserPersistentEdges(bool on) = 0;
  virtual bool GetHasUserPersistentVertices() const = 0;
  virtual void SetHasUserPersistentVertices(bool on) = 0;

  // Registry of persistent bodies.
  /// The newest persistent body recorded for `body` in the thread context, null when none.
  virtual KyrPersistentBody* GetPersistentBodyFromBody(const KyrBody* body) = 0;
  /// Records `body` with `kind` (3: made by this infrastructure).
  virtual void RecordPersistentBody(KyrPersistentBody* body, int kind) = 0;
  /// The persistent cells present in at least two of `containers`, each once (`out` emptied
  /// first; nothing with fewer than two containers).
  virtual void GetCommonPersistentCells(const KyrListPtrKyrPersistentBody& containers,
                                        KyrListPtrKyrPersistentCell& out) const = 0;
  /// Makes the cell manifolds of the output persistent body `body` from `inputs` (the
  /// infrastructure's full form of CreateManifolds, with `notUpToDate` as the declarative
  /// manifolds that are not up to date and nothing else); answers its status.
  virtual long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                               KyrtfoPersistentContext* context,
                               KyrListPtrKyrDeclarativeManifold* notUpToDate,
                               KyrListPtrKyrPersistentBody* inputs) = 0;
  /// Completes `journal` into a minimal valid journal from `inputs` to `body` (the journal
  /// utilities' persistent form on the infrastructure): the input cells gone from `body` deleted,
  /// its new cells created from nothing.
  virtual void CompleteMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs, KyrBody* body,
                                           KyrOrxJournalList& journal) = 0;
  /// The stream of the infrastructure's debug file when it is subscribed, else null.
  virtual KyrOrxOutput* GetDebugFile() const { return nullptr; }
};
