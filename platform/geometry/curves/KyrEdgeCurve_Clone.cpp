#include "KyrEdgeCurve.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrEdgeCurve::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  auto* copy = static_cast<KyrEdgeCurve*>(NewSameType(target));
  for (const Member& member : members_) {
    KyrMathTransformation1D w;
    KyrCurve* image = manager.ComputeW(member.curve, w);
    if (!image) return nullptr;
    // The members ran along each other over the stretch the curve was made for, which the copy
    // does not know: their images are taken as they are.
    if (!copy->AddMember(image, ToMapX(w) * member.map, {})) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  return Answer(copy);
}

void KyrEdgeCurve::Move3D(KyrTransfoManager& manager) {
  for (Member& member : members_) {
    KyrMathTransformation1D w;
    KyrCurve* image = manager.ComputeW(member.curve, w);
    if (!image || (image == member.curve && w.IsIdentity())) continue;
    CheckModifiable("EdgeCurveMove3D");
    Hold(member.curve, image);
    member.map = ToMapX(w) * member.map;
    IsModified();
  }
}
