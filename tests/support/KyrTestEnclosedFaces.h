#pragma once

#include <vector>

#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

/// `shell` (of `body`) closed into a solid: the outer shell of a new volume of a new lump, the
/// body's domain located 3.
inline void KyrTestEncloseShell(KyrVqBody* body, KyrVqShell* shell) {
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

/// A closed solid of `faces` in `brep`'s body: one shell holding the faces (each with
/// orientation 1, outwards), closed by KyrTestEncloseShell. Answers the shell.
inline KyrVqShell* KyrTestEncloseFaces(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(1);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  KyrTestEncloseShell(brep.Body(), shell);
  return shell;
}
