/*
 * Copies oriented skin references, carries them over to the twin skin, prints them and puts them
 * in order. Clone and TwinAssoc return new objects that the caller has to delete. Compare takes
 * its key from SerialOf, so both references need a skin with an intersection skin.
 */
#include "KyrDisco3DAssocSkinBoolori.h"

#include "KyrDisco3DSkin.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"

KyrDisco3DAssocSkinBoolori* KyrDisco3DAssocSkinBoolori::Clone() const {
  return new KyrDisco3DAssocSkinBoolori(_Skin, _Orientation);
}

KyrDisco3DAssocSkinBoolori* KyrDisco3DAssocSkinBooloriEdge::Clone() const {
  return new KyrDisco3DAssocSkinBooloriEdge(_Skin, _Orientation, _Edge);
}

KyrDisco3DAssocSkinBoolori* KyrDisco3DAssocSkinBoolori::TwinAssoc() const {
  if (!_Skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!_Skin->_BdrySkin) return nullptr;
  const int combined = _Skin->GetOrientationVsTwin();
  // The value 2 is tested before multiplying, since 2 times -1 would give -2, which is no
  // orientation. With -1 against the twin, an orientation of 1 becomes -1.
  const int orientation = (combined == 2 || _Orientation == 2) ? 2 : combined * _Orientation;
  return new KyrDisco3DAssocSkinBoolori(_Skin->_BdrySkin, orientation);
}

void KyrDisco3DAssocSkinBoolori::Dump(KyrOrxOutput& out) const {
  out << (_Orientation == 1 ? "(+) " : _Orientation == -1 ? "(-) " : "(?) ");
  if (_Skin && _Skin->_IS)
    out << "IS_" << _Skin->_IS->GetNumber();
  else
    out << "IS_NULL";
}

int KyrDisco3DAssocSkinBoolori::Reverse(int orientation) {
  if (orientation == 1 || orientation == -1) return -orientation;
  return orientation == 2 ? 2 : 0;
}

int KyrDisco3DAssocSkinBoolori::SerialOf(const KyrDisco3DSkin* skin) {
  if (!skin || !skin->_IS) KyrSubdBlockThrowInternalError();
  return skin->_IS->GetNumber();
}

int KyrDisco3DAssocSkinBoolori::Compare(KyrDisco3DAssocSkinBoolori* a,
                                        KyrDisco3DAssocSkinBoolori* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  const int na = SerialOf(a->_Skin);
  const int nb = SerialOf(b->_Skin);
  if (na != nb) return na < nb ? -1 : 1;
  // Orientations are compared only for equal serial numbers, and a 2 on either side ties with
  // anything.
  if (a->_Orientation == 1 && b->_Orientation == -1) return -1;
  if (a->_Orientation == -1 && b->_Orientation == 1) return 1;
  return 0;
}
