#pragma once

#include <vector>

#include "KyrVqBnddIter.h"

class KyrVqBody;
class KyrVqFace;
class KyrVqTopology;

/// The bounded-cells iterator of a face in one body: the volumes whose shells hold the face,
/// each with the shell and the face's matter side there, collected when the iterator is set,
/// from the body's inverse cache. Two entries come with side 1 first; three or more are sorted
/// by the tag of their shell, then by side, then by the order found.
///
/// Errors: the model error 0x20002 when set on a cell that is not a face, 0x20012 for Next
/// before the iterator is set.
class KyrVqFaceBnddIter : public KyrVqBnddIter {
 public:
  KyrVqFaceBnddIter() = default;
  /// Takes a public face and body. Throws 0x20002 for a cell that is not a face; a null or
  /// foreign body is a null report and leaves no entry.
  void Set(KyrCell* cell, KyrBody* body) override;
  /// Sets the iterator on `face` and `body` (the body's inverse cache is made current,
  /// "FaceBnddIter").
  void Set(KyrVqFace* face, KyrVqBody* body);
  void Reset() override { index_ = 0; }
  /// The next volume with the face's side and the shell that holds the face.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  KyrBoundedCellsIterator* Clone() const override;
  KyrBody* GetBody() const override;
  KyrCell* GetCell() const override;
  const char* GetClassName() const override { return "KyrVqFaceBnddIter"; }
  int GetTypeOfCell() const override { return 0x8012005; }
  short GetDimensionOfCell() const override { return 2; }

 private:
  struct Entry {
    KyrVqTopology* cell;
    KyrVqTopology* domain;
    short side;
  };
  KyrVqBody* body_ = nullptr;
  KyrVqFace* face_ = nullptr;
  int index_ = 0;
  std::vector<Entry> entries_;
};
