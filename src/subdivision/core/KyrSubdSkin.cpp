/*
 * Ties an engine object of dimension 2 to an open shell: the skin holds a counted reference on the
 * shell, and the shell names the skin as its federator. SetShell and RemoveShell change both ends
 * of that link, and PreDeleteClean gives up a shell that is not frozen. Boundary queries and dumps
 * read the shell's oriented faces afresh at each call and skip entries without an engine face.
 */
#include "KyrSubdSkin.h"

#include <cstdio>

#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

KYR_SUBD_DEFINE_POOL(KyrSubdSkin);

KyrSubdSkin::KyrSubdSkin() = default;

KyrSubdSkin::~KyrSubdSkin() { shell_ = nullptr; }

uint32_t KyrSubdSkin::GetSubdType() const { return kSkinType; }

const char* KyrSubdSkin::IsA() const { return "KyrSubdSkin"; }

int KyrSubdSkin::GetDimension() const { return 2; }

KyrVqCell* KyrSubdSkin::GetClass() const { return nullptr; }

void KyrSubdSkin::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "SK" : "SubdSkin");
}

void KyrSubdSkin::SetShell(KyrVqShell* shell, short orientation) {
  if (!shell) KyrSubdBlockThrowInternalError();
  if (shell != shell_) {
    // The new shell is referenced before the former one is released, so it stays alive even if
    // that release destroys objects that held it.
    shell->AddRef();
    if (shell_) shell_->Release();
    shell->SetFederator(this);
    shell_ = shell;
  }
  // This stands outside the test so that setting the same shell again can change its orientation
  // without touching the reference count.
  shell->SetOriVsFederator(orientation);
}

void KyrSubdSkin::RemoveShell(KyrVqShell* shell) {
  if (!shell || shell != shell_) KyrSubdBlockThrowInternalError();
  shell->SetFederator(nullptr);
  shell->SetOriVsFederator(KyrSubdBooleanUnset);
  shell_ = nullptr;
  // Release comes last because it may destroy the shell, and the calls above still need it.
  shell->Release();
}

void KyrSubdSkin::PreDeleteClean() {
  if (shell_ && !shell_->IsFrozen()) {
    KyrVqShell* shell = shell_;
    // From here on GetShell answers null, even to code reached during the removal; the local
    // pointer carries the reference until the Release below.
    shell_ = nullptr;
    // The shell's reference keeps it alive through its removal from the container.
    if (KyrOrxContainer* container = shell->GetContainer()) container->Remove(shell);
    shell->Release();
  }
  KyrSubdUpperDimContainer::PreDeleteClean();
}

void KyrSubdSkin::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  if (!shell_) return;
  const KyrVqOrientedFaces& faces = shell_->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrSubdBoundingFace* face = nullptr;
    KyrSubdBoolean orientation = static_cast<KyrSubdBoolean>(0);
    faces.AccessSubd(i, face, orientation);
    if (!face) continue;
    if (dimension == 2 || dimension == -1) {
      result.Add(face);
      if (flags) flags->Add(orientation);
    }
    // Dimension -1 passes both this test and the one above, so each face is followed by its own
    // boundaries. Dimension 2 stops here with the faces alone, and 1 or 0 gives results only
    // through the recursion.
    if (recursive != KyrSubdBooleanTrue || dimension > 1) continue;
    KyrSubdArrayOccurenceP below;
    KyrSubdArrayBoolean belowFlags;
    face->GetBoundaries(below, dimension, KyrSubdBooleanTrue, &belowFlags);
    for (int j = 0; j < below.GetCount(); ++j) {
      KyrSubdOccurence* boundary = below[j];
      if (!boundary) KyrSubdBlockThrowInternalError();
      result.Add(boundary);
      if (!flags) continue;
      // A boundary without a flag of its own counts as unset. Otherwise the signs multiply: -1 in
      // a face oriented -1 gives 1, and 1 in that face gives -1. Unset is kept apart because 2
      // times -1 would give -2, which is no flag value.
      const KyrSubdBoolean own = j < belowFlags.GetCount() ? belowFlags[j] : KyrSubdBooleanUnset;
      flags->Add(own == KyrSubdBooleanUnset ? KyrSubdBooleanUnset
                                            : static_cast<KyrSubdBoolean>(own * orientation));
    }
  }
}

void KyrSubdSkin::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdUpperDimContainer::SubdDumpDebug(inLine);
  // Only an explicit FALSE goes on to the shell; both TRUE and UNSET stop here.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _OpenShell            :  ";
  if (!shell_) {
    out << "(NULL)" << KyrOrxEndl;
    return;
  }
  out << "VqShell[" << shell_->GetTag() << "] : ";
  const KyrVqOrientedFaces& faces = shell_->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrSubdBoundingFace* face = nullptr;
    KyrSubdBoolean orientation = static_cast<KyrSubdBoolean>(0);
    faces.AccessSubd(i, face, orientation);
    if (!face) continue;
    face->SubdDumpDebug(KyrSubdBooleanTrue);
    out << (orientation == 1 ? " (+) ; " : " (-) ; ");
  }
  out << KyrOrxEndl;
}
