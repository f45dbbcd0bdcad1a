#pragma once

#include <cstddef>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestJournalItems.h"
#include "KyrTestOperatorExtFixture.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

/// The frame of the tests of an operator extension `Ext` that builds faces on a plane of a
/// factory of the test's own from closed polygons of p-lines.
template <class Ext>
class KyrTestPlanarOperatorExtFixture : public KyrTestOperatorExtFixture<Ext> {
 protected:
  using Corners = std::vector<KyrSurParam>;

  /// The plane z = 0 limited to [0, 2] x [0, 1].
  KyrPlane* Plane() {
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                KyrSurLimits(0, 0, 2, 1));
  }
  /// The p-lines of the closed polygon `corners` on `plane`, each from one corner to the next.
  std::vector<KyrPCurve*> Polygon(KyrPlane* plane, const Corners& corners) {
    std::vector<KyrPCurve*> lines;
    for (std::size_t i = 0; i < corners.size(); ++i)
      lines.push_back(factory_.CreatePLine(plane, corners[i], corners[(i + 1) % corners.size()]));
    return lines;
  }
  /// The loops of `face`, in the order of its domains.
  static std::vector<KyrVqLoop*> Loops(KyrVqFace* face) { return KyrTestBrep::Loops(face); }
  /// The number of active items of `type` in the tree of `journal`.
  static int Items(const KyrOrxJournalList* journal, int type) {
    return KyrTestJournalItems(journal, type);
  }

  KyrGeoFactory factory_;
};
