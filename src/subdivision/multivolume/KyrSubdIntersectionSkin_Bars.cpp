// The skin's 3D bar and the 3D connectors along its scar, for the three-dimensional
// decomposition.

#include "KyrBody.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kVolumesConnectedByFullName =
    "Orx_Versionning_Compatible_VolumesConnectedByFull";
constexpr unsigned kDisconnectOpenShell = 0x20001;
constexpr const char* kInaccurateContact = "TopObInBoolInaccurateContact_ERR_4511";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

// The configuration level that decides whether scar edges lying inside a volume count; below
// the switch without a configuration.
int VolumesConnectedByFullLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(kVolumesConnectedByFullName)
                       : KyrOrxVersionLevel_Compatible_VolumesConnectedByFull - 1;
}

// From the switch on, an edge of a wire lying inside a volume (location 2) joins no volume to
// another: the scar goes on as if the edge were not there.
bool LiesInsideAVolume(KyrSubdEdgeCurve* edge, int level) {
  if (level < KyrOrxVersionLevel_Compatible_VolumesConnectedByFull) return false;
  KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain();
  return domain && domain->IsWire() == KyrSubdBooleanTrue && domain->GetLocation() == 2;
}

// A new connector made here for the scar edge `edge`, appended to `connectors`. It is linked
// along the chain of edge curves that `edge` starts: every loop use of the chain's model edges
// records it, so the other skins around those edges find it there instead of making their own.
KyrSubd3DConnector* NewConnector(KyrSubdArray3DConnectorP* connectors, KyrSubdEdgeCurve* edge) {
  KyrSubd3DConnector* connector = new KyrSubd3DConnector();
  if (!connector) KyrSubdBlockThrowInternalError();
  connector->SetIsBoundary(KyrSubdBooleanTrue);
  connector->GetScarEdges().Add(edge);
  connectors->Add(connector);
  connector->LinkEdgeCurves(edge);
  return connector;
}

// A split connector of `connector`: its scar edges, recorded among its split connectors, made
// here and appended to `connectors`.
KyrSubd3DConnector* SplitConnector(KyrSubdArray3DConnectorP* connectors,
                                   KyrSubd3DConnector* connector) {
  KyrSubd3DConnector* split = new KyrSubd3DConnector();
  if (!split) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeCurveP& edges = connector->GetScarEdges();
  for (int i = 0; i < edges.GetCount(); ++i) split->GetScarEdges().Add(edges[i]);
  connector->AddDelayedTwin(split);
  split->SetIsBoundary(KyrSubdBooleanTrue);
  connectors->Add(split);
  return split;
}

// Places `bar` and `other` on the sides of `connector` by the side `bar` takes along it: 1 puts
// `bar` first, -1 second; 0 behaves as 1 when the bar met two edge uses or more. Without
// `other` only `bar` is placed.
void ConnectBySide(KyrSubd3DConnector* connector, KyrSubd3DBar* bar, KyrSubd3DBar* other) {
  if (!bar) KyrSubdBlockThrowInternalError();
  int met = 0;
  int side = connector->ComputeBarOrientation(bar, &met);
  if (side == 0) {
    if (met < 2) KyrSubdBlockThrowInternalError();
    side = 1;
  }
  if (side == 1) {
    connector->SetLeft3DBar(bar);
    if (other) connector->SetRight3DBar(other);
  } else if (side == -1) {
    connector->SetRight3DBar(bar);
    if (other) connector->SetLeft3DBar(other);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
}

// The edge curve facing `edge` across `shell`.
KyrSubdEdgeCurve* AdjacentEdgeCurve(KyrSubdEdgeCurve* edge, KyrVqShell* shell) {
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 0);
  return adjacent ? adjacent->CastToEdgeCurve() : nullptr;
}

// The number of faces of `shell` that meet at `edge`'s model edge (the faces in `faces`).
int FacesOfShellAt(KyrSubdEdgeCurve* edge, KyrVqShell* shell, KyrSubdArrayFaceP* faces) {
  return edge->GetNbIncidentFacesInShell(shell, nullptr, faces);
}

