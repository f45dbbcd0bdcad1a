#include "KyrSubdErrors.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"

namespace {

constexpr const char* kIncompleteCut = "TopObInBoolIncompleteCut_ERR_4503";
constexpr const char* kCatalog = "KyrTopologicalObjects";
// The caller's text and number under which the body that shows a face is made.
constexpr const char* kShowBodyCaller = "BOOERROR.m/src/KyrSubdErrors";
constexpr int kShowBodyLine = 695;
// Location of a domain held by a body, and the orientation of the face in its shell.
constexpr short kLocationIn3D = 3;
constexpr short kFaceOrientation = 1;

KyrBody* ItfOf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

// A new body of `factory` holding `face` alone in a shell; an engine internal error when the
// factory is missing or makes nothing.
KyrBody* MakeBodyShowingFace(KyrGeoFactory* factory, KyrVqFace* face) {
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* body = factory->CreateBody(1, "", kShowBodyCaller, kShowBodyLine);
  if (!body) KyrSubdBlockThrowInternalError();
  KyrDomain* shell = body->CreateDomain(2, 3, kLocationIn3D);
  KyrVqDomain* vqShell = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
  if (!vqShell) KyrSubdBlockThrowInternalError();
  vqShell->AddCell(static_cast<KyrCell*>(face->GetInterface()), kFaceOrientation);
  body->AddDomain(shell, kLocationIn3D);
  return body;
}

// The operator error of `messageId` with one diagnosis located on the bodies of both lists,
// first then second (the diagnosis takes its own references on them).
KyrTopOpInError* MakeLocatedError(const char* messageId, const KyrListPtrKyrBody& first,
                                  const KyrListPtrKyrBody& second) {
  auto error = std::make_unique<KyrTopOpInError>(messageId, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(messageId, kCatalog);
  for (const KyrListPtrKyrBody* list : {&first, &second})
    for (int i = 1; i <= list->Size(); ++i) diagnosis->AddLocation((*list)[i]);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  error->SetDiagnosisList(diagnoses);
  return error.release();
}

}  // namespace

// The visible error of a failed graph import: it locates the cutting edges and, in a body made
// for it, the face that could not be disconnected.
KyrTopOpInError* KyrSubdErrors::CreateVisuError(KyrGeoFactory* factory, const char* messageId,
                                                KyrSubdImportGraphIntError* error) {
  if (!error) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrBody cuttingEdges;
  KyrListPtrKyrBody faceBodies;
  if (KyrVqBody* edges = error->GetCuttingEdges()) cuttingEdges.Append(ItfOf(edges));
  if (KyrVqFace* face = error->GetNotDisconnectableFace())
    faceBodies.Append(MakeBodyShowingFace(factory, face));
  return MakeLocatedError(messageId, cuttingEdges, faceBodies);
}

// The visible error of incompatible positions: it locates the bodies of edges found both in and
// out, and of edges of a single signature, each when the error holds it.
KyrTopOpInError* KyrSubdErrors::CreateVisuError(const char* messageId,
                                                KyrSubdPropagatePositionIntError* error) {
  if (!error) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrBody inAndOut;
  KyrListPtrKyrBody singleSignature;
  if (KyrVqBody* body = error->GetInAndOutEdgesBody()) inAndOut.Append(ItfOf(body));
  if (KyrVqBody* body = error->GetSingleSignatureEdgesBody()) singleSignature.Append(ItfOf(body));
  return MakeLocatedError(messageId, inAndOut, singleSignature);
}

KyrTopOpInError* KyrSubdErrors::CreateVisuErrorWithPartialSweepFilter(KyrGeoFactory* factory,
                                                                      KyrSubdInternalError* error) {
  if (!error) return nullptr;
  const unsigned int code = error->GetId();
  if (error->IsAKindOf("KyrSubdImportGraphIntError")) {
    if (code != 0x20004) return nullptr;
    return CreateVisuError(factory, kIncompleteCut,
                           static_cast<KyrSubdImportGraphIntError*>(error));
  }
  if (error->IsAKindOf("KyrSubdPropagatePositionIntError") && code == 0x20006)
    return CreateVisuError(kIncompleteCut, static_cast<KyrSubdPropagatePositionIntError*>(error));
  return nullptr;
}
