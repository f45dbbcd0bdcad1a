#include "KyrDisco3DConnector.h"

#include <atomic>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DSkin.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

namespace {
std::atomic<int> connectorCounter{0};
}  // namespace

void KyrDisco3DConnector::ResetConnectorNumbers() { connectorCounter = 0; }

KyrDisco3DConnector::KyrDisco3DConnector(int type) : _Number(++connectorCounter), _Type(type) {
  if (type == kRegular)
    _Closed = 0;
  else if (type == kFreeEdge || type == kClosedSkin)
    _Closed = -1;
  else
    KyrSubdBlockThrowInternalError();
}

KyrDisco3DConnector::~KyrDisco3DConnector() {
  _Scar.Reset();
  KyrDisco3DDeleteAssocList(_Skins);
  delete _EndVertices;
  _EndVertices = nullptr;
}

void KyrDisco3DConnector::AddSkin(KyrDisco3DSkin* skin, int orientation) {
  if (!skin) KyrOrxnull(__FILE__, __LINE__);
  if (_Type == kFreeEdge) {
    if (_Skins && _Skins->Size() > 0) return;
    if (!_Skins) _Skins = new KyrListPtrDisco3DAssocSkinBoolori(4);
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, 1));
  } else if (_Type == kClosedSkin) {
    if (orientation != 0) KyrSubdBlockThrowInternalError();
    if (!_Skins) _Skins = new KyrListPtrDisco3DAssocSkinBoolori(4);
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, 1));
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, -1));
  } else {
    if (orientation == 0) KyrSubdBlockThrowInternalError();
    if (!_Skins) _Skins = new KyrListPtrDisco3DAssocSkinBoolori(4);
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, orientation));
  }
  if (_Sorted) _Skins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
}

int KyrDisco3DConnector::GetNbSkinRefs() const { return _Skins ? _Skins->Size() : 0; }

bool KyrDisco3DConnector::ScarContains(const KyrVqEdge* edge) const {
  for (int i = 0; i < _Scar.GetCount(); ++i)
    if (_Scar[i] == edge) return true;
  return false;
}

int KyrDisco3DConnector::IsSameAs(const KyrDisco3DConnector* other) const {
  if (!other || _Type != kRegular || other->_Type != kRegular) return -1;
  if (GetNbSkinRefs() != other->GetNbSkinRefs()) return -1;
  if (!_Skins || !other->_Skins) return 1;
  const KyrListPtrDisco3DAssocSkinBoolori& a = *_Skins;
  const KyrListPtrDisco3DAssocSkinBoolori& b = *other->_Skins;
  // Skips the run of references to `skin` from `pos` on; every one must be 1 or -1.
  auto skipRun = [](const KyrListPtrDisco3DAssocSkinBoolori& list, int pos,
                    const KyrDisco3DSkin* skin) {
    while (pos <= list.Size() && list[pos]->_Skin == skin) {
      if (list[pos]->_Orientation != 1 && list[pos]->_Orientation != -1)
        KyrSubdBlockThrowInternalError();
      ++pos;
    }
    return pos;
  };
  int i = 1, j = 1;
  while (i <= a.Size()) {
    const KyrDisco3DSkin* skin = a[i]->_Skin;
    const int endA = skipRun(a, i, skin);
    const int endB = skipRun(b, j, skin);
    if (endA != endB) return -1;
    i = endA;
    j = endB;
  }
  return 1;
}

void KyrDisco3DConnector::ComputeScarEndVertices() {
  if (_Type != kRegular) return;
  if (_Scar.GetCount() == 0 && GetNbSkinRefs() >= 2) KyrSubdBlockThrowInternalError();
  if (!_EndVertices)
    _EndVertices = new KyrSubdArrayDisco3DEndVertexP();
  else
    _EndVertices->Reset();
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrVqEdge* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    for (KyrVqVertex* vertex : ends) {
      if (_EndVertices->Find(vertex) >= 0)
        _EndVertices->Remove(vertex);
      else
        _EndVertices->Add(vertex);
    }
  }
}

