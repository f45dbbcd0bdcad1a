// The public classes of the volume-of-body operator: the abstract operator, the implementation
// that forwards every operation to its extension, the variant with the contact check, and the
// two creation functions.

#include "KyrTopVoBOperator.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrTopData.h"
#include "KyrTopVoBOperatorOrx.h"

namespace {

// Puts a thin public shell over the extension that holds the check's data. Methods that need that
// data fetch the extension through GetOrx and pass the call on; without one they answer a neutral
// value or do nothing. The stream methods frame the extension's results record with the operator
// base's own record, in the same order for writing and reading. The creation functions check their
// pointers, build the extension first and hand it to the new operator. Set the journal, input
// bodies and option bits before running, because the extension reads them during the run.
constexpr const char* kOperatorId = "TopVoBOperator";
// GetOperatorId hands out a pointer into this string, so it must outlive the operators; the
// constructor passes the literal instead and does not depend on this object being initialised yet.
const KyrString sOperatorId(kOperatorId);

const KyrOrxVirtualMetaClass* MakeMeta(const char* name, const KyrOrxVirtualMetaClass* parent) {
  return new KyrOrxVirtualMetaClass(name, parent);  // kept until the process ends
}

}  // namespace

// --- KyrTopVoBOperator ---

KyrTopVoBOperator::KyrTopVoBOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, kOperatorId) {}

const KyrOrxVirtualMetaClass* KyrTopVoBOperator::StaticMetaClass() {
  // The function-local static is built on the first call only, and its initialiser asks for the
  // parent's meta-class, so the parent exists before the child whatever order the classes are used
  // in.
  static const KyrOrxVirtualMetaClass* meta =
      MakeMeta("KyrTopVoBOperator", KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopVoBOperator::KyrTopVoBOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopVoBOperator::GetMetaClass() const { return StaticMetaClass(); }

// --- KyrTopVoBOperatorImpl ---

KyrTopVoBOperatorImpl::KyrTopVoBOperatorImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrTopVoBOperatorOrx* extension)
    : KyrTopVoBOperator(factory, data, extension) {}

// A run in state 1 still reports into the extension, so it is ended here while the extension
// exists. Waiting is the way to end it; the copies handed out belong to this destructor, which
// deletes them. In states 0, 2 and 3 there is nothing to wait for.
KyrTopVoBOperatorImpl::~KyrTopVoBOperatorImpl() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  if (orx && orx->GetBackgroundState() == 1) {
    KyrListPtrKyrOrxVoBResult results;
    bool done = false;
    orx->GetVoBResults(results, true, done);
    for (KyrOrxVoBResult* result : results) delete result;
  }
}

const KyrOrxVirtualMetaClass* KyrTopVoBOperatorImpl::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      MakeMeta("KyrTopVoBOperatorImpl", KyrTopVoBOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopVoBOperatorImpl::GetMetaClass() const {
  return StaticMetaClass();
}

// RequireExtensible is called on a non-const object, hence the cast that lets const methods use
// this. The dynamic_cast gives null for an extension of another type, so callers test the answer
// before using it.
KyrTopVoBOperatorOrx* KyrTopVoBOperatorImpl::GetOrx() const {
  auto* self = const_cast<KyrTopVoBOperatorImpl*>(this);
  return dynamic_cast<KyrTopVoBOperatorOrx*>(self->RequireExtensible());
}

const char* KyrTopVoBOperatorImpl::GetOperatorId() const { return sOperatorId.CastToCharPtr(); }

// The order is part of the record's format: ReadTopOutput reads the base part first and the
// results second. Writing the results also waits for a background run, since WriteResults collects
// them with waiting on.
void KyrTopVoBOperatorImpl::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  WriteOutput(stream);
}

// The results read here become the extension's reference results and do not touch those of its own
// run; ValidateTopOutput compares the two lists later. The base's journal is only passed through
// as the answer.
KyrTopCheckJournal* KyrTopVoBOperatorImpl::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->ReadReferenceResults(stream);
  return reference;
}

// The journal is ignored because the comparison uses the reference results kept by ReadTopOutput,
// which therefore has to run first. Without an extension or without a reference list the
// validation passes.
bool KyrTopVoBOperatorImpl::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  (void)reference;
  (void)out;
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->ValidateResults() : true;
}

void KyrTopVoBOperatorImpl::Dump(KyrOrxOutput& out) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->Dump(out);
}

void KyrTopVoBOperatorImpl::WriteInput(KyrOrxStream& stream) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->WriteInput(stream);
}

void KyrTopVoBOperatorImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level) {
  (void)stream;
  (void)out;
  (void)level;
}

void KyrTopVoBOperatorImpl::DumpOutput(KyrOrxOutput& out) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->DumpOutput(out);
}

