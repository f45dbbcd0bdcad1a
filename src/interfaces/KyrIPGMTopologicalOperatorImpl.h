/*
 * Turns calls on the boolean toolbox interface into calls on the operator that the interface
 * object handles. Each call fetches the operator through Handled(), so a change of attachment is
 * seen by the very next call, and passes the arguments on without checking them. The operator is
 * the only state the calls share: options set by one call live there, and this layer imposes no
 * order between setting them and running an operation. When nothing is attached, output arguments
 * keep the values the caller gave them, so callers must initialise them. The final class at the
 * end fixes the template to the plain toolbox.
 */
#pragma once

// The interface object of the boolean toolbox. The forwarding bodies of the toolbox interface
// are written once, in KyrIPGMTopologicalOperatorItfImpl<Itf, Internal>, over any interface
// derived from KyrIPGMTopologicalOperator and any internal class derived from
// KyrTopologicalOperator: the boolean operator's interface object derives from it too. Each
// operation forwards to the toolbox member of the same name, called as a member of
// KyrTopologicalOperator so that a derived operator class cannot hide it; an operation whose
// toolbox member is not built yet stops at that member's marker (a detached object still answers
// the neutral value without meeting it).
//
// The options (reporting flags, simplification switches, freeze of the result, live mode,
// trace mode, artefacts, cells expected, intermediate journal, creation body) are stores and
// loads of the toolbox's own fields; SetCreationBody keeps a reference on the body it holds.

#include "KyrIPGMTopologicalOperator.h"
#include "KyrNotYetBuilt.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopologicalOperator.h"

// Itf is the interface being implemented and Internal the operator class behind it. Because the
// base class depends on both parameters, inherited names are not found by plain lookup inside the
// template; that is why the bodies write this->Handled() and would not compile with a bare
// Handled().
template <class Itf, class Internal>
class KyrIPGMTopologicalOperatorItfImpl : public KyrIPGMTopOperatorItfImpl<Itf, Internal> {
  using Base = KyrIPGMTopOperatorItfImpl<Itf, Internal>;
  // The bodies store the result of Handled() in a KyrTopologicalOperator pointer, and this check
  // reports an unrelated Internal here instead of in each body. The trait is also true when both
  // classes are the same, which the plain toolbox object relies on.
  static_assert(std::is_base_of_v<KyrTopologicalOperator, Internal>);

