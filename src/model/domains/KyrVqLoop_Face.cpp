// The face and surface a loop lies on, and its upward links to its face.

#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
/// The model face behind `owner` when it is a face (dimension 2, high dimension 0), else null.
KyrVqFace* FaceOf(KyrVqTopology* owner) {
  if (!owner || owner->GetDimension() != 2 || owner->GetHighDimension() != 0) return nullptr;
  return owner->CastToFace();
}

/// The live engine face of the face `owner`; a null report and null when `owner` is no face or
/// its engine face is missing or collected.
KyrSubdFace* LiveSubdFaceOf(KyrVqTopology* owner) {
  KyrVqFace* face = FaceOf(owner);
  KyrSubdFace* subdFace = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(subdFace)) {
    KyrOrxnull();
    return nullptr;
  }
  return subdFace;
}

/// The owner named by an owner entry (its address without the three bits of the link code).
KyrVqTopology* OwnerOfEntry(KyrVqLinkDomainType entry) {
  return reinterpret_cast<KyrVqTopology*>(entry & ~KyrVqLinkDomainType{7});
}
}  // namespace

void KyrVqLoop::SetFace(KyrSubdFace* face) {
  if (face != owningSubdFace_) owningSubdFace_ = face;
}

KyrSubdBoundingFace* KyrVqLoop::RetrieveFace() {
  if (owningSubdFace_) return owningSubdFace_->CastToBoundingFace();
  if (GetUseCount() == 0) return nullptr;
  KyrVqCell* owner = GetExclusiveOwningCell();
  KyrVqFace* face = FaceOf(owner);
  return face ? face->GetSubdFace() : nullptr;
}

KyrSurface* KyrVqLoop::RetrieveSurface() {
  if (KyrSubdBoundingFace* face = RetrieveFace()) return face->GetSupportSurface();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  return first->ReturnSurface();
}

void KyrVqLoop::UpdateOwningSubdFace() {
  const unsigned count = GetNbOwnerEntries();
  KyrSubdFace* face = nullptr;
  if (count == 1) {
    if (KyrVqFace* owner = FaceOf(GetOwnerEntry(0))) face = owner->GetSubdFace();
  } else if (count > 1) {
    if (KyrVqBody* body = GetUpwardLinksBody()) {
      int faces = 0;
      // A loop shared by the faces of many bodies (a body united with one box after another
      // shares its loops with every earlier result): the entries are read in place, and an owner
      // of another body is passed over before its kind is asked.
      const KyrVqLinkDomainType* entries = GetUpwardCellOrBody();
      for (unsigned i = 0; i < count; ++i) {
        KyrVqTopology* entry = OwnerOfEntry(entries[i]);
        if (!entry || entry->GetUpwardLinksBody() != body) continue;
        KyrVqFace* owner = FaceOf(entry);
        if (!owner) continue;
        if (++faces == 1) face = owner->GetSubdFace();
      }
      if (faces != 1) face = nullptr;
    }
  }
  SetFace(face);
}

void KyrVqLoop::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  if (KyrSubdFace* face = LiveSubdFaceOf(owner)) SetFace(face);
  const short location = link.GetLocation();
  if (location != KyrLocationInner && location != KyrLocationOuter && location != KyrLocationFull)
    InvalidUpwardModelisation();
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqLoop::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  if (link.GetKind() != KyrVqLinkType::kLocated) InvalidUpwardModelisation();
  LiveSubdFaceOf(owner);
  KyrSubdFace* face = nullptr;
  KyrVqFace* removed = FaceOf(owner);
  if (KyrVqBody* body = removed ? removed->GetUpwardLinksBody() : nullptr) {
    // An owner of another body is passed over before its kind is asked; the entries are read in
    // place (a loop shared by many bodies has many, nearly all of other bodies). The removed
    // owner itself is of the body: it is told apart only among the owners of the body.
    const KyrVqLinkDomainType* entries = GetUpwardCellOrBody();
    const KyrVqLinkDomainType* const end = entries + GetNbOwnerEntries();
    for (; entries != end; ++entries) {
      KyrVqTopology* other = OwnerOfEntry(*entries);
      if (!other || other->GetUpwardLinksBody() != body || other == owner) continue;
      if (KyrVqFace* otherFace = FaceOf(other)) {
        face = otherFace->GetSubdFace();
        break;
      }
    }
  }
  SetFace(face);
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqLoop::RemoveAllUpwardLink() {
  SetFace(nullptr);
  KyrVqDomain::RemoveAllUpwardLink();
}
