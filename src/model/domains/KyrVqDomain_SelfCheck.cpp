// The engine's self-check of the domains that hold cells without an engine check of their own
// domain: the lump, whose volumes' engine volumes are checked, and the vertices in face and in
// volume, whose vertex's engine vertices are checked. Loops, wires and shells override it.

#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInDomain.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"

void KyrVqDomain::SubdCheck() {
  if (KyrVqLump* lump = GetDimension() == 3 ? CastToLump() : nullptr) {
    // Every volume of the lump has a live engine volume while the engine works on the body.
    for (int i = 1; i <= lump->GetNbCellUses(); ++i) {
      KyrVqCell* cell = lump->GetCellImpl(i);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdVolume* engine = volume->GetSubdVolume();
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
      engine->SubdCheck();
    }
    return;
  }
  KyrVqVertexInDomain* held = CastToVertexInFace();
  if (!held) held = CastToVertexInVolume();
  if (held) {
    if (KyrVqVertex* vertex = held->GetVertex()) vertex->SubdCheck();
    return;
  }
  KyrSubdBlockThrowInternalError(0x2000d);
}
