// Connected sets of cells: definition, orientations, queries and grouping.

#include "KyrVqConnectedCells.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrActivateAndTestOwnership.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSubdEdge.h"
#include "KyrTopObInError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSwitch.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

namespace {
// Message catalogue used by the input errors that StoreCells and ConnectedBoundaries throw.
constexpr const char* kCatalog = "KyrTopologicalObjects";
// The error numbers of the input errors of a set.
constexpr int kEmptyObjectNumber = 2;
constexpr int kInvalidDimensionNumber = 10;

/// The interface that the library's implementation of `cell` presents, or `cell` itself.
KyrCell* Normalised(KyrCell* cell) {
  // Cells are compared by pointer in the lists and maps below, so they are brought to one
  // interface before they are stored or looked up. Without this, two interfaces of one
  // implementation would count as two cells.
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrCell* itf = impl ? static_cast<KyrCell*>(impl->GetInterface()) : nullptr;
  return itf ? itf : cell;
}

KyrVqCell* ImplOf(KyrCell* cell) {
  // Null for a null cell, so callers test only the result.
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

void TraceWithoutReferenceDomain(const char* what) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<** KyrVqConnectedCells::BuildOrientations() with set of " << what << " " << KyrOrxEndl;
  out << " ********  underControl without ReferenceDomain *******" << KyrOrxEndl;
}

/// The vertex an oriented edge starts from (`start`) or ends at: for orientation +1 its start
/// and end, for -1 the other way round.
KyrVqVertex* From(KyrCell* cell, int orientation, bool start) {
  KyrVqCell* impl = ImplOf(cell);
  KyrVqEdge* edge = impl ? impl->CastToEdge() : nullptr;
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  if (edge) edge->GetVerticesImpl(&s, &e);
  // For orientation -1 and the start wanted, the two sides of the test differ and the edge's end
  // vertex is returned; for -1 and the end wanted, its start vertex. A cell that is not an edge
  // gives null.
  return (orientation == 1) == start ? s : e;
}

/// The edge domains (loops and wires) that use `edge`, each once.
std::vector<KyrVqEdgeDomain*> EdgeDomainsOf(KyrVqEdge* edge) {
  std::vector<KyrVqEdgeDomain*> domains;
  KyrSubdArrayMemEdgeP& uses = edge->GetOccurences();
  for (int k = 0; k < uses.GetCount(); ++k) {
    KyrSubdEdge* use = uses[k];
    if (!use || use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
    // An edge that a loop uses twice has two occurrences but must give that loop once.
    bool known = false;
    for (KyrVqEdgeDomain* d : domains) known = known || d == domain;
    if (domain && !known) domains.push_back(domain);
  }
  return domains;
}
}  // namespace

int KyrVqConnectedCells::IsDebugOn() {
  static KyrReadOnce<int> once;
  // The switch is read on the first call and the answer is kept, so changing it later has no
  // effect.
  return once.Get([] {
    if (!KyrOrxIsUnderNox::GetOutput() || !KyrOrxDebugAvailable()) return 0;
    return KyrVqSwitch::DebugFlagNotZero("KyrVq_BREP") ? 1 : 0;
  });
}

KyrVqConnectedCells* KyrVqConnectedCells::Create() { return new KyrVqConnectedCells(); }

KyrVqConnectedCells::~KyrVqConnectedCells() {
  // Only the auxiliary iterators are owned; the body and the reference domain are just forgotten.
  ClearIterators();
  referenceDomain_ = nullptr;
  body_ = nullptr;
}

void KyrVqConnectedCells::ClearIterators() {
  // Taken by reference so that the slot itself is reset to null, which lets the destructor call
  // this again after an earlier clearing.
  for (KyrConnectedCellsIterator*& iterator : auxiliary_) {
    delete iterator;
    iterator = nullptr;
  }
}

// Leaves by an exception. The callers count on this and go on as if the tested condition held.
void KyrVqConnectedCells::InternalError() {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kLinkChangeRefused));
}

// Queries ---------------------------------------------------------------------------------------

int KyrVqConnectedCells::Size() const { return cells_.Size(); }

KyrCell* KyrVqConnectedCells::operator[](int index) const {
  // Ranks run from 1 to Size(); anything else throws.
  if (index < 1 || index > cells_.Size()) InternalError();
  return cells_[index];
}

int KyrVqConnectedCells::Orientation(int index) const {
  if (index < 1 || index > orientations_.Size()) InternalError();
  return orientations_[index];
}

void KyrVqConnectedCells::GetCell(int index, KyrCell*& cell, int& orientation) const {
  if (index < 1 || index > cells_.Size() || index > orientations_.Size()) InternalError();
  cell = cells_[index];
  orientation = orientations_[index];
}

// Answers 0 where the accessors throw, and also when cells and orientations have different
// lengths.
int KyrVqConnectedCells::CheckRank(int index) const {
  return index >= 1 && index <= cells_.Size() && orientations_.Size() == cells_.Size() ? 1 : 0;
}

void KyrVqConnectedCells::SelectBoundaryOfCells(KyrListPtrKyrConnectedCellsIterator& sets) {
  // The set is its own reference, with flag 1, so that the boundary is oriented from these cells.
  // The resulting sets are new objects left to the caller.
  ConnectedBoundaries(sets, this, 1);
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::_TemporaryInactivated) return;
  KyrTopoDebug::ConnectedCellsList groups;
  for (int i = 1; i <= sets.Size(); ++i) groups.Append(static_cast<KyrVqConnectedCells*>(sets[i]));
  KyrTopoDebug::_Debug->DebugSelectBoundary(this, groups);
}

// Position 0 stands before the first cell; Next moves on before it reads.
void KyrVqConnectedCells::BeginningCell() { position_ = 0; }

