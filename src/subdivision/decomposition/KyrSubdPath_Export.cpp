/*
 * Turns a path of bars into loops of a face. A closed path whose bars all lie on one frozen loop
 * hands that loop over as it is; otherwise the path is walked bar by bar and cut into separate
 * loops wherever it returns to a connector. The cut loops are then compared by position to tell
 * the outer one from the inner ones, and when that gives no usable answer the whole path is
 * written as a single loop. The walk keeps its scratch values on the bars and connectors
 * themselves, so it runs between the begin and end of a marking phase of each.
 */
#include <vector>

#include "KyrCastCache.h"
#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqLoopP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {
KyrVqLoop* LoopOfEdge(KyrSubdEdge* edge) {
  auto* bounding = KyrCachedCast<KyrSubdBoundingEdge>(edge);
  return bounding ? bounding->RetrieveLoop() : nullptr;
}

// The first edge of a bar, which must be alive; null for a bar without edges.
KyrSubdEdge* FirstEdgeOf(const KyrSubdBar* bar) {
  // A bar holds its edges either as one edge or as a list; the single edge is looked at first.
  KyrSubdEdge* edge = bar->_Edge;
  if (!edge && bar->_Edges) {
    if (bar->_Edges->GetCount() == 0) return nullptr;
    edge = (*bar->_Edges)[0];
  }
  return KyrSubdOccurence::IsLive(edge) ? edge : nullptr;
}

// A location other than 1 or -1 adds nothing and raises no error.
void AddToFace(KyrSubdFace* face, KyrVqLoop* loop, int location, short orientation) {
  if (location == 1)
    face->AddExternalLoop(loop, orientation);
  else if (location == -1)
    face->AddInternalLoop(loop, orientation);
}

// The model edge a bounding edge of `loop` stands for: in a confused loop that of the edge it
// holds the confusion of (a limit edge has no model edge of its own), which must be live.
KyrVqCell* TwoEdgeLoopClass(KyrVqLoop* loop, KyrSubdBoundingEdge* edge) {
  if (loop->IsConfusedLoop() != KyrSubdBooleanTrue) return edge->GetClass();
  KyrSubdEdge* held = edge->RetrieveIE();
  if (!KyrSubdOccurence::IsLive(held)) KyrSubdBlockThrowInternalError();
  return held->GetClass();
}

// A two-edge loop whose two bounding edges run on one model edge is a fault of the split.
void CheckTwoEdgeLoop(KyrVqLoop* loop) {
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!first) return;
  KyrSubdBoundingEdge* second = first->GetNextInEdgeDomain();
  // Goes on only for a ring of exactly two edges: a lone edge, an open chain or a ring of three or
  // more passes unchecked.
  if (!second || second == first || second->GetNextInEdgeDomain() != first) return;
  if (TwoEdgeLoopClass(loop, first) == TwoEdgeLoopClass(loop, second))
    KyrSubdBlockThrowInternalError();
}

// Takes a loop made by the split out of the model: destroyed, isolated, deleted.
void DiscardLoop(KyrVqLoop* loop) {
  KyrSubdArrayOccurenceP nothing;
  loop->Destroy(nothing);
  loop->Isolate();
  // Comes last, because the loop pointer must not be used once the container has removed it.
  if (KyrOrxContainer* container = loop->GetContainer()) container->Remove(loop);
}
}  // namespace

// Looks only at the first edge of each bar. An open or empty path, a bar without a live first
// edge, an edge that bounds no loop, or two bars on different loops all give null, which sends
// ExportLoop to the split.
KyrVqLoop* KyrSubdPath::GetCommonLoop() const {
  if (_Closed != KyrSubdBooleanTrue || _Bars.GetCount() == 0) return nullptr;
  KyrVqLoop* common = nullptr;
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdEdge* edge = FirstEdgeOf(GetBar(i));
    KyrVqLoop* loop = edge ? LoopOfEdge(edge) : nullptr;
    if (!loop) return nullptr;
    if (i == 0) {
      // Testing the first loop is enough, since the later bars must lie on that same loop.
      if (!loop->IsFrozen()) return nullptr;
      common = loop;
    } else if (loop != common) {
      return nullptr;
    }
  }
  return common;
}

