#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawCollKyrULONG32.h"
#include "KyrString.h"

class KyrIOrxObject;
class KyrManifold;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;

/// The work of the manifold tracker: after a live edit, each tracked manifold (a declarative
/// manifold or a cell-manifold group) is reported in the operator's journal towards the
/// manifolds of the current bodies that its cell manifolds became in the journal of cell
/// manifolds of the edit, with the same report kind, or as deleted when all its cell manifolds
/// were deleted. Without manifolds to track, the manifolds of the given types (the default type
/// 0x1613106 when none) that own the journal's last cell manifolds are tracked.
///
/// Errors: no input journal or no operator journal, a null report or object in the journals,
/// the invalid-internal-data error; a tracked object that is neither a declarative manifold nor
/// a cell-manifold group, the invalid-input-data error.
class KyrGMTessformManifoldTrackerImpl : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "GMTessformManifoldTracker".
  static const KyrString _OperatorName;
  /// The type tracked when none is given.
  static constexpr unsigned kDefaultType = 0x1613106u;

  /// A tracker of `manifolds` (copied; may be empty) and `types` (copied; may be empty) through
  /// a copy of `journal` (may be null), made on that journal's configuration.
  KyrGMTessformManifoldTrackerImpl(const KyrListPtrKyrBody& previous,
                                   const KyrListPtrKyrBody& current,
                                   const KyrOrxJournalList* journal,
                                   const KyrListPtrKyrManifold& manifolds,
                                   const KyrRawCollKyrULONG32& types);
  /// Deletes the copy of the journal.
  ~KyrGMTessformManifoldTrackerImpl() override;

  int RunOperator() override;
  /// Declares the previous bodies (role 33) and the current bodies (role 34), then the base's.
  void RequireDefinitionOfInputAndOutputObjects() override;
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;
  const char* GetOperatorId() const override;

  const KyrListPtrKyrBody& GetPreviousBodies() const { return previous_; }
  const KyrListPtrKyrBody& GetCurrentBodies() const { return current_; }
  const KyrListPtrKyrManifold& GetManifoldsToTrack() const { return manifolds_; }
  KyrOrxJournalList* GetInputJournal() const { return journal_; }

  /// Appends to `selected` the declarative manifolds of `candidates` of one of `types` whose cell
  /// manifold is not in a pattern of a current live body, each once (emptied first). 0, or
  /// 0x80004005 with the output empty when there is no candidate or no type.
  long SelectManifolds(const KyrListPtrKyrCellManifold& candidates,
                       const KyrRawCollKyrULONG32& types, KyrListPtrKyrManifold& selected);
  /// Reports `manifold` in the operator's journal.
  void Track(KyrManifold* manifold);

 private:
  /// Reports `manifold` with `kind` towards the images of `objects`.
  void ReportToImages(KyrManifold* manifold, const KyrListPtrKyrIOrxObject& objects, int kind);
  /// The manifold of the current bodies that `object` (a cell manifold) belongs to for
  /// `manifold`, null when none.
  KyrManifold* ImageOf(KyrIOrxObject* object, KyrManifold* manifold);
  KyrOrxJournalList* OperatorJournal() const;

  KyrListPtrKyrBody previous_;
  KyrListPtrKyrBody current_;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrManifold manifolds_;
  KyrRawCollKyrULONG32 types_;
};
