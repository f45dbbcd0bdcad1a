#pragma once

#include "KyrListTypes.h"
#include "KyrUnicodeString.h"

class KyrBody;
class KyrCell;
class KyrCrvLimits;
class KyrCurve;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournal;
class KyrOrxJournalList;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopOperator;
class KyrTopology;

/// Debugging and preparation services on topology and journals.
class TopoDebugTools {
 public:
  TopoDebugTools() = delete;

  /// Removes, in place, every deletion item (type 26) and every keep item (type 27) of
  /// `journal`, in its nested journals too; the other items and their order stay. A null
  /// journal is a null report and nothing changes.
  static void RemoveDeleteAndKeepItems(KyrOrxJournalList* journal);
  /// Whether every item of the result journal `a` has its own matching item in the reference
  /// journal `b`, in any order: both journals are flattened first and must hold as many items.
  /// Two items match when they have one type, the same information (both none, or equal
  /// numbers) and matching first and last objects; two object lists match when they are of one
  /// length and every object of a's list is in b's, itself or, for a cell still in a factory,
  /// through the object that `table` associates with it. The verdict goes to the output, and
  /// on a mismatch both journals and the table too. A null argument is a null report and
  /// answers false.
  static bool SimpleJournalMapping(const KyrOrxHashTableWithAssoc* table, KyrOrxJournalList* a,
                                   KyrOrxJournalList* b);

  // TopoDebugTools_Journals.cpp: journals.
  /// For a journal list, the dump of each of its journals in order; for a journal item, its
  /// reference-style line. Nothing for a null journal.
  static void DumpInJREFStyle(KyrOrxJournal* journal, KyrOrxOutput& out);
  /// A compacted copy of `journal` written with the journal's own dump, or in the reference
  /// style (_jref). Nothing for a null list.
  static void DuplicateTassAndDumpJournal(KyrOrxJournalList* journal, KyrOrxOutput& out);
  static void DuplicateTassAndDumpJournal_jref(KyrOrxJournalList* journal, KyrOrxOutput& out);
  /// Declares every geometry the journal names to `op` as an input object of check type 32.
  static void AddJournalContentsAsInputObjects(KyrTopOperator* op, KyrOrxJournalList* journal);
  /// Writes `journal` through topological data holding it; UnStreamJournal reads one back.
  static void StreamJournal(KyrOrxStream& stream, KyrOrxJournalList* journal,
                            KyrGeoFactory* factory);
  static KyrOrxJournalList* UnStreamJournal(KyrOrxStream& stream, KyrGeoFactory* factory);
  // TopoDebugTools_Files.cpp: model files and curve blocks.
  /// Saves the objects to the model file `path` (a memory stream of type 11 saved by the
  /// platform's object saver, then written to the file; `path` is only opened, nothing else is
  /// made of it): 0x80070057 for an empty list, a null object or no path; else the saver's
  /// status (0 saved), or 0x80004005 when the file cannot be written.
  static long SaveObjToNOrx(const KyrListPtrKyrOrxObject& objects, const char* path);
  static long SaveObjToNOrx(const KyrListPtrKyrOrxObject& objects, const KyrUnicodeString& path);
  static long SaveObjToNOrx(KyrOrxObject* object, const char* path);
  static long SaveObjToNOrx(KyrOrxObject* object, const KyrUnicodeString& path);
  /// The one object of the list of linked objects read from the factory block open on `stream`
  /// (empty label). A list that does not hold exactly one object, or an object that is not a
  /// body, is a null report and answers null.
  static KyrBody* ReadBody(KyrOrxStream& stream);
  /// The curve block of the operators' input records: the count, then each curve's tag, each
  /// limits record and each orientation, each array behind its flag (0 for a null array).
  static void WriteCurvesToStream(KyrOrxStream& stream, int count, KyrCurve** curves,
                                  KyrCrvLimits** limits, short* orientations);
  /// Reads a curve block back: the curves are found in `factory` by the tags written (null for a
  /// tag not found), the limits and orientations as written. The arrays are made here (new[];
  /// each limits record with new) and owned by the caller; an absent array stays null. A null
  /// factory, out arrays that are not null on entry, a negative count, or an array that the bytes
  /// left in the stream cannot hold, is a null report: the arrays read so far are given back,
  /// nothing more is read and the count is 0.
  static void ReadCurvesFromStream(KyrOrxStream& stream, KyrGeoFactory* factory, int& count,
                                   KyrCurve**& curves, KyrCrvLimits**& limits,
                                   short*& orientations);
  // TopoDebugTools_Cells.cpp: cells, vertices, colours and the call stack.
  /// The number of cells of dimension below 3 of `topology` that are cells of `other` (of any
  /// of `others`); 0 for a null topology or an empty list.
  static int ComputeNumberOfCellsInCommon(KyrTopology* topology, KyrTopology* other);
  static int ComputeNumberOfCellsInCommon(KyrTopology* topology,
                                          const KyrListPtrKyrTopology& others);
  /// The number of vertices of `topology` (but those whose implementation is a key of `skipped`)
  /// with useless points for `eventType` (KyrVqVertex::FindUselessPoints). With `associations`
  /// each useless point (key) is associated with its vertex (both implementation objects); with
  /// `out` each such vertex gets a line, and a nonzero count is followed by the call stack.
  static int CountVerticesWithUselessPoints(KyrTopology* topology, int eventType,
                                            KyrOrxHashTableWithAssoc* skipped,
                                            KyrOrxHashTableWithAssoc* associations,
                                            KyrOrxOutput* out);
  /// Every vertex of `topology` lets go of its useless geometry for `eventType`.
  static void UnlinkUselessPointsOfVertices(KyrTopology* topology, int eventType);
  /// Appends the label of `cell` to `text` (nothing for a null cell); the output form writes a
  /// blank and the label.
  static void DumpCell_TypeAndTag(KyrCell* cell, KyrUnicodeString& text);
  static void DumpCell_TypeAndTag(KyrCell* cell, KyrOrxOutput& out);
  /// The class name of the object, "NULL" when it or its public interface is null.
  static const char* SafeIsA(const KyrOrxObject* object);
  static const char* SafeIsA(const KyrIOrxObject* object);
  /// The persistent tag of the object, 0 for null.
  static int SafeGetPersistentTag(const KyrOrxObject* object);
  /// Colours `object` along a hue ramp at `ratio` (0 to 1) through the platform's debug colours.
  static void GradualPutColor(KyrOrxObject* object, double ratio);
  /// Writes the call stack to `out`, each line preceded by two blanks, unless "ReplayPurify" is
  /// set (then nothing).
  static void PrintCallStackToOrxOutput(KyrOrxOutput& out);