void KyrSubdPath::ExportLoop(KyrSubdFace* face, int location) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrVqLoop* common = GetCommonLoop();
  if (common && common->GetLocation() == location) {
    // The loop leaves its former face before it joins the new one, but only if that face may be
    // modified and AddToFace will really add the loop.
    if (KyrSubdBoundingFace* former = common->RetrieveFace();
        former && former->IsModifiable() == KyrSubdBooleanTrue &&
        (location == 1 || location == -1))
      former->UnlinkLoop(common);
    // The reused loop keeps the sense it had in its face, whereas loops built here are added with
    // orientation 1.
    const short orientation = common->IsReversedInFace() ? -1 : 1;
    AddToFace(face, common, location, orientation);
    return;
  }
  ExportSplitLoops(face, location);
}

// Writes all bars into one loop in path order, including both bars of an opposite pair, and makes
// no position test. It is what the split falls back on.
void KyrSubdPath::ExportAsLoop(KyrSubdFace* face, int location) {
  if (!KyrSubdOccurence::IsLive(face) || (location != 1 && location != -1))
    KyrSubdBlockThrowInternalError();
  KyrVqLoop* loop = face->CreateLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i) loop->ExportBarEdges(GetBar(i));
  loop->Close();
  AddToFace(face, loop, location, 1);
}

