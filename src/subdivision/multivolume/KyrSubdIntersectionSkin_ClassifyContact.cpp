// Whether the scar of a skin touches a shell of a volume: the occurrences of every scar edge's
// model edge are asked for the shells they separate.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinContactScope.h"
#include "KyrSubdVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// What one occurrence of a scar edge's model edge gives the contact test, read once: an edge
// curve (with its non-manifold answer), the live face holding an intersection edge or the edge
// curve holding a confused edge, whose shells count, or nothing to ask (a null occurrence, a
// dead face, a confused edge without holder, another kind); then the federators of the shells
// on its two sides, and an edge curve's wall answer, each when first asked.
struct ScarOccurrence {
  enum Kind { kUnread, kNothing, kEdgeCurve, kFace, kHolding } kind = kUnread;
  KyrSubdBoolean nonManifold = KyrSubdBooleanFalse;
  KyrSubdOccurence* asked = nullptr;
  KyrSubdEdgeCurve* curve = nullptr;
  bool sided = false;
  KyrSubdOccurence* sides[2] = {nullptr, nullptr};
  int wall = -1;  // -1 not asked yet, else whether the edge curve is a wall limit
};

// Of one skin: the occurrences of each scar edge's model edge, by scar edge and by place; and,
// for each strictness, the answer for a volume that none of the shells met bounds.
struct ScarReading {
  struct Edge {
    KyrSubdArrayMemEdgeP* model = nullptr;  // the occurrences of its model edge, once checked
    std::vector<ScarOccurrence> occurrences;
  };
  std::vector<Edge> edges;
  // A test that finds no shell of its volume on a side of the occurrences it reads takes a
  // course that does not depend on the volume: it reads the same occurrences in the same order
  // and makes the same choices, so it answers the same for any volume that bounds none of
  // them. `sides` are the federators on the sides of those occurrences.
  struct Unbounded {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    std::vector<const KyrSubdOccurence*> sides;
  };
  Unbounded unbounded[2];  // by strictness
};

// What a contact scope keeps: the reading of each skin asked, and the skin asked last (the
// search asks one skin about every volume in turn).
struct Contacts {
  std::unordered_map<const KyrSubdIntersectionSkin*, ScarReading> skins;
  const KyrSubdIntersectionSkin* lastSkin = nullptr;
  ScarReading* lastReading = nullptr;
};
Contacts* gContacts = nullptr;

ScarReading& ReadingOf(const KyrSubdIntersectionSkin* skin) {
  if (skin != gContacts->lastSkin) {
    gContacts->lastReading = &gContacts->skins[skin];
    gContacts->lastSkin = skin;
  }
  return *gContacts->lastReading;
}

// Reads `occurrence` as the contact test reads it, its queries in the same order; `read` is
// left unread when a query raises.
void Read(KyrSubdEdge* occurrence, ScarOccurrence& read) {
  ScarOccurrence made;
  made.kind = ScarOccurrence::kNothing;
  if (!occurrence) {
  } else if (KyrSubdEdgeCurve* other = occurrence->CastToEdgeCurve()) {
    made.nonManifold = other->RetrieveNonManifold();
    made.kind = ScarOccurrence::kEdgeCurve;
    made.asked = other;
    made.curve = other;
  } else if (occurrence->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
    if (KyrSubdOccurence::IsLive(face)) {
      made.kind = ScarOccurrence::kFace;
      made.asked = face;
    }
  } else if (occurrence->IsCE() == KyrSubdBooleanTrue) {
    if (KyrSubdOccurence* holder = occurrence->GetContainer()) {
      KyrSubdEdgeCurve* holding = holder->CastToEdgeCurve();
      if (!holding) KyrSubdBlockThrowInternalError();
      made.kind = ScarOccurrence::kHolding;
      made.asked = holding;
    }
  }
  read = made;
}

// Whether a shell on a side of the occurrence read is one of `volume`.
bool BoundsVolume(ScarOccurrence& read, KyrSubdVolume* volume) {
  if (!read.sided) {
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    read.asked->RetrieveShells(first, second);
    read.sides[0] = first ? first->GetFederator() : nullptr;
    read.sides[1] = second ? second->GetFederator() : nullptr;
    read.sided = true;
  }
  const auto* wanted = static_cast<KyrSubdOccurence*>(volume);
  return (read.sides[0] && read.sides[0] == wanted) || (read.sides[1] && read.sides[1] == wanted);
}

bool IsWall(ScarOccurrence& read) {
  if (read.wall < 0) read.wall = read.curve->IsWallLimit() == KyrSubdBooleanTrue ? 1 : 0;
  return read.wall == 1;
}

bool Among(const std::vector<const KyrSubdOccurence*>& sides, const KyrSubdOccurence* wanted) {
  for (const KyrSubdOccurence* side : sides)
    if (side == wanted) return true;
  return false;
}

// Adds the federators on the sides of `read` to `sides`, each once.
void AddSides(const ScarOccurrence& read, std::vector<const KyrSubdOccurence*>& sides) {
  for (const KyrSubdOccurence* side : read.sides)
    if (side && !Among(sides, side)) sides.push_back(side);
}

}  // namespace

KyrSubdSkinContactScope::KyrSubdSkinContactScope() : outer_(gContacts) {
  gContacts = new Contacts;
}

KyrSubdSkinContactScope::~KyrSubdSkinContactScope() {
  delete gContacts;
  gContacts = static_cast<Contacts*>(outer_);
}

