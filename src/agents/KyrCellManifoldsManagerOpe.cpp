/*
 * Wraps the cell-manifolds implementation in a platform operator and creates the pair. Each
 * creation function checks its required pointers, builds the implementation first and then hands
 * it to the operator, which passes it on to its base. The operator adds no state of its own: the
 * members that forward fetch the implementation through GetImpl on each call and do nothing, or
 * answer null, when there is none. The overloads differ in whether the caller brings a public
 * manager and a journal, and in whether the output body may be null.
 */
#include "KyrCellManifoldsManagerOpe.h"

#include "KyrCellManifoldsManagerImpl.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTFOTrace.h"
#include "KyrTopData.h"

namespace {
// Frames one creation with the face-editing trace's construction lines of the operator: the
// beginning at level 1, the end at level 2.
struct ConstructionTrace {
  // Works by scope: a local of this type at the top of a creation function writes the beginning
  // line at once and the end line on whichever return is taken, the null ones included. It has to
  // be a named local, since an unnamed temporary would be destroyed before the work starts.
  ConstructionTrace() {
    TFOTraceLevel1or2(KyrtfoUtilTrace_CMManagerOpe, KyrtfoUtilTrace_CONSTRUCTOR_BEGINNING, 1);
  }
  ~ConstructionTrace() {
    TFOTraceLevel1or2(KyrtfoUtilTrace_CMManagerOpe, KyrtfoUtilTrace_CONSTRUCTOR_END, 1);
  }
};

// The operator over `impl`; null (after a null report) when the implementation could not be
// allocated.
KyrCellManifoldsManagerOpe* MakeOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrCellManifoldsManagerImpl* impl) {
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrCellManifoldsManagerOpe(factory, data, impl);
}
}  // namespace

KyrCellManifoldsManagerOpe::KyrCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       KyrCellManifoldsManagerImpl* impl)
    : KyrDRepOperator(factory, data, impl) {}

KyrCellManifoldsManagerOpe::~KyrCellManifoldsManagerOpe() = default;

const KyrOrxVirtualMetaClass* KyrCellManifoldsManagerOpe::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  // The pointer lives across calls, so the first call builds the meta-class and later ones answer
  // the same object. The base is asked for its meta-class within that first call, so the parent is
  // there before this one is built.
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrCellManifoldsManagerOpe", KyrDRepOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrCellManifoldsManagerOpe::GetMetaClass() const {
  return StaticMetaClass();
}

// Reads the static identifier of the implementation class, so it needs no implementation object
// and answers even where GetImpl would give null.
const char* KyrCellManifoldsManagerOpe::GetOperatorId() const {
  return KyrCellManifoldsManagerImpl::GetDefaultOperatorId();
}

KyrCellManifoldsManagerImpl* KyrCellManifoldsManagerOpe::GetImpl() const {
  // RequireExtensible is not const, hence the cast: a const call to GetImpl may still make the
  // operator supply a missing extension.
  KyrExtGeoOperator* extension = const_cast<KyrCellManifoldsManagerOpe*>(this)->RequireExtensible();
  // A null extension and one of another class both come out of the cast as null, so a single test
  // covers the two.
  auto* impl = dynamic_cast<KyrCellManifoldsManagerImpl*>(extension);
  if (!impl) KyrOrxnull(__FILE__, __LINE__);
  return impl;
}

void KyrCellManifoldsManagerOpe::SetLocalJournalList(KyrOrxJournalList* journal) {
  // Without an implementation the value is dropped after the null report, and the caller gets no
  // other sign of it. The other setters behave the same way.
  if (KyrCellManifoldsManagerImpl* impl = GetImpl()) impl->SetLocalJournalList(journal);
}

KyrOrxJournalList* KyrCellManifoldsManagerOpe::GetLocalJournalList() const {
  KyrCellManifoldsManagerImpl* impl = GetImpl();
  return impl ? impl->GetLocalJournalList() : nullptr;
}

void KyrCellManifoldsManagerOpe::CleanLocalJournalList() {
  if (KyrCellManifoldsManagerImpl* impl = GetImpl()) impl->CleanLocalJournalList();
}

void KyrCellManifoldsManagerOpe::SetLocalNoLiveBodyChecker(bool value) {
  if (KyrCellManifoldsManagerImpl* impl = GetImpl()) impl->SetLocalNoLiveBodyChecker(value);
}

void KyrCellManifoldsManagerOpe::SetLocalGroupMode(bool value) {
  if (KyrCellManifoldsManagerImpl* impl = GetImpl()) impl->SetLocalGroupMode(value);
}

KyrSoftwareConfiguration* KyrCellManifoldsManagerOpe::GetSoftwareConfiguration() const {
  KyrCellManifoldsManagerImpl* impl = GetImpl();
  return impl ? impl->GetConfig() : nullptr;
}

void KyrCellManifoldsManagerOpe::WriteInput(KyrOrxStream& stream) {
  if (KyrCellManifoldsManagerImpl* impl = GetImpl()) impl->WriteInput(stream);
}

KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             const KyrListPtrKyrBody& copyInputs,
                                                             const KyrListPtrKyrBody& noCopyInputs,
                                                             KyrBody* output) {
  ConstructionTrace trace;
  // The test has to come before the implementation is built, because `*data` is dereferenced
  // there.
  if (!factory || !data || !output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* impl = new KyrCellManifoldsManagerImpl(factory, *data, copyInputs, noCopyInputs, output);
  KyrCellManifoldsManagerOpe* op = MakeOperator(factory, data, impl);
  // The public manager is created last because it takes the finished operator as its argument.
  // `impl` can still be used here through the reference that the operator took.
  if (op) impl->CreateKyrCellManifoldsManager(op);
  return op;
}

KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(
    KyrGeoFactory* factory, const KyrTopData* data, const KyrListPtrKyrBody& copyInputs,
    const KyrListPtrKyrBody& noCopyInputs, KyrBody* output, KyrOrxJournalList* journal,
    KyrCellManifoldsManager* manager) {
  ConstructionTrace trace;
  // A null output body is not tested and goes through to the implementation as it is.
  if (!factory || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* impl = new KyrCellManifoldsManagerImpl(factory, *data, copyInputs, noCopyInputs, output,
                                               journal, manager);
  // The caller's manager went straight into the implementation, so, unlike in the first overload,
  // nothing is left to create after the operator.
  return MakeOperator(factory, data, impl);
}

KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             const KyrListPtrKyrBody& copyInputs,
                                                             KyrBody* output,
                                                             KyrOrxJournalList* journal,
                                                             KyrCellManifoldsManager* manager) {
  ConstructionTrace trace;
  if (!factory || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Uses the implementation's constructor without a no-copy list instead of passing an empty one.
  // A null output body goes through here too.
  auto* impl =
      new KyrCellManifoldsManagerImpl(factory, *data, copyInputs, output, journal, manager);
  return MakeOperator(factory, data, impl);
}

KyrCellManifoldsManagerOpe* KyrCreateCellManifoldsManagerOpe(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrBody* output,
                                                             KyrCellManifoldsManager* manager) {
  ConstructionTrace trace;
  // The output body is required here even though the caller supplies the manager.
  if (!factory || !data || !output) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* impl = new KyrCellManifoldsManagerImpl(factory, *data, output, manager);
  return MakeOperator(factory, data, impl);
}
