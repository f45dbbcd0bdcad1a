/*
 * Wraps an intersection skin and keeps the graph around it: the links to the volumes it bounds,
 * its flat partner on the same operand, its twin on the other operand and its connectors. The
 * constructor settles the position, then links are attached, at most two. A scar edge set on one
 * skin is looked up on its twin and flat partners, and the two sides of a twin pair are then
 * matched through the product of their scar orientations, so both scar edges must be known before
 * such a match. Actions are not held here but written through to the intersection skin. Link lists
 * count from 1, the other arrays from 0.
 */
#include "KyrDisco3DSkin.h"

#include <vector>

#include "KyrDisco3DConnector.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

KyrDisco3DSkin::KyrDisco3DSkin(KyrSubdIntersectionSkin* skin, int operand)
    : _IS(skin), _Operand(operand) {
  if (!skin) KyrSubdBlockThrowInternalError();
  // The order of the two corrections matters. An in skin whose single face lies on another face
  // becomes boundary first, so its container is not asked for. Only a skin still in after that is
  // turned to out when it has no container, which matters later because an inside skin must lead
  // to a containing volume.
  int position = skin->GetPosition();
  // A skin of one face lying on a face of the other operand, or flat against a face of its own,
  // is a boundary skin whatever its classification said.
  if (position != KyrSubdPositionBoundary && skin->GetSharedFaces().GetCount() == 1) {
    KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
    if (face && (face->GetConfusedFace() || face->GetFlattenedFace()))
      position = KyrSubdPositionBoundary;
  }
  if (position == KyrSubdPositionIn && !skin->HasContainer()) position = KyrSubdPositionOut;
  _Position = position;
}

KyrDisco3DSkin::~KyrDisco3DSkin() {
  // The links go first, while the list that holds them still exists; deleting the list alone would
  // leave the link objects behind.
  DeleteAllLinks();
  delete _Links;
  _Links = nullptr;
  delete _Connectors;
  delete _RelatedSkins;
  _Connectors = nullptr;
  _RelatedSkins = nullptr;
  _IS = nullptr;
  _SkinCell = nullptr;
  _InsideVol = _FullVol = nullptr;
  _FlatSkinSameOp = _BdrySkin = nullptr;
  _ScarEdge = nullptr;
}

void KyrDisco3DSkin::SetSkinActionVsOtherOperand(KyrSubdPosition action) {
  // The accepted values form the closed range 8 to 10, so a position such as 3 (boundary) is
  // refused before anything is written to the intersection skin.
  if (action < KyrSubdPositionKeep || action > KyrSubdPositionKeepBoundary) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "ERROR : expecting an ACTION in KyrDisco3DSkin::SetSkinActionVsOtherOperand\n";
    out << "        but received a POSITION : " << PositionName(action) << "\n";
    KyrSubdBlockThrowInternalError();
  }
  _IS->SetPropagPosiVs3DDisco(action);
  _IS->SetAction(action);
}

// ---- Links ---------------------------------------------------------------------------------

KyrDisco3DLinkVolSkin* KyrDisco3DSkin::GetFirstLink() const {
  return _Links && _Links->Size() > 0 ? (*_Links)[1] : nullptr;
}

void KyrDisco3DSkin::GetLinkedVols(KyrDisco3DVol*& first, KyrDisco3DVol*& second) const {
  // Both results are cleared first, so a caller may read them without asking how many links there
  // are. The second is filled from place 2 whatever place 1 holds.
  first = second = nullptr;
  if (!_Links) return;
  if (_Links->Size() >= 1 && (*_Links)[1]) first = (*_Links)[1]->_Vol;
  if (_Links->Size() >= 2 && (*_Links)[2]) second = (*_Links)[2]->_Vol;
}

KyrDisco3DLinkVolSkin* KyrDisco3DSkin::FindLinkByOrientation(int orientation) const {
  if (!_Links) return nullptr;
  // The first match in order of attachment wins. The comparison is exact, so asking for 2 finds
  // only a link that itself stores 2, not a link of either side.
  for (int i = 1; i <= _Links->Size(); ++i)
    if ((*_Links)[i] && (*_Links)[i]->_Orientation == orientation) return (*_Links)[i];
  return nullptr;
}