KyrCell* KyrVqConnectedCells::Next(int* orientation) {
  ++position_;
  // At the end the orientation argument is left as it was. The position is not reset, so a new
  // walk needs BeginningCell.
  if (position_ < 1 || position_ > cells_.Size()) return nullptr;
  if (orientation) *orientation = orientations_[position_];
  return cells_[position_];
}

// Compares the pointer as given: a cell must be passed by the interface that StoreCells kept.
// Gives the rank from 1, or 0 with the orientation untouched.
int KyrVqConnectedCells::Locate(const KyrCell* cell, int* orientation) const {
  const int pos = cells_.Locate(cell);
  if (pos > 0 && orientation) *orientation = orientations_[pos];
  return pos;
}

void KyrVqConnectedCells::AppendIntoList(KyrListPtrKyrCell& cells) const { cells.Append(cells_); }

bool KyrVqConnectedCells::IsSimilarTo(KyrConnectedCellsIterator* other) {
  if (!other || other->GetDimension() != dimension_ || other->Size() != Size()) return false;
  // This moves the cursor of the other set, so a walk in progress on it is lost. Orientations and
  // order are not compared.
  other->BeginningCell();
  while (KyrCell* cell = other->Next())
    if (cells_.Locate(cell) == 0) return false;
  return true;
}

bool KyrVqConnectedCells::HasTheSameOrder(KyrConnectedCellsIterator* other) {
  if (!other || other->GetDimension() != dimension_ || other->Size() != Size()) return false;
  const int n = Size();
  if (n == 0) return true;
  const int start = cells_.Locate((*other)[1]);
  if (start == 0) return false;
  // The other set may start at a different cell of the same cycle. For A B C against B C A, start
  // is 2 and the ranks read here are 2, 3 and 1. The opposite direction does not match.
  for (int i = 0; i < n; ++i)
    if ((*other)[i + 1] != cells_[(start - 1 + i) % n + 1]) return false;
  return true;
}

bool KyrVqConnectedCells::IsManifold() const {
  if (!defined_) InternalError();
  return manifold_ != 0;
}

// Turns the set over. For edges the order is reversed as well, so that the chain can still be
// followed: a +1, b -1, c +1 becomes c -1, b +1, a -1. Faces keep their order, and an undetermined
// orientation 2 stays 2.
void KyrVqConnectedCells::InvertGlobalOrientation_1Manifold() {
  if (!defined_) InternalError();
  if (dimension_ == 0) return;
  const int n = Size();
  for (int i = 1; i <= n; ++i)
    if (orientations_[i] != 2) orientations_[i] = -orientations_[i];
  if (dimension_ == 1) {
    // Swapping stops at half the length; with an odd number of edges the middle one stays in
    // place.
    for (int i = 1; i <= n / 2; ++i) {
      cells_.Swap(i, n - i + 1);
      const int32_t o = orientations_[i];
      orientations_[i] = orientations_[n - i + 1];
      orientations_[n - i + 1] = o;
    }
  }
  inverted_ = static_cast<unsigned char>(!inverted_);
}

KyrDomain* KyrVqConnectedCells::GetReferenceDomain() const {
  return referenceDomain_ ? static_cast<KyrDomain*>(referenceDomain_->GetInterface()) : nullptr;
}

// Definition ------------------------------------------------------------------------------------

void KyrVqConnectedCells::StoreCells(const KyrListPtrKyrCell& cells, KyrBody* body) {
  // A set is defined once. The flag is raised by the callers after the orientations are in place,
  // so a definition that throws does not pass for a complete one.
  if (defined_) InternalError();
  if (!body || cells.Size() == 0) {
    KyrTopObInError error(kEmptyObjectNumber, "TopObInEmptyObject", kCatalog);
    error.AddParameter("domain");
    KYR_THROW(error);
  }
  position_ = 0;
  body_ = body;
  KyrVqCell* first = ImplOf(cells[1]);
  // The first cell fixes the dimension, and the loop below refuses a cell of another one.
  dimension_ = first ? first->GetDimension() : static_cast<short>(-1);
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* impl = ImplOf(cells[i]);
    if (!impl) KyrOrxnull();
    if (!impl || impl->GetDimension() != dimension_) InternalError();
    cells_.Append(Normalised(cells[i]));
    // 2 means undetermined. It also keeps both lists at the same length before the orientations
    // are worked out.
    orientations_.Append(2);
  }
}

// Works out the orientations itself and, for edges, may change the order of the cells. Afterwards
// a rank in this set need not be the rank in the list passed in.
void KyrVqConnectedCells::DefineConnectedCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                                               KyrVqConnectedCells* reference, int flag,
                                               const KyrRawCollKyrLONG32* orientations) {
  StoreCells(cells, body);
  BuildOrientations(reference, flag, orientations);
  defined_ = 1;
}

// Takes order and orientations as given: no chaining and no search for a reference domain. Too few
// orientations throw, extra ones are ignored.
void KyrVqConnectedCells::QuickDefineConnectedCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                                                    const KyrRawCollKyrLONG32& orientations) {
  StoreCells(cells, body);
  if (orientations.Size() < cells_.Size()) InternalError();
  for (int i = 1; i <= cells_.Size(); ++i) orientations_[i] = orientations[i];
  defined_ = 1;
}

namespace {
/// The shells that hold `cell` (its upward links to shells), each once.
std::vector<KyrVqShell*> ShellsOf(KyrVqCell* cell) {
  std::vector<KyrVqShell*> shells;
  const int n = cell->GetNumberOfUpwardLinks(-1);
  for (int k = 0; k < n; ++k) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link;
    cell->GetUpwardLink(k, owner, link);
    // Owners that are not shells are passed over, and a shell linked more than once is listed
    // once.
    KyrVqShell* shell = owner ? owner->CastToShell() : nullptr;
    bool known = false;
    for (KyrVqShell* s : shells) known = known || s == shell;
    if (shell && !known) shells.push_back(shell);
  }
  return shells;
}
}  // namespace

