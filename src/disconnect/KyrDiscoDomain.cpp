/*
 * Keeps one boundary of a disconnect cell tied to its owner, to the nesting tree and to the engine
 * data's chain, and answers containment questions over that tree. IsEnclosing turns skin cells
 * into client ids and side flags and leaves the geometry to the engine's callback.
 * FindInnerDiscoCellContainer starts at an outer domain, goes through the holes of its owner to
 * the outer domains floating in them, and recurses. The tree is linked both ways, so the add,
 * remove and deactivate operations update parent and child together.
 */
#include "KyrDiscoDomain.h"

#include <vector>

#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"
#include "KyrSplitElements.h"

namespace {
const char* const kDashes = "------------------------------------------------------------";

// A null list means no restriction, so everything counts as listed.
bool InList(const BasicList* list, const void* entry) { return !list || list->Locate(entry) >= 0; }
}  // namespace

KyrDiscoDomain::KyrDiscoDomain(KyrDisconnectEngineData* data, const BasicList* skinCells)
    : data_(data) {
  if (skinCells) skinCells_.Set(*skinCells);
  if (data_) number_ = data_->AppendDomain(this);
}

KyrDiscoDomain::~KyrDiscoDomain() {
  if (data_) data_->UnlinkDomain(this);
  Deactivate();
  // A split domain still bound to this domain forgets it.
  if (clone_ && clone_->GetCloneDiscoDomain() == this) clone_->SetCloneDiscoDomain(nullptr);
  clone_ = nullptr;
}

void KyrDiscoDomain::Deactivate() {
  status_ = 0;
  if (KyrDisconnectCell* owner = owner_) {
    // The owner holds its outer domain apart from its inner ones, so the way to be forgotten
    // depends on which of the two this domain is.
    if (owner->GetOuterDomain() == this)
      owner->SetOuterDomain(nullptr);
    else
      owner->RemoveInnerDomain(this);
    owner_ = nullptr;
  }
  skinCells_.SetSize(0);
  // The back pointers are cleared by hand because RemoveInternalOuterDomain would shrink the list
  // while it is being walked. A child that already points to another parent keeps that pointer.
  for (int i = 0; i < internalOuter_.Size(); ++i) {
    auto* inside = static_cast<KyrDiscoDomain*>(internalOuter_[i]);
    if (inside && inside->externalInner_ == this) inside->externalInner_ = nullptr;
  }
  internalOuter_.SetSize(0);
  if (externalInner_) externalInner_->RemoveInternalOuterDomain(this);
  // RemoveInternalOuterDomain clears this pointer only when it finds the domain in the parent's
  // list; this line covers the case where it does not.
  externalInner_ = nullptr;
}

void KyrDiscoDomain::AddInternalOuterDomain(KyrDiscoDomain* domain) {
  if (!domain || internalOuter_.Locate(domain) >= 0) return;
  domain->externalInner_ = this;
  internalOuter_.Append(domain);
}

void KyrDiscoDomain::RemoveInternalOuterDomain(KyrDiscoDomain* domain) {
  if (!domain || internalOuter_.Remove(domain) < 0) return;
  domain->externalInner_ = nullptr;
}

KyrDiscoDomain* KyrDiscoDomain::GetInternalOuterDomain(int i) const {
  return static_cast<KyrDiscoDomain*>(internalOuter_[i]);
}

