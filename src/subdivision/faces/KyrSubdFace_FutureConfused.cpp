// Which result face of a disconnected face carries on the confusion of one of its confused
// contents: the candidates that lack an edge of the reference face (the content's partner)
// are eliminated edge after edge.

#include <vector>

#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"


namespace {

constexpr const char* kLucarneName = "Orx_Versionning_Compatible_Lucarne";

// The level from which elimination compares loop locations. A forced value of -2 stands for no
// override and gives the built-in constant; any other forced value wins, zero and other negatives
// included.
int SixEdgesLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Disconnect_SolutionFor6Edges");
    return forced != -2 ? forced : KyrOrxVersionLevel_Disconnect_SolutionFor6Edges;
  });
}

// The bounding edges of `loop` in chain order.
std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqLoop* loop) {
  // The walk stops at a null edge for an open chain and on coming back to the first edge for a
  // closed one. Without the second test a closed loop would be walked forever. A loop with no
  // first edge gives an empty vector.
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edges.push_back(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return edges;
}

// The model edge an edge stands for in the elimination: its own, or for a confusion limit edge
// (which never has one) the class of its limit.
KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  // The edge's own model edge takes precedence. The cast gives null when the limit's class is not
  // an edge, so callers must take null to mean that there is nothing to compare.
  if (!edge) return nullptr;
  if (KyrVqEdge* model = edge->GetVqEdge()) return model;
  if (edge->IsCLE() != KyrSubdBooleanTrue) return nullptr;
  return dynamic_cast<KyrVqEdge*>(edge->RetrieveClass());
}

}  // namespace

