/*
 * Builds a draft seed on its faces and normalises its iso-parametric direction: 3 is stored as 0.
 */
#include "KyrGMLiveDraftPiece.h"

KyrGMLiveDraftPiece::KyrGMLiveDraftPiece(int isoParDir, const KyrListPtrKyrFace& faces)
    : KyrDRepSeed(faces) {
  SetIsoParDir(isoParDir);
}

void KyrGMLiveDraftPiece::SetIsoParDir(int isoParDir) {
  isoParDir_ = (isoParDir == 1 || isoParDir == 2) ? isoParDir : 0;
}
