#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrEdge;
class KyrFace;
class KyrFaceHashTable;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrLine;
class KyrMathPoint;
class KyrMathVector;
class KyrOrxAnnotation;
class KyrOrxObject;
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
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrBody& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrCell& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrDeclarativeManifold& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrDomain& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrEdge& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrFace& list,
                       const char* title = nullptr);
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
  static void DumpList(KyrOrxOutput& out, const KyrListPtrKyrVertex& list,
                       const char* title = nullptr);
  static void DumpList(KyrOrxOutput& out, const KyrRawColldouble& list,
                       const char* title = nullptr);
  /// A null table writes nothing at all.
  static void DumpList(KyrOrxOutput& out, const KyrCellHashTable* table,
                       const char* title = nullptr);
  static void DumpHashTable(KyrOrxOutput& out, const KyrCellHashTable& table,
                            const char* title = nullptr);
  static void DumpHT(KyrOrxOutput& out, const KyrHashTableWithIntAssoc& table,
                     const char* title = nullptr);
  static void DumpJournal(KyrOrxOutput& out, KyrOrxJournalList* journal,
                          const char* title = nullptr);
  /// Nothing at all without a title.
  static void DumpOrxInputError(KyrOrxOutput& out, const KyrInputError* error, const char* title);
  static void DumpTopOpInError(KyrOrxOutput& out, const KyrTopOpInError* error, const char* title);
  static void DumpOperatorName(KyrDRepExtTopOperator* extension, KyrOrxOutput& out,
                               const char* extra = nullptr);
  static void DumpTransformation(KyrOrxOutput& out, const KyrMathTransformation& transformation);
  static void DumpDRepOptions(KyrOrxOutput& out, KyrLiveBody* liveBody);
  static void DumpFaceListDifferences(const KyrListPtrKyrFace& first,
                                      const KyrUnicodeString& firstName,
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

  // Display marks (KyrtfoUtilDebug_Display.cpp). Colours are (red, green, blue) triples of the
  // platform's debug colouring; the colours chosen here have components from 0 to 15.
  /// The body's size: the largest extent of its bounding box, 1000.0 when the box is empty.
  static double GetBodyMaxLength(KyrBody& body);
  /// The point of `face` on its shell, moved along the normal by 0.002 times the body's size
  /// when `offset`; the origin when no shell of `body` holds the face.
  static KyrMathPoint GetMiddlePoint(KyrBody& body, KyrFace* face, bool offset);
  /// The mean of the middle points of the non-null faces over the number of entries.
  static KyrMathPoint GetMiddlePoint(KyrBody& body, const KyrListPtrKyrFace& faces, bool offset);
  static KyrMathPoint GetMiddlePoint(KyrBody& body, KyrCellManifold* manifold, bool offset);
  static KyrMathPoint GetMiddlePoint(KyrBody& body, KyrDeclarativeManifold* manifold, bool offset);
  /// A straight arrow from `start` to `end` (a cylinder and a cone head), in the colour.
  static void DisplayArrow(KyrBody& body, const KyrMathPoint& start, const KyrMathPoint& end,
                           int red, int green, int blue, KyrListPtrKyrGeometry* objects);
  /// A curved arrow from `first` to `second` bent towards `direction`.
  static void DisplayCurveArrow(KyrBody& body, const KyrMathPoint& first,
                                const KyrMathPoint& second, const KyrMathVector& direction, int red,
                                int green, int blue, KyrListPtrKyrGeometry* objects);
  /// A line between the middle points of two different edges, explicit, shown and coloured
  /// (`color` or (5, 15, 15)); null under the test-scenario framework or when a middle point
  /// fails.
  static KyrLine* CreateLineBetween2Edges(KyrGeoFactory* factory, KyrEdge* first, KyrEdge* second,
                                          const int* color);
  /// The colour of the palette of 13 at `index` (from 1, cycling).
  static void GetColorPalette(int index, int& red, int& green, int& blue);
  /// Colours `object` (and a body's faces) with the palette colour of `index`.
  static void PutColorPaletteOnObjects(KyrIOrxObject* object, int index);
  /// The `i`-th of `n` gradual colours from pink to blue, and from yellow to orange, put like
  /// PutColorPaletteOnObjects.
  static void PutPinkBlueTwoGradualColor(KyrIOrxObject* object, int i, int n);
  static void PutYellowOrangeTwoGradualColor(KyrIOrxObject* object, int i, int n);
  /// Colours every cell of `body` of `dimension` (nothing for a null body).
  static void PutColorOnCellDim(KyrBody* body, int dimension, int red, int green, int blue);
  static void PutColorOnCellList(const KyrListPtrKyrCell& cells, int red, int green, int blue);
  static void PutColorOnCellHashTable(const KyrCellHashTable& cells, int red, int green, int blue);
  static void PutColorOnFaceList(const KyrListPtrKyrFace& faces, int red, int green, int blue);
  static void PutColorOnFaceHashTable(const KyrFaceHashTable& faces, int red, int green, int blue);
  /// Colours the cells with the selection colour (12, 14, 15).
  static void PutSelectColorOnInputCells(const KyrListPtrKyrCell& cells);
  static void PutSelectColorOnInputCells(const KyrListPtrListPOfKyrCell& lists);
  /// The standard look: faces grey (13 for a volumic body, 8 otherwise), edges and vertices
  /// grey in mode 2 and black otherwise; vertex mode 0 hides the vertices.
  static void ResetColorAsLumenverse(KyrBody* body, int vertexMode, int edgeMode);
  /// Edges and vertices in the colour, the vertices hidden.
  static void ResetEdgeColorAsLumenverse(KyrBody* body, int red, int green, int blue);
  /// Hides the vertices without a display attribute; with `keep` false the others lose theirs.
  static void HideShowVertices(KyrBody* body, bool keep);
  /// Takes the display attribute off every edge of the body.
  static void ReleaseAllEdgeAttribute(KyrBody* body);
  /// Whether a body of `factory` bears `name` (false for a null name).
  static bool IsNameOnBodyAlreadyExist(const char* name, KyrGeoFactory* factory);
  /// Shows the bodies of `factory` that `bodies` holds and hides the others.
  static void HideAllBodiesExceptList(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies);
  /// A text annotation on `cell` at `position` (the cell's estimated centre when null).
  static KyrOrxAnnotation* PutAnnotationOnCell(KyrCell* cell, const KyrUnicodeString& text,
                                               const int* color, const char* name,
                                               const double* position);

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

 private:
  // The marker surfaces of the arrows, coloured, in mode 8 and appended to `objects`.
  static KyrOrxObject* DisplayCylinder(KyrBody& body, const KyrMathPoint& first,
                                       const KyrMathPoint& second, double radius, int red,
                                       int green, int blue, KyrListPtrKyrGeometry* objects);
  static KyrOrxObject* DisplayCone(KyrBody& body, const KyrMathPoint& base,
                                   const KyrMathPoint& apex, int red, int green, int blue,
                                   KyrListPtrKyrGeometry* objects);
  static KyrOrxObject* DisplayTorus(KyrBody& body, const KyrMathPoint& first,
                                    const KyrMathPoint& second, const KyrMathVector& direction,
                                    double tubeRadius, double angle, int red, int green, int blue,
                                    KyrListPtrKyrGeometry* objects);
};

/// Lists the objects of `table` on the standard output; returns 0.
int TFODump(KyrOrxHashTable* table);
