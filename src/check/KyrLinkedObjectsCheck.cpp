// The checker of an explicit-check run: its two phases, the context of the context bodies and
// the scope rules that the dispatch of the explicit phase applies.

#include "KyrLinkedObjectsCheck.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathConstants.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVqTools.h"
#include "KyrVq_CHECKUP.h"

// Gives the class its pool, kyrorxPoolTEMP.
KYR_DEFINE_POOL(KyrLinkedObjectsCheck, kyrorxPoolTEMP, 32)

namespace {

constexpr int kFailure = static_cast<int>(0x80004005u);
constexpr unsigned kBody = 0x8000004;
constexpr unsigned kFace = 0x8012005;
constexpr unsigned kVolume = 0x8013005;
constexpr unsigned kWire = 0x8113005;
constexpr unsigned kShell = 0x8123005;
constexpr unsigned kLump = 0x8133005;
// The order matters, because KindOf keeps the last match: a kind must stand after the more general
// kinds it belongs to. An object that answers to both 0x8010005 and 0x8012005 gets the later one,
// kFace.
const unsigned kKinds[] = {0x8000004, 0x8010005, 0x8011005, 0x8012005, 0x8013005,
                           0x8110004, 0x8112005, 0x8113005, 0x8123005, 0x8133005,
                           0x6000002, 0x4310004, 0x3700003};

// The kind of `object` among the kinds the checks tell apart (the most specific first).
unsigned KindOf(const KyrOrxObject* object) {
  // Zero remains when no kind matches, and none of the scope rules below accepts it.
  unsigned kind = 0;
  for (unsigned k : kKinds)
    if (object->IsATypeOf(k)) kind = k;  // later kinds of the list are the more specific
  return kind;
}

}  // namespace

KyrLinkedObjectsCheck::KyrLinkedObjectsCheck(KyrGeoFactory* factory)
    : KyrLinkedObjectsMngt(factory) {
  option_ = 1;
  checkup_ = new KyrVq_CHECKUP("ExplicitCheck", 0);
  checkup_->InitCheckUp(factory, KyrVq_CHECKUP::kReportAll);
}

KyrLinkedObjectsCheck::~KyrLinkedObjectsCheck() {
  delete checkup_;
  // Points at the list obtained from checkup_, so it is cleared and not deleted.
  records_ = nullptr;
  // Entries can be null for context bodies without an implementation; deleting null does nothing.
  for (KyrOrxHashTableWithAssoc* table : contextTables_) delete table;
  delete contextTable_;
  // Balances the AddRef made in SetSelection.
  if (selection_) selection_->Release();
  delete arcs_;
}

void KyrLinkedObjectsCheck::AddContextBodies(const KyrListPtrKyrBody& bodies) {
  contextBodies_.Append(bodies);
}

void KyrLinkedObjectsCheck::SetSelection(KyrExplicitCheck_SetOfAnomalies* selection) {
  // The first non-null selection is kept for the life of the checker; later calls change nothing.
  if (selection_ || !selection) return;
  selection->AddRef();
  selection_ = selection;
}

// Runs both phases even when the first fails, so a check-up failure does not hide the explicit
// results. The return value is kFailure if either phase gave a non-zero code.
int KyrLinkedObjectsCheck::CheckObjects() {
  // With nothing listed the run succeeds at once, and records_ is not set.
  if (GetListOfOrxObject().Size() == 0) return 0;
  int checkUp = 0;
  try {
    checkUp = CheckUpPhase();
  } catch (KyrError& error) {
    // Not-yet-built errors go on to the caller; other KyrError failures become a failure code for
    // this phase.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    checkUp = kFailure;
  }
  int explicitPhase = 0;
  try {
    explicitPhase = ExplicitPhase();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    explicitPhase = kFailure;
  }
  // Taken after both phases, so the reports are reachable after a failed phase too.
  records_ = &checkup_->GetListOfKyrVqReport();
  return checkUp != 0 || explicitPhase != 0 ? kFailure : 0;
}

