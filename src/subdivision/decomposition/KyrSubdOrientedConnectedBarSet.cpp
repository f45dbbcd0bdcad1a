/*
 * Turns a bar set that has its own path into contours. A set with only exterior bars and a mark
 * other than 1 hands its path straight to a min contour, and other sets go through the base walk.
 * TakeMaxContour then gathers the min contours as regions, so BuildContours has to run first.
 * Paths are held by raw pointer and freed by hand, so each handover must leave one owner.
 */
#include "KyrSubdOrientedConnectedBarSet.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdContour.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

KyrSubdOrientedConnectedBarSet::KyrSubdOrientedConnectedBarSet(KyrSubdPath* path,
                                                               uint32_t sizeHint)
    : KyrSubdConnectedBarSet(sizeHint) {
  if (path) path->MakeExterior();
  _OwnPath = path;
}

KyrSubdOrientedConnectedBarSet::~KyrSubdOrientedConnectedBarSet() {
  delete _OwnPath;
  _OwnPath = nullptr;
}

int KyrSubdOrientedConnectedBarSet::GetMark() const {
  if (_Mark == 1 || _Mark == -1 || _Mark == 0) return _Mark;
  return 2;
}

void KyrSubdOrientedConnectedBarSet::BuildContours(KyrSubdGraph* graph) {
  const KyrSubdBoolean internal = HasInternalBars();
  if (internal != KyrSubdBooleanTrue && GetMark() != 1) {
    if (internal != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    KyrSubdContourMin* region = new KyrSubdContourMin(_OwnPath);
    // The contour now holds the path; without this reset the destructor would delete it as well.
    _OwnPath = nullptr;
    _MinContours.Add(region);
    return;
  }
  KyrSubdConnectedBarSet::BuildContours(graph);
}

KyrSubdContourMax* KyrSubdOrientedConnectedBarSet::TakeMaxContour(int mode) {
  if (_MaxContours.GetCount() != 0) throw *KyrSubdCBSIntError(0x20004).Setup(__FILE__, __LINE__);
  KyrSubdContourMax* contour = nullptr;
  if (mode != 0) {
    KyrSubdPath* path = FindEnclosingPath();
    if (!path) KyrSubdBlockThrowInternalError();
    contour = new KyrSubdContourMax(path, 1);
  } else {
    contour = new KyrSubdContourMax;
  }
  if (!contour) KyrSubdBlockThrowInternalError();
  _MaxContours.Add(contour);
  for (int i = 0; i < _MinContours.GetCount(); ++i) contour->_Regions.Add(_MinContours[i]);
  return contour;
}

KyrSubdPath* KyrSubdOrientedConnectedBarSet::FindEnclosingPath() {
  // This pass completes the opposites of all min contours before the first trace starts, and its
  // null check lets the next loop dereference every entry.
  for (int i = 0; i < _MinContours.GetCount(); ++i) {
    KyrSubdContourMin* contour = _MinContours[i];
    if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
    if (contour->_Path) contour->_Path->CreateMissingOpposites();
  }
  for (int i = 0; i < _MinContours.GetCount(); ++i) {
    KyrSubdPath* path = _MinContours[i]->_Path;
    if (!path) continue;
    KyrSubdArrayPathP traced(2);
    path->TraceOppositeCycle(traced);
    if (traced.GetCount() == 0) continue;
    if (traced.GetCount() > 1) {
      // The traced paths belong to this method until one is returned, so they are freed before the
      // error is raised.
      for (int k = 0; k < traced.GetCount(); ++k) delete traced[k];
      KyrSubdBlockThrowInternalError();
    }
    return traced[0];
  }
  return nullptr;
}

// CloseWalk compares this value with the orientation of an interior cycle and reverses the cycle
// when they are equal, so anything but 1 or -1 raises. Having no eligible path, or two, raises as
// well.
int KyrSubdOrientedConnectedBarSet::CuttingPathOrientation() {
  KyrSubdPath* single = nullptr;
  for (int i = 0; i < _CuttingPaths.GetCount(); ++i) {
    KyrSubdPath* path = _CuttingPaths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    if (path->IsDoubleBarCycle() == KyrSubdBooleanTrue) continue;
    if (single) KyrSubdBlockThrowInternalError();
    single = path;
  }
  if (!single) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int orientation = single->ComputeOrientation(
      parameters ? parameters->_SoftwareConfiguration : nullptr, 1);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  return orientation;
}

