/*
 * Holds one draft angle with its faces and hands the face list out by replacing the content of the
 * caller's list.
 */
#include "TFODraftRibbon.h"

TFODraftRibbon::TFODraftRibbon(double angle, const KyrListPtrKyrFace& faces)
    : angle_(angle), faces_(faces) {}

TFODraftRibbon::TFODraftRibbon(const TFODraftRibbon* other) {
  if (other) *this = *other;
}

TFODraftRibbon::~TFODraftRibbon() { faces_.RemoveAll(); }

void TFODraftRibbon::GetFacesToDraft(KyrListPtrKyrFace& faces) const {
  faces.RemoveAll();
  faces.Append(faces_);
}
