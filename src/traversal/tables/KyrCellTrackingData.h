#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CellTrackingDataInOut.h"
#include "KyrHashTabCellTrackingDataInOut.h"
#include "KyrListTypes.h"

class KyrIOrxObject;
class KyrMathStream;
class KyrOrxOutput;
class KyrOrxReplayCellMapping;
class KyrOrxStream;
class KyrOrxStreamImpl;

/// The cell-tracking data of an operator run: records of the images and sources of cells
/// (CellTrackingDataInOut), a 16-bit header value that the data carries without interpreting it,
/// and whether the records were made with multi-dimension tracking. Records are kept in the
/// order of their insertion, which is the table order of the record stream.
class KyrCellTrackingData {
 public:
  /// One field of the stream record of the data: its kind and its value.
  struct RecordField {
    /// The stream type of a field.
    enum Kind {
      kShort,      ///< a 16-bit integer
      kBoolean,    ///< a boolean
      kUnsigned32  ///< an unsigned 32-bit integer
    };
    Kind kind;       ///< the stream type
    uint32_t value;  ///< the short as its 16 bits, the boolean as 0 or 1
    /// Same kind and value.
    bool operator==(const RecordField&) const = default;
  };

  /// Empty data: no record, header value 0, mono-dimension tracking.
  KyrCellTrackingData();
  KyrCellTrackingData(const KyrCellTrackingData&) = delete;
  KyrCellTrackingData& operator=(const KyrCellTrackingData&) = delete;
  ~KyrCellTrackingData();

  /// Records that `trackedCell` of `fromBody` corresponds to `cells` of `toBody`, with `kind` 1
  /// for images and 0 for sources. Nothing for an empty list. The record keeps the non-null cells
  /// of the list (no cell table when none is left); a record equal to one already present
  /// (CellTrackingDataInOut::IsEqual) is dropped and the first one stays.
  void AddTrackingData(KyrCell* trackedCell, KyrBody* fromBody, KyrBody* toBody,
                       const KyrListPtrKyrCell& cells, unsigned char kind);

  /// Sets the multi-dimension tracking flag (non-zero: set).
  void SetMultiDimensionTrack(unsigned char on) { multiDimension_ = on ? 1 : 0; }
  /// The multi-dimension tracking flag, 1 or 0.
  unsigned char IsMultiDimensionTrack() const { return multiDimension_; }
  /// Sets the 16-bit header value.
  void SetVersion(int16_t version) { version_ = version; }
  /// The 16-bit header value.
  int16_t GetVersion() const { return version_; }

  /// The number of records.
  int GetRecordCount() const { return records_.Size(); }
  /// The record at `index` (from 0), null outside the range.
  const CellTrackingDataInOut* GetRecord(int index) const;

  /// 1 when the number of records from `fromBody` to `toBody` equals the number of vertices,
  /// edges and faces of `fromBody`, -1 otherwise (also for a null body, after a null report).
  int GetCorrespondenceStatus(KyrBody* fromBody, KyrBody* toBody) const;

  /// The cells of `dimension` common to every cell of `cells` (the intersection of the cells
  /// below each of them, duplicates removed) into `common`, emptied first. Answers 0x80004005
  /// for an empty list (`common` untouched) or a null cell (a null report); 0 otherwise, with an
  /// empty result for a single cell or as soon as an intersection is empty.
  static int GetCommonCells(const KyrListPtrKyrCell& cells, short dimension,
                            KyrListPtrKyrCell& common);

  // KyrCellTrackingData_Compare.cpp
  /// Compares `reference` (recorded) with `result` (replayed) through `mapping`, which takes the
  /// cells of the reference result body to those of the replayed result body. Each reference
  /// record is translated (image records: their cells mapped; source records: their tracked
  /// cell mapped) and looked up among the result records; found records are removed from
  /// `result` and freed, so a result can be compared once. The verdict follows the validation
  /// mode of "KyrOrxCellTrackerCTDMappingValidation": 0 (default) equal record counts with
  /// every record exact both ways; 1 every source record mapped; 2 every image record mapped
  /// (true when there is no record of that kind on either side). False at once for a null
  /// argument (null report), a mapping without its two bodies, or different multi-dimension
  /// flags. When "KyrOrxCellTrackerReportCTDMappingStats" is set, appends the counts to
  /// "Bilan_MappingCTD.CSV" in the report directory.
  static bool CompareWithResult(KyrOrxReplayCellMapping* mapping, KyrCellTrackingData* reference,
                                KyrCellTrackingData* result);

  /// Whether multi-dimension tracking data are asked for: the environment variable
  /// "KyrOrxMultiCellTrackingData" is 1 (read once).
  static bool IsMultiCellTrackingDataRequested();
  /// Whether only the cells the journal names (with their bordered cells) are recorded: the
  /// debug switch "KyrOrxCellTrackerRecordPertinentCell" is set (read once, off without
  /// debugging).
  static bool IsPertinentCellRecordRequested();

  // KyrCellTrackingData_Record.cpp
  /// Finds the object of a record by its tag among the objects read, filtered by type (0x8010004
  /// cells, 0x8000004 bodies): the object, or null when there is none of that type.
  using ObjectLookup = std::function<KyrIOrxObject*(uint32_t tag, unsigned int type)>;
  /// Reads the stream record written by WriteToStream, replacing the header value, the flag and
  /// the records. Listed cells that `lookup` does not find are skipped; a record whose tracked
  /// cell or bodies are not found, or whose list ends empty, is dropped; a record equal to one
  /// already read is dropped. Counts that the bytes left cannot hold raise KyrOrxStreamError 5
  /// (count out of range) before anything is kept; the data then hold no record.
  void ReadFromStream(KyrMathStream& stream, const ObjectLookup& lookup);
  /// The same, resolving tags through the objects of `stream` (its object lookup).
  void ReadFromStream(KyrOrxStream& stream);

  /// Writes the dump of the data: the tracking kind, then for each output body and each input
  /// body the image block (input to output) and the source block (output to input) with their
  /// correspondence status.
  void Dump(const KyrListPtrKyrBody& inputBodies, const KyrListPtrKyrBody& outputBodies,
            KyrOrxOutput& out) const;

  // KyrCellTrackingData_Record.cpp
  /// The fields of the data's stream record, in order, all written with empty labels: the header
  /// value (short), the multi-dimension flag (boolean), the number of records (unsigned 32-bit),
  /// then per record the persistent tags (the factory tag of an object given none) of its tracked
  /// cell, from body and to body, the number of its cells (0 without cell table), the tag of each
  /// cell (all unsigned 32-bit) and its kind (boolean). A record without tracked cell, from body or
  /// to body is a null report and the missing object's tag is written as 0, so that the record
  /// keeps its layout.
  std::vector<RecordField> GetRecordFields() const;
  /// Writes the stream record (GetRecordFields) into `stream`. A null stream is a null report
  /// and nothing is written.
  void WriteToStream(KyrOrxStreamImpl* stream) const;

 private:
  friend struct KyrCellTrackingDataCompare;

  KyrHashTabCellTrackingDataInOut records_{256};
  int16_t version_ = 0;
  unsigned char multiDimension_ = 0;
};
