// Positions against a disconnector: the pack of a face or an edge (the faces reachable without
// crossing a cutting edge, the edges between two cutting vertices) and where it lies, or the
// whole partition of a shell into its packs. The engine propagates over faces and edges; these
// members own the session around it, the temporary engine objects, the reading of the packs and
// the translation of the engine's position codes into the public ones.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The public code for an undecided position, next to 1 for out, -1 for in and 0 for on the
// disconnector.
constexpr short kUndetermined = 10;

// The side byte of the public members: 1 is side 1, 0 side -1; any other value is refused.
KyrSubdBoolean SideOf(unsigned char side) {
  if (side == 1) return KyrSubdBooleanTrue;
  if (side == 0) return KyrSubdBooleanFalse;
  // A value such as 2 or 255 ends here; it is not taken as "true" and so never passes for side 1.
  KyrSubdBlockThrowInternalError();
}

// Gives the session a garbage collector for the call when it has none, and takes it back.
class CollectorForCall {
 public:
  // When the session already has a collector, or there is no session, own_ stays empty and the
  // destructor has nothing to take back.
  explicit CollectorForCall(KyrSubdParameters* parameters) : parameters_(parameters) {
    if (parameters_ && !parameters_->_GarbageCollector) {
      own_ = std::make_unique<KyrSubdGarbageCollector>();
      parameters_->_GarbageCollector = own_.get();
    }
  }
  ~CollectorForCall() {
    // A non-empty own_ implies non-null parameters, so the pointer needs no test of its own. The
    // comparison leaves alone a collector that someone else installed meanwhile. This body runs
    // before own_ is destroyed, so the session lets go of the collector before it is deleted.
    if (own_ && parameters_->_GarbageCollector == own_.get())
      parameters_->_GarbageCollector = nullptr;
  }
  CollectorForCall(const CollectorForCall&) = delete;
  CollectorForCall& operator=(const CollectorForCall&) = delete;

 private:
  KyrSubdParameters* parameters_;
  std::unique_ptr<KyrSubdGarbageCollector> own_;
};

// The orientation of a pack lying on the disconnector, as the face member reads it: the product
// of its first face's orientations against its confused face and against `shell`, and of the
// side of the confused face's container (or of the confused face) on which a shell lies; 2 when
// any is undetermined.
int BoundaryOrientation(KyrSubdIntersectionSkin* skin, KyrVqShell* shell) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  // The first face alone speaks for the whole pack. An empty pack, or a first face with no
  // confused face, is an internal error and not an undetermined orientation.
  KyrSubdBoundingFace* first = faces.GetCount() > 0 ? faces[0] : nullptr;
  if (!first) KyrSubdBlockThrowInternalError();
  KyrSubdFace* confused = first->GetConfusedFace();
  if (!confused) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* holder = confused->GetContainer() ? confused->GetContainer() : confused;
  KyrSubdFaceSurface* sides = holder->CastToFaceSurface();
  // The side stays 2 unless exactly one of the two shells is present: left alone gives 1, right
  // alone gives -1, while both or neither decide nothing.
  int side = 2;
  if (sides) {
    const bool left = sides->GetLeftShell() != nullptr;
    const bool right = sides->GetRightShell() != nullptr;
    if (left && !right) side = 1;
    if (right && !left) side = -1;
  }
  const int a = first->GetOriVsConfusedFace();
  const int b = first->GetOriVsShell(shell);
  // With a = -1, b = 1 and only a right shell (side = -1) the product is 1; with only a left shell
  // it is -1.
  if (a == 2 || b == 2 || side == 2) return 2;
  const int product = a * b * side;
  return product == 1 || product == -1 ? product : 2;
}

// The model faces of the pack `skin`, in the skin's order, into a new list.
KyrListPtrKyrFace* FacesOfPack(KyrSubdIntersectionSkin* skin) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  // The list is a raw pointer that belongs to the caller once returned, so each failure below has
  // to delete it before throwing.
  auto* list = new KyrListPtrKyrFace();
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!face) {
      delete list;
      throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdDisconnect", __LINE__);
    }
    auto* model = static_cast<KyrFace*>(face->GetClassItf());
    if (!model) {
      delete list;
      KyrSubdBlockThrowInternalError();
    }
    list->Append(model);
  }
  return list;
}

}  // namespace

