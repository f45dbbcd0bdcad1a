/*
 * Builds a body of two unit cubes that share just the corner (1, 1, 1), and numbers the topologies
 * below a body. Faces come from the KyrTestBrep handed in; shells, volumes and the lump come from
 * its body. Each cube is put together from the bottom up, faces into a shell, shell into a volume,
 * volume into the one lump, which joins the body last.
 */
#include "KyrNonManifoldModels.h"

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace KyrNonManifoldModels {
namespace {
/// The six faces of the unit cube whose lowest corner is `corner`, outward (u x v outwards).
std::vector<KyrVqFace*> CubeFaces(KyrTestBrep& brep, const KyrMathPoint& corner) {
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), o(0, 0, 0);
  // Each row is offset, u, v. For example {o, y, x} has y x x = -z, outward on the bottom, and {z,
  // x, y} has x x y = +z, outward on the top.
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[6] = {{o, y, x}, {z, x, y}, {o, x, z}, {y, z, x}, {o, z, y}, {x, y, z}};
  std::vector<KyrVqFace*> faces;
  for (const auto& f : kFaces) faces.push_back(brep.MakeFace(corner + f.offset, f.u, f.v, square));
  return faces;
}
}  // namespace

KyrTestBrep::Solid MakeCubesTouchingAtVertex(KyrTestBrep& brep) {
  KyrVqBody* body = brep.Body();
  KyrTestBrep::Solid solid;
  solid.lump = body->CreateLumpInContainer();
  for (const KyrMathPoint& corner : {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)}) {
    KyrVqShell* shell = body->CreateShellInContainer(1);
    for (KyrVqFace* face : CubeFaces(brep, corner)) {
      shell->AddCellImpl(face, 1);
      solid.faces.push_back(face);
    }
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    solid.lump->AddCellImpl(volume, 1);
    solid.volumes.push_back(volume);
    solid.shells.push_back(shell);
  }
  body->AddDomain(static_cast<KyrDomain*>(solid.lump->GetInterface()), 3);
  return solid;
}

void TagAll(KyrVqBody* body) {
  KyrOrxObjectHashTable* all = body->GetAllTopologies();
  // A null table skips the loop, and deleting null does nothing. Index 0 gives tag 1, so no
  // topology gets 0 here.
  for (int i = 0; all && i < all->Size(); ++i) all->Get(i)->SetPersistentTag(i + 1);
  delete all;
}
}  // namespace KyrNonManifoldModels
