// The faces of a shell: access, addition, removal, replacement, inversion, the closed test and
// the ownership test.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrVqRetrieveSubdFlag.h"
#include "KyrVqShell.h"
#include "KyrVqShellBrdrIter.h"
#include "KyrVqThrowModelError.h"
#include "KyrVq_FREEZE.h"

namespace {
[[noreturn]] void ThrowBadOrientation(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBadOrientation, member, "KyrVqShell"));
}

bool IsOrientation(int orientation) { return orientation == 1 || orientation == -1; }

/// The side that KyrVqRetrieveSubdFlag gives `face` in `shell` for `orientation` (2 taken as
/// +1); a result other than 1 or -1 raises 0x2000b "AddFace".
short SideAgainst(KyrVqShell* shell, KyrVqFace* face, short orientation) {
  const KyrSubdBoolean side =
      KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, orientation == -1 ? -1 : 1, shell, face, nullptr);
  if (!IsOrientation(side)) ThrowBadOrientation("AddFace");
  return static_cast<short>(side);
}
}  // namespace

KyrVqFace* KyrVqShell::LiveFaceOf(KyrSubdBoundingFace* occurrence) {
  KyrVqFace* face = KyrSubdOccurence::IsLive(occurrence) ? occurrence->GetVqFace() : nullptr;
  if (!face) KyrOrxnull();
  return face;
}

short KyrVqShell::Reported(short orientation, KyrVqFace* face) const {
  if (oriVsFederator_ == -1) orientation = static_cast<short>(-orientation);
  if (face && face->GetGeometryOrientation() == -1) orientation = static_cast<short>(-orientation);
  return orientation;
}

void KyrVqShell::ResetClosedCache() {
  if (closed_ == kClosedUnknown) return;
  if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
    SetDiff_Modified();
  closed_ = kClosedUnknown;
}

// The ring holds the adjacency records across this shell; while it is empty no record can
// name this shell, and those of the face's edges across other shells stay true. Otherwise the
// records of every edge of the face are dropped, to be made again on demand.
void KyrVqShell::RebuildAdjacentLinks(KyrSubdBoundingFace* occurrence) {
  if (!adjacentLinks_ || !occurrence) return;
  if (KyrVqFace* face = LiveFaceOf(occurrence)) KyrVqShellRebuildAdjacentLinks(face);
}

// Access --------------------------------------------------------------------------------------

KyrVqFace* KyrVqShell::GetFaceImpl(int position) const { return faces_[position - 1]; }

KyrVqCell* KyrVqShell::GetCellImpl(int position, short* orientation) {
  KyrVqFace* face = nullptr;
  short stored = 0;
  faces_.Access(position - 1, face, stored);
  if (!orientation) return face;
  if (!face) {
    KyrOrxnull();
    return nullptr;
  }
  *orientation = Reported(stored, face);
  return face;
}

void KyrVqShell::GetCopyOfFaces(KyrSubdArrayBoundingFaceP& occurrences) const {
  occurrences.Reset();
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrVqFace* face = faces_[i];
    if (KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr)
      occurrences.Add(occurrence);
  }
}

void KyrVqShell::ActivateVerticesInFace(KyrSubdArrayVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP activated;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrVqFace* face = faces_[i];
    KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!occurrence) continue;
    activated.Reset();
    occurrence->ActivateVerticesInFace(&activated);
    for (int k = 0; k < activated.GetCount(); ++k) {
      auto* vertex = dynamic_cast<KyrSubdVertex*>(activated[k]);
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      vertices->Add(vertex);
    }
  }
}

void KyrVqShell::GetCopyOfFacesAndOri(KyrSubdArrayBoundingFaceP& occurrences,
                                      KyrSubdArrayBoolean& orientations) const {
  occurrences.Reset();
  orientations.Reset();
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* occurrence = nullptr;
    KyrSubdBoolean orientation = KyrSubdBooleanUnset;
    faces_.AccessSubd(i, occurrence, orientation);
    occurrences.Add(occurrence);
    orientations.Add(orientation);
  }
}

// Addition ------------------------------------------------------------------------------------

void KyrVqShell::AddFace(KyrVqFace* face, KyrSubdBoolean orientation) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellAddFace");
  if (!IsOrientation(orientation)) ThrowBadOrientation("AddFace");
  faces_.Add(face, static_cast<short>(orientation), -1);
  ResetClosedCache();
}

