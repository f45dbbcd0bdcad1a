/*
 * Answers which objects a cell bounds, how many there are, and on which side the cell lies in
 * them. Queries that take a body first bring its inverse cache up to date through CurrentBody,
 * because the upward links they read depend on it. IsOnBorder is the central test: it tries direct
 * answers for an edge in a face and a vertex on an edge, then falls back on a path search through
 * the topology. GetMatterSide is built on it, and GetNbBoundedCells uses GetMatterSide in turn to
 * count some cells twice. A side of 2 means that no single side was settled.
 */
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqScanCellIsOnBorder.h"
#include "KyrVqScanSensitiveBoundedCells.h"
#include "KyrVqDecodePath.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"
#include "KyrVqLinkType.h"

namespace {
/// The model body of `body`, its inverse cache made current for itself under `caller`; null
/// for a null body or one of another model (null report).
KyrVqBody* CurrentBody(KyrBody* body, const char* caller) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return nullptr;
  }
  // A body that is already its own upward-links body needs no rebuild.
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, caller, 1);
  return vq;
}

/// Side byte of an edge above a vertex: 1 when one of the edge's occurrences lies in a loop
/// located full, else 0.
unsigned char EdgeSideByte(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLoop* loop = occurrence->RetrieveLoop();
    // An occurrence without a loop is passed over, and the first match settles the answer for the
    // whole edge.
    if (loop && loop->GetLocation() == 2) return 1;
  }
  return 0;
}
}  // namespace

unsigned int KyrVqCell::GetNbBoundedCells(KyrBody* body, unsigned char mode) {
  KyrVqBody* vq = CurrentBody(body, "GetNbBoundedCells");
  // A cell of dimension 3 has nothing above it to bound, so the answer is 0 without a message.
  if (!vq || GetDimension() == 3) return 0;
  if (!HasUpwardLinksInContextOfBody(vq)) {
    KyrOrxOutput::GetErr() << "<** KyrVqCell::GetNbBoundedCells on Cell which does not belong to Body" << "\n";
    return 0;
  }
  KyrListPtrKyrCell cells;
  {
    std::unique_ptr<KyrVqScanSensitiveBoundedCells> scanner(new KyrVqScanSensitiveBoundedCells(this, 2, cells));
    if (!scanner) {
      KyrOrxnull();
      return 0;
    }
    // The walk looks for objects one dimension above this cell, so an edge, of dimension 1, passes
    // 2. The scanner fills the cells list as the walk goes.
    Up(ScanSearch, ActionSearchPaths, scanner.get(), 0, static_cast<short>(GetDimension() + 1), 0);
  }
  KyrListPtrKyrCell copies;
  // The first pass keeps one of each cell for the count and puts the repeats into copies. In mode
  // 1 the repeats are themselves made unique, and each one whose matter side is 2 adds one more.
  // With A found twice and B once, the count is 2, or 3 in mode 1 when this cell has side 2 in A.
  // The list is indexed from 1.
  cells.RemoveDuplicates(&copies);
  unsigned int count = static_cast<unsigned int>(cells.Size());
  if (mode == 1) {
    copies.RemoveDuplicates();
    for (int i = 1; i <= copies.Size(); ++i)
      if (GetMatterSide(copies[i]) == 2) ++count;
  }
  return count;
}

