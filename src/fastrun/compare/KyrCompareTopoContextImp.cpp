/*
 * Decides whether two objects are the same by walking their topologies and handing geometries to
 * one reusable operator. Compare enters Compare_Kernel directly or through a replay operator; the
 * kernel sorts the pair into topologies or geometries and calls CompareTopologies or
 * CompareGeometries. CompareTopologies passes this context to the model object, so the pairs below
 * can come back to the same methods and share the two verdict caches. Problems met on the way
 * raise notImplemented_ or failure_, which the kernel turns into the final outcome. Settings
 * change the rules of comparison, so a changed one empties the caches.
 */
#include "KyrCompareTopoContextImp.h"

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCompareContext.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrCompareTopology.h"
#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSmartifyTools.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"

namespace {

// The level named `name`: the forced level of that name when there is one, else `constant`.
int NamedLevel(const char* name, int constant) {
  // The value -2 means that no level is forced; any other value, 0 included, replaces the
  // constant.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : constant;
}

int FixCompareCacheLevel() {
  static KyrReadOnce<int> level;
  return level.Get([] {
    return NamedLevel("CompareTopology_FixCompareCache",
                      KyrOrxVersionLevel_CompareTopology_FixCompareCache);
  });
}

int CompareInfiniLevel() {
  static KyrReadOnce<int> level;
  return level.Get([] {
    return NamedLevel("CompareTopology_CompareInfini",
                      KyrOrxVersionLevel_CompareTopology_CompareInfini);
  });
}

// The infinite flag of a topology: a face's own flag; other topologies are finite.
unsigned char InfiniteOf(const KyrOrxTopologyImpl* topology) {
  // A topology that is not a face gives 0, the same as a face whose flag is 0, so such a pair
  // passes the infinite test and is left to the model comparison.
  const KyrVqTopology* model = topology->CastToKyrVqTopology();
  const KyrVqFace* face = model ? model->CastToFace() : nullptr;
  return face ? face->GetInfinite() : 0;
}

KyrIOrxObject* InterfaceOf(const KyrVqTopology* topology) {
  return topology ? topology->GetInterface() : nullptr;
}

}  // namespace

KyrCompareTopoContextImp::KyrCompareTopoContextImp(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration)
    : factory_(factory), configuration_(configuration) {
  // The level is read before anything else is built, because the current limits setting and the
  // cache size below depend on it.
  if (configuration_) {
    configuration_->AddRef();
    configurationLevel_ = static_cast<int16_t>(configuration_->GetOrxLevel(""));
  }
  geometryContext_ = std::make_unique<KyrCompareContext>(configuration_, 0.0);
  geometryContext_->SetStoreSameComparedGeometries(true);
  // The operator receives a bare pointer to the geometry context, so the context has to exist
  // first and outlive the operator.
  geometryOperator_ = CreateKyrCompareGeometry(factory_, geometryContext_.get());
  if (configurationLevel_ < KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits)
    geometryOperator_->SetCompareCurrentLimits(true);
  // A level equal to the threshold already gets 131; below it both tables are made with 0.
  const int size = configurationLevel_ >= FixCompareCacheLevel() ? 131 : 0;
  sameCache_ = std::make_unique<PairTable>(size);
  differentCache_ = std::make_unique<PairTable>(size);
}

KyrCompareTopoContextImp::~KyrCompareTopoContextImp() {
  sameCache_.reset();
  differentCache_.reset();
  // The operator goes before the geometry context it was created with, and the configuration is
  // released only after both are gone.
  if (geometryOperator_) geometryOperator_->Remove();
  geometryOperator_ = nullptr;
  geometryContext_.reset();
  if (configuration_) configuration_->Release();
  // The list holds a reference on each diagnostic, given up here; current_ is only reset, not
  // released.
  for (KyrCompareDiagnostic* diagnostic : diagnostics_) diagnostic->Release();
  diagnostics_.clear();
  current_ = nullptr;
  macroPointPairs_.reset();
  ownedTables_.clear();
}

// ---- Settings ----------------------------------------------------------------------------

void KyrCompareTopoContextImp::ClearCaches() {
  if (sameCache_) sameCache_->Clear();
  if (differentCache_) differentCache_->Clear();
}

