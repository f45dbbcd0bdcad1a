/*
 * Measures solid bodies for the boolean tests and compares the measures. KyrTestReadSolid walks a
 * body's cells by dimension, then its domains and shells, into one plain record, taking the volume
 * from KyrTestEnclosedVolume; KyrTestExpectSolid checks such a record against the expected one
 * field by field. The remaining functions scan a factory, a body or a list for bodies and faces.
 * Nothing is kept between calls, so they may be called in any order.
 */
#include "KyrTestSolid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

std::ostream& operator<<(std::ostream& os, const KyrTestSolid& s) {
  return os << s.cells[0] << "V " << s.cells[1] << "E " << s.cells[2] << "F " << s.cells[3]
            << " volumes, " << s.lumps << " lumps, volume " << s.volume << ", box [" << s.lo[0]
            << "," << s.lo[1] << "," << s.lo[2] << "]-[" << s.hi[0] << "," << s.hi[1] << ","
            << s.hi[2] << "]";
}

// By the divergence theorem a closed shell's volume is a third of the sum of signed plane distance
// times area. For a unit cube with one corner at the origin, the three faces through the origin
// give 0 and the other three give 1 * 1 / 3 each, so the sum is 1.
double KyrTestEnclosedVolume(KyrVqShell* shell) {
  double volume = 0;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short inShell = 0;
    auto* face = static_cast<KyrVqFace*>(shell->GetCellImpl(i, &inShell));
    short onSurface = 0;
    auto* plane = face ? dynamic_cast<KyrPlane*>(face->GetSurface(&onSurface)) : nullptr;
    // One face without a plane spoils the whole sum: the NaN survives the addition in
    // KyrTestReadSolid, and EXPECT_NEAR fails on it.
    if (!plane) return NAN;
    const KyrMathPoint& o = plane->GetOrigin();
    const KyrMathVector& n = plane->GetNormal();
    // Dividing by the norm keeps this a true distance when the plane's normal is not of unit
    // length.
    const double distance =
        (o.GetX() * n.GetX() + o.GetY() * n.GetY() + o.GetZ() * n.GetZ()) / n.Norm();
    // The two orientations act as signs, so a normal turned twice, -1 * -1, counts as outward
    // again.
    volume += onSurface * inShell * distance * face->CalcArea() / 3;
  }
  return volume;
}

KyrTestSolid KyrTestReadSolid(KyrVqBody* body) {
  // These values keep a null body apart from an empty one, whose counts would be 0.
  KyrTestSolid s{{-1, -1, -1, -1}, -1, NAN, {0, 0, 0}, {0, 0, 0}};
  if (!body) return s;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, d);
    s.cells[d] = cells.Size();
    // Only the vertices, dimension 0, go on to shape the box.
    if (d != 0) continue;
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* vertex = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
      if (!vertex || !vertex->GetPoint()) continue;
      const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
      const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
      for (int k = 0; k < 3; ++k) {
        s.lo[k] = i == 1 ? c[k] : std::min(s.lo[k], c[k]);
        s.hi[k] = i == 1 ? c[k] : std::max(s.hi[k], c[k]);
      }
    }
  }
  s.lumps = 0;
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i))) ++s.lumps;
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  s.volume = 0;
  for (int i = 0; i < shells.GetCount(); ++i) s.volume += KyrTestEnclosedVolume(shells[i]);
  return s;
}

void KyrTestExpectSolid(const KyrTestSolid& got, const KyrTestSolid& expected, double tolerance) {
  SCOPED_TRACE(::testing::Message() << "got " << got);
  for (int d = 0; d < 4; ++d) EXPECT_EQ(got.cells[d], expected.cells[d]) << "dimension " << d;
  EXPECT_EQ(got.lumps, expected.lumps);
  EXPECT_NEAR(got.volume, expected.volume, tolerance);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(got.lo[k], expected.lo[k], 1e-9);
    EXPECT_NEAR(got.hi[k], expected.hi[k], 1e-9);
  }
}

int KyrTestBodiesIn(const KyrGeoFactory& factory) {
  int bodies = 0;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) {
    KyrVqTopology* topology = o->CastToKyrVqTopology();
    if (topology && topology->IsBody()) ++bodies;
  }
  return bodies;
}

std::vector<KyrIOrxObject*> KyrTestFacesOf(KyrVqBody* body) {
  std::vector<KyrIOrxObject*> faces;
  if (!body) return faces;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (int i = 1; i <= cells.Size(); ++i) faces.push_back(cells[i]);
  return faces;
}

std::vector<KyrIOrxObject*> KyrTestFacesOf(KyrBody* body) {
  // The conditional has type KyrVqBody*, so this calls the other overload, which answers an empty
  // vector for null.
  return KyrTestFacesOf(body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

bool KyrTestAnyIn(const KyrListPtrKyrIOrxObject& list, const std::vector<KyrIOrxObject*>& set) {
  for (int i = 1; i <= list.Size(); ++i)
    if (std::find(set.begin(), set.end(), list[i]) != set.end()) return true;
  return false;
}
