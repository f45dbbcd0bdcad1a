// The multi-trim of wires: construction and destruction, the cutting bodies and the records of
// cutting points, the result flags and the operator's record.

#include "KyrTopWireMultiTrimOrx.h"

#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqWire.h"

// Holds the state of the multi-trim and decides who owns what. The constructor collects the usable
// wires into arrays that share one index per wire, and the destructor frees the edge arrays, the
// records and the bodies still held by the operator. Between the two, cutting points are stored
// per wire as records in an association table, and the result flags are read back after GetResult
// has set them. The declared inputs and the written record follow the same conditions, because the
// replay loader matches one against the other.
void SetFactory(KyrGeoFactory* factory);

namespace {

constexpr const char* kSource = "KyrTopWireMultiTrimOrx";

// The extension that hands the run driver's run to the operator.
class KyrTopWireMultiTrimRun final : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    // An operator of another class is not run; the answer is then 1 instead of the operator's own
    // code.
    auto* op = dynamic_cast<KyrTopWireMultiTrimOrx*>(GetOperator());
    return op ? op->RunOperator() : 1;
  }
};

// One record of a point where a wire meets a cutting body.
struct CuttingPoint {
  int number;
  KyrBody* body;
};

// Does nothing for a null body or for one that is in no container.
void RemoveFromFactory(KyrVqBody* body) {
  KyrOrxContainer* container = body ? body->GetContainer() : nullptr;
  if (container) container->Remove(body);
}

KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

}  // namespace

KyrTopWireMultiTrimOrx::KyrTopWireMultiTrimOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrBody* input, KyrListPtrKyrBody* wireBodies)
    : KyrTopWireMultiTrim(factory, data, new KyrTopWireMultiTrimRun()) {
  ::SetFactory(factory);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  for (int i = 1; wireBodies && i <= wireBodies->Size(); ++i) {
    KyrBody* body = (*wireBodies)[i];
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    // A skipped entry takes no index, so later wires move up: if the second of three bodies is
    // null, the third becomes wire 2. KyrCreateWireMultiTrim refuses such lists beforehand, which
    // keeps its numbering equal to the list's.
    if (!vq) continue;
    KyrVqWire* wire = nullptr;
    for (int d = 1; d <= vq->GetNbDomains() && !wire; ++d) {
      KyrVqDomain* domain = vq->GetDomainImpl(d);
      wire = domain ? domain->CastToWire() : nullptr;
    }
    if (!wire) continue;
    wire->Done();
    wire->Hermetise(configuration);
    // These three arrays grow together; WireIndexOf finds a position in the first and the other
    // methods use it for the wire and its piece bodies.
    _WireBodies.Add(vq);
    _Wires.Add(wire);
    _PieceBodies.push_back(nullptr);
  }
  _InputBody = input ? KyrOrxTopologyImpl::GetImplementVqBody(input) : nullptr;
}

// Frees each piece's edge array and the array that holds them, then nulls the caller's pointer, so
// a second call does nothing.
void KyrTopWireMultiTrimOrx::DeletePieces(KyrSubdArrayArrayEdgePP*& pieces) {
  if (!pieces) return;
  for (int k = 0; k < pieces->GetCount(); ++k) delete (*pieces)[k];
  delete pieces;
  pieces = nullptr;
}

KyrTopWireMultiTrimOrx::~KyrTopWireMultiTrimOrx() {
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  // The input body and the journal are only forgotten. The internal journal is deleted because
  // PrepareInternalJournal made it.
  _InputBody = nullptr;
  _Journal = nullptr;
  delete _InternalJournal;
  _InternalJournal = nullptr;
  // GetResult nulls _CreatedBody once the caller has the result, so a body handed out that way
  // stays in the factory.
  if (_CreatedBody) RemoveFromFactory(_CreatedBody);
  if (_AllWiresBody) RemoveFromFactory(_AllWiresBody);
  _CreatedBody = _AllWiresBody = nullptr;
  for (KyrSubdArrayArrayEdgePP*& pieces : _Partitions) DeletePieces(pieces);
  for (KyrSubdArrayArrayEdgePP*& pieces : _KeptPieces) DeletePieces(pieces);
  // Only the arrays are deleted: the piece bodies were given to the caller by GetPieces and stay
  // in the factory.
  for (KyrSubdArrayVqBodyP*& bodies : _PieceBodies) {
    delete bodies;
    bodies = nullptr;
  }
  if (_CuttingPoints) {
    // The table stores untyped pointers, so the records have to be deleted through their real type
    // before the table goes.
    for (int k = 0; k < _CuttingPoints->Size(); ++k)
      if (KyrListPtrOrxVoid* records = _CuttingPoints->LocateAssoc(_CuttingPoints->Get(k)))
        for (int r = 1; r <= records->Size(); ++r) delete static_cast<CuttingPoint*>((*records)[r]);
    delete _CuttingPoints;
    _CuttingPoints = nullptr;
  }
  if (_PointBodies) {
    for (int k = 1; k <= _PointBodies->Size(); ++k)
      if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody((*_PointBodies)[k]))
        RemoveFromFactory(body);
    delete _PointBodies;
    _PointBodies = nullptr;
  }
}

KyrVqWire* KyrTopWireMultiTrimOrx::GetWire(int wire) const {
  return wire >= 1 && wire <= _Wires.GetCount() ? _Wires[wire - 1] : nullptr;
}

int KyrTopWireMultiTrimOrx::GetNbPieces(int wire) const {
  if (wire < 1 || wire > static_cast<int>(_Partitions.size())) return 0;
  KyrSubdArrayArrayEdgePP* pieces = _Partitions[wire - 1];
  return pieces ? pieces->GetCount() : 0;
}

