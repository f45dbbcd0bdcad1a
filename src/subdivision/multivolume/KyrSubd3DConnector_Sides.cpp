// The side connectors of a 3D connector, the giving of a bar and its opposite to them, and the
// spreading of group numbers through plain connectors.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"

namespace {

// The level the session's configuration gives for `name`; missing parameters or configuration
// are the internal error.
int SessionLevel(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  return configuration->GetOrxLevel(name);
}

}  // namespace

// Each side connector gets the father's scar edges and set, and the outer bars stay on their own
// side: the father's left bar becomes the left bar of `left`, its right bar the right bar of
// `right`. The two inner sides, the right of `left` and the left of `right`, stay empty until
// LinkBarToSideConnectors fills them.
void KyrSubd3DConnector::SplitIntoSideConnectors() {
  const int level = SessionLevel("Orx_Versionning_Compatible_Journal");
  auto* left = new KyrSubd3DConnector();
  auto* right = new KyrSubd3DConnector();
  if (!left || !right) KyrSubdBlockThrowInternalError();
  _Left3DConnector = left;
  _Right3DConnector = right;
  for (KyrSubd3DConnector* side : {left, right}) {
    for (int i = 0; i < _ScarEdges.GetCount(); ++i) side->_ScarEdges.Add(_ScarEdges[i]);
    side->_IsBoundary = KyrSubdBooleanTrue;
    side->SetSet(GetSet());
  }
  bool sameBar = false;
  if (_Left3DBar && _Right3DBar) {
    // Two different bars are handed over at any level. One bar on both sides is handed over only
    // from this level on and only with a cutting bar; otherwise it stays on the father, and
    // `sameBar` makes the side connectors delayed twins.
    if (_Left3DBar != _Right3DBar ||
        (level >= KyrOrxVersionLevel_CutSelfOnSkins_BetterDelayedTreatement &&
         _CuttingBars.GetCount() > 0)) {
      KyrSubd3DBar* leftBar = _Left3DBar;
      KyrSubd3DBar* rightBar = _Right3DBar;
      ClearSideBars();
      left->SetLeft3DBar(leftBar);
      right->SetRight3DBar(rightBar);
    } else {
      sameBar = true;
    }
  } else if (_Left3DBar || _Right3DBar) {
    // A father holds both side bars or neither; a single one cannot be shared out.
    KyrSubdBlockThrowInternalError();
  }
  // With no cutting bar, no earlier twins and no shared bar, the side connectors are left as plain
  // connectors with no father.
  if (_CuttingBars.GetCount() > 0 || GetNbDelayedTwins() > 0 || sameBar) {
    AddDelayedTwin(left);
    AddDelayedTwin(right);
  }
}

void KyrSubd3DConnector::LinkBarToSideConnectors(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  const bool newApproach = SessionLevel("") >= KyrOrxVersionLevel_NonManifold_Propagation_NewApproach;
  int counter = 0;
  // Without a scar edge there is nothing to orient against, so the orientation is 0 and is treated
  // like 1 below.
  const int orientation = _ScarEdges.GetCount() == 0 ? 0 : ComputeBarOrientation(bar, &counter);
  KyrSubd3DBar* opposite = bar->GetOppositeBar();
  if (!opposite || !_Left3DConnector || !_Right3DConnector) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubd3DBar* outerRight = _Right3DConnector->_Right3DBar;
  KyrSubd3DBar* outerLeft = _Left3DConnector->_Left3DBar;
  const bool rightMarked = outerRight && outerRight->GetNonManifoldMark() == KyrSubdBooleanTrue;
  const bool leftMarked = outerLeft && outerLeft->GetNonManifoldMark() == KyrSubdBooleanTrue;
  // For 0 or 1, `bar` faces the outer right bar across the right connector and `opposite` faces
  // the outer left bar across the left one; -1 swaps the two. Each marked outer bar is linked to
  // the new bar that shares its side connector, so the linking must follow the same swap.
  if (orientation == 0 || orientation == 1) {
    _Right3DConnector->SetLeft3DBar(bar);
    _Left3DConnector->SetRight3DBar(opposite);
    if (newApproach && rightMarked) bar->AppendLinkedBar(outerRight);
    if (newApproach && leftMarked) opposite->AppendLinkedBar(outerLeft);
  } else if (orientation == -1) {
    _Left3DConnector->SetRight3DBar(bar);
    _Right3DConnector->SetLeft3DBar(opposite);
    if (newApproach && rightMarked) opposite->AppendLinkedBar(outerRight);
    if (newApproach && leftMarked) bar->AppendLinkedBar(outerLeft);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
}

// Numbers do not pass a connector that has cutting bars or a delayed father. A bar already in
// `group` is not set again.
void KyrSubd3DConnector::PropagateGroupNumber(int32_t group) {
  if (_CuttingBars.GetCount() > 0 || _DelayedFather) return;
  if (_Left3DBar && _Left3DBar->GetGroup() != group) _Left3DBar->SetGroupNumber(group);
  if (_Right3DBar && _Right3DBar->GetGroup() != group) _Right3DBar->SetGroupNumber(group);
}

// The same barrier as in PropagateGroupNumber applies. One bar on both sides, or a missing side,
// leaves nothing to join.
void KyrSubd3DConnector::JoinSideGroups() {
  if (_CuttingBars.GetCount() > 0 || _DelayedFather) return;
  if (_Left3DBar && _Right3DBar && _Left3DBar != _Right3DBar) _Left3DBar->JoinGroup(_Right3DBar);
}
