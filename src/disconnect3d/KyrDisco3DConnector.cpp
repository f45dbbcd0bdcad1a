/*
 * Records where skins meet, as connectors that hold a scar of edges and a list of oriented skin
 * references, and edits those connectors later. CreateConnectors has the references grouped by
 * edge, builds one regular connector per edge, merges equal ones on request, then works out
 * closure and links the skins to each other and to their connectors. Skins delivered in the two
 * other groups get a connector of their own without a scar. The remaining static methods check,
 * shrink or split existing connectors and throw the internal error when a reference they need is
 * absent or doubled. Skin lists are indexed from 1, while the scar, vertex and connector arrays
 * are indexed from 0.
 */
#include "KyrDisco3DConnector.h"

#include <atomic>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "HashTableAssocList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

namespace {
// Incremented before use, so the first connector after a reset gets number 1. Clones and
// connectors discarded by a merge consume numbers too, which leaves gaps in the numbering of a
// run.
std::atomic<int> connectorCounter{0};
}  // namespace

void KyrDisco3DConnector::ResetConnectorNumbers() { connectorCounter = 0; }

KyrDisco3DConnector::KyrDisco3DConnector(int type) : _Number(++connectorCounter), _Type(type) {
  // For a regular connector 0 means that the closure is not known yet; CreateConnectors replaces
  // it by 1 (closed) or -1 (open) once the whole scar is gathered.
  if (type == kRegular)
    _Closed = 0;
  else if (type == kFreeEdge || type == kClosedSkin)
    _Closed = -1;
  else
    KyrSubdBlockThrowInternalError();
}

// The list and the vertex array belong to this connector alone. Copying is deleted in the class so
// that two connectors cannot free the same ones, and CloneWithoutSkins builds a new vertex array
// for the same reason.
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
    // The one call yields both sides of the skin, so there is no single orientation to pass; 0 is
    // required as the mark of that.
    if (orientation != 0) KyrSubdBlockThrowInternalError();
    if (!_Skins) _Skins = new KyrListPtrDisco3DAssocSkinBoolori(4);
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, 1));
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, -1));
  } else {
    if (orientation == 0) KyrSubdBlockThrowInternalError();
    if (!_Skins) _Skins = new KyrListPtrDisco3DAssocSkinBoolori(4);
    _Skins->Append(new KyrDisco3DAssocSkinBoolori(skin, orientation));
  }
  // Once _Sorted is set, each addition must restore the order: HasRepeatedSkin, IsSkinRepeated and
  // HasInconsistentPositions then rely on references to one skin being neighbours.
  if (_Sorted) _Skins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
}

int KyrDisco3DConnector::GetNbSkinRefs() const { return _Skins ? _Skins->Size() : 0; }

bool KyrDisco3DConnector::ScarContains(const KyrVqEdge* edge) const {
  for (int i = 0; i < _Scar.GetCount(); ++i)
    if (_Scar[i] == edge) return true;
  return false;
}

// Walks both lists in step, one run of equal skins at a time, and stops at the first run whose end
// differs. Both lists must already be in the same sorted order, which CreateConnectors ensures
// before calling. With skins S, S, T against S, T, T, the run of S ends at 3 in the first list and
// at 2 in the second, so the result is -1.
int KyrDisco3DConnector::IsSameAs(const KyrDisco3DConnector* other) const {
  if (!other || _Type != kRegular || other->_Type != kRegular) return -1;
  if (GetNbSkinRefs() != other->GetNbSkinRefs()) return -1;
  // The sizes are equal at this point, so one absent list means that neither connector has a
  // reference, and they count as the same.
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
    // The sizes match and both walks started at 1, so equal ends for each run keep i and j equal
    // and the two lists finish together.
    if (endA != endB) return -1;
    i = endA;
    j = endB;
  }
  return 1;
}

