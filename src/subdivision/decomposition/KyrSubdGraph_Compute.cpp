/*
 * Turns the filled paths and connectors into graph faces, in steps that each read what the one
 * before left. Paths seed the external bar sets and the connectors left over seed the internal
 * ones, with `_BarSet` on the connectors recording who is already claimed. Each set then builds
 * its contours, the max contours are hung under `_RootContour`, and the root's children finally
 * fill `_GraphFaces`.
 */
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContour.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

void KyrSubdGraph::Compute(KyrSubdFace* face, KyrSubdArrayOccurenceP* released) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  // Orphans go first because the sets and contours are built from the paths and bars that remain.
  RemoveOrphanBars(released);
  BuildConnectedBarSets();
  BuildContours();
  PositionContours();
  CollectGraphFaces();
}

void KyrSubdGraph::BuildConnectedBarSets() {
  for (int i = 0; i < _Paths.GetCount(); ++i) {
    KyrSubdPath* path = _Paths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    if (path->GetBarCount() == 0) KyrSubdBlockThrowInternalError();
    KyrSubdConnector* end = path->GetBar(0)->_EndConnector;
    if (!end) KyrSubdBlockThrowInternalError();
    // A set on this connector means an earlier path already claimed it. The path is then carved
    // out of that set, and no second external set is made for the same bars.
    if (KyrSubdConnectedBarSet* existing = end->_BarSet) {
      KyrSubdOrientedConnectedBarSet* carved = new KyrSubdOrientedConnectedBarSet(path, 0);
      existing->Carve(carved, this, 1);
      carved->BuildContours(this);
      for (int k = 0; k < carved->_MinContours.GetCount(); ++k)
        existing->_MinContours.Add(carved->_MinContours[k]);
      // The contours now belong to `existing`; `carved` drops its list before it is deleted, so
      // that only one set refers to them.
      carved->_MinContours.Reset();
      delete carved;
      continue;
    }
    KyrSubdOrientedConnectedBarSet* set = new KyrSubdOrientedConnectedBarSet(path, 0);
    _ExternalBarSets.Add(set);
    if (_FlattenedMode == KyrSubdBooleanTrue) set->SetMark(1);
    // Two passes: the path's end connectors all carry the set before the first one spreads it, so
    // the spreading finds them already marked.
    for (int k = 0; k < path->GetBarCount(); ++k) {
      KyrSubdConnector* connector = path->GetBar(k)->_EndConnector;
      if (!connector) KyrSubdBlockThrowInternalError();
      connector->_BarSet = set;
    }
    for (int k = 0; k < path->GetBarCount(); ++k) path->GetBar(k)->_EndConnector->SpreadBarSet();
  }
  // This must follow the loop over the paths: only then does a missing set mean that no path
  // reached the connector. A connector without bars gets a set of its own here.
  for (int i = 0; i < _Connectors.GetCount(); ++i) {
    KyrSubdConnector* connector = _Connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connector->_BarSet) continue;
    KyrSubdConnectedBarSet* set = new KyrSubdConnectedBarSet(0);
    _InternalBarSets.Add(set);
    connector->_BarSet = set;
    connector->SpreadBarSet();
  }
}

void KyrSubdGraph::BuildContours() {
  for (KyrSubdArrayConnectedBarSetP* sets : {&_ExternalBarSets, &_InternalBarSets}) {
    for (int i = 0; i < sets->GetCount(); ++i) {
      KyrSubdConnectedBarSet* set = (*sets)[i];
      if (!set) KyrSubdBlockThrowInternalError(0x2000d);
      // A set that had paths carved out of it already holds their min contours at this point.
      set->BuildContours(this);
    }
  }
}

void KyrSubdGraph::PositionContours() {
  // The contours are tested pair by pair: their bars' end points are found once each.
  const KyrSubdPath::PlacingScope placing;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int level = KyrSubdGraphGeneralLevel();
  // Without parameters the mode is -1, which keeps the mode 8 detection below from running.
  const int mode = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  // The root has no path; its flag makes it count as containing everything, so a contour that lies
  // in no other still has a parent.
  _RootContour = new KyrSubdContourMin(nullptr);
  _RootContour->SetContainsAll(1);
  const int external = _ExternalBarSets.GetCount();
  for (int i = 0; i < external; ++i) {
    KyrSubdConnectedBarSet* set = _ExternalBarSets[i];
    if (!set) KyrSubdBlockThrowInternalError(0x2000d);
    // With one external set, the contour is taken with 0 and flagged as containing everything.
    // With two, each is taken with 1 and neither is flagged, so the place of an internal contour
    // has to be decided between them.
    KyrSubdContourMax* contour = set->TakeMaxContour(external > 1 ? 1 : 0);
    if (!contour) KyrSubdBlockThrowInternalError();
    _RootContour->AppendChild(contour);
    if (external == 1) contour->SetContainsAll(1);
  }
  // The detection precedes the positioning of the internal contours, so the adopted regions are
  // recorded by then.
  if (level >= KyrOrxVersionLevel_SubdGraph_DetectIBScontainingEBS && mode == 8 &&
      _OrphanBarRemoved && external >= 2)
    DetectInternalSetsContainingExternalSets();
  static KyrReadOnce<int> quick;
  const int threshold =
      quick.Get([] { return KyrSubdGraphReadThreshold("Boolean_QuickMaxContourPositionnning"); });
  // The level is read at each call, the threshold once per process. Threshold 20 and level 19
  // insert the contours one by one in set order; level 20 gathers them first and positions them
  // together.
  if (threshold > level) {
    for (int i = 0; i < _InternalBarSets.GetCount(); ++i) {
      KyrSubdConnectedBarSet* set = _InternalBarSets[i];
      if (!set) KyrSubdBlockThrowInternalError(0x2000d);
      _RootContour->Insert(set->TakeMaxContour(0));
    }
  } else {
    KyrSubdArrayContourMaxP contours(2);
    for (int i = 0; i < _InternalBarSets.GetCount(); ++i) {
      KyrSubdConnectedBarSet* set = _InternalBarSets[i];
      if (!set) KyrSubdBlockThrowInternalError(0x2000d);
      contours.Add(set->TakeMaxContour(0));
    }
    _RootContour->QuickPosition(contours);
  }
}

void KyrSubdGraph::DetectInternalSetsContainingExternalSets() {
  for (int i = 0; i < _InternalBarSets.GetCount(); ++i) {
    KyrSubdConnectedBarSet* internal = _InternalBarSets[i];
    if (!internal) KyrSubdBlockThrowInternalError(0x2000d);
    for (int k = 0; k < _ExternalBarSets.GetCount(); ++k) {
      KyrSubdConnectedBarSet* external = _ExternalBarSets[k];
      if (!external) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdContourMax* outer = internal->GetMaxContour();
      KyrSubdContourMax* inner = external->GetMaxContour();
      // The regions are added to the outer contour without being taken from the inner one, and the
      // search does not stop at a match: an external contour inside two internal ones is adopted
      // by both.
      if (outer->Contains(inner) == 1)
        for (int r = 0; r < inner->_Regions.GetCount(); ++r)
          outer->_AdoptedRegions.Add(inner->_Regions[r]);
    }
  }
}

void KyrSubdGraph::CollectGraphFaces() {
  if (!_RootContour) KyrSubdBlockThrowInternalError();
  // The root bounds no region and yields no face itself; contours nested deeper are left to the
  // child's CreateGraphFaces.
  for (int i = 0; i < _RootContour->_Children.GetCount(); ++i) {
    KyrSubdContourMax* child = _RootContour->_Children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    child->CreateGraphFaces(_GraphFaces);
  }
}
