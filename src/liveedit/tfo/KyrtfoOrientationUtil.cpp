#include "KyrtfoOrientationUtil.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentCellInfra.h"
#include "KyrShell.h"
#include "KyrSurParam.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"

namespace {

// The orientation the shell of `body` holding `face` gives it: 2 when no shell holds it (or the
// shell holds it several times).
short FaceInShell(KyrFace* face, KyrBody* body) {
  if (!face || !body) return 2;
  KyrVqDomain* shell =
      KyrOrxTopologyImpl::GetImplementVqDomain(KyrTopTools::GetShell(body, face));
  if (!shell) return 2;
  short orientation = 2;
  shell->Owns(face, &orientation);
  return orientation == 1 || orientation == -1 ? orientation : 2;
}

}  // namespace

KyrMathVector KyrtfoOrientationUtil::ComputeNormalVsShell(KyrFace* face, KyrBody* body,
                                                          KyrSurParam* param) {
  KyrSurParam centre;
  if (!param) {
    face->EstimateCenterParam(centre);
    param = &centre;
  }
  KyrMathVector normal;
  face->EvalNormal(*param, normal, 1);
  if (FaceInShell(face, body) == -1) normal = -normal;
  normal.Normalize();
  return normal;
}

short KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(KyrFace* face, KyrBody* body) {
  return FaceInShell(face, body);
}

short KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(KyrFace* face, KyrBody* body) {
  if (!face) return 2;
  short inFace = 2;
  face->GetSurface(&inFace);
  const short inShell = FaceInShell(face, body);
  // A face without surface has no surface sense: the product would be -2 or 2, neither of
  // which is an orientation.
  if (inShell == 2 || (inFace != 1 && inFace != -1)) return 2;
  return static_cast<short>(inFace * inShell);
}

// The faces that represent a persistent face in its persistent body, in the infrastructure's
// order; empty without infrastructure.
namespace {
KyrListPtrKyrFace RepresentingFaces(KyrPersistentFace* face, KyrPersistentBody* body,
                                    KyrtfoPersistentContext& context) {
  KyrListPtrKyrFace faces;
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  if (infra && face) infra->GetPersistentFaceRepresentation(body, face, faces, nullptr);
  return faces;
}
}  // namespace

// The faces that stand for a persistent face must agree on the sense of their surface in the
// shell; any disagreement leaves the orientation undetermined.
short KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(KyrPersistentFace* face,
                                                              KyrPersistentBody* body,
                                                              KyrtfoPersistentContext& context) {
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  KyrBody* model = infra && body ? infra->GetBodyFromPersistentBody(body) : nullptr;
  if (!model) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoOrientationUtil", __LINE__));
  const KyrListPtrKyrFace faces = RepresentingFaces(face, body, context);
  if (faces.Size() == 0) return 2;
  const short candidate = ComputeOrientationSurfaceVsShell(faces[1], model);
  for (int i = 2; i <= faces.Size(); ++i)
    if (ComputeOrientationSurfaceVsShell(faces[i], model) != candidate) return 2;
  return candidate;
}

// The faces that stand for a persistent face must all lie on one surface.
KyrSurface* KyrtfoOrientationUtil::GetSurfaceFromPersistentFace(KyrPersistentFace* face,
                                                                KyrPersistentBody* body,
                                                                KyrtfoPersistentContext& context) {
  const KyrListPtrKyrFace faces = RepresentingFaces(face, body, context);
  if (faces.Size() == 0 || !faces[1]) return nullptr;
  KyrSurface* candidate = faces[1]->GetSurface();
  for (int i = 2; i <= faces.Size(); ++i)
    if (faces[i] && faces[i]->GetSurface() != candidate) return nullptr;
  return candidate;
}
