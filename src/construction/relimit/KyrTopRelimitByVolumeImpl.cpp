/*
 * Forwards the public operator's options, inputs, results and run to its extension, which holds
 * the actual state. Calls go through Ext(), which finds the extension, checks its class and throws
 * rather than answer null, so the forwarding methods need no test of their own. WriteInput adds
 * the relimitation's record to the common one, and KyrCreateRelimitByVolume builds the extension
 * first and then the operator around it.
 */
#include "KyrTopRelimitByVolumeImpl.h"

#include "KyrOrxStream.h"
#include "KyrSubdInternalError.h"
#include "KyrTopRelimitByVolumeContextForFastRun.h"
#include "KyrTopRelimitByVolumeOrx.h"

const KyrString KyrTopRelimitByVolumeImpl::_OperatorId("KyrTopRelimitByVolume");

KyrTopRelimitByVolumeImpl::KyrTopRelimitByVolumeImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                                     KyrTopRelimitByVolumeOrx* extension)
    : KyrTopRelimitByVolume(factory, data, extension) {}

const char* KyrTopRelimitByVolumeImpl::GetDefaultOperatorId() {
  return _OperatorId.CastToCharPtr();
}

const char* KyrTopRelimitByVolumeImpl::GetOperatorId() const { return GetDefaultOperatorId(); }

KyrTopRelimitByVolumeOrx* KyrTopRelimitByVolumeImpl::Ext() {
  KyrExtGeoOperator* ext = GetExtensible();
  // The platform is asked for an extension only when none is attached yet. One of another class
  // ends in the internal error, never in a null answer.
  if (!ext) ext = RequireExtensible();
  auto* mine = dynamic_cast<KyrTopRelimitByVolumeOrx*>(ext);
  if (!mine) KyrSubdBlockThrowInternalError();
  return mine;
}

bool KyrTopRelimitByVolumeImpl::GetCheckJournal() { return Ext()->GetCheckJournal(); }
int KyrTopRelimitByVolumeImpl::GetSelectionType() { return Ext()->GetSelectionType(); }
void KyrTopRelimitByVolumeImpl::SetCheckJournal(bool check) { Ext()->SetCheckJournal(check); }
void KyrTopRelimitByVolumeImpl::SetSelectionType(int type) { Ext()->SetSelectionType(type); }
void KyrTopRelimitByVolumeImpl::SetComputationOfBoundary(bool on) {
  Ext()->SetComputationOfBoundary(on);
}
void KyrTopRelimitByVolumeImpl::SetJournalMode(int mode) { Ext()->SetJournalMode(mode); }
void KyrTopRelimitByVolumeImpl::SetOneRunOnly(bool on) { Ext()->SetOneRunOnly(on); }
void KyrTopRelimitByVolumeImpl::SetBodyToRelimit(KyrBody* body) { Ext()->SetBodyToRelimit(body); }
KyrBody* KyrTopRelimitByVolumeImpl::GetBodyToRelimit() { return Ext()->GetBodyToRelimit(); }
void KyrTopRelimitByVolumeImpl::SetSolidBody(KyrBody* body) { Ext()->SetSolidBody(body); }
KyrBody* KyrTopRelimitByVolumeImpl::GetSolidBody() { return Ext()->GetSolidBody(); }

KyrTopRelimitByVolumeContextForFastRun*
KyrTopRelimitByVolumeImpl::GetTopRelimitByVolumeContextForFastRun(bool current) {
  KyrTopRelimitByVolumeOrx* ext = Ext();
  // With `current` true only an existing context is answered, possibly null; otherwise one is made
  // on demand and kept by the extension.
  KyrContextForFastRun* context =
      current ? ext->GetContextForFastRun() : ext->GetOrCreateContextForFastRun();
  auto* mine = dynamic_cast<KyrTopRelimitByVolumeContextForFastRun*>(context);
  // The caller receives a reference of its own and must release it; the extension's reference is
  // separate. A context of another class gives null and no reference is added.
  if (mine) mine->AddRef();
  return mine;
}

KyrBody* KyrTopRelimitByVolumeImpl::GetResult(KyrOrxJournalList*& journal) {
  // The pointer is passed by value, so the caller's variable is never redirected: an existing list
  // receives a copy of the journal, and a null one receives nothing.
  return Ext()->GetResult(journal);
}

KyrBody* KyrTopRelimitByVolumeImpl::GetResult() { return Ext()->GetResult(); }

int KyrTopRelimitByVolumeImpl::RunOperator() { return Ext()->RunOperator(); }

void KyrTopRelimitByVolumeImpl::RequireDefinitionOfInputAndOutputObjects() {
  Ext()->RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopRelimitByVolumeImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopRelimitByVolumeOrx* ext = Ext();
  // The inputs are declared before the common record is written, and only if they have not been
  // declared already.
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  ext->WriteTopOperator(ext->GetFactory(), stream, true, true);
  stream.OpenWriteStreamHeader(1);
  // This 3 versions the enclosing relimit record; WriteOptions then writes its own inner version.
  // A reader uses the first to choose between ReadOptions and ReadOldOptions.
  stream.WriteShort(3);
  ext->WriteOptions(stream);
  stream.CloseWriteStreamHeader();
}

KyrTopRelimitByVolume* KyrCreateRelimitByVolume(KyrGeoFactory* factory, const KyrTopData* data,
                                                KyrBody* bodyToRelimit, KyrBody* solid) {
  if (!bodyToRelimit || !solid) KyrSubdBlockThrowInternalError();
  KyrTopRelimitByVolumeOrx* ext =
      KyrTopRelimitByVolumeOrx::Create(factory, data, bodyToRelimit, solid);
  // Until the operator is constructed, nobody else answers for the extension, so a failure
  // releases it here before the exception goes on.
  try {
    return new KyrTopRelimitByVolumeImpl(factory, data, ext);
  } catch (...) {
    ext->Release();
    throw;
  }
}
