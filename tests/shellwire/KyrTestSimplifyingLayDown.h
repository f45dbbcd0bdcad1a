#pragma once

// The lay-down of a wire body on a shell body with the simplification of the laid wires, as the
// simplification tests run it.

#include <cstddef>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace KyrLayDownTest {

/// A wire of the body of `wires` along the straight edges between consecutive `points`.
inline KyrVqWire* WireAlong(KyrTestBrep& wires, const std::vector<KyrMathPoint>& points) {
  KyrVqWire* wire = wires.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < points.size(); ++i)
    wire->AddCellImpl(wires.Edge(points[i], points[i + 1]), 1);
  wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

/// The lay-down of the wire body of `wires` on the shell body of `shell` with `data`, the laid
/// wires simplified; the caller runs and releases it.
inline KyrTopLayDownWiresOnShellOrx* SimplifyingLayDown(KyrGeoFactory& factory, KyrTopData& data,
                                                        KyrTestBrep& wires, KyrTestBrep& shell) {
  auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory, &data, nullptr, static_cast<KyrBody*>(wires.Body()->GetInterface()),
      static_cast<KyrBody*>(shell.Body()->GetInterface())));
  op->SetSimplificationMode(1);
  return op;
}

}  // namespace KyrLayDownTest
