#include "KyrSubdConnectedBarSet.h"

#include "KyrEnvironment.h"
#include "KyrNotYetBuilt.h"
#include "KyrReadOnce.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBar.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdContour.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

KyrSubdConnectedBarSet::KyrSubdConnectedBarSet(uint32_t sizeHint)
    : _Bars(static_cast<int>(sizeHint)), _MinContours(4), _MaxContours(1), _CuttingPaths(4) {}

KyrSubdConnectedBarSet::~KyrSubdConnectedBarSet() {
  for (int i = 0; i < _CuttingPaths.GetCount(); ++i) {
    KyrSubdPath* path = _CuttingPaths[i];
    if (!path) KyrSubdBlockThrowInternalError();
    delete path;
  }
  _CuttingPaths.Reset();
}

namespace {
int InteriorWeight(KyrSubdBoolean flag) {
  if (flag == KyrSubdBooleanFalse) return 1;
  if (flag == KyrSubdBooleanTrue) return 0;
  KyrSubdBlockThrowInternalError();
}
}  // namespace

void KyrSubdConnectedBarSet::InsertBar(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  const int weight = InteriorWeight(bar->_IsExterior);
  _Bars.Insert(bar);
  bar->_BarSet = this;
  _InternalCount += weight;
}

void KyrSubdConnectedBarSet::RemoveBar(KyrSubdBar* bar) {
  if (!bar || !_Bars.Locate(bar)) KyrSubdBlockThrowInternalError();
  const int weight = InteriorWeight(bar->_IsExterior);
  _Bars.Remove(bar);
  bar->_BarSet = nullptr;
  _InternalCount -= weight;
}

void KyrSubdConnectedBarSet::UpdateInternalCount(KyrSubdBoolean oldFlag, KyrSubdBoolean newFlag) {
  const int before = InteriorWeight(oldFlag);
  const int after = InteriorWeight(newFlag);
  _InternalCount += after - before;
}

KyrSubdBoolean KyrSubdConnectedBarSet::HasInternalBars() const {
  return _InternalCount >= 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

bool KyrSubdConnectedBarSet::ContainsBar(KyrSubdBar* bar) const {
  return bar && _Bars.Locate(bar) != nullptr;
}

KyrSubdBar* KyrSubdConnectedBarSet::GetBar(int i) const {
  KyrSubdBar* bar = static_cast<KyrSubdBar*>(_Bars.Get(i));
  if (!bar) KyrSubdBlockThrowInternalError();
  return bar;
}

KyrSubdContourMax* KyrSubdConnectedBarSet::GetMaxContour() const {
  if (_MaxContours.GetCount() != 1) throw *KyrSubdCBSIntError(0x20004).Setup(__FILE__, __LINE__);
  KyrSubdContourMax* contour = _MaxContours[0];
  if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
  return contour;
}

KyrSubdContourMax* KyrSubdConnectedBarSet::TakeMaxContour(int) {
  KyrSubdContourMax* contour = GetMaxContour();
  for (int i = 0; i < _MinContours.GetCount(); ++i) contour->_Regions.Add(_MinContours[i]);
  return contour;
}

KyrSubdInternalError* KyrSubdConnectedBarSet::MakeDoubleTraceError(KyrSubdBar*) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n";
  out << "Erreur : une trace doublee generee en amont par l'intersection Sur/Sur\n";
  out << "         est detectee a la decoupe d'une face.\n";
  out << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
  // The debug save of the bar's cells as a body, only under the switch.
  static KyrReadOnce<bool> debugSave;
  if (debugSave.Get([] { return KyrGetEnv("ErrorDoubleTrace") != nullptr; }))
    KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateBodyFromTopologies");
  KyrSubdInternalError* error = new KyrSubdInternalError(0x20010);
  if (!error) KyrSubdBlockThrowInternalError();
  return error;
}
