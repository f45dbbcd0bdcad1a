// Moving side bars between 3D connectors, detaching a connector before it is destroyed, the
// check of a single cutting bar for the older contour computation, the check of a scar-edge
// chain, and the dump.

#include <set>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

void KyrSubd3DConnector::TakeBarsFrom(KyrSubd3DConnector* other) {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubd3DBar* bar = other->_Left3DBar) {
    if (_Left3DBar) KyrSubdBlockThrowInternalError(0x2000d);
    other->ClearLeft3DBar();
    SetLeft3DBar(bar);
  }
  if (KyrSubd3DBar* bar = other->_Right3DBar) {
    if (_Right3DBar) KyrSubdBlockThrowInternalError(0x2000d);
    other->ClearRight3DBar();
    SetRight3DBar(bar);
  }
}

void KyrSubd3DConnector::TransferSameBarTo(KyrSubd3DConnector* other) {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DBar* bar = _Left3DBar;
  if (!bar || bar != _Right3DBar) return;
  if (other->GetSet() != bar->GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
  ClearSideBars();
  other->SetLeft3DBar(bar);
  other->SetRight3DBar(bar);
}

namespace {

// Takes `connector` out of `bar`'s list; a bar that does not list it is a broken link.
void Forget(KyrSubd3DBar* bar, KyrSubd3DConnector* connector) {
  if (bar->RemoveConnector(connector) < 0) KyrSubdBlockThrowInternalError(0x2000c);
}

// Deletes `bar` when no connector is left on it, its opposite first when that one has none
// either.
void DeleteIfBare(KyrSubd3DBar* bar) {
  if (bar->GetConnectors().GetCount() != 0) return;
  KyrSubd3DBar* opposite = bar->GetOppositeBar();
  if (opposite && opposite->GetConnectors().GetCount() == 0) delete opposite;
  delete bar;
}

}  // namespace

void KyrSubd3DConnector::Detach(int& result, int force, int deleteBars) {
  result = 1;
  for (int i = 0; i < _ScarEdges.GetCount() && result == 1; ++i) {
    KyrSubdEdgeCurve* scar = _ScarEdges[i];
    if (!scar) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = scar->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000c);
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    for (int j = 0; j < uses.GetCount(); ++j) {
      KyrSubdEdgeCurve* use = uses[j] ? uses[j]->CastToEdgeCurve() : nullptr;
      if (!use || !use->RetrieveLoop()) continue;
      KyrSubd3DConnector* recorded = use->Return3DConnector();
      if (recorded && recorded != this) {
        result = -1;
        break;
      }
      use->Set3DConnector(nullptr);
    }
  }
  const bool free = result == 1 || force == 1;
  if (free) {
    for (KyrSubd3DConnector* side : {_Left3DConnector, _Right3DConnector})
      if (side && side->_DelayedFather == this) side->_DelayedFather = nullptr;
    KyrSubd3DBar* left = _Left3DBar;
    KyrSubd3DBar* right = _Right3DBar;
    const bool deleting = force == 1 && deleteBars == -1;
    if (left) {
      _Left3DBar = nullptr;
      if (right == left) _Right3DBar = nullptr;
      Forget(left, this);
      if (deleting) DeleteIfBare(left);
    }
    if (right && right != left) {
      _Right3DBar = nullptr;
      Forget(right, this);
      if (deleting) DeleteIfBare(right);
    }
  }
  ClearCutting3DBars();
  // A twin and its father are linked both ways: a twin that forgets its father also leaves the
  // father's list, or the list would keep naming it once it is destroyed.
  if (free && _DelayedTwins) {
    for (int i = _DelayedTwins->GetCount() - 1; i >= 0; --i) {
      KyrSubd3DConnector* twin = (*_DelayedTwins)[i];
      if (twin && twin->_DelayedFather == this) {
        twin->_DelayedFather = nullptr;
        _DelayedTwins->RemoveByIndex(i);
      }
    }
  }
}

