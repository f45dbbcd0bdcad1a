// The relimitation by a volume: creation, options, results, the option record and the
// destruction of its extension.

#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdWireLimits.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"

namespace {

using KyrTopRelimitByVolumeOrxShared::PublicOf;

// The number of lumps a body iterator finds in `body`.
int CountLumps(KyrVqBody* body) {
  // Only lumps are counted, so comparing this number with the body's domain count shows whether it
  // has domains of another kind.
  KyrVqBodyIterator it(body);
  int lumps = 0;
  while (it.NextLump()) ++lumps;
  return lumps;
}

// Whether `type` is a selection type accepted with or without the computation of boundary.
bool InRange(int type, bool boundary) { return type >= 0 && type <= (boundary ? 15 : 7); }

}  // namespace

KyrTopRelimitByVolumeOrx::KyrTopRelimitByVolumeOrx() : KyrExtTopOperator(nullptr) {}

// All checks come before the allocation, so a refused input leaves nothing to free.
KyrTopRelimitByVolumeOrx* KyrTopRelimitByVolumeOrx::Create(KyrGeoFactory* factory,
                                                           const KyrTopData* data,
                                                           KyrBody* bodyToRelimit, KyrBody* solid) {
  KyrVqBody* relimited =
      bodyToRelimit ? KyrOrxTopologyImpl::GetImplementVqBody(bodyToRelimit) : nullptr;
  KyrVqBody* vqSolid = solid ? KyrOrxTopologyImpl::GetImplementVqBody(solid) : nullptr;
  if (!relimited || !vqSolid) KyrSubdBlockThrowInternalError();
  // A solid with two lumps and one separate shell has three domains but counts two lumps, and is
  // refused.
  if (CountLumps(vqSolid) != vqSolid->GetNbDomains()) KyrSubdBlockThrowInternalError();
  auto* ext = new KyrTopRelimitByVolumeOrx();
  if (data) ext->SetTopData(*data);
  ext->SetFactory(factory);
  // The input bodies are borrowed: the destructor clears these pointers without removing the
  // bodies.
  ext->_BodyToRelimit = relimited;
  ext->_SolidBody = vqSolid;
  return ext;
}

KyrTopRelimitByVolumeOrx::~KyrTopRelimitByVolumeOrx() {
  // The destructor must not throw: a missing factory is reported and the rest still released.
  try {
    // The first-run data go first, while the factory, the inputs and the result are still set.
    CleanRunData();
  } catch (...) {
    KyrOrxnull(kClassName, __LINE__);
  }
  if (!GetFactory()) KyrOrxnull(kClassName, __LINE__);
  _ComputationOfBoundary = false;
  // A result that was handed out through any of the getters belongs to the caller and stays in its
  // container; only one never asked for is removed.
  if (_Result && !_ResultTaken) RemoveFromFactory(_Result);
  _Result = nullptr;
  // With self-reporting active the journal has another owner, and deleting it here would free it
  // twice.
  if (_Journal && !IsSelfReportingActivated()) delete _Journal;
  _Journal = nullptr;
  _BodyToRelimit = nullptr;
  _SolidBody = nullptr;
  delete _BoundaryEdges;
  _BoundaryEdges = nullptr;
}

KyrSoftwareConfiguration* KyrTopRelimitByVolumeOrx::Configuration() const {
  return GetTopData().GetSoftwareConfiguration();
}

void KyrTopRelimitByVolumeOrx::RemoveFromFactory(KyrVqBody* body, KyrVqBody* keep) {
  // A body already being removed is skipped, so that its removal is not started a second time.
  if (!body || body == keep || body->IsBeingRemoved()) return;
  if (KyrOrxContainer* container = body->GetContainer()) container->Remove(body);
}

void KyrTopRelimitByVolumeOrx::SetSelectionType(int type) {
  // The computation of boundary must be switched on before a type from 8 to 15 is set; in the
  // other order this throws and the old type stays.
  if (!InRange(type, _ComputationOfBoundary)) KyrSubdBlockThrowInternalError();
  _SelectionType = type;
  // Both bits 4 and 8 are needed: 13 & 12 is 12, so the boundary is wanted, while 9 & 12 is 8 and
  // it is not.
  _BoundaryWanted = (type & 12) == 12;
}