// This face is the reference. Each of its model edges is looked up in the candidates still
// standing, and a candidate that lacks one is struck out, until one is left or the edges run out.
// Should two or more remain, FindFaceWithSameEdges decides from the model edges met on the way.
// The result is a live face or an error, never null.
KyrSubdFace* KyrSubdFace::FindFutureConfusedFaceByElimination(KyrSubdFace* disconnected,
                                                              KyrSubdArrayOccurenceP& results) {
  if (!IsLive(this) || !disconnected) KyrSubdBlockThrowInternalError();
  if (!_ConfusedFace && !_FlattenedFace) KyrSubdBlockThrowInternalError(0x2000c);
  if (!GetFirstOuterLoop()) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP candidates(results.GetCount() > 0 ? results.GetCount() : 1);
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* face = dynamic_cast<KyrSubdFace*>(results[i]);
    if (!face || face->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    candidates.Add(face);
  }
  // A single result is returned without looking at its edges, so nothing here confirms that it
  // matches the reference.
  if (candidates.GetCount() == 1) return candidates[0];
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel(kLucarneName) : 0;
  // Without a configuration the level is 0. When this is false, an edge found in any loop of a
  // candidate counts; when true, that loop must have the same domain location as the reference
  // loop.
  const bool sameLocationOnly = level >= SixEdgesLevel();

  // The flags run parallel to the candidates and aliveCount is the number still true. Striking out
  // clears a flag instead of removing the entry, so indices stay valid during the loops.
  std::vector<bool> alive(candidates.GetCount(), true);
  int aliveCount = candidates.GetCount();
  KyrSubdFace* answer = nullptr;
  KyrSubdArrayVqEdgeP met(5);
  try {
    for (int d = 0; d < _FaceDomains.Size() && aliveCount >= 2; ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      _FaceDomains.Access(d, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop) continue;
      for (KyrSubdBoundingEdge* edge : EdgesOf(loop)) {
        if (aliveCount < 2) break;
        // A confusion limit edge runs between two corners of its confusion and stands for the
        // class of its limit.
        KyrVqEdge* model = ModelEdgeOf(edge);
        // An edge with no model edge cannot tell candidates apart and is skipped, but only if both
        // its ends have the same class. Different classes at its ends are an error.
        if (!model) {
          KyrSubdBoundingVertex* start = edge->GetStart();
          KyrSubdBoundingVertex* end = edge->GetEnd();
          if (!start || !end) KyrSubdBlockThrowInternalError();
          if (start->GetClass() != end->GetClass()) KyrSubdBlockThrowInternalError();
          continue;
        }
        met.FindOrAdd(model);
        // The model edge across the confusion, for a confusion-limit edge.
        KyrVqEdge* across = nullptr;
        // Either side of the confusion is accepted: if the reference edge stands for A and its
        // partner for B, a candidate holding A or B stays. A null value matches nothing, because
        // ownModel is checked for null first.
        if (edge->IsCLE() == KyrSubdBooleanTrue)
          if (auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge))
            if (KyrSubdConfusionLimitEdge* partner = limit->GetInternalAdjacent())
              across = ModelEdgeOf(partner);
        // The count is tested before each candidate, so the last one standing is never struck out.
        // With three candidates and an edge missing from the first two, the count goes 3, 2, 1 and
        // the third is kept without being examined for that edge.
        for (int c = 0; c < candidates.GetCount() && aliveCount >= 2; ++c) {
          if (!alive[c]) continue;
          KyrSubdFace* candidate = candidates[c];
          bool holds = false;
          // A candidate whose confused face differs from that of the disconnected face skips the
          // lookup, so it is struck out at the first edge that tests it.
          if (candidate->_ConfusedFace == disconnected->_ConfusedFace) {
            for (int k = 0; k < candidate->_FaceDomains.Size() && !holds; ++k) {
              KyrVqDomain* other = nullptr;
              short otherLocation = 0;
              candidate->_FaceDomains.Access(k, other, otherLocation);
              KyrVqLoop* otherLoop = other ? other->CastToLoop() : nullptr;
              if (!otherLoop) continue;
              if (otherLocation != location && sameLocationOnly) continue;
              for (KyrSubdBoundingEdge* own : EdgesOf(otherLoop)) {
                KyrVqEdge* ownModel = ModelEdgeOf(own);
                if (ownModel && (ownModel == model || ownModel == across)) {
                  holds = true;
                  break;
                }
              }
            }
          }
          if (holds) {
            // Provisional only: this is the last candidate seen to hold an edge, and later edges
            // may overwrite it or strike it out.
            answer = candidate;
          } else {
            alive[c] = false;
            --aliveCount;
          }
        }
      }
    }
  } catch (KyrError& error) {
    // A candidate that cannot be read leaves the search to the edge comparison below.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    // The loops run only while two or more candidates stand, so after an error the count is still
    // at least two and the edge comparison makes the choice.
    answer = nullptr;
  }
  // The survivor must be fetched from the flags, since it may never have been examined. With two
  // candidates, if the first lacks the very first edge, the count drops to 1 while the answer is
  // still null.
  if (aliveCount == 1) {
    for (int c = 0; c < candidates.GetCount(); ++c)
      if (alive[c]) answer = candidates[c];
  }
  // With several candidates left, the provisional answer reflects only their order, so it is
  // replaced.
  if (!answer || aliveCount >= 2) {
    answer = FindFaceWithSameEdges(candidates, &met);
    if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  }
  return answer;
}