// The parameter is unsigned: a caller passing -1 for an inner shell searches for 65535, the same
// 16 bits that read back as -1 when cast to int16_t.
KyrDisco3DLinkVolSkin* KyrDisco3DSkin::FindLinkByLocation(uint16_t location) const {
  if (!_Links) return nullptr;
  for (int i = 1; i <= _Links->Size(); ++i)
    if ((*_Links)[i] && (*_Links)[i]->_Location == location) return (*_Links)[i];
  return nullptr;
}

KyrDisco3DLinkVolSkin* KyrDisco3DSkin::FindLinkByVol(const KyrDisco3DVol* volume) const {
  if (!_Links) return nullptr;
  for (int i = 1; i <= _Links->Size(); ++i)
    if ((*_Links)[i] && (*_Links)[i]->_Vol == volume) return (*_Links)[i];
  return nullptr;
}

bool KyrDisco3DSkin::HasLinkWithCell(const KyrDisconnectCell* cell) const {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!_Links) return false;
  for (int i = 1; i <= _Links->Size(); ++i)
    if ((*_Links)[i] && (*_Links)[i]->_DisconnectCell == cell) return true;
  return false;
}

bool KyrDisco3DSkin::HasTwoLinks() const {
  const int count = _Links ? _Links->Size() : 0;
  if (count > 2) KyrSubdBlockThrowInternalError();
  return count == 2;
}

int KyrDisco3DSkin::ReplaceLinkCell(KyrDisconnectCell* oldCell, KyrDisconnectCell* newCell) {
  if (!newCell) KyrOrxnull(__FILE__, __LINE__);
  int changed = 0;
  if (!_Links) return 0;
  // The walk does not stop at the first hit, because both links of a skin may lead to the same
  // cell; the answer can then be 2. A null `oldCell` matches the links that have no cell yet.
  for (int i = 1; i <= _Links->Size(); ++i) {
    KyrDisco3DLinkVolSkin* link = (*_Links)[i];
    if (link && link->_DisconnectCell == oldCell) {
      link->_DisconnectCell = newCell;
      ++changed;
    }
  }
  return changed;
}

void KyrDisco3DSkin::DeleteAllLinks() {
  KyrDisco3DLinkVolSkin::DeleteLinks(_Links);
}

void KyrDisco3DSkin::AttachLink(KyrDisco3DLinkVolSkin* link) {
  if (!_Links) _Links = new KyrListPtrDisco3DLinkVolSkin(4);
  // The limit is tested before the append, so a refused third link leaves the two existing ones as
  // they were.
  if (_Links->Size() >= 2) KyrSubdBlockThrowInternalError();
  _Links->Append(link);
}

void KyrDisco3DSkin::DetachLink(KyrDisco3DLinkVolSkin* link) {
  if (!_Links) KyrSubdBlockThrowInternalError();
  _Links->RemoveValue(link);
}

namespace {
// The product of two scar orientations, 2 when either is not 1 or -1.
int ScarProduct(int a, int b) {
  // The value 2 can serve as the failure mark because the product of two valid orientations is 1
  // or -1. An orientation of 0, the state without a scar edge, ends up here.
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) return 2;
  return a * b;
}
}  // namespace

KyrDisco3DLinkVolSkin* KyrDisco3DSkin::GetLinkOfOtherSide(int orientation) const {
  if (!_BdrySkin) return nullptr;
  if (!_ScarEdge || !_BdrySkin->_ScarEdge) KyrSubdBlockThrowInternalError();
  const int product = ScarProduct(_ScarOrientation, _BdrySkin->_ScarOrientation);
  if (product == 2) KyrSubdBlockThrowInternalError();
  // Orientation 2 stands for no single side and passes through unchanged. Otherwise the product
  // carries the side across the scar: with scar orientations 1 and -1 the product is -1, so the
  // side 1 of this skin corresponds to the twin's link of orientation -1.
  const int wanted = orientation == 2 ? 2 : product * orientation;
  return _BdrySkin->FindLinkByOrientation(wanted);
}

int KyrDisco3DSkin::GetOrientationVsTwin() const {
  if (!_IS || !_BdrySkin || !_ScarEdge || !_BdrySkin->_ScarEdge) KyrSubdBlockThrowInternalError();
  const int product = ScarProduct(_ScarOrientation, _BdrySkin->_ScarOrientation);
  if (product == 2) KyrSubdBlockThrowInternalError();
  return product;
}

// ---- Scar edge -----------------------------------------------------------------------------

