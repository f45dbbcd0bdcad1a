#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrPAD;
class KyrSoftwareConfiguration;
class KyrTopology;

/// The relation of a fast run from old result topologies to the new topologies that continue
/// them (J): faces from an operation journal, loops and edges between related faces, shells,
/// volumes and lumps through their related sub-elements, with the persistent/appeared/
/// disappeared analysis of the two results. Levels: 2 edge, 3 loop, 4 face, 5 shell,
/// 6 volume, 7 lump; at an odd level the sub-elements of a topology are its cells with their
/// orientations, at an even level its domains with their locations.
///
/// Copies are refused: J and the element cache belong to one object.
class KyrSuperJournalForFastRun {
 public:
  /// One sub-element with a pointer to the stored value of its orientation or location (null
  /// when no stored value equals it).
  using ElementTable = std::vector<std::pair<KyrTopology*, const short*>>;

  KyrSuperJournalForFastRun(KyrOrxJournalList* journal, KyrPAD* analysis,
                            KyrSoftwareConfiguration* configuration);
  KyrSuperJournalForFastRun(const KyrSuperJournalForFastRun&) = delete;
  KyrSuperJournalForFastRun& operator=(const KyrSuperJournalForFastRun&) = delete;
  virtual ~KyrSuperJournalForFastRun();

  void Compute(int mode);
  int ComputeJfromJournal(KyrOrxJournalList* journal);
  int ComputeJ_Loop();
  int ComputeJ_Loop_BetweenFaces(KyrTopology* oldFace, KyrTopology* newFace);
  int ComputeJ_Edges_BetweenLoops(KyrTopology* oldLoop, KyrTopology* newLoop);
  int ComputeJ_Level(int kind);
  int AddJ(KyrTopology* oldTopology, KyrTopology* newTopology);
  /// The set of `oldTopology` (null when none); answers 1 when found.
  int LocateItem(KyrTopology* oldTopology, KyrOrxHashTable*& set) const;
  /// The (cached) element table of `topology` at `level`; 1 for a null topology.
  int GetElements(KyrTopology* topology, int level, ElementTable*& table);
  bool LinkedElements(KyrTopology* oldTopology, KyrTopology* newTopology, int level);
  bool ShareOneElement(KyrTopology* a, KyrTopology* b, int level);
  int SetOrientationPointer(const short*& pointer, short value) const;
  int SetLocationPointer(const short*& pointer, short value) const;

 private:
  KyrOrxHashTable* SetOf(KyrTopology* oldTopology);
  void LinkLevel(int kind);
  bool SameVolumes(KyrTopology* oldLump, KyrTopology* newLump);
  int VisitJournal(KyrOrxJournalList* journal);

  std::vector<KyrTopology*> keys_;
  std::unordered_map<KyrTopology*, KyrOrxHashTable*> relation_;
  KyrOrxJournalList* journal_;
  KyrPAD* analysis_;
  KyrSoftwareConfiguration* configuration_;
  const short orientations_[3] = {-1, 1, 2};
  const short locations_[7] = {-1, 0, 1, 2, 3, 4, 10};
  std::unordered_map<KyrTopology*, ElementTable*> elements_;
};