// Each vertex is toggled: added when first met, removed when met again, so what remains are the
// ends of the chain. Edges v0-v1 and v1-v2 leave v0 and v2; adding v2-v0 leaves nothing, which
// CreateConnectors reads as closed. An edge that starts and ends at one vertex cancels itself.
void KyrDisco3DConnector::ComputeScarEndVertices() {
  if (_Type != kRegular) return;
  // Two or more references on a regular connector need at least one edge to meet along; with
  // fewer, an empty scar is accepted and gives an empty vertex array.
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

// The clone shares the edge and vertex pointers but has its own arrays and a serial number of its
// own. _Skins stays null and _Sorted false, whatever the source holds, so the caller must fill the
// list.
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

// Counts one sheet per reference and one more for each reference whose skin has _FlatSkinSameOp
// set. Three references with one such skin make 4, hence true; two references need both skins to
// have it.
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
    // In a sorted list a repeated skin sits next to itself, so comparing neighbours is enough; the
    // unsorted case below has to compare all pairs.
    for (int i = 2; i <= list.Size(); ++i)
      if (list[i]->_Skin == list[i - 1]->_Skin) return true;
    return false;
  }
  for (int i = 2; i <= list.Size(); ++i)
    for (int j = 1; j < i; ++j)
      if (list[i]->_Skin == list[j]->_Skin) return true;
  return false;
}

// True from two references to the skin on. A null skin inside the list is the internal error, but
// in a sorted list only the entries up to the stopping point are looked at.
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
      // The order follows the serial of the skins, so once a larger serial appears before the
      // wanted skin was found, it cannot follow any more.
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
  // An empty scar is normal for the two types without one; a regular connector in that state is
  // printed as ERR_INVALID_CONNECTOR.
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

// Compares, for the two operands, how many different _InsideVol values their positioned skins
// have. It answers true only when each operand has at least two such skins and the numbers differ.
// If operand 1 brings two skins both in V1, and operand 2 brings two skins in V2 and V3, the
// counts are 1 and 2 and the result is true.
bool KyrDisco3DConnector::HasInconsistentPositions(KyrDisco3DConnector* connector) {
  if (!connector || connector->GetNbSkinRefs() < 4) return false;
  // Sorting is a precondition from four references on: the test against the next entry below finds
  // repeated skins only when they are neighbours.
  if (!connector->_Sorted) KyrSubdBlockThrowInternalError();
  KyrSubdArrayDisco3DVolP volumes[2];
  int counters[2] = {0, 0};
  const KyrListPtrDisco3DAssocSkinBoolori& list = *connector->_Skins;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrDisco3DSkin* s = list[i]->_Skin;
    KyrDisco3DSkin* t = i < list.Size() ? list[i + 1]->_Skin : nullptr;
    // Skipping an entry equal to its successor leaves the last one of each run, so a skin
    // referenced twice is counted once.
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

// Stops at the first connector found inconsistent: it is dumped to the output and then the
// internal error is thrown, so a normal return means that none was.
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

// Each connector that has a list must reference both skins exactly once; a missing or doubled one
// is the internal error. The check comes before the removal, so the connector that fails it is
// left as it was.
void KyrDisco3DConnector::RemoveSkinFromConnectors(KyrDisco3DSkin* kept, KyrDisco3DSkin* removed,
                                                   KyrSubdArrayDisco3DConnectorP& connectors) {
  for (int i = 0; i < connectors.GetCount(); ++i) {
    KyrDisco3DConnector* connector = connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (!connector->_Skins) continue;
    KyrListPtrDisco3DAssocSkinBoolori& list = *connector->_Skins;
    // Positions start at 1, so 0 can stand for "not found yet".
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
    // The pointer is fetched before the removal, because afterwards the position no longer
    // designates this reference and it could not be deleted.
    KyrDisco3DAssocSkinBoolori* reference = list[removedAt];
    list.RemovePosition(removedAt);
    delete reference;
    // The size was taken before the removal: 2 leaves one reference and the connector becomes a
    // free edge, while 3 leaves two and it stays regular.
    if (before < 3) connector->_Type = kFreeEdge;
  }
}

namespace {

KyrDisco3DConnector* KeptAt(KyrSubdArrayDisco3DConnectorP& connectors, int i) {
  KyrDisco3DConnector* connector = connectors[i];
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  return connector;
}

// Whether the switch `name` acts at the configuration's level: its forced level when one is
// set, else never (32000).
bool SwitchActs(const char* name, const KyrSoftwareConfiguration* configuration) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  const int threshold = forced == -2 ? 32000 : forced;
  // With a forced level of 10, a configuration at 9 leaves the switch off and one at 10 turns it
  // on.
  return configuration->GetOrxLevel(name) >= threshold;
}

}  // namespace

