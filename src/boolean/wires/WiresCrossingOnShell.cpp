/*
 * Decides whether two wires cross on a shell, through three overloads that end in the same engine
 * test. The cells and edges form turns its lists into topology lists and calls the topologies
 * form, which duplicates each list, makes one body from each set of copies and gives the three
 * bodies to the test. The bodies form passes its arguments straight on. The order shell, first
 * wire, second wire is kept throughout, because the lists and bodies are told apart by position
 * alone.
 */
#include "WiresCrossingOnShell.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"

unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrCell& shellCells,
                                   const KyrListPtrKyrEdge& firstWire,
                                   const KyrListPtrKyrEdge& secondWire) {
  KyrListPtrKyrTopology shell, first, second;
  // These lists count from 1. A null entry is dropped here, so the topology list can be shorter
  // than the one given: (a, null, b) becomes (a, b).
  for (int i = 1; i <= shellCells.Size(); ++i)
    if (shellCells[i]) shell.Append(shellCells[i]);
  for (int i = 1; i <= firstWire.Size(); ++i)
    if (firstWire[i]) first.Append(firstWire[i]);
  for (int i = 1; i <= secondWire.Size(); ++i)
    if (secondWire[i]) second.Append(secondWire[i]);
  return WiresCrossingOnShell(factory, configuration, shell, first, second);
}

// The bodies made of the copies, removed from their factory however the test ends: the caller
// finds its factory as it was.
namespace {
// The slots start null and are filled one by one. If the second list throws, the destructor
// removes the first body and passes over the two null slots.
struct MadeBodies {
  explicit MadeBodies(KyrGeoFactory* factory) : factory(factory) {}
  ~MadeBodies() {
    for (KyrBody* body : bodies)
      if (KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
        factory->Remove(impl);
  }
  // A copied guard would remove the same bodies from the factory twice.
  MadeBodies(const MadeBodies&) = delete;
  MadeBodies& operator=(const MadeBodies&) = delete;
  KyrGeoFactory* factory;
  KyrBody* bodies[3] = {nullptr, nullptr, nullptr};
};
}  // namespace

unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrTopology& shell,
                                   const KyrListPtrKyrTopology& firstWire,
                                   const KyrListPtrKyrTopology& secondWire) {
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const KyrListPtrKyrTopology* lists[3] = {&shell, &firstWire, &secondWire};
  MadeBodies made(factory);
  for (int i = 0; i < 3; ++i) {
    // The list is new on each turn, so a body receives the copies of its own list and none from
    // the turn before.
    KyrListPtrKyrTopology copies;
    KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, *lists[i],
                                                           copies);
    made.bodies[i] =
        KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, copies);
    if (!made.bodies[i]) KyrSubdBlockThrowInternalError();
  }
  // The answer is computed before `made` is destroyed, so the three bodies are still in the
  // factory while the test runs.
  return KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(factory, configuration, made.bodies[0],
                                                             made.bodies[1], made.bodies[2]);
}

unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrBody* shell, KyrBody* firstWire, KyrBody* secondWire) {
  return KyrSubdBooleanOperators::TwoWiresAreCrossingOnShell(factory, configuration, shell,
                                                             firstWire, secondWire);
}
