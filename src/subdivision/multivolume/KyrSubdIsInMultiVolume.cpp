// The inclusion test of two multi-volumes: whether some element of one lies inside or on a
// volume of the other.

#include "KyrSubdIsInMultiVolume.h"

#include "KyrMathPoint.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdGetSamplePoint.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVolume.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Whether `point` lies inside or on one of the volumes of `b`.
bool IsInOrOnAVolumeOf(const KyrMathPoint& point, KyrSubdMultiVolume* b) {
  KyrSubdArrayVolumeP& volumes = b->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdPosition position = volume->CalculatePosition(point);
    if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return true;
  }
  return false;
}

// Whether the sample point of each element of `elements` in turn lies inside or on a volume of
// `b`; a null element is the internal error.
template <class Array>
bool SomeElementIsIn(Array& elements, KyrSubdMultiVolume* b) {
  for (int i = 0; i < elements.GetCount(); ++i) {
    if (!elements[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrMathPoint point;
    KyrSubdGetSamplePoint(elements[i], point);
    if (IsInOrOnAVolumeOf(point, b)) return true;
  }
  return false;
}

}  // namespace

int KyrSubdIsInMultiVolume(KyrSubdMultiVolume* a, KyrSubdMultiVolume* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayVolumeP& volumes = a->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume || !volume->GetVqVolume()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrMathPoint point;
    KyrSubdGetSamplePoint(volume->GetVqVolume(), point);
    if (IsInOrOnAVolumeOf(point, b)) return 1;
  }
  if (SomeElementIsIn(a->GetShells(), b)) return 1;
  if (SomeElementIsIn(a->GetWires(), b)) return 1;
  if (SomeElementIsIn(a->GetVertices(), b)) return 1;
  return 0;
}
