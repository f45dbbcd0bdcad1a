/*
 * Implements a seed's face list and the searches over lists of seeds. List positions start at 1
 * and Locate answers 0 for a missing entry, which the membership tests and the duplicate checks
 * both build on. The static searches skip null seeds and only borrow the seeds they return.
 */
#include "KyrDRepSeed.h"

KyrDRepSeed::KyrDRepSeed(const KyrListPtrKyrFace& faces) : faces_(faces) {}

KyrDRepSeed::~KyrDRepSeed() = default;

void KyrDRepSeed::GetRep(KyrListPtrKyrFace& faces) const { faces.Append(faces_); }

void KyrDRepSeed::SetRep(const KyrListPtrKyrFace& faces) {
  if (&faces == &faces_) return;
  faces_ = faces;
}

bool KyrDRepSeed::HoldsFace(const KyrFace* face) const {
  return face != nullptr && faces_.Locate(face) != 0;
}

bool KyrDRepSeed::HasSameRepAs(const KyrDRepSeed* other) const {
  if (other == nullptr) return false;
  // Inclusion is checked both ways, so order and repeats don't matter: {A, A, B} equals {A, B},
  // while {A} against {A, B} fails in the second loop.
  for (int i = 1; i <= faces_.Size(); ++i)
    if (other->faces_.Locate(faces_[i]) == 0) return false;
  for (int i = 1; i <= other->faces_.Size(); ++i)
    if (faces_.Locate(other->faces_[i]) == 0) return false;
  return true;
}

void KyrDRepSeed::GetAllReps(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= seeds.Size(); ++i) {
    const KyrDRepSeed* seed = seeds[i];
    if (seed == nullptr) continue;
    for (int j = 1; j <= seed->faces_.Size(); ++j) {
      KyrFace* face = seed->faces_[j];
      if (faces.Locate(face) == 0) faces.Append(face);
    }
  }
}

KyrDRepSeed* KyrDRepSeed::Locate(const KyrFace* face, const KyrListPtrKyrDRepSeed& seeds) {
  if (face == nullptr) return nullptr;
  // When several seeds hold the face, the earliest in the list wins.
  for (int i = 1; i <= seeds.Size(); ++i)
    if (seeds[i] != nullptr && seeds[i]->HoldsFace(face)) return seeds[i];
  return nullptr;
}

void KyrDRepSeed::GetAllPieces(const KyrListPtrKyrDRepSeed& seeds, const KyrListPtrKyrFace& faces,
                               KyrListPtrKyrDRepSeed& pieces) {
  for (int i = 1; i <= seeds.Size(); ++i) {
    KyrDRepSeed* seed = seeds[i];
    if (seed == nullptr || pieces.Locate(seed) != 0) continue;
    for (int j = 1; j <= faces.Size(); ++j) {
      if (seed->HoldsFace(faces[j])) {
        pieces.Append(seed);
        // One shared face is enough; going on would append the seed again for its next match.
        break;
      }
    }
  }
}