// Lists the distinct objects directly above this cell, which may be domains as well as cells. The
// result is the number of objects even when neither array is wanted. Each array asked for is
// allocated with new[] and belongs to the caller; both stay null when the result is 0.
unsigned int KyrVqCell::GetBoundedCellsAndSides(KyrBody* body, bool wantCells, KyrTopology**& cells,
                                                bool wantSides, unsigned char*& sides) {
  cells = nullptr;
  sides = nullptr;
  if (GetDimension() == 3) return 0;
  KyrVqBody* vq = CurrentBody(body, "GetBoundedCellsAndSides");
  if (!vq) return 0;
  std::vector<KyrVqTopology*> uppers;
  if (HasUpwardLinksInContextOfBody(vq)) {
    // The links are read from last to first, and this order fixes the positions in both output
    // arrays. An object linked several times is kept once, at its first appearance in that order.
    for (int i = GetNumberOfUpwardLinks(0) - 1; i >= 0; --i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      GetUpwardLink(i, upper, link);
      if (!upper) KyrSubdBlockThrowInternalError();
      bool known = false;
      for (KyrVqTopology* u : uppers) known = known || u == upper;
      if (!known) uppers.push_back(upper);
    }
  } else {
    KyrOrxOutput::GetErr() << "<** KyrVqCell::GetBoundedCellsAndSides on Cell which does not belong to Body" << "\n";
  }
  const unsigned int n = static_cast<unsigned int>(uppers.size());
  if (n == 0) return 0;
  if (wantCells) {
    cells = new KyrTopology*[n];
    for (unsigned int i = 0; i < n; ++i)
      cells[i] = static_cast<KyrTopology*>(uppers[i]->GetInterface());
  }
  if (wantSides) {
    sides = new unsigned char[n];
    // An edge above gets its byte from its loops, however many objects there are. Any other object
    // gets 1 only when it stands alone and is not a vertex in a volume; with two faces above an
    // edge, for example, both bytes are 0.
    for (unsigned int i = 0; i < n; ++i) {
      if (KyrVqEdge* edge = uppers[i]->CastToEdge())
        sides[i] = EdgeSideByte(edge);
      else if (n == 1)
        sides[i] = uppers[i]->CastToVertexInVolume() ? 0 : 1;
      else
        sides[i] = 0;
    }
  }
  return n;
}

// Tells whether this cell lies on the border of the given object. Both outputs are reset first, so
// a false answer leaves side at 2 and domain null. The short cuts below are taken only when
// neither a domain nor a body is asked for, as they find no domain and check no body.
bool KyrVqCell::IsOnBorder(KyrTopology* cell, short* side, KyrDomain** domain, KyrBody* body) {
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  if (!cell) return false;
  KyrVqTopology* other = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
  if (!other) {
    KyrOrxnull();
    return false;
  }
  if (!domain && !body) {
    // An edge on a face answers from its uses in the face's loops.
    if (KyrVqEdge* edge = CastToEdge(); edge && other->CastToFace() && other->GetUpwardLinksBody()) {
      // Cells whose links belong to different bodies cannot be compared through those links, so
      // the answer is no.
      if (GetUpwardLinksBody() != other->GetUpwardLinksBody()) return false;
      short found = 2;
      if (!edge->FastIsBoundaryOfTopObject(other->CastToFace(), &found)) return false;
      if (side) *side = found;
      return true;
    }
    if (GetDimension() == 0 && other->CastToEdge()) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      other->CastToEdge()->GetVerticesImpl(&start, &end);
      // The start is tested before the end, so a vertex that closes an edge on itself answers 1
      // and never -1.
      if (start == this) {
        if (side) *side = 1;
        return true;
      }
      if (end == this) {
        if (side) *side = -1;
        return true;
      }
      return false;
    }
  }
  const bool sameKind = other->GetDimension() == GetDimension() && other->GetHighDimension() == GetHighDimension();
  const bool cannotBound = !other->IsBody() && ((!other->IsDomain() && other->GetDimension() <= GetDimension()) ||
                                                (other->IsDomain() && other->GetDimension() < GetDimension()));
  // Objects of the same kind, or of too low a dimension, cannot have this cell on their border.
  // The one exception is the cell itself, which counts as on its own border with side 1.
  if (sameKind || cannotBound) {
    if (other != this) return false;
    if (side) *side = 1;
    return true;
  }
  // With a body given, both objects must have their links in that body. Without one, differing
  // bodies are refused only if the other object has a body at all; if it has none, the search
  // below goes downwards.
  if (body) {
    KyrVqBody* vq = CurrentBody(body, "IsOnBorder");
    if (!vq || other->GetUpwardLinksBody() != vq || GetUpwardLinksBody() != vq) return false;
  } else if (other->GetUpwardLinksBody() && GetUpwardLinksBody() != other->GetUpwardLinksBody()) {
    return false;
  }
  // Upward links can be followed only when both objects share the same links body. Otherwise the
  // search starts from the other object and goes down to this cell.
  KyrVqScanCellIsOnBorder scanner;
  if (!GetUpwardLinksBody() || GetUpwardLinksBody() != other->GetUpwardLinksBody())
    other->Down(ScanSearch, ActionSearchPaths, &scanner, this, 0, nullptr);
  else
    Up(ScanSearch, ActionSearchPaths, &scanner, other, 0);
  if (scanner.GetNbPaths() == 0) return false;
  // Side and domain are read only from a single path. With two or more, as for a cell met twice by
  // the same object, the answer is still true but side stays 2 and domain null.
  if (scanner.GetNbPaths() == 1 && (side || domain)) {
    const int length = scanner.GetPathLength();
    // The side is that of this cell in the object just above it: through the domain that holds
    // it (an edge in a loop of a face), or directly (a vertex at an end of an edge, on a longer
    // path down from a face or a volume).
    KyrVqTopology* first = length > 1 ? scanner.GetPathTopology(0) : other;
    KyrVqTopology* middle = first && first->IsDomain() ? first : nullptr;
    // A path found downwards ends without its root: the object at the end of the path is
    // `cell` itself.
    KyrVqTopology* upper = middle ? (length > 2 ? scanner.GetPathTopology(1) : other) : first;
    KyrDomain* found = nullptr;
    short orientation = 2;
    KyrVqDecodePath(this, upper, middle, scanner.GetPathLink(0), &orientation, nullptr, 0, &found);
    if (side) *side = orientation;
    // The domain is handed out only when it links this cell directly to the object asked about. On
    // a path of length 3 the side is still given, but domain stays null.
    if (domain && length == 2) *domain = found;
  }
  return true;
}