// The smallest domain holding every cell: the loop or wire that uses all the edges, the shell
// that holds all the faces.
void KyrVqConnectedCells::SearchReferenceDomain() {
  referenceDomain_ = nullptr;
  if (dimension_ != 1 && dimension_ != 2) return;
  KyrVqBody* vq = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  // The upward links read below depend on the body's inverse cache, so it is ensured first when
  // the body does not already carry its own links.
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ConnectedCells", 1);
  std::vector<KyrVqDomain*> candidates;
  for (int i = 1; i <= cells_.Size(); ++i) {
    KyrVqCell* impl = ImplOf(cells_[i]);
    // One cell without upward links in this body is enough to leave the set without a reference
    // domain.
    if (!impl || !impl->HasUpwardLinksInContextOfBody(vq)) return;
    std::vector<KyrVqDomain*> own;
    if (dimension_ == 1) {
      KyrVqEdge* edge = impl->CastToEdge();
      if (!edge) return;
      for (KyrVqEdgeDomain* d : EdgeDomainsOf(edge)) own.push_back(d);
    } else {
      for (KyrVqShell* s : ShellsOf(impl)) own.push_back(s);
    }
    // The first cell supplies the candidates and each later cell keeps those it shares. With loops
    // L1 and L2 for the first edge and L2 and L3 for the second, L2 remains.
    if (i == 1) {
      candidates = own;
      continue;
    }
    std::vector<KyrVqDomain*> kept;
    for (KyrVqDomain* c : candidates)
      for (KyrVqDomain* d : own)
        if (c == d) kept.push_back(c);
    candidates = kept;
  }
  // If several domains remain, the first in the order found for the first cell is taken.
  if (!candidates.empty()) referenceDomain_ = candidates.front();
}

void KyrVqConnectedCells::BuildOrientations(KyrVqConnectedCells* reference, int flag,
                                            const KyrRawCollKyrLONG32* orientations) {
  const int n = cells_.Size();
  if (dimension_ == 2) {
    // A given orientation is used here for a single face only; a value other than -1 counts as +1.
    // Several faces take theirs from the shell.
    if (orientations && orientations->Size() > 0 && n == 1) {
      if (orientations->Size() != 1) InternalError();
      orientations_[1] = (*orientations)[1] == -1 ? -1 : 1;
      return;
    }
    // Must come before edges bounding these faces are defined with this set as reference, since
    // ReversedOnShell works on the shell found here.
    SearchReferenceDomain();
    if (KyrVqShell* shell = referenceDomain_ ? referenceDomain_->CastToShell() : nullptr) {
      for (int i = 1; i <= n; ++i) {
        short o = 2;
        shell->Owns(cells_[i], &o);
        // Whatever the shell answers, only +1 and -1 are kept; other values become undetermined.
        orientations_[i] = (o == 1 || o == -1) ? o : 2;
      }
      return;
    }
    // A lone face without a shell has nothing to contradict, so it gets +1. Several faces without
    // a shell keep 2 and are traced.
    if (n == 1) {
      orientations_[1] = 1;
      return;
    }
    TraceWithoutReferenceDomain("Faces");
    return;
  }
  // Cells other than edges and faces keep orientation 2.
  if (dimension_ != 1) return;
  bool reversed = false;
  bool decided = false;
  if (orientations && orientations->Size() > 0) {
    if (orientations->Size() != n) InternalError();
    // For edges only the first given value is read; ChainEdges derives the others from it. The
    // length must match all the same.
    reversed = (*orientations)[1] == -1;
    decided = true;
  } else if (reference && reference->GetDimension() == 2) {
    KyrVqShell* shell =
        reference->referenceDomain_ ? reference->referenceDomain_->CastToShell() : nullptr;
    if (!shell) {
      // Without the shell the direction stays undecided, and the search for a domain of the edges
      // below gets its turn.
      TraceWithoutReferenceDomain("Edges");
    } else {
      reversed = ReversedOnShell(*reference, shell, flag);
      decided = true;
    }
  }
  if (!decided) {
    SearchReferenceDomain();
    if (referenceDomain_ && referenceDomain_->CastToEdgeDomain()) {
      short orientation = 2;
      // The domain was found because it holds the edges, so rank 0 for the first one is a
      // contradiction.
      if (referenceDomain_->GetCellRank(cells_[1], &orientation) == 0) InternalError();
      reversed = orientation == -1;
    }
  }
  // Reached with reversed still false when nothing decided the direction; the first edge then
  // keeps its own.
  ChainEdges(reversed);
}

// The direction of the first edge against the one face of `reference` in `shell` that it
// bounds: its matter side on the face times the face's orientation in the shell; +1 reverses
// it when `flag` is 0, -1 when `flag` is 1.
bool KyrVqConnectedCells::ReversedOnShell(const KyrVqConnectedCells& reference, KyrVqShell* shell,
                                          int flag) {
  KyrVqCell* edge = ImplOf(cells_[1]);
  if (!edge) InternalError();
  KyrListPtrKyrCell around;
  edge->SensitiveGetBoundedCellsOnSide(2, body_, around);
  around.RemoveDuplicates();
  int found = 0;
  int product = 0;
  for (KyrCell* face : around) {
    short inShell = 2;
    if (!shell->Owns(face, &inShell)) continue;
    // The shell can hold both faces along the edge. Keeping those in the reference set leaves the
    // one on the inner side of its boundary.
    if (reference.cells_.Locate(Normalised(face)) == 0) continue;
    ++found;
    product = edge->GetMatterSide(face) * inShell;
  }
  // With no face or two, the edge is not on the boundary of the reference set and its direction
  // would be arbitrary.
  if (found != 1) InternalError();
  // With matter side -1 and face orientation -1 the product is 1: the edge is reversed for flag 0
  // and kept for flag 1.
  return (product == 1 && flag == 0) || (product == -1 && flag == 1);
}

