#pragma once

// The faces of a test brep's unit cube closed into a shell, for the tests of the body's
// neighbourhood queries.

#include <array>

#include "KyrDomain.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

/// A shell of `brep`'s body, of dimension 3, holding `faces` (those of MakeUnitCube), each
/// oriented outwards; the body holds the shell as a domain of dimension 3.
inline KyrVqShell* KyrTestCloseInShell(KyrTestBrep& brep, const std::array<KyrVqFace*, 6>& faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return shell;
}
