// The engine volume's part in a trimmed build: the lump of the kept volumes is rebuilt.

#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLump.h"

// The kept volumes are recomposed across the skins between them: the skins stay (each volume
// keeps its own) when no volumic simplification is asked, else they go and the volumes they
// separated merge. The lump takes the first connected group, new lumps the others.
void KyrSubdVolume::TrimLumpWithKeptVolumes(KyrVqBody* body, KyrVqDomain* lump,
                                            KyrSubdArrayOccurenceP& kept,
                                            KyrSubdArrayVqEdgeP* nonManifold,
                                            KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells,
                                            int noVolumicSimplification,
                                            KyrSubdArrayOccurenceP& out) {
  KyrVqLump* target = lump ? lump->CastToLump() : nullptr;
  if (!body || !target) KyrSubdBlockThrowInternalError();
  RecomposeAcrossSkins(body, target, &kept, nonManifold, edges, cells, &out,
                       noVolumicSimplification != 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
}