int KyrLinkedObjectsCheck::CheckUpPhase() {
  if (!selection_ || !checkup_ || !GetGatheredObjects()) return kFailure;
  const bool internal = selection_->LocateAnomaly(0) != nullptr;
  // Neither anomaly 0 nor a check-up anomaly is selected, so this phase has nothing to do and
  // counts as a success.
  if (!internal && !selection_->HasCheckUpAnomalies()) return 0;
  // Level 2 needs the behaviour switch on and anomaly 0 as the sole selection. Anomaly 0 together
  // with one other gives level 1.
  const int level =
      _InternalAnomaliesBehavior && internal && selection_->GetNbSelectedAnomalies() == 1 ? 2 : 1;
  checkup_->SetExplicitCheckLvl(level);
  std::vector<KyrOrxObject*> listed;
  // The engine list counts from 1, the vector from 0.
  for (int k = 1; k <= GetListOfOrxObject().Size(); ++k) listed.push_back(GetListOfOrxObject()[k]);
  try {
    checkup_->CheckupExplicit(listed, *GetGatheredObjects());
  } catch (KyrError& error) {
    // Adds this place to the error before CheckObjects decides whether to flush it or pass it on.
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return 0;
}

namespace {
// The interface of the geometry that `object` (an interface) stands on when it is a face (its
// surface) or an edge (its edge curve); null otherwise.
KyrIOrxObject* CellGeometry(KyrIOrxObject* object) {
  KyrOrxObject* geometry = nullptr;
  if (auto* face = dynamic_cast<KyrFace*>(object)) geometry = face->GetSurface();
  if (auto* edge = dynamic_cast<KyrEdge*>(object)) geometry = edge->GetCurve();
  // The interface is returned, not the implementation, because Holds compares interface addresses.
  return geometry ? geometry->GetInterface() : nullptr;
}

// The implementation behind the interface `object`, cast to `T` (null when it is none).
template <class T>
T* ImplementationAs(KyrIOrxObject* object) {
  return object ? dynamic_cast<T*>(object->GetImplementationForType(1)) : nullptr;
}

bool Holds(const KyrListPtrKyrIOrxObject& list, KyrIOrxObject* object) {
  for (int k = 1; k <= list.Size(); ++k)
    if (list[k] == object) return true;
  return false;
}
}  // namespace

// Duplicates are kept, for instance the surface shared by two faces; that is harmless because the
// list is only searched for membership.
void KyrLinkedObjectsCheck::AppendCellGeometry(const KyrOrxHashTableWithAssoc& table,
                                               KyrListPtrKyrIOrxObject& geometry) {
  for (int k = 0; k < table.Size(); ++k)
    if (KyrIOrxObject* support = CellGeometry(static_cast<KyrIOrxObject*>(table.GetKey(k))))
      geometry.Append(support);
}

// Geometry that the context body's faces and edges do not stand on is no context of it: a curve
// on a surface outside the body (kept for a wire body, which has no faces) and a point on an
// edge curve outside it leave the table.
bool KyrLinkedObjectsCheck::RemoveOrphanedGeometry(KyrOrxHashTableWithAssoc& table,
                                                   const KyrListPtrKyrIOrxObject& geometry,
                                                   int dimension) {
  // Orphans are collected first and removed after the loop, since removing during the walk would
  // change the table that `k` indexes.
  std::vector<void*> orphans;
  for (int k = 0; k < table.Size(); ++k) {
    auto* object = static_cast<KyrIOrxObject*>(table.GetKey(k));
    KyrOrxObject* support = nullptr;
    if (auto* curve = ImplementationAs<KyrPCurve>(object)) {
      support = curve->GetSurface();
      // A curve without a surface makes the whole pass fail, before anything has been removed from
      // the table.
      if (!support) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      // Dimension 1 spares just the curves on surfaces; points on edge curves are still tested
      // below.
      if (dimension == 1) continue;
    } else if (auto* point = ImplementationAs<KyrPointOnEdgeCurve>(object)) {
      support = point->GetEdgeCurve();
      if (!support) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
    } else {
      // Objects that are neither kind of dependent geometry stay in the table.
      continue;
    }
    if (!Holds(geometry, support->GetInterface())) orphans.push_back(object);
  }
  // The context tables associate nothing with their entries, so removing is all there is.
  for (void* orphan : orphans) table.Remove(orphan);
  return true;
}

// Works in three steps: fill a table per context body, strip the orphaned geometry from each, then
// merge what is left into contextTable_. The merge has to come last, or orphans would get into it.
bool KyrLinkedObjectsCheck::PrepareContext() {
  for (int i = 1; i <= contextBodies_.Size(); ++i) {
    KyrBody* body = contextBodies_[i];
    KyrOrxObject* model = body ? body->GetImplementationForType(1) : nullptr;
    auto* table = model ? new KyrOrxHashTableWithAssoc(29) : nullptr;
    // A null table is stored as well, and a geometry list is added beside it, so entry i of both
    // vectors belongs to context body i + 1. This pairing relies on both being empty on entry.
    contextTables_.push_back(table);
    contextGeometry_.emplace_back();
    if (!table) continue;
    // When the body already has a table among the listed objects, its keys are copied instead of
    // the table being shared, so the later removal of orphans leaves the listed object's table
    // whole.
    if (KyrOrxHashTableWithAssoc* listed = GetOrxHashTableOfObject(model)) {
      for (int k = 0; k < listed->Size(); ++k) table->Insert(listed->GetKey(k), nullptr);
    } else {
      GetLinkedObjects(model, *table, false);
    }
    AppendCellGeometry(*table, contextGeometry_.back());
  }
  for (std::size_t i = 0; i < contextTables_.size(); ++i) {
    if (!contextTables_[i]) continue;
    const int dimension = KyrVqTools::GetDimBody(contextBodies_[static_cast<int>(i) + 1]);
    if (!RemoveOrphanedGeometry(*contextTables_[i], contextGeometry_[i], dimension)) return false;
  }
  contextTable_ = new KyrOrxHashTable(29);
  for (KyrOrxHashTableWithAssoc* table : contextTables_)
    if (table)
      for (int k = 0; k < table->Size(); ++k) contextTable_->Insert(table->GetKey(k));
  return true;
}

// Sorts the listed objects by kind and dimension, prepares the defaults, context and modes, then
// dispatches the selected anomalies on the gathered objects. The preparation must come first
// because the scope rules read kinds_ and dimensions_.
int KyrLinkedObjectsCheck::ExplicitPhase() {
  if (!GetGatheredObjects() || !checkup_ || !selection_ || !GetFactory()) return kFailure;
  const KyrListPtrKyrOrxObject& listed = GetListOfOrxObject();
  if (listed.Size() == 0) return 0;
  kinds_.assign(static_cast<std::size_t>(listed.Size()), 0u);
  // Both vectors count from 0 while the list counts from 1, hence the k - 1 below. Null entries
  // keep kind 0, and whatever is not a body keeps dimension -1.
  dimensions_.assign(static_cast<std::size_t>(listed.Size()), -1);
  for (int k = 1; k <= listed.Size(); ++k) {
    if (!listed[k]) continue;
    kinds_[k - 1] = KindOf(listed[k]);
    if (kinds_[k - 1] == kBody)
      dimensions_[k - 1] = KyrVqTools::GetDimBody(static_cast<KyrBody*>(listed[k]->GetInterface()));
  }
  const KyrTolerance& tolerance = GetFactory()->GetTolerance();
  Defaults d{};
  d.R = tolerance.GetResolution();
  // Dividing by the degree-to-radian factor turns the tolerance into degrees.
  d.A = tolerance.GetAngleTolerance() / KyrDegreeToRadian;
  d.K = tolerance.GetEpsgForRelativeTest();

  bool usesContext = false;
  // A null argument starts the walk and a null result ends it.
  for (auto* a = selection_->NextAnomaly(nullptr); a; a = selection_->NextAnomaly(a))
    usesContext = usesContext || a->UsesContextBodies();
  // The context is costly to gather, so it is built when there are context bodies, specific
  // anomalies and at least one selected anomaly that uses them.
  if (contextBodies_.Size() > 0 && selection_->HasSpecificAnomalies() && usesContext &&
      !PrepareContext())
    return 0;
  if (!selection_->HasSpecificAnomalies()) return 0;

  // Despite their names, both flags can be true together. The mode is 2 when 8 and 9 are both
  // selected, 1 for 9 without 8, and 0 otherwise, including 8 alone.
  const bool only8 = selection_->LocateAnomaly(8) != nullptr;
  const bool only9 = selection_->LocateAnomaly(9) != nullptr;
  loopPositionMode_ = only8 && only9 ? 2 : only9 ? 1 : 0;
  // One bit per selected anomaly: 22 and 24 without 23 give 1 | 4 = 5.
  edgeDiscontinuityMask_ = (selection_->LocateAnomaly(22) ? 1 : 0) |
                           (selection_->LocateAnomaly(23) ? 2 : 0) |
                           (selection_->LocateAnomaly(24) ? 4 : 0);
  // Same scheme for faces: 39 and 40 without 38 give 2 | 4 = 6.
  faceDiscontinuityMask_ = (selection_->LocateAnomaly(38) ? 1 : 0) |
                           (selection_->LocateAnomaly(39) ? 2 : 0) |
                           (selection_->LocateAnomaly(40) ? 4 : 0);
  for (int k = 1; k <= listed.Size(); ++k) {
    // Also skips null entries, whose kind is 0, before listed[k] is used.
    if (kinds_[k - 1] != kBody) continue;
    auto* body = static_cast<KyrBody*>(listed[k]->GetInterface());
    const int dim = dimensions_[k - 1];
    // A body joins at most one list, chosen by its dimension, and only if the matching anomaly is
    // selected.
    if (dim == 1 && selection_->LocateAnomaly(42)) wireBodies_.Append(body);
    if (dim == 2 && selection_->LocateAnomaly(43)) skinBodies_.Append(body);
    if (dim == 3 && selection_->LocateAnomaly(44)) solidBodies_.Append(body);
  }

  Flags flags{};
  const KyrOrxHashTable& gathered = *GetGatheredObjects();
  for (int k = 0; k < gathered.Size(); ++k) {
    auto* itf = static_cast<KyrIOrxObject*>(gathered.Get(k));
    KyrOrxObject* object = itf ? itf->GetImplementationForType(1) : nullptr;
    // An object without implementation stops the whole phase, though objects before it have
    // already been dispatched.
    if (!object) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // The flags are shared by the anomalies of one object and must not carry over to the next.
    flags.ResetObject();
    // Every selected anomaly is offered to every object: 10 objects and 3 anomalies make 30
    // Dispatch calls.
    for (auto* a = selection_->NextAnomaly(nullptr); a; a = selection_->NextAnomaly(a))
      Dispatch(a, object, itf, d, flags);
  }
  return 0;
}

bool KyrLinkedObjectsCheck::IsLinkedToListed(KyrIOrxObject* itf,
                                             bool (*accept)(unsigned kind, int dimension)) const {
  // The index counts from 0 and pairs kinds_, dimensions_ and the linked tables. The filter runs
  // before the lookup, and a listed object without a table is passed over.
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    if (!accept(kinds_[i], dimensions_[i])) continue;
    KyrOrxHashTableWithAssoc* table = GetLinkedTable(static_cast<int>(i));
    if (table && table->Locate(itf)) return true;
  }
  return false;
}

