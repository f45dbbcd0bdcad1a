#pragma once

// Wires made on a test brep, for the tests of the wire's steps.

#include <initializer_list>

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace KyrTestWire {

/// A wire of `brep`'s body through `corners`, one straight edge between each two, added to the
/// body as a domain of dimension 3; its adjacencies are established when `done`.
inline KyrVqWire* Through(KyrTestBrep& brep, std::initializer_list<KyrMathPoint> corners,
                          bool done) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  const KyrMathPoint* previous = nullptr;
  for (const KyrMathPoint& corner : corners) {
    if (previous) wire->AddCellImpl(brep.Edge(*previous, corner), 1);
    previous = &corner;
  }
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  if (done) wire->Done();
  return wire;
}

}  // namespace KyrTestWire
