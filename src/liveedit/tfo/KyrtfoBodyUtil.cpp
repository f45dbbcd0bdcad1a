// Classification, counts and gathering over the domains and cells of bodies, and bodies built
// out of parts of a source body.

#include "KyrtfoBodyUtil.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyDatumiser.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLump.h"
#include "KyrMathStream.h"
#include "KyrMathTransformation.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"

namespace {

// Callers pass their own line so that the error tells which check failed. As it does not return,
// code after a failed check can rely on the tested pointer.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoBodyUtil", line), "KyrtfoBodyUtil", line);
}

// The low dimension of a domain (-1 for a domain of no model).
int DimensionOf(KyrDomain* domain) {
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  return vq ? vq->GetLowDimension() : -1;
}

int CellDimension(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // A cell without an implementation object gives -1, which matches no real dimension.
  return vq ? vq->GetDimension() : -1;
}

// The non-null domains of the body, in domain order.
std::vector<KyrDomain*> DomainsOf(KyrBody* body) {
  // A null body gives an empty vector, so callers that only loop over the domains need no null
  // test of their own. Domains are numbered from 1.
  std::vector<KyrDomain*> domains;
  if (!body) return domains;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i)
    if (KyrDomain* domain = body->GetDomain(i)) domains.push_back(domain);
  return domains;
}

// The running dimension range: lowest is -1 until a domain is seen.
void Widen(int dimension, int& lowest, int& highest) {
  // Both bounds start at -1. Seeing dimension 2 and then 1 gives first 2 to 2, then 1 to 2. The
  // highest needs no special case because any real dimension exceeds -1.
  if (dimension > highest) highest = dimension;
  if (lowest == -1 || dimension < lowest) lowest = dimension;
}

// The faces among the body's cells of dimension 2, in the body's order.
void FacesOf(KyrBody* body, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) faces.Append(face);
}

// The edges bounding a face.
std::vector<KyrCell*> EdgesOf(KyrCell* face) {
  KyrListPtrKyrCell edges;
  // A face without implementation yields no edges, so in ConnectedGroups it forms a group of its
  // own.
  if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face)) vq->GetAllCells(edges, 1);
  return std::vector<KyrCell*>(edges.begin(), edges.end());
}

// The faces of the table in groups connected through shared edges; each group in table order
// of its first face, the faces of a group in the order they are reached.
std::vector<std::vector<KyrFace*>> ConnectedGroups(const KyrFaceHashTable& faces) {
  // Maps each edge to the table indices of the faces it bounds, so neighbours are found by lookup
  // instead of by comparing all pairs of faces. If faces 0 and 2 share an edge and 1 touches
  // neither, the groups are {0, 2} and {1}.
  std::unordered_map<KyrCell*, std::vector<int>> byEdge;
  for (int i = 0; i < faces.Size(); ++i)
    for (KyrCell* edge : EdgesOf(faces.Get(i))) byEdge[edge].push_back(i);
  std::vector<bool> seen(faces.Size(), false);
  std::vector<std::vector<KyrFace*>> groups;
  for (int seed = 0; seed < faces.Size(); ++seed) {
    if (seen[seed]) continue;
    std::vector<int> front{seed};
    seen[seed] = true;
    groups.emplace_back();
    // The front grows while it is being walked, which is why the loop uses an index and reads the
    // size on each turn; iterators would be invalidated by push_back.
    for (std::size_t k = 0; k < front.size(); ++k) {
      groups.back().push_back(static_cast<KyrFace*>(faces.Get(front[k])));
      for (KyrCell* edge : EdgesOf(faces.Get(front[k])))
        for (int next : byEdge[edge])
          if (!seen[next]) {
            // A face is marked when queued, not when visited, so a face that shares several edges
            // with the group enters it once.
            seen[next] = true;
            front.push_back(next);
          }
    }
  }
  return groups;
}

// The faces of the outer shells of a volume, in shell order.
void OuterShellFaces(KyrCell* volume, KyrListPtrKyrCell& faces) {
  KyrVisitLocatedDomains(KyrOrxTopologyImpl::GetImplementVqCell(volume),
                         [&](KyrVqDomain* domain, short location) {
                           if (!domain || location != 1 || !domain->CastToShell()) return true;
                           // A face used more than once is appended each time; nothing is filtered
                           // here, and GetInterfacesFromNonManifoldBody depends on the repeats it
                           // sees between volumes.
                           for (int k = 1; k <= domain->GetNbCellUses(); ++k)
                             if (KyrCell* face = domain->GetCell(k)) faces.Append(face);
                           return true;
                         });
}

}  // namespace

