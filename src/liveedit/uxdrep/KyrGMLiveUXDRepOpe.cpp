// The public parameter-edit representation operator, its creation function and its loader.

#include "KyrGMLiveUXDRepOpe.h"

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldOrx.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParameter.h"

namespace {
// Wraps the representation work of one feature in an operator, runs it, and rebuilds such an
// operator from a recorded stream. The first current manifold chooses the kind of work: its
// implementation object creates it, SetInputs fills it, and only then does an operator take it as
// its extension. The result, record and dump methods pass their calls on to that work and do
// nothing beyond GetImpl's report when it is missing. KyrCreateUXDRepOpe runs its operator at once
// and hands out the bodies, while KyrLoadUXDRepOpe returns an operator it has not run.
constexpr unsigned kManifoldKind = 0x1600003u;
constexpr unsigned kDeclarativeManifoldKind = 0x1610004u;
constexpr unsigned kGroupKind = 0x1620004u;
constexpr unsigned kCellKind = 0x8010004u;

// The representation work of the feature of `manifold`: null for an object that is no
// manifold; the feature's error for a kind without representation.
KyrGMLiveUXDRepOpeImpl* WorkOf(KyrManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  if (!impl || !impl->IsATypeOf(kManifoldKind)) return nullptr;
  auto* orx = dynamic_cast<KyrManifoldOrx*>(impl);
  // The static_cast is unchecked, so whatever CreateUXDRepImpl returns must be null or derive from
  // KyrGMLiveUXDRepOpeImpl.
  return orx ? static_cast<KyrGMLiveUXDRepOpeImpl*>(orx->CreateUXDRepImpl()) : nullptr;
}

KyrOrxObject* Resolve(KyrGeoFactory* factory, uint32_t tag) {
  // Tag 0 stands for no object. FindObjectFromTag takes an int, so a tag above INT32_MAX is
  // refused rather than turned negative: 2147483648 gives null, 2147483647 is still looked up.
  return factory && tag != 0 && tag <= INT32_MAX ? factory->FindObjectFromTag(static_cast<int>(tag))
                                                 : nullptr;
}

// Entries that resolve to no declarative manifold or group are left out, so three recorded tags
// with one unresolved give a list of two and later ones move up a rank.
void ReadManifolds(KyrOrxStream& stream, KyrGeoFactory* factory, const char* label,
                   KyrListPtrKyrManifold& out) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    // The tag is read before any test, so a dropped entry still consumes its place and the next
    // read stays aligned.
    stream.ReadULong(tag, "");
    KyrOrxObject* object = Resolve(factory, tag);
    if (object && (object->IsATypeOf(kDeclarativeManifoldKind) || object->IsATypeOf(kGroupKind)))
      if (auto* manifold = dynamic_cast<KyrManifold*>(object->GetInterface())) out.Append(manifold);
  }
}
}  // namespace

KyrGMLiveUXDRepOpe::KyrGMLiveUXDRepOpe(KyrGeoFactory* factory, KyrTopData* data,
                                       KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrGMLiveUXDRepOpeImpl::kOperatorId) {}

KyrGMLiveUXDRepOpe::~KyrGMLiveUXDRepOpe() = default;

const KyrOrxVirtualMetaClass* KyrGMLiveUXDRepOpe::StaticMetaClass() {
  // Built on the first call and kept for the life of the process; the static's initialisation runs
  // once even with several threads.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrGMLiveUXDRepOpe", KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGMLiveUXDRepOpe::GetMetaClass() const { return StaticMetaClass(); }

const char* KyrGMLiveUXDRepOpe::GetOperatorId() const {
  KyrGMLiveUXDRepOpeImpl* impl = GetImpl();
  return impl ? impl->GetOperatorId() : KyrGMLiveUXDRepOpeImpl::kOperatorId;
}

KyrGMLiveUXDRepOpeImpl* KyrGMLiveUXDRepOpe::GetImpl() const {
  // The cast gives null both for a missing extension and for one of another type, so callers need
  // a single test.
  auto* impl = dynamic_cast<KyrGMLiveUXDRepOpeImpl*>(GetTopExtensible(true));
  if (!impl) KyrOrxnull(__FILE__, __LINE__);
  return impl;
}

void KyrGMLiveUXDRepOpe::GetResultBodies(KyrListPtrKyrBody& parameterBodies,
                                         KyrListPtrKyrBody& manifoldBodies) {
  if (KyrGMLiveUXDRepOpeImpl* impl = GetImpl())
    impl->GetResultBodies(parameterBodies, manifoldBodies);
}

void KyrGMLiveUXDRepOpe::WriteInput(KyrOrxStream& stream) {
  if (KyrGMLiveUXDRepOpeImpl* impl = GetImpl()) impl->WriteInput(stream);
}

void KyrGMLiveUXDRepOpe::Dump(KyrOrxOutput& out) {
  if (KyrGMLiveUXDRepOpeImpl* impl = GetImpl()) impl->Dump(out);
}

void KyrGMLiveUXDRepOpe::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrGMLiveUXDRepOpeImpl* impl = GetImpl()) impl->RequireDefinitionOfInputAndOutputObjects();
}

