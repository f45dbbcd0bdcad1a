#include "KyrSubdEdgeIterator.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSubdFaceSurface.h"

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

KyrSubdEdgeIterator::KyrSubdEdgeIterator(KyrSubdArrayBoundingFaceP* faces,
                                         KyrSubdBoolean skipTwinned,
                                         KyrSubdBoolean manifoldOnly)
    : _Faces(faces), _SkipTwinned(skipTwinned), _ManifoldOnly(manifoldOnly) {}

KyrSubdEdgeIterator::~KyrSubdEdgeIterator() {
  _Faces = nullptr;
  _FaceIndex = _LoopIndex = -1;
  _Face = nullptr;
  _Loop = nullptr;
  _Edge = nullptr;
  _SkipTwinned = static_cast<KyrSubdBoolean>(-1);
}

void KyrSubdEdgeIterator::Reset() {
  _FaceIndex = _LoopIndex = -1;
  _Face = nullptr;
  _Loop = nullptr;
  _Edge = nullptr;
}

// Non-loop domains of a face are passed over: the walk goes from loop to loop by domain index.
KyrVqEdgeDomain* KyrSubdEdgeIterator::LoopFrom(int from, int& index) const {
  KyrVqLocatedDomains* domains = _Face->GetDomains();
  if (!domains) return nullptr;
  for (int i = from; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) KyrSubdBlockThrowInternalError();
    if (KyrVqEdgeDomain* loop = domain->CastToLoop()) {
      index = i;
      return loop;
    }
  }
  return nullptr;
}

int KyrSubdEdgeIterator::NextFace() {
  if (!_Faces) KyrSubdBlockThrowInternalError();
  ++_FaceIndex;
  if (_FaceIndex >= _Faces->GetCount()) {
    _LoopIndex = -1;
    _Face = nullptr;
    _Loop = nullptr;
    _Edge = nullptr;
    return KyrSubdBooleanTrue;
  }
  _Face = (*_Faces)[_FaceIndex];
  if (!KyrSubdOccurence::IsLive(_Face)) KyrSubdBlockThrowInternalError();
  _Loop = LoopFrom(0, _LoopIndex);
  if (!_Loop) KyrSubdBlockThrowInternalError();
  _Edge = _Loop->GetFirstEdge();
  return KyrSubdBooleanFalse;
}

bool KyrSubdEdgeIterator::Rejected() const {
  if (_SkipTwinned == KyrSubdBooleanTrue) {
    KyrSubdEdgeCurve* curve = _Edge->CastToEdgeCurve();
    if (curve && curve->GetTwinData()) return true;
  }
  if (_ManifoldOnly == KyrSubdBooleanTrue) {
    auto* model = static_cast<KyrVqEdge*>(_Edge->RetrieveClass());
    int inLoops = 0;
    if (model) {
      KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        if (!occurrences[i]) KyrSubdBlockThrowInternalError();
        if (occurrences[i]->RetrieveLoop()) ++inLoops;
      }
    }
    if (inLoops != 2) return true;
  }
  return false;
}

// One step from the current edge to the next in domain order, onto the next loop or the next
// face at the end of a loop. Answers 1 when the walk is over, -1 when it reached a new face, 2
// otherwise.
int KyrSubdEdgeIterator::Advance() {
  if (!KyrSubdOccurence::IsLive(_Face) || !_Loop || !KyrSubdOccurence::IsLive(_Edge))
    KyrSubdBlockThrowInternalError();
  _Edge = _Loop->GetNextEdgeInDomain(_Edge);
  if (_Edge != _Loop->GetFirstEdge()) return 2;
  _Loop = LoopFrom(_LoopIndex + 1, _LoopIndex);
  if (!_Loop) return NextFace();
  _Edge = _Loop->GetFirstEdge();
  return 2;
}

// A rejected edge makes the step start again from the edge after it; the answer is that of the
// repeated step, so -1 only tells a stop on the first edge examined on a new face.
int KyrSubdEdgeIterator::Next() {
  int answer = _Face ? Advance() : NextFace();
  for (;;) {
    if (answer == KyrSubdBooleanTrue) return answer;
    if (!KyrSubdOccurence::IsLive(_Edge)) KyrSubdBlockThrowInternalError();
    if (!Rejected()) return answer;
    answer = Advance();
  }
}

void KyrSubdEdgeIterator::EvaluateEdgeMiddle(KyrMathPoint& point) {
  if (!KyrSubdOccurence::IsLive(_Face) || !_Loop || !KyrSubdOccurence::IsLive(_Edge))
    KyrSubdBlockThrowInternalError();
  _Edge->EvaluateGeometricalMiddle(0.5, point);
}

int KyrSubdEdgeIterator::ComputePointInFace(KyrMathPoint& point) {
  if (!KyrSubdOccurence::IsLive(_Face) || !_Loop || !KyrSubdOccurence::IsLive(_Edge))
    KyrSubdBlockThrowInternalError();
  KyrSubdFaceSurface* face = _Face->CastToFaceSurface();
  KyrSubdBoundingEdge* edge = _Edge->CastToBoundingEdge();
  if (!face || !edge) KyrSubdBlockThrowInternalError();
  KyrSurParam param;
  const int answer = face->ComputePointInside(edge, 0.5, param);
  if (answer != 1) return answer;
  KyrSurface* surface = face->RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  point = surface->EvalPoint(param);
  return 1;
}
