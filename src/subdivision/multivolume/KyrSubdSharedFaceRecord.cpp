// The record of a face shared by the operands of a dynamic boolean: accessors, stream form and
// dumps.

#include "KyrSubdSharedFaceRecord.h"

#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrVolume.h"

// Carries one shared face, its two adjacent volumes and their operation types through
// construction, streaming and text dumps. Writing and reading both go through the small helpers
// below, one pair for cell references and one pair for types, so each half of a pair has to change
// together with the other. Reading collects all five values first, checks the three cells, and
// only then constructs a record. Construction is also where a record draws its serial from the
// shared counter, so the number is not part of the streamed data. The two dumps share a helper
// that prints a cell by its tag.
KYR_DEFINE_POOL(KyrDynBooleanSharedFaceData, kyrorxPoolTOPO, 10);

int32_t KyrDynBooleanSharedFaceData::_DEBUG_NextDataId = 0;

namespace {

constexpr unsigned kFaceType = 0x8012005;
constexpr unsigned kVolumeType = 0x8013005;
// The type every field holds before it is read.
constexpr AdjVolOperationType kTypeBeforeRead = static_cast<AdjVolOperationType>(2);

void WriteReference(KyrOrxStreamImpl* stream, KyrIOrxObject* object, const char* label) {
  KyrListPtrKyrIOrxObject one;
  one.Append(object);
  stream->WriteListOfLinkedObjects(one, label, 0);
}

// A reference is written as a list of one object; any other count is damaged data, which the
// engine refuses like a reference of the wrong type.
KyrIOrxObject* ReadReference(KyrOrxStreamImpl* stream, const char* label) {
  KyrListPtrKyrIOrxObject one;
  stream->ReadListOfLinkedObjects(one, label, 0);
  // The count is checked before the access below, because this list is indexed from 1 and an empty
  // one has no first element.
  if (one.Size() != 1) KyrSubdBlockThrowInternalError();
  return one[1];
}

// Keeps only the low 16 bits: -1 goes out as 0xFFFF and reads back as -1, while 40000 would read
// back as -25536. Values outside the signed 16-bit range therefore do not survive a round trip.
void WriteType(KyrOrxStream& stream, AdjVolOperationType type, const char* label) {
  stream.WriteShort(static_cast<short>(static_cast<uint16_t>(static_cast<int32_t>(type))), label);
}

AdjVolOperationType ReadType(KyrOrxStream& stream, const char* label) {
  short value = 0;
  stream.ReadShort(value, label);
  return static_cast<AdjVolOperationType>(static_cast<int32_t>(value));
}

// The persistent tag of a cell, or "NULL".
void PutTag(KyrOrxOutput& output, const KyrIOrxObject* cell) {
  // A null cell and a cell without an implementation print alike, so "NULL" in a dump does not
  // prove that the pointer was null.
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) {
    output << "NULL";
    return;
  }
  output << static_cast<unsigned>(impl->GetPersistentTag());
}

}  // namespace

// The counter is advanced after its value is taken: from 0, three constructions get serials 0, 1
// and 2.
KyrDynBooleanSharedFaceData::KyrDynBooleanSharedFaceData(KyrFace* face, KyrVolume* volume1,
                                                         AdjVolOperationType type1,
                                                         KyrVolume* volume2,
                                                         AdjVolOperationType type2)
    : _Serial(_DEBUG_NextDataId++),
      _SharedFace(face),
      _Volume1(volume1),
      _OperType1(type1),
      _Volume2(volume2),
      _OperType2(type2) {}

KyrDynBooleanSharedFaceData::~KyrDynBooleanSharedFaceData() {
  _SharedFace = nullptr;
  _Volume1 = nullptr;
  _Volume2 = nullptr;
}

// The target gives up its own serial and the counter does not move, so afterwards both records
// print under the same number.
KyrDynBooleanSharedFaceData& KyrDynBooleanSharedFaceData::operator=(
    const KyrDynBooleanSharedFaceData& other) {
  _Serial = other._Serial;
  _SharedFace = other._SharedFace;
  _Volume1 = other._Volume1;
  _OperType1 = other._OperType1;
  _Volume2 = other._Volume2;
  _OperType2 = other._OperType2;
  return *this;
}