void KyrVqShell::AddCellImpl(KyrVqCell* cell, short orientation) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (cell->GetDimension() != 2) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellAddCell");
  KyrVqFace* face = cell->CastToFace();
  if (!face) {
    KyrOrxnull();
    return;
  }
  if (!IsOrientation(orientation) && orientation != 2) ThrowBadOrientation("AddCellImpl");
  AddFace(face, KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, orientation == -1 ? -1 : 1, this, face,
                                      nullptr));
}

void KyrVqShell::LinkFace(KyrSubdBoundingFace* occurrence, KyrSubdBoolean orientation,
                          int position) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellLinkFace");
  KyrVqFace* face = LiveFaceOf(occurrence);
  if (!face) return;
  if (!IsOrientation(orientation)) ThrowBadOrientation("AddFace");
  faces_.Add(face, static_cast<short>(orientation), position);
  occurrence->SetSideShell(this, 3);
}

// Removal -------------------------------------------------------------------------------------

int KyrVqShell::UnlinkFace(KyrSubdBoundingFace* occurrence, unsigned char rebuildAdjacency) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellUnLinkFace");
  KyrVqFace* face = LiveFaceOf(occurrence);
  if (!face) return -1;
  const int position = faces_.Remove(face, 0);
  ResetClosedCache();
  if (rebuildAdjacency) RebuildAdjacentLinks(occurrence);
  return position;
}

void KyrVqShell::RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (cell->GetDimension() != 2) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "KyrVqShell::RemoveTopCellImpl"
        << " : "
        << "Wrong cell type"
        << " : "
        << "ABORT"
        << "\n";
    return;
  }
  KyrVqFace* face = cell->CastToFace();
  if (!face) {
    KyrOrxnull();
    return;
  }
  RebuildAdjacentLinks(face->GetSubdFace());
  faces_.Remove(face, removeFromFactory);
  ResetClosedCache();
}

// Replacement ---------------------------------------------------------------------------------

void KyrVqShell::ReplaceCell(KyrCell* oldCell, KyrCell* newCell, short orientation) {
  KyrVqCell* oldImpl = KyrOrxTopologyImpl::GetSecureVqCell(oldCell);
  KyrVqCell* newImpl = KyrOrxTopologyImpl::GetSecureVqCell(newCell);
  if (!oldImpl || !newImpl) return;
  ReplaceCellImpl(oldImpl, newImpl, orientation);
}

void KyrVqShell::ReplaceCellImpl(KyrVqCell* oldCell, KyrVqCell* newCell, short orientation) {
  if (!oldCell || !newCell) {
    KyrOrxnull();
    return;
  }
  if (oldCell->GetDimension() != 2 || newCell->GetDimension() != 2)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellReplaceCell");
  KyrVqFace* oldFace = oldCell->CastToFace();
  KyrVqFace* newFace = newCell->CastToFace();
  if (!oldFace || !newFace) {
    KyrOrxnull();
    return;
  }
  short stored = 2;
  if (IsOrientation(orientation))
    stored = SideAgainst(this, newFace, orientation);
  else if (orientation != 2)
    ThrowBadOrientation("ReplaceCellImpl");
  RebuildAdjacentLinks(oldFace->GetSubdFace());
  faces_.Replace(oldFace, newFace, stored);
  ResetClosedCache();
}

void KyrVqShell::ReplaceCellByIndex(int position, KyrCell* newCell, short orientation,
                                    unsigned char removeFromFactory) {
  KyrVqCell* newImpl = KyrOrxTopologyImpl::GetSecureVqCell(newCell);
  if (!newImpl) return;
  ReplaceCellImplByIndex(position, newImpl, orientation, removeFromFactory);
}

void KyrVqShell::ReplaceCellImplByIndex(int position, KyrVqCell* newCell, short orientation,
                                        unsigned char removeFromFactory) {
  KyrVqFace* oldFace = faces_[position - 1];
  if (!oldFace || !newCell) {
    KyrOrxnull();
    return;
  }
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellReplaceCell");
  KyrVqFace* newFace = newCell->CastToFace();
  if (!newFace) {
    KyrOrxnull();
    return;
  }
  RebuildAdjacentLinks(oldFace->GetSubdFace());
  if (!IsOrientation(orientation) && orientation != 2) ThrowBadOrientation("AddCellImpl");
  const short stored = SideAgainst(this, newFace, orientation);
  faces_.ReplaceByIndex(position - 1, newFace, stored, removeFromFactory);
  ResetClosedCache();
}

