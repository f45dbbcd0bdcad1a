// The reading of the shared-face data of a dynamic boolean over the skins connected to a skin
// along the interface of two volumes: two flags that the classification of the skin turns into
// its decision.

#include <utility>

#include "KyrAdaptiveHashTable.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdVolume.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The federators of the two shells of the first face of `skin`, in the order of the face's
// orientation against its shared face (the internal error without face or with another
// orientation).
void SideVolumes(KyrSubdIntersectionSkin* skin, KyrSubdOccurence*& positive,
                 KyrSubdOccurence*& negative) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  KyrSubdBoundingFace* face = faces.GetCount() ? faces[0] : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* first = face->GetLeftShell();
  KyrVqShell* second = face->GetRightShell();
  const KyrSubdBoolean orientation = face->GetOriVsShared();
  if (orientation == KyrSubdBooleanFalse)
    std::swap(first, second);
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(0x2000d);
  positive = first ? first->GetFederator() : nullptr;
  negative = second ? second->GetFederator() : nullptr;
}

// The record of `data` seen from `volume`: `own` for that volume's side, `other` for the other
// side; the internal error for a volume the record does not name.
void RecordFrom(const KyrSubdSkinSharedFaceData& data, KyrSubdOccurence* volume, int& own,
                int& other) {
  const KyrSubdOccurence* first = data.volumes[0];
  const KyrSubdOccurence* second = data.volumes[1];
  if (volume == first) {
    own = data.positions[0];
    other = data.positions[1];
  } else if (volume == second) {
    own = data.positions[1];
    other = data.positions[0];
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// Visits the skins of the walk from `start`, first in first out, calling `look` on each and
// extending the walk with CollectConnectedSkins between `x` and `y`.
template <class Look>
void Walk(KyrSubdIntersectionSkin* start, KyrSubdOccurence* x, KyrSubdOccurence* y, Look look) {
  KyrSubdArrayIntersectionSkinP visited(5);
  KyrSubdArrayIntersectionSkinP queue(5);
  queue.Add(start);
  while (queue.GetCount() > 0) {
    KyrSubdIntersectionSkin* skin = queue[0];
    look(skin);
    visited.FindOrAdd(skin);
    skin->CollectConnectedSkins(&visited, &queue, x, y);
    queue.Remove(skin);
  }
}

}  // namespace

void KyrSubdIntersectionSkin::CollectConnectedSkins(KyrSubdArrayIntersectionSkinP* visited,
                                                    KyrSubdArrayIntersectionSkinP* queue,
                                                    KyrSubdOccurence* x, KyrSubdOccurence* y) {
  if (!visited || !queue || !x || !y) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = curve->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
    for (int k = 0; k < edges.GetCount(); ++k) {
      KyrSubdEdge* edge = edges[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingFace* face = loop->GetFace();
      KyrSubdIntersectionSkin* neighbour = face ? face->GetShared() : nullptr;
      if (!neighbour) KyrSubdBlockThrowInternalError(0x2000d);
      if (neighbour == this || neighbour->GetPosition() == KyrSubdPositionOut ||
          visited->Find(neighbour) >= 0)
        continue;
      // A skin positioned inside by propagation has no containing volume in an intersection,
      // a union or a difference (none is searched for them): it lies on no interface between
      // two volumes and the walk does not go through it.
      KyrSubdOccurence* container = neighbour->GetContainer();
      if (!container) continue;
      KyrSubdOccurence* a = nullptr;
      KyrSubdOccurence* b = nullptr;
      SideVolumes(neighbour, a, b);
      if (((x == a || x == b) && container == y) || (container == x && (y == a || y == b)))
        queue->FindOrAdd(neighbour);
    }
  }
}

void KyrSubdIntersectionSkin::ScanSharedFaceData(KyrSubdBoolean* first, KyrSubdBoolean* second,
                                                 KyrAdaptiveHashTable* table) {
  if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  *first = KyrSubdBooleanFalse;
  *second = KyrSubdBooleanFalse;
  KyrSubdOccurence* positive = nullptr;
  KyrSubdOccurence* negative = nullptr;
  SideVolumes(this, positive, negative);
  const bool inTable = table && table->Locate(this);
  // A skin positioned inside by propagation has no containing volume (see
  // CollectConnectedSkins): there is no interface to walk and no record counts.
  if (!_Container) return;
  KyrSubdOccurence* x = inTable ? positive : _Container;
  KyrSubdOccurence* y = inTable ? _Container : positive;
  KyrSubdOccurence* z = inTable ? negative : nullptr;
  if (!x || !y) KyrSubdBlockThrowInternalError(0x2000d);

  bool in = false;
  bool zero = false;
  bool outX = false;
  bool outOther = false;
  Walk(this, x, y, [&](KyrSubdIntersectionSkin* skin) {
    if (skin->GetSharings().GetCount() != 2 || !table || !table->Locate(skin)) return;
    const KyrSubdSkinSharedFaceData* data = skin->GetSharedFaceData();
    if (!data) {
      if (zero) KyrSubdBlockThrowInternalError(0x2000d);
      in = true;
      return;
    }
    int own = 0;
    int other = 0;
    RecordFrom(*data, x, own, other);
    if (other == -1) outOther = true;
    if (own == -1) {
      outX = true;
    } else if (own == 1) {
      if (zero) KyrSubdBlockThrowInternalError(0x2000d);
      in = true;
    } else if (own == 0) {
      if (in) KyrSubdBlockThrowInternalError(0x2000d);
      zero = true;
    }
  });
  if (inTable && z) {
    Walk(this, z, y, [&](KyrSubdIntersectionSkin* skin) {
      const KyrSubdSkinSharedFaceData* data = skin->GetSharedFaceData();
      if (skin->GetSharings().GetCount() != 2 || !data) return;
      int own = 0;
      int other = 0;
      RecordFrom(*data, z, own, other);
      if (other == -1) outOther = true;
    });
  }

  if (in && zero) KyrSubdBlockThrowInternalError(0x2000d);
  if (in) {
    if (outX && !outOther) KyrSubdBlockThrowInternalError(0x2000d);
    if (outX || outOther) *second = KyrSubdBooleanTrue;
  } else if (zero || outX) {
    *first = KyrSubdBooleanTrue;
    if (outX || outOther) *second = KyrSubdBooleanTrue;
  } else if (outOther) {
    *second = KyrSubdBooleanTrue;
  }
}
