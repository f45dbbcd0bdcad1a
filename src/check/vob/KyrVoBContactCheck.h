#pragma once

#include <memory>

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrCell;
class KyrExtTopOperator;
class KyrFace;
class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrTopData;
class KyrTopOperator;
class KyrTopologicalOperator;
class KyrVertex;

/// The kind of a recorded contact, by what its verification expects of the first cell, the
/// second cell and the surface parameters recorded on the first cell:
/// 1 face/face (four points: two on each face), 2 edge/face (two points on the face),
/// 3 face/face (one point on each face), 4 edge/face (one point; the edge side is the vertex
/// where two image edges meet), 5 vertex/face (one point, not read by the verification).
enum VoBContactType : int {
  VoBContactType_FaceFace = 1,
  VoBContactType_EdgeFace = 2,
  VoBContactType_FaceFacePoint = 3,
  VoBContactType_EdgeFaceVertex = 4,
  VoBContactType_VertexFace = 5,
};

/// The contacts an operation met between cells of its input bodies: for each contact the list
/// of its cells (normally two; an edge contact at a vertex also lists the vertex), its type, and
/// for the first cell of a contact the surface parameters of the contact points on that cell.
///
/// Copies share the contact cell lists and the parameter table with the object copied (the last
/// owner frees them: each list, each parameter and the table exactly once) and hold their own
/// copy of the types.
class KyrVoBContactCheck {
 public:
  /// An active check with no contact.
  KyrVoBContactCheck();
  KyrVoBContactCheck(const KyrVoBContactCheck& other);
  KyrVoBContactCheck& operator=(const KyrVoBContactCheck& other);
  /// Becomes inactive, then lets the shared contacts go (freed by the last owner).
  ~KyrVoBContactCheck();

  /// 1 while the check lives, 0 during its destruction.
  int IsContactCheckActive() const { return active_; }
  /// Appends `type` to the contact types.
  void AddContactType(VoBContactType type);
  /// Copies the contact types into `types` (emptied first).
  void GetContactTypes(KyrRawCollint& types) const;
  /// Whether parameters were recorded for `cell`.
  bool IsContactCellAdded(KyrCell* cell) const;
  /// Records `params` (the check owns it) for `cell` when the cell has none yet; otherwise the
  /// first list stays and `params` is freed with its parameters.
  void SetContactCellParam(KyrCell* cell, KyrListPtrKyrSurParam* params);
  /// Appends the contact `cells` (the check owns the list from then on); null does nothing.
  void SetVoBContactCells(KyrListPtrKyrCell* cells);
  /// The list of the contact cell lists (owned by the check).
  KyrListPtrListPOfKyrCell* GetVoBContactCells() const;
  /// The table from a first cell to its recorded parameter list; null until the first
  /// SetContactCellParam.
  KyrOrxHashTableWithAssoc* GetContactCellsWithParamsHT() const;
  /// The parameters recorded for `cell`, null when none.
  KyrListPtrKyrSurParam* GetContactCellParams(KyrCell* cell) const;
  /// Hands the parameters recorded for `from` over to `to`, which stands for it from now on;
  /// nothing when `from` has none or `to` has its own already.
  void MoveContactCellParams(KyrCell* from, KyrCell* to);
  /// Deletes the contact at 1-based `position` (its cell list and its type) from the contacts.
  void RemoveContact(int position);
  /// The journal in which the duplicator of the running operation keeps the copies it made of
  /// the operands' cells until it ends (not owned; null when none): the recording traces a
  /// working copy through it when the session journal does not name where it comes from yet.
  /// The operation sets it for the length of its run and clears it before the duplicator goes.
  void SetDuplicationJournal(KyrOrxJournalList* journal) { duplicationJournal_ = journal; }
  KyrOrxJournalList* GetDuplicationJournal() const { return duplicationJournal_; }

 private:
  struct Store;
  int active_ = 1;
  std::shared_ptr<Store> store_;
  KyrRawCollint types_;
  KyrOrxJournalList* duplicationJournal_ = nullptr;
};

/// Removes the vertex from every contact of exactly three cells that holds a face, an edge and
/// a vertex (the last of each kind). A null cell in such a contact is the engine internal
/// error. Null does nothing.
void CleanVoBContactCells(KyrVoBContactCheck* check);

/// Removes the vertex from the contact `cells` when it is made of exactly three cells that are a
/// face, an edge and a vertex (the last of each kind). A null cell in a contact of three is the
/// engine internal error. Null does nothing.
void CleanVoBContactCellSet(KyrListPtrKyrCell* cells);

/// Maps the cells of the recorded contacts of `check` back to the first objects of the
/// journal of `op`, and drops the contacts on faces or edges that the operation produced.
/// Nothing without operator, check, contacts or journal.
void CheckOriginalContactCell(KyrTopOperator* op, KyrVoBContactCheck* check);

/// Attaches a volume-of-body operator to the operation of `extension` and its contact check to
/// `toolbox` (may be null). Without a tool on the extension nothing is attached unless `force`
/// sets a tool with the three checks on. Answers whether an operator was attached.
bool CreateVoBForBooleanOperator(KyrExtTopOperator* extension, KyrTopologicalOperator* toolbox,
                                 bool force);

/// Attaches a volume-of-body operator that checks the non-manifold cells of the operation of
/// `extension`, with `bodies` (may be null) as its input bodies. Answers whether it was
/// attached; a tool without the non-manifold check refuses (null report).
bool CreateVoBForNonManifoldWarning(KyrExtTopOperator* extension, KyrListPtrKyrBody* bodies);

/// Whether `vertex` lies on `face` within `tolerance` (the point search on faces); without
/// `onBoundary` the point must also be strictly inside (no edge of the face under it). FALSE
/// when a factory, data, vertex or face is missing.
unsigned char IsVertexInsideFace(KyrGeoFactory* factory, KyrTopData* data, KyrVertex* vertex,
                                 KyrFace* face, double tolerance, unsigned char onBoundary);