int KyrTopVoBOperatorImpl::CheckOutput(KyrOrxOutput& out) {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->CheckOutput(out) : 0;
}

void KyrTopVoBOperatorImpl::WriteOutput(KyrOrxStream& stream) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->WriteResults(stream);
}

bool KyrTopVoBOperatorImpl::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level) {
  (void)stream;
  (void)level;
  out << "ValidateOutput"
      << "\n";
  return true;
}

bool KyrTopVoBOperatorImpl::IsRecordable(short& first, short& second) const {
  first = 1;
  second = 2;
  return true;
}

// -1 means that there was no extension to run; otherwise the answer is the extension's, which is 0
// after a completed run whether or not it found anything.
int KyrTopVoBOperatorImpl::RunOperator() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->RunOperator() : -1;
}

void KyrTopVoBOperatorImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopVoBOperatorImpl::GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool wait,
                                          bool& done) {
  // Set before the extension is looked up, so the caller gets a defined false when there is no
  // extension.
  done = false;
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->GetVoBResults(results, wait, done);
}

void KyrTopVoBOperatorImpl::SetJournalForCreation(KyrOrxJournalList* journal) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->SetJournalForCreation(journal);
}

void KyrTopVoBOperatorImpl::SetInputBodies(KyrListPtrKyrBody* bodies) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->SetInputBodies(bodies);
}

void KyrTopVoBOperatorImpl::GetVoBResults(KyrListPtrKyrOrxVoBResult& results) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->GetVoBResults(results);
}

int KyrTopVoBOperatorImpl::RunInBackground() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->RunInBackground() : -1;
}

void KyrTopVoBOperatorImpl::SetBodyToCheck(KyrBody* body) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->SetBodyToCheck(body);
}

void KyrTopVoBOperatorImpl::AddVoBOptions(const unsigned int* word) {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->AddVoBOptions(word);
}

// Without an extension the answer is 0, the same as for an operator that never started a
// background run.
int KyrTopVoBOperatorImpl::GetBackgroundState() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->GetBackgroundState() : 0;
}

// --- KyrTopVoBOperatorProItf ---

KyrTopVoBOperatorProItf::KyrTopVoBOperatorProItf(KyrGeoFactory* factory, const KyrTopData* data,
                                                 KyrTopVoBOperatorOrx* extension)
    : KyrTopVoBOperatorImpl(factory, data, extension) {}

// Each call makes a new check, and GetVoBContactCheck then answers the newest one. The extension
// owns them all, so callers must not delete what they get.
KyrVoBContactCheck* KyrTopVoBOperatorProItf::CreateVoBContactCheck() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->CreateVoBContactCheck() : nullptr;
}

KyrVoBContactCheck* KyrTopVoBOperatorProItf::GetVoBContactCheck() {
  KyrTopVoBOperatorOrx* orx = GetOrx();
  return orx ? orx->GetVoBContactCheck() : nullptr;
}

void KyrTopVoBOperatorProItf::ActivateVoBWarnings() {
  if (KyrTopVoBOperatorOrx* orx = GetOrx()) orx->ActivateWarnings();
}

// --- Creation ---

namespace {

template <class Op>
Op* Create(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
           const KyrOrxVoBCheckOptions& options, const char* source, int line) {
  // Both constructions lie inside the try, so a KyrError from either one gets the position passed
  // by the public creation function. The bare throw passes on the same error object; exceptions of
  // other types leave here unchanged.
  try {
    auto* orx = new KyrTopVoBOperatorOrx(factory, data, body, options);
    if (!orx) {
      KyrOrxnull(source, line);
      return nullptr;
    }
    return new Op(factory, data, orx);
  } catch (KyrError& error) {
    error.SetSource(source, line);
    throw;
  }
}

}  // namespace

KyrTopVoBOperator* KyrCreateTopVoBOperator(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                           const KyrOrxVoBCheckOptions& options) {
  // The body is required here because this function's return type, KyrTopVoBOperator, has no
  // SetBodyToCheck with which to supply it later.
  if (!factory || !data || !body) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperator", 58);
    return nullptr;
  }
  return Create<KyrTopVoBOperatorImpl>(factory, data, body, options,
                                       "CheckOperators/KyrTopVoBOperator", 58);
}

KyrTopVoBOperatorProItf* KyrCreateTopVoBOperatorProItf(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body,
                                                       const KyrOrxVoBCheckOptions& options) {
  // A null body is let through on purpose of the interface: SetBodyToCheck fills it in later, and
  // the extension skips a body that is still null when it declares its input objects.
  if (!factory || !data) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorProItf", 61);
    return nullptr;
  }
  return Create<KyrTopVoBOperatorProItf>(factory, data, body, options,
                                         "CheckOperators/KyrTopVoBOperatorProItf", 61);
}