  /// The optional debug tool that another library gives: with "TopoDebugTools_DynTool_Active"
  /// set to a nonzero integer (read once), the function "TopoDebugTools_DynTool_GetterFunction_Impl"
  /// of the library "OrxTestTools", looked up once by name, is called without argument and its
  /// answer is the tool. Without the setting, the library or the function there is none.
  class DynTool {
   public:
    virtual ~DynTool() = default;
    /// The tool, or null.
    static DynTool* GetInstance();
  };

  // TopoDebugTools_Strings.cpp: texts of the settings and the traces.
  /// The integer value of the environment variable `name`, 0 when it is not set.
  static int IntegerGetEnv(const char* name);
  /// `value` in decimal, left-padded with zeros to `n` digits (more when the value needs them;
  /// a negative value gets its n - 1 zeros before its sign).
  static KyrUnicodeString ConvertToStringNCharacters(int value, int n);
  /// The texts of `texts` joined with `separator` between them.
  static KyrUnicodeString MergeStrings(const KyrListValKyrUnicodeString& texts, char separator);
  /// Appends to `fields` the fields of `text` between the separators: empty fields between two
  /// separators too, none after a separator at the very end.
  static void SplitString(const KyrUnicodeString& text, char separator,
                          KyrListValKyrUnicodeString& fields);
  /// The characters of `text` from `position` (a byte index) up to the next separator or the
  /// end; `position` moves past that separator.
  static KyrUnicodeString StringGetNextField(const KyrUnicodeString& text, int& position,
                                             char separator);
  /// Whether a field of `text` begins with `name`; `value` (may be null) receives the rest of
  /// the first such field. False for an empty text.
  static bool StringContainsField(const KyrUnicodeString& text, const KyrUnicodeString& name,
                                  KyrUnicodeString* value, char separator);
  /// Whether `text` begins with `prefix`; `rest` (may be null) receives what follows it.
  static bool StringContainsPrefix(const KyrUnicodeString& text, const KyrUnicodeString& prefix,
                                   KyrUnicodeString* rest);
};