// ---- Measures ----------------------------------------------------------------------------

void KyrtfoBodyUtil::GetBodyDimensions(KyrBody* body, int& lowest, int& highest) {
  // Both stay -1 for a null body or one without domains, and the classification tests below build
  // on that value.
  lowest = highest = -1;
  for (KyrDomain* domain : DomainsOf(body)) Widen(DimensionOf(domain), lowest, highest);
}

// A body without domains contributes nothing (its range would be -1, -1).
void KyrtfoBodyUtil::GetBodyDimensions(const KyrListPtrKyrBody& bodies, int& lowest,
                                       int& highest) {
  lowest = highest = -1;
  for (KyrBody* body : bodies)
    for (KyrDomain* domain : DomainsOf(body)) Widen(DimensionOf(domain), lowest, highest);
}

short KyrtfoBodyUtil::GetBodyLowDimension(KyrBody* body) {
  if (!body) return -1;
  // Starting from 3 means that a body without domains answers 3, while a null body answers -1.
  // GetBodyDimensions gives -1 for both, so the two are not interchangeable on an empty body.
  short lowest = 3;
  for (KyrDomain* domain : DomainsOf(body)) {
    const short dimension = static_cast<short>(DimensionOf(domain));
    if (dimension < lowest) lowest = dimension;
    // Once a point domain is found, a further domain could not give a lower real dimension.
    if (lowest <= 0) break;
  }
  return lowest;
}

void KyrtfoBodyUtil::GetNbDomainsByDimension(KyrBody* body, KyrRawCollint& counts, bool keep) {
  // With `keep` the caller's counts are added to, and the caller must have sized the list: a
  // dimension without an entry is passed over.
  if (!keep) {
    counts.RemoveAll();
    for (int i = 0; i < 4; ++i) counts.Append(0);
  }
  for (KyrDomain* domain : DomainsOf(body)) {
    const int dimension = DimensionOf(domain);
    // Dimension d is counted in entry d + 1 because the list is indexed from 1. A body with one
    // wire and two lumps gives 0, 1, 0, 2.
    if (dimension >= 0 && dimension <= 3 && dimension + 1 <= counts.Size()) ++counts[dimension + 1];
  }
}

void KyrtfoBodyUtil::GetNbDomainsByDimension(const KyrListPtrKyrBody& bodies,
                                             KyrRawCollint& counts) {
  counts.RemoveAll();
  for (int i = 0; i < 4; ++i) counts.Append(0);
  // The four zeros are set once above and each body then adds to them; passing false for `keep`
  // would leave just the counts of the last body.
  for (KyrBody* body : bodies)
    if (body) GetNbDomainsByDimension(body, counts, true);
}

int KyrtfoBodyUtil::GetNbFaces(KyrBody* body) {
  if (!body) return 0;
  int faces = 0;
  // The face count is the third output; the other counts are not asked for.
  body->GetCellNumbers(nullptr, nullptr, &faces, nullptr);
  return faces;
}

// ---- Classification ----------------------------------------------------------------------

bool KyrtfoBodyUtil::IsVolumic(KyrBody* body) {
  int lowest, highest;
  GetBodyDimensions(body, lowest, highest);
  // Requiring both ends of the range rejects a body that mixes volumes with lower domains, and
  // also an empty one, whose range is -1 to -1.
  return lowest == 3 && highest == 3;
}

bool KyrtfoBodyUtil::IsVolumic(const KyrListPtrKyrDomain& domains) {
  int lowest = -1, highest = -1;
  // Null entries are skipped, so a list holding nothing but nulls is not volumic.
  for (KyrDomain* domain : domains)
    if (domain) Widen(DimensionOf(domain), lowest, highest);
  return lowest == 3 && highest == 3;
}

bool KyrtfoBodyUtil::IsSurfacic(KyrBody* body) {
  int lowest, highest;
  GetBodyDimensions(body, lowest, highest);
  return lowest == 2 && highest == 2;
}

bool KyrtfoBodyUtil::IsLineic(KyrBody* body) {
  int lowest, highest;
  GetBodyDimensions(body, lowest, highest);
  return lowest == 1 && highest == 1;
}

