// Sharpness contexts of edges and vertices in a body, and the text of continuity and
// sharpness values.

#include "KyrTopSharpnessContexts.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrVertex.h"

namespace {
// Half a degree: the angle below which two faces meet smoothly.
constexpr double kHalfDegree = 0.0087266463;
}  // namespace
#include "KyrVqCell.h"
#include "KyrOrxVisuData.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {
// The objects of `body` that `cell` bounds, with their domains when asked: asked once with
// room for `room`, again with room for all when more came back.
int BoundedObjects(KyrVqCell* cell, KyrBody* body, std::vector<KyrTopology*>& objects,
                   std::vector<KyrDomain*>* domains, int room) {
  // Both arrays must offer at least `room` slots, because the query receives bare pointers and
  // that size.
  objects.assign(room, nullptr);
  if (domains) domains->assign(room, nullptr);
  int count = cell->GetBoundedTopObjects(body, objects.data(), nullptr, room,
                                         domains ? domains->data() : nullptr, nullptr);
  // With room for 2 and a count of 5, both arrays grow to 5 and the query runs again. Assigning
  // may move the storage, so data() is taken afresh.
  if (count > room) {
    objects.assign(count, nullptr);
    if (domains) domains->assign(count, nullptr);
    const int again = cell->GetBoundedTopObjects(body, objects.data(), nullptr, count,
                                                 domains ? domains->data() : nullptr, nullptr);
    // A second count that differs no longer matches the size of the arrays, so it is reported and
    // the cell is treated as bounding nothing.
    if (again != count) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
  }
  // The arrays can be longer than the count: one object found with room for 2 leaves a spare slot,
  // so callers must loop to the count and not to size().
  return count;
}

// The face's shells in the body: the domains through which it is bounded.
std::vector<KyrShell*> ShellsOf(KyrFace* face, KyrBody* body) {
  std::vector<KyrShell*> shells;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
  if (!vq) return shells;
  std::vector<KyrTopology*> objects;
  std::vector<KyrDomain*> domains;
  const int count = BoundedObjects(vq, body, objects, &domains, 50);
  // The cast drops null domains and those that are not shells. A face between two volumes can give
  // two shells, and a shell that comes back twice is kept twice.
  for (int i = 0; i < count; ++i)
    if (auto* shell = dynamic_cast<KyrShell*>(domains[i])) shells.push_back(shell);
  return shells;
}

// Each word ends with a space so that a convexity word can follow directly. A value outside 0 to 2
// is printed before the error mark, as in "7* * * ERROR * * * ".
void ContinuityWord(std::ostream& out, short continuity) {
  switch (continuity) {
    case 0: out << "UNKNOWN "; break;
    case 1: out << "SHARP "; break;
    case 2: out << "SMOOTH "; break;
    default: out << continuity << "* * * ERROR * * * "; break;
  }
}

// A null `isStatic` and one pointing to zero both print nothing. The point comes last, after the
// static mark.
void Tail(std::ostream& out, const unsigned char* isStatic, unsigned char finalPoint) {
  if (isStatic && *isStatic) out << " STATIC";
  if (finalPoint) out << ".";
}
}  // namespace