short KyrDiscoDomain::IsEnclosing(const BasicList* toTest) {
  DiscoAssert(toTest);
  if (toTest->Size() == 0)
    BadError("Unexpected Empty iSkinCellsToTest List in KyrDiscoDomain::IsEnclosing");
  if (skinCells_.Size() == 0)
    BadError("Unexpected Empty _SkinCells List in KyrDiscoDomain::IsEnclosing");
  DiscoAssert(owner_);
  KyrDisconnectEngine* engine = owner_->GetEngine();
  DiscoAssert(engine);
  const int n = skinCells_.Size();
  const int t = toTest->Size();
  // One buffer serves both id lists: the tested cells come first, the domain's own cells after
  // them. With t = 2 and n = 3, positions 0-1 are tested cells and 2-4 the boundary, which is why
  // the call passes `ids.data() + t` for the boundary.
  std::vector<void*> ids(static_cast<std::size_t>(t + n));
  std::vector<short> sides(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* skin = static_cast<KyrSkinCell*>(skinCells_[i]);
    DiscoAssert(skin);
    ids[static_cast<std::size_t>(t + i)] = skin->GetClientId();
    KyrBoundaryLink* link = skin->GetLink(owner_);
    DiscoAssert(link);
    int orientation = link->GetOrientation();
    // Links record the orientation relative to the owner. A component index above 0 marks a hole,
    // whose interior lies on the other side of the boundary, so the orientation is inverted before
    // it becomes a side flag.
    if (componentIndex_ > 0) orientation = Flags::InvertLR(orientation);
    sides[static_cast<std::size_t>(i)] = orientation == Flags::kLeft ? 1 : 0;
  }
  for (int i = 0; i < t; ++i) {
    auto* skin = static_cast<KyrSkinCell*>((*toTest)[i]);
    DiscoAssert(skin);
    ids[static_cast<std::size_t>(i)] = skin->GetClientId();
  }
  engine->IncrementNbIsSetEnclosingCB();
  return static_cast<short>(
      engine->IsSetEnclosingCB(n, ids.data() + t, sides.data(), t, ids.data()));
}

// Descends depth first and answers the deepest admissible cell it reaches. Null is answered only
// when the owner is not a candidate and no hole leads to one, which lets the calling level try its
// next hole.
KyrDisconnectCell* KyrDiscoDomain::FindInnerDiscoCellContainer(const BasicList& set,
                                                               const BasicList* candidates) {
  DiscoAssert(data_);
  if (componentIndex_ != 0)
    BadError("Outer DiscoDomain was expected in KyrDiscoDomain::FindInnerDiscoCellContainer");
  if (status_ != 1)
    BadError("Unexpected Dead Outer DiscoDomain in KyrDiscoDomain::FindOInnerDiscoCellContainer");
  KyrDisconnectCell* owner = owner_;
  DiscoAssert(owner);
  if (candidates && candidates->Size() == 0)
    BadError(
        "Unexpected empty iCandidateDiscoCells List in "
        "KyrDiscoDomain::FindInnerDiscoCellContainer");
  const bool admissible = InList(candidates, owner);
  const bool checks = data_->consistencyChecks != 0;

  for (int i = 0; i < owner->GetNbInnerDomains(); ++i) {
    KyrDiscoDomain* inner = owner->GetInnerDomain(i);
    DiscoAssert(inner);
    if (inner->GetNbInternalOuterDomains() == 0)
      BadError(
          "Inner Domain without Internal Outer Domain in "
          "KyrDiscoDomain::FindInnerDiscoCellContainer");
    // Counts the cells directly inside this hole that are candidates; cells nested deeper are not
    // counted.
    int m = 0;
    for (int j = 0; j < inner->GetNbInternalOuterDomains(); ++j) {
      KyrDiscoDomain* e = inner->GetInternalOuterDomain(j);
      DiscoAssert(e);
      DiscoAssert(e->owner_);
      if (InList(candidates, e->owner_)) ++m;
    }
    // Mode 2 means the container must be found through one of the candidate cells of this hole, so
    // a miss is an error. Mode 1 means none of them is a candidate, so each is searched for deeper
    // candidates and a miss is normal. When the owner is admissible, a hole with no candidate or
    // not enclosing the set is skipped, since the owner remains a valid answer.
    int mode = 0;
    if (admissible) {
      if (m == 0) continue;
      if (!inner->IsEnclosing(&set)) continue;
      mode = 2;
    } else {
      mode = m > 0 ? 2 : 1;
    }
    KyrDisconnectCell* earlier = nullptr;
    int counted = 0;
    for (int j = 0; j < inner->GetNbInternalOuterDomains(); ++j) {
      KyrDiscoDomain* e = inner->GetInternalOuterDomain(j);
      DiscoAssert(e);
      if (mode == 2) {
        DiscoAssert(e->owner_);
        if (!InList(candidates, e->owner_)) continue;
        ++counted;
        // With checks off, the last candidate is accepted by elimination: if m = 3 and the first
        // two do not enclose the set, the third is entered without a client call. With checks on,
        // this shortcut remains only for m = 1.
        const bool lastCandidate = counted == m && (!checks || m < 2);
        if (!lastCandidate && !e->IsEnclosing(&set)) continue;
      }
      KyrDisconnectCell* found = e->FindInnerDiscoCellContainer(set, candidates);
      if (checks && earlier && found && found != earlier)
        BadError(
            "SkinCell CANNOT be Contained by 2 Adjacents Outer Domains in "
            "KyrDiscoDomain::FindInnerDiscoCellContainer");
      if (found) earlier = found;
      if (mode == 1) {
        if (found) return found;
        continue;
      }
      DiscoAssert(found);
      return found;
    }
    // Reached only with checks on and at least two candidates, when the client has denied all of
    // them.
    if (mode == 2)
      BadError(
          "SkinCell MUST be Contained by At least One Outer Domain in "
          "KyrDiscoDomain::FindInnerDiscoCellContainer");
  }
  return admissible ? owner : nullptr;
}

