// The place at a ratio or a distance along the edge chains of an H-edge.

#include <cmath>
#include <limits>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrMassProperties1D.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrWeekVersioning.h"

namespace {

// One edge of a walk along the chains, with the sense it is walked in.
struct Visit {
  KyrEdge* edge = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrCrvParam ends[2];  // the parameters of the edge's start and end vertices
  int r = 0;            // the edge is walked from ends[r] to ends[1 - r]
  bool chainFirst = false;
  double gap = 0.0;  // the straight distance from the previous edge, at a chain's start
};

// The fraction (q - first) / (last - first), guarded against an overflowing or vanishing
// division. False when the edge cannot be taken: its span is too small for the distance, or it
// has no span at all.
bool FractionOnEdge(double q, double first, double last, double& parameter) {
  const double n = q - first;
  const double m = last - first;
  if (std::fabs(m) < 1.0 && std::fabs(n) > KyrdoubleMax * std::fabs(m)) {
    parameter = (n < 0.0) != (m < 0.0) ? -KyrdoubleMax : KyrdoubleMax;
    return false;
  }
  if ((std::fabs(m) > 1.0 && std::fabs(m) * 2.2250738585072014e-308 > std::fabs(n)) || n == 0.0) {
    parameter = 0.0;
    return m != 0.0;
  }
  parameter = n / m;
  return true;
}

}  // namespace

// Finds the edge and the fraction along it at `value` (a ratio of the chains' whole length in
// mode 0, a distance in mode 1) from the reference place, walking the chains in `direction`.
bool KyrGMHEdgeUtilities::SolveOnEdgeChains(double lengthTolerance, int count,
                                            KyrListPtrKyrEdge* chains, KyrRawCollint* orientations,
                                            KyrCell* reference, double referenceParameter,
                                            short direction, int mode, double value, KyrCell*& cell,
                                            double& parameter) {
  cell = nullptr;
  parameter = 0.5;
  if (mode < 0 || mode >= 2) return false;
  if (count <= 0 || !chains || !orientations) return false;
  const double d = direction;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  const bool withChainOrientation =
      level >= KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention &&
      GetWeekVersioning("UseHEdgeComputationOrientation", 4, true);

  // The walk: the chains first to last for direction 1, last to first otherwise, and their
  // edges in the same sense.
  std::vector<Visit> walk;
  for (int step = 0; step < count; ++step) {
    const int c = direction == 1 ? step : count - 1 - step;
    const KyrListPtrKyrEdge& chain = chains[c];
    bool firstOfChain = true;
    for (int j = 1; j <= chain.Size(); ++j) {
      const int position = direction == 1 ? j : chain.Size() + 1 - j;
      Visit visit;
      visit.edge = chain[position];
      short edgeOrientation = 1;
      visit.curve = visit.edge ? visit.edge->GetCurve(&edgeOrientation) : nullptr;
      if (!visit.curve) continue;
      visit.edge->GetVerticesParamsOnEdgeCurve(&visit.ends[0], &visit.ends[1]);
      const int e = position <= orientations[c].Size() ? orientations[c][position] : 1;
      const double s = withChainOrientation ? edgeOrientation * d * e : edgeOrientation * d;
      visit.r = s <= 0.0 ? 1 : 0;
      if (firstOfChain && !walk.empty()) {
        const Visit& previous = walk.back();
        const KyrMathPoint from = previous.curve->EvalPoint(previous.ends[1 - previous.r]);
        visit.gap = from.DistanceTo(visit.curve->EvalPoint(visit.ends[visit.r]));
      }
      visit.chainFirst = firstOfChain;
      firstOfChain = false;
      walk.push_back(visit);
    }
  }

  // Lengths are measured along the walk, whatever the sense of each edge's curve: an edge
  // walked against its curve still brings the walk forward, and the place on it is found from
  // its walk start towards its walk end.
  KyrSoftwareConfiguration* configuration = configuration_;
  auto lengthOf = [configuration](const Visit& visit, const KyrCrvParam& from) {
    KyrMassProperties1D properties(configuration, visit.curve);
    return std::fabs(properties.GetLengthFromParams(from, visit.ends[1 - visit.r]));
  };
  double target = std::fabs(d * value);
  std::vector<double> measured;
  if (mode == 0) {
    double total = 0.0;
    for (const Visit& visit : walk) {
      measured.push_back(lengthOf(visit, visit.ends[visit.r]));
      total += measured.back() + std::fabs(visit.gap);
    }
    target = std::fabs(total * value);
  }

  bool reached = reference == nullptr;
  double run = 0.0;
  for (size_t i = 0; i < walk.size(); ++i) {
    const Visit& visit = walk[i];
    bool onReference = false;
    if (!reached) {
      if (static_cast<KyrCell*>(visit.edge) != reference) continue;
      reached = onReference = true;
    } else if (visit.chainFirst) {
      run += std::fabs(visit.gap);
      if (run > target) return false;
    }
    KyrCrvParam from = visit.ends[visit.r];
    double length = 0.0;
    if (onReference) {
      from.SetParam(referenceParameter, visit.ends[0], visit.ends[1]);
      length = lengthOf(visit, from);
    } else {
      length = i < measured.size() ? measured[i] : lengthOf(visit, from);
    }
    if (run + length > target - lengthTolerance) {
      const double sense =
          visit.ends[1 - visit.r].GetParam() >= visit.ends[visit.r].GetParam() ? 1.0 : -1.0;
      KyrMassProperties1D properties(configuration_, visit.curve);
      const KyrCrvParam q = properties.GetParamFromLength(from, sense * (target - run));
      KyrCrvParam first, last;
      visit.edge->GetVerticesParamsOnEdgeCurve(&first, &last);
      if (FractionOnEdge(q.GetParam(), first.GetParam(), last.GetParam(), parameter)) {
        cell = visit.edge;
        return true;
      }
    }
    run += length;
  }
  return false;
}