void KyrVqShell::ReplaceFace(KyrSubdBoundingFace* oldOccurrence,
                             KyrSubdBoundingFace* newOccurrence) {
  // The engine hands over live occurrences of model faces: any other is its broken invariant,
  // raised rather than reported, so that the shell never silently keeps a face it was told to
  // give up.
  auto faceOf = [](KyrSubdBoundingFace* occurrence) {
    KyrVqFace* face = KyrSubdOccurence::IsLive(occurrence) ? occurrence->GetVqFace() : nullptr;
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    return face;
  };
  KyrVqFace* oldFace = faceOf(oldOccurrence);
  KyrVqFace* newFace = faceOf(newOccurrence);
  if (oldFace == newFace) return;
  faces_.Replace(oldFace, newFace, 2);
  ResetClosedCache();
}

// Inversion -----------------------------------------------------------------------------------

// With an upward context the engine faces record the shell's side themselves: the tag of the
// shell in each face's upward topology turns over, and the shell moves to the other side.
void KyrVqShell::Invert() {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "ShellInvert");
  const int previousCheck = KyrOrxDebug::CheckUpwardLinksTemporaryChange(0);
  try {
    for (int i = faces_.Size() - 1; i >= 0; --i) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      faces_.Access(i, face, orientation);
      if (!IsOrientation(orientation)) faces_.InvalidContext();
      KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
      const bool live = KyrSubdOccurence::IsLive(occurrence);
      if (!live) KyrOrxnull();
      faces_.InvertOrientation(i);
      if (!live || !GetUpwardLinksBody()) continue;
      // A face the shell holds on both sides keeps one entry on each side: its tags stay.
      KyrSubdBoundingFace::UpwardTopology& upward = occurrence->GetUpwardTopology();
      if (!upward.HoldsOnBothSides(this)) upward.Flip(this, orientation, 0);
      if (orientation == 1) {
        if (occurrence->GetLeftShell() == this) occurrence->SetLeftShell(nullptr);
        if (!occurrence->GetRightShell()) occurrence->SetRightShell(this);
      } else {
        if (occurrence->GetRightShell() == this) occurrence->SetRightShell(nullptr);
        if (!occurrence->GetLeftShell()) occurrence->SetLeftShell(this);
      }
    }
  } catch (...) {
    KyrOrxDebug::CheckUpwardLinksTemporaryChange(previousCheck);
    throw;
  }
  KyrOrxDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  // The inverted orientations are part of the shell's record: a shell of an earlier incremental
  // save is written again.
  if (faces_.Size() > 0)
    if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
      SetDiff_Modified();
}

// Closed test ---------------------------------------------------------------------------------

namespace {

/// The cells that a shell's faces meet, with repeats. The shells of most bodies meet a few dozen,
/// held on the stack; a larger shell moves them to the heap once.
class KyrShellMeetings {
 public:
  void Add(const KyrCell* cell) {
    if (heap_.empty()) {
      if (count_ < kOnStack) {
        onStack_[count_++] = cell;
        return;
      }
      heap_.reserve(4 * kOnStack);
      heap_.assign(onStack_.begin(), onStack_.end());
    }
    heap_.push_back(cell);
  }

  /// Whether every cell is met an even number of times.
  bool EachMetEvenly() {
    const KyrCell** first = heap_.empty() ? onStack_.data() : heap_.data();
    const KyrCell** last = first + (heap_.empty() ? count_ : heap_.size());
    std::sort(first, last);
    for (const KyrCell** run = first; run != last;) {
      const KyrCell** next = run + 1;
      while (next != last && *next == *run) ++next;
      if ((next - run) % 2 != 0) return false;
      run = next;
    }
    return true;
  }

 private:
  static constexpr std::size_t kOnStack = 64;
  std::array<const KyrCell*, kOnStack> onStack_;
  std::size_t count_ = 0;
  std::vector<const KyrCell*> heap_;
};

}  // namespace

