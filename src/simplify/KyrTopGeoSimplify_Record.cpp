// The record of the geometric simplification: its input and output records, its dumps, its
// validation against a recorded output and its replay loader.

#include <cstdint>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopGeoSimplify.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {

// The loader is registered under the operator's own identifier, so the two cannot drift apart.
constexpr const char* kId = KyrTopGeoSimplifyImpl::kOperatorId;
// The loader accepts records from 1 up to this number. Raising it widens that range, so a new
// field needs its own version test there, as the canonical flag has.
constexpr short kInputVersion = 2;
constexpr short kOutputVersion = 1;

// The constant exists for its initialiser, which registers the loader during static initialisation
// without any explicit call.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, kId, &KyrLoadTopGeoSimplify);
  return true;
}();

int TagOf(const KyrIOrxObject* object) {
  // Tag 0 stands for a null object or one with no bound implementation, so the dumps can print
  // list entries without testing them.
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

}  // namespace

void KyrTopGeoSimplifyImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  // The loader reads these fields back in the same order and under the same names; both sides must
  // change together.
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.WriteBoolean(onlyCanonicSurfaces != 0, "_SimplifyOnlyCanonicSurfaces");
  stream.CloseWriteStreamHeader();
}

void KyrTopGeoSimplifyImpl::WriteTopOutput(KyrOrxStream& stream) { WriteOutput(stream); }

void KyrTopGeoSimplifyImpl::WriteOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  // The counts are settled before the header is opened, so any surface comparison they need
  // happens outside the open header.
  ComputeCounts();
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "iVersion");
  stream.WriteLong(pairsBefore, "NbSurfacesBefore");
  stream.WriteLong(pairsAfter, "NbSurfacesAfter");
  stream.CloseWriteStreamHeader();
}

KyrTopCheckJournal* KyrTopGeoSimplifyImpl::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  // The operator's header follows the base's section, so the base has to read first. The answer is
  // not used: an unknown version still returns the base's journal.
  ReadRecordedOutput(stream);
  return reference;
}

bool KyrTopGeoSimplifyImpl::ReadRecordedOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  // The start value matches no output version.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  bool read = false;
  if (version == kOutputVersion) {
    int32_t before = 0, after = 0;
    stream.ReadLong(before, "NbSurfacesBefore");
    stream.ReadLong(after, "NbSurfacesAfter");
    // Assigned only for the known version; otherwise the expected numbers keep their former
    // values, 0 at first.
    expectedBefore = before;
    expectedAfter = after;
    read = true;
  }
  // The header is closed for a refused version too, so the stream is not left inside it.
  stream.CloseReadStreamHeader(mark);
  return read;
}

bool KyrTopGeoSimplifyImpl::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  // The counts are checked even when the base has already failed, so that the output shows both.
  // Agreement of the counts passes the base's answer on and cannot turn a false into true.
  const bool base = KyrTopOperator::ValidateTopOutput(reference, out);
  return ValidateCounts(out, base);
}

bool KyrTopGeoSimplifyImpl::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int mode,
                                           bool baseAnswer) {
  (void)mode;
  ReadRecordedOutput(stream);
  return ValidateCounts(out, baseAnswer);
}

bool KyrTopGeoSimplifyImpl::ValidateCounts(KyrOrxOutput& out, bool baseAnswer) {
  out << " ************************************ "
      << "\n"
      << " Validation of reference parameters   "
      << "\n"
      << " ************************************ "
      << "\n"
      << "\n";
  // The first use may do the whole pairwise count here, after the banner has been written.
  ComputeCounts();
  if (pairsBefore == expectedBefore && pairsAfter == expectedAfter) {
    out << " Number of common surfaces before : " << pairsBefore << "\n"
        << " Number of common surfaces after  : " << pairsAfter << "\n"
        << " Validation of reference parameters : OK "
        << "\n";
    return baseAnswer;
  }
  // Each number is tested on its own, so both errors can appear. With 3 and 1 counted against 3
  // and 0 expected, only the second message is written and the answer is false.
  if (pairsBefore != expectedBefore)
    out << " ** Error ** , bad number of common surfaces before , nb : " << pairsBefore
        << " instead of " << expectedBefore << " expected "
        << "\n";
  if (pairsAfter != expectedAfter)
    out << " ** Error ** , bad number of common surfaces after , nb : " << pairsAfter
        << " instead of " << expectedAfter << " expected "
        << "\n";
  return false;
}

