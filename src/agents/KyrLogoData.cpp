/*
 * Copies the logo faces from a list counted from 1 into an owned array counted from 0; the faces
 * themselves are not released here.
 */
#include "KyrLogoData.h"

KyrLogoData::KyrLogoData(const KyrListPtrKyrFace& logoFaces, const KyrListPtrKyrFace& supportFaces)
    : faces_(supportFaces),
      count_(logoFaces.Size()),
      logoFaces_(new KyrFace*[static_cast<size_t>(logoFaces.Size())]) {
  for (int i = 0; i < count_; ++i) logoFaces_[i] = logoFaces[i + 1];
}

KyrLogoData::~KyrLogoData() { delete[] logoFaces_; }

KyrFace* KyrLogoData::GetLogoFace(int index) const {
  return index >= 0 && index < count_ ? logoFaces_[index] : nullptr;
}
