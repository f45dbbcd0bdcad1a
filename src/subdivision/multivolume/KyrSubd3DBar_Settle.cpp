// Settling a 3D bar's connectors once a connected set has taken the bar and made its opposite:
// each connector where the bar was a cutting bar is attached to the two bars, emptied, or split
// into side connectors that the two bars share. Also the bar's orientation inside a composite
// shell, which the regrouping of composite shells asks along an edge, and the orientation of a
// face of its skin, which the export of its faces to a shell asks.

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"

// Decides what becomes of each connector of a bar that now has an opposite, and works out signs
// for the bar against shells and faces. SettleConnectors runs in two passes: the first takes the
// bar out of each connector's cutting bars and attaches, empties or selects the connector, and the
// second splits the selected ones. Bars left on non-manifold connectors go to one queue shared by
// the whole process. The orientation methods multiply factors of 1 and -1 and must sort out the
// unset value 2 before multiplying.
KyrSubdArray3DBarP& KyrSubd3DBar::GetPendingBars() {
  static KyrSubdArray3DBarP pending(10);
  return pending;
}

// The opposite bar must exist before a non-boundary connector is settled, since the side setters
// raise on null. `split` is not emptied first: connectors already in it are split too.
void KyrSubd3DBar::SettleConnectors(KyrSubdArray3DConnectorP& split) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool newApproach =
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_NonManifold_Propagation_NewApproach;

  // The walk runs over a copy: taking the bar out of a connector's cutting bars also takes the
  // connector out of the bar's list.
  std::vector<KyrSubd3DConnector*> connectors;
  for (int i = 0; i < _ConnectorArray.GetCount(); ++i) connectors.push_back(_ConnectorArray[i]);
  for (KyrSubd3DConnector* connector : connectors) {
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    // Read before the removal, so the count includes this bar: a value of 2 means one other
    // cutting bar stays.
    const int cuttings = connector->GetCutting3DBars().GetCount();
    const KyrSubdBoolean boundary = connector->GetIsBoundary();
    // Raises when the bar is not a cutting bar here, so a connector that names it only as a side
    // bar is an error.
    connector->RemoveCutting3DBar(this);
    if (boundary == KyrSubdBooleanTrue) {
      KyrSubd3DBar* left = connector->GetLeft3DBar();
      KyrSubd3DBar* right = connector->GetRight3DBar();
      const int leftGroup = left ? left->_GroupNumber : -1;
      const int rightGroup = right ? right->_GroupNumber : -1;
      bool splits = false;
      if (cuttings >= 2 || connector->GetNbDelayedTwins() > 0) {
        splits = true;
      } else if (!left || (left != right && (leftGroup != rightGroup || leftGroup == -1))) {
        // Passing a counter makes several uses return 0 instead of raising. One use splits the
        // connector, two empty it; without scar edges the count stays 0 and the connector is split
        // as well.
        int uses = 0;
        connector->ComputeBarOrientation(this, &uses);
        splits = uses <= 1;
      } else if (cuttings == 1 && left == right && left->_ConnectorArray.GetCount() == 1) {
        splits = true;
      }
      if (splits) {
        split.Add(connector);
      } else {
        connector->ClearSideBars();
        KyrSubdArray3DBarP& rest = connector->GetCutting3DBars();
        while (rest.GetCount() > 0) connector->RemoveCutting3DBar(rest[0]);
      }
    } else if (boundary == KyrSubdBooleanFalse) {
      // From now on the connector counts as boundary, so the next cutting bar settled on it takes
      // the branch above.
      connector->SetIsBoundary(KyrSubdBooleanTrue);
      // Without a counter, a bar used more than once along the edge raises here.
      const int orientation = connector->ComputeBarOrientation(this);
      if (orientation == 1) {
        connector->SetLeft3DBar(this);
        connector->SetRight3DBar(_OppositeBar);
      } else if (orientation == -1) {
        connector->SetRight3DBar(this);
        connector->SetLeft3DBar(_OppositeBar);
      } else {
        // Reached with 0, when the connector has no scar edges, and with 2, when a factor is
        // unset.
        KyrSubdBlockThrowInternalError(0x20006);
      }
      KyrSubdArray3DBarP& rest = connector->GetCutting3DBars();
      // This bar is already out of the list: three cutting bars at the start leave two and mark
      // the connector, while two leave one and do not.
      if (newApproach && rest.GetCount() >= 2) {
        connector->SetNonManifoldMark(KyrSubdBooleanTrue);
        KyrSubdArray3DBarP& pending = GetPendingBars();
        for (int i = 0; i < rest.GetCount(); ++i) pending.FindOrAdd(rest[i]);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
  // Splitting waits until every connector has been judged, so no decision above sees a half-split
  // neighbour. The side connectors must exist before the bar can be linked to them.
  for (int i = 0; i < split.GetCount(); ++i) {
    KyrSubd3DConnector* connector = split[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    connector->SplitIntoSideConnectors();
    connector->LinkBarToSideConnectors(this);
  }
}

int KyrSubd3DBar::OrientationInCompositeShell(KyrSubdBoundingEdge* edge,
                                              KyrSubdCompositeShell* composite) {
  if (!edge || !composite) KyrSubdBlockThrowInternalError(0x2000d);
  if (!_Skin) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayBoundingFaceP& faces = _Skin->GetSharedFaces();
  KyrSubdBoundingFace* first = faces.GetCount() > 0 ? faces[0] : nullptr;
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  int component = KyrSubdBooleanUnset;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* shell = components[i];
    if (!shell || !shell->GetSkin()) KyrSubdBlockThrowInternalError(0x2000d);
    // No break here: when several components lie on the skin the last one decides, and the rest
    // are still checked for a missing skin.
    if (shell->GetSkin() == _Skin) component = shell->GetOrientation();
  }
  const int unset = KyrSubdBooleanUnset;
  const int face = first->GetOriVsShared();
  const int faceInComposite = face == unset || component == unset ? unset : face * component;
  const int along = edge->RetrieveOriClassVsIS();
  if (along == unset || face == unset || along * face == unset || faceInComposite == unset)
    return unset;
  // The face sign enters twice and cancels out. With along -1, face -1 and component 1,
  // faceInComposite is -1 and the result is -1, the same as along * component.
  return along * face * faceInComposite;
}

int KyrSubd3DBar::GetFaceOrientation(KyrSubdBoundingFace* face) const {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = face->GetShared();
  const int onSkin = face->GetOriVsShared();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  const int recorded = skin->Get3DBarOrientation();
  int side;
  // The skin comes from the face, not from _Skin; what matters is which bar that skin records. If
  // it records the opposite with side -1, the side for this bar is 1, and a face at -1 on the skin
  // gives -1.
  if (skin->Get3DBar() == this)
    side = recorded;
  else if (_OppositeBar && skin->Get3DBar() == _OppositeBar)
    side = -recorded;
  else
    KyrSubdBlockThrowInternalError(0x2000d);
  const int unset = KyrSubdBooleanUnset;
  // `recorded` is tested as well because negating an unset 2 gives -2, which the test on `side`
  // would miss.
  if (recorded == unset || side == unset || onSkin == unset) return unset;
  return side * onSkin;
}
