// The 3D bar: life, counters, opposite bar and the link with its skin.

#include "KyrSubd3DBar.h"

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

KyrSubd3DBar::KyrSubd3DBar() : _SerialNumber(gNextBarNumber++) { ++gLiveBars; }

KyrSubd3DBar::~KyrSubd3DBar() {
  // A deleted bar must leave neither its skin nor its opposite pointing at it.
  Unlink();
  if (_OppositeBar && _OppositeBar->_OppositeBar == this) _OppositeBar->_OppositeBar = nullptr;
  _OppositeBar = nullptr;
  --gLiveBars;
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
