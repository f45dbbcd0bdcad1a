// The skin's 3D bar and the 3D connectors along its scar, for the three-dimensional
// decomposition.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

constexpr const char* kVolumesConnectedByFullName =
    "Orx_Versionning_Compatible_VolumesConnectedByFull";
constexpr unsigned kDisconnectOpenShell = 0x20001;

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

}  // namespace

void KyrSubdIntersectionSkin::BuildScarConnectors(KyrSubdArray3DConnectorP*,
                                                  KyrSubdCompositeShell*, KyrSubd3DPath*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::BuildScarConnectors");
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