void KyrCompareTopoContextImp::ChangeSetting(bool& setting, bool value) {
  // Verdicts reached under the old value would otherwise be answered from the caches without a new
  // comparison. Setting the same value again keeps them.
  if (setting != value) ClearCaches();
  setting = value;
}

void KyrCompareTopoContextImp::SetCompareGeometries(bool on) {
  ChangeSetting(compareGeometries_, on);
}
void KyrCompareTopoContextImp::SetCheckOrder(bool on) { ChangeSetting(checkOrder_, on); }
void KyrCompareTopoContextImp::SetCompareLyingOns(bool on) { ChangeSetting(compareLyingOns_, on); }
void KyrCompareTopoContextImp::SetIgnoreUselessPoints(bool on) {
  ChangeSetting(ignoreUselessPoints_, on);
}

void KyrCompareTopoContextImp::SetAllowReplacementByBiggerGeometry(bool on) {
  ChangeSetting(allowBigger_, on);
  // Switching off leaves the operator's detection as it is; CompareGeometries then reads a bigger
  // second geometry as Different because allowBigger_ is false.
  if (!on) return;
  if (!geometryOperator_) KyrSubdBlockThrowInternalError(0x2000d);
  geometryOperator_->SetDetectBiggerGeometry(true);
}

void KyrCompareTopoContextImp::SetPointFilter(KyrAdaptiveHashTable* points) {
  // Filters are told apart by address alone, so passing the same table again keeps the cached
  // verdicts.
  if (points != pointFilter_) ClearCaches();
  pointFilter_ = points;
}

void KyrCompareTopoContextImp::SetPointFilter(KyrTopology* topology) {
  if (!topology) return;
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  SetPointFilter(topologies);
}

// The points of the topologies, as the smartification's scan collects them, in a table of the
// context's own.
void KyrCompareTopoContextImp::SetPointFilter(const KyrListPtrKyrTopology& topologies) {
  // The table belongs to the context and lives as long as it does, so the bare pointer kept in
  // pointFilter_ stays valid. The scan gets a copy of the list, which leaves the caller's own
  // untouched.
  KyrAdaptiveHashTable* points = CreateOwnedHashTable();
  KyrListPtrKyrTopology scanned(topologies);
  KyrSmartifyTools::CollectPointsOfTopologies(scanned, *points);
  SetPointFilter(points);
}

void KyrCompareTopoContextImp::SetDiagnosisMode(bool on) { diagnosisMode_ = on; }

KyrAdaptiveHashTable* KyrCompareTopoContextImp::CreateOwnedHashTable() {
  // Growth of the vector moves the owning pointers, not the tables, so addresses handed out
  // earlier remain good.
  ownedTables_.push_back(std::make_unique<KyrAdaptiveHashTable>());
  return ownedTables_.back().get();
}

void KyrCompareTopoContextImp::AddMacroPointPair(KyrMacroPoint* first, KyrMacroPoint* second) {
  // The table is made with the first pair; until then a null pointer means that no macro points
  // were matched.
  if (!macroPointPairs_) macroPointPairs_ = std::make_unique<PairTable>(0);
  macroPointPairs_->Add(first, second);
}

// ---- Results -----------------------------------------------------------------------------

HashTableAssocList* KyrCompareTopoContextImp::CreateSameObjectsAssocList(bool withTopologies,
                                                                         bool withGeometries) {
  if (!geometryContext_) KyrSubdBlockThrowInternalError(0x2000d);
  // Pairs from all sources are gathered first so that the table can be sized once, before it is
  // filled.
  std::vector<std::pair<void*, void*>> pairs;
  if (withGeometries) {
    for (const auto& [a, b] : geometryContext_->GetSameComparedGeometries())
      pairs.emplace_back(a, b);
    if (ignoreUselessPoints_ && macroPointPairs_)
      for (const auto& [a, b] : macroPointPairs_->Pairs())
        pairs.emplace_back(const_cast<void*>(a), const_cast<void*>(b));
  }
  if (withTopologies && sameCache_) {
    // The cache is keyed by model topologies while callers work with interfaces, so each side is
    // translated, and a pair with a side that has no interface is left out.
    for (const auto& [a, b] : sameCache_->Pairs()) {
      KyrIOrxObject* first = InterfaceOf(static_cast<const KyrVqTopology*>(a));
      KyrIOrxObject* second = InterfaceOf(static_cast<const KyrVqTopology*>(b));
      if (first && second) pairs.emplace_back(first, second);
    }
  }
  // Each pair makes two entries, so the size leaves room to spare: 4 pairs give 12 for 8 entries.
  auto* table = new HashTableAssocList(3 * static_cast<int>(pairs.size()));
  for (const auto& [a, b] : pairs) {
    table->AddAssoc(a, b);
    table->AddAssoc(b, a);
  }
  return table;
}

