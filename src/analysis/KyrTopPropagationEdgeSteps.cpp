// Steps shared by the edge propagation engine and the edge propagation operator.

#include "KyrTopPropagationEdgeSteps.h"

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"

namespace {
constexpr uint32_t kInconsistent = 0x20007;

// A null edge gives null here, so each caller tests one pointer for both a missing edge and a
// missing implementation.
KyrVqEdge* Vq(KyrEdge* edge) { return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr; }
}  // namespace

namespace KyrPropagationEdgeSteps {

void MarkEdge(KyrEdge* edge, unsigned int key, const unsigned char* mark) {
  KyrVqEdge* vq = Vq(edge);
  if (!vq) KyrVqThrowModelError(kInconsistent);
  KyrOrxPutRawAttribute(vq, static_cast<int>(key), mark, 4);
  // The put call's outcome is not looked at, so the attribute is read back at once to prove that
  // the mark is there.
  if (!KyrOrxGetRawAttribute(vq, static_cast<int>(key))) KyrVqThrowModelError(kInconsistent);
}

bool IsMarked(KyrEdge* edge, unsigned int key) {
  KyrVqEdge* vq = Vq(edge);
  return vq && KyrOrxGetRawAttribute(vq, static_cast<int>(key)) != nullptr;
}

void RemoveMark(KyrEdge* edge, unsigned int key) {
  // Unlike MarkEdge, an edge without an implementation is passed over silently here, so removal
  // can run over edges that carry no mark.
  if (KyrVqEdge* vq = Vq(edge)) KyrOrxRemoveRawAttribute(vq, static_cast<int>(key));
}

KyrCrvParam ParamAtVertex(KyrEdge* edge, KyrVertex* vertex) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  KyrCrvParam startParam;
  KyrCrvParam endParam;
  edge->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
  // On a closed edge, where both ends are the same vertex, this gives the start parameter.
  return vertex == start ? startParam : endParam;
}

bool ShellSideCurvatures(const KyrCrvParam& at, KyrEdge* edge, KyrFace* a, KyrFace* b,
                         KyrVqShell* shell, bool concave, double& kA, double& kB) {
  bool okA = false;
  bool okB = false;
  kA = KyrTopTools::EvalTransversalCurvature(at, edge, a, okA);
  kB = KyrTopTools::EvalTransversalCurvature(at, edge, b, okB);
  if (!okA || !okB) return false;
  short orientationA = 1;
  short orientationB = 1;
  // Only -1 turns a curvature over. With kA = 0.5, orientation -1 gives -0.5, and a concave chain
  // then turns it back to 0.5.
  shell->Owns(a, &orientationA);
  shell->Owns(b, &orientationB);
  if (orientationA == -1) kA = -kA;
  if (orientationB == -1) kB = -kB;
  if (concave) {
    kA = -kA;
    kB = -kB;
  }
  return true;
}

bool CurvatureStops(KyrVertex* vertex, KyrEdge* edge, KyrFace* a, KyrFace* b, KyrVqShell* shell,
                    bool concave, KyrBody* body, KyrListPtrKyrFace& known,
                    const std::function<bool(double, double, KyrGeoFactory*)>& permits) {
  double kA = 0.0;
  double kB = 0.0;
  const bool defined =
      ShellSideCurvatures(ParamAtVertex(edge, vertex), edge, a, b, shell, concave, kA, kB);
  // This comes before the test on `defined`, so `b` becomes known even when its curvature could
  // not be evaluated.
  known.Append(b);
  if (!defined) return false;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  return permits(kB, kA, vqBody ? vqBody->GetFactory() : nullptr);
}

void SetShellOfFirstEdge(KyrEdge* first, KyrBody* body, KyrShell*& shell) {
  KyrFace* faces[3] = {nullptr, nullptr, nullptr};
  // Room for three faces, though two are wanted, lets a third one show up in the count.
  const int count = body ? KyrTopTools::GetBnddFacesOnShell(first, nullptr, body, faces, 3) : 0;
  if (count > 2) KyrVqThrowModelError(kInconsistent);
  shell = nullptr;
  if (count != 2) return;
  KyrShell* found = KyrTopTools::GetShell(body, faces[0]);
  if (KyrTopTools::GetShell(body, faces[1]) != found) KyrVqThrowModelError(kInconsistent);
  shell = found;
}

bool CandidateCount::Add(KyrEdge* edge, const KyrTopSharpness& sharpness, bool isAdmissible) {
  if (isAdmissible) {
    ++admissible;
    lastAdmissible = edge;
    admissibleSharpness = sharpness;
  }
  ++candidates;
  lastCandidate = edge;
  candidateSharpness = sharpness;
  // The chain can go on with one admissible and one other edge: candidates 2, admissible 1 gives 1
  // > 1 twice, so false. A second edge of either sort makes it true.
  return candidates - admissible > 1 || admissible > 1;
}

}  // namespace KyrPropagationEdgeSteps