// Chains the edges from the first one (turned over when `reversed`): forward from its end, then
// backward from its start, each step taking the first edge of the table that has the current
// vertex.
void KyrVqConnectedCells::ChainEdges(bool reversed) {
  const int n = cells_.Size();
  struct Triple {
    KyrVqVertex* start;
    KyrCell* edge;
    KyrVqVertex* end;
  };
  auto verticesOf = [](KyrCell* cell, KyrVqVertex*& s, KyrVqVertex*& e) {
    s = e = nullptr;
    KyrVqCell* impl = ImplOf(cell);
    KyrVqEdge* edge = impl ? impl->CastToEdge() : nullptr;
    if (edge) edge->GetVerticesImpl(&s, &e);
  };
  // Holds the edges after the first one. A null edge field marks an entry already placed in the
  // chain.
  std::vector<Triple> table;
  for (int i = 2; i <= n; ++i) {
    Triple t{nullptr, cells_[i], nullptr};
    verticesOf(cells_[i], t.start, t.end);
    table.push_back(t);
  }
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  verticesOf(cells_[1], s, e);
  // A reversed first edge is left through its start vertex, so the two ends trade places before
  // the walks.
  if (reversed) std::swap(s, e);
  KyrCell* firstEdge = cells_[1];

  auto walk = [&table](KyrVqVertex* vertex, bool forward, KyrListPtrKyrCell& edges,
                       KyrRawCollKyrLONG32& signs) {
    // Stops at a null vertex or when no free edge touches the current one. Both walks consume the
    // same table, so no entry is placed twice.
    while (vertex) {
      Triple* found = nullptr;
      for (Triple& t : table)
        if (t.edge && (t.start == vertex || t.end == vertex)) {
          found = &t;
          break;
        }
      if (!found) return;
      const bool atStart = found->start == vertex;
      edges.Append(found->edge);
      // Walking forward, an edge met at its start gets +1 and one met at its end gets -1. Walking
      // backward the rule is the opposite, because the edge is then left against the direction of
      // the chain.
      signs.Append(atStart == forward ? 1 : -1);
      vertex = atStart ? found->end : found->start;
      found->edge = nullptr;
    }
  };
  KyrListPtrKyrCell forwardEdges, backwardEdges;
  KyrRawCollKyrLONG32 forwardSigns, backwardSigns;
  if (n > 1) {
    // Forward goes first: on a closed chain it takes the edges round to the start, and the
    // backward walk finds none left.
    walk(e, true, forwardEdges, forwardSigns);
    walk(s, false, backwardEdges, backwardSigns);
  }
  cells_.RemoveAll();
  orientations_.RemoveAll();
  // The backward edges were found going away from the first edge, so they are stored last found
  // first.
  for (int i = backwardEdges.Size(); i >= 1; --i) {
    cells_.Append(backwardEdges[i]);
    orientations_.Append(backwardSigns[i]);
  }
  cells_.Append(firstEdge);
  orientations_.Append(reversed ? -1 : 1);
  cells_.Append(forwardEdges);
  for (int i = 1; i <= forwardSigns.Size(); ++i) orientations_.Append(forwardSigns[i]);
  if (cells_.Size() == n) {
    manifold_ = 1;
  } else {
    // Edges that could not be reached go to the end as undetermined, and the set is not marked
    // manifold. With d behind the first edge a, b and c after it and e apart, the order is d a b c
    // e.
    for (const Triple& t : table)
      if (t.edge) {
        cells_.Append(t.edge);
        orientations_.Append(2);
      }
  }
  // The chaining may reorder edges but must not lose or add one.
  if (cells_.Size() != n || orientations_.Size() != n) InternalError();
}

// Boundaries ------------------------------------------------------------------------------------

void KyrVqConnectedCells::GiveFreeBoundaryCells(const KyrListPtrKyrCell& cells,
                                                const KyrListPtrKyrCell* others,
                                                KyrListPtrKyrCell& result) {
  KyrListPtrKyrCell unique = cells;
  unique.RemoveDuplicates();
  KyrListPtrKyrCell otherFree;
  // The inner call passes no second list, so the recursion is one level deep.
  if (others) GiveFreeBoundaryCells(*others, nullptr, otherFree);
  // Counts, for each edge, the faces of the list that it bounds.
  std::unordered_map<KyrCell*, int> count;
  KyrListPtrKyrCell order;
  for (int i = 1; i <= unique.Size(); ++i) {
    KyrVqCell* impl = ImplOf(unique[i]);
    KyrVqFace* face = impl ? impl->CastToFace() : nullptr;
    if (!face) continue;
    KyrListPtrKyrCell edges;
    face->GetBoundingCells(edges, 1);
    // An edge used twice by the face (a seam) does not bound it.
    std::unordered_map<KyrCell*, int> uses;
    for (int k = 1; k <= edges.Size(); ++k) ++uses[Normalised(edges[k])];
    for (int k = edges.Size(); k >= 1; --k) {
      KyrCell* edge = Normalised(edges[k]);
      if (uses[edge] != 1) continue;
      uses[edge] = 0;
      // The first meeting of an edge fixes its place in the result, which therefore does not
      // depend on the order of the hash map.
      if (count[edge]++ == 0) order.Append(edge);
    }
  }
  for (int i = 1; i <= order.Size(); ++i) {
    // An edge met from two or more faces is interior. Two four-sided faces sharing one edge give
    // the other six. Results are appended, so the caller's list is not cleared.
    if (count[order[i]] != 1) continue;
    // With a second list, the edge must be free in both.
    if (others && otherFree.Locate(order[i]) == 0) continue;
    result.Append(order[i]);
  }
}

