/*
 * Keeps a pulling direction, its neutral faces and an owned array of ribbon copies. The
 * constructors and assignment allocate their own ribbons, and the destructor deletes them through
 * Free. CopyFrom expects an object that holds no ribbons, so whoever calls it on a filled object
 * must call Free first.
 */
#include "TFODraftDomain.h"

#include "TFODraftRibbon.h"

TFODraftDomain::TFODraftDomain(const KyrMathDirection& direction, int count,
                               TFODraftRibbon* const* ribbons,
                               const KyrListPtrKyrFace& neutralFaces)
    : direction_(direction), neutralFaces_(neutralFaces) {
  if (count <= 0 || !ribbons) return;
  ribbons_ = new TFODraftRibbon*[count];
  count_ = count;
  for (int i = 0; i < count; ++i)
    ribbons_[i] = ribbons[i] ? new TFODraftRibbon(*ribbons[i]) : new TFODraftRibbon;
}

TFODraftDomain::TFODraftDomain(const TFODraftDomain* other) {
  if (other) CopyFrom(*other);
}

TFODraftDomain::TFODraftDomain(const TFODraftDomain& other) { CopyFrom(other); }

TFODraftDomain& TFODraftDomain::operator=(const TFODraftDomain& other) {
  if (this != &other) {
    // CopyFrom overwrites the array pointer without deleting, and returns early when the source
    // has no ribbons; without Free the old ribbons would leak or stay in place.
    Free();
    CopyFrom(other);
  }
  return *this;
}

TFODraftDomain::~TFODraftDomain() {
  Free();
  neutralFaces_.RemoveAll();
}

void TFODraftDomain::CopyFrom(const TFODraftDomain& other) {
  direction_ = other.direction_;
  neutralFaces_ = other.neutralFaces_;
  if (other.count_ <= 0 || !other.ribbons_) return;
  ribbons_ = new TFODraftRibbon*[other.count_];
  count_ = other.count_;
  for (int i = 0; i < count_; ++i)
    ribbons_[i] = other.ribbons_[i] ? new TFODraftRibbon(*other.ribbons_[i]) : nullptr;
}

void TFODraftDomain::Free() {
  for (int i = 0; i < count_; ++i) delete ribbons_[i];
  delete[] ribbons_;
  ribbons_ = nullptr;
  count_ = 0;
}

TFODraftRibbon* TFODraftDomain::GetRib(int position) const {
  if (position < 0 || position >= count_) return nullptr;
  return ribbons_[position];
}

void TFODraftDomain::GetNeutralFaces(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  faces.Append(neutralFaces_);
}
