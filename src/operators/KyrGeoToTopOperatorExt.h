#pragma once

#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrDomain;
class KyrGeoFactory;
class KyrPCurve;
class KyrSurLimits;
class KyrSurface;
class KyrOrxJournalInfo;
class KyrOrxJournalList;
class KyrOrxObject;
class KyrOrxOutput;
class KyrTopData;
class KyrTopOperator;
class KyrTopologicalOperator;

/// The common base of the extensions of the operators that make topology out of geometry
/// (vertex, edge, wire, face and skin operators). It keeps the tolerance of the operation, the
/// body the subclass builds with the domain being built in it, a cleaner for local edits, and
/// the option that says whether input geometries may appear in journal items; it journals which
/// cell was made from which geometry, places the built body into the caller's target body, and
/// checks the journal at the end.
///
/// The built body is removed from its factory with the extension unless it became the result.
class KyrGeoToTopOperatorExt : public KyrExtTopOperator {
 public:
  /// On `factory` (may be null) with the freeze mode and journal of the topological data; the
  /// tolerance is the factory's resolution; `target` becomes the result.
  KyrGeoToTopOperatorExt(KyrGeoFactory* factory, KyrBody* target, KyrBodyFreezeMode freezeMode,
                         KyrOrxJournalList* journal);
  /// On `factory` with the topological data `data`; a null factory raises KyrTopOpInError
  /// "TopOpInNull". No result.
  KyrGeoToTopOperatorExt(KyrGeoFactory* factory, const KyrTopData& data);
  /// As above, but a null factory is accepted and `target` becomes the result.
  KyrGeoToTopOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* target);
  /// Removes the built body from its factory when it is not the result, deletes the cleaner.
  ~KyrGeoToTopOperatorExt() override;
  KYR_DECLARE_POOL();

  double GetTolerance() const { return tolerance_; }
  void SetTolerance(double tolerance) { tolerance_ = tolerance; }
  /// 1: input geometries may appear in journal items; 0: only cells do.
  int GetUseGeometriesInJournalItems() const { return useGeometriesInJournal_; }
  void SetUseGeometriesInJournalItems(int use) { useGeometriesInJournal_ = use; }
  /// The result of the extension.
  KyrBody* GetTheResultBody() const { return GetResult(); }

  /// Journals one item of `type` from `from` to `to` when the topological data carries a
  /// journal: the from list holds `from` when it is given and the option is 1; the to list
  /// holds `to` when it is given and either the option is 1 or `to` is a cell.
  void Report(int type, KyrOrxObject* from, KyrOrxObject* to, KyrOrxJournalInfo* info = nullptr);
  /// Adds to the result body, with location 3, every domain of the built body that it does not
  /// hold yet.
  void FillResultBody();
  /// Places the built body: it becomes the result when there is none or the result is the
  /// built body itself; otherwise FillResultBody.
  void PlaceResult();
  /// The integer selects nothing. With a parent journal (never set), a new journal under it
  /// would become the data's journal; without, when a result exists, the data's journal is
  /// deleted and cleared.
  void SetLog(int unused);
  /// Replaces `held` by `made` as the extension of `op` (a topological operator): the old one
  /// is detached and let go (its two references), the new one gets the old one's software
  /// configuration when its data has none, one reference for the operator and the operator
  /// itself. Nothing without operator or when the two are the same.
  static void AssociateOperatorAndExtensible(KyrExtTopOperator*& held, KyrExtTopOperator* made,
                                             KyrTopOperator* op);

  /// The output check: with the option at 1 and a replay holding the factory, the replay's
  /// journal check is switched off (a line to `out` says why) and the base diagnostic answers;
  /// otherwise the base diagnostic, upgraded with the check that no non-cell object is in the
  /// journal when the option is 0 and a journal exists (KO lines to `out`, the verdict to the
  /// status output; 2 on failure).
  int CheckOutput(KyrOrxOutput& out) override;
  /// The base dump, then "General KyrGeoToTopOperator information:" and "Tolerance : " with the
  /// tolerance.
  void Dump(KyrOrxOutput& out) override;

  /// The body being built (null before the subclass makes it).
  KyrBody* GetBuiltBody() const { return builtBody_; }
  /// The domain being built in it.
  KyrDomain* GetBuiltDomain() const { return builtDomain_; }

 protected:
  /// Before a cell made by the run (`made`, may be null) is handed out: when the freeze mode is
  /// not off, the cell is still modifiable and a result body exists, the result body completes
  /// its freeze for the owning operator (on its own without one). A cell not made yet asks
  /// nothing: completing the result before the run would freeze what the run must fill.
  void CompleteFreezeOfResult(KyrOrxObject* made);
  void SetBuiltBody(KyrBody* body) { builtBody_ = body; }
  void SetBuiltDomain(KyrDomain* domain) { builtDomain_ = domain; }
  /// Makes a new shell of `body` (dimension 2 in space, added with location 3) the domain being
  /// built, unless one is being built already.
  void EnsureBuiltShell(KyrBody& body);
  /// Appends to `pcurves` the p-lines of `surface` along the sides of the (u, v) rectangle
  /// `limits`, in the order low v, high u, high v, low u; a side whose two corners are confused
  /// on the surface at the factory's resolution is left out. Each line is journalled as made
  /// from the surface. Needs the factory.
  void MakeSideLines(KyrSurface* surface, const KyrSurLimits& limits,
                     std::vector<KyrPCurve*>& pcurves);
  /// The cleaner slot (owned; deleted with the extension).
  KyrTopologicalOperator*& CleanerSlot() { return cleaner_; }

 private:
  void InitTolerance();

  KyrOrxJournalList* parentJournal_ = nullptr;
  double tolerance_ = 0.0;
  KyrBody* builtBody_ = nullptr;
  KyrDomain* builtDomain_ = nullptr;
  KyrTopologicalOperator* cleaner_ = nullptr;
  int useGeometriesInJournal_ = 1;
};
