// The cleaner of the engine state left on a body after a boolean, and the body's self-check.

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr const char* kClosingLine =
    " =========================================================================================== ";

// The engine volume of the `index`-th volume of `lump`: the volume and its engine volume must
// exist, and the engine volume be live.
KyrSubdVolume* EngineVolumeOf(KyrVqLump* lump, int index) {
  KyrVqCell* cell = lump->GetCellImpl(index);
  KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdVolume* engine = volume->GetSubdVolume();
  if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(kAbort);
  return engine;
}

// A null label is written as an empty text.
void WriteHeading(KyrOrxOutput& out, const char* what, int tag, const char* label) {
  out << "\n" << " ==================== " << what << " Body[" << tag << "] " << (label ? label : "")
      << " ============================== " << "\n";
}

}  // namespace

// Runs in two stages: each domain's own cleaner is called with one shared array, then, in the True
// mode only, the occurrences in that array are taken apart. The False mode writes the heading and
// closing line and destroys nothing here.
KyrSubdBoolean KyrVqBody::SubdCleaner(KyrSubdBoolean mode, const char* label) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const bool report = mode == KyrSubdBooleanFalse;
  if (report) WriteHeading(out, "SubdCleaner", GetTag(), label);

  KyrSubdArrayOccurenceP occurrences(20);
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  // One False settles the answer without stopping the walk: True, False, True gives False, and the
  // third domain has still been visited.
  const auto keep = [&answer](KyrSubdBoolean found) {
    if (found == KyrSubdBooleanFalse) answer = KyrSubdBooleanFalse;
  };
  const int count = GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = GetDomainImpl(i);
    if (!domain) KyrSubdBlockThrowInternalError(kAbort);
    switch (domain->GetDimension()) {
      case 3: {
        KyrVqLump* lump = domain->CastToLump();
        if (!lump) KyrSubdBlockThrowInternalError(kAbort);
        for (int v = 1; v <= lump->GetNbCellUses(); ++v)
          keep(EngineVolumeOf(lump, v)->SubdCleaner(mode, &occurrences));
        break;
      }
      case 2: {
        KyrVqShell* shell = domain->CastToShell();
        if (!shell) KyrSubdBlockThrowInternalError(kAbort);
        keep(shell->SubdCleaner(mode, &occurrences));
        break;
      }
      case 1: {
        KyrVqEdgeDomain* wire = domain->CastToEdgeDomain();
        if (!wire) KyrSubdBlockThrowInternalError(kAbort);
        keep(wire->SubdCleaner(mode, &occurrences));
        break;
      }
      // Domains of other dimensions, such as points, are passed over and leave the answer
      // unchanged.
      default:
        break;
    }
  }
  if (report) out << kClosingLine << "\n";

  // Destruction waits until every domain has been walked, so no cleaner above runs after an
  // occurrence of the array has been destroyed by this loop.
  if (mode == KyrSubdBooleanTrue) {
    // One faulty occurrence must not keep the others from being destroyed: a platform error
    // raised for it is flushed and the loop goes on (an owed member is never hidden).
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      // This check stands outside the try block, so a null entry stops the whole loop instead of
      // being flushed.
      if (!occurrence) KyrSubdBlockThrowInternalError(kAbort);
      try {
        // Isolation has to come first, because the next call may delete the occurrence.
        occurrence->IsolateCleaner();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // A flushed error does not change the answer, which was settled by the walk over the
        // domains.
        error.Flush();
      }
    }
  }
  return answer;
}

void KyrVqBody::SubdCheck(const char* label) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  WriteHeading(out, "SubdCheck", GetTag(), label);
  const int count = GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = GetDomainImpl(i);
    if (!domain) KyrSubdBlockThrowInternalError(kAbort);
    // The cast is tried only when the dimension fits, so a domain of dimension 3 that is not a
    // lump ends in the last branch. So does a wire, which SubdCleaner accepts. The closing line is
    // then not written.
    if (KyrVqLump* lump = domain->GetDimension() == 3 ? domain->CastToLump() : nullptr) {
      lump->SubdCheck();
    } else if (KyrVqShell* shell = domain->GetDimension() == 2 ? domain->CastToShell() : nullptr) {
      shell->SubdCheck();
    } else {
      KyrSubdBlockThrowInternalError(kAbort);
    }
  }
  out << kClosingLine << "\n";
}
