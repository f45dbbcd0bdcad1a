// The public manifold tracker, its creation functions, the free functions and the loader.

#include "KyrGMTessformManifoldTrackerOpe.h"

#include <functional>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMTessformManifoldTrackerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// `impl` holds the inputs and does the work; this class passes calls on to it through GetImpl.
KyrGMTessformManifoldTrackerOpe::KyrGMTessformManifoldTrackerOpe(
    KyrGeoFactory* factory, const KyrTopData& data, KyrGMTessformManifoldTrackerImpl* impl)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, impl, GetDefaultOperatorId()) {}

KyrGMTessformManifoldTrackerOpe::~KyrGMTessformManifoldTrackerOpe() = default;

const KyrOrxVirtualMetaClass* KyrGMTessformManifoldTrackerOpe::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrGMTessformManifoldTrackerOpe",
                                      KyrTopOperator::StaticMetaClass());  // kept for the process
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGMTessformManifoldTrackerOpe::GetMetaClass() const {
  return StaticMetaClass();
}

// Static because the constructor passes the identifier to the base before this object is built.
// The characters belong to _OperatorName and must not be freed by the caller.
const char* KyrGMTessformManifoldTrackerOpe::GetDefaultOperatorId() {
  return KyrGMTessformManifoldTrackerImpl::_OperatorName.CastToCharPtr();
}

const char* KyrGMTessformManifoldTrackerOpe::GetOperatorId() const {
  return GetDefaultOperatorId();
}

// The cast gives null for a missing implementation as well as for one of another class. Null can
// still be returned after KyrOrxnull, which is why the callers test the result.
KyrGMTessformManifoldTrackerImpl* KyrGMTessformManifoldTrackerOpe::GetImpl() const {
  auto* impl = dynamic_cast<KyrGMTessformManifoldTrackerImpl*>(GetTopExtensible(true));
  if (!impl) KyrOrxnull(__FILE__, __LINE__);
  return impl;
}

void KyrGMTessformManifoldTrackerOpe::WriteInput(KyrOrxStream& stream) {
  if (KyrGMTessformManifoldTrackerImpl* impl = GetImpl()) impl->WriteInput(stream);
}

// This and the other output hooks down to ReadReferenceOutput do nothing and answer true or 0: the
// operator neither writes its output nor compares it with a reference. ReadInput is empty too,
// because KyrLoadGMTessformManifoldTracker reads the input before the operator exists.
bool KyrGMTessformManifoldTrackerOpe::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) {
  return true;
}

int KyrGMTessformManifoldTrackerOpe::CheckOutput(KyrOrxOutput&) { return 0; }

void KyrGMTessformManifoldTrackerOpe::WriteOutput(KyrOrxStream&) {}

bool KyrGMTessformManifoldTrackerOpe::ValidateOutput(KyrOrxStream&, KyrOrxOutput&, int) {
  return true;
}

void KyrGMTessformManifoldTrackerOpe::ReadInput(KyrOrxStream&) {}

bool KyrGMTessformManifoldTrackerOpe::ReadReferenceOutput(KyrOrxStream&) { return true; }

void KyrGMTessformManifoldTrackerOpe::Dump(KyrOrxOutput& out) {
  if (KyrGMTessformManifoldTrackerImpl* impl = GetImpl()) impl->Dump(out);
}

void KyrGMTessformManifoldTrackerOpe::RequireDefinitionOfInputAndOutputObjects() {
  // The implementation goes first, so that the bodies are already declared when the base's own
  // version runs.
  if (KyrGMTessformManifoldTrackerImpl* impl = GetImpl())
    impl->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

namespace {
// Both public creation functions end here. The factory is not an argument: it is derived from a
// body, as the container of the body's implementation.
KyrGMTessformManifoldTrackerOpe* Create(KyrTopData* data, const KyrListPtrKyrBody& previous,
                                        const KyrListPtrKyrBody& current,
                                        const KyrOrxJournalList& journal,
                                        const KyrListPtrKyrManifold& manifolds,
                                        const KyrRawCollKyrULONG32& types) {
  if (!data) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Without any body there is nothing to derive the factory from.
  if (current.Size() == 0 && previous.Size() == 0)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Lists count from 1. Only the first body is examined: with no current body and previous bodies
  // P1 and P2, the factory is that of P1, and a null P1 raises the error even if P2 is valid.
  KyrBody* body = current.Size() > 0 ? current[1] : previous[1];
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The implementation duplicates the journal, so passing the address of the caller's object
  // creates no lasting tie to it.
  auto* work = new KyrGMTessformManifoldTrackerImpl(previous, current, &journal, manifolds, types);
  return new KyrGMTessformManifoldTrackerOpe(factory, *data, work);
}

// Common frame of the two free functions. Creation happens inside the try block through `make`, so
// a KyrError raised there is treated like one raised by the run.
long Run(KyrSoftwareConfiguration* configuration, KyrOrxJournalList& output,
         const std::function<KyrGMTessformManifoldTrackerOpe*(KyrTopData*)>& make) {
  // `output` travels in the top data, from which the implementation takes the journal it reports
  // in.
  KyrTopData data(configuration, &output);
  KyrGMTessformManifoldTrackerOpe* op = nullptr;
  long status = 0;
  try {
    op = make(&data);
    if (op) op->Run();
  } catch (KyrError& error) {
    // A not-yet-built error must reach the caller instead of becoming a status, so the operator is
    // released before the error is thrown on.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (op) op->Release();
      throw;
    }
    // Every other KyrError ends here and is turned into the failure code.
    error.Flush();
    status = 0x80004005L;
  }
  if (op) op->Release();
  return status;
}
}  // namespace