KyrDisco3DConnector* KyrDisco3DConnector::CloneWithoutSkins() const {
  auto* clone = new KyrDisco3DConnector(_Type);
  try {
    clone->_Closed = _Closed;
    for (int i = 0; i < _Scar.GetCount(); ++i) {
      if (!_Scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
      clone->_Scar.Add(_Scar[i]);
    }
    if (_EndVertices) {
      clone->_EndVertices = new KyrSubdArrayDisco3DEndVertexP();
      for (int i = 0; i < _EndVertices->GetCount(); ++i) {
        if (!(*_EndVertices)[i]) KyrSubdBlockThrowInternalError(0x2000d);
        clone->_EndVertices->Add((*_EndVertices)[i]);
      }
    }
  } catch (...) {
    delete clone;
    throw;
  }
  return clone;
}

bool KyrDisco3DConnector::HasMoreThanThreeSheets() const {
  if (!_Skins) return false;
  int count = _Skins->Size();
  if (count > 3) return true;
  for (int i = 1; i <= _Skins->Size(); ++i) {
    const KyrDisco3DSkin* skin = (*_Skins)[i]->_Skin;
    if (skin && skin->_FlatSkinSameOp && ++count > 3) return true;
  }
  return false;
}

bool KyrDisco3DConnector::HasRepeatedSkin() const {
  if (!_Skins) return false;
  const KyrListPtrDisco3DAssocSkinBoolori& list = *_Skins;
  if (_Sorted) {
    for (int i = 2; i <= list.Size(); ++i)
      if (list[i]->_Skin == list[i - 1]->_Skin) return true;
    return false;
  }
  for (int i = 2; i <= list.Size(); ++i)
    for (int j = 1; j < i; ++j)
      if (list[i]->_Skin == list[j]->_Skin) return true;
  return false;
}

bool KyrDisco3DConnector::IsSkinRepeated(const KyrDisco3DSkin* skin) const {
  if (!_Skins) return false;
  const KyrListPtrDisco3DAssocSkinBoolori& list = *_Skins;
  int count = 0;
  if (_Sorted) {
    const int wanted = KyrDisco3DAssocSkinBoolori::SerialOf(skin);
    for (int i = 1; i <= list.Size(); ++i) {
      if (!list[i]->_Skin) KyrSubdBlockThrowInternalError();
      if (list[i]->_Skin == skin) {
        ++count;
        continue;
      }
      if (count > 0) break;  // the run of the skin ended
      if (KyrDisco3DAssocSkinBoolori::SerialOf(list[i]->_Skin) > wanted) return false;
    }
    return count >= 2;
  }
  for (int i = 1; i <= list.Size(); ++i) {
    if (!list[i]->_Skin) KyrSubdBlockThrowInternalError();
    if (list[i]->_Skin == skin) ++count;
  }
  return count >= 2;
}

void KyrDisco3DConnector::Dump(KyrOrxOutput& out) const {
  out << "* Scar (VqEdges) : [ ";
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    if (!_Scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    out << " E_" << _Scar[i]->GetTag() << " ";
  }
  if (_Scar.GetCount() == 0)
    out << (_Type == kFreeEdge ? "Free Edge" : _Type == kClosedSkin ? "Closed Skin" : "ERR_INVALID_CONNECTOR");
  if (_Type == kRegular)
    out << (_Closed == 1 ? " (regular & closed)"
            : _Closed == -1 ? " (regular & open)"
                            : " - WARN Flag_Closed_Unknown");
  out << "\n" << "* Skins : ";
  if (!_Skins) {
    out << "[ NULL_List ]";
  } else {
    out << "[ ";
    for (int i = 1; i <= _Skins->Size(); ++i) {
      if (i > 1) out << " ; ";
      (*_Skins)[i]->Dump(out);
    }
    out << " ]";
  }
  out << "\n";
}

bool KyrDisco3DConnector::HasInconsistentPositions(KyrDisco3DConnector* connector) {
  if (!connector || connector->GetNbSkinRefs() < 4) return false;
  if (!connector->_Sorted) KyrSubdBlockThrowInternalError();
  KyrSubdArrayDisco3DVolP volumes[2];
  int counters[2] = {0, 0};
  const KyrListPtrDisco3DAssocSkinBoolori& list = *connector->_Skins;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrDisco3DSkin* s = list[i]->_Skin;
    KyrDisco3DSkin* t = i < list.Size() ? list[i + 1]->_Skin : nullptr;
    if (!s || s == t || !s->GetFirstLink()) continue;
    if (s->_Operand != 1 && s->_Operand != 2) KyrSubdBlockThrowInternalError();
    if (s->_Position != 1 && s->_Position != -1) continue;
    const int side = s->_Operand - 1;
    ++counters[side];
    // The skin's first volume field: the volume of the other operand that holds it.
    volumes[side].FindOrAdd(s->_InsideVol);
  }
  return counters[0] >= 2 && counters[1] >= 2 &&
         volumes[0].GetCount() != volumes[1].GetCount();
}