// Empties the output, then fills it in a fixed order: regular connectors, closed skins, free
// edges. The skins are modified too, as they receive their connectors, related skins and
// self-contact mark.
void KyrDisco3DConnector::CreateConnectors(KyrSubdArrayDisco3DSkinP& skins, KyrSubdArrayDisco3DConnectorP& out,
                                           bool merge, const KyrSoftwareConfiguration* configuration) {
  if (!configuration) KyrSubdBlockThrowInternalError();
  HashTableAssocList table(2);
  out.Reset();
  KyrSubdArrayDisco3DConnectorP kept;
  // Deletes the references held by the table. AddSkin makes new reference objects for the
  // connectors, so nothing they use is freed here. Lists are emptied from the end so that the
  // remaining positions do not shift.
  auto cleanTable = [&table] {
    for (int k = table.Size() - 1; k >= 0; --k) {
      KyrListPtrOrxVoid* list = table.LocateAssoc(table.Get(k));
      for (int i = list ? list->Size() : 0; i >= 1; --i) {
        delete static_cast<KyrDisco3DAssocSkinBoolori*>((*list)[i]);
        list->RemovePosition(i);
      }
    }
    table.RemoveAll();
  };
  try {
    for (int i = 0; i < skins.GetCount(); ++i)
      if (!skins[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayDisco3DSkinP closed, withCurves;
    KyrDisco3DUtilities::BuildScarAssociations(skins, table, closed, withCurves, configuration);

    // One regular connector per scar edge, merged with an equal one kept before when asked.
    for (int k = 0; k < table.Size(); ++k) {
      auto* edge = static_cast<KyrVqEdge*>(table.Get(k));
      KyrListPtrOrxVoid* list = table.LocateAssoc(edge);
      if (!list || list->Size() == 0) continue;
      auto* connector = new KyrDisco3DConnector(kRegular);
      try {
        for (int i = 1; i <= list->Size(); ++i) {
          auto* reference = static_cast<KyrDisco3DAssocSkinBoolori*>((*list)[i]);
          connector->AddSkin(reference->_Skin, reference->_Orientation);
        }
        KyrDisco3DConnector* same = nullptr;
        // IsSameAs compares runs, so the list must be sorted before it is compared. Without
        // merging, each edge keeps its own connector and the list stays in table order.
        if (merge) {
          connector->_Sorted = true;
          if (connector->_Skins) connector->_Skins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
          for (int c = 0; c < kept.GetCount() && !same; ++c)
            if (connector->IsSameAs(KeptAt(kept, c)) == 1) same = kept[c];
        }
        if (same) {
          // Equal skins along another edge extend the scar already kept: edges e1 and e2 both
          // bounding skins A and B give one connector with the scar e1, e2.
          same->_Scar.FindOrAdd(edge);
          same->_Closed = 0;
          delete connector;
        } else {
          connector->_Scar.Add(edge);
          connector->_Closed = 0;
          kept.Add(connector);
        }
      } catch (...) {
        // A connector already in the kept array is deleted by the outer handler; deleting it here
        // as well would free it twice.
        if (kept.Find(connector) < 0) delete connector;
        throw;
      }
    }

    // Closure has to wait for the end of the merging, since an open scar can be closed by a later
    // edge: v0-v1 alone is open, and v1-v0 added to it closes it.
    for (int c = 0; c < kept.GetCount(); ++c) {
      KyrDisco3DConnector* connector = KeptAt(kept, c);
      connector->ComputeScarEndVertices();
      if (!connector->_EndVertices) KyrSubdBlockThrowInternalError();
      connector->_Closed = connector->_EndVertices->GetCount() == 0 ? 1 : -1;
      const int n = connector->GetNbSkinRefs();
      for (int i = 1; i <= n; ++i) {
        KyrDisco3DSkin* skin = (*connector->_Skins)[i]->_Skin;
        for (int j = i + 1; j <= n; ++j) {
          KyrDisco3DSkin* other = (*connector->_Skins)[j]->_Skin;
          // The same skin at two places of one connector means that it meets itself; two different
          // skins are made related in both directions. Starting j after i visits each pair once.
          if (other == skin) {
            skin->_SelfContact = 1;
          } else {
            skin->AddRelatedSkin(other);
            other->AddRelatedSkin(skin);
          }
        }
        skin->AddConnector(connector);
      }
      out.Add(connector);
    }
    // The output now holds these connectors, and emptying the array keeps the handler below from
    // deleting them if a later step throws.
    kept.Reset();

    auto single = [&](KyrSubdArrayDisco3DSkinP& from, int type, int orientation) {
      for (int i = 0; i < from.GetCount(); ++i) {
        KyrDisco3DSkin* skin = from[i];
        if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
        auto* connector = new KyrDisco3DConnector(type);
        out.Add(connector);
        connector->AddSkin(skin, orientation);
        skin->AddConnector(connector);
      }
    };
    // The orientation 0 is what AddSkin demands for a closed skin. For a free edge the value
    // passed is not used, as AddSkin stores 1.
    single(closed, kClosedSkin, 0);
    single(withCurves, kFreeEdge, 1);

    // This check needs sorted lists for connectors of four or more references, so turning the
    // switch on goes together with asking for the merge.
    if (SwitchActs("Disco3D_DetectVolumicWrongPosInConnectorCreation", configuration))
      CheckConnectorPositions(out, configuration);
  } catch (...) {
    for (int c = 0; c < kept.GetCount(); ++c) delete kept[c];
    cleanTable();
    throw;
  }
  cleanTable();
}

// Separates the pair A, B into two connectors along the same scar, each with one related skin of
// the opposite orientation. From A+, B-, P+, M- the source keeps A+, M- and the new connector gets
// B-, P+. Connectors with fewer than four references are left alone; any other must hold A and B
// once each, plus exactly one related skin per orientation.
void KyrDisco3DConnector::SplitConnectorAtMissedFlattenedSkins(KyrDisco3DConnector* connector,
                                                               KyrDisco3DSkin* a, KyrDisco3DSkin* b,
                                                               KyrDisco3DVol* volume,
                                                               KyrDisco3DVol* second,
                                                               KyrSubdArrayDisco3DConnectorP& out) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!connector || connector->GetNbSkinRefs() < 4) return;
  KyrDisco3DConnector* split = connector->CloneWithoutSkins();
  try {
    split->_Skins = new KyrListPtrDisco3DAssocSkinBoolori();
    if (volume && !volume->_Volume) KyrSubdBlockThrowInternalError();
    // Orientations can only be compared within one operand, so a side is chosen: that of the
    // volume when given, otherwise that of A.
    const int side = volume ? volume->_Operand : a->_Operand;
    KyrDisco3DAssocSkinBoolori* refA = nullptr;
    KyrDisco3DAssocSkinBoolori* refB = nullptr;
    KyrDisco3DAssocSkinBoolori* plus = nullptr;
    KyrDisco3DAssocSkinBoolori* minus = nullptr;
    KyrListPtrDisco3DAssocSkinBoolori& references = *connector->_Skins;
    for (int i = 1; i <= references.Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* reference = references[i];
      KyrDisco3DSkin* skin = reference->_Skin;
      if (!skin) KyrSubdBlockThrowInternalError();
      if (skin == a || skin == b) {
        KyrDisco3DAssocSkinBoolori*& found = skin == a ? refA : refB;
        if (found) KyrSubdBlockThrowInternalError();
        found = reference;
        continue;
      }
      // A skin of the other operand is represented by its _BdrySkin. A null volume sets no
      // condition, so with both null it is enough that a skin on the side exists.
      KyrDisco3DSkin* onSide = skin->_Operand == side ? skin : skin->_BdrySkin;
      const bool related = onSide && (!volume || onSide->HasLinkToVol(volume)) &&
                           (!second || onSide->HasLinkToVol(second));
      if (!related) {
        // Unrelated skins stay in the source and also appear in the new connector. They are cloned
        // because each list deletes its own references.
        split->_Skins->Append(reference->Clone());
        continue;
      }
      int orientation = reference->_Orientation;
      if (skin != onSide) {
        // The orientation is carried over to the twin by multiplying: -1 with a twin of opposite
        // orientation (-1) gives 1, so the reference counts as the plus one. The value 2 has no
        // place in this product and is refused.
        const int combined = skin->GetOrientationVsTwin();
        if (orientation == 2 || combined == 2) KyrSubdBlockThrowInternalError();
        orientation *= combined;
      }
      if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
      KyrDisco3DAssocSkinBoolori*& found = orientation == 1 ? plus : minus;
      if (found) KyrSubdBlockThrowInternalError();
      found = reference;
    }
    // These tests come before the lists are touched, so a failure here leaves the source connector
    // unchanged and the new one is deleted by the handler.
    if (!refA || !refB || !plus || !minus) KyrSubdBlockThrowInternalError();
    if (refA->_Orientation == refB->_Orientation) {
      KyrOrxOutput& report = KyrOrxOutput::GetOut();
      report << "\n"
             << "ERROR : Case not thought of : some skins detected as 'missed flattened skins' "
                "from the same volume have the same orientation"
             << "\n"
             << "Skins are :" << "\n";
      a->Dump(report);
      report << "\n" << " and :" << "\n";
      b->Dump(report);
      report << "\n" << "." << "\n" << "They are detected to have the same orientation in Disco3DConnector :"
             << "\n";
      connector->Dump(report);
      report << "\n";
      KyrSubdBlockThrowInternalError();
    }
    KyrDisco3DAssocSkinBoolori* partner = nullptr;
    // The partner has the orientation of A, and thus the opposite of B, with which it leaves. What
    // remains beside A is the related skin opposite to A.
    if (refA->_Orientation == 1 && refB->_Orientation == -1)
      partner = plus;
    else if (refA->_Orientation == -1 && refB->_Orientation == 1)
      partner = minus;
    else
      KyrSubdBlockThrowInternalError();
    // B and the related skin on A's side go to the new connector.
    references.RemoveValue(refB);
    // The two references are moved, not cloned: they leave the source list before entering the new
    // one, so that a single list owns each.
    references.RemoveValue(partner);
    split->_Skins->Append(refB);
    split->_Skins->Append(partner);
    out.Add(split);
  } catch (...) {
    delete split;
    throw;
  }
}

void KyrDisco3DConnector::SplitConnectorsAtMissedFlattenedSkins(KyrDisco3DSkin* a, KyrDisco3DSkin* b,
                                                                KyrDisco3DVol* volume,
                                                                KyrDisco3DVol* second,
                                                                KyrSubdArrayDisco3DConnectorP& connectors,
                                                                KyrSubdArrayDisco3DConnectorP& out) {
  // Marks where this call's additions start, so that a failure deletes and removes only those and
  // keeps what the caller already had in the output. The output must be another array than the
  // input, because the loop rereads the count and would otherwise visit the new connectors too.
  const int before = out.GetCount();
  try {
    for (int i = 0; i < connectors.GetCount(); ++i)
      SplitConnectorAtMissedFlattenedSkins(KeptAt(connectors, i), a, b, volume, second, out);
  } catch (...) {
    for (int i = out.GetCount() - 1; i >= before; --i) delete out[i];
    out.RemoveAllFrom(before);
    throw;
  }
}
