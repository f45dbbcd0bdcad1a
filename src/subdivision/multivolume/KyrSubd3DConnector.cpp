// The 3D connector: life, counters, and its links with bars, side connectors and delayed twins.

#include "KyrSubd3DConnector.h"

#include "KyrSubd3DBar.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"

// Keeps connectors and bars linked in both directions: a bar lists a connector for as long as the
// connector names it as left, right or cutting bar. Each change updates the connector's own link
// first and then calls Release, which drops the connector from the bar only when no other place
// still names it. Delayed twins and their father also name each other, while links to side
// connectors are cleared on this side alone. ComputeBarOrientation derives a bar's sign from the
// model edge under the connector's first scar edge.
KyrOrxNewMetaBloc* KyrSubd3DConnector::poolHandle_ = nullptr;

namespace {

// The serial number of the next connector and the number of connectors alive; process-wide,
// reset by the graph that makes connectors.
int32_t gNextConnectorNumber = 0;
int gLiveConnectors = 0;

}  // namespace

// Because this is noexcept, a null from the pool makes the new expression yield null without
// running the constructor.
void* KyrSubd3DConnector::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 10, "KyrSubd3DConnector", kyrorxPoolTEMP, nullptr);
}

void KyrSubd3DConnector::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrSubd3DConnector", p);
}

KyrSubd3DConnector::KyrSubd3DConnector() : _SerialNumber(gNextConnectorNumber++) {
  ++gLiveConnectors;
}

KyrSubd3DConnector::~KyrSubd3DConnector() {
  // No bar, father or twin may keep naming a deleted connector.
  ClearSideBars();
  ClearCutting3DBars();
  // Removed directly, because RemoveDelayedTwin raises when the two sides disagree, and teardown
  // has to accept that.
  if (_DelayedFather && _DelayedFather->_DelayedTwins) _DelayedFather->_DelayedTwins->Remove(this);
  _DelayedFather = nullptr;
  if (_DelayedTwins) {
    for (int i = 0; i < _DelayedTwins->GetCount(); ++i) {
      KyrSubd3DConnector* twin = (*_DelayedTwins)[i];
      // AddDelayedTwin can give a twin a new father without telling the old one, so only twins
      // that still name this connector are cleared. The twins themselves are not deleted.
      if (twin && twin->_DelayedFather == this) twin->_DelayedFather = nullptr;
    }
    delete _DelayedTwins;
    _DelayedTwins = nullptr;
  }
  _Left3DConnector = nullptr;
  _Right3DConnector = nullptr;
  --gLiveConnectors;
}

int KyrSubd3DConnector::GetNbLiveConnectors() { return gLiveConnectors; }

void KyrSubd3DConnector::ResetSerialCounter() { gNextConnectorNumber = 0; }

void KyrSubd3DConnector::ResetLiveCounter() { gLiveConnectors = 0; }

bool KyrSubd3DConnector::Names(const KyrSubd3DBar* bar) const {
  return bar && (bar == _Left3DBar || bar == _Right3DBar ||
                 _CuttingBars.Find(const_cast<KyrSubd3DBar*>(bar)) >= 0);
}

// Call this only after the link has been cleared; otherwise Names still finds the bar and nothing
// is released. A bar that is both left and cutting bar keeps the connector when only its left
// place is cleared.
void KyrSubd3DConnector::Release(KyrSubd3DBar* bar) {
  if (bar && !Names(bar)) bar->RemoveConnector(this);
}

void KyrSubd3DConnector::SetLeft3DBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  KyrSubd3DBar* previous = _Left3DBar;
  _Left3DBar = bar;
  bar->AddConnector(this);
  // The previous bar may still be the right bar or a cutting bar, in which case it keeps the
  // connector.
  if (previous != bar) Release(previous);
}

void KyrSubd3DConnector::SetRight3DBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  KyrSubd3DBar* previous = _Right3DBar;
  _Right3DBar = bar;
  bar->AddConnector(this);
  if (previous != bar) Release(previous);
}

void KyrSubd3DConnector::ClearLeft3DBar() {
  KyrSubd3DBar* previous = _Left3DBar;
  _Left3DBar = nullptr;
  Release(previous);
}

