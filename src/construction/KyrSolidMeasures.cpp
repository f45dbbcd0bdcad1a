#include "KyrSolidMeasures.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The volume the shell bounds, by the divergence theorem: the sum over its faces of
// (distance of the face's plane from the origin along its outward normal) * area / 3. The
// outward normal is the plane's turned by the face's orientation on its surface and in the
// shell. NaN when a face is not on a plane.
double EnclosedVolume(KyrVqShell* shell) {
  double volume = 0;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short inShell = 0;
    auto* face = static_cast<KyrVqFace*>(shell->GetCellImpl(i, &inShell));
    short onSurface = 0;
    auto* plane = face ? dynamic_cast<KyrPlane*>(face->GetSurface(&onSurface)) : nullptr;
    if (!plane) return std::nan("");
    const KyrMathPoint& o = plane->GetOrigin();
    const KyrMathVector& n = plane->GetNormal();
    const double distance =
        (o.GetX() * n.GetX() + o.GetY() * n.GetY() + o.GetZ() * n.GetZ()) / n.Norm();
    volume += onSurface * inShell * distance * face->CalcArea() / 3;
  }
  return volume;
}

}  // namespace

KyrSolidMeasures KyrMeasureSolid(KyrBody* body) {
  KyrSolidMeasures m;
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return m;
  int* counts[4] = {&m.vertices, &m.edges, &m.faces, &m.volumes};
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    impl->GetAllCells(cells, d);
    *counts[d] = cells.Size();
    if (d != 2) continue;
    for (KyrCell* cell : cells) m.area += KyrOrxTopologyImpl::GetImplementVqFace(cell)->CalcArea();
  }
  for (int i = 1; i <= impl->GetNbDomains(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqLump(impl->GetDomain(i))) ++m.lumps;
  KyrSubdArrayVqShellP shells;
  impl->GetShellDomains(shells);
  m.shells = shells.GetCount();
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]->IsClosed()) ++m.openShells;
    m.volume += EnclosedVolume(shells[i]);
  }
  const KyrMathBox box = impl->GetBoundingBox();
  if (!box.IsEmpty()) {
    m.low = box.GetLow();
    m.high = box.GetHigh();
  }
  return m;
}
