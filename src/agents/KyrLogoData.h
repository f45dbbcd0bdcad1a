#pragma once

#include "KyrListTypes.h"

class KyrFace;

/// The data that a logo group keeps of its faces: the faces of the logo in their order (an owned
/// array) and the faces it stands on.
class KyrLogoData {
 public:
  /// `logoFaces` fill the array, in order; `supportFaces` are copied into the face list.
  KyrLogoData(const KyrListPtrKyrFace& logoFaces, const KyrListPtrKyrFace& supportFaces);
  KyrLogoData(const KyrLogoData&) = delete;
  KyrLogoData& operator=(const KyrLogoData&) = delete;
  ~KyrLogoData();

  /// The faces copied from the second list.
  const KyrListPtrKyrFace& GetFaces() const { return faces_; }
  /// The number of faces of the first list.
  int GetCount() const { return count_; }
  /// The face at `index` (from 0) of the first list; null out of range.
  KyrFace* GetLogoFace(int index) const;

 private:
  KyrListPtrKyrFace faces_;
  int count_;
  KyrFace** logoFaces_;
};