KyrGMTessformManifoldTrackerOpe* KyrCreateTessformManifoldTrackerOpe(
    KyrTopData* data, const KyrListPtrKyrBody& previous, const KyrListPtrKyrBody& current,
    const KyrOrxJournalList& journal, const KyrListPtrKyrManifold& manifolds) {
  // The empty type list makes RunOperator use kDefaultType if `manifolds` is empty as well.
  return Create(data, previous, current, journal, manifolds, KyrRawCollKyrULONG32());
}

KyrGMTessformManifoldTrackerOpe* KyrCreateTessformManifoldTrackerOpe(
    KyrTopData* data, const KyrListPtrKyrBody& previous, const KyrListPtrKyrBody& current,
    const KyrOrxJournalList& journal, const KyrRawCollKyrULONG32& types) {
  // The empty manifold list is what makes RunOperator select by `types`.
  return Create(data, previous, current, journal, KyrListPtrKyrManifold(), types);
}

long KyrGMTessformManifoldTracker(const KyrListPtrKyrBody& previous,
                                  const KyrListPtrKyrBody& current,
                                  const KyrOrxJournalList& journal,
                                  const KyrListPtrKyrManifold& manifolds,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrOrxJournalList& output) {
  // Capturing by reference is enough, since Run calls the function before it returns and does not
  // keep it.
  return Run(configuration, output, [&](KyrTopData* data) {
    return KyrCreateTessformManifoldTrackerOpe(data, previous, current, journal, manifolds);
  });
}

long KyrGMTessformManifoldTracker(const KyrListPtrKyrBody& previous,
                                  const KyrListPtrKyrBody& current,
                                  const KyrOrxJournalList& journal,
                                  const KyrRawCollKyrULONG32& types,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrOrxJournalList& output) {
  return Run(configuration, output, [&](KyrTopData* data) {
    return KyrCreateTessformManifoldTrackerOpe(data, previous, current, journal, types);
  });
}

KyrOrxOperator* KyrLoadGMTessformManifoldTracker(KyrOrxStream& stream) {
  // Has to come before the header block is opened, because WriteInput writes the framework's
  // section first.
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrTopData& data = common.data;
  KyrGeoFactory* factory = common.factory;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    // The block is closed with its mark on this path too, before null is returned for an unknown
    // version.
    stream.CloseReadStreamHeader(mark);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrBody previous, current;
  KyrtfoBodyUtil::UnStreamBodyList(previous, stream, factory);
  KyrtfoBodyUtil::UnStreamBodyList(current, stream, factory);
  KyrOrxJournalList* journal =
      KyrtfoBodyUtil::UnStreamJournal(stream, factory, data.GetSoftwareConfiguration());
  // The creation function takes the journal by reference, so a null one has to be stopped here.
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrManifold manifolds;
  // The journal read above belongs to this function until the end, so both try blocks delete it
  // before passing an exception on.
  try {
    KyrtfoBodyUtil::UnStreamManifoldList(manifolds, stream, factory);
  } catch (...) {
    delete journal;
    throw;
  }
  KyrGMTessformManifoldTrackerOpe* op = nullptr;
  try {
    op = KyrCreateTessformManifoldTrackerOpe(&data, previous, current, *journal, manifolds);
  } catch (...) {
    delete journal;
    throw;
  }
  // The operator works on its own duplicate, so the journal read from the stream is no longer
  // needed.
  delete journal;
  stream.CloseReadStreamHeader(mark);
  // Comes last, so that the early return and the exceptions above leave the journal with `common`.
  common.journal.HandOver();
  return op;
}