bool KyrtfoBodyUtil::IsMixedDimension(KyrBody* body) {
  int lowest, highest;
  GetBodyDimensions(body, lowest, highest);
  // An empty or null body has equal bounds of -1 and therefore is not mixed.
  return lowest != highest;
}

// Bodies without domains (and null bodies) are passed over: they have no dimension to compare.
bool KyrtfoBodyUtil::IsMixedDimension(const KyrListPtrKyrBody& bodies) {
  int single = -1;
  for (KyrBody* body : bodies) {
    int lowest, highest;
    GetBodyDimensions(body, lowest, highest);
    if (lowest == -1) continue;
    if (lowest != highest) return true;
    // The first body that has domains sets the dimension to compare with. A volumic body followed
    // by a surfacic one gives 3 against 2 and answers true, although neither is mixed by itself.
    if (single == -1)
      single = lowest;
    else if (single != lowest)
      return true;
  }
  return false;
}

bool KyrtfoBodyUtil::IsMixedDimensionWithLineic(KyrBody* body) {
  const std::vector<KyrDomain*> domains = DomainsOf(body);
  // A mix needs at least two domains, so one domain settles the answer early.
  if (domains.size() < 2) return false;
  int lowest = -1, highest = -1;
  for (KyrDomain* domain : domains) {
    Widen(DimensionOf(domain), lowest, highest);
    // Tested after each domain, so a wire and a lump answer true as soon as both are met, with a
    // range of 1 to 3.
    if (lowest == 1 && highest != lowest) return true;
  }
  return false;
}

bool KyrtfoBodyUtil::IsNonManifoldVolumic(KyrBody* body) {
  for (KyrDomain* domain : DomainsOf(body)) {
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    // Two volumes held by one lump make the body non-manifold here; two lumps of one volume each
    // do not.
    if (vq && vq->CastToLump() && vq->GetNbCellUses() >= 2) return true;
  }
  return false;
}

bool KyrtfoBodyUtil::IsClosed(KyrBody* body) {
  const std::vector<KyrDomain*> domains = DomainsOf(body);
  if (domains.empty()) return false;
  for (KyrDomain* domain : domains) {
    // A lump counts as closed without a further test. Any other domain must be a closed shell, so
    // a single wire or vertex domain makes the answer false, as does a body without domains.
    if (dynamic_cast<KyrLump*>(domain)) continue;
    auto* shell = dynamic_cast<KyrShell*>(domain);
    if (!shell || !shell->IsClosed()) return false;
  }
  return true;
}

bool KyrtfoBodyUtil::IsEmpty(KyrBody* body) {
  // Null is an error here rather than an empty body, unlike in most of the tests above.
  if (!body) Fail(__LINE__);
  return body->GetNbDomains() == 0;
}

bool KyrtfoBodyUtil::AreConnected(KyrBody* body, const KyrListPtrKyrBody& others) {
  if (!body || body->GetNbDomains() == 0) return false;
  int lowest, highest;
  GetBodyDimensions(body, lowest, highest);
  // Below dimension 2 the body has no face domain to compare, so the face tables are not built.
  if (highest < 2) return false;
  KyrFaceHashTable mine, theirs;
  GetAllFaces(body, mine);
  GetAllFaces(others, theirs);
  // The two sets touch when an edge borders both: an edge that bounds two faces of one set (or
  // one face twice, a seam) lies inside that set, so a closed body borders nothing.
  return KyrGMTopoUtilities::AreConnected(mine, theirs);
}

bool KyrtfoBodyUtil::AreSameLists(const KyrListPtrKyrDomain& first,
                                  const KyrListPtrKyrDomain& second) {
  // With equal sizes, finding each entry of the first list in the second is enough, provided the
  // lists hold no repeats; the order does not matter.
  if (first.Size() != second.Size()) return false;
  for (KyrDomain* domain : first)
    if (second.Locate(domain) == 0) return false;
  return true;
}

bool KyrtfoBodyUtil::AreSameLists(const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second) {
  if (first.Size() != second.Size()) return false;
  for (KyrBody* body : first)
    if (second.Locate(body) == 0) return false;
  return true;
}

