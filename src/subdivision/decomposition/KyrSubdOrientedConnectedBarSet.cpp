#include "KyrSubdOrientedConnectedBarSet.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdContour.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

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
    _OwnPath = nullptr;
    _MinContours.Add(region);
    return;
  }
  KyrSubdConnectedBarSet::BuildContours(graph);
}

void KyrSubdOrientedConnectedBarSet::CloseWalk(KyrSubdPath*, KyrSubdArrayConnectorP&,
                                               KyrSubdArrayPathP&) {
  KYR_NOT_YET_BUILT("KyrSubdOrientedConnectedBarSet::CloseWalk");
}

void KyrSubdOrientedConnectedBarSet::InitSidePositions(KyrSubdOrientedConnectedBarSet*) {
  KYR_NOT_YET_BUILT("KyrSubdOrientedConnectedBarSet::InitSidePositions");
}

void KyrSubdOrientedConnectedBarSet::PositionBoundaryConnectors(KyrSubdOrientedConnectedBarSet*,
                                                                KyrSubdGraph*, int) {
  KYR_NOT_YET_BUILT("KyrSubdOrientedConnectedBarSet::PositionBoundaryConnectors");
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
  KYR_NOT_YET_BUILT("KyrSubdOrientedConnectedBarSet::FindEnclosingPath");
}

KyrSubdBar* KyrSubdOrientedConnectedBarSet::NextBar(KyrSubdBar*, KyrSubdPath*,
                                                    KyrSubdArrayConnectorP&) {
  KYR_NOT_YET_BUILT("KyrSubdOrientedConnectedBarSet::NextBar");
}