const std::vector<const KyrSubdOccurence*>* KyrSubdSkinContactScope::FalseUnlessAmong(
    const KyrSubdIntersectionSkin* skin, int strict) {
  if (!gContacts) return nullptr;
  const ScarReading::Unbounded& unbounded = ReadingOf(skin).unbounded[strict ? 1 : 0];
  return unbounded.answer == KyrSubdBooleanFalse ? &unbounded.sides : nullptr;
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsConnectedToVolume(KyrSubdVolume* volume, int strict) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
  // Within a contact scope the skin's reading is kept from one volume to the next; outside one
  // each occurrence is read afresh.
  ScarReading* kept = gContacts ? &ReadingOf(this) : nullptr;
  if (kept && kept->edges.empty()) kept->edges.resize(static_cast<std::size_t>(_Scar.GetCount()));
  ScarReading::Unbounded* unbounded = kept ? &kept->unbounded[strict ? 1 : 0] : nullptr;
  if (unbounded && unbounded->answer != KyrSubdBooleanUnset &&
      !Among(unbounded->sides, static_cast<KyrSubdOccurence*>(volume)))
    return unbounded->answer;
  // Until the unbounded answer is known, the sides met are gathered, and the answer kept when
  // no shell met bounds the volume.
  std::vector<const KyrSubdOccurence*> met;
  bool bounded = false;
  auto bounds = [&](ScarOccurrence& read) {
    const bool answer = BoundsVolume(read, volume);
    if (unbounded) {
      bounded = bounded || answer;
      AddSides(read, met);
    }
    return answer;
  };
  auto answer = [&](KyrSubdBoolean given) {
    if (unbounded && !bounded) {
      unbounded->answer = given;
      unbounded->sides = std::move(met);
    }
    return given;
  };
  bool anyFound = false;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    ScarReading::Edge* edge = kept ? &kept->edges[static_cast<std::size_t>(i)] : nullptr;
    KyrSubdArrayMemEdgeP* occurrences = edge ? edge->model : nullptr;
    if (!occurrences) {
      if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqEdge* model = curve->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      occurrences = &model->GetOccurences();
      if (edge) {
        edge->occurrences.resize(static_cast<std::size_t>(occurrences->GetCount()));
        edge->model = occurrences;
      }
    }
    bool found = false;
    bool wall = false;
    KyrSubdBoolean nonManifold = KyrSubdBooleanFalse;
    for (int j = 0; j < occurrences->GetCount() && !found; ++j) {
      ScarOccurrence fresh;
      ScarOccurrence& read = edge ? edge->occurrences[static_cast<std::size_t>(j)] : fresh;
      if (read.kind == ScarOccurrence::kUnread) Read((*occurrences)[j], read);
      if (read.kind == ScarOccurrence::kNothing) continue;
      if (read.kind == ScarOccurrence::kEdgeCurve) {
        nonManifold = read.nonManifold;
        if (nonManifold != KyrSubdBooleanFalse) break;
        if (bounds(read))
          found = true;
        else if (IsWall(read))
          wall = true;
      } else {
        found = bounds(read);
      }
    }
    if (found) anyFound = true;
    if (!strict) {
      if (found) return KyrSubdBooleanTrue;
      continue;
    }
    if (!found && nonManifold == KyrSubdBooleanFalse) {
      KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
      if ((!twin || twin->GetShared() != this) && !wall) return answer(KyrSubdBooleanFalse);
    }
  }
  return answer(strict && anyFound ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
}

KyrSubdBoolean KyrSubdIntersectionSkin::DetectFlattened(int mode) {
  if (_HasFreeEdges != KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  const int count = _Scar.GetCount();
  if (count == 0 || count % 2 != 0) return KyrSubdBooleanFalse;
  // Every model edge of the scar must be met exactly twice.
  for (int i = 0; i < count; ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
    int same = 0;
    for (int j = 0; j < count; ++j) {
      KyrSubdEdgeCurve* other = _Scar[j];
      if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
      if (other->GetClass() == curve->GetClass()) ++same;
    }
    if (same != 2) return KyrSubdBooleanFalse;
  }
  KyrSubdComponentShell* component = _Sharings.GetCount() ? _Sharings[0] : nullptr;
  KyrSubdCompositeShell* owner = component ? component->GetOwner() : nullptr;
  KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    if (_Scar[i]->GetNbIncidentFacesInShell(shell, nullptr, nullptr) <= 2) {
      if (mode != 1) return KyrSubdBooleanFalse;
      _Flattened = KyrSubdBooleanTrue;
      return KyrSubdBooleanTrue;
    }
  }
  if (mode == 1) {
    _Flattened = KyrSubdBooleanTrue;
    return KyrSubdBooleanTrue;
  }
  // A search of a point inside the skin's faces decides the rest: a flat wall encloses nothing.
  KyrSubdBoundingBox* onSupport = shell->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
  if (!box) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  std::unique_ptr<KyrTopData> data;
  if (configuration && configuration->GetOrxLevel("Orx_Versionning_PointVol_RayThroughBoundary") >=
                           KyrOrxVersionLevel_PointVol_RayThroughBoundary)
    data = std::make_unique<KyrTopData>(configuration, nullptr);
  std::vector<KyrSubdFace*> faces(_SharedFaces.GetCount());
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) faces[i] = _SharedFaces[i];
  KyrSubdPointVolumeRay ray(GetFactory(), data.get(), box->GetBox(),
                            static_cast<int>(faces.size()), faces.data(), GetFactoryResolution());
  double found[3] = {0.0, 0.0, 0.0};
  switch (ray.FindPointInsideNearFaces(found)) {
    case 1:
      return KyrSubdBooleanFalse;
    case 0:
    case -1:
      _Flattened = KyrSubdBooleanTrue;
      return KyrSubdBooleanTrue;
    default:
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}
