/*
 * Decides whether the boundaries of faces intersect by handing faces to the engine's boundary
 * check and gathering its answers. A caller gives one face, one shell or neither, then calls Run,
 * which does the inherited start before any engine check. Run checks a single face itself and
 * leaves shells to CheckShells; both paths use the two inherited check flags and add to the same
 * list of invalid faces. Run then stores the logical result and traces the types of the diagnoses.
 */
#include "KyrVqFaceBoundaryIntersectionChecker.h"

#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

KYR_DEFINE_POOL(KyrVqFaceBoundaryIntersectionChecker, kyrorxPoolTEMP, 16)

const KyrString KyrVqFaceBoundaryIntersectionChecker::_OperatorId(
    "FaceBoundaryIntersectionChecker");

KyrVqFaceBoundaryIntersectionChecker::KyrVqFaceBoundaryIntersectionChecker(KyrGeoFactory* factory,
                                                                           KyrBody* body)
    : KyrVqIntersectionChecker(factory, body) {}

KyrVqFaceBoundaryIntersectionChecker::~KyrVqFaceBoundaryIntersectionChecker() {
  faceToCheck_ = nullptr;
  shellToCheck_ = nullptr;
}

const char* KyrVqFaceBoundaryIntersectionChecker::GetOperatorId() const {
  return _OperatorId.CastToCharPtr();
}

void KyrVqFaceBoundaryIntersectionChecker::SetFaceToCheck(KyrVqFace* face) {
  // Face and shell exclude each other, so each setter tests the other's pointer before it stores
  // its own.
  if (shellToCheck_) KyrSubdBlockThrowInternalError(0x2000d);
  faceToCheck_ = face;
  nbFaces_ = 1;
}

void KyrVqFaceBoundaryIntersectionChecker::SetShellToCheck(KyrVqShell* shell) {
  if (faceToCheck_) KyrSubdBlockThrowInternalError(0x2000d);
  shellToCheck_ = shell;
}

KyrSubdBoolean KyrVqFaceBoundaryIntersectionChecker::CheckShells(KyrSubdArrayVqShellP& shells) {
  KyrSubdCheckParameters* parameters = GetCheckParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  if (shells.GetCount() == 0) return result;
  const KyrSubdBoolean fullCheck = GetFullCheckMode();
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    // Once a face has intersected outside full-check mode, later shells skip this block but still
    // reach the count below. With shells of 6, 4 and 2 faces and a hit on the second shell's first
    // face, 7 faces are visited and 12 are added to nbFaces_.
    if (fullCheck == KyrSubdBooleanTrue || result == KyrSubdBooleanFalse) {
      const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
      for (int k = 0; k < faces.Size(); ++k) {
        KyrVqFace* face = faces[k];
        KyrSubdFace* engineFace = face ? face->GetSubdFace() : nullptr;
        // A null entry or a face without engine face is passed over here, whereas Run treats a
        // given face without one as an error.
        if (!engineFace) continue;
        KyrVqCell* modelFace = engineFace->GetClass();
        if (!modelFace) KyrSubdBlockThrowInternalError(0x2000d);
        // Set before the engine call, so that the parameters name the current face while it is
        // being checked.
        parameters->SetCurrentCheckedTopo(static_cast<KyrTopology*>(modelFace->GetInterface()));
        if (engineFace->CheckBoundaryIntersection(parameters, checkSelfIntersection_,
                                                  checkDomainsIntersection_) ==
            KyrSubdBooleanTrue) {
          result = KyrSubdBooleanTrue;
          // The result is already TRUE at this point; a model cell that does not cast to a face is
          // left out of the list without changing the answer.
          if (KyrVqFace* found = modelFace->CastToFace()) invalidFaces_.Add(found);
          if (fullCheck == KyrSubdBooleanFalse) break;
        }
      }
    }
    nbFaces_ += shell->GetNbFaces();
  }
  return result;
}

int KyrVqFaceBoundaryIntersectionChecker::Run() {
  KyrVqBody* body = GetVqBodyToCheck();
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqIntersectionChecker::Run();
  KyrSubdCheckParameters* parameters = GetCheckParameters();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  if (faceToCheck_) {
    KyrSubdFace* engineFace = faceToCheck_->GetSubdFace();
    // A face already marked as collected is refused before its containment in the body is tested
    // or its boundary checked.
    if (!engineFace || engineFace->GetCollectorMark() == KyrSubdOccurence::kCollectedMark)
      KyrSubdBlockThrowInternalError(0x2000d);
    if (faceToCheck_->IsInside(GetBodyToCheck(), nullptr, 0) != 1)
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* modelFace = engineFace->GetClass();
    if (!modelFace) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->SetCurrentCheckedTopo(static_cast<KyrTopology*>(modelFace->GetInterface()));
    result = engineFace->CheckBoundaryIntersection(parameters, checkSelfIntersection_,
                                                   checkDomainsIntersection_);
    if (result == KyrSubdBooleanTrue) invalidFaces_.Add(faceToCheck_);
  } else {
    KyrSubdArrayVqShellP shells;
    GetShellsToCheck(shellToCheck_, shells);
    result = CheckShells(shells);
  }
  SetLogicalResult(result);
  if (KyrListPtrKyrCheckDiagnosis* diagnoses = GetDiagnosisList()) {
    KyrOrxOutput& trace = KyrOrxOutput::GetOut();
    for (int i = 1; i <= diagnoses->Size(); ++i) {
      KyrCheckDiagnosis* diagnosis = (*diagnoses)[i];
      // The list counts from 1. A null entry takes type 0, so it is traced and then reported like
      // any other type that is not 3.
      const unsigned type = diagnosis ? diagnosis->GetType() : 0u;
      trace << "DiagnosisType in KyrVqFaceBoundaryIntersectionChecker: " << type << "\n";
      // Only crossings of edges are expected from a boundary check.
      if (type != 3) KyrOrxnull(__FILE__, __LINE__);
    }
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("TopologicalResult", "", 0)) {
    if (KyrVqBody* resultBody = GetResultBody())
      dump->Save(static_cast<KyrIOrxObject*>(resultBody->GetInterface()), nullptr, "", 1);
  }
  // The return value does not tell whether an intersection was found; that answer is in the
  // logical result set above.
  return 1;
}