bool KyrLinkedObjectsCheck::PassesDomainScope(KyrIOrxObject* itf, bool wire, bool loop,
                                              bool strict) const {
  // `wire` and `loop` each waive one of the two links required below. If neither is waived, strict
  // mode refuses at once, while otherwise the object must be linked on both sides. With `wire`
  // true and `loop` false, a link to a listed wire or a body of dimension 1 is enough; with both
  // true no table is searched.
  if (strict && !wire && !loop) return false;
  // Must stay without captures, because IsLinkedToListed takes a plain function pointer.
  auto inSolidOrSkin = [](unsigned kind, int dim) {
    return kind == kFace || kind == kVolume || kind == kShell || kind == kLump ||
           (kind == kBody && dim >= 2);
  };
  auto inWire = [](unsigned kind, int dim) { return kind == kWire || (kind == kBody && dim == 1); };
  return (wire || IsLinkedToListed(itf, inSolidOrSkin)) && (loop || IsLinkedToListed(itf, inWire));
}

bool KyrLinkedObjectsCheck::IsInBodyOfDimension(KyrIOrxObject* itf, int dimension) const {
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    // The dimension must match exactly, unlike the solid-or-skin rule above, which takes bodies of
    // dimension 2 and up.
    if (kinds_[i] != kBody || dimensions_[i] != dimension) continue;
    KyrOrxHashTableWithAssoc* table = GetLinkedTable(static_cast<int>(i));
    if (table && table->Locate(itf)) return true;
  }
  return false;
}
