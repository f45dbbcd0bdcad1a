/*
 * Updates an oriented set after another set has been carved out of it. The bars of X are first
 * marked In or Out, then one tour of X settles its connectors and notes where it enters and leaves
 * Q. The new boundary is assembled from the Out runs of X and the opposites of Q's Boundary bars.
 * InitSidePositions must run before PositionBoundaryConnectors, which raises on a bar of X with
 * any other position. Mode 0 replaces the own path; other modes keep X and discard the assembled
 * path.
 */
#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

// When an oriented set is carved, its own path X is positioned against the path Q of the set
// carved out of it, and the part of X left outside Q becomes its new own path.

void KyrSubdOrientedConnectedBarSet::InitSidePositions(KyrSubdOrientedConnectedBarSet* carved) {
  // The base runs first, so the In and Out written below are what remains on the bars of X.
  KyrSubdConnectedBarSet::InitSidePositions(carved);
  KyrSubdPath* q = carved ? carved->_OwnPath : nullptr;
  if (!q) KyrSubdBlockThrowInternalError();
  if (!_OwnPath) return;
  for (int i = 0; i < _OwnPath->GetBarCount(); ++i) {
    KyrSubdBar* bar = _OwnPath->GetBar(i);
    // A bar shared by X and Q counts as In only while it carries Q's number, so nothing may
    // restamp it before this point.
    bar->_Position = bar->_PathNumber == q->_Number ? KyrSubdPositionIn : KyrSubdPositionOut;
  }
}

namespace {
int SolutionFor6EdgesLevel() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Disconnect_SolutionFor6Edges");
    // A level of -2 means none is forced and the built-in constant applies; any other value
    // replaces it.
    return forced == -2 ? KyrOrxVersionLevel_Disconnect_SolutionFor6Edges : forced;
  });
}

bool InOrOut(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

void DeleteAll(std::vector<KyrSubdPath*>& paths) {
  for (KyrSubdPath* path : paths) delete path;
  // Emptying the vector lets the catch handler below call this again on the same vector without a
  // double delete.
  paths.clear();
}
}  // namespace

