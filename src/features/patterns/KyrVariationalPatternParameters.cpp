/*
 * Gathers the edits asked for on pattern groups and hands them back by group. The unitary,
 * secondary and reference setters build a manifold parameter and pass it to SetPatternParameter,
 * which drops an earlier entry for the same target; modifications come in through
 * SetUnitaryTransfo. Moves live in a separate list and do not enter the parameter table.
 * SetInputBody has to come before the secondary and reference setters. After DeleteTable there is
 * no table until Init makes one.
 */
#include "KyrVariationalPatternParameters.h"

#include <typeinfo>

#include "KyrError.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGlobalDRepModification.h"
#include "KyrMathVector.h"
#include "KyrOneDRepModification.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParamId.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldVector.h"
#include "live/KyrTransfoManifoldParam.h"

namespace {
// Callers pass their own __LINE__, so the error names the check that failed and not this helper.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// Whether two pattern parameters aim at the same target: the same kind under the same key and,
// for a per-instance kind, the same instance.
bool HaveSameTarget(const KyrManifoldParameter* a, const KyrManifoldParameter* b) {
  // typeid compares exact classes, so when the cast of `a` below succeeds, that of `b` does too,
  // and `sb` needs no test. Example: secondary transformations of instances 3 and 4 under key 19
  // are different targets, while two for instance 3 are the same one.
  if (!a || !b || typeid(*a) != typeid(*b) || a->GetKey() != b->GetKey()) return false;
  const auto* sa = dynamic_cast<const KyrManifoldPatternSecondaryTransfoValue*>(a);
  const auto* sb = dynamic_cast<const KyrManifoldPatternSecondaryTransfoValue*>(b);
  return !sa || sa->GetValue().number == sb->GetValue().number;
}

// The resolution comes from the factory behind the group, or from the default tolerance when the
// group has no implementation or no factory. The group is dereferenced at once and must not be
// null.
double ResolutionOf(KyrCellManifoldGroup* group) {
  KyrOrxObject* impl = group->GetImplementation();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  return tolerance.GetResolution();
}

// Gives back the table's references before the lists that hold the pointers go. The table object
// itself stays and can be filled again.
void ReleaseAll(std::vector<std::pair<KyrCellManifoldGroup*, KyrListPtrKyrManifoldParameter>>& t) {
  for (auto& entry : t)
    for (KyrManifoldParameter* p : entry.second)
      if (p) p->Release();
  t.clear();
}
}  // namespace

KyrVariationalPatternParameters::KyrVariationalPatternParameters(KyrPersistentCellInfra* infra)
    : parameters_(new Table),
      debugTag_(KyrGMLivePatternUtilities::GenerateDebugTag()),
      moves_(new std::vector<std::pair<KyrCellManifoldGroup*, KyrMathTransformation*>>),
      infra_(infra) {
  if (infra_) infra_->SetVariationalPatternParameters(this);
}

// The infrastructure owns the parameters registered with it: it deletes them when it goes or
// when others replace them. Parameters that are deleted first leave it, but only when it still
// holds them: unregistering unconditionally would make it drop (and leak) the parameters that
// replaced these.
KyrVariationalPatternParameters::~KyrVariationalPatternParameters() {
  if (infra_ && infra_->GetVariationalPatternParameters() == this)
    infra_->SetVariationalPatternParameters(nullptr);
  DeleteTable();
  inputBody_ = nullptr;
  for (auto& entry : *moves_) delete entry.second;
  delete moves_;
}

void KyrVariationalPatternParameters::DeleteTable() {
  if (!parameters_) return;
  ReleaseAll(*parameters_);
  delete parameters_;
  // The null pointer makes a second call return at once, so Init can call this whether or not a
  // table exists.
  parameters_ = nullptr;
}

void KyrVariationalPatternParameters::Init() {
  DeleteTable();
  parameters_ = new Table;
}

void KyrVariationalPatternParameters::CleanData() {
  if (parameters_) ReleaseAll(*parameters_);
}

KyrListPtrKyrManifoldParameter* KyrVariationalPatternParameters::ListOf(
    KyrCellManifoldGroup* group) const {
  // The address returned points into the table's vector, so adding a group may invalidate it. The
  // table must exist: callers test `parameters_` first.
  for (auto& entry : *parameters_)
    if (entry.first == group) return &entry.second;
  return nullptr;
}