// One context is one index across the four output lists: an edge, two faces it bounds and a shell
// holding both. Edges keep their input order. An edge with fewer than two faces, or whose faces
// share no shell, adds nothing.
void KyrTopGetSharpnessContextsForEdgesInList(KyrBody* body, const KyrListPtrKyrEdge& edges,
                                              KyrListPtrKyrEdge& outEdges,
                                              KyrListPtrKyrFace& firstFaces,
                                              KyrListPtrKyrFace& secondFaces,
                                              KyrListPtrKyrShell& shells) {
  // Cleared before `edges` is read, so `outEdges` must not be the same list as `edges`. Early
  // returns therefore leave empty outputs and not old contexts.
  outEdges.RemoveAll();
  firstFaces.RemoveAll();
  secondFaces.RemoveAll();
  shells.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (edges.Size() == 0) return;
  // The faces of the edges are read through the body's upward links.
  if (KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
      vqBody && vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "KyrTopGetSharpnessContextsForEdgesInList", 0);
  for (KyrEdge* edge : edges) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(edge);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    std::vector<KyrTopology*> objects;
    // Two faces are the ordinary case of an edge between neighbours, so room for 2 usually avoids
    // a second query.
    const int count = BoundedObjects(vq, body, objects, nullptr, 2);
    for (int i = 0; i < count; ++i) {
      auto* face1 = dynamic_cast<KyrFace*>(objects[i]);
      if (!face1) continue;
      // Starting at i + 1 takes each pair once: three faces give (0,1), (0,2) and (1,2), and the
      // face found earlier is always the first of its context.
      for (int j = i + 1; j < count; ++j) {
        auto* face2 = dynamic_cast<KyrFace*>(objects[j]);
        if (!face2) continue;
        const std::vector<KyrShell*> shells1 = ShellsOf(face1, body);
        const std::vector<KyrShell*> shells2 = ShellsOf(face2, body);
        for (KyrShell* s1 : shells1) {
          for (KyrShell* s2 : shells2) {
            // Faces in shells A, B and B, C give one context, for B. If both faces lie in A and B
            // there are two contexts, one for each side.
            if (s1 != s2) continue;
            outEdges.Append(edge);
            firstFaces.Append(face1);
            secondFaces.Append(face2);
            // The four appends belong together: leaving one out would shift that list against the
            // others for all later contexts.
            shells.Append(s1);
          }
        }
      }
    }
  }
}

void KyrTopGetSharpnessContextsForEdge(KyrBody* body, KyrEdge* edge, KyrListPtrKyrFace& firstFaces,
                                       KyrListPtrKyrFace& secondFaces,
                                       KyrListPtrKyrShell& shells) {
  // The list of edges returned is dropped, since each entry could only be `edge` again.
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  KyrListPtrKyrEdge outEdges;
  KyrTopGetSharpnessContextsForEdgesInList(body, edges, outEdges, firstFaces, secondFaces,
                                           shells);
}

void KyrTopGetAllEdgeSharpnessContexts(KyrBody* body, KyrListPtrKyrEdge& outEdges,
                                       KyrListPtrKyrFace& firstFaces,
                                       KyrListPtrKyrFace& secondFaces,
                                       KyrListPtrKyrShell& shells) {
  KyrListPtrKyrEdge edges;
  // A null body is not rejected here: the list stays empty and the call below clears the outputs
  // and makes the null report.
  if (body) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 1);
    for (KyrCell* cell : cells)
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
  }
  KyrTopGetSharpnessContextsForEdgesInList(body, edges, outEdges, firstFaces, secondFaces,
                                           shells);
}

// Contexts are index-aligned over the three output lists. Unlike for edges, no common domain is
// asked for: each pair of edges at the vertex counts, so 3 edges give 3 contexts and 4 give 6.
void KyrTopGetSharpnessContextsForVerticesInList(KyrBody* body,
                                                 const KyrListPtrKyrVertex& vertices,
                                                 KyrListPtrKyrVertex& outVertices,
                                                 KyrListPtrKyrEdge& firstEdges,
                                                 KyrListPtrKyrEdge& secondEdges) {
  // As for edges, the outputs are emptied before the input is read, so `outVertices` must be a
  // different list from `vertices`.
  outVertices.RemoveAll();
  firstEdges.RemoveAll();
  secondEdges.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrVertex* vertex : vertices) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(vertex);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    std::vector<KyrTopology*> objects;
    const int count = BoundedObjects(vq, body, objects, nullptr, 3);
    for (int i = 0; i < count; ++i) {
      auto* edge1 = dynamic_cast<KyrEdge*>(objects[i]);
      // The vertex may bound objects that are not edges; the casts leave them out of the pairs.
      if (!edge1) continue;
      for (int j = i + 1; j < count; ++j) {
        auto* edge2 = dynamic_cast<KyrEdge*>(objects[j]);
        if (!edge2) continue;
        outVertices.Append(vertex);
        firstEdges.Append(edge1);
        secondEdges.Append(edge2);
      }
    }
  }
}