void KyrTopologicalOperator::GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                                           KyrListPtrListPOfKyrFace& packs,
                                                           KyrRawCollint* positions,
                                                           KyrRawCollint* boundaryOrientations) {
  // With neither a body nor an edge list, each position is the one stored on the pack, or is
  // computed against the 3D disconnector when the stored one is unknown.
  GetDisconnectedShellPartition(shell, nullptr, side, packs, positions, nullptr,
                                boundaryOrientations);
}

void KyrTopologicalOperator::GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                                           KyrListPtrListPOfKyrFace& packs,
                                                           KyrRawCollint* positions,
                                                           KyrListPtrKyrEdge* edges,
                                                           KyrRawCollint* boundaryOrientations) {
  // The edge list becomes the reference for the positions. A null list gives the same result as
  // the overload without one.
  GetDisconnectedShellPartition(shell, nullptr, side, packs, positions, edges,
                                boundaryOrientations);
}

void KyrTopologicalOperator::GetDisconnectedShellPartition(KyrShell* shell, KyrBody* disconnecting,
                                                           unsigned char side,
                                                           KyrListPtrListPOfKyrFace& packs,
                                                           KyrRawCollint* positions) {
  // No boundary orientations can be asked for here, because the full member refuses them together
  // with a disconnecting body.
  GetDisconnectedShellPartition(shell, disconnecting, side, packs, positions, nullptr, nullptr);
}

// Walks the components of the shell's composite and appends one entry for each to every output
// requested, so entry i of packs, positions and boundaryOrientations describes the same component.
// The lists put into packs are allocated here and pass to the caller.
void KyrTopologicalOperator::GetDisconnectedShellPartition(
    KyrShell* shell, KyrBody* disconnecting, unsigned char side, KyrListPtrListPOfKyrFace& packs,
    KyrRawCollint* positions, KyrListPtrKyrEdge* edges, KyrRawCollint* boundaryOrientations) {
  // A missing shell throws here, whereas the propagation members below return quietly when their
  // cells cannot be resolved.
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // The threshold is read once, on the first call, and kept for the life of the process, while the
  // level is read on each call. Below the threshold the orientation is computed with a null
  // configuration.
  static const int threshold = KyrSubdBooleanThresholdLevel("DisconnectShellPartitionConfig");
  KyrSoftwareConfiguration* orientationConfiguration = level >= threshold ? configuration : nullptr;
  if (disconnecting && boundaryOrientations) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean engineSide = SideOf(side);
  // The outputs must come in empty: with entries already present, index i would no longer match
  // component i.
  if (packs.Size() != 0 || (positions && positions->Size() != 0) ||
      (boundaryOrientations && boundaryOrientations->Size() != 0))
    KyrSubdBlockThrowInternalError();
  KyrVqBody* disconnector = nullptr;
  if (disconnecting) {
    disconnector = KyrOrxTopologyImpl::GetImplementVqBody(disconnecting);
    if (!disconnector) KyrSubdBlockThrowInternalError();
  }

  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    CollectorForCall collector(parameters);
    // A configuration already set on the session is kept; the operator's own only fills a gap.
    if (parameters && !parameters->_SoftwareConfiguration)
      parameters->SetConfiguration(configuration);
    // An existing composite is used as it stands, and the side then matters only for the positions
    // computed below. Without one, the propagation from engineSide builds the partition.
    KyrSubdCompositeShell* composite = vqShell->GetComposite();
    if (!composite) {
      composite = vqShell->CreateEmptyComposite();
      if (!composite) KyrSubdBlockThrowInternalError();
      vqShell->PropagatePositionVs3DDisconnector(engineSide, KyrSubdBooleanFalse);
      // Read again after the propagation, since the composite it leaves on the shell need not be
      // the empty one created above.
      composite = vqShell->GetComposite();
      if (!composite) KyrSubdBlockThrowInternalError();
    }
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    for (int i = 0; i < components.GetCount(); ++i) {
      KyrSubdComponentShell* component = components[i];
      KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
      if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
      packs.Append(FacesOfPack(skin));
      if (positions) {
        // One reference is used for a pack, in this order: the disconnecting body, then the edge
        // list, then the 3D disconnector. An edge list given along with a body is ignored.
        KyrSubdPosition r = KyrSubdPositionUnset;
        if (disconnector) {
          int flattening = -1;
          r = skin->ComputePositionVsWire(disconnector, nullptr, static_cast<int>(engineSide),
                                          flattening);
        } else if (edges) {
          r = skin->ComputePositionVsEdges(edges, static_cast<int>(engineSide));
        } else {
          r = skin->GetPosition();
          // The stored position is preferred, and the computation runs only when it is unknown.
          if (r == KyrSubdPositionUnknown)
            r = skin->ComputePositionVs3DDisconnector(static_cast<int>(engineSide), configuration);
        }
        int translated = 0;
        switch (r) {
          case KyrSubdPositionOut:
            translated = 1;
            break;
          case KyrSubdPositionIn:
            translated = -1;
            break;
          case KyrSubdPositionUnknown:
            // Against a body, unknown and boundary are refused as errors, so the list can then
            // hold only 1, -1, or 10 for an incompatible pack.
            if (disconnector) KyrSubdBlockThrowInternalError();
            translated = kUndetermined;
            break;
          case KyrSubdPositionBoundary:
            if (disconnector) KyrSubdBlockThrowInternalError();
            translated = 0;
            break;
          case KyrSubdPositionIncompatible:
            // This member has no ambiguity output, so incompatible and unknown both read as 10
            // when there is no body.
            translated = kUndetermined;
            break;
          default:
            KyrSubdBlockThrowInternalError();
        }
        positions->Append(translated);
      }
      if (boundaryOrientations) {
        // A pack off the disconnector still gets an entry, 2, to keep the lists aligned.
        int orientation = 2;
        if (skin->GetPosition() == KyrSubdPositionBoundary) {
          orientation = skin->OrientationVsShell(vqShell, orientationConfiguration);
          // A boundary pack must be oriented. An undecided one throws and is never stored as 2, so
          // 2 in the list means only "not on the boundary".
          if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
        }
        boundaryOrientations->Append(orientation);
      }
    }
  });
}