bool KyrtfoBodyUtil::SameFactoryScale(KyrGeoFactory* first, KyrGeoFactory* second) {
  if (!first || !second) Fail(__LINE__);
  if (first == second) return true;
  const double s1 = first->GetTolerance().GetScaleFactor();
  const double s2 = second->GetTolerance().GetScaleFactor();
  // The tolerance grows with the larger scale, and the added 1 keeps it from vanishing for tiny
  // scales. For scales near 1000 it is about 1001 times the relative epsilon, for scales near 1
  // about twice that epsilon.
  const double e =
      (std::fmax(std::fabs(s1), std::fabs(s2)) + 1.0) * KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double d = s1 - s2;
  return d >= -e && d <= e;
}

bool KyrtfoBodyUtil::SameFactoryScale(KyrBody* body, KyrGeoFactory* factory) {
  if (!body || !factory) Fail(__LINE__);
  KyrGeoFactory* own = body->GetFactory();
  if (!own) Fail(__LINE__);
  return SameFactoryScale(own, factory);
}

// ---- Gathering ---------------------------------------------------------------------------

void KyrtfoBodyUtil::GetAllCells(KyrBody* body, KyrCellHashTable& cells, short dimension) {
  // The table is added to and not cleared, so cells of several bodies can be gathered by repeated
  // calls.
  if (!body) return;
  KyrListPtrKyrCell list;
  body->GetAllCells(list, dimension);
  for (KyrCell* cell : list)
    if (cell) cells.Insert(cell);
}

void KyrtfoBodyUtil::GetAllDomains(KyrBody* body, KyrListPtrKyrDomain& domains) {
  for (KyrDomain* domain : DomainsOf(body)) domains.Append(domain);
}

void KyrtfoBodyUtil::GetDomainsFromDimension(KyrBody* body, int dimension,
                                             KyrListPtrKyrDomain& domains) {
  for (KyrDomain* domain : DomainsOf(body))
    if (DimensionOf(domain) == dimension) domains.Append(domain);
}

void KyrtfoBodyUtil::GetDomainsByDimensions(const KyrListPtrKyrBody& bodies,
                                            KyrListPtrKyrDomain lists[]) {
  for (KyrBody* body : bodies) GetDomainsByDimensions(body, lists);
}

void KyrtfoBodyUtil::GetDomainsByDimensions(KyrBody* body, KyrListPtrKyrDomain lists[]) {
  for (KyrDomain* domain : DomainsOf(body)) {
    // The array is indexed by the dimension itself, so the caller must supply at least four lists.
    // Entry 0 is left alone and point domains are dropped. The lists are appended to, which lets
    // the overload for several bodies reuse this one.
    const int dimension = DimensionOf(domain);
    if (dimension >= 1 && dimension <= 3) lists[dimension].Append(domain);
  }
}

void KyrtfoBodyUtil::GetAllEdges(KyrBody* body, KyrEdgeHashTable& edges) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 1);
  for (KyrCell* cell : cells)
    if (dynamic_cast<KyrEdge*>(cell)) edges.Insert(cell);
}

// Unlike the face version that fills a list, this one appends to what the caller already has.
void KyrtfoBodyUtil::GetAllEdges(KyrBody* body, KyrListPtrKyrEdge& edges) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 1);
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
}

void KyrtfoBodyUtil::GetAllEdges(const KyrListPtrKyrBody& bodies, KyrEdgeHashTable& edges) {
  for (KyrBody* body : bodies) GetAllEdges(body, edges);
}

void KyrtfoBodyUtil::GetAllFaces(KyrBody* body, KyrFaceHashTable& faces) {
  if (!body) return;
  KyrListPtrKyrFace list;
  FacesOf(body, list);
  for (KyrFace* face : list) faces.Insert(face);
}

void KyrtfoBodyUtil::GetAllFaces(const KyrListPtrKyrBody& bodies, KyrFaceHashTable& faces) {
  for (KyrBody* body : bodies) GetAllFaces(body, faces);
}

void KyrtfoBodyUtil::GetAllFaces(KyrBody* body, KyrListPtrKyrFace& faces) {
  // The output is cleared even for a null body, so old faces do not remain after the call.
  faces.RemoveAll();
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrGMTessformUtilities::GetFaces(cells, faces);
}

void KyrtfoBodyUtil::GetAllFaces(const KyrListPtrKyrBody& bodies, KyrListPtrKyrFace& faces) {
  for (KyrBody* body : bodies) {
    // The call below clears its output, so each body needs a list of its own; passing `faces`
    // directly would leave just the faces of the last body.
    KyrListPtrKyrFace own;
    GetAllFaces(body, own);
    faces.Append(own);
  }
}