void KyrTopGeoSimplifyImpl::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << "Topological geometric simplification operator"
      << "\n";
  if (body) out << " Body to simplify geometrically : " << TagOf(body) << "\n";
  if (cells.Size() > 0) {
    out << " List of cells to geometrical simplify : "
        << "\n";
    // Cells are listed by tag, one per line, in the order of the selection.
    for (KyrCell* cell : cells) out << TagOf(cell) << "\n";
  } else {
    out << " All the body will be geometrical simplify "
        << "\n";
  }
  out << "\n";
}

void KyrTopGeoSimplifyImpl::DumpOutput(KyrOrxOutput& out) {
  KyrTopOperator::DumpOutput(out);
  DumpCounts(out);
}

void KyrTopGeoSimplifyImpl::DumpCounts(KyrOrxOutput& out) {
  // Dumping can start the count, including the null report for a missing journal.
  ComputeCounts();
  out << "\n"
      << " SIMPLIFICATION VERIFICATION PARAMETERS "
      << "\n"
      << "\n"
      << " Number of identical pair of surfaces before    : " << pairsBefore << "\n"
      << " Number of identical pair of surfaces expected  : " << pairsAfter << "\n";
}

void KyrTopGeoSimplifyImpl::DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  KyrTopOperator::DumpTopOutput(reference, out);
  DumpExpected(out);
}

void KyrTopGeoSimplifyImpl::DumpExpected(KyrOrxOutput& out) {
  // Prints the stored numbers only and, unlike DumpCounts, starts no computation.
  out << "\n"
      << " EXPECTED SIMPLIFICATION VERIFICATION PARAMETERS "
      << "\n"
      << "\n"
      << " Number of identical pair of surfaces expected before : " << expectedBefore << "\n"
      << " Number of identical pair of surfaces expected after  : " << expectedAfter << "\n";
}

// The body is the first input to copy; the cells are the inputs used as they are.
KyrOrxOperator* KyrLoadTopGeoSimplify(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
  // A missing first object, or one that is not a body, leaves `body` null. Loading goes on: the
  // creation below makes the null report, and the operator's run answers 1.
  KyrIOrxObject* first = common.copied.Size() > 0 ? common.copied[1] : nullptr;
  KyrBody* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                      ? dynamic_cast<KyrBody*>(first)
                      : nullptr;

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;  // an absent value reads as 65535
  stream.ReadShort(version, "iVersion");
  // The unsigned view lets one upper bound refuse negative values as well: -1 becomes 65535, which
  // is above 2, whereas the signed value would be neither 0 nor above 2 and would pass.
  const unsigned short asRead = static_cast<unsigned short>(version);
  if (asRead == 0 || asRead > kInputVersion) {
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..2");
  }
  bool canonic = false;
  // A version 1 record has no such field, so `canonic` stays false and all surfaces are
  // considered.
  if (asRead >= 2) stream.ReadBoolean(canonic, "_SimplifyOnlyCanonicSurfaces");
  stream.CloseReadStreamHeader(mark);

  KyrTopGeoSimplify* op = KyrCreateTopGeoSimplify(common.factory, common.data, body);
  try {
    if (canonic) op->SetSimplifyOnlyCanonicSurfaces();
    KyrListPtrKyrCell cells;
    // Objects that are not cells are passed over.
    for (KyrIOrxObject* object : common.notCopied)
      if (auto* cell = dynamic_cast<KyrCell*>(object)) cells.Append(cell);
    // An empty list would be a null report in SetCellsToSimplify. Leaving the selection unset
    // means every face of the body, which is how a record without selected cells replays.
    if (cells.Size() > 0) op->SetCellsToSimplify(cells);
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    // Until it is returned the operator belongs to this function, which releases it if the set-up
    // throws.
    op->Release();
    throw;
  }
  // Reached only once the whole set-up has succeeded; the throwing path leaves without this call.
  common.journal.HandOver();
  return op;
}
