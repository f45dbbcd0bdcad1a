#pragma once

// A live cube whose front face is a fillet between the bottom and the top, for the tests of the
// neighbours through ribbons.

#include "KyrBoneFillet.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace kyr_test_fillet_cube {

constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

/// The live body of `cube` (the closed cube of `brep`): one cell manifold per face but
/// `withoutManifold` (none when negative), a datum manifold on each plain face, and a bone
/// fillet of radius 0.25 on the front's cell manifold between the bottom's and the top's (in
/// `madeFillet` when given). Null when the live body cannot be made.
inline KyrLiveBodyOrx* MakeFilletCube(KyrTestBrep& brep, const KyrTestBrep::Solid& cube,
                                      int withoutManifold = -1,
                                      KyrBoneFillet** madeFillet = nullptr) {
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  if (!live) return nullptr;
  KyrCellManifold* manifolds[6] = {};
  for (int i = 0; i < 6; ++i) {
    if (i == withoutManifold) continue;
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrFace*>(cube.faces[static_cast<size_t>(i)]->GetInterface()));
    manifolds[i] = live->CreateCellManifold(cells);
  }
  for (int i : {kBottom, kTop, kBack, kLeft, kRight}) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCellManifold own;
    own.Append(manifolds[i]);
    live->CreateDatumManifold()->Init(own);
  }
  KyrBoneFillet* fillet = live->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, supports[2];
  own.Append(manifolds[kFront]);
  supports[0].Append(manifolds[kBottom]);
  supports[1].Append(manifolds[kTop]);
  fillet->Init(own, supports, 0.25);
  if (madeFillet) *madeFillet = fillet;
  return live;
}

}  // namespace kyr_test_fillet_cube
