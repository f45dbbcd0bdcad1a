/*
 * Walks a shell's faces by index: Next advances position_ before reading, so Reset goes back to -1
 * rather than 0.
 */
#include "KyrVqShellBrdrIter.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

KYR_DEFINE_POOL(KyrVqShellBrdrIter, kyrorxPoolTEMP, 3)

KyrVqShellBrdrIter::KyrVqShellBrdrIter(KyrVqShell* shell) : shell_(shell) {}

KyrVqShellBrdrIter::~KyrVqShellBrdrIter() {
  shell_ = nullptr;
  position_ = -1;
}

KyrVqDomainBrdrIter* KyrVqShellBrdrIter::Clone() const { return new KyrVqShellBrdrIter(*this); }

void KyrVqShellBrdrIter::Reset() { position_ = -1; }

KyrCell* KyrVqShellBrdrIter::Next(short* orientation) {
  if (!shell_) {
    KyrOrxnull();
    return nullptr;
  }
  ++position_;
  if (position_ >= shell_->GetNbFaces()) {
    // Holding at the face count keeps repeated calls at the end: with 3 faces, position_ goes 2,
    // 3, then 4 and back to 3.
    position_ = shell_->GetNbFaces();
    if (orientation) *orientation = 2;
    return nullptr;
  }
  KyrVqFace* face = nullptr;
  short stored = 0;
  shell_->GetOrientedFaces().Access(position_, face, stored);
  // position_ already stands on this entry, so a further call goes on to the next one; orientation
  // is left unwritten.
  if (!face) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) {
    const short reported = shell_->Reported(stored, face);
    *orientation = (reported == 1 || reported == -1) ? reported : 2;
  }
  return static_cast<KyrCell*>(face->GetInterface());
}