void KyrVariationalPatternParameters::SetPatternParameter(KyrCellManifoldGroup* group,
                                                          KyrManifoldParameter* parameter) {
  if (!parameters_) Invalid(__LINE__);
  if (!group || !parameter) return;
  KyrListPtrKyrManifoldParameter* list = ListOf(group);
  if (!list) {
    parameters_->emplace_back(group, KyrListPtrKyrManifoldParameter());
    // Taken after the insertion, because growing the vector may move the lists it holds.
    list = &parameters_->back().second;
  }
  // The new reference is taken first: the parameter may be the one it replaces.
  parameter->AddRef();
  // Positions start at 1. The loop stops at the first match, so it does not walk on through a list
  // whose positions have just shifted. The new parameter goes to the end: replacing A in the list
  // A, B gives B, A'.
  for (int i = 1; i <= list->Size(); ++i) {
    KyrManifoldParameter* old = (*list)[i];
    if (HaveSameTarget(parameter, old)) {
      list->RemovePosition(i);
      old->Release();
      break;
    }
  }
  list->Append(parameter);
}

void KyrVariationalPatternParameters::SetPatternParameters(
    KyrCellManifoldGroup* group, const KyrListPtrKyrManifoldParameter& parameters) {
  if (!parameters_) Invalid(__LINE__);
  for (KyrManifoldParameter* p : parameters) SetPatternParameter(group, p);
}

void KyrVariationalPatternParameters::GetPatternParameters(
    KyrCellManifoldGroup* group, KyrListPtrKyrManifoldParameter& parameters) const {
  parameters.RemoveAll();
  if (!parameters_) Invalid(__LINE__);
  if (KyrListPtrKyrManifoldParameter* list = ListOf(group)) parameters.Append(*list);
}

void KyrVariationalPatternParameters::SetUnitaryTransfo(
    KyrCellManifoldGroup* group, const KyrMathTransformation* transformation) {
  if (!group || !transformation) return;
  // The new object starts with a reference of its own and SetPatternParameter adds the table's;
  // the Release below gives up the first, which leaves the table as holder. The other setters that
  // build a parameter do the same.
  auto* p = new KyrManifoldTransfoValue(group, 37, *transformation, 1, true, true);
  SetPatternParameter(group, p);
  p->Release();
}

void KyrVariationalPatternParameters::SetSecondaryTransfo(
    KyrCellManifoldGroup* group, int number, const KyrMathTransformation& transformation) {
  if (!inputBody_) {
    KyrOrxOutput::GetOut() << "KyrVariationalPatternParameters::SetSecondaryTransfo  : "
                              "SetInputBody needed before calling this method."
                           << "\n";
    Invalid(__LINE__);
  }
  KyrPatternSecondaryTransfoStructure structure;
  structure.number = number;
  structure.transformation = transformation;
  auto* p = new KyrManifoldPatternSecondaryTransfoValue(group, 19, structure, 1, false, true);
  SetPatternParameter(group, p);
  p->Release();
}

void KyrVariationalPatternParameters::SetSecondaryTransfo(
    KyrCellManifoldGroup* group, const KyrRawCollint& numbers,
    const std::vector<KyrMathTransformation>& transformations) {
  // The lengths are compared before anything is stored, so a mismatch leaves the table as it was.
  // `numbers` counts from 1 and the vector from 0: numbers[1] goes with transformations[0].
  if (numbers.Size() != static_cast<int>(transformations.size())) Invalid(__LINE__);
  for (int i = 1; i <= numbers.Size(); ++i)
    SetSecondaryTransfo(group, numbers[i], transformations[static_cast<size_t>(i - 1)]);
}

void KyrVariationalPatternParameters::SetNewReference(KyrCellManifoldGroup* group,
                                                      KyrLiveBody* liveBody) {
  if (!inputBody_) Invalid(__LINE__);
  auto* p = new KyrManifoldPatternLiveBodyValue(group, 20, liveBody, 1, true, true);
  SetPatternParameter(group, p);
  p->Release();
}

