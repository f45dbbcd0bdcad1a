// The members of a multi-volume that forward one operation to each of its contents: the
// cleaner, the self-check, the debug dump, the homogenisation flag, the simplification of skins,
// the cleaning of compatible results and the double-dispatch entries.

#include <string>

#include "KyrError.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

constexpr int kLeftoverRoom = 20;
constexpr int kModificationItem = 23;
// The dump breaks its line after every seventh item, so after the 7th, the 14th and so on.
constexpr int kItemsPerLine = 7;
// The run of '=' of the report-only cleaner's separator line.
constexpr std::size_t kSeparatorWidth = 91;
const char* const kDumpIndent = "                                 ";  // 33 blanks

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError();
}

}  // namespace

// One shell that answers false makes the whole result false, but the others are still cleaned. The
// leftovers of all the shells gather in one array and are dealt with afterwards according to the
// mode.
KyrSubdBoolean KyrSubdMultiVolume::SubdCleaner(KyrSubdBoolean mode, const char*) {
  KyrSubdArrayVqShellP shells;
  GetAllShells(shells);
  KyrSubdArrayOccurenceP leftovers(kLeftoverRoom);
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    if (shells[i]->SubdCleaner(mode, &leftovers) == KyrSubdBooleanFalse)
      result = KyrSubdBooleanFalse;
  }
  // False only writes the separator line, true disposes of the leftovers, and any other mode does
  // neither.
  if (mode == KyrSubdBooleanFalse) {
    KyrOrxOutput::GetOut() << " " << std::string(kSeparatorWidth, '=').c_str() << " " << KyrOrxEndl;
  } else if (mode == KyrSubdBooleanTrue) {
    // One leftover that fails to go must not keep the others.
    for (int i = 0; i < leftovers.GetCount(); ++i) {
      KyrSubdOccurence* leftover = leftovers[i];
      if (!leftover) continue;
      try {
        // The occurrence is isolated before it is given up. The next call may delete it, so it
        // must not be used after that.
        leftover->IsolateCleaner();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(leftover);
      } catch (KyrError& error) {
        // An error of the not-yet-built kind leaves the loop and the method; the others are
        // flushed and the next leftover is tried.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
      }
    }
  }
  return result;
}

void KyrSubdMultiVolume::SubdCheck() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->SubdCheck();
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->SubdCheck();
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    _Wires[i]->SubdCheck();
  }
  for (int i = 0; i < _Vertices.GetCount(); ++i) {
    ThrowIfNull(_Vertices[i]);
    _Vertices[i]->SubdCheck();
  }
}

void KyrSubdMultiVolume::SubdDumpDebug(KyrSubdBoolean inLine) {
  // The base class writes its part first. The in-line form ends there, and this same method asks
  // each volume for that form.
  KyrSubdOccurence::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Volumes              :  ";
  if (_Volumes.GetCount() == 0) out << "AUCUN";
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " ; ";
    // With i = 6 the seventh volume has just been written and (6 + 1) % 7 is 0, so the line breaks
    // and the next one starts under the indent.
    if ((i + 1) % kItemsPerLine == 0) out << KyrOrxEndl << kDumpIndent;
  }
  out << KyrOrxEndl;

  out << "  _Shells               :  ";
  if (_Shells.GetCount() == 0) out << "AUCUN";
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    out << "VqShl[" << _Shells[i]->GetTag() << "] ; ";
    if ((i + 1) % kItemsPerLine == 0) out << KyrOrxEndl << kDumpIndent;
  }
  out << KyrOrxEndl;

  out << "  _only3D               = " << _only3D << KyrOrxEndl;
}

void KyrSubdMultiVolume::SetHomogenize() {
  KyrSubdArrayVqShellP shells;
  GetAllShells(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    // Shells that the operation did not touch keep their flag as it is.
    if (shells[i]->IsTouched()) shells[i]->SetHomogenize();
  }
}

// Only the free shells are simplified; those inside the volumes are not visited, unlike in
// SetHomogenize(), which goes through GetAllShells().
void KyrSubdMultiVolume::SimplifyIs() {
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->SimplifyIS();
  }
}

// The array is local and shared by all the volumes, and nothing in it reaches the caller. The side
// only concerns the volumes; the free wires just lose their disconnect information.
void KyrSubdMultiVolume::_CleanCompatibleResults(KyrSubdBoolean side) {
  KyrSubdArrayOccurenceP results;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->CleanCompatibleResults(results, side);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    _Wires[i]->CleanDisconnectInfo();
  }
}

