/*
 * Decides how regions nest and turns a region's contours into loops of an engine face. The
 * containment tests ask the contours, while the export goes through the path behind each contour,
 * so a contour without path can be tested but not exported. DeleteContours destroys what the other
 * methods read and therefore comes last.
 */
#include "KyrSubdGraphFace.h"

#include "KyrSubdContour.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

KyrSubdGraphFace::KyrSubdGraphFace() : _InnerContours(4) {}

KyrSubdGraphFace::~KyrSubdGraphFace() = default;

namespace {
KyrSubdContourMax* InnerAt(const KyrSubdArrayContourMaxP& contours, int i) {
  KyrSubdContourMax* contour = contours[i];
  if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
  return contour;
}
}  // namespace

KyrSubdBoolean KyrSubdGraphFace::AreInnerContoursDisjoint() const {
  const int n = _InnerContours.GetCount();
  if (n < 2) return KyrSubdBooleanTrue;
  // Containment has a direction, so both (a, b) and (b, a) are tried; a single answer of 1 ends
  // the search.
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (InnerAt(_InnerContours, a)->Contains(InnerAt(_InnerContours, b)) == 1)
        return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

int KyrSubdGraphFace::Contains(KyrSubdGraphFace* other) const {
  if (!other) KyrSubdBlockThrowInternalError();
  if (other == this) return -1;
  if (!_OuterContour || !other->_OuterContour) KyrSubdBlockThrowInternalError();
  if (_OuterContour->Contains(other->_OuterContour) != 1) return -1;
  // Lying in a hole means lying outside the region, so an inner answer of 1 ends the test at once.
  // An answer other than 1 and -1 also rules `other` out: inner answers -1, -1 give 1, while -1, 0
  // give -1.
  int result = 1;
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    const int answer = InnerAt(_InnerContours, i)->Contains(other->_OuterContour);
    if (answer == 1) return -1;
    if (answer != -1) result = -1;
  }
  return result;
}

void KyrSubdGraphFace::ExportToFace(KyrSubdFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  if (!_OuterContour || !_OuterContour->_Path) KyrSubdBlockThrowInternalError();
  _OuterContour->_Path->ExportLoop(face, 1);
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubdContourMax* inner = InnerAt(_InnerContours, i);
    if (!inner->_Path) KyrSubdBlockThrowInternalError();
    inner->_Path->ExportLoop(face, -1);
  }
}

void KyrSubdGraphFace::DeleteContours() {
  if (_OuterContour) {
    _OuterContour->Reset();
    delete _OuterContour;
    _OuterContour = nullptr;
  }
  for (int i = 0; i < _InnerContours.GetCount(); ++i) {
    KyrSubdContourMax* inner = InnerAt(_InnerContours, i);
    inner->Reset();
    delete inner;
    // The slot is nulled but the count stays, so a later walk through InnerAt raises 0x2000d
    // instead of reading a deleted contour.
    _InnerContours[i] = nullptr;
  }
}
