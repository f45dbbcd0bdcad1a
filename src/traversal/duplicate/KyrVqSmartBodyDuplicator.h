#pragma once

#include "KyrListPtrOf.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrString.h"

class KyrCell;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;
class KyrVqBody;
class KyrVqSmartAssociationTable;
class KyrVqTopology;
class KyrVqVertex;

/// The model's smart body duplicator: it copies a model body into a result body through the
/// model classes' own duplication members, which ask it for the copies already made
/// (FindNext) and report every copy they make (LogDuplication). It also gathers the vertices
/// whose sharpness data must follow them, for the body to copy at the end.
///
/// It runs as an operator: Run() drives its extension (KyrVqSmartBodyDuplicatorExt), whose work
/// is RunOperator below.
///
/// The association table holds a reference on each input object and on its copy until the
/// duplicator is destroyed.
class KyrVqSmartBodyDuplicator : public KyrSmartBodyDuplicator {
 public:
  /// The operator identifier of the smart body duplicator, "TopSmartBodyDuplicator".
  static const KyrString _OperatorId;

  /// List of model vertices.
  using VertexList = KyrListPtrOf<KyrVqVertex>;
  /// Most values the log filter holds.
  static constexpr int kMaxLogFilters = 14;

  /// A duplicator in `factory` of `input` (may be null: no initial body) into `result`, with the
  /// topological data `data`. The input's interface body is listed as an initial body; the
  /// result's interface body must exist (else a null report) and becomes the result body.
  KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input, KyrVqBody* result,
                           const KyrTopData& data);
  /// The same reporting into `journal`, without configuration.
  KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input, KyrVqBody* result,
                           KyrOrxJournalList* journal);
  /// Deletes the association table (releasing its references) and the vertex list.
  ~KyrVqSmartBodyDuplicator() override;

  /// Records that the model object `input` was copied into `copy`. Nothing when `input` is null
  /// or equal to `copy`; a null copy is a null report (the pair is recorded). A pair already
  /// recorded keeps its first copy and takes no second reference. When the pair is new and the
  /// duplicator has a journal, a cell of dimension 0 to 2 (3 with volume journaling on) is
  /// journaled as a modification item (23) from the input's interface cell to the copy's.
  void LogDuplication(KyrVqTopology* input, KyrVqTopology* copy);
  /// The copy recorded for `object`, or `object` itself when none; a null object is a null
  /// report and null.
  KyrVqTopology* FindNext(KyrVqTopology* object) const;
  /// Copies every initial body that has a model body into the result body through the body's
  /// own smart duplication, then hands the local journal over to the caller's journal and
  /// answers 1; answers 0 without a result body. The topology debug object, when there is one,
  /// checks the result body before and after. With the activation of vertices in faces set,
  /// each body's vertices in faces are activated as engine vertices for its duplication and
  /// dissolved afterwards, also when the duplication throws.
  int RunOperator();
  /// "TopSmartBodyDuplicator".
  const char* GetOperatorId() const override;
  /// Whether copies of volumes are journaled too (false by default).
  void SetVolumeJournaling(bool on) { volumeJournaling_ = on; }
  bool GetVolumeJournaling() const { return volumeJournaling_; }
  /// The interface cell of the copy of `cell`'s model cell, or `cell` itself when that cell was
  /// not copied; null for a null cell or one without a model cell.
  KyrCell* GetDuplicatedCell(KyrCell* cell) const override;
  // Lookups (KyrVqSmartBodyDuplicator_Lookups.cpp).
  /// The same as GetDuplicatedCell.
  KyrCell* GetDuplicatedCellOldVersion(KyrCell* cell) const override;
  /// The interface domain of the copy of `domain`'s model domain, or `domain` itself when it was
  /// not copied; null for a null domain or one without a model domain.
  KyrDomain* GetDuplicatedDomain(KyrDomain* domain) const override;
  /// Empties `cells`, then appends every input object of the copies recorded, the last recorded
  /// first.
  void GetTouchedCells(KyrListPtrOf<KyrVqTopology>& cells) const;
  /// Number of copies recorded.
  int GetNbDuplications() const;

  // Log filter (KyrVqSmartBodyDuplicator_LogFilter.cpp).
  /// Appends `value` to the log filter unless it is there already; answers 1 when the value is
  /// in the filter afterwards, 0 when the filter already holds kMaxLogFilters other values (the
  /// value is then dropped).
  int AddLogFilter(unsigned value) override;
  /// Frees the log filter.
  void ResetLogFilter() override;
  /// Number of values in the log filter.
  int GetNbLogFilters() const { return nbLogFilters_; }
  /// The log filter value at 0-based `index`; 0 out of range.
  unsigned GetLogFilter(int index) const;

  // Record and dump (KyrVqSmartBodyDuplicator_Record.cpp).

  /// Declares each initial body as a copy-mode input, then the result as output.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// True: the duplicator is recorded with its options.
  bool IsRecordable() const override { return true; }
  /// The common dump, then one line each: the target body's tag, the tags of the bodies copied,
  /// the duplication mode ("FULL" or "DEFAULT"), the lying-on mode ("NOCOPY", "COPY" or
  /// "TRANSFERT"; another mode is a null report), the log filters (or " No Filter defined.")
  /// and the reuse of untouched domains ("TRUE" or "FALSE").
  void Dump(KyrOrxOutput& out) override;
  /// Writes "NumberOfDuplications : <n>" and, for each copy in the order recorded, the line
  /// "  <input tag> -> <copy tag>".
  void DumpOutput(KyrOrxOutput& out) const;
  /// The input record of replay: the common section, then the options: a long -1 marking the
  /// new form, a header block with the short "iVersion" 1 and the boolean
  /// "OptimizedInCaseOfNoTouch", the long "InitialBodiesSize", the shorts "FullDuplication",
  /// "LyingOnDup" (0 no copy, 1 transfer, 2 copy) and "NumberOfFilters", and the filters as one
  /// array "Filters" when there are some. Without result body: a null report, nothing written.
  /// A lying-on mode outside the three is reported and written as it is (the loader refuses it).
  void WriteInput(KyrOrxStream& stream) override;
  /// The output record of replay: the common output section (KyrTopOperator::WriteTopOutput).
  void WriteOutput(KyrOrxStream& stream);

  /// The model body of the result, null when none.
  KyrVqBody* GetDuplicatedVqBody() const;
  /// Whether untouched domains may be reused instead of duplicated.
  bool IsOptimizedInCaseOfNoTouch() const { return optimizedInCaseOfNoTouch_; }
  /// Whether vertices in faces are activated around the duplication (false by default).
  void SetActivationVIF(bool on) { activationVIF_ = on; }
  bool GetActivationVIF() const { return activationVIF_; }

  /// Appends a non-null `vertex` to the vertices whose sharpness data follow their copies.
  void AddVertexWithSharpnessData(KyrVqVertex* vertex);
  /// The list of vertices with sharpness data (never null while the duplicator lives).
  VertexList* GetListOfVerticesWithSharpnessData() { return sharpVertices_; }

 private:
  void SetResult(KyrVqBody* input, KyrVqBody* result);

  KyrVqSmartAssociationTable* table_ = nullptr;
  unsigned* logFilters_ = nullptr;
  int nbLogFilters_ = 0;
  bool activationVIF_ = false;
  bool volumeJournaling_ = false;
  VertexList* sharpVertices_ = nullptr;
};