void KyrtfoBodyUtil::GetAllVertices(KyrBody* body, KyrVertexHashTable& vertices) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 0);
  for (KyrCell* cell : cells)
    if (dynamic_cast<KyrVertex*>(cell)) vertices.Insert(cell);
}

void KyrtfoBodyUtil::GetInterfacesFromNonManifoldBody(KyrBody* body, KyrListPtrKyrCell& faces) {
  if (!body) Fail(__LINE__);
  KyrListPtrKyrCell volumes;
  body->GetAllCells(volumes, 3);
  // A face is an interface when it turns up again after its first insertion. If volumes A and B
  // share face f, A inserts it, the insertion for B fails and f is appended.
  std::unordered_set<KyrCell*> seen;
  KyrListPtrKyrCell interfaces;
  for (KyrCell* volume : volumes) {
    KyrListPtrKyrCell shellFaces;
    OuterShellFaces(volume, shellFaces);
    for (KyrCell* face : shellFaces)
      if (!seen.insert(face).second) interfaces.Append(face);
  }
  // Results are collected apart and assigned at the end, replacing whatever the caller's list
  // held.
  faces = interfaces;
}

// ---- Building bodies ---------------------------------------------------------------------

KyrBody* KyrtfoBodyUtil::BasicFastExtract(KyrBody& source, KyrGeoFactory& factory,
                                          KyrFaceHashTable& faces, bool complement) {
  // The body is returned even when no face is kept; it then has no shell from the loop below, and
  // the result is not null.
  KyrBody* result = factory.CreateBody(1, "KyrtfoBodyUtil::BasicFastExtract");
  if (!result) Fail(__LINE__);
  KyrVqForceInactive(result);
  KyrListPtrKyrDomain shells;
  source.GetAllDomains(2, 3, shells);
  for (KyrDomain* domain : shells) {
    KyrVqDomain* shell = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (!shell || !shell->CastToShell()) Fail(__LINE__);
    KyrFaceHashTable kept;
    for (int k = 1; k <= shell->GetNbCellUses(); ++k) {
      KyrCell* face = shell->GetCell(k);
      if (!face) Fail(__LINE__);
      const bool listed = faces.Locate(face) != nullptr;
      // Keeps a listed face when `complement` is false and an unlisted one when it is true; the
      // other two combinations are dropped.
      if (listed != complement) kept.Insert(face);
    }
    // Taking out faces can cut a source shell into separate pieces, so each connected piece gets
    // its own shell. The grouping is done per source shell, so faces from different source shells
    // are not joined even if they share an edge.
    for (const std::vector<KyrFace*>& group : ConnectedGroups(kept)) {
      KyrShell* created = result->CreateShell(3);
      KyrVqDomain* vqCreated = KyrOrxTopologyImpl::GetImplementVqDomain(created);
      if (!vqCreated) Fail(__LINE__);
      result->AddDomain(created, 3);
      for (KyrFace* face : group) {
        if (!face) Fail(__LINE__);
        short orientation = 1;
        // The orientation is read from the source shell so that the face keeps its side in the new
        // shell.
        shell->GetCellRank(face, &orientation);
        vqCreated->AddCell(face, orientation);
      }
    }
  }
  return result;
}

KyrBody* KyrtfoBodyUtil::CreateBodyByExtract(KyrBody* source, const KyrListPtrKyrCell& cells,
                                             KyrBodyFreezeMode freeze) {
  if (!source) Fail(__LINE__);
  KyrGeoFactory* factory = source->GetFactory();
  if (!factory) Fail(__LINE__);
  KyrBody* result = factory->CreateBody(1, "KyrtfoBodyUtil::CreateBodyByExtract");
  if (!result) Fail(__LINE__);
  KyrListPtrKyrFace faces;
  bool lower = false;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    const int dimension = CellDimension(cell);
    if (dimension == 2) {
      if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
    } else if (dimension == 0 || dimension == 1) {
      // Edges and vertices are just noted here and raise the error after the loop. Null cells and
      // cells of dimension 3 are passed over without error.
      lower = true;
    }
  }
  if (faces.Size() > 0) {
    // All faces go into one shell, whether or not they are connected, in contrast to
    // BasicFastExtract.
    KyrShell* shell = result->CreateShell(3);
    KyrVqDomain* vqShell = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
    if (!vqShell) Fail(__LINE__);
    result->AddDomain(shell, 3);
    for (KyrFace* face : faces) {
      // Each face is looked up in the source, since the faces may come from different shells with
      // different orientations. A face without an owning shell there raises an error.
      KyrShell* own = KyrTopTools::GetShell(source, face);
      KyrVqDomain* vqOwn = KyrOrxTopologyImpl::GetImplementVqDomain(own);
      if (!vqOwn) Fail(__LINE__);
      short orientation = 2;
      vqOwn->Owns(face, &orientation);
      vqShell->AddCell(face, orientation);
    }
  }
  // Only faces can be extracted.
  if (lower) Fail(__LINE__);
  // Freezing comes last, once the shell has all its faces.
  if (freeze == KyrBodyFreezeMode_On) result->Freeze();
  return result;
}

