// The common borders of two volumes: their common faces, then the common borders of their faces.

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqVolume.h"

// Collects the faces two volumes share and, when depth allows, asks each face of this volume for
// the borders it shares with the other's faces. Dimension 2 keeps the search at the faces, while
// -1 takes the faces and goes on below them. With depth 2 and dimension 1 no face is appended, and
// each pair of faces is asked with depth 1.
void KyrVqVolume::GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                           short dimension) {
  KyrVqVolume* volume = other ? other->CastToVolume() : nullptr;
  if (!volume) {
    KyrOrxnull();
    return;
  }
  if (depth < 1) return;
  KyrListPtrKyrVqCell faces;
  GetBoundingCells(faces, 2);
  KyrListPtrKyrVqCell otherFaces;
  if (volume != this) volume->GetBoundingCells(otherFaces, 2);
  const bool deeper = depth >= 2 && dimension != 2;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqCell* face = faces[i];
    const bool common = volume == this || otherFaces.Locate(face) != 0;
    if (common && (dimension == 2 || dimension == -1))
      cells.Append(static_cast<KyrCell*>(face->GetInterface()));
    if (!deeper) continue;
    if (volume == this) {
      face->GetCommonBorderCellsImpl(face, static_cast<short>(depth - 1), cells, dimension);
      continue;
    }
    for (int j = 1; j <= otherFaces.Size(); ++j)
      face->GetCommonBorderCellsImpl(otherFaces[j], static_cast<short>(depth - 1), cells, dimension);
  }
}