// Every cell bounding the faces is counted once per meeting, except those of domains located
// full (a loop lying inside a face, bounding nothing); a closed shell meets each an even number
// of times. One walk over the faces' located domains, in the order and with the stops of the
// face's boundary iterator: a loop gives the edges of its uses as its border iterator does (held
// here on the stack, its sides not asked), a vertex-in-face domain its vertex, and any other
// domain ends the face with a null report. The cells are told apart by their public interfaces.
// A face other than the first without interface or container is a null report and adds nothing,
// as for the iterator that moves on to it.
bool KyrVqShell::ComputeClosed() {
  const int count = GetNbFaces();
  if (count == 0) return false;
  KyrShellMeetings meetings;
  for (int i = 0; i < count; ++i) {
    KyrVqFace* face = faces_[i];
    if (!face) {
      KyrOrxnull();
      return false;
    }
    if ((i > 0 && !face->GetInterface()) || !face->GetContainer()) {
      KyrOrxnull();
      if (i == 0) return false;
      continue;
    }
    const KyrVqLocatedDomains* domains = face->GetDomains();
    const int nbDomains = domains ? domains->Size() : 0;
    for (int d = 0; d < nbDomains; ++d) {
      KyrVqDomain* domain = (*domains)[d];
      if (!domain) {
        KyrOrxnull();
        continue;
      }
      const bool counted = !(domain->GetLocation() == 2 && domain->GetInterface());
      if (KyrVqLoop* loop = domain->GetDimension() == 1 ? domain->CastToLoop() : nullptr) {
        KyrVqLoopBrdrIter uses;
        uses.Initialize(loop);
        while (KyrCell* edge = uses.Next())
          if (counted) meetings.Add(edge);
      } else if (domain->GetDimension() == 0 && domain->GetHighDimension() == 2) {
        KyrVqTopology* vertex = nullptr;
        KyrVqLinkType link;
        if (domain->GetNumberOfDownwardLinks(0) > 0) domain->GetDownwardLink(0, vertex, link);
        KyrCell* cell = vertex ? static_cast<KyrCell*>(vertex->GetInterface()) : nullptr;
        if (cell && counted) meetings.Add(cell);
      } else {
        KyrOrxnull();
        break;
      }
    }
  }
  return meetings.EachMetEvenly();
}

bool KyrVqShell::IsClosed() {
  if (closed_ != kClosedUnknown) return closed_ == 1;
  if (!IsFrozen()) return ComputeClosed();
  if (KyrSubdUpperDimContainer* federator = GetFederator();
      federator && federator->GetDimension() == 3)
    return true;
  const bool closed = ComputeClosed();
  closed_ = closed ? 1 : 0;
  if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking())
    SetDiff_Modified();
  return closed;
}

// Border iterator and ownership ---------------------------------------------------------------

KyrVqDomainBrdrIter* KyrVqShell::CreateBrdrIter() {
  KyrVqShellBrdrIter* iterator = nullptr;
  try {
    iterator = new KyrVqShellBrdrIter(this);
  } catch (KyrError&) {
    delete iterator;
    throw;
  }
  return iterator;
}

unsigned char KyrVqShell::Owns(KyrCell* cell, short* orientation) {
  if (orientation) *orientation = 2;
  if (!cell) {
    KyrOrxnull();
    return 0;
  }
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl || impl->GetDimension() != 2) {
    KyrVqTopology* topology = impl ? impl : KyrOrxTopologyImpl::GetImplementVqTopology(cell);
    if (!topology) {
      KyrOrxnull();
      return 0;
    }
    return topology->IsInside(nullptr, static_cast<KyrTopology*>(GetInterface()), 0) ? 1 : 0;
  }
  KyrVqFace* face = impl->CastToFace();
  if (!face) {
    KyrOrxnull();
    return 0;
  }
  bool found = false;
  short stored = 2;
  if (GetUpwardLinksBody()) {
    if (face->GetUpwardLinksBody() != GetUpwardLinksBody()) return 0;
    for (int i = face->GetNumberOfUpwardLinks(0) - 1; i >= 0 && !found; --i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      face->GetUpwardLink(i, upper, link);
      if (upper != this) continue;
      if (link.GetKind() != KyrVqLinkType::kOriented) InvalidUpwardModelisation();
      stored = link.GetOrientation();
      found = true;
    }
  } else {
    found = GetCellOrientation(cell, stored, nullptr) != 0;
  }
  if (!found) return 0;
  if (orientation) *orientation = Reported(stored, face);
  return 1;
}

// Side repair ---------------------------------------------------------------------------------

void KyrVqShell::RepairUpwardLinksOfFaces(unsigned char strict, unsigned char noOverwrite) {
  const KyrVqOrientedFaces snapshot(faces_);
  for (int i = 0; i < snapshot.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    snapshot.Access(i, face, orientation);
    KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!occurrence) continue;
    if (!IsOrientation(orientation)) snapshot.InvalidContext();
    KyrVqShell* side = orientation == 1 ? occurrence->GetLeftShell() : occurrence->GetRightShell();
    if (side == this) continue;
    if (strict || (noOverwrite && side)) KyrSubdBlockThrowInternalError();
    if (orientation == 1)
      occurrence->SetLeftShell(this);
    else
      occurrence->SetRightShell(this);
  }
}
