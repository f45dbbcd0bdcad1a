// Disconnection of the shells and wires of a multi-volume along their cuttings, the mutual
// disconnection of two operands and the relimitation of one operand's shells by the other.

#include <algorithm>
#include <exception>
#include <vector>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqFace.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

constexpr int kRelimitCumulIndex = 4;
constexpr int kDisconnectInteriorCumulIndex = 5;
constexpr int kLocalRoom = 4;

using KyrSubdMultiVolumeWalk::ActiveFastRunContext;
using KyrSubdMultiVolumeWalk::EachDomainOf;
using KyrSubdMultiVolumeWalk::EachShellOf;
using KyrSubdMultiVolumeWalk::ThrowIfNull;

bool IsAlive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// Takes out of `volume`'s lower-dimension contents every skin whose free-edge mark is TRUE.
void TakeOutSkinsWithFreeEdges(KyrSubdVolume* volume) {
  KyrSubdArrayOccurenceP* contents = volume->GetLowerDimContents();
  if (!contents) return;
  for (int k = contents->GetCount() - 1; k >= 0; --k) {
    KyrSubdOccurence* content = (*contents)[k];
    KyrSubdIntersectionSkin* skin = content ? content->CastToIntersectionSkin() : nullptr;
    if (skin && skin->GetHasFreeEdges() == KyrSubdBooleanTrue)
      volume->UnlinkLowerDimContent(skin, 0);
  }
}

// The compatible operation's free contents: skins with free edges leave their volumes, the free
// shells are flattened and those still holding faces move to `created` (this operand keeps none),
// the wires are flattened and shared with `created`, and so are the vertices.
void MoveFreeContentsFlattened(KyrSubdMultiVolume* source, KyrSubdMultiVolume* created,
                               KyrSoftwareConfiguration* configuration) {
  KyrSubdArrayVqShellP& shells = source->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    KyrSubdCompositeShell* composite = shells[i]->GetComposite();
    ThrowIfNull(composite);
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    for (int k = 0; k < components.GetCount(); ++k) {
      ThrowIfNull(components[k]);
      KyrSubdIntersectionSkin* skin = components[k]->GetSkin();
      if (!IsAlive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* container = skin->GetContainer();
      if (container && container->GetDimension() == 3 &&
          skin->GetHasFreeEdges() == KyrSubdBooleanTrue)
        container->UnlinkLowerDimContent(skin, 0);
    }
  }
  KyrSubdMultiVolumeWalk::MoveFlattenedFreeContents(source, created, configuration);
}

}  // namespace

void KyrSubdMultiVolumeWalk::MoveFlattenedFreeContents(KyrSubdMultiVolume* source,
                                                       KyrSubdMultiVolume* target,
                                                       KyrSoftwareConfiguration* configuration) {
  KyrSubdArrayVqShellP& shells = source->GetShells();
  KyrSubdArrayVqWireP& wires = source->GetWires();
  KyrSubdArrayVqVertexP& vertices = source->GetVertices();
  while (shells.GetCount() > 0) {
    KyrVqShell* shell = shells[0];
    ThrowIfNull(shell);
    if (shell->Flatten(configuration) == 2) KyrSubdBlockThrowInternalError(0x2000d);
    if (shell->UnlinkUsedFaces(1)) target->AddShell(shell);
    shells.RemoveByIndex(0);
  }
  for (int i = 0; i < wires.GetCount(); ++i) {
    ThrowIfNull(wires[i]);
    wires[i]->FlattenTreatment();
    target->AddWire(wires[i]);
  }
  for (int i = 0; i < vertices.GetCount(); ++i) {
    ThrowIfNull(vertices[i]);
    target->AddVertex(vertices[i]);
  }
}

