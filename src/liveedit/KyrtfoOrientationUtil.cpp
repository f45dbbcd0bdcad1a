/*
 * Answers how a face, or the surface under it, is oriented in the shell of a body, and evaluates a
 * face normal turned to agree with that shell. The answers for a face and a body share one lookup,
 * which yields 1, -1, or 2 for no orientation. The entry points that take persistent objects go
 * straight to the not-yet-built report.
 */
#include "KyrtfoOrientationUtil.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSurParam.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"

namespace {

// The orientation the shell of `body` holding `face` gives it: 2 when no shell holds it (or the
// shell holds it several times).
short FaceInShell(KyrFace* face, KyrBody* body) {
  if (!face || !body) return 2;
  KyrVqDomain* shell =
      KyrOrxTopologyImpl::GetImplementVqDomain(KyrTopTools::GetShell(body, face));
  if (!shell) return 2;
  // Starting at 2 and folding anything but 1 or -1 back to 2 leaves callers a single value to test
  // for no orientation.
  short orientation = 2;
  shell->Owns(face, &orientation);
  return orientation == 1 || orientation == -1 ? orientation : 2;
}

}  // namespace

KyrMathVector KyrtfoOrientationUtil::ComputeNormalVsShell(KyrFace* face, KyrBody* body,
                                                          KyrSurParam* param) {
  // Declared outside the test because `param` may point to it until the normal is evaluated.
  KyrSurParam centre;
  if (!param) {
    face->EstimateCenterParam(centre);
    param = &centre;
  }
  KyrMathVector normal;
  face->EvalNormal(*param, normal, 1);
  // Only -1 turns the normal. With 2, for instance for a null body, the face's own normal is
  // returned without any sign of it.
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
  // Both factors are 1 or -1 here, so a surface reversed in its face (-1) and a face reversed in
  // the shell (-1) give 1.
  return static_cast<short>(inFace * inShell);
}

short KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(KyrPersistentFace*,
                                                              KyrPersistentBody*,
                                                              KyrtfoPersistentContext&) {
  KYR_NOT_YET_BUILT("KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell (persistent face)");
}

KyrSurface* KyrtfoOrientationUtil::GetSurfaceFromPersistentFace(KyrPersistentFace*,
                                                                KyrPersistentBody*,
                                                                KyrtfoPersistentContext&) {
  KYR_NOT_YET_BUILT("KyrtfoOrientationUtil::GetSurfaceFromPersistentFace");
}
