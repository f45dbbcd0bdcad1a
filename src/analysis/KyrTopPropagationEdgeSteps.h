#pragma once
// Steps shared by the edge propagation engine and the edge propagation operator: the chain's
// mark on its edges, the parameter of a chain vertex on an edge, the transversal curvatures of
// the faces of a smooth edge, and the count of the candidate edges at a vertex.

#include <functional>

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrTopSharpness.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrVertex;
class KyrShell;
class KyrVqShell;

namespace KyrPropagationEdgeSteps {

// Puts the chain's mark (`key`, the four bytes of `mark`) on the edge; a missing edge or a mark
// that does not stay is an inconsistency of the model.
void MarkEdge(KyrEdge* edge, unsigned int key, const unsigned char* mark);
bool IsMarked(KyrEdge* edge, unsigned int key);
void RemoveMark(KyrEdge* edge, unsigned int key);

// The parameter of `vertex` on the edge curve of `edge`: the start's when it is the start
// vertex, else the end's.
KyrCrvParam ParamAtVertex(KyrEdge* edge, KyrVertex* vertex);

// The transversal curvatures of the faces `a` and `b` across `edge` at the parameter `at`, in
// that order, each turned to the side the shell uses the face on, both turned over for a
// concave chain. False (the values left as evaluated) when either is not defined.
bool ShellSideCurvatures(const KyrCrvParam& at, KyrEdge* edge, KyrFace* a, KyrFace* b,
                         KyrVqShell* shell, bool concave, double& kA, double& kB);

// Whether the smooth edge `edge` between the faces `a` (a known one) and `b` stops the chain
// at `vertex` by curvature: `permits(k0, k1, factory)` is asked with the shell-side curvatures
// of `b` then `a` (the body's factory with them) when both are defined. `b` joins the known
// faces once the curvatures are evaluated.
bool CurvatureStops(KyrVertex* vertex, KyrEdge* edge, KyrFace* a, KyrFace* b, KyrVqShell* shell,
                    bool concave, KyrBody* body, KyrListPtrKyrFace& known,
                    const std::function<bool(double, double, KyrGeoFactory*)>& permits);

// Puts in `shell` the shell of the chain's first edge: the shell of its two faces (null when it
// has not two, or without a body); more than two faces, or two faces of two shells, are an
// inconsistency of the model.
void SetShellOfFirstEdge(KyrEdge* first, KyrBody* body, KyrShell*& shell);

// The candidate edges met around a vertex, the admissible ones apart.
struct CandidateCount {
  int candidates = 0;
  int admissible = 0;
  KyrEdge* lastCandidate = nullptr;
  KyrEdge* lastAdmissible = nullptr;
  KyrTopSharpness candidateSharpness;
  KyrTopSharpness admissibleSharpness;
  // Counts the edge; true when the count already rules a single choice out.
  bool Add(KyrEdge* edge, const KyrTopSharpness& sharpness, bool isAdmissible);
};

}  // namespace KyrPropagationEdgeSteps