namespace {

// Disconnects the wires among the located domains of `volume` (each must lie in it, location 2).
void DisconnectWiresOf(KyrSubdVolume* volume) {
  EachDomainOf(volume, [](KyrVqDomain* domain) {
    KyrVqWire* wire = domain->CastToWire();
    if (!wire) return;
    if (domain->GetLocation(nullptr) != 2) KyrSubdBlockThrowInternalError(0x2000d);
    wire->Disconnect();
  });
}

// A shell's boundary step, done ahead of its interior step: whether a loop was disconnected and
// the flattened model edges it handed over.
struct BoundaryStep {
  KyrVqShell* shell = nullptr;
  KyrSubdBoolean disconnected = KyrSubdBooleanFalse;
  KyrSubdArrayVqEdgeP* flattened = nullptr;
};

void ForgetFlattened(BoundaryStep& step) {
  if (!step.flattened) return;
  step.flattened->Reset();
  delete step.flattened;
  step.flattened = nullptr;
}

// The boundary step of `shell` in a subdivision session of its own, as `KyrVqShell::Disconnect`
// runs it.
BoundaryStep DisconnectShellBoundary(KyrVqShell* shell) {
  BoundaryStep step;
  step.shell = shell;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      step.disconnected = shell->DisconnectBoundaryAndFlattenTreatment(step.flattened);
    });
  } catch (...) {
    ForgetFlattened(step);
    throw;
  }
  return step;
}

// The vertices in face of the touched faces of `shell`, recorded as contacts by the session's
// active contact check. The boundary step of the other operand's shells isolates the
// intersection vertices standing at its vertices, the partners through which a vertex in face
// names the cell it touches; recorded here, before that step, a vertex in face keeps the contact
// that the interior step of a shell disconnected whole ahead of the other operand records.
void RecordVerticesInFaceOf(KyrVqShell* shell, KyrSubdParameters* parameters) {
  KyrVoBContactCheck* contacts = parameters ? parameters->_VoBContactCheck : nullptr;
  if (!contacts || !contacts->IsContactCheckActive() || !parameters->_Journal) return;
  for (int i = 0; i < shell->GetNbFaces(); ++i) {
    KyrVqFace* model = shell->GetOrientedFaces()[i];
    KyrSubdBoundingFace* face = model ? model->GetSubdFace() : nullptr;
    if (!face || face->IsTouched() != KyrSubdBooleanTrue) continue;
    const KyrSubdArrayOccurenceP* vertices = face->GetLower2DimContents();
    for (int k = 0; vertices && k < face->GetLower2DimContentsCount(); ++k) {
      KyrSubdOccurence* vertex = (*vertices)[k];
      if (KyrSubdOccurence::IsLive(vertex))
        RecordVertexContactForVoB(contacts, face, vertex, parameters->_Journal);
    }
  }
}

// The interior step of `shell` (mode 1, side FALSE) after its boundary step among `steps`; a
// shell whose boundary step was not taken ahead is disconnected whole.
void DisconnectShellInterior(KyrVqShell* shell, std::vector<BoundaryStep>& steps) {
  auto step = std::find_if(steps.begin(), steps.end(),
                           [shell](const BoundaryStep& s) { return s.shell == shell; });
  if (step == steps.end()) {
    shell->Disconnect(1, KyrSubdBooleanFalse);
    return;
  }
  step->shell = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    shell->DisconnectInterior(step->disconnected, step->flattened, 1, KyrSubdBooleanFalse);
  });
  ForgetFlattened(*step);
}

}  // namespace

void KyrSubdMultiVolume::DisconnectShells() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    EachShellOf(volume, [](KyrVqShell* shell) { shell->Disconnect(1, KyrSubdBooleanFalse); });
    DisconnectWiresOf(volume);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->Disconnect(1, KyrSubdBooleanFalse);
  }
}

void KyrSubdMultiVolume::DisconnectBoundary(KyrSubdBoolean state) {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->DisconnectBoundary(KyrSubdBooleanFalse);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->Disconnect(1, state);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    _Wires[i]->Done();
    _Wires[i]->Disconnect();
  }
}