KyrVqEdge* KyrDisco3DSkin::SetScarEdge(KyrVqEdge* edge, int orientation) {
  if (!edge) KyrOrxnull(__FILE__, __LINE__);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  // The first edge wins: once one is set, a later call changes nothing and gets the earlier edge
  // back. The orientation is still checked in that case.
  if (!_ScarEdge && edge) {
    _ScarEdge = edge;
    _ScarOrientation = orientation;
    // The lookup does not pass the edge on by itself, so each neighbour is named here. It also
    // replaces a scar edge the neighbour already had, which keeps the whole group on one edge.
    // Each neighbour must have the edge in its own scar, else the lookup raises the internal
    // error.
    if (_BdrySkin) {
      _BdrySkin->LookUpScarEdge(edge);
      if (_BdrySkin->_FlatSkinSameOp) _BdrySkin->_FlatSkinSameOp->LookUpScarEdge(edge);
    }
    if (_FlatSkinSameOp) _FlatSkinSameOp->LookUpScarEdge(edge);
  }
  return _ScarEdge;
}

void KyrDisco3DSkin::LookUpScarEdge(KyrVqEdge* edge) {
  // Cleared before the search, so a failed lookup leaves the skin without a scar edge rather than
  // with a stale one.
  _ScarEdge = nullptr;
  _ScarOrientation = 0;
  if (!_IS) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeCurveP& scar = _IS->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* bounding = scar[i];
    if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
    if (bounding->GetVqEdge() != edge) continue;
    const int orientation = bounding->RetrieveOriClassVsIS();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    _ScarEdge = edge;
    _ScarOrientation = orientation;
    return;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrDisco3DSkin::SetScarEdgeFromBoundingEdge(KyrSubdBoundingEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  // Unlike SetScarEdge, this replaces an edge already set and does not inform the twin or the flat
  // skins. The orientation is checked before either field changes.
  const int orientation = edge->RetrieveOriClassVsIS();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  _ScarEdge = edge->GetVqEdge();
  _ScarOrientation = orientation;
}

bool KyrDisco3DSkin::HasBoundaryEdgeCurves() const {
  if (!_IS) return false;
  KyrSubdArrayEdgeP edges;
  _IS->CollectBoundaryEdgeCurves(edges);
  return edges.GetCount() > 0;
}

KyrSubdPosition KyrDisco3DSkin::GetAction() const {
  if (!_IS) KyrSubdBlockThrowInternalError();
  return _IS->GetAction();
}

void KyrDisco3DSkin::SetIntersectionSkinSelection(KyrSubdBoolean value) {
  if (!_IS) KyrSubdBlockThrowInternalError();
  _IS->SetToggleValue(value);
}

void KyrDisco3DSkin::ResetConnectorMarks() {
  if (!_Connectors) return;
  for (int i = 0; i < _Connectors->GetCount(); ++i) {
    KyrDisco3DConnector* connector = (*_Connectors)[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    connector->_Visited = false;
  }
}

void KyrDisco3DSkin::AddConnector(KyrDisco3DConnector* connector) {
  if (!connector) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!_Connectors) _Connectors = new KyrSubdArrayDisco3DConnectorP(2);
  _Connectors->FindOrAdd(connector);
}

void KyrDisco3DSkin::AddRelatedSkin(KyrDisco3DSkin* skin) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!_RelatedSkins) _RelatedSkins = new KyrSubdArrayDisco3DSkinP(2);
  _RelatedSkins->FindOrAdd(skin);
}

void KyrDisco3DSkin::MakeFullSkin(KyrDisco3DVol* volume, int touched) {
  // The flags are written before the test for links, so they stay set if that test raises. An
  // existing but empty link list is accepted.
  if (touched == 1)
    _FullTouched = 1;
  else if (touched == -1)
    _FullUntouched = 1;
  else
    KyrSubdBlockThrowInternalError();
  _MatterBothSides = 1;
  if (_Links && _Links->Size() > 0) KyrSubdBlockThrowInternalError();
  // A null volume is allowed: the skin is still marked full but is registered with no volume.
  _FullVol = volume;
  if (volume) volume->AddFullSkin(this);
}