KyrBody* KyrtfoBodyUtil::CreateBodyExtractFromDimension(KyrBody* source, int dimension,
                                                        KyrOrxJournalList& journal) {
  if (!source || source->GetNbDomains() == 0) return nullptr;
  KyrBody* result = nullptr;
  bool others = false;
  for (KyrDomain* domain : DomainsOf(source)) {
    if (DimensionOf(domain) != dimension) {
      others = true;
      continue;
    }
    // The body is made at the first matching domain, so a source with no domain of this dimension
    // gives null and no empty body is left in the factory.
    if (!result) {
      KyrGeoFactory* factory = source->GetFactory();
      if (!factory) Fail(__LINE__);
      result = factory->CreateBody(1, "KyrtfoBodyUtil::CreateBodyExtractFromDimension");
      if (!result) Fail(__LINE__);
    }
    // The source's own domain is added, not a clone, so the result shares its cells with the
    // source.
    result->AddDomain(domain, 3);
  }
  // When every domain was kept nothing disappeared, and the journal stays as it was.
  if (!result || !others) return result;
  KyrListPtrKyrCell expectedSource, expectedResult;
  KyrVqTools::GetExpectedCellsForReporting(source, expectedSource, 0, 0);
  KyrVqTools::GetExpectedCellsForReporting(result, expectedResult, 0, 0);
  std::unordered_set<KyrCell*> kept(expectedResult.begin(), expectedResult.end());
  for (KyrCell* cell : expectedSource) {
    // A cell present in both bodies survives and must not be reported. An edge used by a kept
    // shell and by a dropped wire is such a case; an edge of the wire alone is reported as
    // deleted.
    if (kept.count(cell)) continue;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(cell);
    journal.ReportDeletion(deleted);
  }
  return result;
}

KyrBody* KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions(KyrPersistentBody* source,
                                                              int dimension,
                                                              KyrtfoPersistentContext& context,
                                                              KyrOrxJournalList& journal) {
  KyrPersistentCellInfra* infra = context.GetPersistentCellInfra();
  // A null persistent body, a missing infrastructure or an empty body all lead to the null result
  // below.
  KyrBody* body = source && infra ? infra->GetBodyFromPersistentBody(source) : nullptr;
  if (!body || body->GetNbDomains() == 0) return nullptr;
  KyrBody* result = nullptr;
  bool dropped = false;
  for (KyrDomain* domain : DomainsOf(body)) {
    // The reverse selection of CreateBodyExtractFromDimension: for dimension 1, a source with a
    // wire and a lump gives a body with the lump.
    if (DimensionOf(domain) == dimension) {
      dropped = true;
      continue;
    }
    if (!result) {
      KyrGeoFactory* factory = body->GetFactory();
      if (!factory) Fail(__LINE__);
      result = factory->CreateBody(1, "KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions");
      if (!result) Fail(__LINE__);
    }
    result->AddDomain(domain, 3);
  }
  // Only domains of the dimension: nothing is left; none of it: the journal stays untouched.
  if (!result || !dropped) return result;
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(source);
  // The journal is built from the persistent input and the new body, so it has to wait until all
  // kept domains have been added.
  KyrPersistentUtilities::CreateMinimalValidJournal(inputs, result, infra, journal);
  return result;
}

