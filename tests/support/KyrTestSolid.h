// What the boolean tests read of a solid body: its cell counts, lumps, the volume its shells
// enclose (from planar faces) and the box of its vertices; with the factory's bodies and a
// body's faces as the journal checks want them.

#ifndef KyrTestSolid_H
#define KyrTestSolid_H

#include <ostream>
#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrVqBody;
class KyrVqShell;

struct KyrTestSolid {
  int cells[4];  // vertices, edges, faces, volumes
  int lumps;
  double volume;        // enclosed by its shells, from the planar faces
  double lo[3], hi[3];  // the box of its vertices
};
std::ostream& operator<<(std::ostream& os, const KyrTestSolid& s);

// The volume the shell bounds: the sum over its faces of (origin . outward normal) * area / 3;
// every face must lie on a plane (NaN otherwise). The outward normal is the plane's normal
// turned by the face's orientation on its surface and by its orientation in the shell; a face's
// area counts its holes out.
double KyrTestEnclosedVolume(KyrVqShell* shell);

// The solid read from `body`; a null body reads as counts of -1 and a NaN volume.
KyrTestSolid KyrTestReadSolid(KyrVqBody* body);

// Expects `got` to be `expected`: the counts exactly, the volume within `tolerance`, the box
// within 1e-9.
void KyrTestExpectSolid(const KyrTestSolid& got, const KyrTestSolid& expected,
                        double tolerance = 1e-9);

// The bodies in `factory`.
int KyrTestBodiesIn(const KyrGeoFactory& factory);

// The faces of a body, as the journal names them.
std::vector<KyrIOrxObject*> KyrTestFacesOf(KyrVqBody* body);
std::vector<KyrIOrxObject*> KyrTestFacesOf(KyrBody* body);

// True when some object of `list` is in `set`.
bool KyrTestAnyIn(const KyrListPtrKyrIOrxObject& list, const std::vector<KyrIOrxObject*>& set);

#endif