void KyrDisco3DSkin::DissolveGroup() {
  // The group is gathered completely before any pointer is cleared, since clearing during the walk
  // would cut the paths to members not yet reached. The loop runs by index because the vector
  // grows under it.
  std::vector<KyrDisco3DSkin*> group{this};
  for (std::size_t i = 0; i < group.size(); ++i) {
    KyrDisco3DSkin* skin = group[i];
    for (KyrDisco3DSkin* next : {skin->_FlatSkinSameOp, skin->_BdrySkin}) {
      if (!next) continue;
      // Partners point at each other, so without this test the walk would never end. Starting from
      // s with flat skin f and twin t, whose flat skin is g, the group becomes s, f, t, g.
      bool met = false;
      for (KyrDisco3DSkin* seen : group) met = met || seen == next;
      if (!met) group.push_back(next);
    }
  }
  for (KyrDisco3DSkin* skin : group) {
    skin->_FlatSkinSameOp = nullptr;
    skin->_BdrySkin = nullptr;
    skin->_ScarEdge = nullptr;
    skin->_ScarOrientation = 0;
  }
}

// ---- Dumps ---------------------------------------------------------------------------------

const char* KyrDisco3DSkin::ShortPositionName(int position) {
  switch (position) {
    case -1: return "out";
    case 1: return "in";
    case 3: return "boundary";
    case 5: return "err";
    default: return "?";
  }
}

const char* KyrDisco3DSkin::PositionName(int position) {
  switch (position) {
    case -1: return "KyrSubdPositionOut";
    case 1: return "KyrSubdPositionIn";
    case 2: return "KyrSubdPositionUnknown";
    case 3: return "KyrSubdPositionBoundary";
    case 4: return "KyrSubdPositionUnset";
    case 5: return "KyrSubdPositionError";
    case 6: return "KyrSubdPositionIncompatible";
    case 7: return "KyrSubdPositionGeomBoundary";
    case 8: return "KyrSubdPositionKeep";
    case 9: return "KyrSubdPositionRemove";
    case 10: return "KyrSubdPositionKeepBoundary";
    default: return "???";
  }
}

const char* KyrDisco3DSkin::BoundarySuffix() const {
  // The flags start at -1, hence the tests against 1. The first match decides the suffix. A skin
  // that is both a shell and next to a touched volume fits neither of the last two cases and gets
  // the question marks.
  if (_FullTouched == 1) return "_full";
  if (_VolOuter == 1) return "_volOuter";
  if ((_TouchedVol == 1 || _UntouchedVol == 1) && _Shell != 1) return "_volInner";
  if (_Shell == 1 && _TouchedVol != 1 && _UntouchedVol != 1) return "_surf";
  return "_????";
}

void KyrDisco3DSkin::ShortDump(KyrOrxOutput& out) const {
  out << "IS_" << (_IS ? _IS->GetNumber() : 0);
}

void KyrDisco3DSkin::Dump(KyrOrxOutput& out) const {
  ShortDump(out);
  // The intersection skin's own position is printed only where it differs from the one held here,
  // for example "IS_7(in) [ op_1 ; boundary_volOuter ;" for an in skin that the constructor made
  // boundary.
  if (_IS && _Position != _IS->GetPosition())
    out << "(" << ShortPositionName(_IS->GetPosition()) << ")";
  out << " [" << " op_" << _Operand << " ;" << " " << ShortPositionName(_Position);
  if (_Position == KyrSubdPositionBoundary) out << BoundarySuffix();
  out << " ;";
  if (_FullTouched == 1) out << " fullTouched";
  if (_FullUntouched == 1) out << " fullUntouched";
  if (_TouchedVol == 1) out << " touchedVol";
  if (_UntouchedVol == 1) out << " untouchedVol";
  if (_Shell == 1) out << " shell";
  if (_Shared == 1) out << "(shared)";
  if (_Position == KyrSubdPositionBoundary) {
    out << " ; bdryIS : IS_";
    if (_BdrySkin && _BdrySkin->_IS)
      out << _BdrySkin->_IS->GetNumber();
    else
      out << "unidentified";
  }
  if (_FlatSkinSameOp) {
    out << " ; flatSkinSameOp : IS_";
    if (_FlatSkinSameOp->_IS)
      out << _FlatSkinSameOp->_IS->GetNumber();
    else
      out << "unidentified";
  }
  out << " ]" << " - Links : ";
  if (_Links)
    for (int i = 1; i <= _Links->Size(); ++i) {
      out << " { ";
      if ((*_Links)[i]) (*_Links)[i]->Dump(out);
      out << " } ";
    }
}
