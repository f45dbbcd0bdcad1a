// The multi-trim of wires: the public class, its creation function and its replay loader.

#include "KyrTopWireMultiTrim.h"

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopWireMultiTrimOrx.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

// Creates the multi-trim operator, either from a list of wire bodies or from a recorded stream.
// KyrCreateWireMultiTrim checks each body before it constructs the implementation, so the operator
// starts from bodies of exactly one wire. The replay loader reads the record, sorts its inputs
// into input body and wire bodies, then goes through that same creation function, so replayed
// operators meet the same checks. The class here only fixes the freeze mode and the operator
// identifier for its base.
KyrTopWireMultiTrim::KyrTopWireMultiTrim(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopWireMultiTrimOrx::kOperatorId) {}

const KyrOrxVirtualMetaClass* KyrTopWireMultiTrim::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopWireMultiTrim", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopWireMultiTrim::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopWireMultiTrim* KyrCreateWireMultiTrim(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* input, KyrListPtrKyrBody* wireBodies) {
  if (!factory || !data || !wireBodies || wireBodies->Size() == 0) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= wireBodies->Size(); ++i) {
    KyrBody* body = (*wireBodies)[i];
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError();
    KyrVqWire* wire = nullptr;
    int wires = 0;
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = vq->GetDomainImpl(d);
      KyrVqWire* asWire = domain ? domain->CastToWire() : nullptr;
      // The loop looks at all the domains before the count is judged. A body of two wires and a
      // shell therefore raises the internal error here, while a body of just two wires gets the
      // catalogue error below.
      if (!asWire) KyrSubdBlockThrowInternalError();
      if (!wire) wire = asWire;
      ++wires;
    }
    // A body of the list must hold wires only, and at least one domain: an empty body has no
    // wire to trim.
    if (wires == 0) KyrSubdBlockThrowInternalError();
    if (wires > 1)
      KYR_THROW(KyrTopOpInError("TopObInBoolImpossibleMultiTrim_ERR_4517",
                                kKyrTopologicalObjectsCatalog));
    if (wire) wire->Done();
  }
  // A null input is accepted; one that is given must have an implementation.
  if (input && !KyrOrxTopologyImpl::GetImplementVqBody(input)) KyrSubdBlockThrowInternalError();
  // The debug dump comes after the checks, so it holds only accepted wire bodies. The input body
  // is not in it.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateWireMultiTrim")) {
    KyrListPtrKyrIOrxObject objects;
    for (int i = 1; i <= wireBodies->Size(); ++i) objects.Append((*wireBodies)[i]);
    dump->SaveObjects(objects);
  }
  return new KyrTopWireMultiTrimOrx(factory, data, input, wireBodies);
}

KyrOrxOperator* KyrLoadTopWireMultiTrim(KyrOrxStream& stream) {
  const char* id = KyrTopWireMultiTrimOrx::kOperatorId;
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // The fields below are read only for version 1; the header is closed on this path too before
  // refusing.
  if (version != 1) {
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(id, "record version other than 1");
  }
  bool bodyInput = false;
  int32_t toTrim = 0;
  stream.ReadBoolean(bodyInput, "BodyInput");
  stream.ReadLong(toTrim, "NbToTrim");
  stream.CloseReadStreamHeader(mark);

  // The inputs in the order the record declared them: the input body first when there is one.
  KyrListPtrKyrIOrxObject inputs;
  inputs.Append(common.copied);
  inputs.Append(common.notCopied);
  // With NbToTrim 3 and BodyInput true, 4 inputs are expected: the first becomes the input body,
  // the other three the wires in order.
  const int expected = static_cast<int>(toTrim) + (bodyInput ? 1 : 0);
  if (toTrim < 1 || inputs.Size() != expected)
    return KyrVqReplayLoaders::Refuse(id, "inputs other than the record's counts");
  KyrBody* input = nullptr;
  KyrListPtrKyrBody wires;
  for (int i = 1; i <= inputs.Size(); ++i) {
    auto* body = dynamic_cast<KyrBody*>(inputs[i]);
    if (!body) return KyrVqReplayLoaders::Refuse(id, "an input that is not a body");
    if (bodyInput && i == 1)
      input = body;
    else
      wires.Append(body);
  }
  KyrTopWireMultiTrim* op = nullptr;
  try {
    op = KyrCreateWireMultiTrim(common.factory, &common.data, input, &wires);
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    // The operator may exist already when setting its mode or its objects throws; it is released
    // here, as the caller never receives it.
    if (op) op->Release();
    throw;
  }
  // Reached only once the operator is complete: the refusals and the exceptions above leave
  // without handing the journal over.
  common.journal.HandOver();
  return op;
}