// A boundary skin whose single face is flattened cannot be placed around a non-manifold edge:
// the contact of the operands is too inaccurate. The diagnosis shows the face.
[[noreturn]] void ThrowInaccurateContact(KyrSubdBoundingFace* face) {
  KyrVqBody* body = nullptr;
  KyrSubdFace::ExtractInBody(face, nullptr, &body, nullptr);
  KyrListPtrKyrBody shown;
  if (body) shown.Append(static_cast<KyrBody*>(body->GetInterface()));
  KyrTopOpInError error(kInaccurateContact, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kInaccurateContact, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  error.AddDiagnosis(diagnosis);
  KYR_THROW(error);
}

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// A connector at a non-manifold scar edge that no skin could connect yet, reached with the four
// faces of the shell that meet there.
void ConnectNonManifold(KyrSubdIntersectionSkin* self, KyrSubdArray3DConnectorP* connectors,
                        KyrSubd3DConnector* connector, KyrVqShell* shell, KyrSubd3DPath* path) {
  KyrSubd3DBar* bar = self->Get3DBar();
  KyrSubd3DBar* first = connector->GetLeft3DBar();
  KyrSubd3DBar* second = connector->GetRight3DBar();
  if (first && second) {
    if (first->GetSkin() != self && second->GetSkin() != self) KyrSubdBlockThrowInternalError();
    return;
  }
  if (first || second) KyrSubdBlockThrowInternalError();
  if (!bar) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdEdgeCurve* edge =
      connector->GetScarEdges().GetCount() > 0 ? connector->GetScarEdges()[0] : nullptr;
  if (!IsLive(edge) || !shell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP faces;
  if (FacesOfShellAt(edge, shell, &faces) != 4 || faces.GetCount() != 4)
    KyrSubdBlockThrowInternalError();

  // The skins of the four faces, and whether one of the faces is flattened.
  KyrSubdIntersectionSkin* skins[4] = {nullptr, nullptr, nullptr, nullptr};
  bool flattened[4] = {false, false, false, false};
  bool anyFlattened = false;
  for (int i = 0; i < 4; ++i) {
    KyrSubdFace* face = faces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
    skins[i] = bounding ? bounding->GetShared() : nullptr;
    flattened[i] = face->IsFlattened() == KyrSubdBooleanTrue;
    anyFlattened = anyFlattened || flattened[i];
  }

  if (anyFlattened) {
    // The other skin is the one of the faces that are not flattened, other than this one.
    KyrSubdIntersectionSkin* other = nullptr;
    bool selfMet = false;
    for (int i = 0; i < 4; ++i) {
      if (flattened[i]) continue;
      if (skins[i] == self) {
        selfMet = true;
        continue;
      }
      if (other && skins[i] != other) KyrSubdBlockThrowInternalError();
      other = skins[i];
    }
    if (!other) {
      if (!selfMet) KyrSubdBlockThrowInternalError();
      other = self;
    }
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    if (other->GetPosition() == KyrSubdPositionBoundary) {
      if (other->GetSharedFaces().GetCount() != 1) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* face = other->GetSharedFaces()[0];
      if (!IsLive(face) || face->IsFlattened() == KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
    }
    ConnectBySide(connector, bar, other->Get3DBar());
    return;
  }

  // No flattened face: this skin runs through the edge twice, at most two other skins once.
  int selfCount = 0;
  KyrSubdIntersectionSkin* others[2] = {nullptr, nullptr};
  int nbOthers = 0;
  for (KyrSubdIntersectionSkin* skin : skins) {
    if (skin == self) {
      ++selfCount;
      continue;
    }
    if (!IsLive(skin) || skin == others[0] || nbOthers == 2) KyrSubdBlockThrowInternalError();
    others[nbOthers++] = skin;
  }
  if (selfCount != 2) KyrSubdBlockThrowInternalError();
  if (nbOthers == 0) {
    connector->SetLeft3DBar(bar);
    connector->SetRight3DBar(bar);
    return;
  }
  if (nbOthers == 1) {
    ConnectBySide(connector, bar, others[0]->Get3DBar());
    return;
  }
  KyrSubd3DConnector* split = SplitConnector(connectors, connector);
  ConnectBySide(split, others[0]->Get3DBar(), others[1]->Get3DBar());
  if (path) {
    // The bar leaves the path, which lowers its counts by the bar's kind; the bar then stands
    // on the second side.
    path->RemoveBar(bar);
    bar->SetSides(KyrSubdBooleanFalse, KyrSubdBooleanTrue, bar->GetThirdSide());
  }
  connector->SetNonManifoldMark(KyrSubdBooleanFalse);
  connector->SetLeft3DBar(bar);
  connector->SetRight3DBar(bar);
}

}  // namespace

void KyrSubdIntersectionSkin::BuildScarConnectors(KyrSubdArray3DConnectorP* connectors,
                                                  KyrSubdCompositeShell* composite,
                                                  KyrSubd3DPath* path, int mode) {
  const int level = VolumesConnectedByFullLevel();
  // Connectors of non-manifold edges, and connectors made by another skin that wait for a
  // second bar. Both are local: an error leaves nothing of them behind.
  KyrSubdArray3DConnectorP nonManifold;
  KyrSubdArray3DConnectorP waiting;
  if (!connectors || !composite) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = composite->GetShell();
  if (mode == 0 && !shell) KyrSubdBlockThrowInternalError(0x2000c);

  bool used = false;
  bool connected = false;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    if (LiesInsideAVolume(edge, level)) continue;
    used = true;
    KyrSubd3DConnector* connector = edge->Get3DConnector();
    if (mode != 0) {
      if (connector) {
        if (connector->GetNonManifoldMark() == KyrSubdBooleanFalse) {
          connected = true;
          waiting.FindOrAdd(connector);
        } else {
          nonManifold.FindOrAdd(connector);
        }
        continue;
      }
      KyrSubdEdgeCurve* twin =
          shell ? AdjacentEdgeCurve(edge, shell) : edge->GetTwin(KyrSubdBooleanTrue);
      if (!twin) continue;
      if (!_3DBar) KyrSubdBlockThrowInternalError(0x2000c);
      connector = NewConnector(connectors, edge);
      connector->SetNonManifoldMark(KyrSubdBooleanFalse);
      KyrSubdIntersectionSkin* other = twin->RetrieveShared();
      KyrSubd3DBar* otherBar = IsLive(other) ? other->Get3DBar() : nullptr;
      if (shell && FacesOfShellAt(edge, shell, nullptr) > 3) {
        connector->SetNonManifoldMark(KyrSubdBooleanTrue);
        nonManifold.FindOrAdd(connector);
      } else {
        connected = true;
        ConnectBySide(connector, _3DBar, otherBar);
      }
    } else {
      if (connector) {
        if (connector->HasCutting3DBar(_3DBar) != 1) connector->AddCutting3DBar(_3DBar);
      } else if (shell && FacesOfShellAt(edge, shell, nullptr) > 1) {
        connector = NewConnector(connectors, edge);
        connector->AddCutting3DBar(_3DBar);
      }
      connected = true;
    }
  }

  if (connected) {
    if (!_3DBar) KyrSubdBlockThrowInternalError(0x2000c);
    if (_3DBar->GetConnectors().GetCount() > 0) return;
    // The skin meets only connectors that other skins made: each one is split, its split
    // connector keeping the two bars, while this skin's bar closes the connector on both sides.
    for (int i = 0; i < waiting.GetCount(); ++i) {
      KyrSubd3DConnector* connector = waiting[i];
      KyrSubd3DBar* first = connector->GetLeft3DBar();
      KyrSubd3DBar* second = connector->GetRight3DBar();
      if (!first || !second) KyrSubdBlockThrowInternalError();
      KyrSubd3DConnector* split = SplitConnector(connectors, connector);
      split->SetLeft3DBar(first);
      split->SetRight3DBar(second);
      connector->ClearSideBars();
      connector->SetLeft3DBar(_3DBar);
      connector->SetRight3DBar(_3DBar);
    }
    return;
  }

  if (nonManifold.GetCount() > 0) {
    if (GetPosition() == KyrSubdPositionBoundary) {
      if (_SharedFaces.GetCount() != 1) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* face = _SharedFaces[0];
      if (!IsLive(face)) KyrSubdBlockThrowInternalError();
      if (face->IsFlattened() == KyrSubdBooleanTrue) ThrowInaccurateContact(face);
    }
    for (int i = 0; i < nonManifold.GetCount(); ++i)
      ConnectNonManifold(this, connectors, nonManifold[i], shell, path);
    return;
  }

  // No connection and no non-manifold edge: the skin closes on itself.
  if (!_3DBar) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubd3DConnector* connector = new KyrSubd3DConnector();
  if (!connector) KyrSubdBlockThrowInternalError();
  connector->SetLeft3DBar(_3DBar);
  connector->SetRight3DBar(_3DBar);
  connector->SetIsBoundary(KyrSubdBooleanTrue);
  connectors->Add(connector);
  if (used) {
    // A scar edge on a model edge already linked (the skin runs along it twice) has it.
    for (int i = 0; i < _Scar.GetCount(); ++i) {
      KyrSubdEdgeCurve* edge = _Scar[i];
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      if (edge->Return3DConnector() != connector) edge->Link3DConnector(connector);
    }
  }
}

void KyrSubdIntersectionSkin::BuildVolumeGraphBar(KyrSubdArray3DConnectorP* connectors) {
  if (!connectors || _3DBar) KyrSubdBlockThrowInternalError();
  KyrSubd3DBar* bar = new KyrSubd3DBar();
  if (!bar) KyrSubdBlockThrowInternalError();
  Set3DBar(bar, KyrSubdBooleanTrue);
  bar->SetSides(KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  if (_Container) SetContainer(nullptr);
  const int level = VolumesConnectedByFullLevel();

  bool used = false;
  KyrSubdArrayEdgeCurveP untwinned;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    if (LiesInsideAVolume(edge, level)) continue;
    used = true;
    KyrSubd3DConnector* connector = edge->Get3DConnector();
    if (!connector) {
      if (KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanTrue)) {
        // A twin on another skin is dropped at once; the edges of this scar wait until the
        // walk over the scar is done.
        if (twin->RetrieveShared() != this) {
          twin->CleanTwin(KyrSubdBooleanFalse);
          twin->CleanBoundaryClassTwin(nullptr);
        }
        untwinned.Add(edge);
        continue;
      }
      connector = new KyrSubd3DConnector();
      if (!connector) KyrSubdBlockThrowInternalError();
      connector->SetIsBoundary(KyrSubdBooleanFalse);
      connector->GetScarEdges().Add(edge);
      connectors->Add(connector);
    }
    const KyrSubdBoolean sides = connector->GetNonManifoldMark();
    if (sides == KyrSubdBooleanFalse) {
      if (connector->HasCutting3DBar(bar) != 1) connector->AddCutting3DBar(bar);
    } else if (sides != KyrSubdBooleanTrue) {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
  for (int i = 0; i < untwinned.GetCount(); ++i) {
    untwinned[i]->CleanTwin(KyrSubdBooleanFalse);
    untwinned[i]->CleanBoundaryClassTwin(nullptr);
  }
  if (_Scar.GetCount() > 0 && used) return;

  // No usable scar: the skin closes a volume by itself only when it is a whole closed shell.
  KyrSubdComponentShell* sharing = _Sharings.GetCount() > 0 ? _Sharings[0] : nullptr;
  KyrSubdCompositeShell* composite = sharing ? sharing->GetOwner() : nullptr;
  KyrVqShell* shell = composite ? composite->GetShell() : nullptr;
  if (!composite || composite->GetNbComponentShells() != 1 || !shell)
    KyrSubdBlockThrowInternalError();
  if (!shell->IsClosed())
    throw *KyrSubdDisconnectIntError(kDisconnectOpenShell).Setup(__FILE__, __LINE__);
  KyrSubd3DConnector* connector = new KyrSubd3DConnector();
  if (!connector) KyrSubdBlockThrowInternalError();
  connector->SetIsBoundary(KyrSubdBooleanTrue);
  connector->AddCutting3DBar(bar);
  connectors->Add(connector);
}
