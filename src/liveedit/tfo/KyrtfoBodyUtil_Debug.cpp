// The debug dump of a body's topology and declarative representation, and the debug colours of
// cells and declarative manifolds.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrVqCell.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

// A volume passes the colour on to its faces; any other cell takes it.
void Colour(KyrCell* cell, int red, int green, int blue) {
  // A null cell is skipped here, so the loops over cell lists below can pass their entries on
  // unchecked.
  if (!cell) return;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // The early return keeps the colour off the volume's own object: its boundary faces get it
  // instead, one recursive call per face. A cell whose topological implementation is null fails
  // the test as well and is coloured like a face, edge or vertex.
  if (vq && vq->GetDimension() == 3) {
    KyrCellHashTable faces;
    KyrGMTopoUtilities::GetBoundaryCells(cell, faces);
    for (int i = 0; i < faces.Size(); ++i) Colour(faces.Get(i), red, green, blue);
    return;
  }
  // A cell with no implementation object has nothing to carry the colour and stays as it is.
  if (KyrOrxObject* object = cell->GetImpl()) object->PutColor(red, green, blue);
}

}  // namespace

// The canonical kinds are the plane, cylinder, cone, sphere and torus manifolds; the chamfer
// count takes bone and joint chamfers; "CMGroup" counts every cell-manifold group of the live
// body.
void KyrtfoBodyUtil::DumpTopoAndDRep(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                     KyrOrxOutput& out) {
  // A null body writes nothing at all, not even the topology line.
  if (!body) return;
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  out << "      Topo - " << body->GetNbDomains() << " Dom - " << volumes << " Lump - " << faces
      << " Face - " << edges << " Edge - " << vertices << " Vertex"
      << "\n";
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  // With no live body there is nothing to count on the declarative side, so the dump ends after
  // the topology line and this "No".
  if (!live) {
    out << "      DRep - No"
        << "\n";
    return;
  }
  KyrListPtrKyrCellManifoldGroup groups;
  live->GetAllCellManifoldGroups(groups);
  out << "      DRep - " << live->GetNbCellManifolds() << " CM - "
      << live->GetNbDeclarativeManifolds() << " DM - " << groups.Size() << " CMGroup"
      << "\n";
  int canonic = 0, datum = 0, draft = 0, subdivision = 0, chamfer = 0, boneFillet = 0,
      jointFillet = 0;
  KyrListPtrKyrDeclarativeManifold manifolds;
  live->GetDeclarativeManifolds(manifolds);
  // The tests form one chain, so a manifold adds to one counter at most, that of the first kind it
  // answers to: one that answered both as subdivision and as draft would count as subdivision.
  // Reordering the branches can therefore change the figures. A manifold of none of these kinds
  // adds to no counter, so the kinds may sum to less than the DM figure printed above.
  for (KyrDeclarativeManifold* m : manifolds) {
    if (!m) continue;
    if (m->GetAsPlaneManifold() || m->GetAsCylinderManifold() || m->GetAsConeManifold() ||
        m->GetAsSphereManifold() || m->GetAsTorusManifold())
      ++canonic;
    else if (m->GetAsSubdivisionManifold())
      ++subdivision;
    else if (m->GetAsDatumManifold())
      ++datum;
    else if (m->GetAsBoneFillet())
      ++boneFillet;
    else if (m->GetAsJointFillet())
      ++jointFillet;
    else if (m->GetAsBoneChamfer() || m->GetAsJointChamfer())
      ++chamfer;
    else if (m->GetAsDraftManifold())
      ++draft;
  }
  KyrListPtrOf<KyrHGeometry> geometries;
  live->GetHGeometries(geometries);
  out << "      DRep - " << canonic << " Canonic - " << datum << " Datum - " << draft << " Draft - "
      << subdivision << " SubDiv"
      << "\n";
  out << "      DRep - " << chamfer << " Chamfer - " << boneFillet << " BoneF - " << jointFillet
      << " JointF - " << geometries.Size() << " HGeom"
      << "\n";
  // The navigator's data is given the address of this journal. Declaring the journal first makes
  // it outlive the navigator, as locals are destroyed in reverse order.
  KyrOrxJournalList journal(configuration);
  KyrDRepNavigator navigator(KyrTopData(configuration, &journal), live);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  navigator.GetCellManifoldPatternNavigators(patterns);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  navigator.CreateCellManifoldOffsetNavigators(offsets);
  // The count is taken before the loop below deletes the offset navigators. From then on the list
  // holds dangling pointers, so the output uses the saved number.
  const int offsetCount = offsets.Size();
  for (KyrCellManifoldOffsetNavigator* offset : offsets) delete offset;
  // One non-zero count is enough to print both: no pattern and two offsets give "0 Pattern - 2
  // Offset", while two zeros print no line.
  if (patterns.Size() != 0 || offsetCount != 0)
    out << "      DRep - " << patterns.Size() << " Pattern - " << offsetCount << " Offset"
        << "\n";
}

void KyrtfoBodyUtil::PutColorOnCellList(KyrListPtrKyrCell cells, int red, int green, int blue) {
  for (KyrCell* cell : cells) Colour(cell, red, green, blue);
}

void KyrtfoBodyUtil::PutColorOnDeclManifoldList(KyrListPtrKyrDeclarativeManifold manifolds, int red,
                                                int green, int blue) {
  for (KyrDeclarativeManifold* manifold : manifolds)
    PutColorOnDeclarativeManifold(manifold, red, green, blue);
}

// The colour reaches the manifold through the cells that the tessform utilities find for it. They
// go through the cell list method, so the rule for volumes and the skipping of null cells hold
// here too.
void KyrtfoBodyUtil::PutColorOnDeclarativeManifold(KyrDeclarativeManifold* manifold, int red,
                                                   int green, int blue) {
  if (!manifold) return;
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(*manifold, cells);
  PutColorOnCellList(cells, red, green, blue);
}