// The older search: the first reference edge whose left and right faces among the results say
// which of them lies on the disconnected face's support, or has the reference's edge count.
KyrSubdFace* KyrSubdFace::FindFutureConfusedFace(KyrSubdFace* disconnected,
                                                 KyrSubdArrayOccurenceP& results) {
  if (!IsLive(this) || !disconnected) KyrSubdBlockThrowInternalError();
  if (!_ConfusedFace && !_FlattenedFace) KyrSubdBlockThrowInternalError(0x2000c);
  if (!GetFirstOuterLoop()) KyrSubdBlockThrowInternalError();
  const int reference = GetNbEdges();
  KyrSubdArrayVqEdgeP met(5);
  auto isResult = [&](KyrSubdFace* face) { return face && results.Find(face) >= 0; };
  // The face of the loop that holds a side edge; none or a dead one breaks the twin links.
  auto faceOf = [](KyrSubdBoundingEdge* side) -> KyrSubdFace* {
    // A missing side is allowed and means no face there; only a side edge that exists must lead to
    // a live face.
    if (!side) return nullptr;
    auto* loop = dynamic_cast<KyrVqLoop*>(side->RetrieveEdgeDomain());
    KyrSubdFace* face = nullptr;
    if (loop) face = loop->RetrieveFace();
    if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000c);
    return face;
  };
  KyrSubdFace* answer = nullptr;
  for (int d = 0; d < _FaceDomains.Size() && !answer; ++d) {
    KyrVqLoop* loop = _FaceDomains[d] ? _FaceDomains[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    for (KyrSubdBoundingEdge* edge : EdgesOf(loop)) {
      KyrVqEdge* model = edge->GetVqEdge();
      // Unlike the elimination, this search reads only the edge's own model edge. A confusion
      // limit edge therefore lands here and must have the same class at both ends.
      if (!model) {
        if (!edge->GetStart() || !edge->GetEnd() ||
            edge->GetStart()->GetClass() != edge->GetEnd()->GetClass())
          KyrSubdBlockThrowInternalError();
        continue;
      }
      met.Add(model);
      KyrSubdBoundingEdge* leftEdge = nullptr;
      KyrSubdBoundingEdge* rightEdge = nullptr;
      edge->RetrieveLeftRight(results, leftEdge, rightEdge);
      KyrSubdFace* left = faceOf(leftEdge);
      KyrSubdFace* right = faceOf(rightEdge);
      const KyrSurface* support = disconnected->GetSupportSurface();
      // Supports are compared by address, so two equal surfaces held as separate objects do not
      // agree.
      const bool leftAgrees = left && left->GetSupportSurface() == support;
      const bool rightAgrees = right && right->GetSupportSurface() == support;
      KyrSubdFace* chosen = nullptr;
      if (rightAgrees && (!left || !leftAgrees)) {
        chosen = right;
      } else if (leftAgrees && (!right || !rightAgrees)) {
        chosen = left;
      } else if (leftAgrees && rightAgrees) {
        // Both sides lie on the support, so the edge count decides. With a reference of 4, left 4
        // and right 6 choose left. If both have 4, nothing is chosen and the next edge is tried;
        // if neither has 4, the counts are also written to the output.
        const bool leftCount = left->GetNbEdges() == reference;
        const bool rightCount = right->GetNbEdges() == reference;
        if (leftCount != rightCount) {
          chosen = leftCount ? left : right;
        } else if (!leftCount) {
          KyrVqFace* input = RetrieveInputFace();
          KyrOrxOutput& out = KyrOrxOutput::GetOut();
          out << " LeftNbEdges   = " << left->GetNbEdges()
              << ", RightNbEdges = " << right->GetNbEdges() << ", RefNbEdges   = " << reference
              << KyrOrxEndl;
          out << "KyrSubdFace::FindFutureConfusedFace avec Face de Reference "
              << (input ? input->GetTag() : 0) << KyrOrxEndl;
        }
      }
      // A choice outside the results is dropped and the walk goes on with the next edge; a null
      // choice fails the same test.
      if (isResult(chosen)) {
        answer = chosen;
        break;
      }
    }
  }
  if (!answer) {
    KyrSubdArrayFaceP candidates(results.GetCount() > 0 ? results.GetCount() : 1);
    // Results that are not faces are passed over here, whereas the elimination raises an error on
    // them.
    for (int i = 0; i < results.GetCount(); ++i)
      if (auto* face = dynamic_cast<KyrSubdFace*>(results[i])) candidates.Add(face);
    answer = FindFaceWithSameEdges(candidates, &met);
    if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  }
  // The face found must not carry a confusion already, whichever way it was found.
  if (answer->_ConfusedFace) KyrSubdBlockThrowInternalError();
  return answer;
}
