/*
 * Keeps the membership of a set of bars, a running count of the interior ones, and the step that
 * completes its single max contour. Inserting or removing a bar changes the table, the bar's back
 * pointer and the count together. The count is not recomputed from the bars, so the set has to be
 * told when a member's exterior flag changes. Apart from this state, a static path reports a
 * double trace: it writes trace lines, may save model cells to a dump, and hands back an error to
 * throw.
 */
#include "KyrSubdConnectedBarSet.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdContour.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVq_NOrx.h"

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
// A flag that is neither TRUE nor FALSE has no weight and raises the error, so an undecided bar
// does not reach the count.
int InteriorWeight(KyrSubdBoolean flag) {
  if (flag == KyrSubdBooleanFalse) return 1;
  if (flag == KyrSubdBooleanTrue) return 0;
  KyrSubdBlockThrowInternalError();
}
}  // namespace

void KyrSubdConnectedBarSet::InsertBar(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  // Weighed before the table is touched, so a bad flag raises its error with the set, the bar and
  // the count unchanged.
  const int weight = InteriorWeight(bar->_IsExterior);
  _Bars.Insert(bar);
  bar->_BarSet = this;
  _InternalCount += weight;
}

void KyrSubdConnectedBarSet::RemoveBar(KyrSubdBar* bar) {
  if (!bar || !_Bars.Locate(bar)) KyrSubdBlockThrowInternalError();
  // The weight comes from the flag the bar has now, which must be the one last counted; otherwise
  // the count drifts from the members.
  const int weight = InteriorWeight(bar->_IsExterior);
  _Bars.Remove(bar);
  bar->_BarSet = nullptr;
  _InternalCount -= weight;
}

void KyrSubdConnectedBarSet::UpdateInternalCount(KyrSubdBoolean oldFlag, KyrSubdBoolean newFlag) {
  const int before = InteriorWeight(oldFlag);
  const int after = InteriorWeight(newFlag);
  // From FALSE to TRUE this adds 0 - 1 = -1, from TRUE to FALSE it adds 1, and an unchanged flag
  // adds 0. Membership is not tested here.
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
  // The check comes first, so a wrong number of max contours raises its error before a region is
  // added. The min contours also stay in this set, so a second call would add the same ones again.
  KyrSubdContourMax* contour = GetMaxContour();
  for (int i = 0; i < _MinContours.GetCount(); ++i) contour->_Regions.Add(_MinContours[i]);
  return contour;
}

namespace {
// Saves into `dump` the model cells of the bar's engine edges and a body holding them (made in
// the factory of the first cell, when it has one). An edge without a model cell gives nothing
// to save. The body is a debug aid of an error about to be thrown: a failure to make it is told
// on the trace output, and the cells are saved without it.
void SaveDoubleTrace(KyrVq_NOrx* dump, KyrSubdBar* bar, KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrTopology cells;
  KyrListPtrKyrIOrxObject saved;
  for (int i = 0; i < bar->GetEdgeCount(); ++i) {
    KyrSubdEdge* edge = bar->GetEdge(i);
    KyrCell* cell = edge ? edge->GetClassItf() : nullptr;
    if (!cell) return;
    cells.Append(cell);
    saved.Append(cell);
  }
  if (cells.Size() == 0) return;
  // This list counts from 1, unlike the bar's edges, and the size test above ensures that the
  // entry exists.
  KyrOrxObject* first = cells[1]->GetBoundImplementation();
  if (KyrGeoFactory* factory = first ? first->GetFactory() : nullptr) {
    try {
      KyrBody* body =
          KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, cells);
      // The body joins the list only once it is made, so after a failure the list still holds just
      // the cells.
      saved.Append(body);
    } catch (KyrError& error) {
      // A not-yet-built error is passed on instead of being absorbed; it then also leaves
      // MakeDoubleTraceError, whose caller gets that error in place of 0x20010.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      KyrOrxOutput::GetOut() << "ErrorDoubleTrace: no body of the cells: " << error.GetText()
                             << "\n";
    }
  }
  dump->SaveObjects(saved, "", 1);
}
}  // namespace

KyrSubdInternalError* KyrSubdConnectedBarSet::MakeDoubleTraceError(KyrSubdBar* bar) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n";
  out << "Erreur : une trace doublee generee en amont par l'intersection Sur/Sur\n";
  out << "         est detectee a la decoupe d'une face.\n";
  out << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // The trace lines above are written in any case; only the dump depends on the switch, the bar
  // and the configuration.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("ErrorDoubleTrace", "", 0);
      dump && bar && parameters && parameters->_SoftwareConfiguration)
    SaveDoubleTrace(dump, bar, parameters->_SoftwareConfiguration);
  KyrSubdInternalError* error = new KyrSubdInternalError(0x20010);
  if (!error) KyrSubdBlockThrowInternalError();
  return error;
}