int KyrTopWireMultiTrimOrx::GetNbKeptPieces(int wire) const {
  if (wire < 1 || wire > static_cast<int>(_KeptPieces.size())) return 0;
  KyrSubdArrayArrayEdgePP* pieces = _KeptPieces[wire - 1];
  return pieces ? pieces->GetCount() : 0;
}

// Answers an index from 0, whereas wire numbers in the public methods start at 1. Callers take a
// value below 0 as an unknown body.
int KyrTopWireMultiTrimOrx::WireIndexOf(KyrBody* wireBody) const {
  KyrVqBody* vq = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  return vq ? _WireBodies.Find(vq) : -1;
}

void KyrTopWireMultiTrimOrx::SetCuttingBodies(KyrListPtrKyrBody* bodies) {
  for (int i = 1; bodies && i <= bodies->Size(); ++i) {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody((*bodies)[i]);
    // Bodies without a domain are skipped in both arrays, so a cutting body and its first domain
    // keep the same index.
    if (!vq || vq->GetNbDomains() < 1) continue;
    _CuttingBodies.Add(vq);
    _CuttingDomains.Add(vq->GetDomainImpl(1));
  }
}

int KyrTopWireMultiTrimOrx::GetNbCuttingPoints(int wire) {
  KyrVqWire* vq = GetWire(wire);
  // Counts all the records of the wire, even those GetCuttingPoints leaves out. With numbers 2, 0
  // and 3, each with a body, this gives 3 and GetCuttingPoints lists 2.
  if (!vq || !_CuttingPoints) return 0;
  return _CuttingPoints->GetNbAssoc(vq);
}

void KyrTopWireMultiTrimOrx::AddCuttingPoints(int wire, KyrRawCollint* numbers,
                                              KyrListPtrKyrBody* points) {
  KyrVqWire* vq = GetWire(wire);
  if (!numbers || !points || numbers->Size() != points->Size() || !vq) {
    // Lists of unequal size are signalled but still used up to the shorter one: 3 numbers and 2
    // points give 2 records. A missing list or wire ends the call.
    KyrOrxnull(kSource, __LINE__);
    if (!numbers || !points || !vq) return;
  }
  if (!_CuttingPoints) {
    _CuttingPoints = new HashTableAssocList(_Wires.GetCount());
    // The wire is the key, and one wire can have several records, so duplicate keys must be
    // allowed.
    _CuttingPoints->SetDuplicataAutorized(1);
  }
  if (!_PointBodies) _PointBodies = new KyrListPtrKyrBody();
  const int n = numbers->Size() < points->Size() ? numbers->Size() : points->Size();
  for (int k = 1; k <= n; ++k)
    _CuttingPoints->AddAssoc(vq, new CuttingPoint{(*numbers)[k], (*points)[k]});
}

void KyrTopWireMultiTrimOrx::GetCuttingPoints(int wire, KyrRawCollint* numbers,
                                              KyrListPtrKyrBody* points) {
  KyrVqWire* vq = GetWire(wire);
  if (!numbers || !points || !vq) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KyrListPtrOrxVoid* records = _CuttingPoints ? _CuttingPoints->LocateAssoc(vq) : nullptr;
  for (int r = 1; records && r <= records->Size(); ++r) {
    auto* record = static_cast<CuttingPoint*>((*records)[r]);
    // The lists are appended to and not emptied first, so what the caller already had in them
    // stays.
    if (record && record->number > 0 && record->body) {
      numbers->Append(record->number);
      points->Append(record->body);
    }
  }
}

void KyrTopWireMultiTrimOrx::RemoveCuttingPointsOf(KyrVqWire* wire) {
  KyrListPtrOrxVoid* records = _CuttingPoints ? _CuttingPoints->LocateAssoc(wire) : nullptr;
  if (!records) return;
  // The records are freed before the key is removed, since afterwards the table no longer leads to
  // them.
  for (int r = 1; r <= records->Size(); ++r) delete static_cast<CuttingPoint*>((*records)[r]);
  _CuttingPoints->Remove(wire);
}

bool KyrTopWireMultiTrimOrx::IsResultFlagA() {
  if (_ResultFlagA == KyrSubdBooleanTrue) return true;
  if (_ResultFlagA == KyrSubdBooleanFalse) return false;
  // Reached when the flag holds neither of the two values; GetResult is what sets it.
  KyrSubdBlockThrowInternalError();
}

bool KyrTopWireMultiTrimOrx::IsResultFlagB() {
  if (_ResultFlagB == KyrSubdBooleanTrue) return true;
  if (_ResultFlagB == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError();
}

void KyrTopWireMultiTrimOrx::RequireDefinitionOfInputAndOutputObjects() {
  // A body the run made itself is not an input. The input body goes first, in copy mode, and the
  // wire bodies follow without copy; the loader rebuilds its list in this order.
  if (_InputBody && _InputBody != _CreatedBody)
    AddInputBody(PublicOf(_InputBody), KyrTopCheckJournalType_CopyMode);
  for (int i = 0; i < _WireBodies.GetCount(); ++i)
    AddInputBody(PublicOf(_WireBodies[i]), KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopWireMultiTrimOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  // This must stay the same condition as in RequireDefinitionOfInputAndOutputObjects, or the
  // loader's expected input count would no longer match.
  stream.WriteBoolean(_InputBody != nullptr && _InputBody != _CreatedBody, "BodyInput");
  stream.WriteLong(_WireBodies.GetCount(), "NbToTrim");
  stream.CloseWriteStreamHeader();
}