KyrOrxOutput& KyrCompareTopoContextImp::DumpDiagnostics(KyrOrxOutput& out) {
  if (!diagnosisMode_) KyrSubdBlockThrowInternalError(0x2000d);
  out << '\n';
  for (const KyrCompareDiagnostic* diagnostic : diagnostics_) {
    diagnostic->Dump(out);
    out << '\n';
  }
  return out;
}

// ---- Comparisons -------------------------------------------------------------------------

// While operators are recorded for replay, the comparison runs as an operator of its own, so
// that the recording holds it; otherwise the objects are compared directly.
KyrCompareTopologyOutcome KyrCompareTopoContextImp::Compare(KyrIOrxObject* first,
                                                            KyrIOrxObject* second) {
  // The recording state is asked for only after the record has been initialised.
  if (!KyrOrxReplayRecord::IsInitialised()) KyrOrxReplayRecord::InitIsRequired();
  if (!KyrOrxReplayRecord::IsRecording()) return Compare_Kernel(first, second);
  KyrTopData data(configuration_, nullptr);
  KyrCompareTopology* op = KyrCreateCompareTopology(factory_, &data, first, second, this);
  if (!op) return Outcome_Error;
  KyrCompareTopologyOutcome outcome = Outcome_Error;
  // The operator is released on both ways out, and an exception passes on to the caller unchanged.
  try {
    op->Run();
    outcome = op->GetOutcome();
  } catch (...) {
    op->Release();
    throw;
  }
  op->Release();
  return outcome;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::Compare_Kernel(KyrIOrxObject* first,
                                                                   KyrIOrxObject* second) {
  // Cleared ahead of the early returns, so that nothing from an earlier call stays current even
  // when this one ends at once.
  current_ = nullptr;
  if (!first || !second) return Outcome_Error;
  if (first == second) return Outcome_Same;
  // Both flags are raised deep in the walk and read after it, so they must start clear for each
  // run.
  notImplemented_ = false;
  failure_ = false;
  KyrCompareTopologyOutcome outcome = Outcome_Unset;
  try {
    auto* topology1 = static_cast<KyrOrxTopologyImpl*>(
        first->GetImplementationForType(KyrOrxTopologyImpl::kTopologyCode));
    auto* topology2 = static_cast<KyrOrxTopologyImpl*>(
        second->GetImplementationForType(KyrOrxTopologyImpl::kTopologyCode));
    if (topology1 && topology2) {
      // From this level on, an infinite face against a finite one is Different at once, without
      // walking the models or touching the caches.
      if (configurationLevel_ >= CompareInfiniLevel() &&
          InfiniteOf(topology1) != InfiniteOf(topology2)) {
        outcome = Outcome_Different;
      } else {
        KyrVqTopology* model1 = topology1->CastToKyrVqTopology();
        KyrVqTopology* model2 = topology2->CastToKyrVqTopology();
        if (model1 && model2)
          outcome = CompareTopologies(model1, model2);
        else if (model1 || model2)
          outcome = Outcome_Different;
        else
          outcome = Outcome_NotImplemented;
      }
    } else if (topology1 || topology2) {
      outcome = Outcome_Different;
    } else {
      // The casts give null for an object that is not a geometry; CompareGeometries then raises
      // failure_ and the result is Error.
      outcome = CompareGeometries(dynamic_cast<KyrGeometry*>(first->GetBoundImplementation()),
                                  dynamic_cast<KyrGeometry*>(second->GetBoundImplementation()));
    }
  } catch (KyrError& error) {
    // An error saying that something is not yet built goes on to the caller; other errors of this
    // type are flushed and become Error.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    outcome = Outcome_Error;
  }
  // The flags outrank the verdict of the walk, and failure_ outranks notImplemented_. A walk that
  // ends in Different with notImplemented_ raised gives NotImplemented; with failure_ raised as
  // well it gives Error.
  if (notImplemented_)
    outcome = Outcome_NotImplemented;
  else if (outcome == Outcome_Unset)
    outcome = Outcome_Error;
  if (failure_) outcome = Outcome_Error;
  return outcome;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::GetCachedOutcome(KyrVqTopology* first,
                                                                     KyrVqTopology* second) const {
  // The method is const but still has to report missing caches, hence the cast to raise failure_.
  // Outcome_Unknown at the end means that the pair has no stored verdict, not that it was
  // compared.
  if (!sameCache_ || !differentCache_) {
    const_cast<KyrCompareTopoContextImp*>(this)->failure_ = true;
    return Outcome_Error;
  }
  if (differentCache_->Contains(first, second)) return Outcome_Different;
  if (sameCache_->Contains(first, second)) return Outcome_Same;
  return Outcome_Unknown;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareTopologies(KyrVqTopology* first,
                                                                      KyrVqTopology* second) {
  if (!first || !second) return Outcome_Error;
  // Missing caches do not stop the walk, but the raised flag makes the kernel answer Error in the
  // end.
  if (!sameCache_ || !differentCache_) {
    failure_ = true;
  } else {
    if (differentCache_->Contains(first, second)) return Outcome_Different;
    if (sameCache_->Contains(first, second)) return Outcome_Same;
  }
  if (first == second) return Outcome_Same;
  const KyrCompareTopologyOutcome outcome = first->CompareWithTopology(*this, second);
  // A pair that could not be compared must not read as a difference further up.
  if (outcome == Outcome_NotImplemented) notImplemented_ = true;
  // Only firm verdicts are stored; Error, Unknown and NotImplemented leave the pair open for
  // another try. In diagnosis mode a difference is not stored either, so that meeting the pair
  // again walks it again and can explain it.
  if (outcome == Outcome_Same) {
    if (sameCache_) sameCache_->Add(first, second);
  } else if (outcome == Outcome_Different && !diagnosisMode_) {
    if (differentCache_) differentCache_->Add(first, second);
  }
  // This runs after the model comparison has returned, so pairs below have been handled before the
  // pair that contains them.
  if (diagnosisMode_ && outcome != Outcome_Same) Push(first, second, kCompareNotSet);
  return outcome;
}

KyrCompareTopologyOutcome KyrCompareTopoContextImp::CompareGeometries(KyrGeometry* first,
                                                                      KyrGeometry* second) {
  if (!first || !second) {
    failure_ = true;
    return Outcome_Error;
  }
  if (first == second) return Outcome_Same;
  // Identical pointers were answered above, so with geometry comparison off only distinct
  // geometries end up as Unknown.
  if (!compareGeometries_) return Outcome_Unknown;
  if (!geometryOperator_) {
    failure_ = true;
    return Outcome_Error;
  }
  // One operator serves all geometry pairs, so both sides must be set anew before each run, and
  // the result read before the next.
  geometryOperator_->SetFirstGeometry(first);
  geometryOperator_->SetSecondGeometry(second);
  geometryOperator_->Run();
  switch (geometryOperator_->GetResult()) {
    case KyrCompareGeometryOpe::kSame:
      return Outcome_Same;
    case KyrCompareGeometryOpe::kDifferent:
    case KyrCompareGeometryOpe::kDifferentKinds:
      return Outcome_Different;
    case KyrCompareGeometryOpe::kSecondIsBigger:
      // The test is one-sided: only a bigger second geometry can pass as the same, so the order of
      // the arguments matters.
      return allowBigger_ ? Outcome_Same : Outcome_Different;
    case KyrCompareGeometryOpe::kNotImplemented:
      // Geometry that cannot be compared must not read as a difference further up.
      notImplemented_ = true;
      return Outcome_NotImplemented;
    case KyrCompareGeometryOpe::kError:
      return Outcome_Error;
    default:
      return Outcome_Unknown;
  }
}
