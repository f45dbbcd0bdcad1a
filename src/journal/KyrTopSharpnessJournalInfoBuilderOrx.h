#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrTopSharpnessJournalInfoBuilder.h"

class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalInfo;

/// The implementation of the sharpness journal information builder. RunOperator groups the
/// edges and faces of the body by the journal item that makes them (same information, same
/// parents, same first domain), takes the G1 propagation of every grouped cell and, for each
/// group that spans several propagations, gives the items of each propagation a number of its
/// own.
class KyrTopSharpnessJournalInfoBuilderOrx : public KyrTopSharpnessJournalInfoBuilder {
 public:
  KyrTopSharpnessJournalInfoBuilderOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                       KyrBody* body, KyrJournalInfoInitMode mode, int start,
                                       int increment, double value);
  ~KyrTopSharpnessJournalInfoBuilderOrx() override;

  /// The work of the platform run (Run goes to it through the extension); a second run writes a
  /// warning and answers 1. The work: 1 on success, 0 when the body, the journal or its cells are
  /// missing or when the grouped cells and the propagations disagree.
  int RunOperator();
  void BuildJournalFromBody() override;
  KyrOrxJournalList* GetBuiltJournal() override { return builtJournal_; }

  /// The groups and the propagations of the last run (for the tests and the dumps).
  const std::vector<KyrCellHashTable*>& GetGroups() const { return groups_; }
  const std::vector<KyrCellHashTable*>& GetPropagations() const { return propagations_; }
  int GetGroupedCellCount() const { return groupedCount_; }
  int GetSingleCellCount() const { return singleCount_; }
  int GetStartNumber() const { return start_; }

 protected:
  KyrExtGeoOperator* CreateExtensible() override;

 private:
  void BuildListsOfEdgesAndFacesWithSameNames();
  void BuildG1Propagations();
  void AssignJournalInfos();
  KyrCellHashTable* PropagationOf(KyrCell* cell) const;
  void ClearGroups();
  void ClearPropagations();

  KyrBody* body_ = nullptr;
  int runDone_ = 0;
  double value_ = 0.;
  KyrOrxJournalList* journal_ = nullptr;
  int highestInfo_ = -9999;
  int mode_ = 0;
  int start_ = 0;
  int increment_ = 0;
  KyrCellHashTable* edges_ = nullptr;
  KyrCellHashTable* faces_ = nullptr;
  std::vector<KyrCellHashTable*> groups_;
  std::vector<KyrCellHashTable*> propagations_;
  KyrOrxHashTableWithAssoc* cellToItem_ = nullptr;
  int groupedCount_ = 0;
  int singleCount_ = 0;
  KyrOrxJournalList* builtJournal_ = nullptr;
  KyrListPtrKyrCell* builtParents_ = nullptr;
};
