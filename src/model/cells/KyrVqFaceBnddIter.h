#pragma once

#include "KyrVqCellBnddIter.h"

class KyrVqBody;
class KyrVqFace;

/// The bounded-cells iterator of a face in one body: the volumes whose shells hold the face,
/// each with the shell and the face's matter side there, collected when the iterator is set,
/// from the body's inverse cache. Two entries come with side 1 first; three or more are sorted
/// by the tag of their shell, then by side, then by the order found.
///
/// Errors: the model error 0x20002 when set on a cell that is not a face, 0x20012 for Next
/// before the iterator is set.
class KyrVqFaceBnddIter : public KyrVqCellBnddIter<KyrVqFaceBnddIter, KyrVqFace> {
 public:
  KyrVqFaceBnddIter() = default;
  /// Takes a public face and body (KyrVqCellBnddIter::Set).
  using KyrVqCellBnddIter::Set;
  /// Sets the iterator on `face` and `body` (the body's inverse cache is made current,
  /// "FaceBnddIter").
  void Set(KyrVqFace* face, KyrVqBody* body);
  /// The next volume with the face's side and the shell that holds the face.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  const char* GetClassName() const override { return "KyrVqFaceBnddIter"; }
  int GetTypeOfCell() const override { return 0x8012005; }
  short GetDimensionOfCell() const override { return 2; }
};