int KyrSubd3DConnector::CheckSingleCuttingBar(KyrSubd3DBar*& bar) {
  bar = nullptr;
  if (!GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
  if (_CuttingBars.GetCount() != 1 || _DelayedFather) return 0;
  KyrSubd3DBar* cutting = _CuttingBars[0];
  if (!cutting) KyrSubdBlockThrowInternalError(0x2000d);
  if (cutting->IsFree() != 1 || cutting->HasTwinnedConnector() != -1) return 0;
  if (cutting->GetSet() != GetSet()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DConnectorP& connectors = cutting->GetConnectors();
  for (int i = connectors.GetCount() - 1; i >= 0; --i) {
    KyrSubd3DConnector* connector = connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connector->_CuttingBars.GetCount() != 1 || connector->_DelayedFather) {
      bar = nullptr;
      return 0;
    }
    if (connector->_CuttingBars[0] != cutting) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubd3DBar* left = connector->_Left3DBar;
    KyrSubd3DBar* right = connector->_Right3DBar;
    if (!left || !right || left == right) continue;
    const bool leftLone = left->GetConnectors().GetCount() == 1;
    const bool rightLone = right->GetConnectors().GetCount() == 1;
    if (!leftLone && !rightLone && bar) {
      bar = nullptr;
      return 0;
    }
    if (leftLone || rightLone) bar = cutting;
  }
  return connectors.GetCount();
}

namespace {

// "{bar number}, IS = {skin number}" of a bar.
void WriteBar(KyrOrxOutput& out, const KyrSubd3DBar* bar) {
  const KyrSubdIntersectionSkin* skin = bar->GetSkin();
  out << "{" << bar->GetId() << "}, IS = {" << (skin ? skin->GetNumber() : 0) << "}";
}

// The line of a side bar: `label`, then the bar or "NULL".
void WriteSide(KyrOrxOutput& out, const char* label, const KyrSubd3DBar* bar) {
  out << label;
  if (bar)
    WriteBar(out, bar);
  else
    out << "NULL";
  out << "\n";
}

}  // namespace

void KyrSubd3DConnector::Dump() const {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n";
  out << "  KyrSubd3DConnector : {" << _SerialNumber << "}\n";
  WriteSide(out, "     Left3DBar       = ", _Left3DBar);
  WriteSide(out, "     Right3DBar      = ", _Right3DBar);
  if (_CuttingBars.GetCount() > 0) {
    out << "     IS coupantes : \n";
    for (int i = 0; i < _CuttingBars.GetCount(); ++i) {
      if (!_CuttingBars[i]) KyrSubdBlockThrowInternalError(0x2000d);
      out << "        3DBar[" << i + 1 << "] = ";
      WriteBar(out, _CuttingBars[i]);
      out << "\n";
    }
  }
  out << "     NbScarEdges     = " << _ScarEdges.GetCount() << "\n";
  out << "     Edges du connecteur : \n";
  for (int i = 0; i < _ScarEdges.GetCount(); ++i) {
    KyrSubdEdgeCurve* scar = _ScarEdges[i];
    if (!scar) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrVqEdge* model = scar->GetVqEdge();
    const unsigned tag = model ? static_cast<unsigned>(model->GetPersistentTag()) : 0u;
    out << "        Edge[" << i + 1 << "] : " << static_cast<unsigned long>(tag) << "\n";
  }
  if (_Left3DConnector)
    out << "     Left3DConnector       = {" << _Left3DConnector->_SerialNumber << "}\n";
  if (_Right3DConnector)
    out << "     Right3DConnector      = {" << _Right3DConnector->_SerialNumber << "}\n";
  if (_IsBoundary == KyrSubdBooleanFalse)
    out << "     IsBoundary            = {" << static_cast<int>(_IsBoundary) << "}\n";
  if (_DelayedTwins) {
    out << "     DelayedConnector      =";
    for (int i = 0; i < _DelayedTwins->GetCount(); ++i) {
      if (!(*_DelayedTwins)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      out << " {" << (*_DelayedTwins)[i]->_SerialNumber << "}";
    }
    out << "\n";
  }
  if (_DelayedFather) {
    out << "     DelayedFather       = {" << _DelayedFather->_SerialNumber << "}\n";
    _DelayedFather->Dump();
  }
  out << "\n";
}

int KyrSubd3DConnector::CheckScarEdgeChain() {
  std::vector<KyrVqVertex*> ends;
  for (int i = 0; i < _ScarEdges.GetCount(); ++i) {
    KyrSubdEdgeCurve* scar = _ScarEdges[i];
    if (!scar) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    scar->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
    KyrVqVertex* a = start ? start->GetVqVertex() : nullptr;
    KyrVqVertex* b = end ? end->GetVqVertex() : nullptr;
    if (a && b && a != b) {
      ends.push_back(a);
      ends.push_back(b);
    }
  }
  // Null entries last, the others by decreasing persistent tag; then equal pairs.
  std::stable_sort(ends.begin(), ends.end(), [](const KyrVqVertex* x, const KyrVqVertex* y) {
    if (!x || !y) return x != nullptr && y == nullptr;
    return x->GetPersistentTag() > y->GetPersistentTag();
  });
  if (ends.size() % 2 != 0) return -1;
  for (std::size_t i = 0; i < ends.size(); i += 2)
    if (ends[i] != ends[i + 1]) return -1;
  if (_ScarEdges.GetCount() == 0) return 1;
  KyrVqEdge* model = _ScarEdges[0]->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(0x2000c);
  int met = 0;
  KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
  for (int j = 0; j < uses.GetCount(); ++j) {
    KyrSubdEdgeCurve* use = uses[j] ? uses[j]->CastToEdgeCurve() : nullptr;
    KyrVqLoop* loop = use ? use->RetrieveLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingFace* face = loop->RetrieveFace();
    KyrSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr;
    if (!skin) continue;
    for (int k = 0; k < _CuttingBars.GetCount(); ++k)
      if (_CuttingBars[k] && _CuttingBars[k]->GetSkin() == skin) ++met;
  }
  return met == 1 ? 1 : -1;
}

// A connector without scar edge closes a skin that has no border: such a skin bounds what it
// encloses and always separates. Otherwise the connector closes its single skin on itself when
// that skin's whole border runs along the connector's scar edges, model edge for model edge:
// the caller has seen one and the same bar on both sides, so the volume stays in one piece.
int KyrSubd3DConnector::IsNonSeparating() {
  if (_ScarEdges.GetCount() == 0) return -1;
  std::set<KyrVqEdge*> here;
  for (int i = 0; i < _ScarEdges.GetCount(); ++i) {
    if (!_ScarEdges[i]) KyrSubdBlockThrowInternalError(0x2000d);
    here.insert(_ScarEdges[i]->GetVqEdge());
  }
  if (_CuttingBars.GetCount() != 1 || !_CuttingBars[0]) return -1;
  KyrSubdIntersectionSkin* skin = _CuttingBars[0]->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) return -1;
  std::set<KyrVqEdge*> border;
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    border.insert(scar[i]->GetVqEdge());
  }
  return here == border ? 1 : -1;
}

