/*
 * Keeps the drafted faces in an array sized once at construction and the optional values behind
 * presence tests, which leave the caller's variable untouched when nothing is stored.
 */
#include "KyrDraftData.h"

KYR_DEFINE_POOL(KyrDraftData, kyrorxPoolTEMP, 4)

KyrDraftData::KyrDraftData(const KyrListPtrKyrFace& faces, bool hasLogicalPiece)
    : faceCount_(faces.Size()), logical_(hasLogicalPiece) {
  if (faceCount_ > 0) {
    faces_ = new KyrFace*[faceCount_];
    // The list counts from 1 and the array from 0, so faces[1] lands in faces_[0]. Without faces
    // the array stays null, which delete[] in the destructor accepts.
    for (int i = 0; i < faceCount_; ++i) faces_[i] = faces[i + 1];
  }
}

KyrDraftData::~KyrDraftData() {
  delete[] faces_;
  delete neutralCells_;
}

void KyrDraftData::GetFaces(KyrListPtrKyrFace& faces) const {
  for (int i = 0; i < faceCount_; ++i) faces.Append(faces_[i]);
}

bool KyrDraftData::HasAngle(double& angle) const {
  if (!angle_) return false;
  angle = *angle_;
  return true;
}

void KyrDraftData::SetAngle(double angle) { angle_ = angle; }

bool KyrDraftData::HasPullingDirection(KyrMathDirection& direction) const {
  if (!direction_) return false;
  direction = *direction_;
  return true;
}

void KyrDraftData::SetPullingDirection(const KyrMathDirection& direction) {
  direction_ = direction;
}

// A stored but empty list still overwrites `cells`, and the answer is then false; without a stored
// list `cells` stays as it was.
bool KyrDraftData::HasNeutralCells(KyrListPtrKyrCell& cells) const {
  if (!neutralCells_) return false;
  cells = *neutralCells_;
  return neutralCells_->Size() > 0;
}

void KyrDraftData::SetNeutralCells(const KyrListPtrKyrCell& cells) {
  if (!neutralCells_)
    neutralCells_ = new KyrListPtrKyrCell(cells);
  else
    *neutralCells_ = cells;
}

void KyrDraftData::GetUnAffectedFacesToDraft(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  faces.Append(unaffected_);
}

void KyrDraftData::GetPullingDirectionSourceFaces(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  faces.Append(sources_);
}