// Reports that the cell of `a` has become the cell of `b`, so the order of the arguments matters.
// When an occurrence, its cell or the public object is missing, nothing is reported, KyrOrxnull()
// gets the position and the caller carries on.
void KyrSubdReportCellModification(KyrOrxJournalList* journal, KyrSubdOccurence* a,
                                   KyrSubdOccurence* b) {
  if (!journal || !a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqCell* cellA = a->GetClass();
  KyrVqCell* cellB = b->GetClass();
  KyrIOrxObject* publicA = cellA ? cellA->GetInterface() : nullptr;
  KyrIOrxObject* publicB = cellB ? cellB->GetInterface() : nullptr;
  if (!publicA || !publicB) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrIOrxObject from;
  KyrListPtrKyrIOrxObject to;
  from.Append(publicA);
  to.Append(publicB);
  journal->Report(kModificationItem, from, to, nullptr);
}

// Every volume that coincides with a volume of the other multi-volume leaves both: one of the
// two absorbs the other (the one whose model volume is frozen keeps its model) and joins a new
// multi-volume, handed out in `created`. This multi-volume then goes to `results`, holding the
// volumes that were not confused.
void KyrSubdMultiVolume::SimplifyConfusedOccurence(KyrSubdArrayOccurenceP* results,
                                                   KyrSubdArrayOccurenceP* others,
                                                   KyrSubdArrayOccurenceP* created) {
  // The other operand must come alone in its array and be a live multi-volume; the cast below
  // relies on the IsMV() answer.
  if (!results || !others || !created || others->GetCount() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* other = (*others)[0];
  if (!other || other->GetCollectorMark() != 0 || other->IsMV() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  auto* otherMultiVolume = static_cast<KyrSubdMultiVolume*>(other);
  // The call may come from outside a session; there are then no parameters, hence no journal and
  // no report.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  const bool reporting = journal && parameters->_JournalMode == 1;
  KyrSubdMultiVolume* absorbed = nullptr;
  // The index advances only past a volume that is kept. Removing one brings its successor to the
  // same index: in [a, b, c] with a confused, b is at 0 on the next turn.
  for (int i = 0; i < _Volumes.GetCount();) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    KyrSubdVolume* confused = volume->GetConfusedVolume();
    if (!confused) {
      ++i;
      continue;
    }
    // The confused volume must belong to the other multi-volume, and it leaves that list whichever
    // of the two is kept.
    if (otherMultiVolume->_Volumes.Remove(confused) < 0) KyrSubdBlockThrowInternalError();
    // Created at the first confused pair, so without any confusion `created` receives nothing.
    if (!absorbed) {
      absorbed = new KyrSubdMultiVolume();
      if (!absorbed) KyrSubdBlockThrowInternalError();
      created->Add(absorbed);
    }
    _Volumes.RemoveByIndex(i);
    // The other volume is kept only when its model volume exists and is frozen; in all other cases
    // this one is. The report goes from the volume given up to the one kept, before the confusion
    // is simplified.
    KyrVqVolume* frozenCandidate = confused->GetVqVolume();
    if (frozenCandidate && frozenCandidate->IsFrozen()) {
      if (reporting) KyrSubdReportCellModification(journal, volume, confused);
      confused->SimplifyConfusion();
      absorbed->AddVolume(confused);
    } else {
      if (reporting) KyrSubdReportCellModification(journal, confused, volume);
      volume->SimplifyConfusion();
      absorbed->AddVolume(volume);
    }
  }
  // Added even when all its volumes were confused and its volume list is now empty.
  results->Add(this);
}

KyrSubdStatus KyrSubdMultiVolume::Separate(KyrSubdOccurence*& treated,
                                           KyrSubdArrayOccurenceP& pieces) {
  ThrowIfNull(treated);
  // The treated occurrence picks the routine for its own type, with this multi-volume as the
  // separating tool.
  return treated->IsSeparatedByMultiVolume(this, pieces);
}

void KyrSubdMultiVolume::Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                                  KyrSubdOccurence*& second) {
  if (!other || other->GetCollectorMark() != 0) KyrSubdBlockThrowInternalError();
  // The roles are reversed by the second dispatch, since `other` now receives the call; the two
  // outputs are swapped with them so that `first` still goes with this multi-volume.
  other->IsSmartifiedByMultiVolume(this, second, first);
}
