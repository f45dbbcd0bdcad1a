// Group numbers of 3D bars, their linked bars, the queries on their connectors and the
// detaching of a bar from its skin and connectors.

#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdInternalError.h"

namespace {

// The connector at `i` of `connectors`; a null entry is the internal error.
KyrSubd3DConnector* ConnectorAt(const KyrSubdArray3DConnectorP& connectors, int i) {
  KyrSubd3DConnector* connector = connectors[i];
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  return connector;
}

}  // namespace

void KyrSubd3DBar::JoinGroup(KyrSubd3DBar* other) {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  const bool mine = _GroupNumber != -1;
  const bool theirs = other->_GroupNumber != -1;
  if (mine && theirs)
    other->SetGroupNumber(_GroupNumber);
  else if (mine)
    other->_GroupNumber = _GroupNumber;
  else if (theirs)
    _GroupNumber = other->_GroupNumber;
  else
    _GroupNumber = other->_GroupNumber = _SerialNumber;
}

void KyrSubd3DBar::SetGroupNumber(int32_t group) {
  _GroupNumber = group;
  for (int i = 0; i < _ConnectorArray.GetCount(); ++i)
    ConnectorAt(_ConnectorArray, i)->PropagateGroupNumber(group);
}

void KyrSubd3DBar::AppendLinkedBars(KyrSubdArray3DBarP& bars) {
  if (!_LinkedBars) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < bars.GetCount(); ++i) {
    if (!bars[i]) KyrSubdBlockThrowInternalError(0x2000d);
    _LinkedBars->Add(bars[i]);
  }
}

KyrSubd3DBar* KyrSubd3DBar::GetLastLinkedBar() const {
  if (!_LinkedBars || _LinkedBars->GetCount() == 0) return nullptr;
  return (*_LinkedBars)[_LinkedBars->GetCount() - 1];
}

int KyrSubd3DBar::HasTwinnedConnector() const {
  for (int i = 0; i < _ConnectorArray.GetCount(); ++i)
    if (ConnectorAt(_ConnectorArray, i)->GetNbDelayedTwins() > 0) return 1;
  return -1;
}

int KyrSubd3DBar::HasLoneConnector() const {
  if (_ConnectorArray.GetCount() != 1) return -1;
  const KyrSubd3DConnector* connector = ConnectorAt(_ConnectorArray, 0);
  const KyrSubd3DBar* left = connector->GetLeft3DBar();
  const KyrSubd3DBar* right = connector->GetRight3DBar();
  const int onLeft = left ? left->_ConnectorArray.GetCount() : 0;
  const int onRight = right ? right->_ConnectorArray.GetCount() : 0;
  return onLeft == 1 && onRight == 1 ? 1 : -1;
}

// The connectors are told directly: their sides and cutting places that name the bar are
// cleared without going back to the bar, whose own list of connectors stays whole.
void KyrSubd3DBar::Unlink(int&) {
  if (_Skin) KyrSubdUnlinkIntersectionSkin(_Skin, this);
  for (int i = 0; i < _ConnectorArray.GetCount(); ++i) {
    KyrSubd3DConnector* connector = ConnectorAt(_ConnectorArray, i);
    if (connector->_Left3DBar == this) connector->_Left3DBar = nullptr;
    if (connector->_Right3DBar == this) connector->_Right3DBar = nullptr;
    connector->_CuttingBars.Remove(this);
  }
}
