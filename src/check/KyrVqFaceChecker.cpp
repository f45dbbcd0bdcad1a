/*
 * Runs the engine's checks on a chosen set of faces and folds their answers into one logical
 * result. Run opens a subdivision session, then either sends the given faces straight to
 * CheckOneFace or collects shells and goes through CheckShells, which calls CheckOneFace for their
 * faces. CheckOneFace compares the size of the shared diagnosis list before and after its checks
 * to decide which faces are recorded as invalid. The selection must be made before Run, and Dump
 * reads the count and the invalid faces that Run left.
 */
#include "KyrVqFaceChecker.h"

#include <string>

#include "KyrBody.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

KYR_DEFINE_POOL(KyrVqFaceChecker, kyrorxPoolTEMP, 16)

namespace {

const std::string kDoubleLine(95, '=');
const std::string kSingleLine(95, '-');

// A missing list counts as zero, so the counts taken before and after a face's checks can be
// compared without null tests.
int NbDiagnosesIn(const KyrCheckDiagnosisList* list) {
  return list && list->GetDiagnosisList() ? list->GetDiagnosisList()->Size() : 0;
}

}  // namespace

KyrVqFaceChecker::KyrVqFaceChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrVqChecker(factory, body) {
  SetDiagnosisMode(KyrSubdBooleanTrue);
  GetCheckParameters()->SetToleranceRestrictedMode(KyrSubdBooleanTrue);
}

KyrVqFaceChecker::~KyrVqFaceChecker() { shellToCheck_ = nullptr; }

void KyrVqFaceChecker::SetFaceToCheck(KyrVqFace* face) {
  // This test and its mirror in SetShellToCheck keep the two selections exclusive, whichever is
  // made first. Run relies on that, since it looks at the given faces first and would ignore a
  // shell.
  if (!face || shellToCheck_) KyrSubdBlockThrowInternalError(0x2000d);
  facesToCheck_.Add(face);
}

void KyrVqFaceChecker::SetShellToCheck(KyrVqShell* shell) {
  if (facesToCheck_.GetCount() > 0) KyrSubdBlockThrowInternalError(0x2000d);
  shellToCheck_ = shell;
}