void KyrSubdMultiVolume::MutualDisconnectShells(KyrSubdMultiVolume* other) {
  if (!IsAlive(other)) KyrSubdBlockThrowInternalError(0x2000d);

  // The fast-run context and the face-equality treatment take part only inside a session.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  int level = 0;
  KyrSubdContextForFastRunExt* context = nullptr;
  if (parameters) {
    if (parameters->_SoftwareConfiguration)
      level = parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Compatible_Journal");
    context = ActiveFastRunContext(parameters);
    if (context) context->ToDoBeforeShellDisconnection(parameters->_Journal);
    // The edges bounding the faces both operands share are marked scars, so that the
    // propagation of skins stops at them.
    if (KyrBooleanFaceEqualityManager* manager = parameters->_FaceEqualityManager)
      manager->SetIsScarOnSharedFaceEdges(KyrSubdBooleanTrue);
  }
  const bool contextBeforeSelection = level >= KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar;

  // The boundary steps of both operands' shells run before the interior step of any face: the
  // boundary step of a shell cuts its loops at the cuttings and gives one model vertex to the
  // intersection vertices standing at one of its vertices, and the faces of the other operand
  // are rebuilt from cuttings that end there. Then each operand's shells go through their
  // interior step and its wires are disconnected, the other first, in the order of
  // `DisconnectShells`.
  std::vector<BoundaryStep> steps;
  try {
    for (KyrSubdMultiVolume* operand : {other, this}) {
      // The other's faces record their vertices in face as contacts before this one's boundary
      // step isolates their partners, as when the other is disconnected whole first.
      if (operand == this)
        for (const BoundaryStep& step : steps) RecordVerticesInFaceOf(step.shell, parameters);
      for (int i = 0; i < operand->_Volumes.GetCount(); ++i)
        EachShellOf(operand->_Volumes[i],
                    [&](KyrVqShell* shell) { steps.push_back(DisconnectShellBoundary(shell)); });
      for (int i = 0; i < operand->_Shells.GetCount(); ++i) {
        ThrowIfNull(operand->_Shells[i]);
        steps.push_back(DisconnectShellBoundary(operand->_Shells[i]));
      }
    }
    for (KyrSubdMultiVolume* operand : {other, this}) {
      for (int i = 0; i < operand->_Volumes.GetCount(); ++i) {
        KyrSubdVolume* volume = operand->_Volumes[i];
        EachShellOf(volume, [&](KyrVqShell* shell) { DisconnectShellInterior(shell, steps); });
        DisconnectWiresOf(volume);
      }
      for (int i = 0; i < operand->_Shells.GetCount(); ++i) {
        ThrowIfNull(operand->_Shells[i]);
        DisconnectShellInterior(operand->_Shells[i], steps);
      }
    }
  } catch (...) {
    for (BoundaryStep& step : steps) ForgetFlattened(step);
    throw;
  }

  if (context && contextBeforeSelection) context->ToDoAfterShellDisconnection();

  SelectShells(other, nullptr, 0);
  other->SelectShells(this, nullptr, 0);

  if (context && !contextBeforeSelection) context->ToDoAfterShellDisconnection();
}

void KyrSubdMultiVolume::RelimitShells(KyrSubdMultiVolume* other,
                                       KyrSubdArrayIntersectionSkinP* boundarySkins) {
  // The timers stop on every exit.
  struct Timers {
    Timers() {
      KyrSubdPerfoMeasureStart("KyrSubdMultiVolume::RelimitShells");
      KyrSubdPerfoCumulMeasureStart(kRelimitCumulIndex);
    }
    ~Timers() {
      KyrSubdPerfoCumulMeasureStop(kRelimitCumulIndex);
      KyrSubdPerfoMeasureStop();
    }
  } timers;

  if (!IsAlive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayVolumeP& volumes = other->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i)
    EachShellOf(volumes[i], [&](KyrVqShell* shell) { RelimitShell(shell, boundarySkins); });
  KyrSubdArrayVqShellP& shells = other->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    RelimitShell(shells[i], boundarySkins);
  }
}