void KyrTopRelimitByVolumeOrx::SetBodyToRelimit(KyrBody* body) {
  _BodyToRelimit = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

KyrBody* KyrTopRelimitByVolumeOrx::GetBodyToRelimit() const { return PublicOf(_BodyToRelimit); }

void KyrTopRelimitByVolumeOrx::SetSolidBody(KyrBody* body) {
  _SolidBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

KyrBody* KyrTopRelimitByVolumeOrx::GetSolidBody() const { return PublicOf(_SolidBody); }

KyrBody* KyrTopRelimitByVolumeOrx::GetResult(KyrOrxJournalList* journal) {
  _ResultTaken = true;
  if (!_Result) return nullptr;
  // A result without its journal is a broken state and throws, even when the caller passed no list
  // to fill.
  if (!_Journal) KyrSubdBlockThrowInternalError();
  // The list gets a duplicate, so the run journal remains with this object and can be copied again
  // on a later call.
  if (journal) journal->InsertJournal(_Journal->Duplicate());
  return PublicOf(_Result);
}

KyrBody* KyrTopRelimitByVolumeOrx::GetResult() {
  _ResultTaken = true;
  return PublicOf(_Result);
}

KyrVqBody* KyrTopRelimitByVolumeOrx::GetResultBody() {
  _ResultTaken = true;
  return _Result;
}

void KyrTopRelimitByVolumeOrx::GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal) {
  body = GetResult();
  // Unlike the overload that fills a list, this hands out the run journal itself. It remains owned
  // as before, so the caller must not delete it.
  journal = _Journal;
}

void KyrTopRelimitByVolumeOrx::RequireDefinitionOfInputAndOutputObjects() {
  KyrBody* relimited = GetBodyToRelimit();
  KyrBody* solid = GetSolidBody();
  // With one input missing nothing is declared and the flag stays unset, so a later call can still
  // declare both.
  if (!relimited || !solid) return;
  AddInputBody(relimited, KyrTopCheckJournalType_CopyMode);
  AddInputBody(solid, KyrTopCheckJournalType_NoCopyMode);
  SetFullyDefinedForInputAndOutputObjects(true);
}

// The order and widths here must match ReadOptions. The leading 2 is the inner version, and the
// journal mode is the field that version 1 lacks.
void KyrTopRelimitByVolumeOrx::WriteOptions(KyrOrxStream& stream) {
  stream.WriteShort(2);
  stream.WriteBoolean(_CheckJournal);
  stream.WriteLong(_SelectionType);
  stream.WriteBoolean(_OneRunOnly);
  stream.WriteLong(_JournalMode);
}

void KyrTopRelimitByVolumeOrx::ReadOptions(KyrOrxStream& stream) {
  short version = 0;
  stream.ReadShort(version);
  // An unknown version is reported but does not stop the reading; the fields that follow are read
  // as usual.
  if (version != 1 && version != 2) KyrOrxnull(kClassName, __LINE__);
  stream.ReadBoolean(_CheckJournal);
  int32_t type = 0;
  stream.ReadLong(type);
  // The type implies the boundary option, which has no field of its own in the record. Type 12
  // turns it on and passes the range test; type 16 also turns it on but still throws, being above
  // 15.
  if (type >= 8) _ComputationOfBoundary = true;
  if (!InRange(type, _ComputationOfBoundary)) KyrSubdBlockThrowInternalError();
  _SelectionType = type;
  _BoundaryWanted = (type & 12) == 12;
  stream.ReadBoolean(_OneRunOnly);
  // A version 1 record ends before this field, and the journal mode then keeps its present value.
  if (version >= 2) {
    int32_t mode = 0;
    stream.ReadLong(mode);
    _JournalMode = mode;
  }
}

// These older records carry no inner version, so the caller passes the one it read. Version 1 ends
// after the selection type and leaves the one-run flag unchanged.
void KyrTopRelimitByVolumeOrx::ReadOldOptions(KyrOrxStream& stream, int version) {
  stream.ReadBoolean(_CheckJournal);
  int32_t type = 0;
  stream.ReadLong(type);
  _SelectionType = type;
  if (version >= 2) stream.ReadBoolean(_OneRunOnly);
}