void KyrDiscoDomain::Dump(KyrOrxOutput& out) {
  out << KyrOrxEndl << kDashes << KyrOrxEndl << "DISCODOMAIN number " << number_
      << "   | _Status = "
      << (status_ == 1   ? "Alive   "
          : status_ == 0 ? "Dead    "
                         : "Unknown ");
  if (owner_) out << "_OwnerDiscoCell index = " << owner_->GetIndex();
  if (skinCells_.Size() > 0) {
    out << "List Of " << skinCells_.Size() << " SkinCells : " << KyrOrxEndl << "| ";
    for (int i = 0; i < skinCells_.Size(); ++i) {
      auto* skin = static_cast<KyrSkinCell*>(skinCells_[i]);
      DiscoAssert(skin);
      skin->Dump(0);
      out << " | ";
    }
  }
  if (externalInner_) out << "_ExternalInnerDomain number = " << externalInner_->GetNumber();
  if (internalOuter_.Size() > 0) {
    out << "List Of " << internalOuter_.Size() << " InternalOuterDomains :" << KyrOrxEndl << " |";
    for (int i = 0; i < internalOuter_.Size(); ++i) {
      auto* inside = static_cast<KyrDiscoDomain*>(internalOuter_[i]);
      if (inside)
        out << inside->GetNumber() << " | ";
      else
        out << " NULL | ";
    }
  }
  out << KyrOrxEndl << kDashes << KyrOrxEndl;
}

void KyrDiscoDomain::DumpRelativeTo(KyrOrxOutput& out, KyrDisconnectCell* cell) {
  if (cell != owner_) {
    out << "Warning : DumpingDomain owned by ";
    if (owner_)
      out << "DiscoCell_" << owner_->GetIndex();
    else
      out << "NULL_DiscoCell";
    out << " with a dump relative to"
        << "DiscoCell_" << (cell ? cell->GetIndex() : 0);
  }
  if (skinCells_.Size() == 0) {
    out << "{ empty }";
    return;
  }
  auto* first = static_cast<KyrSkinCell*>(skinCells_[0]);
  // The first cell decides for the list whether the client can be asked to print.
  if (!first || !first->GetEngine()) {
    out << "{ cells_with_no_engine }";
    return;
  }
  out << "{ ";
  for (int i = 0; i < skinCells_.Size(); ++i) {
    auto* skin = static_cast<KyrSkinCell*>(skinCells_[i]);
    DiscoAssert(skin);
    if (i > 0) out << " ; ";
    // The sign is taken relative to `cell`, not to the owner, so each skin cell must have a link
    // to `cell`.
    const int orientation = skin->GetLink(cell)->GetOrientation();
    out << (orientation == Flags::kLeft ? "(+)" : orientation == Flags::kRight ? "(-)" : "(?)");
    if (skin->GetClientId()) skin->GetEngine()->DumpCB(skin->GetClientId());
  }
  out << " }";
}