void KyrSubdPath::ExportSplitLoops(KyrSubdFace* face, int location) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!KyrSubdOccurence::IsLive(face) || !parameters || !parameters->_ContainerBody)
    KyrSubdBlockThrowInternalError();
  const int level = KyrSubdGraphNamedLevel("Orx_Versionning_Boolean_SplitLoop");
  const bool splitLevel = level >= KyrOrxVersionLevel_Boolean_SplitLoop;
  const bool resetLevel = level >= KyrOrxVersionLevel_SubdPath_ExportLoop_ResetAdjacentLinks;
  const bool compatible = parameters->_OperationType == KyrSubdOperationCompatible;
  KyrSubdBar::BeginMarking();
  try {
    // If the second phase fails to open, the first must be ended here, as the handler further down
    // is not yet in force.
    KyrSubdConnector::BeginMarking();
  } catch (...) {
    KyrSubdBar::EndMarking();
    throw;
  }
  // A loop still being filled, with the connector at which it will close.
  struct Open {
    KyrVqLoop* loop;
    KyrSubdConnector* start;
  };
  // Loops begun and not yet closed, the innermost last. When the inner one closes, the bars that
  // follow go on filling the one beneath it.
  std::vector<Open> stack;
  KyrSubdArrayVqLoopP loops(4);
  auto closePhases = [] {
    KyrSubdConnector::EndMarking();
    KyrSubdBar::EndMarking();
  };
  try {
    // Clear the scratch values, then pair the bars run both ways.
    for (int i = 0; i < _Bars.GetCount(); ++i) {
      KyrSubdBar* bar = GetBar(i);
      if (!bar->_StartConnector) KyrSubdBlockThrowInternalError();
      // Here -1 means not counted yet for a connector and not tagged yet for a bar.
      bar->_StartConnector->_SplitCount = -1;
      bar->_SplitTag = -1;
    }
    bool pairs = false;
    for (int i = 0; i < _Bars.GetCount(); ++i) {
      KyrSubdBar* bar = GetBar(i);
      if (bar->_SplitTag != -1) continue;
      KyrSubdBar* opposite = bar->_Opposite;
      // An opposite counts only if it belongs to this path too. The bar met first gets 1 and
      // writes the pair, its opposite gets 2 and is skipped by the walk, and an unpaired bar gets
      // 0.
      if (opposite && _Bars.Find(opposite) >= 0) {
        bar->_SplitTag = 1;
        opposite->_SplitTag = 2;
        pairs = true;
      } else {
        bar->_SplitTag = 0;
      }
    }
    // Beyond this test, a paired bar or a level below the split level can occur only in a
    // compatible operation.
    if ((pairs || !splitLevel) && !compatible) {
      ExportAsLoop(face, location);
      closePhases();
      return;
    }
    if (resetLevel) {
      for (int i = 0; i < _Bars.GetCount(); ++i) {
        KyrSubdBar* bar = GetBar(i);
        for (KyrSubdBoolean atStart : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
          auto* vertex = KyrCachedCast<KyrSubdBoundingVertex>(bar->GetExtremityVertex(atStart));
          if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
          // Links left on the end vertices are cleared before any new loop is filled.
          vertex->SetAdjacentVertex(nullptr);
        }
      }
    }
    bool startNew = true;
    for (int i = 0; i < _Bars.GetCount(); ++i) {
      KyrSubdBar* bar = GetBar(i);
      KyrSubdConnector* end = bar->_EndConnector;
      if (!end) KyrSubdBlockThrowInternalError();
      if (bar->_SplitTag == 1) {
        KyrSubdBar* opposite = bar->_Opposite;
        if (!opposite) KyrSubdBlockThrowInternalError();
        const int n = bar->GetEdgeCount();
        if (n == 1) {
          KyrVqLoop* loop = face->CreateLoop();
          if (!loop) KyrSubdBlockThrowInternalError();
          loop->ExportBarEdges(bar);
          loop->ExportBarEdges(opposite);
          loop->Close();
          face->AddFullLoop(loop);
        } else {
          for (int k = 0; k < n; ++k) {
            KyrSubdEdge* mine = bar->GetEdge(k);
            // The opposite bar runs the other way, so its edges are matched from the end: with n =
            // 3, edge 0 goes with 2, 1 with 1 and 2 with 0. Each match must share one model edge
            // and becomes a full loop of its own.
            KyrSubdEdge* theirs = opposite->GetEdge(n - 1 - k);
            if (!KyrSubdOccurence::IsLive(mine) || !KyrSubdOccurence::IsLive(theirs) ||
                mine->GetClass() != theirs->GetClass())
              KyrSubdBlockThrowInternalError();
            KyrVqLoop* loop = face->CreateLoop();
            if (!loop) KyrSubdBlockThrowInternalError();
            loop->ExportEdgeInLoop(mine, static_cast<KyrSubdBoolean>(bar->GetEdgeOrientation(mine)));
            loop->ExportEdgeInLoop(theirs,
                                   static_cast<KyrSubdBoolean>(opposite->GetEdgeOrientation(theirs)));
            loop->Close();
            face->AddFullLoop(loop);
          }
        }
      } else if (bar->_SplitTag == 0) {
        if (startNew) {
          KyrVqLoop* loop = face->CreateLoop();
          if (!loop) KyrSubdBlockThrowInternalError();
          loops.Add(loop);
          stack.push_back({loop, bar->_StartConnector});
        }
        if (stack.empty()) KyrSubdBlockThrowInternalError();
        stack.back().loop->ExportBarEdges(bar);
        // Back at the connector where the innermost loop began, so that loop is complete.
        if (end == stack.back().start) {
          stack.back().loop->Close();
          stack.pop_back();
        }
      }
      if (i + 1 == _Bars.GetCount()) break;
      // No loop is waiting, so the next unpaired bar must open one, whatever the count at this
      // connector.
      if (stack.empty()) {
        startNew = true;
        continue;
      }
      if (end->_SplitCount == -1) {
        int leaving = 0;
        for (int k = 0; k < end->_Bars.GetCount(); ++k)
          if (end->_Bars[k] && end->_Bars[k]->_PathNumber == _Number) ++leaving;
        end->_SplitCount = leaving;
      }
      // While the count is not 1, the next bar opens a loop; at 1 it continues the current one.
      // Take bars S to P, P to P and P to S, with P counting 2: the first arrival at P opens an
      // inner loop and leaves 1, the second bar closes that loop at P, and the count of 1 lets the
      // third bar finish the loop begun at S.
      const int n = end->_SplitCount;
      startNew = n != 1;
      if (startNew) end->_SplitCount = n - 1;
    }
    // The outer loop, by location.
    int outer = -1;
    if (location == 1) {
      // Loops of paired bars went straight to the face and are not listed here, so a path made
      // only of pairs throws for location 1.
      if (loops.GetCount() == 0) KyrSubdBlockThrowInternalError();
      if (loops.GetCount() == 1) {
        outer = 0;
        CheckTwoEdgeLoop(loops[0]);
      } else {
        KyrVqLoop* c = loops[0];
        bool disjoint = false;
        // Loop 0 is the outer one as soon as another lies in it. Once some loop and loop 0 lie
        // outside each other, loop 0 is ruled out and only a loop containing it is sought: if 0
        // and 1 are apart and 2 contains 0, the outer loop is 2. Inconclusive answers just move on
        // to the next loop.
        for (int k = 1; k < loops.GetCount() && outer < 0; ++k) {
          KyrVqLoop* l = loops[k];
          if (!disjoint) {
            const KyrSubdPosition lInC = c->MathematicalCalculatePosition(l);
            if (lInC == KyrSubdPositionIn) {
              outer = 0;
            } else if (lInC == KyrSubdPositionOut) {
              const KyrSubdPosition cInL = l->MathematicalCalculatePosition(c);
              if (cInL == KyrSubdPositionIn)
                outer = k;
              else if (cInL == KyrSubdPositionOut)
                disjoint = true;
            }
          } else if (l->MathematicalCalculatePosition(c) == KyrSubdPositionIn) {
            outer = k;
          }
        }
        if (outer < 0) {
          if (!splitLevel) KyrSubdBlockThrowInternalError();
          ExportAsLoop(face, 1);
          for (int k = 0; k < loops.GetCount(); ++k)
            if (loops[k]->IsConfusedLoop() == KyrSubdBooleanTrue) DiscardLoop(loops[k]);
          // Emptying the list keeps the final pass from adding the pieces next to the whole loop.
          loops.Reset();
        }
      }
    } else if (location == -1 && !compatible && loops.GetCount() >= 2 && splitLevel) {
      // Inner loops must not contain one another, so each pair is tested both ways; one nested
      // pair is enough to write the path as a single inner loop.
      bool nested = false;
      for (int a = 0; a < loops.GetCount() && !nested; ++a)
        for (int b = a + 1; b < loops.GetCount() && !nested; ++b)
          nested = loops[a]->MathematicalCalculatePosition(loops[b]) == KyrSubdPositionIn ||
                   loops[b]->MathematicalCalculatePosition(loops[a]) == KyrSubdPositionIn;
      if (nested) {
        loops.Reset();
        ExportAsLoop(face, -1);
      }
    }
    for (int k = 0; k < loops.GetCount(); ++k) {
      // For a location other than 1, outer is still -1 and each loop left in the list is added as
      // internal.
      if (k == outer) {
        face->AddExternalLoop(loops[k], 1);
      } else {
        CheckTwoEdgeLoop(loops[k]);
        face->AddInternalLoop(loops[k], 1);
      }
    }
  } catch (const KyrError&) {
    for (int k = 0; k < loops.GetCount(); ++k) {
      KyrVqLoop* loop = loops[k];
      if (loop->IsConfusedLoop() != KyrSubdBooleanTrue) continue;
      for (KyrSubdBoundingEdge* edge = loop->GetFirstEdge(); edge;) {
        // Model edges that still refer to a bar of this path are unlinked from it before their
        // loop is discarded.
        if (KyrVqEdge* modelEdge = edge->GetVqEdge())
          for (int b = 0; b < _Bars.GetCount(); ++b)
            if (modelEdge->GetGraphObject() == _Bars[b]) modelEdge->UnlinkGraphObject(nullptr);
        // The edges form a ring, so the walk steps first and stops on coming back to the first
        // edge.
        edge = edge->GetNextInEdgeDomain();
        if (edge == loop->GetFirstEdge()) break;
      }
      DiscardLoop(loop);
    }
    closePhases();
    throw;
  }
  closePhases();
}