// Starts from the occurrence of `edge` in `wire`, lets the engine gather the pack around it, then
// turns the engine edges into model edges and the engine position into the public code. The edges
// are appended to the list, which is not emptied first.
void KyrTopologicalOperator::PropagatePositionVsDisconnector(
    KyrWire* wire, KyrEdge* edge, unsigned char firstSide, unsigned char secondSide,
    KyrListPtrKyrEdge& edges, short& position, unsigned char& ambiguity) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Split_KeepMultiplePacks3") : 0;
  // From this level on, the model edges are read once the session has ended; below it, they are
  // read inside the session. Either way, fill runs once.
  const bool fillAfter = level >= KyrOrxVersionLevel_Split_KeepMultiplePacks3;
  // The pack and the engine's answer live outside the lambda because they are read after the
  // session.
  KyrSubdArrayEdgeP pack(5);
  KyrSubdPosition engine = KyrSubdPositionUnset;
  // The return inside the lambda leaves only the lambda, so this flag tells the code after the
  // session whether there is an answer to translate.
  bool resolved = false;
  auto fill = [&] {
    for (int i = 0; i < pack.GetCount(); ++i) {
      KyrSubdEdge* occurrence = pack[i];
      KyrVqEdge* model = occurrence ? occurrence->GetVqEdge() : nullptr;
      // An engine edge with no model edge is an error; the edges before it have already been
      // appended.
      if (!model) KyrSubdBlockThrowInternalError();
      edges.Append(static_cast<KyrEdge*>(model->GetInterface()));
    }
  };
  try {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      CollectorForCall collector(parameters);
      if (parameters) parameters->SetConfiguration(configuration);
      KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
      KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      if (!vqWire || !vqEdge) {
        KyrOrxnull();
        return;
      }
      resolved = true;
      KyrSubdEdge* held = vqEdge->GetEdgeInWire(vqWire);
      KyrSubdBoundingEdge* bounding = held ? held->CastToBoundingEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
      // The two side bytes are decoded only once wire and edge are resolved, so a bad value goes
      // unnoticed when either is missing.
      const KyrSubdBoolean stopMode = SideOf(firstSide);
      const KyrSubdBoolean incompatibility = SideOf(secondSide);
      pack.Reset();
      vqWire->PropagatePositionVsDisconnector(bounding, stopMode, incompatibility, &pack, engine);
      if (!fillAfter) fill();
    });
  } catch (KyrError& error) {
    // The platform error keeps no history of its own beyond its text.
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    // Rethrows the same error object. The position and the ambiguity have not been touched yet,
    // since they are assigned after the session.
    throw;
  }
  // Without wire or edge nothing was asked: the outputs stay as they are.
  if (!resolved) return;
  if (fillAfter) fill();
  // Separates the two meanings of 10: position 10 with ambiguity 0 is unknown, and 10 with
  // ambiguity 1 is incompatible.
  ambiguity = 0;
  switch (engine) {
    case KyrSubdPositionOut:
      position = 1;
      break;
    case KyrSubdPositionIn:
      position = -1;
      break;
    case KyrSubdPositionUnknown:
      position = kUndetermined;
      break;
    case KyrSubdPositionBoundary:
      position = 0;
      break;
    case KyrSubdPositionIncompatible:
      position = kUndetermined;
      ambiguity = 1;
      break;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// Returns a new array of `count` model faces, which the caller must free with delete[], or null
// when there is no pack to give. The pack is the one the shell's composite already holds for the
// face, or a temporary one built for this call. The position is judged against `disconnecting`
// when given, otherwise against the 3D disconnector, with `volumes` as a last resort.
KyrFace** KyrTopologicalOperator::PropagatePositionVsDisconnector(
    KyrFace* face, int& count, KyrShell* shell, KyrBody* operand, short* position,
    KyrBody* disconnecting, int* boundaryOrientation, int* ambiguity, unsigned char refine,
    KyrListPtrKyrCell* volumes) {
  if (!face) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_BooleanCallsOneSimplif") : 0;
  const bool regular = level >= KyrOrxVersionLevel_PropaPosVs3DDisco_IsRegular;
  // Set before the first early return that follows, so these two hold their defaults even when
  // null is returned.
  if (ambiguity) *ambiguity = 0;
  if (boundaryOrientation) *boundaryOrientation = 1;
  // Below this level, the early returns that follow leave count and position as the caller passed
  // them.
  if (regular) {
    count = 0;
    if (position) *position = kUndetermined;
  }
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrSubdFaceSurface* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
  if (!engineFace) {
    KyrOrxnull();
    return nullptr;
  }
  // A face bounded by a single model edge is its own regular pack.
  if (regular && !engineFace->HasSeveralBoundaryEdges()) return nullptr;
  // Serves twice: as the container body of the session, and as the body handed to the cleaner
  // after a failure.
  KyrVqBody* creation = GetCreationBodyOfLastCentury("PropagatePositionVsDisconnector");
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqBody* operandBody = operand ? KyrOrxTopologyImpl::GetImplementVqBody(operand) : nullptr;

  KyrFace** result = nullptr;
  // Declared outside the session so that one disposal serves both success and failure. A non-null
  // composite is the sign that a temporary pack was started.
  KyrSubdCompositeShell* temporaryComposite = nullptr;
  KyrSubdComponentShell* temporaryComponent = nullptr;
  KyrSubdIntersectionSkin* temporarySkin = nullptr;
  // The temporary pack leaves no engine object behind.
  auto disposeTemporary = [&] {
    // Does nothing when the shell had its own composite, or on a second call, as each pointer is
    // reset once released. The component is taken out of the composite before it is deleted, and
    // the composite is unbound from the shell before it goes, so neither leaves a pointer to a
    // deleted object.
    if (!temporaryComposite) return;
    if (temporaryComponent) {
      temporaryComposite->RemoveComponent(temporaryComponent);
      delete temporaryComponent;
      temporaryComponent = nullptr;
    }
    if (temporarySkin) {
      KyrSubdOccurence* held = temporarySkin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
      temporarySkin = nullptr;
    }
    temporaryComposite->ClearShellBinding();
    delete temporaryComposite;
    temporaryComposite = nullptr;
  };
  // Raised when a boundary pack has no first face. The call then ends with null and no exception,
  // and the remaining steps are skipped.
  bool stopped = false;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError();
      CollectorForCall collector(parameters);
      parameters->_ContainerBody = creation;
      parameters->_CurrentShell = vqShell;
      if (level >= KyrOrxVersionLevel_RemoveUnusefulMissing)
        parameters->SetConfiguration(configuration);
      try {
        KyrSubdIntersectionSkin* skin = nullptr;
        // With a composite, the face already knows its pack. Otherwise a composite, a component
        // and a skin are built around this one face, and the pack is read from that skin.
        if (vqShell->GetComposite()) {
          skin = engineFace->GetShared();
        } else {
          temporaryComposite = new KyrSubdCompositeShell();
          temporaryComposite->SetShell(vqShell);
          temporaryComponent = new KyrSubdComponentShell();
          temporaryComposite->AppendComponent(temporaryComponent, KyrSubdBooleanTrue);
          temporarySkin = new KyrSubdIntersectionSkin();
          temporarySkin->AddComponentShell(temporaryComponent);
          temporarySkin->AddBoundingFace(engineFace, engineFace->GetOriVsShell(vqShell));
          temporarySkin->SetIsManifold(KyrSubdBooleanFalse);
          temporarySkin->CheckPositionCompatibility(vqShell, 1, -1, 0, 0);
          skin = temporarySkin;
        }
        if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);

        KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
        count = faces.GetCount();
        if (count < 1) KyrSubdBlockThrowInternalError();
        // Held by a variable outside the session, so the outer handler can free it if a later step
        // throws.
        result = new KyrFace*[count];
        for (int i = 0; i < count; ++i) {
          KyrSubdBoundingFace* bounding = faces[i];
          if (!bounding) KyrSubdBlockThrowInternalError();
          if (skin == temporarySkin) {
            // The temporary skin is about to be disposed of, so its faces must stop referring to
            // it. The faces of a pack that the composite owns keep their link.
            bounding->SetShared(nullptr);
            bounding->SetOriVsShared(KyrSubdBooleanUnset);
          }
          KyrVqCell* cell = bounding->GetClass();
          if (!cell || !cell->CastToFace()) KyrSubdBlockThrowInternalError();
          result[i] = static_cast<KyrFace*>(bounding->GetClassItf());
        }

        // Stays unknown when neither a position nor a disconnecting body is asked for; nothing is
        // then recorded on the skin.
        KyrSubdPosition r = KyrSubdPositionUnknown;
        if (position && !disconnecting) {
          r = skin->GetPosition();
          if (r == KyrSubdPositionUnknown)
            r = skin->ComputePositionVs3DDisconnector(1, configuration);
          if ((r == KyrSubdPositionUnknown || r == KyrSubdPositionUnset) && volumes) {
            KyrSubdArrayVolumeP engineVolumes;
            // The model list counts from 1, unlike the engine arrays, which count from 0.
            for (int i = 1; i <= volumes->Size(); ++i) {
              KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell((*volumes)[i]);
              KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
              KyrSubdVolume* engineVolume = volume ? volume->GetSubdVolume() : nullptr;
              if (!engineVolume) KyrSubdBlockThrowInternalError();
              engineVolumes.Add(engineVolume);
            }
            if (engineVolumes.GetCount() > 0) {
              KyrSubdVolume* found = nullptr;
              r = skin->PositionVsVolumes(engineVolumes, found);
            }
          }
          switch (r) {
            case KyrSubdPositionOut:
              *position = 1;
              break;
            case KyrSubdPositionIn:
              *position = -1;
              break;
            case KyrSubdPositionUnknown:
            case KyrSubdPositionUnset:
              *position = kUndetermined;
              // Asked to refine, the engine reads the pack's side from the disconnector edges
              // facing its scar.
              if (refine == 1) {
                // The refined side reaches only the caller. r stays undecided, so nothing is
                // recorded on the skin: *position may be -1 while the skin still has no position.
                const KyrSubdPosition second = skin->PositionFromDisconnector();
                if (second == KyrSubdPositionIn) *position = -1;
                if (second == KyrSubdPositionOut) *position = 1;
              }
              break;
            // Gives 0 like the boundary case but skips the confused face, so boundaryOrientation
            // keeps its default of 1.
            case KyrSubdPositionGeomBoundary:
              *position = 0;
              break;
            case KyrSubdPositionBoundary: {
              *position = 0;
              KyrSubdBoundingFace* first = faces.GetCount() > 0 ? faces[0] : nullptr;
              if (!first) {
                KyrOrxnull();
                stopped = true;
                // Leaves the switch only; the flag is what holds back the steps after it.
                break;
              }
              KyrSubdFace* confused = first->GetConfusedFace();
              if (!confused) {
                // A missing confused face matters only when the orientation was requested, since
                // it is derived from that face.
                if (boundaryOrientation) KyrSubdBlockThrowInternalError();
                break;
              }
              if (!confused->GetContainer()) {
                static const int multiFace =
                    KyrSubdBooleanThresholdLevel("Boolean_AllowMultiFaceBoundarySkins");
                const int allowed =
                    configuration
                        ? configuration->GetOrxLevel("Boolean_AllowMultiFaceBoundarySkins")
                        : 0;
                // Below the threshold, a pack confused with a face of no container must be a
                // single face: count 1 passes and count 3 throws.
                if (allowed < multiFace && count > 1) KyrSubdBlockThrowInternalError();
              }
              if (boundaryOrientation) {
                const int orientation = BoundaryOrientation(skin, vqShell);
                if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
                *boundaryOrientation = orientation;
              }
              // A pack confused with a face of no container keeps no confusion link.
              if (!confused->GetContainer()) {
                // This must follow BoundaryOrientation, which throws when the link is gone. The
                // reverse link is cleared only if it points back to this face, so a link to
                // another face survives.
                if (confused->GetConfusedFace() == first) confused->SetConfusedFace(nullptr);
                first->SetConfusedFace(nullptr);
              }
              break;
            }
            default:
              KyrSubdBlockThrowInternalError();
          }
        }
        if (disconnecting && !stopped) {
          KyrVqBody* disconnector = KyrOrxTopologyImpl::GetImplementVqBody(disconnecting);
          if (!disconnector) KyrSubdBlockThrowInternalError();
          int flattening = -1;
          r = skin->ComputePositionVsWire(disconnector, operandBody, 1, flattening);
          // Starts undetermined, so an unknown result keeps 10 and may only raise the ambiguity. A
          // boundary result is not accepted against a body and throws.
          short answer = kUndetermined;
          switch (r) {
            case KyrSubdPositionOut:
              answer = 1;
              break;
            case KyrSubdPositionIn:
              answer = -1;
              break;
            case KyrSubdPositionUnknown:
              if (ambiguity && flattening == KyrSubdBooleanTrue) *ambiguity = 1;
              break;
            default:
              KyrSubdBlockThrowInternalError();
          }
          // The position is optional here: the computation runs without it, for the ambiguity and
          // for the record on the skin.
          if (position) *position = answer;
        }
        // The position found is recorded on the skin when it still has none.
        if (!stopped && r != KyrSubdPositionUnknown && r != KyrSubdPositionUnset &&
            (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown ||
             skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnset)) {
          skin->SetPropagPosiVs3DDisco(r);
          // Relies on the order of the engine's enumeration: out and the range from in to
          // geometric boundary are positions, while values from keep upwards are actions.
          if (r == KyrSubdPositionOut ||
              (r >= KyrSubdPositionIn && r <= KyrSubdPositionGeomBoundary))
            skin->SetPosition(r);
          else if (r >= KyrSubdPositionKeep)
            skin->SetAction(r);
        }
        // Comes after the recording above, which still writes to the skin, and before the
        // collector of this call is taken back.
        disposeTemporary();
      } catch (...) {
        disposeTemporary();
        throw;
      }
    });
  } catch (KyrError&) {
    delete[] result;
    result = nullptr;
    try {
      KyrSubdBooleanCleaner(creation, nullptr, 0, this, nullptr, 0);
    } catch (KyrError& cleaning) {
      // The cleaner's own failure is dropped: the first error is the one to report.
      cleaning.Flush();
    }
    // The nested handler has finished by now, so this rethrows the original error and not the
    // cleaner's.
    throw;
  }
  if (stopped) {
    delete[] result;
    return nullptr;
  }
  return result;
}
