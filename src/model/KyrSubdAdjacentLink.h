#pragma once

#include "KyrSubdPoolTable.h"

class KyrSubdEdgeCurve;
class KyrVqFace;
class KyrVqShell;

/// A record saying that two edge curves of one model edge face each other across a shell, so
/// that the engine goes from one face of the shell to the next across the edge without
/// searching the shell. Pooled in the TEMP family ("KyrSubdAdjacentLink", 50 per block).
///
/// Every edge curve holds the head of the circular ring of its records (null when it has
/// none); the next record of edge curve e is the "next" field of the side on which e stands.
/// Every shell holds the head of the circular, doubly linked ring of the records across it.
/// Records are made by KyrSubdEdgeCheckAdjacency and dropped when a face leaves a shell, when a
/// shell is cleared and when an edge curve's links are removed.
///
/// An edge curve that stands on neither side of a record of its ring, or a shell ring whose
/// head is not its only record, is an inconsistency: the engine internal error 0x20001.
class KyrSubdAdjacentLink {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// One of the two linked edge curves.
  KyrSubdEdgeCurve* first = nullptr;
  /// The other one.
  KyrSubdEdgeCurve* second = nullptr;
  /// The shell across which they face each other.
  KyrVqShell* shell = nullptr;
  /// The next record of the first edge curve's ring.
  KyrSubdAdjacentLink* nextForFirst = nullptr;
  /// The next record of the second edge curve's ring.
  KyrSubdAdjacentLink* nextForSecond = nullptr;
  /// The previous record of the shell's ring.
  KyrSubdAdjacentLink* previousInShell = nullptr;
  /// The next record of the shell's ring.
  KyrSubdAdjacentLink* nextInShell = nullptr;

  /// The "next" field on the side where `edge` stands; 0x20001 when it stands on neither.
  KyrSubdAdjacentLink*& NextFor(const KyrSubdEdgeCurve* edge);
};

/// The edge curve facing `edge` across `shell`, found in the ring of `edge`; null when none.
/// With `build` non-zero a missing record is made from the model's upward links: the uses of
/// the edge curve's model edge in the loops of the shell's faces are paired across the shell
/// (KyrVqScanAdjacentLink) and each pair is recorded, then the ring is read again; an edge curve
/// whose class is not a model edge answers null, and an edge and a shell of different bodies
/// (or of none) raise 0x20001. A null or dead edge curve or a null shell is a null report and
/// null.
KyrSubdEdgeCurve* KyrSubdEdgeGetAdjacentEdge(KyrSubdEdgeCurve* edge, KyrVqShell* shell, int build);
/// Makes sure `a` and `b` are linked across `shell`: answers 1 when they already are, 0 after
/// making the record (put after the head of both edge rings and of the shell ring, or made
/// their ring), -1 after a null report for null or dead edge curves, a null shell, or edge
/// curves of different or no model edge. 0x20001 when either already faces another edge curve
/// across the shell.
int KyrSubdEdgeCheckAdjacency(KyrSubdEdgeCurve* a, KyrSubdEdgeCurve* b, KyrVqShell* shell);
/// The edge curve of `link` other than `edge`; 0x20001 when `edge` is on neither side.
KyrSubdEdgeCurve* KyrSubdAdjacentLinkGetOther(const KyrSubdAdjacentLink* link,
                                              const KyrSubdEdgeCurve* edge);
/// Copies the two edge curves and the shell of `link` out.
void KyrSubdAdjacentLinkGetFields(const KyrSubdAdjacentLink* link, KyrSubdEdgeCurve*& first,
                                  KyrSubdEdgeCurve*& second, KyrVqShell*& shell);
/// Drops every record of `edge`: each leaves the rings of both its edge curves and of its
/// shell, and is freed. A null or dead edge curve is a null report.
void KyrSubdEdgeRemoveAdjacentLinks(KyrSubdEdgeCurve* edge);
/// Drops every record of the ring of `shell`, which ends empty. A null shell is a null report.
void KyrVqShellRemoveAdjacentLinks(KyrVqShell* shell);
/// Drops the records of every edge curve of the loops of `face` (a compact loop is expanded
/// first); they are made again on demand. A null face is a null report.
void KyrVqShellRebuildAdjacentLinks(KyrVqFace* face);
/// Moves the ring of edge curve `from` to edge curve `to`, which stands for `from` from now on:
/// every record of the ring names `to` where it named `from` (the other edge curve and the
/// shells' rings are unchanged) and `from` ends with no ring. Null or dead edge curves, or a
/// `to` that already has a ring, are null reports and change nothing.
void KyrSubdEdgeCurveTransferAdjacentLinks(KyrSubdEdgeCurve* from, KyrSubdEdgeCurve* to);
/// Moves the ring of `from` to `to`: every record names `to` as its shell and `from` ends with
/// no ring. Null shells, or a `to` that already has a ring, are null reports and change nothing.
void KyrVqShellTransferAdjacentLinks(KyrVqShell* from, KyrVqShell* to);