KyrSubdBoolean KyrVqFaceChecker::CheckOneFace(KyrSubdFace* face) {
  KyrSubdCheckParameters* parameters = GetCheckParameters();
  KyrCheckDiagnosisList* list = GetCheckDiagnosisList();
  if (!face || !list) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* modelFace = face->GetClass();
  if (!modelFace) KyrSubdBlockThrowInternalError(0x2000d);
  parameters->SetCurrentCheckedTopo(static_cast<KyrTopology*>(modelFace->GetInterface()));
  // With 2 diagnoses already listed and still 2 after clean checks, the face is not added to the
  // invalid ones, yet the answer is TRUE because the list is not empty.
  const int before = NbDiagnosesIn(list);
  face->_SubdCheck(parameters);
  // This check and the next are made whatever the earlier ones found, so one failure does not hide
  // another.
  const KyrSubdBoolean boundary =
      face->CheckBoundaryIntersection(parameters, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  const KyrSubdBoolean decomposition = face->CheckDecomposition(parameters);
  // The face is kept as invalid when its own checks found something, whatever the list held
  // before it.
  if (NbDiagnosesIn(list) > before || boundary == KyrSubdBooleanTrue ||
      decomposition == KyrSubdBooleanTrue) {
    if (KyrVqFace* vq = modelFace->CastToFace()) invalidFaces_.Add(vq);
  }
  if (NbDiagnosesIn(list) > 0 || boundary == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  if (decomposition == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqFaceChecker::CheckShells(KyrSubdArrayVqShellP& shells) {
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  const KyrSubdBoolean fullCheck = GetFullCheckMode();
  if (shells.GetCount() == 0) return KyrSubdBooleanUnset;
  // TRUE is final and FALSE only replaces unset: the answers FALSE, TRUE, FALSE give TRUE. Shells
  // without a single engine face leave it unset.
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (session) session->_CurrentShell = shell;
    // The test is made per shell, so the remaining faces of a shell are still checked after an
    // invalid one.
    if (fullCheck == KyrSubdBooleanTrue || result != KyrSubdBooleanTrue) {
      const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
      for (int k = 0; k < faces.Size(); ++k) {
        KyrVqFace* face = faces[k];
        KyrSubdFace* engineFace = face ? face->GetSubdFace() : nullptr;
        if (!engineFace) continue;
        const KyrSubdBoolean answer = CheckOneFace(engineFace);
        if (answer == KyrSubdBooleanTrue) {
          result = KyrSubdBooleanTrue;
        } else if (answer == KyrSubdBooleanFalse && result != KyrSubdBooleanTrue) {
          result = KyrSubdBooleanFalse;
        }
      }
    }
    nbFaces_ += shell->GetNbFaces();
    if (session) session->_CurrentShell = nullptr;
  }
  return result;
}

int KyrVqFaceChecker::Run() {
  KyrVqBody* body = GetVqBodyToCheck();
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  KyrVqChecker::Run();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    if (facesToCheck_.GetCount() > 0) {
      for (int i = 0; i < facesToCheck_.GetCount(); ++i) {
        KyrVqFace* face = facesToCheck_[i];
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        if (face->IsInside(GetBodyToCheck(), nullptr, 0) != 1)
          KyrSubdBlockThrowInternalError(0x2000d);
        // A given face without an engine face ends in the internal error of CheckOneFace, whereas
        // CheckShells skips such a face.
        if (CheckOneFace(face->GetSubdFace()) == KyrSubdBooleanTrue) result = KyrSubdBooleanTrue;
      }
      nbFaces_ = facesToCheck_.GetCount();
    } else {
      KyrSubdArrayVqShellP shells;
      GetShellsToCheck(shellToCheck_, shells);
      result = CheckShells(shells);
    }
  } catch (KyrError& error) {
    // The session is held by a plain pointer, so it must be closed and freed before leaving. The
    // bare rethrow passes on the same error, and no logical result is set.
    session->SubdCleaner(&error);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
  SetLogicalResult(result);
  return 1;
}

void KyrVqFaceChecker::Dump(KyrOrxOutput& out) {
  if (IsRunDone() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  out << kDoubleLine << "\n"
      << " KyrVqFaceChecker"
      << "\n"
      << kSingleLine << "\n";
  const char* const unit = nbFaces_ < 2 ? " face" : " faces";
  // Only a single given face is named by its tag; with three given faces the last branch prints "3
  // faces" and the body's tag.
  if (facesToCheck_.GetCount() == 1) {
    out << " * Face to check: " << static_cast<unsigned>(facesToCheck_[0]->GetPersistentTag())
        << "\n";
  } else if (shellToCheck_) {
    out << " * Faces to check: " << nbFaces_ << unit << " in shell "
        << static_cast<unsigned>(shellToCheck_->GetPersistentTag()) << "\n";
  } else if (KyrVqBody* body = GetVqBodyToCheck()) {
    out << " * Faces to check: " << nbFaces_ << unit << " in body "
        << static_cast<unsigned>(body->GetPersistentTag()) << "\n";
  }
  if (invalidFaces_.GetCount() > 0) {
    out << "      ";
    for (int i = 0; i < invalidFaces_.GetCount(); ++i)
      out << static_cast<unsigned>(invalidFaces_[i]->GetPersistentTag()) << "  ";
    out << "\n";
  }
  out << kSingleLine << "\n";
  if (KyrCheckDiagnosisList* list = GetCheckDiagnosisList()) {
    list->Dump(out, 1);
  } else {
    out << " * No diagnosis generated."
        << "\n";
  }
  out << kDoubleLine << "\n";
}