void KyrVqConnectedCells::ConnectedBoundaries(KyrListPtrKyrConnectedCellsIterator& sets,
                                              KyrVqConnectedCells* reference, int flag) {
  // Empties the list without deleting the sets it held; a caller that owns some must delete them
  // first.
  sets.RemoveAll();
  if (Size() == 0 || dimension_ == 0) return;
  if (dimension_ == 1) {
    KyrVqVertex* s1 = nullptr;
    KyrVqVertex* e1 = nullptr;
    KyrVqVertex* s2 = nullptr;
    KyrVqVertex* e2 = nullptr;
    KyrVqEdge* first = ImplOf(cells_[1]) ? ImplOf(cells_[1])->CastToEdge() : nullptr;
    KyrVqEdge* last = ImplOf(cells_[Size()]) ? ImplOf(cells_[Size()])->CastToEdge() : nullptr;
    if (first) first->GetVerticesImpl(&s1, &e1);
    if (last) last->GetVerticesImpl(&s2, &e2);
    // The chain starts at the start vertex of its first edge, or at the end vertex if that edge is
    // reversed; the last edge is read the other way round.
    KyrVqVertex* a = orientations_[1] == -1 ? e1 : s1;
    KyrVqVertex* b = orientations_[Size()] == -1 ? s2 : e2;
    // A closed chain has no boundary, so the list stays empty.
    if (!a || !b || a == b) return;
    // NeighboursOfEdges relies on this order: the start of the chain first, its end second.
    for (KyrVqVertex* vertex : {a, b}) {
      KyrListPtrKyrCell one;
      one.Append(static_cast<KyrCell*>(vertex->GetInterface()));
      KyrVqConnectedCells* set = Create();
      try {
        set->DefineConnectedCells(one, body_, reference, flag, nullptr);
      } catch (...) {
        // The set is not yet in the list at this point, so nobody else could delete it.
        delete set;
        throw;
      }
      sets.Append(set);
    }
    return;
  }
  if (dimension_ == 2) {
    KyrListPtrKyrCell free;
    // The free edges of the faces come in no particular chain; GroupCells splits them into
    // connected sets, for instance an outer contour and a hole.
    GiveFreeBoundaryCells(cells_, nullptr, free);
    GroupCells(free, body_, sets, reference, flag, nullptr);
    return;
  }
  KYR_THROW(KyrTopObInError(kInvalidDimensionNumber, "TopObInInvalidDimension", kCatalog));
}

// Neighbour walkers -----------------------------------------------------------------------------

void KyrVqConnectedCells::NeighboursOfEdges(KyrListPtrKyrCell& before, KyrListPtrKyrCell& after,
                                            short mode) {
  KyrListPtrKyrConnectedCellsIterator ends;
  ConnectedBoundaries(ends, this, 1);
  KyrCell* a = nullptr;
  KyrCell* b = nullptr;
  if (ends.Size() == 2) {
    a = (*ends[1])[1];
    b = (*ends[2])[1];
    // The end sets were made for this call only; their vertices are read before they go.
    delete ends[1];
    delete ends[2];
  } else if (ends.Size() == 0) {
    // No ends means a closed chain. With a mode above 1 nothing is returned; otherwise the start
    // vertex of the first edge serves for both sides.
    if (mode > 1) return;
    KyrVqEdge* first = ImplOf(cells_[1]) ? ImplOf(cells_[1])->CastToEdge() : nullptr;
    KyrVqVertex* s = nullptr;
    KyrVqVertex* e = nullptr;
    if (first) first->GetVerticesImpl(&s, &e);
    KyrVqVertex* v = orientations_[1] == -1 ? e : s;
    a = b = v ? static_cast<KyrCell*>(v->GetInterface()) : nullptr;
  } else {
    for (int i = 1; i <= ends.Size(); ++i) delete ends[i];
    InternalError();
  }
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body_);
  if (!vq) {
    KyrOrxnull();
    return;
  }
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ConnectedCells", 1);
  auto around = [&](KyrCell* edge, KyrCell* vertex, KyrListPtrKyrCell& out) {
    KyrVqCell* v = ImplOf(vertex);
    if (!v || !v->HasUpwardLinksInContextOfBody(vq)) return;
    KyrListPtrKyrCell edges;
    v->SensitiveGetBoundedCellsOnSide(2, body_, edges);
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrCell* other = Normalised(edges[i]);
      // Only the end edge itself is left out, so other edges of the set that touch the vertex can
      // be listed.
      if (other != edge && out.Locate(other) == 0) out.Append(other);
    }
  };
  around(cells_[1], a, before);
  around(cells_[Size()], b, after);
}

// Collects the faces beyond a boundary of this set, edge by edge. An edge with no new face behind
// it is returned itself, with its orientation, and a face met again from a separate stretch of the
// boundary is also listed as repeated.
void KyrVqConnectedCells::NewNeighboursForFaces(KyrVqConnectedCells& edges,
                                                KyrRawCollKyrLONG32& orientations,
                                                KyrListPtrKyrCell& cells,
                                                KyrListPtrKyrCell& repeated) {
  KyrVqBody* vq = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "ConnectedCells", 1);
  KyrListPtrKyrCell aroundFirst, aroundPrevious, aroundThis;
  const int n = edges.Size();
  for (int i = 1; i <= n; ++i) {
    // The faces of the edge before are kept to recognise a face that runs along consecutive edges.
    // For the first edge this list is empty.
    aroundPrevious = aroundThis;
    aroundThis.RemoveAll();
    KyrCell* edge = edges[i];
    KyrVqCell* impl = ImplOf(edge);
    if (impl && impl->HasUpwardLinksInContextOfBody(vq)) {
      KyrListPtrKyrCell bounded;
      impl->SensitiveGetBoundedCellsOnSide(2, body_, bounded);
      for (int k = 1; k <= bounded.Size(); ++k) {
        KyrCell* face = Normalised(bounded[k]);
        // Faces already in this set are not neighbours.
        if (cells_.Locate(face) == 0 && aroundThis.Locate(face) == 0) aroundThis.Append(face);
      }
    }
    if (aroundThis.Size() == 0) {
      if (cells.Locate(edge) == 0) {
        cells.Append(edge);
        orientations.Append(edges.Orientation(i));
      }
      continue;
    }
    if (i == 1) aroundFirst = aroundThis;
    for (int k = 1; k <= aroundThis.Size(); ++k) {
      KyrCell* face = aroundThis[k];
      if (cells.Locate(face) == 0) {
        cells.Append(face);
        // The orientation of a new face is not worked out here, so it is entered as undetermined
        // and both lists stay in step.
        orientations.Append(2);
      } else if (aroundPrevious.Locate(face) == 0 && repeated.Locate(face) == 0 &&
                 (i != n || aroundFirst.Locate(face) == 0)) {
        repeated.Append(face);
      }
    }
  }
}