long KyrCreateUXDRepOpe(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrBody* body, KyrCell* locationCell, KyrMathPoint* locationPoint,
                        KyrListPtrKyrManifold& currentManifolds, KyrBody* firstBody,
                        KyrListPtrKyrManifold& firstManifolds,
                        KyrListPtrKyrManifoldParameter& parameters,
                        KyrListPtrKyrBody& parameterBodies, KyrListPtrKyrBody& manifoldBodies) {
  if (!configuration || !factory || !body || !firstBody) KyrOrxnull(__FILE__, __LINE__);
  // The feature's error (a kind without representation) reaches the caller.
  KyrGMLiveUXDRepOpeImpl* impl =
      WorkOf(currentManifolds.Size() > 0 ? currentManifolds[1] : nullptr);
  long status = 0;
  // Allocated after WorkOf, so an error raised there leaves no journal or data to delete.
  auto* journal = new KyrOrxJournalList(configuration);
  auto* data = new KyrTopData(configuration, journal);
  KyrGMLiveUXDRepOpe* op = nullptr;
  std::exception_ptr owed;
  try {
    // Without work nothing is run, both output lists stay as they were and the status is 0.
    if (impl) {
      impl->SetInputs(factory, data, body, locationCell, locationPoint, currentManifolds, firstBody,
                      firstManifolds, parameters);
      op = new KyrGMLiveUXDRepOpe(factory, data, impl);
      // The operator owns the work from here on; clearing the pointer keeps the delete below from
      // freeing it a second time.
      impl = nullptr;
    }
    if (op) {
      op->Run();
      KyrBody* result = op->GetResult();
      op->GetResultBodies(parameterBodies, manifoldBodies);
      // Only the gathering result body is removed; the bodies just appended to the two lists stay
      // in the factory for the caller.
      if (result && factory) factory->Remove(result->GetImpl());
    }
  } catch (KyrError& error) {
    // The sign bit is set only in 32 bits. Where long has 64 bits the value is positive, so test
    // for nonzero or cast to int32_t as the fillet kind does.
    status = 0x80004005L;
    if (KyrTopObjInternalError::IsNotYetBuilt(error))
      owed = std::current_exception();
    else
      error.Flush();
  }
  // Still set only when the work never reached an operator, for example when SetInputs raised an
  // error.
  delete impl;
  // The operator goes before the data it was built on, and the data before its journal.
  if (op) op->Release();
  delete data;
  delete journal;
  if (owed) std::rethrow_exception(owed);  // a member not built yet goes on, once cleaned up
  return status;
}

KyrOrxOperator* KyrLoadUXDRepOpe(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrTopData& data = common.data;
  KyrGeoFactory* factory = common.factory;
  KyrListPtrKyrIOrxObject inputs;
  inputs.Append(common.copied);
  inputs.Append(common.notCopied);
  // Positions 1 and 2 are read as the body and the first body, the order in which the work's
  // RequireDefinitionOfInputAndOutputObjects declares them.
  if (!factory || inputs.Size() != 2 || !inputs[1] || !inputs[2]) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* body = dynamic_cast<KyrBody*>(inputs[1]);
  auto* firstBody = dynamic_cast<KyrBody*>(inputs[2]);
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    // The header block is closed on this early return too, as on the normal way out.
    stream.CloseReadStreamHeader(mark);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  uint32_t cellTag = 0;
  stream.ReadULong(cellTag, "Location Cell Tag");
  KyrOrxObject* cellObject = Resolve(factory, cellTag);
  KyrCell* cell = cellObject && cellObject->IsATypeOf(kCellKind)
                      ? dynamic_cast<KyrCell*>(cellObject->GetInterface())
                      : nullptr;
  bool hasPoint = false;
  stream.ReadBoolean(hasPoint, "IsLocationPoint");
  KyrMathPoint point;
  // The three coordinates are in the stream only when the flag is true; reading them otherwise
  // would consume the manifold count that follows.
  if (hasPoint) {
    double x = 0, y = 0, z = 0;
    stream.ReadDouble(x, "LocationPoint");
    stream.ReadDouble(y, "LocationPoint");
    stream.ReadDouble(z, "LocationPoint");
    point = KyrMathPoint(x, y, z);
  }
  KyrListPtrKyrManifold current, first;
  ReadManifolds(stream, factory, "Number of Current Manifolds", current);
  ReadManifolds(stream, factory, "Number of First Manifolds", first);
  int32_t count = 0;
  stream.ReadLong(count, "Number of Parameters");
  // All records are read before the work is created, as they lie inside the header block that is
  // closed below.
  KyrListPtrKyrManifoldParameter parameters;
  // The records were written by KyrManifoldParameter::WriteParameter: its own reader reads them
  // (the manifold editors' reader expects another head; see NAMES.md).
  for (int32_t i = 0; i < count; ++i)
    if (KyrManifoldParameter* parameter =
            KyrManifoldParameter::ReadParameter(stream, factory, live))
      parameters.Append(parameter);
  KyrGMLiveUXDRepOpe* op = nullptr;
  KyrGMLiveUXDRepOpeImpl* impl = current.Size() > 0 ? WorkOf(current[1]) : nullptr;
  if (impl) {
    // The address of the local point may be passed because SetInputs makes its own copy.
    impl->SetInputs(factory, &data, body, cell, hasPoint ? &point : nullptr, current, firstBody,
                    first, parameters);
    // These parameters were created by the reader and have no other holder, so the work must
    // release them in its destructor.
    impl->SetOwnsParameters(true);
    op = new KyrGMLiveUXDRepOpe(factory, &data, impl);
  } else {
    // No work took the parameters over, so they are released here.
    for (int i = 1; i <= parameters.Size(); ++i) parameters[i]->Release();
  }
  stream.CloseReadStreamHeader(mark);
  if (op) common.journal.HandOver();
  return op;
}
