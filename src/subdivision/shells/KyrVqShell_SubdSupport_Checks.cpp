// Geometric questions about a shell during the subdivision (position of a point, orientation,
// a box beside a planar shell) and two debug checks of its results and scars.

#include <algorithm>

#include "KyrMathBox.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The platform's type identifier of a plane.
constexpr unsigned kPlaneType = 0x6090004;

// Whether `box` meets `plane`: some corners on either side, or one on it.
bool BoxMeetsPlane(const KyrMathBox& box, const KyrMathPlane& plane) {
  if (box.IsEmpty()) return false;
  const KyrMathPoint& lo = box.GetLow();
  const KyrMathPoint& hi = box.GetHigh();
  double lowest = 0.0;
  double highest = 0.0;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    const KyrMathPoint p((corner & 1) ? hi.GetX() : lo.GetX(), (corner & 2) ? hi.GetY() : lo.GetY(),
                         (corner & 4) ? hi.GetZ() : lo.GetZ());
    const double d = plane.SignedDistanceTo(p);
    lowest = first ? d : std::min(lowest, d);
    highest = first ? d : std::max(highest, d);
    first = false;
  }
  return lowest <= 0.0 && highest >= 0.0;
}

}  // namespace

// A composite shell made only for the question is taken away again, so the shell is left as it
// was found.
KyrSubdPosition KyrVqShell::CalculatePosition(const KyrMathPoint& point,
                                              KyrSubdBoundingFace** boundingFace) {
  if (boundingFace) *boundingFace = nullptr;
  KyrSubdCompositeShell* composite = GetComposite();
  const bool madeForCall = composite == nullptr;
  if (madeForCall) composite = CreateEmptyComposite();
  KyrSubdOccurence* cell = nullptr;
  int position = KyrSubdPositionUnknown;
  try {
    position = composite->CalculatePosition(point, 1, cell);
  } catch (...) {
    if (madeForCall) {
      composite->UnsetShell(this);
      delete composite;
    }
    throw;
  }
  if (madeForCall) {
    composite->UnsetShell(this);
    delete composite;
  }
  if (boundingFace) *boundingFace = dynamic_cast<KyrSubdBoundingFace*>(cell);
  return static_cast<KyrSubdPosition>(position);
}

KyrSubdBoolean KyrVqShell::CalculateOrientation() {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
  return static_cast<KyrSubdBoolean>(composite->CalculateOrientation(1));
}

int KyrVqShell::Aside(const KyrMathBox& box) {
  if (GetNbFaces() != 1) return 0;
  KyrVqFace* face = GetFaceImpl(1);
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = face->GetSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrSurface* geometry = surface->GetUnderlyingSurface();
  if (!geometry) KyrSubdBlockThrowInternalError();
  if (!geometry->IsATypeOf(kPlaneType)) return 0;
  auto* plane = dynamic_cast<KyrPlane*>(geometry);
  if (!plane) KyrSubdBlockThrowInternalError();
  KyrMathPlane mathPlane;
  plane->GetMathPlane(mathPlane);
  return BoxMeetsPlane(box, mathPlane) ? 0 : 1;
}

// An occurrence without container stands for its confused occurrence, whose container counts.
void KyrVqShell::CheckResults(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) return;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* container = occurrence->GetContainer();
    if (!container) {
      KyrSubdOccurence* confused = occurrence->RetrieveConfusedOccurence();
      if (confused) {
        if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
        container = confused->GetContainer();
      }
    }
    if (!container) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    container->RetrieveShells(first, second);
    if (first != this && second != this) KyrSubdBlockThrowInternalError();
  }
}

void KyrVqShell::CheckScar() {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
    KyrSubdComponentShell* component = composite->GetComponents()[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
    skin->CheckScar();
  }
}