// Grouping --------------------------------------------------------------------------------------

// Under the dump switch "GroupCellsBefore", the cells to group, each once, are saved with their
// body as the dump's context.
void KyrVqConnectedCells::DumpCellsBeforeGrouping(const KyrListPtrKyrCell& cells, KyrBody* body) {
  // Nothing is built or saved unless the switch yields a dump object.
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("GroupCellsBefore", "VqMODEL", 0);
  if (!dump) return;
  KyrListPtrKyrIOrxObject distinct;
  for (KyrCell* cell : cells) distinct.Append(Normalised(cell));
  distinct.RemoveDuplicates();
  dump->SaveFederator(distinct, body, "", 1);
}

// Splits the cells into connected sets and appends one new set per group, which the caller owns.
// Sets already in the list are kept. Orientations, if given, must match the cells one for one and
// follow them into their group.
void KyrVqConnectedCells::GroupCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                                     KyrListPtrKyrConnectedCellsIterator& groups,
                                     KyrVqConnectedCells* reference, int flag,
                                     const KyrRawCollKyrLONG32* orientations, int suppressReport,
                                     int nonManifold, int imprint) {
  const int n = cells.Size();
  if (n == 0) return;
  if (orientations && orientations->Size() > 0 && orientations->Size() != n) InternalError();
  // An empty array counts as no orientations, so that the routes below test a single pointer.
  const KyrRawCollKyrLONG32* given =
      orientations && orientations->Size() > 0 ? orientations : nullptr;
  if (n > 1) DumpCellsBeforeGrouping(cells, body);
  if (n > 1 && UseClusterizer()) {
    GroupCellsWithClusterizer(cells, body, groups, reference, flag, given, suppressReport,
                              nonManifold, imprint);
    return;
  }
  // Rank of the first set added by this call, so that the report leaves out those already present.
  const int from = groups.Size() + 1;

  struct Record {
    KyrCell* cell;
    // Links the cells of one group in a ring; the group number is 0 as long as the cell is
    // unvisited.
    int next;
    int group;
  };
  std::vector<Record> records;
  std::unordered_map<KyrCell*, int> index;
  for (int i = 1; i <= n; ++i) {
    KyrCell* cell = Normalised(cells[i]);
    // A cell listed twice cannot have two records under one key, so the whole input goes to the
    // grouping that allows multiplicity. No set has been made yet at this point.
    if (!index.emplace(cell, i - 1).second) {
      GroupManyCellsWithMultiplicity(cells, body, groups, reference, flag, given, suppressReport);
      return;
    }
    records.push_back({cell, -1, 0});
  }
  int groupCount = 0;
  // Each unvisited record starts a group, which grows by neighbours until the ring has been
  // walked. If cell 0 touches 2 and 2 touches 3, the ring is 0, 2, 3 and back to 0; cell 1 then
  // starts the second group.
  for (int r = 0; r < n; ++r) {
    if (records[r].group != 0) continue;
    const int g = ++groupCount;
    records[r].group = g;
    // The first record points to itself, so a cell without neighbours ends the loop after one
    // pass.
    records[r].next = r;
    int last = r;
    int current = r;
    do {
      KyrVqCell* impl = ImplOf(records[current].cell);
      KyrListPtrKyrCell neighbours;
      if (impl && n > 1) GroupingNeighbours(impl, body, cells, nonManifold, imprint, neighbours);
      for (int k = 1; k <= neighbours.Size(); ++k) {
        auto found = index.find(Normalised(neighbours[k]));
        // Neighbours that are not among the cells to group do not extend the group.
        if (found == index.end()) continue;
        Record& other = records[found->second];
        if (other.group == g) continue;
        // An earlier group was grown until it had no neighbours left. Meeting one of its cells now
        // means that the neighbour relation is not the same in both directions.
        if (other.group != 0) InternalError();
        other.group = g;
        // The new record closes the ring before the last one is linked to it, so the walk also
        // visits cells added during the current pass.
        other.next = r;
        records[last].next = found->second;
        last = found->second;
      }
      current = records[current].next;
    } while (current != r);

    KyrListPtrKyrCell members;
    KyrRawCollKyrLONG32 memberOrientations;
    int m = r;
    do {
      members.Append(records[m].cell);
      // Records count from 0, the given orientations from 1.
      if (given) memberOrientations.Append((*given)[m + 1]);
      m = records[m].next;
    } while (m != r);
    KyrVqConnectedCells* set = Create();
    try {
      set->DefineConnectedCells(members, body, reference, flag,
                                given ? &memberOrientations : nullptr);
    } catch (...) {
      delete set;
      throw;
    }
    groups.Append(set);
  }
  ReportGrouping(cells, body, groups, from, false, suppressReport, reference, given);
}

// Common edges ----------------------------------------------------------------------------------

