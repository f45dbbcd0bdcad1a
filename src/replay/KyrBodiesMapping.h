#pragma once

#include <vector>

class KyrBody;
class KyrCell;
class KyrSoftwareConfiguration;

/// One cell that the bodies mapping could not pair within the factory resolution.
struct KyrBodiesMappingEntry {
  /// The cell (of the reference or of the result body).
  KyrCell* cell = nullptr;
  /// 1: paired only within the mapping's tolerance, larger than the factory resolution;
  /// 2: not paired at all.
  int kind = 2;
  /// Distance from the cell to the nearest cell of the same dimension of the other body: between
  /// the points of two vertices, else the largest offset between the corners of the two cells'
  /// boxes (the box of a cell holds the points of the vertices below it); -1.0 when the other body
  /// has no cell of that dimension.
  double distance = -1.0;
  /// Whether the cell belongs to the reference body (else to the result body).
  bool inReference = true;
  /// Dimension of the cell: 0 vertex, 1 edge, 2 face.
  short dimension = 0;
};

/// Maps the cells of a result body onto those of a reference body, to tell whether a replayed
/// operator gave the same body as the recorded one. It lives with the library because it is
/// built on the library's topology comparison (KyrCompareTopoContext): two cells are paired when
/// the comparison finds them the same, that is of equal topology and of equal geometry within
/// the factory resolution; the objects themselves are distinct (a copy maps onto its original).
///
/// Run compares the two bodies first; when they are the same every cell is paired. Otherwise the
/// vertices, edges and faces of each body (dimensions 0 to 2) are paired one by one: each cell
/// of the reference takes the first unpaired cell of the same dimension of the result that the
/// comparison finds the same (only cells whose bounding boxes meet within the tolerance are
/// tried). A cell left unpaired is an entry of GetUnmappedEntries with its distance to the other
/// body (see KyrBodiesMappingEntry); when that distance is within a tolerance set above the
/// factory resolution (SetTolerance), the entry is of kind 1 and the cell counts as mapped, but
/// the factory-tolerance flag goes down. Volumes are paired by the body comparison only.
///
/// Verdict (GetVerdict): 0 when every cell is mapped, 1 when some cell is not (an entry of kind
/// 2), -1 before Run or when the bodies cannot be compared (a null body, no factory).
class KyrBodiesMapping {
 public:
  /// A mapping of `result` onto `reference` (neither owned). `mode` is kept for the callers
  /// that pass one; 0 is the only mode and the value changes nothing.
  KyrBodiesMapping(KyrBody* reference, KyrBody* result, int mode);
  ~KyrBodiesMapping();
  KyrBodiesMapping(const KyrBodiesMapping&) = delete;
  KyrBodiesMapping& operator=(const KyrBodiesMapping&) = delete;

  /// Sets the tolerance of the mapping (model units). Below or at the factory resolution it
  /// changes nothing; above it, cells whose distance is within it count as mapped (kind 1).
  /// A negative value is taken as 0.
  void SetTolerance(double tolerance);
  /// The tolerance set (0.0 until set).
  double GetTolerance() const { return tolerance_; }
  /// Whether the unpaired cells are measured and listed (on) or only counted until the first
  /// one (off, the default: the verdict and the flag are the same, the entries stay empty).
  void SetReportUnmapped(bool on) { reportUnmapped_ = on; }
  /// The configuration of the comparison (not owned; null: a default one made for the run).
  void SetConfiguration(KyrSoftwareConfiguration* configuration) { configuration_ = configuration; }

  /// Maps the bodies (see the class comment). Answers the verdict. Errors of the comparison
  /// (platform errors) go on to the caller.
  int Run();
  /// The verdict of the last Run (see the class comment).
  int GetVerdict() const { return verdict_; }
  /// The verdict, with `factoryTolerance` set to 1 when every cell was mapped within the
  /// factory resolution, 0 when some cell needed the larger tolerance (kind 1) or the bodies do
  /// not map.
  int GetVerdict(int& factoryTolerance) const;
  /// The cells left unpaired at the factory resolution, reference cells first, each dimension
  /// in increasing order (empty without SetReportUnmapped).
  const std::vector<KyrBodiesMappingEntry>& GetUnmappedEntries() const { return entries_; }
  /// The cell of the result paired with `referenceCell` (null when none or before Run).
  KyrCell* GetImage(const KyrCell* referenceCell) const;
  /// The cell of the reference paired with `resultCell` (null when none or before Run).
  KyrCell* GetAntecedent(const KyrCell* resultCell) const;
  /// The reference body.
  KyrBody* GetReference() const { return reference_; }
  /// The result body.
  KyrBody* GetResult() const { return result_; }

 private:
  struct Pair {
    KyrCell* reference;
    KyrCell* result;
  };

  KyrBody* reference_;
  KyrBody* result_;
  double tolerance_ = 0.0;
  bool reportUnmapped_ = false;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int verdict_ = -1;
  int factoryTolerance_ = 0;
  std::vector<Pair> pairs_;
  std::vector<KyrBodiesMappingEntry> entries_;
};

/// A new mapping of `result` onto `reference` in `mode` (owned by the caller); null when either
/// body is null.
KyrBodiesMapping* CreateBodiesMapping(KyrBody* reference, KyrBody* result, int mode);