long KyrVariationalPatternParameters::GetUnitaryTransfo(KyrCellManifoldGroup* group,
                                                        KyrMathTransformation*& transformation) {
  // The caller's pointer must be null or come from new, as it is deleted on entry. It is cleared
  // at once so that a failure return does not leave a dangling address.
  delete transformation;
  transformation = nullptr;
  KyrListPtrKyrManifoldParameter* list = parameters_ ? ListOf(group) : nullptr;
  if (!list) return KYR_E_FAIL;
  // List order decides between the two kinds: a vector that stands before the key 37 value gives
  // the answer, and the reverse. SetUnitaryTransfo replaces only a parameter of its own class and
  // key, so it leaves a vector in the list.
  for (KyrManifoldParameter* p : *list) {
    if (const auto* vector = dynamic_cast<const KyrManifoldVector*>(p)) {
      transformation =
          new KyrMathTransformation(KyrMathTransformation::Translation(vector->GetValue()));
      return KYR_S_OK;
    }
    if (const auto* transfo = dynamic_cast<const KyrManifoldTransfoValue*>(p);
        transfo && transfo->GetKey() == 37) {
      transformation = new KyrMathTransformation(transfo->GetValue());
      return KYR_S_OK;
    }
  }
  return KYR_E_FAIL;
}

void KyrVariationalPatternParameters::SetMovePatternTransfo(
    KyrCellManifoldGroup* group, const KyrMathTransformation* transformation) {
  if (!moves_) Invalid(__LINE__);
  if (!group || !transformation) return;
  const double resolution = ResolutionOf(group);
  const KyrMathTransformation current = GetPatternMoveTransfo(group);
  // A group without a move counts as the identity, so asking for the identity there stores
  // nothing. On a group that already has a different move, the identity overwrites the entry and
  // does not remove it.
  if (KyrGMTessformMathUtilities::AreSameTransfo(current, *transformation, nullptr, &resolution))
    return;
  for (auto& entry : *moves_) {
    if (entry.first != group) continue;
    if (!entry.second) Invalid(__LINE__);
    delete entry.second;
    entry.second = new KyrMathTransformation(*transformation);
    return;
  }
  moves_->emplace_back(group, new KyrMathTransformation(*transformation));
}

KyrMathTransformation KyrVariationalPatternParameters::GetPatternMoveTransfo(
    KyrCellManifoldGroup* group) const {
  if (!moves_) Invalid(__LINE__);
  for (const auto& entry : *moves_)
    if (entry.first == group && entry.second) return *entry.second;
  return KyrMathTransformation();
}

void KyrVariationalPatternParameters::SetBeingCreatedPatternOutOfSupport(
    KyrPersistentFace* persistentFace, short value) {
  outOfSupport_.Insert(persistentFace, value);
}

void KyrVariationalPatternParameters::GetBeingCreatedPatternOutOfSupport(
    KyrPersistentFace* persistentFace, KyrListValShort& values) const {
  outOfSupport_.LocateItem(persistentFace, values);
}

int KyrVariationalPatternParameters::SetDRepModification(KyrOneDRepModification* modification) {
  if (!modification || !modification->GetManifold()) return 0;
  KyrCellManifoldGroup* group = modification->GetManifold()->GetAsCellManifoldGroup();
  KyrManifoldParamId* identifier = modification->GetManifoldParamId();
  KyrTransfoManifoldParam* typed = identifier ? identifier->GetAsTransfoManifoldParam() : nullptr;
  if (!group || !typed) return 0;
  KyrMathTransformation transformation;
  // An identity is not taken, so it leaves an earlier unitary transformation of the group in
  // place.
  if (typed->GetValue(transformation) != KYR_S_OK || transformation.IsIdentity()) return 0;
  SetUnitaryTransfo(group, &transformation);
  return 1;
}

int KyrVariationalPatternParameters::SetDRepModification(KyrGlobalDRepModification* modifications) {
  if (!modifications) return 0;
  int taken = 0;
  // The sum counts modifications, not groups: two taken for the same group add 2, while the table
  // keeps only the second, since both aim at key 37.
  for (int i = 1; i <= modifications->Size(); ++i)
    taken += SetDRepModification(modifications->Get(i));
  return taken;
}