// Volume 1 is tested first, so when both sides name the same volume its type wins and the second
// is never returned. No value follows the final call, so the function relies on that call not
// returning.
AdjVolOperationType KyrDynBooleanSharedFaceData::GetOperTypeOnVolume(KyrVolume* volume) const {
  if (!volume) KyrOrxnull(__FILE__, __LINE__);
  if (volume == _Volume1) return _OperType1;
  if (volume == _Volume2) return _OperType2;
  KyrSubdBlockThrowInternalError();
}

// The order of these five writes is the format: ReadFromStream repeats it step by step.
void KyrDynBooleanSharedFaceData::WriteToStream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  WriteReference(impl, _SharedFace, "SharedFace");
  WriteReference(impl, _Volume1, "Vol_1");
  WriteType(stream, _OperType1, "OperType_1");
  WriteReference(impl, _Volume2, "Vol_2");
  WriteType(stream, _OperType2, "OperType_2");
}

KyrDynBooleanSharedFaceData* KyrDynBooleanSharedFaceData::ReadFromStream(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrIOrxObject* face = nullptr;
  KyrIOrxObject* volume1 = nullptr;
  KyrIOrxObject* volume2 = nullptr;
  AdjVolOperationType type1 = kTypeBeforeRead;
  AdjVolOperationType type2 = kTypeBeforeRead;
  face = ReadReference(impl, "SharedFace");
  volume1 = ReadReference(impl, "Vol_1");
  type1 = ReadType(stream, "OperType_1");
  volume2 = ReadReference(impl, "Vol_2");
  type2 = ReadType(stream, "OperType_2");

  // Nothing read is used before it is known to be what the record says it is.
  auto* sharedFace = dynamic_cast<KyrFace*>(face);
  // The cast comes first because it yields null for a null or foreign object, which keeps the type
  // test from being called through a null pointer.
  if (!sharedFace || !face->IsImplementationOfType(kFaceType)) KyrSubdBlockThrowInternalError();
  auto* first = dynamic_cast<KyrVolume*>(volume1);
  auto* second = dynamic_cast<KyrVolume*>(volume2);
  if (!first || !volume1->IsImplementationOfType(kVolumeType) || !second ||
      !volume2->IsImplementationOfType(kVolumeType))
    KyrSubdBlockThrowInternalError();

  auto* record = new KyrDynBooleanSharedFaceData(sharedFace, first, type1, second, type2);
  if (!record) KyrOrxnull(__FILE__, __LINE__);
  return record;
}

void KyrDynBooleanSharedFaceData::Dump(KyrOrxOutput& output, std::string indentation) const {
  output << indentation << "SharedFaceData_" << static_cast<int>(_Serial) << " :"
         << "\n";
  output << indentation << "    F_";
  PutTag(output, _SharedFace);
  output << "\n";
  output << indentation << "      Vol_";
  PutTag(output, _Volume1);
  output << " : " << static_cast<int>(_OperType1) << "\n";
  output << indentation << "      Vol_";
  PutTag(output, _Volume2);
  output << " : " << static_cast<int>(_OperType2) << "\n";
}

// With serial 3, face tag 12, volume tag 7 of type 1 and a null second volume of type 0, this
// gives "SharedFaceData_3 : { F_12 - [ Vol_7 ; 1 ] - [ Vol_NULL ; 0 ] }".
void KyrDynBooleanSharedFaceData::DumpInOneLine(KyrOrxOutput& output) const {
  output << "SharedFaceData_" << static_cast<int>(_Serial) << " : { F_";
  PutTag(output, _SharedFace);
  output << " - [ Vol_";
  PutTag(output, _Volume1);
  output << " ; " << static_cast<int>(_OperType1) << " ]"
         << " - [ Vol_";
  PutTag(output, _Volume2);
  output << " ; " << static_cast<int>(_OperType2) << " ]"
         << " }";
}

// Existing records keep their serials, so later ones can repeat them; a serial is unique only
// among records constructed between two resets.
void KyrDynBooleanSharedFaceData::ResetDebugIDs() { _DEBUG_NextDataId = 0; }