void KyrSubdMultiVolume::RelimitShell(KyrVqShell* shell,
                                      KyrSubdArrayIntersectionSkinP* boundarySkins) {
  ThrowIfNull(shell);
  shell->Disconnect(1, KyrSubdBooleanFalse);
  SelectShell(shell, boundarySkins, 1);
}

KyrSubdStatus KyrSubdMultiVolume::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  struct Timers {
    Timers() {
      KyrSubdPerfoMeasureStart("KyrSubdMultiVolume::DisconnectInterior");
      KyrSubdPerfoCumulMeasureStart(kDisconnectInteriorCumulIndex);
    }
    ~Timers() {
      KyrSubdPerfoCumulMeasureStop(kDisconnectInteriorCumulIndex);
      KyrSubdPerfoMeasureStop();
    }
  } timers;

  auto* created = new KyrSubdMultiVolume();
  if (!created) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  std::exception_ptr kept;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    const bool compatible = parameters->_OperationType == KyrSubdOperationCompatible;

    // The volumes: those replaced by their disconnection leave, those holding nothing move.
    if (_Volumes.GetCount() > 0) {
      if (!_Disco3DAllowed) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayOccurenceP pieces(kLocalRoom);
      for (int i = 0; i < _Volumes.GetCount();) {
        KyrSubdVolume* volume = _Volumes[i];
        if (!IsAlive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
        const KyrSubdBoolean active = volume->HasActiveContents(KyrSubdBooleanTrue);
        if (active == KyrSubdBooleanFalse) {
          created->AddVolume(volume);
          ++i;
          continue;
        }
        if (active != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
        const KyrSubdBoolean modifiable = volume->IsModifiable();
        if (compatible) TakeOutSkinsWithFreeEdges(volume);
        if (volume->DisconnectInterior(pieces) != KyrSubdStatusReplaced) {
          ++i;
          continue;
        }
        if (modifiable == KyrSubdBooleanTrue) {
          _Volumes.RemoveByIndex(i);
          KyrSubdOccurence* gone = volume;
          gone->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
        } else if (modifiable == KyrSubdBooleanFalse) {
          volume->DestroyComposites(KyrSubdBooleanFalse);
          ++i;
        } else {
          KyrSubdBlockThrowInternalError(0x20006);
        }
      }
      // The new volumes, each pair of twins entering once.
      for (int i = 0; i < pieces.GetCount(); ++i) {
        KyrSubdOccurence* piece = pieces[i];
        KyrSubdVolume* volume = piece ? piece->CastToVolume() : nullptr;
        if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
        if (volume->GetConfusedVolume()) continue;
        if (KyrSubdVolume* twin = KyrSubdMultiVolumeWalk::SearchTwinVolume(volume)) volume->LinkTwinVolume(twin);
        created->AddVolume(volume);
      }
    }
    _Volumes.Reset();

    // The compatible operation takes the free contents along, flattened.
    if (compatible) MoveFreeContentsFlattened(this, created, parameters->_SoftwareConfiguration);
  } catch (...) {
    kept = std::current_exception();
  }
  if (kept) {
    // The new multi-volume goes; what it holds loses its composites first.
    if (created->GetVolumes().GetCount() > 0 || created->GetShells().GetCount() > 0) {
      created->DestroyComposites(KyrSubdBooleanFalse);
      created->Destroy(nullptr);
    }
    KyrSubdOccurence* gone = created;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    std::rethrow_exception(kept);
  }
  results.Add(created);
  return KyrSubdStatusReplaced;
}

KyrSubdVolume* KyrSubdMultiVolumeWalk::SearchTwinVolume(KyrSubdVolume* volume) {
  ThrowIfNull(volume);
  return volume->SearchTwinVolume();
}
