#pragma once

#include <vector>

class KyrBody;
class KyrOrxObject;
class KyrVqEdge;
class KyrVq_CHECKUP;

/// One fat edge of a body: an edge whose edge curve carries supports that the body does not use
/// (a curve that no face of the body places the edge with), with those useless supports (a null
/// entry stands for a member that is itself an edge curve, a multi-level edge curve).
struct KyrVqFatEdge {
  KyrVqEdge* edge = nullptr;
  std::vector<KyrOrxObject*> useless;
};

/// The fat edges of `body` (null: none), from the useful-dependencies analysis of the body's
/// topology (lying-on links analysed too), in the order the analysis found them. Edges of wires,
/// which no face uses, are never fat: the analysis excludes them.
std::vector<KyrVqFatEdge> KyrVqFatEdgesOf(KyrBody* body);

/// Reports `fat` of `body` into `report`: one line on the error output, "<** " report name
/// " : " edge " : is fat in " body ": useless support " each support, and one repressive error.
void KyrVqReportFatEdge(const KyrVqFatEdge& fat, KyrBody* body, KyrVq_CHECKUP& report);
