// The record of the positioning of surface points against a face: its identifier, declared
// input, input and output sections, the validation of a replayed run against the recorded codes,
// and its loader.

#include <vector>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrPositionPtFaceOperatorCx3.h"
#include "KyrRecordFields.h"
#include "KyrSurParam.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopPositionPtFaceOperator.h"
#include "KyrVqReplayLoaders.h"

namespace {

// WriteInput writes this first and the loader refuses any other value, so a change in the layout
// of the input block needs a new number in both. The output block carries no version.
constexpr short kRecordVersion = 1;
// Bytes of a point (two double fields of a kind byte and eight bytes) and of a code.
constexpr uint32_t kPointFieldBytes = 18;
// A code takes a kind byte and the two bytes of a short, so a count of 4 stands for 12 bytes.
constexpr uint32_t kShortFieldBytes = 3;

// One line per code: "Result Location " and its index from 1, then its name (or " : " and the
// value for a code without name).
void DumpLocations(KyrOrxOutput& out, const std::vector<short>& codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // The index counts from 1 here, while ValidateTopOutput reports from 0.
    out << "Result Location " << i + 1;
    switch (codes[i]) {
      case -1:
        out << " : KyrLocationInner";
        break;
      case 1:
        out << " : KyrLocationOuter";
        break;
      case 2:
        out << " : KyrLocationFull";
        break;
      case 10:
        out << " : KyrLocationUnknown";
        break;
      // A code of 0 at the first point, for instance, gives "Result Location 1 : 0".
      default:
        out << " : " << codes[i];
    }
    out << "\n";
  }
}

}  // namespace

// The comparison is exact: a tolerance set to the very value of the factory's resolution does not
// count as the caller's and is not recorded. Without a factory there is nothing to compare with,
// so the tolerance is recorded.
bool KyrPositionPtFaceOperatorCx3::HasUserTolerance() const {
  return !factory_ || tolerance_ != factory_->GetResolution();
}

const char* KyrTopPositionPtFaceOperatorImpl::GetDefaultOperatorId() { return "PositionPtFace"; }

const char* KyrTopPositionPtFaceOperatorImpl::GetOperatorId() const {
  return GetDefaultOperatorId();
}

// The face is declared with the no-copy mode, which is why the loader looks for it in the list of
// inputs that were not copied.
void KyrTopPositionPtFaceOperatorImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrPositionPtFaceOperatorCx3* ext = GetCx3())
    AddInputObject(ext->GetFace(), KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopPositionPtFaceOperatorImpl::WriteInput(KyrOrxStream& stream) {
  KyrPositionPtFaceOperatorCx3* ext = GetCx3();
  // Without an extension nothing is written, not even the common section.
  if (!ext) return;
  KyrTopOperator::WriteInput(stream);
  const bool user = ext->HasUserTolerance();
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteLong(ext->GetPointCount(), "NbPoints");
  // The flag tells the loader whether a tolerance follows the points; it must agree with the
  // condition on the last write below.
  stream.WriteLong(user ? 1 : 0, "UserTolerance");
  // The coordinates have no field names, so their order, u before v for each point, is what
  // identifies them on reading.
  for (int i = 0; i < ext->GetPointCount(); ++i) {
    stream.WriteDouble(ext->GetPoints()[i].GetU(), "");
    stream.WriteDouble(ext->GetPoints()[i].GetV(), "");
  }
  if (user) stream.WriteDouble(ext->GetTolerance(), "Tolerance");
  stream.CloseWriteStreamHeader();
}

void KyrTopPositionPtFaceOperatorImpl::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  KyrPositionPtFaceOperatorCx3* ext = GetCx3();
  const int count = ext ? ext->GetPointCount() : 0;
  const short* codes = ext ? ext->GetPositions() : nullptr;
  stream.OpenWriteStreamHeader(1);
  // Without codes the count is 0 and no code follows, which keeps the block consistent for
  // ReadReferencePositions.
  stream.WriteLong(codes ? count : 0, "NbPoints");
  for (int i = 0; codes && i < count; ++i) stream.WriteShort(codes[i], "");
  stream.CloseWriteStreamHeader();
}

void KyrTopPositionPtFaceOperatorImpl::ReadReferencePositions(KyrOrxStream& stream) {
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    int32_t count = 0;
    stream.ReadLong(count, "NbPoints");
    // The count comes from the stream, so it is checked before it sizes the vector.
    KyrCheckRecordCount(stream, count, kShortFieldBytes, "NbPoints");
    referencePositions_.assign(static_cast<std::size_t>(count), 0);
    for (short& code : referencePositions_) stream.ReadShort(code, "");
    // Set last, so that a first reading that throws leaves DumpOutput reporting no reference
    // results.
    referenceRead_ = true;
  });
}