void KyrSubdOrientedConnectedBarSet::PositionBoundaryConnectors(
    KyrSubdOrientedConnectedBarSet* carved, KyrSubdGraph* graph, int mode) {
  KyrSubdConnectedBarSet::PositionBoundaryConnectors(carved, graph, mode);
  if (!_OwnPath) return;
  KyrSubdPath* q = carved ? carved->_OwnPath : nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!q || !parameters) KyrSubdBlockThrowInternalError();
  const int level = KyrSubdGraphGeneralLevel();
  const bool sixEdges = SolutionFor6EdgesLevel() <= level;
  KyrSubdPath* x = _OwnPath;
  const int n = x->GetBarCount();
  std::vector<KyrSubdBar*> entering;
  std::vector<KyrSubdBar*> leaving;
  std::vector<KyrSubdConnector*> changed;
  auto inS = [this](const KyrSubdBar* bar) { return bar && bar->_BarSet == this; };

  // 1. Once around X.
  for (int i = 0; i < n; ++i) {
    KyrSubdBar* b = x->GetBar(i);
    // The previous bar wraps round: with n = 6, i = 0 gives index 5.
    KyrSubdBar* a = x->GetBar((i + n - 1) % n);
    const KyrSubdPosition pb = b->_Position;
    const KyrSubdPosition pa = a->_Position;
    if (!InOrOut(pb) || !InOrOut(pa)) KyrSubdBlockThrowInternalError(0x20003);
    // Both lists hold the first bar after a change of side. With bars 0 to 5 as Out Out In In Out
    // Out, bar 2 is entering and bar 4 is leaving.
    if (pb == KyrSubdPositionIn && pa == KyrSubdPositionOut) {
      entering.push_back(b);
      continue;
    }
    if (pb == KyrSubdPositionOut && pa == KyrSubdPositionIn) {
      leaving.push_back(b);
      continue;
    }
    KyrSubdConnector* c = b->_StartConnector;
    if (!c) KyrSubdBlockThrowInternalError();
    KyrSubdBar* ob = b->_Opposite;
    KyrSubdBar* oa = a->_Opposite;
    const bool inside = pb == KyrSubdPositionIn;
    bool skip = false;
    // Between two bars on the same side, the connector takes that side only if their opposites in
    // this set agree. An opposite on the other side leaves the connector as it is, and so does a
    // Boundary opposite of an Out bar when mode is not 0.
    for (KyrSubdBar* o : {ob, oa}) {
      if (!inS(o)) continue;
      const KyrSubdPosition po = o->_Position;
      if (inside) {
        if (po == KyrSubdPositionOut)
          skip = true;
        else if (po != KyrSubdPositionIn)
          KyrSubdBlockThrowInternalError(0x20003);
      } else {
        if (po == KyrSubdPositionIn || (po == KyrSubdPositionBoundary && mode != 0))
          skip = true;
        else if (po != KyrSubdPositionOut)
          KyrSubdBlockThrowInternalError(0x20003);
      }
    }
    if (skip) continue;
    const KyrSubdPosition side = inside ? KyrSubdPositionIn : KyrSubdPositionOut;
    const KyrSubdPosition other = inside ? KyrSubdPositionOut : KyrSubdPositionIn;
    if (c->_Position == KyrSubdPositionBoundary || c->_Position == KyrSubdPositionUnset) {
      bool takes = false;
      int index = -1;
      if (sixEdges)
        takes = q->LocateConnector(c) < 0 ||
                x->LocateSingleBarOfConnector(c, index) == KyrSubdBooleanTrue;
      else
        takes = !inside || q->LocateSingleBarOfConnector(c, index) == KyrSubdBooleanTrue;
      if (takes) {
        c->_Position = side;
        changed.push_back(c);
      }
    } else if (c->_Position == other) {
      bool found = false;
      // X can pass a connector more than once. If an earlier pass gave it the other side, it keeps
      // that position but leaves the list, so it does not spread it; a position that did not come
      // from this tour raises.
      for (std::size_t k = 0; k < changed.size() && !found; ++k) {
        if (changed[k] == c) {
          changed.erase(changed.begin() + static_cast<long>(k));
          found = true;
        }
      }
      if (!found) KyrSubdBlockThrowInternalError(0x20003);
    } else if (c->_Position != side) {
      KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  // 2. The changed connectors spread their positions.
  for (KyrSubdConnector* c : changed) c->PropagatePosition(this);
  // 3.
  if (entering.size() != leaving.size()) KyrSubdBlockThrowInternalError();
  // 4. The new own path from the pieces of X outside Q.
  KyrSubdPath* result = nullptr;
  // When X lies wholly on one side there is nothing to assemble and result stays null.
  if (!entering.empty()) {
    std::vector<KyrSubdPath*> pieces;
    std::vector<KyrSubdPath*> closed;
    try {
      for (KyrSubdBar* bar : leaving) {
        auto* piece = new KyrSubdPath;
        // The piece is listed before it is filled so that the catch handler can free it.
        pieces.push_back(piece);
        piece->AddBar(bar);
        // The run goes round X up to the next In bar. In the example above, bar 4 gives the piece
        // 4, 5, 0, 1.
        for (KyrSubdBar* next = x->GetNextBar(bar); next->_Position == KyrSubdPositionOut &&
                                                    next != bar;
             next = x->GetNextBar(next))
          piece->AddBar(next);
      }
      bool twinMet = false;
      for (KyrSubdBar* e : entering) {
        if (q->_Bars.Find(e) < 0) KyrSubdBlockThrowInternalError();
        // Q is read backwards from the entering bar, so the opposites chain forward from where X
        // enters Q. If Q is e, e2, b1, b2 with b1 and b2 on the Boundary, the piece is the
        // opposite of b2, then that of b1, and it stops at e2. If the bar before e is already In,
        // this entry adds no piece.
        KyrSubdBar* p = q->GetPreviousBar(e);
        if (p->_Position != KyrSubdPositionBoundary && p->_Position != KyrSubdPositionIn)
          KyrSubdBlockThrowInternalError(0x20003);
        KyrSubdPath* piece = nullptr;
        while (p->_Position == KyrSubdPositionBoundary) {
          KyrSubdBar* opposite = p->_Opposite;
          if (!opposite || opposite->_Position != KyrSubdPositionOut)
            KyrSubdBlockThrowInternalError();
          // One owned twin abandons the whole assembly: the pieces are deleted and result stays
          // null.
          if (opposite->_IsOwnedTwin == KyrSubdBooleanTrue) {
            twinMet = true;
            break;
          }
          if (!piece) {
            piece = new KyrSubdPath;
            pieces.push_back(piece);
          }
          piece->AddBar(opposite);
          p = q->GetPreviousBar(p);
        }
        if (twinMet) break;
      }
      if (twinMet) {
        DeleteAll(pieces);
      } else if (pieces.empty()) {
        KyrSubdBlockThrowInternalError();
      } else if (pieces.size() == 1) {
        result = pieces[0];
        // Ownership moves to result, so the list must be emptied or the catch handler would delete
        // the path twice.
        pieces.clear();
      } else {
        KyrSubdArrayPathP input(4), output(4);
        for (KyrSubdPath* piece : pieces) input.Add(piece);
        pieces.clear();
        try {
          KyrSubdPath::CloseOpenPaths(input, output);
        } catch (const KyrError&) {
          // The join deletes the pieces it appends and leaves the others in its input.
          for (int i = 0; i < input.GetCount(); ++i) pieces.push_back(input[i]);
          throw;
        }
        for (int i = 0; i < output.GetCount(); ++i) closed.push_back(output[i]);
        if (closed.empty()) KyrSubdBlockThrowInternalError();
        bool ignored = false;
        while (closed.size() > 1 && !ignored) {
          bool joined = false;
          // The index stays put after a join because erase moves the next path into its place.
          // With A, B, C where B touches only C and C touches A, the first pass joins C to A and
          // the next pass joins B.
          for (std::size_t g = 1; g < closed.size();) {
            KyrSubdArrayConnectorP common(3);
            closed[0]->CollectCommonConnectors(closed[g], common);
            if (common.GetCount() > 1) KyrSubdBlockThrowInternalError();
            if (common.GetCount() == 0) {
              ++g;
              continue;
            }
            KyrSubdConnector* k = common[0];
            // Both copies are rotated to the shared connector, so appending one to the other gives
            // a single closed path through it.
            KyrSubdPath* first = closed[0]->CreateRotatedCopy(k->_Bars);
            KyrSubdPath* second = closed[g]->CreateRotatedCopy(k->_Bars);
            first->Append(second);
            delete second;
            delete closed[0];
            delete closed[g];
            closed[0] = first;
            closed.erase(closed.begin() + static_cast<long>(g));
            joined = true;
          }
          // A full pass without a join means the remaining loops share no connector with the
          // first. Depending on level or operation type, the result is then dropped or the error
          // raised.
          if (!joined) {
            if (level >= KyrOrxVersionLevel_IgnoreMashedFaces || parameters->_OperationType == 8) {
              DeleteAll(closed);
              ignored = true;
            } else {
              DeleteAll(closed);
              KyrSubdBlockThrowInternalError();
            }
          }
        }
        if (!ignored) {
          result = closed[0];
          closed.clear();
        }
      }
      // This check stays inside the try so that an unclosed result is freed before the error
      // leaves.
      if (result && result->_Closed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    } catch (const KyrError&) {
      DeleteAll(pieces);
      DeleteAll(closed);
      if (result) delete result;
      throw;
    }
  }
  // 5. Inside the walk, the new own path replaces X.
  if (mode == 0) {
    // X is taken off the list of the graph or of its owner before it is deleted, so that list
    // keeps no dangling pointer. A null result leaves the set without an own path, and later calls
    // here then return right after the base step.
    if (graph && graph->_Paths.Remove(x) >= 0) x->_Owner = nullptr;
    if (x->_Owner) x->_Owner->_Paths.Remove(x), x->_Owner = nullptr;
    delete x;
    _OwnPath = result;
  } else {
    delete result;
  }
}