namespace {

// The continuation of a chain of twinned edge curves at the extremity `at` of `current`: the
// edge curves on the skins `skins`, met at the other uses of the model vertex, that carry twin
// data, stand on another model edge and are not linked to `connector` yet. Answers 0 without
// candidate, 1 with one (in `next`, `far` being its extremity away from the vertex), 2 at a
// branching point (a candidate on a second model edge).
int NextInChain(KyrSubd3DConnector* connector, KyrSubdEdgeCurve* current, KyrSubdBoundingVertex* at,
                KyrSubdArrayIntersectionSkinP& skins, KyrSubdEdgeCurve*& next,
                KyrSubdBoundingVertex*& far) {
  if (!at) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = at->GetClass();
  auto* model = cell ? dynamic_cast<KyrVqVertex*>(cell) : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  next = nullptr;
  far = nullptr;
  KyrSubdArrayMemVertexP& uses = model->GetSubdVertices();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdVertex* use = uses[i];
    if (!use || use == at || !KyrSubdOccurence::IsLive(use)) continue;
    KyrSubdBoundingVertex* bounding = use->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge) continue;
    KyrSubdEdgeCurve* curve = edge->BelongsToIncidentISs(&skins);
    if (!curve || !curve->GetTwinData() || curve->GetVqEdge() == current->GetVqEdge() ||
        curve->Get3DConnector() == connector)
      continue;
    if (!next) {
      next = curve;
      far = curve->GetStart() == bounding ? curve->GetEnd() : curve->GetStart();
    } else if (curve->GetVqEdge() != next->GetVqEdge()) {
      return 2;
    }
  }
  return next ? 1 : 0;
}

}  // namespace

// Forward from the start curve's end vertex, then backward from its start vertex; a chain that
// comes back to the start edge is closed and walked once.
void KyrSubd3DConnector::LinkEdgeCurves(KyrSubdEdgeCurve* start) {
  if (!start) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionSkinP skins;
  start->RetrieveIncidentISs(skins);
  KyrVqEdge* startEdge = start->GetVqEdge();

  KyrSubdEdgeCurve* current = start;
  KyrSubdBoundingVertex* at = start->GetEnd();
  for (;;) {
    current->Link3DConnector(this);
    KyrSubdEdgeCurve* next = nullptr;
    KyrSubdBoundingVertex* far = nullptr;
    if (NextInChain(this, current, at, skins, next, far) != 1) break;
    if (next->GetVqEdge() == startEdge) return;
    current = next;
    at = far;
  }

  current = start;
  at = start->GetStart();
  for (;;) {
    KyrSubdEdgeCurve* next = nullptr;
    KyrSubdBoundingVertex* far = nullptr;
    if (NextInChain(this, current, at, skins, next, far) != 1) return;
    if (next->GetVqEdge() == startEdge) return;
    current = next;
    current->Link3DConnector(this);
    at = far;
  }
}
