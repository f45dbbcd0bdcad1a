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

/// A closed solid of `faces` in `brep`'s body: one shell holding the faces (each with
/// orientation 1, outwards), the outer shell of one volume of one lump, the body's domain
/// located 3. Answers the shell.
inline KyrVqShell* KyrTestEncloseFaces(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return shell;
}