// The object must be exactly one dimension higher and have this cell on its border, otherwise a
// model error is thrown. A vertex asked about a face fails the first test, since 2 is not 0 + 1. A
// null object, or one without a model object, gives 2 after a null report.
short KyrVqCell::GetMatterSide(KyrTopology* boundedCell) {
  KyrVqTopology* other = boundedCell ? KyrOrxTopologyImpl::GetImplementVqTopology(boundedCell) : nullptr;
  if (!other) {
    KyrOrxnull();
    return 2;
  }
  if (other->GetDimension() != GetDimension() + 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  short side = 2;
  if (!IsOnBorder(boundedCell, &side)) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  return side;
}

// The cell's one upward link must lead to a domain whose one upward link leads to its owner; the
// side is read from the cell's own link to the domain.
bool KyrVqCell::HasNonAmbiguousBorderingOwner(KyrBody* body, KyrTopology*& owner,
                                              KyrDomain*& domain, short& side) {
  owner = nullptr;
  domain = nullptr;
  side = 2;
  if (GetDimension() == 3) return false;
  KyrVqBody* vq = CurrentBody(body, "HasNonAmbiguousBorderingOwner");
  if (!vq) return false;
  bool answer = false;
  if (HasUpwardLinksInContextOfBody(vq) && GetNumberOfUpwardLinks(0) == 1) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    GetUpwardLink(0, upper, link);
    KyrVqDomain* vqDomain = upper ? upper->CastToDomain() : nullptr;
    if (!vqDomain) {
      KyrOrxnull();
    } else if (vqDomain->GetNumberOfUpwardLinks(0) == 1) {
      KyrVqTopology* top = nullptr;
      KyrVqLinkType ownerLink;
      vqDomain->GetUpwardLink(0, top, ownerLink);
      if (!top) {
        KyrOrxnull();
      } else {
        short found = 2;
        // Only an oriented link carries a side. The other known kinds still make the owner
        // unambiguous but leave the side at 2.
        switch (link.GetKind()) {
          case KyrVqLinkType::kOriented:
            found = link.GetOrientation();
            break;
          case KyrVqLinkType::kPlain:
          case KyrVqLinkType::kLocated:
          case KyrVqLinkType::kSubdEdge:
          case KyrVqLinkType::kVertexOfEdge:
          case KyrVqLinkType::kCompactEntry:
            break;
          default:
            KyrVqTopology::InvalidUpwardModelisation();
        }
        owner = static_cast<KyrTopology*>(top->GetInterface());
        domain = static_cast<KyrDomain*>(vqDomain->GetInterface());
        side = found;
        answer = true;
      }
    }
  }
  // The dump is a debugging aid, written only when that trace is obtained; it does not change the
  // answer.
  if (!answer) {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("HasAmbiguousBorderingOwner", "VqMODEL")) {
      KyrListPtrKyrIOrxObject objects;
      objects.Append(vq->GetInterface());
      dump->SaveFederator(objects, GetInterface());
    }
  }
  return answer;
}
