// Recorded feature specifications and the widening of a face set for a local rebuild.

#include "KyrError.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldParameter.h"

namespace {
// Where long has 32 bits this value is negative, and where it has 64 bits it is the positive
// 2147500037. A test against 0 recognises it on both; a test for a negative result does not.
constexpr long kFailure = static_cast<long>(0x80004005L);
// The keys under which an operator records, for a declarative manifold, the flag of its target
// feature specification and the specification itself.
constexpr int kTargetFlagKey = 32;
constexpr int kTargetKey = 31;

// Internal to this file; the callers pass their own `__LINE__`, so the error names the check that
// failed.
[[noreturn]] void Invalid(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line),
           "KyrGMTessformUtilities", line);
}

// The type of a parameter is its key; a base parameter that is no manifold parameter has none.
int TypeOf(KyrManifoldBaseParameter* parameter) {
  // A null parameter is accepted and treated like one that is no manifold parameter: both end up
  // with -1.
  KyrManifoldParameter* manifold = parameter ? parameter->GetAsManifoldParameter() : nullptr;
  return manifold ? manifold->GetKey() : -1;
}
}  // namespace

// Looks up two recorded values in turn: first the flag and then, only if the flag is not set, the
// target number. At most one of the two outputs is therefore non-zero on return.
long KyrGMTessformUtilities::GetTargetFeatureSpec(KyrDeclarativeManifold* manifold, int number,
                                                  KyrGMSpecInfra* store, int& target,
                                                  unsigned char& flag) {
  // Both outputs are reset before any return, so they hold 0 on failure and also when nothing is
  // recorded.
  target = 0;
  flag = 0;
  // A null manifold is a failure, whereas number 0 or a null store merely means that there is
  // nothing to look up and returns 0. The order matters: a null manifold fails even if the number
  // is 0.
  if (manifold == nullptr) return kFailure;
  if (number == 0 || store == nullptr) return 0;
  KyrListPtrKyrManifoldBaseParameter flags;
  store->GetParameterList(manifold, number, kTargetFlagKey, flags);
  if (flags.Size() > 0) {
    // An empty list is normal and leaves the flag at 0, but a list whose first entry is null
    // counts as corrupt data and raises the error.
    if (flags[1] == nullptr) Invalid(__LINE__);
    KyrManifoldParameter* parameter = flags[1]->GetAsManifoldParameter();
    // The cast also accepts a null parameter and then yields null, so a first entry of another
    // kind leaves the flag at 0 without an error.
    if (auto* value = dynamic_cast<KyrManifoldBooleanValue*>(parameter))
      flag = value->GetValue() ? 1 : 0;
  }
  // A set flag settles the answer, and the target stays 0. With a recorded flag true and target 5
  // the result is flag 1, target 0; with the flag false or absent it is flag 0, target 5.
  if (flag != 0) return 0;
  KyrListPtrKyrManifoldBaseParameter targets;
  store->GetParameterList(manifold, number, kTargetKey, targets);
  if (targets.Size() > 0) {
    if (targets[1] == nullptr) Invalid(__LINE__);
    KyrManifoldParameter* parameter = targets[1]->GetAsManifoldParameter();
    // Only the first entry is consulted; if it is not an integer value, the target remains 0 and
    // the call still succeeds.
    if (auto* value = dynamic_cast<KyrManifoldIntValue*>(parameter)) target = value->GetValue();
  }
  return 0;
}

long KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec(KyrDeclarativeManifold* manifold,
                                                            KyrLiveBody& liveBody,
                                                            KyrtfoPersistentContext& context,
                                                            int number, KyrGMSpecInfra* store,
                                                            int& admissible, unsigned char& flag) {
  (void)manifold;
  (void)liveBody;
  (void)context;
  (void)number;
  (void)store;
  (void)admissible;
  (void)flag;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAdmissibleTargetFeatureSpec");
}

// Finds parameters through the recorded specification changes of the manifold and keeps the
// targets whose key equals `type`. The list is appended to, and a parameter that two changes
// target appears twice.
long KyrGMTessformUtilities::ExtractRequiredParameters(
    KyrDeclarativeManifold* manifold, int type, KyrListPtrKyrManifoldBaseParameter& parameters) {
  KyrListPtrKyrGMLiveSpecChg changes;
  // A null manifold leaves the list of changes empty, so the method adds nothing and still returns
  // 0.
  if (manifold != nullptr) KyrGMLiveSpecChg::GetSpecChg(manifold, changes);
  for (KyrGMLiveSpecChg* change : changes) {
    if (change == nullptr) continue;
    KyrManifoldBaseParameter* parameter = change->GetTargetBaseParam();
    // The null test is needed because TypeOf answers -1 for null; without it a request for type -1
    // would append null targets.
    if (parameter != nullptr && TypeOf(parameter) == type) parameters.Append(parameter);
  }
  return 0;
}

// The reverse of the search above: given a parameter, it gathers the changes that target it. Every
// match is appended, not just the first.
long KyrGMTessformUtilities::ExtractSpecChgFromParam(KyrDeclarativeManifold* manifold,
                                                     KyrManifoldBaseParameter* parameter,
                                                     KyrListPtrKyrOrxAttribute& attributes) {
  KyrListPtrKyrGMLiveSpecChg changes;
  if (manifold != nullptr) KyrGMLiveSpecChg::GetSpecChg(manifold, changes);
  // Parameters are matched by pointer, not by key or value. A null `parameter` therefore selects
  // the changes that have no target.
  for (KyrGMLiveSpecChg* change : changes)
    if (change != nullptr && change->GetTargetBaseParam() == parameter) attributes.Append(change);
  return 0;
}

bool KyrGMTessformUtilities::IsEditingChamfer(const KyrListPtrKyrManifoldParameter& parameters) {
  bool chamfer = false;
  for (KyrManifoldParameter* parameter : parameters) {
    // Null entries are rejected here, unlike in the two extraction methods, which pass over null
    // changes.
    if (parameter == nullptr) Invalid(__LINE__);
    const int type = TypeOf(parameter);
    // Both ends of the range count: keys 7 and 11 qualify, 6 and 12 do not, nor does the -1 of a
    // parameter without key. The loop goes on after a match, so a null entry later in the list
    // still raises the error.
    if (type >= 7 && type <= 11) chamfer = true;
  }
  // One qualifying parameter is enough; an empty list gives false.
  return chamfer;
}

void KyrGMTessformUtilities::GetAllContexts(const KyrFaceHashTable& faces, KyrLiveBody& liveBody,
                                            KyrFaceHashTable& contexts,
                                            unsigned char* disconnected) {
  (void)faces;
  (void)liveBody;
  (void)contexts;
  (void)disconnected;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAllContexts");
}

void KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild(
    const KyrFaceHashTable& faces, KyrLiveBody& liveBody, KyrFaceHashTable& extended,
    bool extendedMode) {
  (void)faces;
  (void)liveBody;
  (void)extended;
  (void)extendedMode;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild");
}
