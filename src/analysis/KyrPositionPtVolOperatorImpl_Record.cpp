// The record of the positioning of a point against a volume or a set of faces: its identifier,
// declared inputs, input and output sections, the validation of a replayed position and the
// loader.

#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrPositionPtVolOperatorImpl.h"
#include "KyrRecordFields.h"
#include "KyrSubdFace.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqReplayLoaders.h"

namespace {

// WriteInput stores this number and the loader refuses a record with another one, so a change in
// the fields of the input block needs a new value and a matching reader.
constexpr short kRecordVersion = 1;
// Bytes of an object reference in the list of copied inputs: at least a short field.

bool FaceMode(short mode) { return mode == 2 || mode == 4; }

}  // namespace

const char* KyrPositionPtVolOperatorImpl::GetDefaultOperatorId() { return "PositionPtVolOperator"; }

const char* KyrPositionPtVolOperatorImpl::GetOperatorId() const { return GetDefaultOperatorId(); }

KyrMathPoint KyrPositionPtVolOperatorImpl::GetPoint() const {
  return KyrMathPoint(point_[0], point_[1], point_[2]);
}

// A support without a face still appends a null entry, so the list keeps the length GetFaceCount
// gives and entry i stays the face of support i.
void KyrPositionPtVolOperatorImpl::GetFaces(KyrListPtrKyrFace& faces) const {
  for (KyrSubdFace* support : supports_) {
    KyrVqFace* face = support ? support->GetVqFace() : nullptr;
    faces.Append(face ? static_cast<KyrFace*>(face->GetInterface()) : nullptr);
  }
}

// The order of the calls is part of the record: the loader finds its objects by position in the
// copied inputs, with the volume at 1, or face i at i. The loop starts at 1 because the list
// counts from 1.
void KyrPositionPtVolOperatorImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (FaceMode(mode_)) {
    KyrListPtrKyrFace faces;
    GetFaces(faces);
    for (int i = 1; i <= faces.Size(); ++i)
      AddInputObject(faces[i], KyrTopCheckJournalType_CopyMode);
  } else {
    AddInputObject(volume_, KyrTopCheckJournalType_CopyMode);
  }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The loader reads these fields in exactly this order and with these widths. The mode comes before
// the count because it decides whether the count and the orientation follow at all.
void KyrPositionPtVolOperatorImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  for (double coordinate : point_) stream.WriteDouble(coordinate, "");
  stream.WriteShort(mode_, "");
  if (FaceMode(mode_)) {
    stream.WriteLong(GetFaceCount(), "");
    // One value stands for the whole array; 2 is written when the operator has no array, the same
    // value the loader starts from.
    stream.WriteShort(orientations_ ? orientations_[0] : 2, "");
  }
  stream.CloseWriteStreamHeader();
}

void KyrPositionPtVolOperatorImpl::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(position_, "Location");
  stream.CloseWriteStreamHeader();
}

KyrTopCheckJournal* KyrPositionPtVolOperatorImpl::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    short position = 0;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1),
                          [&] { stream.ReadShort(position, "Location"); });
    // The member is set only after the block has been read, so a read that throws leaves the
    // former reference in place.
    referencePosition_ = position;
  } catch (...) {
    // The caller never receives the journal when an exception leaves here, so its reference is
    // given back first.
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

void KyrPositionPtVolOperatorImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int) {
  short position = 0;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1),
                        [&] { stream.ReadShort(position, "Location"); });
  referencePosition_ = position;
  if (position == -1) out << "Result Location : KyrLocationInner\n";
  if (position == 1) out << "Result Location : KyrLocationOuter\n";
  if (position == 0) out << "Result Location : KyrLocationFull\n";
}

// The journal is not consulted: the comparison uses the position ReadTopOutput kept. Without that
// earlier call the reference is still 0, and only a point on the boundary would match.
bool KyrPositionPtVolOperatorImpl::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput& out) {
  if (position_ == referencePosition_) return true;
  out << "Different location result \n";
  return false;
}

int KyrPositionPtVolOperatorImpl::CheckOutput(KyrOrxOutput&) { return 0; }

// Beyond the common protocol: the point and the mode; the volume is A[1] in the volume modes,
// the faces A[1] to A[n] in the face modes (null past the end of A), sharing the recorded
// orientation, whose storage the operator takes. Another mode gives null without report.
KyrOrxOperator* KyrLoadPositionPtVolOperator(KyrOrxStream& stream) {
  const char* id = KyrPositionPtVolOperatorImpl::GetDefaultOperatorId();
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  short version = -1, kind = 0, orientation = 2;
  double point[3] = {0.0, 0.0, 0.0};
  int32_t count = 0;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    // An empty block leaves the version at -1, which is then refused like a foreign version.
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    // This leaves only the lambda; the refusal comes after the block has been dealt with.
    if (version != kRecordVersion) return;
    for (double& coordinate : point) stream.ReadDouble(coordinate, "");
    stream.ReadShort(kind, "");
    if (FaceMode(kind)) {
      stream.ReadLong(count, "");
      stream.ReadShort(orientation, "");
    }
  });
  if (version != kRecordVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version other than 1");
  // Each face is an input of the record: a count beyond them is a damaged record.
  if (count < 0 || count > common.copied.Size())
    return KyrVqReplayLoaders::Refuse(id, "more faces than inputs");

  const KyrMathPoint at(point[0], point[1], point[2]);
  // The result is null when there are no inputs or the first is not a volume. In the face modes
  // the first input is a face, and this pointer goes unused.
  KyrVolume* volume =
      common.copied.Size() > 0 ? dynamic_cast<KyrVolume*>(common.copied[1]) : nullptr;
  std::vector<KyrFace*> faces;
  for (int32_t i = 1; i <= count; ++i) faces.push_back(dynamic_cast<KyrFace*>(common.copied[i]));
  // The array has at least one element, so a count of 0 still gives the creation function a real
  // array. With a count of 3 and a recorded orientation of 1 it holds 1, 1, 1.
  std::unique_ptr<short[]> orientations(new short[count > 0 ? count : 1]);
  for (int32_t i = 0; i < (count > 0 ? count : 1); ++i) orientations[i] = orientation;

  KyrPositionPtVolOperator* op = nullptr;
  // Kinds 1 and 2 are created without topological data, kinds 3 and 4 with the data of the common
  // section.
  switch (kind) {
    case 1:
      op = KyrCreatePositionPtVolOperator(common.factory, at, volume);
      break;
    case 2:
      op = KyrCreatePositionPtVolOperator(common.factory, at, faces.data(), count,
                                          orientations.get());
      break;
    case 3:
      op = KyrCreatePositionPtVolOperator(common.factory, &common.data, at, volume);
      break;
    case 4:
      op = KyrCreatePositionPtVolOperator(common.factory, &common.data, at, faces.data(), count,
                                          orientations.get());
      break;
    default:
      return nullptr;
  }
  // The orientation array is still owned here and is freed on return.
  if (!op) return nullptr;
  try {
    // In the face modes the operator was created on this very array, so ownership has to pass to
    // it before the loader returns and the local owner frees the storage.
    if (auto* impl = dynamic_cast<KyrPositionPtVolOperatorImpl*>(op))
      impl->TakeOrientations(orientations.release());
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    // The operator has not reached the caller yet, so this is the place to drop it when its
    // definition fails.
    op->Release();
    throw;
  }
  // This is reached only once the operator is completely defined; the refusals and exceptions
  // above leave without it.
  common.journal.HandOver();
  return op;
}