KyrBody* KyrtfoBodyUtil::CreateDuplicatedBody(KyrBody* source, KyrGeoFactory* factory) {
  // A null source and a source without domains both answer null. The domains themselves are handed
  // to the new body, so this duplicates the body and not its topology.
  if (!source) return nullptr;
  KyrBody* result = nullptr;
  for (KyrDomain* domain : DomainsOf(source)) {
    if (!result) {
      KyrGeoFactory* target = factory ? factory : source->GetFactory();
      if (!target) Fail(__LINE__);
      result = target->CreateBody(1, "KyrtfoBodyUtil::CreateDuplicatedBody");
      if (!result) Fail(__LINE__);
    }
    result->AddDomain(domain, 3);
  }
  return result;
}

int KyrtfoBodyUtil::ExplodeBodyPerDomain(KyrBody* source, KyrListPtrKyrBody& result) {
  // The caller's list is left untouched for a null source; otherwise it is emptied first.
  if (!source) return 0;
  result.RemoveAll();
  KyrGeoFactory* factory = source->GetFactory();
  if (!factory) Fail(__LINE__);
  const int count = source->GetNbDomains();
  if (count < 2) {
    // With fewer than two domains the source itself goes into the list and the answer is 0, so a
    // caller must not take 0 to mean an empty list, nor treat the listed body as a new one.
    result.Append(source);
    return 0;
  }
  int made = 0;
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = source->GetDomain(i);
    if (!domain) continue;
    KyrBody* body = factory->CreateBody(1, "KyrtfoBodyUtil::ExplodeBodyPerDomain");
    // A null domain or a failed creation is skipped, so the count returned is that of the bodies
    // made. Three usable domains give three bodies and 3.
    if (!body) continue;
    body->AddDomain(domain, 3);
    ++made;
    result.Append(body);
  }
  return made;
}

int KyrtfoBodyUtil::GetMonoVolumeBodyList(KyrBody& source, KyrGeoFactory* factory,
                                          KyrListPtrKyrBody& result) {
  if (!factory) Fail(__LINE__);
  KyrListPtrKyrCell volumes;
  source.GetAllCells(volumes, 3);
  // One body with a single lump is made per volume, so a lump holding two volumes is split in two,
  // which ExplodeBodyPerDomain would leave together. Bodies are appended to the caller's list.
  for (KyrCell* volume : volumes) {
    if (!volume) Fail(__LINE__);
    KyrBody* body = factory->CreateBody(1, "KyrtfoBodyUtil::GetMonoVolumeBodyList");
    if (!body) Fail(__LINE__);
    KyrLump* lump = body->CreateLump();
    KyrVqDomain* vqLump = KyrOrxTopologyImpl::GetImplementVqDomain(lump);
    if (!vqLump) Fail(__LINE__);
    vqLump->AddCell(volume, 1);
    body->AddDomain(lump, 3);
    result.Append(body);
  }
  // The answer is 0 whatever was made; callers read the list for the bodies.
  return 0;
}

KyrBody* KyrtfoBodyUtil::CallBodyDatumiser(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrBody* body,
                                           KyrMathTransformation* transformation,
                                           KyrOrxJournalList* journal) {
  if (!factory || !configuration || !body) return nullptr;
  // The run works on this local journal, to which `data` holds a pointer, so it is declared first
  // and outlives it. The caller's journal is thereby untouched unless a result is obtained.
  KyrOrxJournalList local(configuration);
  KyrTopData data(configuration, &local);
  KyrBodyDatumiser* datumiser = KyrCreateBodyDatumiser(factory, body, data, nullptr);
  if (!datumiser) return nullptr;
  datumiser->SetUp();
  datumiser->SetTransformation(transformation ? *transformation : KyrMathTransformation());
  KyrBody* result = nullptr;
  KyrOrxJournalList* made = nullptr;
  // Status 1 after the set-up skips the run, and the function then answers null.
  if (datumiser->GetStatus() != 1) {
    // A failed datumisation answers no body: the error of its run goes no further.
    try {
      datumiser->Run();
      result = datumiser->GetResult(made);
    } catch (KyrError& error) {
      // A not-yet-built error is passed on, as in the element dump, instead of being turned into a
      // null result.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      result = nullptr;
    }
  }
  // The caller's journal receives a duplicate because the journal handed out by the datumiser is
  // deleted just below. Without a result nothing is inserted.
  if (result && journal && made) journal->InsertJournal(made->Duplicate());
  delete made;
  datumiser->Release();
  return result;
}