void KyrDisco3DConnector::CheckConnectorPositions(KyrSubdArrayDisco3DConnectorP& connectors,
                                                  const KyrSoftwareConfiguration*) {
  for (int i = 0; i < connectors.GetCount(); ++i) {
    KyrDisco3DConnector* connector = connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (!HasInconsistentPositions(connector)) continue;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "\n" << "Some skins of " << "Conn_" << connector->_Number
        << " have inconsistent positionning." << "\n";
    connector->Dump(out);
    out << "\n" << "Aborting." << "\n" << "\n";
    KyrSubdBlockThrowInternalError();
  }
}

void KyrDisco3DConnector::RemoveSkinFromConnectors(KyrDisco3DSkin* kept, KyrDisco3DSkin* removed,
                                                   KyrSubdArrayDisco3DConnectorP& connectors) {
  for (int i = 0; i < connectors.GetCount(); ++i) {
    KyrDisco3DConnector* connector = connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (!connector->_Skins) continue;
    KyrListPtrDisco3DAssocSkinBoolori& list = *connector->_Skins;
    int keptAt = 0, removedAt = 0;
    for (int k = 1; k <= list.Size(); ++k) {
      if (list[k]->_Skin == kept) {
        if (keptAt) KyrSubdBlockThrowInternalError();
        keptAt = k;
      } else if (list[k]->_Skin == removed) {
        if (removedAt) KyrSubdBlockThrowInternalError();
        removedAt = k;
      }
    }
    if (!keptAt || !removedAt) KyrSubdBlockThrowInternalError();
    const int before = list.Size();
    KyrDisco3DAssocSkinBoolori* reference = list[removedAt];
    list.RemovePosition(removedAt);
    delete reference;
    if (before < 3) connector->_Type = kFreeEdge;
  }
}

void KyrDisco3DConnector::CreateConnectors(KyrSubdArrayDisco3DSkinP&, KyrSubdArrayDisco3DConnectorP& out,
                                           bool, const KyrSoftwareConfiguration* configuration) {
  if (!configuration) KyrSubdBlockThrowInternalError();
  out.Reset();
  // The table of scar edges is filled by the skin-edge collection of the skin utilities.
  KYR_NOT_YET_BUILT("KyrDisco3DConnector::CreateConnectors");
}

void KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins(KyrDisco3DConnector*, KyrDisco3DSkin*,
                                                               KyrDisco3DSkin*, KyrDisco3DVol*,
                                                               KyrDisco3DVol*,
                                                               KyrSubdArrayDisco3DConnectorP&) {
  KYR_NOT_YET_BUILT("KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins");
}

void KyrDisco3DConnector::SplitConnectorsAtMissedFlattenedSkins(KyrDisco3DSkin*, KyrDisco3DSkin*,
                                                                KyrDisco3DVol*, KyrDisco3DVol*,
                                                                KyrSubdArrayDisco3DConnectorP&,
                                                                KyrSubdArrayDisco3DConnectorP&) {
  KYR_NOT_YET_BUILT("KyrDisco3DConnector::SplitConnectorsAtMissedFlattenedSkins");
}
