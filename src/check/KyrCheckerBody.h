#pragma once

#include "KyrChecker.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrCheckerBodyImpl;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrOrxStream;
class KyrOrxVoBOptionControl;
class KyrTopCheckJournal;
class KyrTopData;

/// The body checker: whether a body is valid as a whole (no forbidden intersection between its
/// cells, no forbidden nesting of the domains of its volumes and faces, its faces connected).
/// It checks the whole body, only the cells given (local check), or only what appeared since a
/// previous valid body (dynamic check: correspondences of old cells and new cells); cells of one
/// invariant solid block are not checked against each other.
///
/// Made by KyrCreateBodyChecker; the caller sets its options, runs it (Run), then reads
/// GetLogicalResult (1 for a valid body, 0 for an invalid one) and, when it is 0, the result
/// lists. Unlike the other checkers it collects no diagnosis and builds no topological result.
/// Everything forwards to its extension (KyrCheckerBodyImpl), which says what the run can
/// raise; an index outside 1 to the count of a getter is a null report and answers null (or
/// leaves the lists unchanged).
class KyrCheckerBody : public KyrChecker {
 public:
  /// An operator on `factory` with `data`, owning `extension`.
  KyrCheckerBody(KyrGeoFactory* factory, KyrTopData* data, KyrCheckerBodyImpl* extension);
  ~KyrCheckerBody() override;

  /// The class's meta-class, made on first use over that of KyrChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrCheckerBody_MetaClass() { return StaticMetaClass(); }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The extension (the internal error 0x2000d when it is missing).
  KyrCheckerBodyImpl* GetCheckerBodyExtensible() const;

  void SetCellsToCheck(KyrListPtrKyrCell* cells);
  void SetKeepInvalidCells(unsigned char keep);
  unsigned char GetKeepInvalidCells() const;
  void SetExhaustiveCheck(unsigned char exhaustive);
  /// TRUE with a VoB option word of bit 0x80, otherwise the exhaustive flag.
  unsigned char GetExhaustiveCheck() const;
  void SetPreviousValidBody(KyrBody* body);
  KyrBody* GetPreviousValidBody() const;
  void AddCorrespondenceOldCellsNewCells(KyrListPtrKyrCell* oldCells, KyrListPtrKyrCell* newCells);
  int GetNbOfCorrespondence() const;
  void GetCorrespondenceOldCellsNewCells(KyrListPtrKyrCell& oldCells, KyrListPtrKyrCell& newCells,
                                         int index) const;
  KyrListPtrKyrCell* GetCorrespondingPreviouslyValidCells(int index) const;
  KyrListPtrKyrCell* GetNewCellsToCheck(int index) const;
  void AddInvariantSolidBlock(KyrListPtrKyrCell* cells);
  int GetNbOfSolidBlocks() const;
  KyrListPtrKyrCell* GetInvariantSolidBlock(int index) const;
  /// The option word of a VoB check (not owned).
  void SetVoBOptionControl(KyrOrxVoBOptionControl* control);
  /// The edges that the checked operation made or changed (not owned).
  void SetVoBModifiedEdges(KyrCellHashTable* edges);
  /// The result lists, appended to the given ones.
  void GetInvalidCells(KyrListPtrKyrCell& cells) const;
  void GetInvalidIntersections(KyrListPtrKyrCell& cells) const;
  void GetDisconnectionsIssues(KyrListPtrKyrCell& cells) const;
  void GetInterioritiesIssues(KyrListPtrKyrDomain& domains) const;

  /// True: nothing of the common output is compared (the checker's own validation is
  /// ValidateOutput).
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// 0.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The body checker gives no body as result.
  bool GivesBodyAsResult() override { return false; }
};

/// The replay loader of the body checker ("AutoIntersectionChecker"): reads the common section
/// and the checker's input record (versions 1 to 4), makes the checker on the recorded body and
/// gives it back its options, cells, correspondences and blocks. Null, after a null report, for
/// another version, a first object list that does not hold exactly one object, a previous valid
/// body that is missing or not a body, a group that needs more objects than the second list
/// holds, or a checker that cannot be made.
KyrCheckerBody* KyrLoadAutoIntersectionChecker(KyrOrxStream& stream);
