// The 3D bar: life, counters, opposite bar and the link with its skin.

#include "KyrSubd3DBar.h"

#include <exception>

#include "KyrSubdArray3DBarP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"

KyrOrxNewMetaBloc* KyrSubd3DBar::poolHandle_ = nullptr;

namespace {

// The serial number of the next bar and the number of bars alive; process-wide, reset by the
// graph that makes bars.
int32_t gNextBarNumber = 0;
int gLiveBars = 0;

bool IsTriState(int32_t value) {
  return value == KyrSubdBooleanTrue || value == KyrSubdBooleanFalse ||
         value == KyrSubdBooleanUnset;
}

}  // namespace

void* KyrSubd3DBar::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 10, "KyrSubd3DBar", kyrorxPoolTEMP, nullptr);
}

void KyrSubd3DBar::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubd3DBar", p); }

KyrSubd3DBar::KyrSubd3DBar() : _ConnectorArray(5), _SerialNumber(gNextBarNumber++) {
  ++gLiveBars;
  // Without storage from the pool the bar lives without linked bars.
  _LinkedBars = new KyrSubdArray3DBarP(10);
}

KyrSubd3DBar::~KyrSubd3DBar() {
  --gLiveBars;
  // An error met on the way (a step still owed) is passed on once the bar has let go of
  // everything, so that no skin or bar is left naming it.
  std::exception_ptr pending;

  // A skin that nothing holds any more goes with its bar. A skin already collected (its other
  // bar went first) is not removed a second time.
  KyrSubdIntersectionSkin* skin = _Skin;
  if (KyrSubdOccurence::IsLive(skin) && !skin->GetLowerDimContents() &&
      skin->GetSharings().GetCount() == 0) {
    bool deleted = false;
    try {
      skin->RemoveAfterHealing();
      KyrSubdOccurence* handed = skin;
      deleted =
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed) == KyrSubdBooleanTrue &&
          !handed;
    } catch (...) {
      pending = std::current_exception();
    }
    if (deleted) {
      // The skin is gone: only the links naming it are cleared, nothing is asked of it.
      if (_Skin == skin) _Skin = nullptr;
      if (_OppositeBar && _OppositeBar->_Skin == skin) _OppositeBar->_Skin = nullptr;
    }
  }
  if (_Skin) {
    try {
      KyrSubdUnlinkIntersectionSkin(_Skin, this);
    } catch (...) {
      if (!pending) pending = std::current_exception();
    }
  }
  _Skin = nullptr;
  if (_OppositeBar && _OppositeBar->_OppositeBar == this) _OppositeBar->_OppositeBar = nullptr;
  _OppositeBar = nullptr;
  delete _LinkedBars;
  _LinkedBars = nullptr;
  if (pending) std::rethrow_exception(pending);
}

int KyrSubd3DBar::Add3DConnector(KyrSubd3DConnector* connector) {
  const int slot = _ConnectorArray.FindOrAdd(connector);
  return slot >= 0 ? slot : _ConnectorArray.GetCount() - 1;
}

void KyrSubd3DBar::AddLinkedBar(KyrSubd3DBar* bar) {
  if (_LinkedBars) _LinkedBars->Add(bar);
}

void KyrSubdUnlinkIntersectionSkin(KyrSubdIntersectionSkin* skin, KyrSubd3DBar* bar) {
  if (!skin || !bar) KyrSubdBlockThrowInternalError(0x2000d);
  if (!skin->Get3DBar()) {
    bar->SetSkin(nullptr);
    return;
  }
  // Unset3DBar checks that `bar` is the skin's bar or its opposite, then clears the skin's bar
  // and its skin link.
  skin->Unset3DBar(bar);
  bar->SetSkin(nullptr);
}

KyrSubd3DBar* KyrSubd3DBar::CreateOppositeBar() {
  KyrSubd3DBar* opposite = new KyrSubd3DBar();
  if (!opposite) KyrSubdBlockThrowInternalError();
  opposite->_OppositeBar = this;
  _OppositeBar = opposite;
  opposite->_Skin = _Skin;
  opposite->SetSides(KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  return opposite;
}

void KyrSubd3DBar::Unlink() {
  KyrSubdIntersectionSkin* skin = _Skin;
  if (!skin) return;
  _Skin = nullptr;
  KyrSubd3DBar* recorded = skin->Get3DBar();
  if (recorded == this || (recorded && recorded == _OppositeBar)) skin->Unset3DBar(this);
}

void KyrSubd3DBar::SetSides(int32_t first, int32_t second, int32_t third) {
  if (!IsTriState(first) || !IsTriState(second) || !IsTriState(third))
    KyrSubdBlockThrowInternalError(0x20006);
  _FirstSide = first;
  _SecondSide = second;
  _ThirdSide = third;
}

int KyrSubd3DBar::IsFree() const {
  return _FirstSide == KyrSubdBooleanFalse && _SecondSide == KyrSubdBooleanFalse ? 1 : -1;
}

int KyrSubd3DBar::GetSkinOrientation(KyrSubdIntersectionSkin* skin) const {
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  const KyrSubd3DBar* recorded = skin->Get3DBar();
  const int side = skin->Get3DBarOrientation();
  int answer;
  if (recorded == this)
    answer = side;
  else if (recorded && recorded == _OppositeBar)
    answer = -side;
  else
    KyrSubdBlockThrowInternalError();
  if (side == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return answer;
}

int KyrSubd3DBar::GetNbLiveBars() { return gLiveBars; }

void KyrSubd3DBar::ResetSerialCounter() { gNextBarNumber = 0; }

void KyrSubd3DBar::ResetLiveCounter() { gLiveBars = 0; }