void KyrSubd3DConnector::ClearRight3DBar() {
  KyrSubd3DBar* previous = _Right3DBar;
  _Right3DBar = nullptr;
  Release(previous);
}

void KyrSubd3DConnector::ClearSideBars() {
  ClearLeft3DBar();
  ClearRight3DBar();
}

void KyrSubd3DConnector::AddCutting3DBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  _CuttingBars.Add(bar);
  bar->AddConnector(this);
}

// Answers 1 or -1, so compare the result with 1: -1 would also pass as true in a plain condition.
int KyrSubd3DConnector::HasCutting3DBar(KyrSubd3DBar* bar) const {
  return bar && _CuttingBars.Find(bar) >= 0 ? 1 : -1;
}

void KyrSubd3DConnector::RemoveCutting3DBar(KyrSubd3DBar* bar) {
  // Takes out one occurrence. If the bar was added twice, the second entry keeps the connector in
  // the bar's list.
  if (!bar || _CuttingBars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
  Release(bar);
}

void KyrSubd3DConnector::ClearCutting3DBars() {
  while (_CuttingBars.GetCount() > 0) {
    KyrSubd3DBar* bar = _CuttingBars[_CuttingBars.GetCount() - 1];
    // The entry goes before Release is called, so that Names no longer finds it.
    _CuttingBars.RemoveByIndex(_CuttingBars.GetCount() - 1);
    Release(bar);
  }
}

void KyrSubd3DConnector::ForgetSideConnector(KyrSubd3DConnector* connector) {
  if (!connector) return;
  if (_Left3DConnector == connector) _Left3DConnector = nullptr;
  // Not an else: both sides may name the same connector.
  if (_Right3DConnector == connector) _Right3DConnector = nullptr;
}

void KyrSubd3DConnector::AddDelayedTwin(KyrSubd3DConnector* twin) {
  if (!twin) KyrSubdBlockThrowInternalError();
  if (!_DelayedTwins) {
    _DelayedTwins = new KyrSubdArray3DConnectorP(4);
    if (!_DelayedTwins) KyrSubdBlockThrowInternalError();
  }
  _DelayedTwins->Add(twin);
  twin->_DelayedFather = this;
}

void KyrSubd3DConnector::RemoveDelayedTwin(KyrSubd3DConnector* twin) {
  // Both directions of the link are verified before either is changed, so a failed call leaves
  // them as they were.
  if (!twin || !_DelayedTwins || twin->_DelayedFather != this || _DelayedTwins->Find(twin) < 0)
    KyrSubdBlockThrowInternalError();
  _DelayedTwins->Remove(twin);
  twin->_DelayedFather = nullptr;
}

// Looks for the bar among all subdivision edges of the model edge, not only among the scar edges.
// `counter` is added to, never reset, so the caller must start it at 0.
int KyrSubd3DConnector::ComputeBarOrientation(KyrSubd3DBar* bar, int* counter) const {
  if (_ScarEdges.GetCount() == 0) return 0;
  KyrSubdEdgeCurve* first = _ScarEdges[0];
  KyrVqEdge* model = first ? first->GetVqEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdEdgeCurve* use = nullptr;
  int met = 0;
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    KyrSubdEdgeCurve* candidate = occurrence ? occurrence->CastToEdgeCurve() : nullptr;
    // Occurrences that are not edge curves or belong to no loop do not count as uses.
    if (!candidate || !candidate->RetrieveLoop()) continue;
    if (candidate->Retrieve3DBar() != bar) continue;
    ++met;
    if (counter) ++*counter;
    if (!use) use = candidate;
  }
  // A bar without any use raises even when a counter is passed; the counter only softens the case
  // of several uses.
  if (met == 0) KyrSubdBlockThrowInternalError(0x2000c);
  if (met > 1) {
    if (counter) return 0;
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdIntersectionSkin* skin = bar ? bar->GetSkin() : nullptr;
  if (!skin) KyrSubdBlockThrowInternalError();
  const int side = skin->Get3DBarOrientation();
  const int orientation = use->RetrieveOriClassVsIS();
  // Unset is 2 and must be caught before the product: 2 * -1 would give -2, which no caller
  // recognises. With both set, side -1 and orientation -1 give 1.
  if (side == KyrSubdBooleanUnset || orientation == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return side * orientation;
}