void KyrTopGetSharpnessContextsForVertex(KyrBody* body, KyrVertex* vertex,
                                         KyrListPtrKyrEdge& firstEdges,
                                         KyrListPtrKyrEdge& secondEdges) {
  // A one-entry list reuses the pairing above; the returned vertices would only repeat `vertex`
  // and are dropped.
  KyrListPtrKyrVertex vertices;
  vertices.Append(vertex);
  KyrListPtrKyrVertex outVertices;
  KyrTopGetSharpnessContextsForVerticesInList(body, vertices, outVertices, firstEdges,
                                              secondEdges);
}

void KyrTopGetAllVertexSharpnessContexts(KyrBody* body, KyrListPtrKyrVertex& outVertices,
                                         KyrListPtrKyrEdge& firstEdges,
                                         KyrListPtrKyrEdge& secondEdges) {
  KyrListPtrKyrVertex vertices;
  // With a null body the empty list still goes to the call below, which does the clearing and the
  // report.
  if (body) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 0);
    for (KyrCell* cell : cells)
      if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Append(vertex);
  }
  KyrTopGetSharpnessContextsForVerticesInList(body, vertices, outVertices, firstEdges,
                                              secondEdges);
}

void KyrTopGetEdgesByStoredSharpness(KyrBody* body, int& count, KyrListPtrKyrEdge& sharpEdges,
                                     KyrListPtrKyrEdge& smoothEdges) {
  sharpEdges.RemoveAll();
  smoothEdges.RemoveAll();
  // A null body gives no report here: both lists are empty and `count` keeps the caller's value.
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 1);
  // Counts all the cells of dimension 1, sorted or not: 12 edges with 5 sharp and 4 smooth give
  // 12, so the two lists need not add up to it.
  count = cells.Size();
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[i]);
    // Edges without stored sharpness are passed over and nothing is computed for them; they show
    // only in `count`.
    if (!edge || !edge->HasSharpnessData()) continue;
    // A record for each edge, so that no continuity carries over from the one before.
    KyrOrxVisuData data;
    edge->GetOrxVisuData(vqBody, &data, 2, kHalfDegree, 1, 0);
    // The display record says 1 for a sharp junction and 2 for a smooth one.
    if (data.continuity == KyrTopSharpness::kSharp) {
      // The static cast relies on the edge implementation found above, which shows that the cell
      // is an edge. Any other continuity value puts the edge in neither list.
      sharpEdges.Append(static_cast<KyrEdge*>(cells[i]));
    } else if (data.continuity == KyrTopSharpness::kSmooth) {
      smoothEdges.Append(static_cast<KyrEdge*>(cells[i]));
    }
  }
}

// The word keeps its trailing space, so continuity 2 with a final point and no static mark reads
// "SMOOTH .".
void DumpContinuityData(std::ostream* out, short continuity, const unsigned char* isStatic,
                        unsigned char finalPoint) {
  if (!out) return;
  ContinuityWord(*out, continuity);
  Tail(*out, isStatic, finalPoint);
}

// Sharpness uses the same words as continuity, followed by the convexity: 1 and 1, static, with a
// final point, gives "SHARP CONVEX STATIC.".
void DumpSharpnessData(std::ostream* out, short sharpness, short convexity,
                       const unsigned char* isStatic, unsigned char finalPoint) {
  if (!out) return;
  ContinuityWord(*out, sharpness);
  // Convexity is signed, with 0 as unknown, so its values must not be mixed with those of
  // sharpness, where 1 means sharp.
  switch (convexity) {
    case -1: *out << "CONCAVE"; break;
    case 0: *out << "UNKNOWN"; break;
    case 1: *out << "CONVEX"; break;
    default: *out << convexity << "* * * ERROR * * *"; break;
  }
  Tail(*out, isStatic, finalPoint);
}