KyrTopCheckJournal* KyrTopPositionPtFaceOperatorImpl::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    ReadReferencePositions(stream);
  } catch (...) {
    // The caller has not received the journal yet, so it is released here before the error goes
    // on.
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

void KyrTopPositionPtFaceOperatorImpl::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  KyrPositionPtFaceOperatorCx3* ext = GetCx3();
  if (!ext) return;
  const bool user = ext->HasUserTolerance();
  out << "\n User Tolerance : " << (user ? 1 : 0) << "\n";
  if (user) out << " Tolerance : " << ext->GetTolerance() << "\n";
  if (const KyrIOrxObject* face = ext->GetFace()) {
    const KyrOrxObject* impl = face->GetBoundImplementation();
    // A face without a bound implementation is shown with tag 0.
    out << " Face Tag : " << (impl ? impl->GetPersistentTag() : 0) << "\n";
  }
  out << " NbParams : " << ext->GetPointCount() << "\n";
  for (int i = 0; i < ext->GetPointCount(); ++i)
    out << " Params , indice : " << i + 1 << " , Param U :  " << ext->GetPoints()[i].GetU()
        << " , Param V :  " << ext->GetPoints()[i].GetV() << "\n";
}

void KyrTopPositionPtFaceOperatorImpl::DumpOutput(KyrOrxOutput& out) {
  KyrPositionPtFaceOperatorCx3* ext = GetCx3();
  // This count is that of the operator's points, whereas the lines below come from the recorded
  // codes.
  out << " NbParams : " << (ext ? ext->GetPointCount() : 0) << "\n";
  if (!referenceRead_) {
    out << "_RefResults=NULL\n";
    return;
  }
  DumpLocations(out, referencePositions_);
}

void KyrTopPositionPtFaceOperatorImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int) {
  // Replaces reference codes read earlier; the count printed next is therefore that of the record,
  // not of the extension.
  ReadReferencePositions(stream);
  out << " NbParams : " << referencePositions_.size() << "\n";
  DumpLocations(out, referencePositions_);
}

bool KyrTopPositionPtFaceOperatorImpl::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput& out) {
  KyrPositionPtFaceOperatorCx3* ext = GetCx3();
  const short* codes = ext ? ext->GetPositions() : nullptr;
  const int count = ext ? ext->GetPointCount() : 0;
  // Missing codes or a count unlike the recorded one is reported as a difference at index 0. The
  // sizes must agree before the loop, which indexes both arrays with one counter.
  if (!codes || count != static_cast<int>(referencePositions_.size())) {
    out << "Different result in param " << 0 << "\n";
    return false;
  }
  // With codes -1, 1, 2 against recorded -1, 2, 2 the loop stops at index 1 and later differences
  // are not reported.
  for (int i = 0; i < count; ++i) {
    if (codes[i] != referencePositions_[static_cast<std::size_t>(i)]) {
      out << "Different result in param " << i << "\n";
      return false;
    }
  }
  out << "validate diagnostic\n";
  return true;
}

int KyrTopPositionPtFaceOperatorImpl::CheckOutput(KyrOrxOutput&) { return 0; }

// Beyond the common protocol: the face is B[1]; the points are read on it, the tolerance only
// when the caller had set one. No freeze mode; the definition is given.
KyrOrxOperator* KyrLoadPositionPtFace(KyrOrxStream& stream) {
  const char* id = KyrTopPositionPtFaceOperatorImpl::GetDefaultOperatorId();
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");
  KyrFace* face =
      common.notCopied.Size() > 0 ? dynamic_cast<KyrFace*>(common.notCopied[1]) : nullptr;

  // Stays -1 when the block is empty, so an empty block is refused like a foreign version.
  short version = -1;
  int32_t count = 0, user = 0;
  double tolerance = 0.0;
  std::vector<KyrSurParam> points;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    // Leaves the lambda alone; the refusal comes after the block, from the same test on the
    // version.
    if (version != kRecordVersion) return;
    stream.ReadLong(count, "NbPoints");
    stream.ReadLong(user, "UserTolerance");
    // Ten points stand for 180 bytes; the check comes before the loop that trusts the count.
    KyrCheckRecordCount(stream, count, kPointFieldBytes, "NbPoints");
    for (int32_t i = 0; i < count; ++i) {
      double u = 0.0, v = 0.0;
      stream.ReadDouble(u, "");
      stream.ReadDouble(v, "");
      points.emplace_back(u, v);
    }
    // Mirrors WriteInput: the tolerance is the last field and is present when the flag is 1.
    if (user == 1) stream.ReadDouble(tolerance, "Tolerance");
  });
  if (version != kRecordVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version other than 1");

  KyrTopPositionPtFaceOperator* op = KyrCreateTopPositionPtFaceOperator(
      common.factory, &common.data, count, points.empty() ? nullptr : points.data(), face);
  auto* impl = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(op);
  if (!impl || !impl->GetCx3()) {
    // An operator of another class or without extension is given back before the refusal.
    if (op) op->Release();
    return KyrVqReplayLoaders::Refuse(id, "no operator made");
  }
  // Until it is returned the operator belongs to this function, so an error here must release it.
  try {
    if (user == 1) op->SetTolerance(tolerance);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    op->Release();
    throw;
  }
  // Comes after the steps that can throw, so the journal is handed over once the operator is fully
  // defined.
  common.journal.HandOver();
  return op;
}
