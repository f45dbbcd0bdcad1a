/*
 * Stores a fillet as three links and carries it through copies and moves. The spine is not in the
 * record, because SetParts derives it again from the host. Copying and moving follow one pattern:
 * ask the manager for images of the host and both supports, give up if one is missing, and
 * register the host's parameter map under the fillet itself.
 */
#include "KyrCylinder.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryCopy.h"
#include "KyrGeometryStream.h"
#include "KyrOrxStream.h"
#include "KyrRollingBallFillet.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryStream;
using namespace KyrGeometryCopy;

int KyrRollingBallFillet::GetType() const { return kRollingBallFilletType; }

int KyrRollingBallFillet::GetStreamPreferedRank() const { return kLineRank; }

void KyrRollingBallFillet::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& out = *stream.GetImpl();
  out.WriteLinkedObjectsCount(this, 3, 0);
  out.WriteObject(nullptr, host_, "Host", 0);
  out.WriteObject(nullptr, first_, "FirstSupport", 0);
  out.WriteObject(nullptr, second_, "SecondSupport", 0);
}

void KyrRollingBallFillet::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject& linked) {
  CheckCountEquals(linked.Size(), 3, "Host");
  auto* host =
      Linked<KyrElementarySurface>(linked, 1, KyrGeometricTypes::kElementarySurface, this, "Host");
  // An elementary surface can also be a sphere, and SetParts gives a straight spine to whatever is
  // not a torus, so other hosts are refused before it runs.
  if (!dynamic_cast<KyrCylinder*>(host) && !dynamic_cast<KyrTorus*>(host))
    Refuse(KyrOrxStreamError::kBadReference, "Host");
  auto* first = Linked<KyrSurface>(linked, 2, KyrGeometricTypes::kSurface, this, "FirstSupport");
  auto* second = Linked<KyrSurface>(linked, 3, KyrGeometricTypes::kSurface, this, "SecondSupport");
  SetParts(host, first, second);
}

KyrRollingBallFillet* KyrRollingBallFillet::ImageThrough(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  auto* host = dynamic_cast<KyrElementarySurface*>(SupportImage(manager, host_, uv));
  KyrSurface* first = ImageOf(manager, first_);
  KyrSurface* second = ImageOf(manager, second_);
  if (!host || !first || !second) return nullptr;
  // The fillet evaluates with its host's parameters as they are, so the host's map holds for it
  // unchanged; a null uv means there is nothing to record.
  if (uv) manager.SetTransfoUV(this, *uv);
  return new KyrRollingBallFillet(target, host, first, second);
}

KyrIOrxObject* KyrRollingBallFillet::Clone(KyrCloneManager& manager) {
  return Answer(ImageThrough(manager));
}

KyrIOrxObject* KyrRollingBallFillet::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrRollingBallFillet* copy = ImageThrough(manager);
  if (copy) copy->IsModified();
  return Answer(copy);
}

void KyrRollingBallFillet::Move3D(KyrTransfoManager& manager) {
  // Has to precede the image calls, because those move the host and supports through the manager.
  CheckModifiable("RollingBallFilletMove3D");
  const KyrMathTransformation2D* uv = nullptr;
  auto* host = dynamic_cast<KyrElementarySurface*>(SupportImage(manager, host_, uv));
  KyrSurface* first = ImageOf(manager, first_);
  KyrSurface* second = ImageOf(manager, second_);
  if (!host || !first || !second) return;
  if (uv) manager.SetTransfoUV(this, *uv);
  SetParts(host, first, second);
  IsModified();
}