namespace {
// The boundary cells one dimension below the cells of `firstCells` that also bound a cell of
// `inSecond`, each once, in the order the first cells give them.
void ScanCommonCells(KyrVqBody* body, const std::vector<KyrVqCell*>& firstCells,
                     const std::unordered_map<KyrVqCell*, int>& inSecond,
                     KyrListPtrKyrCell& edges) {
  KyrBody* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  // Reads the first element, so the list must not be empty; CommonEdges_Select returns before the
  // call when it is. The first cell sets the dimension for the others.
  const short below = static_cast<short>(firstCells.front()->GetDimension() - 1);
  for (KyrVqCell* cell : firstCells) {
    KyrListPtrKyrCell boundary;
    cell->GetAllCells(boundary, below);
    for (KyrCell* b : boundary) {
      KyrVqCell* bImpl = ImplOf(b);
      if (!bImpl || edges.Locate(Normalised(b)) > 0) continue;
      KyrListPtrKyrCell around;
      bImpl->SensitiveGetBoundedCellsOnSide(2, bodyItf, around);
      // One neighbour in the second list is enough. A cell present in both lists is its own match,
      // so each of its edges gets in; CommonEdges_Select removes the surplus afterwards.
      for (KyrCell* a : around)
        if (inSecond.count(ImplOf(a))) {
          edges.Append(Normalised(b));
          break;
        }
    }
  }
}
}  // namespace

void KyrVqConnectedCells::CommonEdges_Select(KyrVqBody* body, const KyrListPtrKyrCell& first,
                                             const KyrListPtrKyrCell& second, int, unsigned char,
                                             KyrListPtrKyrCell& edges) {
  if (!body || first.Size() == 0) return;
  if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "ConnectedCells", 1);
  std::unordered_map<KyrVqCell*, int> inSecond;
  for (KyrCell* cell : second) {
    KyrVqCell* impl = ImplOf(cell);
    if (!impl) {
      KyrOrxnull();
      continue;
    }
    // Cells without an upward path to this body are passed to the ownership test before their
    // links are used.
    if (impl->HasUpwardPathToBody(body) != body) ActivateAndTestOwnership(impl, body);
    inSecond.emplace(impl, 0);
  }
  std::vector<KyrVqCell*> firstCells;
  KyrListPtrKyrCell shared;
  for (KyrCell* cell : first) {
    KyrVqCell* impl = ImplOf(cell);
    if (!impl) {
      KyrOrxnull();
      continue;
    }
    if (impl->HasUpwardPathToBody(body) != body) ActivateAndTestOwnership(impl, body);
    firstCells.push_back(impl);
    if (inSecond.count(impl)) {
      // A face picked in both lists is worth telling the test scenario: its own edges go.
      KyrOrxOutput::GetNox() << " <** KyrVqBody::NewCommonEdges() ** Twice same Face in input List"
                             << "\n";
      shared.Append(Normalised(cell));
    }
  }
  // Cells without an implementation were skipped, so the table can be empty although the input
  // list was not.
  if (firstCells.empty()) return;
  static KyrReadOnce<bool> tablesOnce;
  // The variable is read once, so the choice of method holds for the rest of the process.
  if (tablesOnce.Get([] { return KyrGetEnv("CommonEdges_GetAllCells") != nullptr; })) {
    // The edges of each list in one table (in the order the cells give them): the smaller
    // table is walked and keeps what the larger one also holds.
    auto tableOf = [](const KyrListPtrKyrCell& cells) {
      // The vector keeps the order of first appearance and the map serves for look-ups; walking
      // the map instead would make the order of the answer arbitrary.
      std::vector<KyrCell*> order;
      std::unordered_map<KyrCell*, int> table;
      for (KyrCell* cell : cells) {
        KyrVqCell* impl = ImplOf(cell);
        if (!impl) continue;
        KyrListPtrKyrCell boundary;
        impl->GetAllCells(boundary, 1);
        for (KyrCell* b : boundary)
          if (table.emplace(Normalised(b), 0).second) order.push_back(Normalised(b));
      }
      return std::make_pair(order, table);
    };
    const auto a = tableOf(first);
    const auto b = tableOf(second);
    // At equal size the first list is walked. If the second is smaller, the result follows the
    // order of the second.
    const auto& smaller = a.first.size() <= b.first.size() ? a : b;
    const auto& larger = &smaller == &a ? b : a;
    for (KyrCell* edge : smaller.first)
      if (larger.second.count(edge)) edges.Append(edge);
  } else {
    ScanCommonCells(body, firstCells, inSecond, edges);
  }
  // Removes edges that were found only because a face is in both lists. For F and G against F,
  // with G meeting F along e, the edge e is not free in the first list and stays. The other edges
  // of F, free on both sides, go.
  if (shared.Size() > 0) {
    KyrListPtrKyrCell freeOfFirst, freeOfSecond;
    GiveFreeBoundaryCells(first, &shared, freeOfFirst);
    GiveFreeBoundaryCells(second, nullptr, freeOfSecond);
    for (KyrCell* edge : freeOfFirst)
      if (freeOfSecond.Locate(edge) > 0) edges.RemoveValue(edge);
  }
}

