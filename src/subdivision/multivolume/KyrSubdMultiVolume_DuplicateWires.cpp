// What the compatible fusion asks of an operand before its subdivision: that nothing of its
// lower dimension lies on its own shells, and that its wires lying on the other operand are
// replaced by duplicates of their own.

#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Every free shell, then every shell located in a volume (a null entry raises 0x2000d).
std::vector<KyrVqShell*> ShellsOf(KyrSubdArrayVqShellP& shells, KyrSubdArrayVolumeP& volumes) {
  // Free shells come first, then the shells of each volume in order. A null shell or volume
  // raises, while a volume without a domain list, a null domain or a domain that is not a shell is
  // skipped.
  std::vector<KyrVqShell*> all;
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]) KyrSubdBlockThrowInternalError(0x2000d);
    all.push_back(shells[i]);
  }
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    const int count = domains ? domains->Size() : 0;
    for (int j = 0; j < count; ++j) {
      KyrVqDomain* domain = (*domains)[j];
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) all.push_back(shell);
    }
  }
  return all;
}

// Calls `visit` with each bounding edge of `wire`, from its first one once round, its
// definition expanded first.
template <class Visit>
void EachEdgeOf(KyrVqWire* wire, Visit visit) {
  // The expansion has to come before GetFirstEdge, since the walk reads the bounding edges of the
  // expanded definition.
  if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  if (!first) return;
  KyrSubdBoundingEdge* edge = first;
  int steps = 0;
  while (edge) {
    // The walk normally ends on a null next edge or on the return to the first one. A chain that
    // loops without passing through the first edge, such as a, b, c, b, c, would never end: the
    // 100001st step raises instead.
    if (++steps > 100000) KyrSubdBlockThrowInternalError(0x2000d);
    visit(edge);
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

}  // namespace

// A plain return means that nothing lies on the shells. The first vertex or wire edge found lying
// raises 0x2000d, the same code as a null entry. Without shells there is nothing to lie on, so the
// wires and vertices are not even read.
void KyrSubdMultiVolume::CheckNoLyingOnThisBody() {
  if (_Shells.GetCount() == 0 && _Volumes.GetCount() == 0) return;
  const std::vector<KyrVqShell*> shells = ShellsOf(_Shells, _Volumes);
  for (int i = 0; i < _Vertices.GetCount(); ++i) {
    KyrVqVertex* vertex = _Vertices[i];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrVqShell* shell : shells) {
      auto* itf = static_cast<KyrTopology*>(shell->GetInterface());
      if (vertex->IsLyingOn(itf, nullptr, nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    EachEdgeOf(wire, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      for (KyrVqShell* shell : shells) {
        if (model->IsLyingOn(shell, nullptr) == KyrSubdBooleanTrue)
          KyrSubdBlockThrowInternalError(0x2000d);
      }
    });
  }
}

// Works in two passes over _Wires: the first only records which wires lie on `other`, the second
// swaps or removes copies once the duplicator has run. `replaced` may be null as long as no wire
// lies on `other`.
void KyrSubdMultiVolume::DuplicateWiresLyingOnOtherBody(KyrBody* other,
                                                        KyrSubdArrayVqWireP* replaced) {
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  KyrVqBody* body = p ? p->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<bool> lying;
  bool any = false;
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    // One flag is pushed for each wire, so lying[i] answers for _Wires[i]; the second pass relies
    // on the array keeping its order and size.
    lying.push_back(wire->HaveLyingEdges(other) == KyrSubdBooleanTrue);
    any = any || lying.back();
  }
  KyrTopData data(p->_SoftwareConfiguration, p->_Journal);
  const int level = p->_SoftwareConfiguration
                        ? p->_SoftwareConfiguration->GetOrxLevel(
                              "Orx_Versionning_Compatible_WiresnotLyingOn")
                        : 0;
  if (!any) return;

  KyrSmartBodyDuplicator* duplicator = body->CreateSmartDuplicator(other, data);
  if (!duplicator) KyrSubdBlockThrowInternalError(0x2000d);
  // Released on every exit.
  struct Holder {
    KyrSmartBodyDuplicator* d;
    ~Holder() { d->Release(); }
  } holder{duplicator};
  // Both settings are made before Run, which does the duplication they govern.
  duplicator->SetDuplicateLyingOn(0);
  duplicator->SetFullDuplication(1);
  duplicator->Run();
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    auto* itf = static_cast<KyrDomain*>(wire->GetInterface());
    KyrDomain* image = duplicator->GetDuplicatedDomain(itf);
    KyrVqDomain* implementation = image ? KyrOrxTopologyImpl::GetImplementVqDomain(image) : nullptr;
    // A null `copy` covers both a wire without image and an image that is not a wire.
    KyrVqWire* copy = dynamic_cast<KyrVqWire*>(implementation);
    // With flags {true, false}, the copy of wire 0 takes its place in _Wires and is added to
    // `replaced`; wire 1 stays, and its own copy, if any, is removed from the body when the level
    // allows it.
    if (lying[i]) {
      if (!replaced || !copy) KyrSubdBlockThrowInternalError(0x2000d);
      _Wires[i] = copy;
      replaced->Add(copy);
    } else if (level >= KyrOrxVersionLevel_Compatible_WiresnotLyingOn && copy && copy != wire) {
      // The test against `wire` matters when the duplicator answers the wire itself: removing that
      // image would take the operand's own wire out of the body.
      body->RemoveDomain(image, 1);
    }
  }
}
