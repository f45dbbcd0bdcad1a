#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrDRepExtTopOperator;
class KyrExtOrxReplay;
class KyrExtTopOperator;
class KyrHashTableWithIntAssoc;
class KyrInputError;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrRawColldouble;
class KyrTopOpInError;
class KyrUnicodeString;

/// Debug aids of the face-editing layer (static members only): text dumps of lists, tables,
/// journals, errors and operator names, the journal check of the live operators, names and
/// colours put on bodies for a developer who looks at them in a viewer, and the forced live
/// settings. The dumps read the objects and change nothing (but DumpTopOpInError, which makes
/// the location bodies explicit).
class KyrtfoUtilDebug {
 public:
  KyrtfoUtilDebug() = delete;

  // Text dumps. A null title selects the default wording of each kind; lists count from 1,
  // null entries write no line and keep their number.
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrBody& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrCell& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrDeclarativeManifold& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrDomain& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrEdge& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrFace& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrGeometry& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrManifold& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrManifoldModification& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrPersistentCell& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrTopology& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrVertex& list, const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrRawColldouble& list, const char* title = nullptr);
  /// A null table writes nothing at all.
  static void DumpList(KyrOrxOutput& out, const KyrCellHashTable* table, const char* title = nullptr);
  static void DumpHashTable(KyrOrxOutput& out, const KyrCellHashTable& table,
                            const char* title = nullptr);
  static void DumpHT(KyrOrxOutput& out, const KyrHashTableWithIntAssoc& table,
                     const char* title = nullptr);
  static void DumpJournal(KyrOrxOutput& out, KyrOrxJournalList* journal, const char* title = nullptr);
  /// Nothing at all without a title.
  static void DumpOrxInputError(KyrOrxOutput& out, const KyrInputError* error, const char* title);
  static void DumpTopOpInError(KyrOrxOutput& out, const KyrTopOpInError* error, const char* title);
  static void DumpOperatorName(KyrDRepExtTopOperator* extension, KyrOrxOutput& out,
                               const char* extra = nullptr);
  static void DumpTransformation(KyrOrxOutput& out, const KyrMathTransformation& transformation);
  static void DumpDRepOptions(KyrOrxOutput& out, KyrLiveBody* liveBody);
  static void DumpFaceListDifferences(const KyrListPtrKyrFace& first, const KyrUnicodeString& firstName,
                                      const KyrListPtrKyrFace& second,
                                      const KyrUnicodeString& secondName, KyrOrxOutput& out);
  /// Checks that every cell manifold the journal takes belongs to an input live body and every
  /// one it gives to an output live body; writes the verdict on the standard output.
  static void CheckJournalForDebug(KyrOrxJournalList* journal, const char* name,
                                   const KyrListPtrKyrLiveBody& inputs,
                                   const KyrListPtrKyrLiveBody& outputs);

  /// Every non-null body of the list made explicit in its factory.
  static void SendToExplicitFactory(const KyrListPtrKyrBody& bodies);

  /// Names `body` `name`, followed by "#" and `number` when `number` is 0 or more, then "."
  /// and `subNumber` when that is 0 or more; with `keep` set a body that already has a
  /// non-empty name keeps it. Without a name nothing is named. With `red` other than -1 the
  /// body is coloured with the three components. Nothing for a null body.
  static void PutNameAndColorOnBody(KyrBody* body, const char* name, short red, short green,
                                    short blue, bool keep, int number, int subNumber);

  // Replay record naming, under the level of project option 28: 0 sets and resets nothing,
  // 1 goes through the recorder's prefix ("_" before the composed text), 2 through its forced
  // prefix.
  /// The prefix "<name>#<number>", the numbers 0 to 9 written with two digits.
  static void SetOrxReplayPrefixeName(const char* name, int number);
  /// The prefix `name` itself (a null name clears it).
  static void SwithableSetPrefixeName(const char* name);
  /// The trace-prefix key of the replay records: the outermost advanced operator's extension,
  /// stored only when no key is stored, cleared only by the same extension.
  static void SetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension);
  static void ResetExtTopKeyForPrefixeName(const KyrExtTopOperator* extension);
  /// At the end of a run: nothing when another extension holds the key; otherwise the
  /// recorder's prefix of the level is cleared (the key stays).
  static void ResetOrxReplayPrefixeName(const KyrExtTopOperator* extension);
  static const KyrExtTopOperator* GetExtTopKeyForPrefixeName();
  /// The replay extension whose record the stream is reading or writing.
  static KyrExtOrxReplay* GetAssociatedOrxReplay(KyrOrxStream& stream);

  /// The process-wide declarative settings that the advanced operators force on their live
  /// runs when project option 16 is on (all 0 until set).
  static int GetLiveSetting_Application();
  static void SetLiveSetting_Application(int application);
  static int GetLiveSetting_Industry();
  static void SetLiveSetting_Industry(int industry);
  static int GetLiveSetting_Modeler();
  static void SetLiveSetting_Modeler(int modeler);
};

/// Lists the objects of `table` on the standard output; returns 0.
int TFODump(KyrOrxHashTable* table);