// Each chain is oriented from the faces of `first` its edges lie on, and a closed chain starts
// at the edge whose face comes first in `first` (then in `second`), so that the same picks give
// the same answer whatever order the edges were found in.
void KyrVqConnectedCells::CommonEdges_Stabilize(
    KyrVqBody* body, KyrListPtrKyrConnectedCellsIterator& chains, const KyrListPtrKyrCell& first,
    const KyrListPtrKyrCell& second, KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
    KyrListPtrKyrDomain& domains, KyrRawCollKyrLONG32& sizes, int, unsigned char option) {
  // The chains are deleted only if something throws; on a normal return they still belong to the
  // caller.
  try {
    if (!body) {
      KyrOrxnull();
      return;
    }
    if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "ConnectedCells", 1);
    static KyrReadOnce<bool> oldestOnce;
    const bool oldest =
        oldestOnce.Get([&] { return KyrGetEnv("KyrTopGN_CommonEdges_OldVersion") != nullptr; });
    // The oldest variant orients a chain from its first edge alone and outputs no domain. The
    // intermediate one ("KyrTopGN_CommonEdges_OldVersion2") orients every edge and picks the
    // start of a closed chain on the first face of each list that holds one of its edges, which
    // is what the default's smallest positions come to: it needs no branch of its own.
    const bool wholeChainFromFirst = oldest;
    KyrBody* bodyItf = static_cast<KyrBody*>(body->GetInterface());
    const bool faces =
        first.Size() > 0 && ImplOf(first[1]) && ImplOf(first[1])->GetDimension() == 2;

    // The first cell of `cells` (its position) whose loops use `edge`; cells.Size() + 1 if none.
    auto positionOf = [](const KyrListPtrKyrCell& cells, KyrVqCell* edge) {
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrVqCell* c = ImplOf(cells[i]);
        if (c && edge->IsOnBorder(cells[i])) return i;
      }
      // One past the last rank, so that an edge on no cell of the list compares worse than one on
      // its last cell.
      return cells.Size() + 1;
    };

    for (int c = 1; c <= chains.Size(); ++c) {
      KyrConnectedCellsIterator* chain = chains[c];
      const int n = chain->Size();
      if (n == 0) continue;
      KyrRawCollKyrLONG32 out;
      bool chainReversed = false;
      for (int i = 1; i <= n; ++i) {
        KyrVqCell* edge = ImplOf((*chain)[i]);
        const int o = chain->Orientation(i);
        // In the oldest variant the later edges follow the decision made for the first one,
        // without looking at their own face.
        if (wholeChainFromFirst && i > 1) {
          out.Append(chainReversed ? -o : o);
          continue;
        }
        const int at = edge ? positionOf(first, edge) : first.Size() + 1;
        if (!edge || at > first.Size()) {
          KyrOrxnull();
          out.Append(o);
          continue;
        }
        KyrVqCell* face = ImplOf(first[at]);
        // The direction is a product of signs. Matter side 1 on an edge of orientation -1 gives
        // -1, a face of orientation -1 turns it to 1, and an option other than 1 turns it to -1,
        // which reverses the edge. With option 1 it is kept.
        short side = edge->GetMatterSide(first[at]);
        if (o == -1) side = static_cast<short>(-side);
        KyrTopology* upper = nullptr;
        short t = 2;
        KyrDomain* domain = nullptr;
        if (face->GetBoundedTopObjects(bodyItf, &upper, &t, 1, &domain, nullptr) == 1) {
          if (t == -1) side = static_cast<short>(-side);
          // One domain is added per edge for which the face gives one, so this list need not be as
          // long as the list of edges.
          if (domain && !wholeChainFromFirst) domains.Append(domain);
        }
        if (option != 1) side = static_cast<short>(-side);
        const bool reversed = side == -1;
        // A single reversed edge makes the whole chain be output backwards.
        chainReversed = chainReversed || reversed;
        out.Append(reversed ? -o : o);
      }
      bool closed = false;
      if (faces) {
        const int o1 = chain->Orientation(1);
        const int on = chain->Orientation(n);
        // Without a definite direction at both ends, closure cannot be tested and the chain is
        // treated as open.
        if ((o1 != 1 && o1 != -1) || (on != 1 && on != -1)) {
          KyrOrxnull();
        } else {
          const bool isStart = true;
          closed = From((*chain)[1], o1, isStart) == From((*chain)[n], on, !isStart);
        }
      }
      // An open chain starts at one of its ends, the last edge when it is reversed.
      int start = chainReversed ? n : 1;
      if (closed) {
        std::vector<int> candidates;
        for (int i = 1; i <= n; ++i) candidates.push_back(i);
        // The first list narrows the candidates and the second separates those still equal. With
        // positions 2, 1, 1, 3 in the first list, edges 2 and 3 remain.
        for (const KyrListPtrKyrCell* list : {&first, &second}) {
          if (candidates.size() <= 1) break;
          // A list of one cell narrows nothing; the next list still decides.
          if (list->Size() < 2) continue;
          // Starts above the value for an edge on no cell, size + 1, so that the first candidate
          // always sets the best and the kept list is not empty.
          int best = list->Size() + 2;
          std::vector<int> kept;
          for (int i : candidates) {
            const int value = positionOf(*list, ImplOf((*chain)[i]));
            if (value < best) {
              best = value;
              kept.clear();
            }
            if (value == best) kept.push_back(i);
          }
          candidates = kept;
        }
        // Edges still equal after both lists are separated by their rank in the chain, taken from
        // the side where the output begins.
        start = chainReversed ? candidates.back() : candidates.front();
      }
      // The edges of the chains follow one another in one list; these lengths are what lets the
      // caller cut it up again.
      sizes.Append(n);
      auto emit = [&](int i) {
        edges.Append((*chain)[i]);
        orientations.Append(out[i]);
      };
      // The cycle is output from the start and wraps round once. With 4 edges and start 3 the
      // order is 3, 4, 1, 2, or 3, 2, 1, 4 when reversed. An open chain has nothing to wrap.
      if (!chainReversed) {
        for (int i = start; i <= n; ++i) emit(i);
        for (int i = 1; i < start; ++i) emit(i);
      } else {
        for (int i = start; i >= 1; --i) emit(i);
        for (int i = n; i > start; --i) emit(i);
      }
    }
  } catch (...) {
    // The list is emptied after the deletions, so the caller does not see dangling sets. Edges and
    // sizes already output stay in their lists.
    for (int i = 1; i <= chains.Size(); ++i) delete chains[i];
    chains.RemoveAll();
    throw;
  }
}