 public:
  // Hands over the list's address, null included. This layer keeps no copy, so it does nothing to
  // prolong the life of the journal.
  void SetJournal(KyrOrxJournalList* journal) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetJournal(journal);
  }
  // The DumpCutting overloads are told apart by their argument types. This one has no second cell,
  // and the list is not cleared here before it is passed on.
  void DumpCutting(KyrFace* face, KyrListPtrKyrCell& cells) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DumpCutting(face, cells);
  }
  void DumpCutting(KyrFace* face, KyrEdge* edge, KyrListPtrKyrCell& cells) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DumpCutting(face, edge, cells);
  }
  void DumpCutting(KyrFace* face, KyrVertex* vertex, KyrListPtrKyrCell& cells) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DumpCutting(face, vertex, cells);
  }
  // The one DumpCutting overload without a list, so its signature gives the caller nothing back.
  void DumpCutting(KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DumpCutting(vertex);
  }
  // Test the pointer before walking the journal, since a detached object answers null.
  KyrOrxJournalList* GetIntermediateJournal() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetIntermediateJournal() : nullptr;
  }
  // The value is not reduced to 0 or 1 on the way: 2 reaches the toolbox as 2. Vertex, edge and
  // face reporting each have their own setter, and this call forwards only the first.
  void SetVertexReporting(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetVertexReporting(on);
  }
  // A 0 does not tell a stored zero from a missing operator. A set followed by a get on a detached
  // object therefore gives 0 whatever was set.
  unsigned char GetVertexReporting() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetVertexReporting() : 0;
  }
  void SetEdgeReporting(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetEdgeReporting(on);
  }
  unsigned char GetEdgeReporting() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetEdgeReporting() : 0;
  }
  void SetFaceReporting(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetFaceReporting(on);
  }
  unsigned char GetFaceReporting() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetFaceReporting() : 0;
  }
  // Takes a short mode, not an on/off byte, and applies no range check.
  void SetFreezeResultBody(short mode) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetFreezeResultBody(mode);
  }
  short GetFreezeResultBody() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetFreezeResultBody() : 0;
  }
  // On a detached object the call ends before the toolbox can take its reference, so the caller
  // must not count on the body being held.
  void SetCreationBody(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetCreationBody(body);
  }
  // Returns the toolbox's pointer as it is; no reference is added at this level.
  KyrBody* GetCreationBody() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetCreationBody() : nullptr;
  }
  // The parameter is an unsigned char, so an int argument of 256 has already become 0 when this
  // body starts.
  void SetNoSimplif(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetNoSimplif(on);
  }
  // Unlike SetNoSimplif this takes a short, so 256 arrives as 256. The two settings go through
  // separate members, and setting one here does not set the other.
  void SetNoSimplif_MergedCurves(short on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetNoSimplif_MergedCurves(on);
  }
  unsigned char GetNoSimplif() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetNoSimplif() : 0;
  }
  short GetNoSimplif_MergedCurves() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetNoSimplif_MergedCurves() : 0;
  }
  void SetNonManifoldReportDelayed(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetNonManifoldReportDelayed(on);
  }
  unsigned char GetNonManifoldReportDelayed() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetNonManifoldReportDelayed() : 0;
  }
  // The function value is passed straight on. This class has no matching getter, so a caller that
  // wants to restore an earlier function must remember it.
  void SetIntersectingFunction(KyrSubdIntersectingFunction function) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetIntersectingFunction(function);
  }
  void SetSimplifOnlyModifiable(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetSimplifOnlyModifiable(on);
  }
  unsigned char GetSimplifOnlyModifiable() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetSimplifOnlyModifiable() : 0;
  }
  // Only the pointer is forwarded; this layer does not take over or release the tools.
  void SetIntersectFilteringTools(KyrIntersectFilteringTools* tools) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetIntersectFilteringTools(tools);
  }
  void SetLiveMode(unsigned char on) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetLiveMode(on);
  }
  unsigned char GetLiveMode() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetLiveMode() : 0;
  }
  // The operands and the shared-face list go on untested, null included. A null result may come
  // from a detached object, so it must be checked before the body is used.
  KyrBody* Inter(KyrBody* first, KyrBody* second,
                 KyrListPtrDynBoolSharedFaceData* shared) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Inter(first, second, shared) : nullptr;
  }
  KyrBody* Union(KyrBody* first, KyrBody* second,
                 KyrListPtrDynBoolSharedFaceData* shared) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Union(first, second, shared) : nullptr;
  }
  // Operand order is preserved and matters here: unlike a union, a difference changes when its two
  // operands are swapped.
  KyrBody* Diff(KyrBody* first, KyrBody* second, KyrListPtrDynBoolSharedFaceData* shared) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Diff(first, second, shared) : nullptr;
  }
  KyrBody* Delta(KyrBody* first, KyrBody* second,
                 KyrListPtrDynBoolSharedFaceData* shared) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Delta(first, second, shared) : nullptr;
  }
  // splitFlag and cells are extra channels beside the returned body. On a detached object neither
  // is written, so give the flag a known value before the call and test the body first.
  KyrBody* SplitBySkin(KyrBody* body, KyrBody* skin, int side, unsigned char* splitFlag,
                       KyrListPtrKyrCell* cells) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SplitBySkin(body, skin, side, splitFlag, cells) : nullptr;
  }
  // The trimming body comes first and the skin second. Both are KyrBody pointers, so swapping them
  // compiles without complaint.
  KyrBody* RelimitSkin(KyrBody* trimming, KyrBody* skin, int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RelimitSkin(trimming, skin, mode) : nullptr;
  }
  // Keeps the argument order of RelimitSkin, with the wires in second place; mode is not
  // range-checked here.
  KyrBody* RelimitWires(KyrBody* trimming, KyrBody* wires, int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RelimitWires(trimming, wires, mode) : nullptr;
  }
  KyrBody* RelimitVIV(KyrBody* trimming, KyrBody* vertices, int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RelimitVIV(trimming, vertices, mode) : nullptr;
  }
  // The skin is again the second argument, but the first is the body and not a trimming body as in
  // RelimitSkin.
  KyrBody* SewSkin(KyrBody* body, KyrBody* skin, int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SewSkin(body, skin, mode) : nullptr;
  }
  // The longest Trim, with 16 arguments: beside the cell arrays it takes integer group arrays with
  // their own counts. Each array is a bare pointer whose length is known only from its count, and
  // this layer compares none of them. The argument order must match the toolbox member exactly,
  // because neighbouring counts are all ints and a swap would still compile.
  KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                KyrCell** removedSecond, int* removedGroups, int nbRemovedGroups,
                int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond, int* keptGroups,
                int nbKeptGroups, int nbKeptPairs) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Trim(first, second, removed, nbRemoved, kept, nbKept, removedFirst,
                         removedSecond, removedGroups, nbRemovedGroups, nbRemovedPairs, keptFirst,
                         keptSecond, keptGroups, nbKeptGroups, nbKeptPairs)
              : nullptr;
  }
  // The 12-argument form, without the two group arrays and their counts. One pair count covers
  // both removedFirst and removedSecond, and another covers keptFirst and keptSecond, so the two
  // arrays of a pair must run in parallel.
  KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                KyrCell** removedSecond, int nbRemovedPairs, KyrCell** keptFirst,
                KyrCell** keptSecond, int nbKeptPairs) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Trim(first, second, removed, nbRemoved, kept, nbKept, removedFirst,
                         removedSecond, nbRemovedPairs, keptFirst, keptSecond, nbKeptPairs)
              : nullptr;
  }
  // Differs from the previous form only in its first two arguments, which are single bodies and
  // not lists. Their types alone select the overload.
  KyrBody* Trim(KyrBody* first, KyrBody* second, KyrCell** removed, int nbRemoved, KyrCell** kept,
                int nbKept, KyrCell** removedFirst, KyrCell** removedSecond, int nbRemovedPairs,
                KyrCell** keptFirst, KyrCell** keptSecond, int nbKeptPairs) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Trim(first, second, removed, nbRemoved, kept, nbKept, removedFirst,
                         removedSecond, nbRemovedPairs, keptFirst, keptSecond, nbKeptPairs)
              : nullptr;
  }
  // The three cell lists share one type, so only their position tells them apart. They are passed
  // on as they stand, without being emptied first.
  KyrBody* CutBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrListPtrKyrCell& c1,
                     KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c3) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CutBodies(first, second, c1, c2, c3) : nullptr;
  }
  // The single-body form of CutBodies; the same rule on the order of the three lists holds.
  KyrBody* CutBodies(KyrBody* first, KyrBody* second, KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                     KyrListPtrKyrCell& c3) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CutBodies(first, second, c1, c2, c3) : nullptr;
  }
  // The answer comes back only through the list. With no operator it keeps its former content,
  // which looks the same as a result.
  void GetAdjacentTrimmedCells(KyrCell* cell, KyrListPtrKyrCell& cells) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->GetAdjacentTrimmedCells(cell, cells);
  }
  void ToggleSelection(KyrCell* cell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->ToggleSelection(cell);
  }
  KyrBody* BuildTrimmedBody(KyrBody* cut, int side) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->BuildTrimmedBody(cut, side) : nullptr;
  }
  // Two bodies can come back: one as the return value and one through intermediate, a reference to
  // the caller's pointer. On a detached object the return is null and intermediate is left alone,
  // so set it to null beforehand or it may hold an indeterminate pointer.
  KyrBody* BuildTrimmedAndIntermediateBodies(KyrBody* cut, KyrListPtrKyrBody& first,
                                             KyrListPtrKyrBody& second, KyrListPtrKyrCell& a,
                                             KyrListPtrKyrCell& b, KyrListPtrKyrCell& c,
                                             int operation, KyrBody*& intermediate) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->BuildTrimmedAndIntermediateBodies(cut, first, second, a, b, c, operation,
                                                      intermediate)
              : nullptr;
  }
  // The follow lists are const and the out lists are not, so the compiler catches an exchange
  // between the groups. It does not catch two lists swapped within a group.
  KyrBody* Duplicate(KyrBody* body, int mode, const KyrListPtrKyrCell& follow1,
                     const KyrListPtrKyrCell& follow2, const KyrListPtrKyrCell& follow3,
                     KyrListPtrKyrCell& out1, KyrListPtrKyrCell& out2,
                     KyrListPtrKyrCell& out3) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->Duplicate(body, mode, follow1, follow2, follow3, out1, out2, out3) : nullptr;
  }
  // Each array travels with its own count. For two removed cells and one kept cell, nbRemoved must
  // be 2 and nbKept 1; a larger number would describe entries that the array does not have.
  KyrBody* RemoveLump(KyrBody* body, KyrCell** removed, int nbRemoved, KyrCell** kept,
                      int nbKept) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RemoveLump(body, removed, nbRemoved, kept, nbKept) : nullptr;
  }
  // A detached object answers 0, so 0 alone is no proof that the two bodies were compared.
  int IsIntersecting(KyrBody* first, KyrBody* second) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IsIntersecting(first, second) : 0;
  }
  // The shells come first and their bodies after them in the same order: body1 goes with shell1
  // and body2 with shell2.
  int IsIntersecting(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IsIntersecting(shell1, shell2, body1, body2) : 0;
  }
  // Zero is also the detached answer here, and mode is forwarded without a check.
  int IsClashing(KyrBody* first, KyrBody* second, int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IsClashing(first, second, mode) : 0;
  }
  KyrBody* CloneBody(KyrBody* body) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CloneBody(body) : nullptr;
  }
  // count is the only statement of the array's length, and it is not compared with anything here.
  KyrBody* CloneBodies(KyrBody** bodies, int count) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CloneBodies(bodies, count) : nullptr;
  }
  // The target body is the first argument and the source domain the second, the reverse of
  // FullDuplicateCell, where the cell precedes its target.
  KyrDomain* CloneDomain(KyrBody* target, KyrDomain* source) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CloneDomain(target, source) : nullptr;
  }
  // The pointer is passed by value, so the caller's own variable is not reset by this call and
  // must not be taken as a sign of what happened to the body.
  void RemoveBody(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RemoveBody(body);
  }
  void RemoveCell(KyrCell* cell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RemoveCell(cell);
  }
  // The cell comes first and the body second. This is a separate toolbox member from RemoveCell,
  // which is given no body.
  void RemoveCellFromBody(KyrCell* cell, KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RemoveCellFromBody(cell, body);
  }
  void ResetBoxes(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->ResetBoxes(body);
  }
  // out refers to the caller's pointer and carries the only result. Set it to null first, because
  // a detached object does not write it.
  void FullDuplicateCell(KyrCell* cell, KyrBody* target, KyrCell*& out) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->FullDuplicateCell(cell, target, out);
  }
  // tolerance is a pointer, and null is passed on as null; no default is put in its place here. A
  // 0 result may mean that no operator was attached.
  short CalculatePosition(KyrFace* face, const KyrSurParam& point, double* tolerance) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CalculatePosition(face, point, tolerance) : 0;
  }
  // This form adds edge and param, both non-const references. A detached object returns 0 and
  // leaves both alone, so they need known values before the call.
  short CalculatePosition(KyrFace* face, const KyrSurParam& point, KyrEdge*& edge,
                          KyrCrvParam& param, double* tolerance) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CalculatePosition(face, point, edge, param, tolerance) : 0;
  }
  // The volume form takes a space point and has no tolerance argument.
  short CalculatePosition(KyrVolume* volume, const KyrMathPoint& point) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CalculatePosition(volume, point) : 0;
  }
  // Although the last parameter is called unused, it is still forwarded. The toolbox overload is
  // chosen by the full argument list, so it cannot be left out of the call.
  void SetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex,
                  KyrPointOnEdgeCurve* point, KyrEdge* unused) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->SetCutting(face, edge, orientation, vertex, point, unused);
  }
  // Selected by its three arguments, the last being a KyrPCurve.
  void SetCutting(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetCutting(face, edge, pcurve);
  }
  // The cut vertex precedes the cutting one. Both have the same type, so a swap compiles and
  // reverses their roles.
  void SetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting, KyrEdge* unused) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetCutting(face, cut, cutting, unused);
  }
  // Here the shell leads and the face follows. from and to share a type, as do p1 and p2, so their
  // order must be kept by eye.
  void SetCutting(KyrShell* shell, KyrFace* face, KyrEdge* edge, short orientation,
                  KyrEdge* cutEdge, KyrCell* from, KyrCell* to, KyrPointOnEdgeCurve* p1,
                  KyrPointOnEdgeCurve* p2) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->SetCutting(shell, face, edge, orientation, cutEdge, from, to, p1, p2);
  }
  void InvertCuttingPositionning(KyrFace* face, KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->InvertCuttingPositionning(face, edge);
  }
  // The shell is last in this overload, while in the two-argument shell overloads it is first. The
  // cut edge precedes the cutting edge.
  void UnsetCutting(KyrEdge* cut, KyrEdge* cutting, KyrShell* shell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(cut, cutting, shell);
  }
  void UnsetCutting(KyrFace* face, KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(face, edge);
  }
  // Its first four arguments are those of the orientation form of SetCutting, so the same face,
  // edge, orientation and vertex can be used to name the cutting.
  void UnsetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->UnsetCutting(face, edge, orientation, vertex);
  }
  // Uses the same order as the vertex form of SetCutting: cut first, then cutting.
  void UnsetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(face, cut, cutting);
  }
  // Four overloads take a shell followed by an edge, a face, a vertex or a wire. The static type
  // of the second pointer makes the choice, so a literal nullptr there is ambiguous and a typed
  // pointer is needed.
  void UnsetCutting(KyrShell* shell, KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(shell, edge);
  }
  void UnsetCutting(KyrShell* shell, KyrFace* face) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(shell, face);
  }
  void UnsetCutting(KyrShell* shell, KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(shell, vertex);
  }
  void UnsetCutting(KyrShell* shell, KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(shell, wire);
  }
  // The two-argument form led by a wire instead of a shell or a face.
  void UnsetCutting(KyrWire* wire, KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->UnsetCutting(wire, vertex);
  }
  // The toolbox function is called through its class and receives no object, so Handled() serves
  // only as a gate. Without that test a detached object would still run the query and no longer
  // answer 0 as its neighbours do.
  int IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell) override {
    if (!this->Handled()) return 0;
    return KyrTopologicalOperator::IsCutting(body, shell, cell);
  }
  // Gated in the same way as the cell form; allEdges is forwarded as a plain int.
  int IsCutting(KyrBody* body, KyrShell* shell, KyrWire* wire, int allEdges) override {
    if (!this->Handled()) return 0;
    return KyrTopologicalOperator::IsCutting(body, shell, wire, allEdges);
  }
  // The vertex count is a reference while the edge count is a pointer, and each array comes back
  // through the address of the caller's own pointer. A detached object writes none of them. Start
  // with the counts at 0 and the array pointers at null, so that a loop over the results does
  // nothing in that case.
  void IntersectCuttingEdges(KyrFace* face, KyrEdge* first, KyrEdge* second, int& vertexCount,
                             KyrVertex*** vertices, int firstMode, int secondMode, int* edgeCount,
                             KyrEdge*** edges) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->IntersectCuttingEdges(face, first, second, vertexCount, vertices, firstMode, secondMode,
                                edgeCount, edges);
  }
  // The returned array and count belong together. When the result is null because nothing is
  // attached, count still holds its old value: a caller who left 3 there must not read three edges
  // through a null pointer.
  KyrEdge** SplitCuttingEdge(KyrFace* face, KyrEdge* edge, int& count, short** codes,
                             int keepVertices) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SplitCuttingEdge(face, edge, count, codes, keepVertices) : nullptr;
  }
  // The orientation and vertex arguments pick out this overload. Zero is also what a detached
  // object answers.
  int RetrieveCuttingStatus(KyrFace* face, KyrEdge* edge, short orientation,
                            KyrVertex* vertex) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RetrieveCuttingStatus(face, edge, orientation, vertex) : 0;
  }
  // Both vertices have the same type; the cut one goes first, as in SetCutting.
  int RetrieveCuttingStatus(KyrFace* face, KyrVertex* cut, KyrVertex* cutting) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RetrieveCuttingStatus(face, cut, cutting) : 0;
  }
  int RetrieveCuttingStatus(KyrFace* face, KyrVertex* vertex) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->RetrieveCuttingStatus(face, vertex) : 0;
  }
  // count is an optional-looking pointer that is not tested here, and it stays unwritten when
  // nothing is attached.
  KyrCell* GetCellSupport(KyrCell* cell, KyrCell* filter, int* count) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetCellSupport(cell, filter, count) : nullptr;
  }
  // Unlike SplitEdge this returns no array, so count and codes are the only things that come back
  // through the signature.
  void SplitWire(KyrWire* wire, KyrFace* face, int& count, short** codes,
                 int fifthSwitch) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->SplitWire(wire, face, count, codes, fifthSwitch);
  }
  // Several switches are named after their place in the list: fifthSwitch is argument five and
  // tenthSwitch argument ten. They are all ints, and so is keepVertices in place seven, so
  // inserting or moving one would silently shift the meaning of the rest. The loop pointer in
  // place eight is the only break between them.
  KyrEdge** SplitEdge(KyrEdge* edge, KyrFace* face, int& count, short** codes, int fifthSwitch,
                      int sixthSwitch, int keepVertices, KyrLoop* loop, int ninthSwitch,
                      int tenthSwitch) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SplitEdge(edge, face, count, codes, fifthSwitch, sixthSwitch, keepVertices,
                              loop, ninthSwitch, tenthSwitch)
              : nullptr;
  }
  // Cuts at a KyrPointOnEdgeCurve. As in the longer form, count has no meaning when null comes
  // back from a detached object.
  KyrEdge** SplitEdge(KyrEdge* edge, KyrPointOnEdgeCurve* point, int& count) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SplitEdge(edge, point, count) : nullptr;
  }
  // Cuts at a parameter on the curve, taken by const reference so this call cannot change the
  // caller's value.
  KyrEdge** SplitEdge(KyrEdge* edge, const KyrCrvParam& parameter, int& count) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SplitEdge(edge, parameter, count) : nullptr;
  }
  // status is the only answer. Give it a value that stands for not done, because a detached object
  // leaves it unwritten.
  void SplitVertex(KyrBody* body, KyrEdge* edge, KyrVertex* vertex, KyrPointOnEdgeCurve* point,
                   short& status) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->SplitVertex(body, edge, vertex, point, status);
  }
  // The face form: it takes a KyrPointOnSurface where the edge form takes a KyrPointOnEdgeCurve.
  // The same care with status applies.
  void SplitVertex(KyrBody* body, KyrFace* face, KyrVertex* vertex, KyrPointOnSurface* point,
                   short& status) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->SplitVertex(body, face, vertex, point, status);
  }
  void SplitSingleEdgeWire(KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SplitSingleEdgeWire(wire);
  }
  KyrBody* IntersectFaces(KyrFace* first, KyrFace* second) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectFaces(first, second) : nullptr;
  }
  // Test the returned array before using count. newEdges is a pointer and not a reference, so null
  // can be passed and reaches the toolbox as null.
  KyrFace** DisconnectFace(KyrFace* face, int& count, KyrBody* body, KyrShell* shell, int twinClean,
                           KyrListPtrKyrEdge* newEdges) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->DisconnectFace(face, count, body, shell, twinClean, newEdges) : nullptr;
  }
  // The last two arguments are ints for an edge, while the shell overload takes an int and an
  // unsigned char. The first pointer's type separates the two.
  void CleanDisconnectInfo(KyrEdge* edge, int loops, int vertices) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CleanDisconnectInfo(edge, loops, vertices);
  }
  void CleanDisconnectInfo(KyrShell* shell, int side, unsigned char keep) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->CleanDisconnectInfo(shell, side, keep);
  }
  // This and the wire form take a single pointer, so the call needs a typed argument; a literal
  // nullptr would fit both.
  void CleanDisconnectInfo(KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->CleanDisconnectInfo(vertex);
  }
  void CleanDisconnectInfo(KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->CleanDisconnectInfo(wire);
  }
  // The list is declared as holding cells even though the parameter is called edges, so the
  // compiler does not stop a caller from adding another kind of cell.
  int SimplifyECrvs(KyrListPtrKyrCell* edges, KyrBody* body, int flag) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SimplifyECrvs(edges, body, flag) : 0;
  }
  // Takes the body without an edge list. A 0 may come from a detached object as well as from the
  // toolbox.
  int SimplifyCompatibleECrvs(KyrBody* body, int flag) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->SimplifyCompatibleECrvs(body, flag) : 0;
  }
  void SetOldSubdivide(int value) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetOldSubdivide(value);
  }
  void CleanScar(KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->CleanScar(edge);
  }
  // Body, shell, face and wire each have an overload, chosen by the pointer's static type. This
  // layer does not walk from a body to its shells or faces; it makes one toolbox call.
  void RecalculateTouched(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RecalculateTouched(body);
  }
  void RecalculateTouched(KyrShell* shell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RecalculateTouched(shell);
  }
  void RecalculateTouched(KyrFace* face) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RecalculateTouched(face);
  }
  void RecalculateTouched(KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RecalculateTouched(wire);
  }
  // The results come back through three lists of one type, in the order first, second, common.
  // They are not emptied here, so pass fresh lists if old entries must not be mixed in.
  void MutuallySplitFaces(KyrFace* first, KyrFace* second, KyrListPtrKyrFace& firstResults,
                          KyrListPtrKyrFace& secondResults,
                          KyrListPtrKyrFace& commonResults) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->MutuallySplitFaces(first, second, firstResults, secondResults, commonResults);
  }
  // Beside the returned array, this form can report through count, position, boundaryOrientation
  // and ambiguity. Only count is a reference; the others are pointers passed on untested. Check
  // the array for null first, because none of these is written on a detached object.
  KyrFace** PropagatePositionVsDisconnector(KyrFace* face, int& count, KyrShell* shell,
                                            KyrBody* operand, short* position,
                                            KyrBody* disconnecting, int* boundaryOrientation,
                                            int* ambiguity, unsigned char refine,
                                            KyrListPtrKyrCell* volumes) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->PropagatePositionVsDisconnector(face, count, shell, operand, position,
                                                    disconnecting, boundaryOrientation, ambiguity,
                                                    refine, volumes)
              : nullptr;
  }
  // The wire form shares only its name with the face form: it returns nothing and answers through
  // edges, position and ambiguity. Set position and ambiguity before the call so that a dropped
  // call can be recognised.
  void PropagatePositionVsDisconnector(KyrWire* wire, KyrEdge* edge, unsigned char firstSide,
                                       unsigned char secondSide, KyrListPtrKyrEdge& edges,
                                       short& position, unsigned char& ambiguity) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->PropagatePositionVsDisconnector(wire, edge, firstSide, secondSide, edges, position,
                                          ambiguity);
  }
  // Five arguments, without an edge list. The fifth is the boundary orientations.
  void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions,
                                     KyrRawCollint* boundaryOrientations) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->GetDisconnectedShellPartition(shell, side, packs, positions, boundaryOrientations);
  }
  // The extra edge list sits in fifth place, before the boundary orientations, and not at the end.
  // A call extended from the shorter form must therefore move its last argument to sixth place.
  void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions,
                                     KyrListPtrKyrEdge* edges,
                                     KyrRawCollint* boundaryOrientations) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->GetDisconnectedShellPartition(shell, side, packs, positions, edges, boundaryOrientations);
  }
  void RemoveConfusedFaceLink(KyrShell* shell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->RemoveConfusedFaceLink(shell);
  }
  void DisconnectEdge(KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DisconnectEdge(edge);
  }
  // The pointer is passed by value, so the caller's copy still has its old value afterwards.
  void DestroyCell(KyrCell* cell) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DestroyCell(cell);
  }
  // first and cutting are both unsigned chars side by side, so exchanging them compiles.
  void DestroyEdge(KyrEdge* edge, int endMode, KyrFace* face, unsigned char first,
                   unsigned char cutting) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->DestroyEdge(edge, endMode, face, first, cutting);
  }
  void DestroyVertex(KyrVertex* vertex) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DestroyVertex(vertex);
  }
  // The kept vertex comes first and the absorbed one second. Nothing here compares the two, so the
  // same vertex given twice is passed on as it is.
  void MergeVertices(KyrVertex* kept, KyrVertex* absorbed, int macroPoints, KyrBody* body,
                     KyrListPtrKyrTopology* touched) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->MergeVertices(kept, absorbed, macroPoints, body, touched);
  }
  // Follows the kept-then-absorbed order of MergeVertices, but the third argument is the inversion
  // and not the macro-point switch.
  void MergeEdges(KyrEdge* kept, KyrEdge* absorbed, int inversion, KyrBody* body,
                  KyrListPtrKyrTopology* touched) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->MergeEdges(kept, absorbed, inversion, body, touched);
  }
  // The tolerance comes before the inversion, while MergeEdges has the inversion in third place.
  // Numbers convert silently: passing 1 and then 0.001 gives a tolerance of 1.0 and an inversion
  // of 0.
  KyrEdgeCurve* ComputeMerge(KyrEdge* kept, KyrEdge* absorbed, double tolerance,
                             int inversion) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->ComputeMerge(kept, absorbed, tolerance, inversion) : nullptr;
  }
  void ReportContents(KyrEdge* edge) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->ReportContents(edge);
  }
  // The bodies come first and the shells second, the opposite of the two overloads below. The
  // pointer types make a mix-up between the groups a compile error.
  KyrBody* IntersectShells(KyrBody* first, KyrBody* second, KyrShell* firstShell,
                           KyrShell* secondShell, int mode,
                           KyrListPtrListPOfKyrEdge* edgeLists) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectShells(first, second, firstShell, secondShell, mode, edgeLists)
              : nullptr;
  }
  // The shells lead, then the bodies. count, edges, edgeCounts, chainValues, starts and ends are
  // addresses of the caller's variables, so they stay unwritten on a detached object. A caller
  // that reads them must first see that a call was really made, or start from 0 and null.
  KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2,
                           int buildSwitch, int mode, int* count, KyrEdge*** edges,
                           int** edgeCounts, int** chainValues, KyrVertex*** starts,
                           KyrVertex*** ends, KyrListPtrKyrFace* faces1, KyrListPtrKyrFace* faces2,
                           KyrBody* result) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectShells(shell1, shell2, body1, body2, buildSwitch, mode, count, edges,
                                    edgeCounts, chainValues, starts, ends, faces1, faces2, result)
              : nullptr;
  }
  // The short form of the shells-first order, with mode as the only option and the returned body
  // as the only result in the signature.
  KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2,
                           int mode) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectShells(shell1, shell2, body1, body2, mode) : nullptr;
  }
  // Laid out like the long shell form, but with one face list where that has two, because only one
  // operand is a shell. The same starting values are needed for the pointed-to results.
  KyrBody* IntersectShellWire(KyrShell* shell, KyrWire* wire, KyrBody* body1, KyrBody* body2,
                              int buildSwitch, int mode, int* count, KyrEdge*** edges,
                              int** edgeCounts, int** chainValues, KyrVertex*** starts,
                              KyrVertex*** ends, KyrListPtrKyrFace* faces,
                              KyrBody* result) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectShellWire(shell, wire, body1, body2, buildSwitch, mode, count, edges,
                                       edgeCounts, chainValues, starts, ends, faces, result)
              : nullptr;
  }
  // Passing the edge lists selects this overload even when the pointer is null. The two-argument
  // form below is a different toolbox member.
  void CompatibleCuttings(KyrShell* shell, KyrBody* body,
                          KyrListPtrListPOfKyrEdge* edgeLists) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CompatibleCuttings(shell, body, edgeLists);
  }
  void CompatibleCuttings(KyrShell* shell, KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->CompatibleCuttings(shell, body);
  }
  // body and second have the same type, so only their place tells them apart; compatible is passed
  // as a plain int.
  void DisconnectShell(KyrShell* shell, int mode, KyrBody* body, KyrBody* second,
                       int compatible) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->DisconnectShell(shell, mode, body, second, compatible);
  }
  void DisconnectShellEdges(KyrShell* shell, int mode) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DisconnectShellEdges(shell, mode);
  }
  void CleanMultipleIntersections(KyrEdge* edge, KyrShell* first, KyrShell* second,
                                  unsigned char mode, unsigned char flag) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CleanMultipleIntersections(edge, first, second, mode, flag);
  }
  // The body with the shells goes first and the one with the wires second. Both are KyrBody
  // pointers, so the compiler cannot check this.
  unsigned char BodyDisconnectable(KyrBody* shells, KyrBody* wires) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->BodyDisconnectable(shells, wires) : 0;
  }
  // Gives only the return value; the two longer forms also report on the start and the end of the
  // wire.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->ShellDisconnectable(shell, wire) : 0;
  }
  // The last two arguments bind to unsigned char variables. A non-const reference accepts no
  // conversion, so an int variable would not select this overload.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire, unsigned char& startAnswer,
                          unsigned char& endAnswer) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->ShellDisconnectable(shell, wire, startAnswer, endAnswer) : 0;
  }
  // Chosen when the last two arguments are KyrCell pointer variables. Set both to null first,
  // since a detached object returns 0 without touching them.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire, KyrCell*& startCell,
                          KyrCell*& endCell) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->ShellDisconnectable(shell, wire, startCell, endCell) : 0;
  }
  // Four unsigned char switches follow the bodies, and this layer gives none of them a default.
  // Their order has to match the toolbox member.
  KyrBody* IntersectWires(KyrWire* wire1, KyrWire* wire2, KyrBody* body1, KyrBody* body2,
                          unsigned char switch1, unsigned char switch2, unsigned char unsignedRun,
                          unsigned char stabilize) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectWires(wire1, wire2, body1, body2, switch1, switch2, unsignedRun,
                                   stabilize)
              : nullptr;
  }
  // The shell is put before the two wires, and only the unsignedRun switch remains of the four in
  // IntersectWires.
  KyrBody* IntersectWiresOnShell(KyrShell* shell, KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                 KyrBody* body2, unsigned char unsignedRun) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectWiresOnShell(shell, wire1, wire2, body1, body2, unsignedRun) : nullptr;
  }
  // Keeps the last two switches of IntersectWires and omits switch1 and switch2, so a call changed
  // from one to the other must drop the arguments in the middle.
  KyrBody* IntersectWiresWithSignedMode(KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                        KyrBody* body2, unsigned char unsignedRun,
                                        unsigned char stabilize) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectWiresWithSignedMode(wire1, wire2, body1, body2, unsignedRun, stabilize)
              : nullptr;
  }
  void DisconnectWire(KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DisconnectWire(wire);
  }
  // Takes the wire alone; the shell is not an argument here.
  void DisconnectWireOnShell(KyrWire* wire) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->DisconnectWireOnShell(wire);
  }
  // A 0 from a detached object means that the curve was not examined, so it must not be taken as
  // the outcome of a check.
  unsigned char CheckOverlapInEdgeCurve(KyrGeoFactory* factory, KyrBody* body,
                                        KyrEdgeCurve* curve) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->CheckOverlapInEdgeCurve(factory, body, curve) : 0;
  }
  // Passes the address only. The caller still has to see to the lifetime of the check object as
  // far as this layer is concerned.
  void SetVoBContactCheck(KyrVoBContactCheck* check) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetVoBContactCheck(check);
  }
  KyrVoBContactCheck* GetVoBContactCheck() override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->GetVoBContactCheck() : nullptr;
  }
  // Returns a face pointer and not a truth value, so the result can be used as a face after the
  // null test.
  KyrFace* IsConfused(KyrFace* face) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IsConfused(face) : nullptr;
  }
  // Wire before shell and wireBody before shellBody, while IntersectShellWire puts the shell
  // first.
  KyrBody* IntersectWireShell(KyrWire* wire, KyrShell* shell, KyrBody* wireBody, KyrBody* shellBody,
                              unsigned char keepActivation) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectWireShell(wire, shell, wireBody, shellBody, keepActivation) : nullptr;
  }
  // Here the bodies lead, and the single wire and shell follow them. That is the reverse of
  // IntersectWireShell.
  KyrBody* IntersectWiresShells(KyrBody* wiresBody, KyrBody* shellsBody, KyrWire* wire,
                                KyrShell* shell) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->IntersectWiresShells(wiresBody, shellsBody, wire, shell) : nullptr;
  }
  // The result body is supplied by the caller and nothing is returned, so a call dropped for lack
  // of an operator leaves that body as it was without any signal.
  void CreateWiresFromCuttings(KyrBody* body, KyrDomain* domain, KyrBody* result,
                               unsigned char flag) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CreateWiresFromCuttings(body, domain, result, flag);
  }
  // This form ends with distance, a double passed by reference. Give it a value that cannot be a
  // real distance, such as -1, to notice a call that did not reach the toolbox.
  void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell, KyrBody* wiresBody,
                                      KyrListPtrKyrVertex* vertices, unsigned char mode,
                                      unsigned char side, int selection, unsigned char clean,
                                      KyrBody* result, double& distance) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CreateWiresFromWiresProjection(shellBody, shell, wiresBody, vertices, mode, side,
                                         selection, clean, result, distance);
  }
  // The same list without distance, so the argument count alone separates the two: nine here
  // against ten above.
  void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell, KyrBody* wiresBody,
                                      KyrListPtrKyrVertex* vertices, unsigned char mode,
                                      unsigned char side, int selection, unsigned char clean,
                                      KyrBody* result) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->CreateWiresFromWiresProjection(shellBody, shell, wiresBody, vertices, mode, side,
                                         selection, clean, result);
  }
  void SetRemoveArtefacts(int value) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetRemoveArtefacts(value);
  }
  // With no operator the answer is a diagnostic built from empty braces, since 0 or null would not
  // suit every type. The four result collections and values are then left as they were. freeEdges
  // holds edges while the next three lists hold cells, so only those three can be confused with
  // each other.
  KyrTopLyingOnDiagnostic DuplicateLyingEdges(
      KyrWire* wire, KyrShell* shell, unsigned char reportEdges, KyrListPtrKyrFace* faceFilter,
      KyrListPtrKyrEdge& freeEdges, KyrListPtrKyrCell& lyingEdges, KyrListPtrKyrCell& newEdges,
      KyrListPtrKyrCell& supportFaces, KyrRawColldouble& values) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->DuplicateLyingEdges(wire, shell, reportEdges, faceFilter, freeEdges, lyingEdges,
                                        newEdges, supportFaces, values)
              : KyrTopLyingOnDiagnostic{};
  }
  void Simplify(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->Simplify(body);
  }
  // The mode is an int handed over without a check, and this class offers no getter for it.
  void SetTraceMode(int mode) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetTraceMode(mode);
  }
  void SetAllCellsExpected(int expected) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->SetAllCellsExpected(expected);
  }
  // The value comes back through the reference and not as a return value. Initialise it: on a
  // detached object an unset variable would stay unset.
  void GetAllCellsExpected(int& expected) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->GetAllCellsExpected(expected);
  }
  // Fourteen int references in seven pairs, each a count followed by a byte total. All have one
  // type, so a shifted argument compiles and puts a count where bytes are expected. Set them to 0
  // before the call, because a detached object writes none of them.
  void GetSizes(KyrBody* body, int& nbDomains, int& domainBytes, int& nbVolumes, int& volumeBytes,
                int& nbFaces, int& faceBytes, int& nbEdges, int& edgeBytes, int& nbVertices,
                int& vertexBytes, int& nbEngineEdges, int& engineEdgeBytes, int& nbEngineVertices,
                int& engineVertexBytes) override {
    if (KyrTopologicalOperator* op = this->Handled())
      op->GetSizes(body, nbDomains, domainBytes, nbVolumes, volumeBytes, nbFaces, faceBytes,
                   nbEdges, edgeBytes, nbVertices, vertexBytes, nbEngineEdges, engineEdgeBytes,
                   nbEngineVertices, engineVertexBytes);
  }
  void ForceActivate(KyrBody* body) override {
    if (KyrTopologicalOperator* op = this->Handled()) op->ForceActivate(body);
  }
  // The class-qualified call switches off virtual dispatch, so the toolbox's own version runs even
  // if the operator's class overrides it. A plain op->ExecuteBooleanOperation would reach an
  // override if the member is virtual; keep the qualifier when editing this line.
  KyrBody* ExecuteBooleanOperation(KyrBody* first, KyrBody* second) override {
    KyrTopologicalOperator* op = this->Handled();
    return op ? op->KyrTopologicalOperator::ExecuteBooleanOperation(first, second) : nullptr;
  }

 protected:
  using ItfImplBase = KyrIPGMTopologicalOperatorItfImpl;
  using Base::Base;
};

/// The interface object of KyrIPGMTopologicalOperator over a KyrTopologicalOperator.
class KyrIPGMTopologicalOperatorImpl final
    : public KyrIPGMTopologicalOperatorItfImpl<KyrIPGMTopologicalOperator, KyrTopologicalOperator> {
  // The template already implements the toolbox operations, so this class adds only what the macro
  // declares. Its three arguments must name this class, the interface and the operator used in the
  // base above.
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopologicalOperatorImpl, KyrIPGMTopologicalOperator,
                       KyrTopologicalOperator)
};
