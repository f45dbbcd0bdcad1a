#pragma once

#include <array>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopology.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

/// The closed unit cube of KyrTestBrep (the old state) and second bodies built from its cells
/// (the new states): each second body has its own lump, volume and shell, which use the cube's
/// faces (the very same objects) except where a test replaces or turns one of them.
struct KyrPADTestBodies {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube = brep.MakeClosedCube();

  /// Interface of any model object.
  static KyrTopology* Itf(const KyrOrxObject* object) { return KyrTestModel::Itf(object); }
  /// The cube body's interface.
  KyrBody* CubeBody() const { return brep.BodyItf(); }
  /// The interface of cube face `index` (order of KyrTestBrep::MakeUnitCube).
  KyrTopology* Face(int index) const { return Itf(cube.faces[static_cast<size_t>(index)]); }

  /// A second face on the plane x = 1 over the cube's face x = 1 (faces[5]), bounded by the
  /// very same four edges: the replacement of that face.
  KyrVqFace* MakeReplacementOfFace5() {
    return brep.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }

  /// A new body whose one lump holds one volume bounded by a closed shell of `faces` with
  /// `orientations`.
  KyrBody* MakeSolid(const std::vector<KyrVqFace*>& faces, const std::vector<short>& orientations) {
    KyrVqBody* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqShell* shell = body->CreateShellInContainer(1);
    for (size_t i = 0; i < faces.size(); ++i) shell->AddCellImpl(faces[i], orientations[i]);
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    KyrVqLump* lump = body->CreateLumpInContainer();
    lump->AddCellImpl(volume, 1);
    body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }

  /// The cube rebuilt with faces[5] replaced by `replacement`.
  KyrBody* MakeCopyWithFace5Replaced(KyrVqFace* replacement) {
    std::vector<KyrVqFace*> faces(cube.faces.begin(), cube.faces.end());
    faces[5] = replacement;
    return MakeSolid(faces, std::vector<short>(6, 1));
  }

  /// The cube rebuilt with the same faces, faces[`turned`] used with orientation -1.
  KyrBody* MakeCopyWithTurnedFace(int turned) {
    std::vector<short> orientations(6, 1);
    orientations[static_cast<size_t>(turned)] = -1;
    return MakeSolid(std::vector<KyrVqFace*>(cube.faces.begin(), cube.faces.end()), orientations);
  }

  /// A new body whose own lump holds the cube's volume itself.
  KyrBody* MakeBodySharingTheVolume() {
    KyrVqBody* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqLump* lump = body->CreateLumpInContainer();
    lump->AddCellImpl(cube.volumes[0], 1);
    body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }

  /// The cells of dimension `dimension` of `body`, in the body's order.
  static KyrListPtrKyrCell CellsOf(KyrBody* body, short dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    return cells;
  }
};
