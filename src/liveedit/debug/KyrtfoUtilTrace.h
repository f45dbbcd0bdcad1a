#pragma once

// The operator trace of the face-editing layer: level traces ("GMTFO - Level" lines written by
// the operators at points of their life or with free text, filtered by a range of levels and a
// display flag per operator kind) and the run-result report (one line when each followed
// operator starts and one when it ends, indented by nesting depth, with CPU times, success and
// bodies numbered B1, B2 ..., as text on the standard output or as an HTML table in a file).
// Both are off by default; their switches are read once, when the trace is first used (the
// settings table of KyrtfoUtilTrace.cpp). The state is process-wide and unguarded: the
// functions are called from the operators' own thread.
//
// This platform's streams write no console colours (KyrOrxOutput::SetColor keeps a mark) and
// have no set-width format: numbers of the run-result report are written without padding.

#include <cstdint>
#include <string>

class KyrAdvancedExtTopOperator;
class KyrUnicodeString;
class KyrBody;
class KyrIOrxTopOperator;
class KyrIPGMTopOperator;
class KyrOrxOutput;
class KyrTopOperator;

/// The operator kinds of the traces (0 to 79). Each has a display name (GetTFOTraceOpName) and a
/// display switch "KyrTFOTrace_" followed by that name; the kinds without their own name are
/// named "Unknown" and share one switch.
enum KyrtfoUtilTrace_OperatorName : int {
  KyrtfoUtilTrace_DebugMessage = 0,
  KyrtfoUtilTrace_ModifyFace = 1,
  KyrtfoUtilTrace_SingleModifyFace = 2,
  KyrtfoUtilTrace_TransformFace = 3,
  KyrtfoUtilTrace_SingleTransformFace = 4,
  KyrtfoUtilTrace_TransformFaceEngine = 5,
  KyrtfoUtilTrace_DeformFace = 6,
  KyrtfoUtilTrace_ThicknessFace = 7,
  KyrtfoUtilTrace_DraftFace = 8,
  KyrtfoUtilTrace_EraseFace = 9,
  KyrtfoUtilTrace_LiveRemoveFace = 10,
  KyrtfoUtilTrace_RemoveFeature = 11,
  KyrtfoUtilTrace_RedoFeature = 15,
  KyrtfoUtilTrace_ManifoldEditor = 16,
  KyrtfoUtilTrace_WuzManipulate = 17,
  KyrtfoUtilTrace_GetLiveResult = 18,
  KyrtfoUtilTrace_CellManifoldsManager = 19,
  KyrtfoUtilTrace_SelectFace = 20,
  KyrtfoUtilTrace_Fillet = 32,
  KyrtfoUtilTrace_Runner = 34,
  KyrtfoUtilTrace_Interrupt = 44,
  KyrtfoUtilTrace_GroupOperator = 46,
  KyrtfoUtilTrace_CMManagerOpe = 57,
  KyrtfoUtilTrace_FaceAnalyzer = 59,
  KyrtfoUtilTrace_VolumeMerger = 78,
  KyrtfoUtilTrace_Unknown79 = 79,
  /// The number of kinds.
  KyrtfoUtilTrace_OperatorNameCount = 80
};

/// The lifecycle points of the level traces; 0 and 9 are level 1, the others level 2.
enum KyrtfoUtilTrace_Level1Prefix : int {
  KyrtfoUtilTrace_CONSTRUCTOR_BEGINNING = 0,
  KyrtfoUtilTrace_CONSTRUCTOR_END = 1,
  KyrtfoUtilTrace_RUN_BEGINNING = 2,
  KyrtfoUtilTrace_RUN_END = 3,
  KyrtfoUtilTrace_RUN_FIRSTPASS_BEGINNING = 4,
  KyrtfoUtilTrace_RUN_FIRSTPASS_END = 5,
  KyrtfoUtilTrace_RUN_ALLPASS_BEGINNING = 6,
  KyrtfoUtilTrace_RUN_ALLPASS_END = 7,
  KyrtfoUtilTrace_DESTRUCTOR_BEGINNING = 8,
  KyrtfoUtilTrace_DESTRUCTOR_END = 9
};

// ---- Level traces -----------------------------------------------------------------------

/// Writes the lifecycle line of `point` for `kind` ("GMTFO - Level" n " - " name "  - " [CPU
/// fragment] point), and a line end when `newLine`, when the level is shown for the kind.
void TFOTraceLevel1or2(KyrtfoUtilTrace_OperatorName kind, KyrtfoUtilTrace_Level1Prefix point,
                       unsigned char newLine);
/// Writes "GMTFO - Level" level " - " name [CPU fragment] "  - " text, then the name of
/// `*result` when given ("S_OK", "S_FALSE", "E_FAIL" or "hresult to code"), and a line end when
/// `newLine`, when `level` is shown for `kind`.
void TFOTraceLevelN(int level, KyrtfoUtilTrace_OperatorName kind, const char* text,
                    const int32_t* result, unsigned char newLine);
/// TFOTraceLevelN for callers that hold the kind as an integer: no result and no line end (the
/// text carries its own).
void TFOTraceLevelN(int level, int kind, const char* text);
/// The trace output when `level` lies in [lowest, highest] and the display flag of `kind` is on,
/// else null. Callers write their own lines into it, between TFOTraceRestoreOrxoutForNoSpam and
/// TFOTraceDisableOrxoutForNoSpam.
KyrOrxOutput* GetTFOTraceOuput(int level, KyrtfoUtilTrace_OperatorName kind);
/// GetTFOTraceOuput for callers that hold the kind as an integer (out of 0..79: null).
KyrOrxOutput* GetTFOTraceOuput(int level, int kind);
/// Writes "Beep", the bell character and a line end when the beep flag is on.
void TFOTraceBeep();
/// Announces the wait on the trace (kind "Interrupt", level 2) when shown, then waits actively
/// `milliseconds` (no wait for 0).
void WaitOnlyForDebug(unsigned int milliseconds);
/// While no-spam is on: detaches the standard output again (nothing otherwise).
void TFOTraceDisableOrxoutForNoSpam();
/// While no-spam is on: re-attaches the standard output (nothing otherwise).
void TFOTraceRestoreOrxoutForNoSpam();

// ---- Run-result report ------------------------------------------------------------------

/// Called by an advanced operator before its run and again after it: the first call for an
/// operator while none is followed starts following it (header, run line), the second one ends
/// it (end line, list of the bodies met). Without the run-result flag only the first operator is
/// kept track of.
void TFOTraceFollowRunOfFirstOperator(const KyrAdvancedExtTopOperator* extension,
                                      unsigned char success);
/// Whether the extension's operator is the followed first operator (with a null extension:
/// whether none is followed).
unsigned char TFOTraceIsFirstOperator(const KyrAdvancedExtTopOperator* extension);
/// The run line of an operator (or of `name`), one depth deeper; its input objects (or `body`)
/// join the body list.
void TFOTraceBeforeRun(KyrTopOperator* op, const char* name, KyrBody* body);
/// The run line of the operator behind the interface (nothing for a null or detached interface).
void TFOTraceBeforeRun(KyrIOrxTopOperator* op);
/// The run line of the operator behind the interface (nothing for a null or detached interface).
void TFOTraceBeforeRun(KyrIPGMTopOperator* op);
/// The run line of `name`.
void TFOTraceBeforeRun(const char* name);
/// The end line of an operator (or of `name`) with its success, input bodies and result, one
/// depth back.
void TFOTraceAfterRun(KyrTopOperator* op, unsigned char success, const char* name, KyrBody* input,
                      KyrBody* result);
/// The end line of the operator behind the interface (nothing for a null or detached interface).
void TFOTraceAfterRun(KyrIOrxTopOperator* op, unsigned char success);
/// The end line of the operator behind the interface (nothing for a null or detached interface).
void TFOTraceAfterRun(KyrIPGMTopOperator* op, unsigned char success);
/// The end line of `name`.
void TFOTraceAfterRun(const char* name, unsigned char success);
/// A message line with the status "Run "; answers the CPU time (ms) written in its time column,
/// 0 when no line or no timer.
unsigned int TFOTraceMessage1Run(const char* text);
/// A message line with the status of `success`, the number of `body` and the duration since
/// `startTime` (ms; 0: no duration).
void TFOTraceMessage2Result(const char* text, unsigned char success, KyrBody* body,
                            unsigned int startTime);
/// Called when an interruption is requested: "First InterruptionRequest TRUE" the first time in
/// a following (its CPU time is kept), "InterruptionRequest TRUE" afterwards.
void TFOTraceInterruptMessage();

// ---- Settings ---------------------------------------------------------------------------

unsigned char GetTFOTraceBeep();
unsigned char GetTFOTraceCPUTime();
int GetTFOTraceMaxLevel();
int GetTFOTraceMinLevel();
unsigned char GetTFOTraceNoSpam();
/// The display flag of `kind` (0 out of range).
unsigned char GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_OperatorName kind);
/// The trace path ("console" for the standard output).
const char* GetTFOTracePathName();
/// The run-level filter; a filter of 0 is stored and answered as 4.
int GetTFOTraceRunLevelFilter();
unsigned char GetTFOTraceRunResult();
unsigned char GetTFOTraceRunResultFileMode();
/// The display name of `kind` ("Unknown" for the kinds without a name and out of range).
const char* GetTFOTraceOpName(KyrtfoUtilTrace_OperatorName kind);
void SetTFOTraceBeep(unsigned char flag);
/// Off also discards the timer.
void SetTFOTraceCPUTime(unsigned char flag);
void SetTFOTraceMaxLevel(int level);
void SetTFOTraceMinLevel(int level);
/// On: the standard output is detached (the trace functions re-attach it while they write);
/// off: it is attached again. Nothing when the value is the same.
void SetTFOTraceNoSpam(unsigned char flag);
void SetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_OperatorName kind, unsigned char flag);
/// Replaces the trace path (empty: "console") and reopens the trace output on it; nothing when
/// the path is the current one.
void SetTFOTracePathName(const char* path);
/// A negative filter is stored as 4.
void SetTFOTraceRunLevelFilter(int filter);
void SetTFOTraceRunResult(unsigned char flag);
void SetTFOTraceRunResultFileMode(unsigned char flag);

/// The debug temporary folder of the face-editing layer's fixed debug files: "E:\tmp". (The
/// caller gets its own copy of the text.)
std::string GetTFOTmpAddressForDebug();

// Body photos (KyrtfoUtilTrace_Photo.cpp).

/// The trace's naming kinds of body photos.
struct KyrtfoUtilTrace {
  enum ImageNameType : int {
    /// The image is named after the body's persistent tag: "<tag>.jpg".
    ImageNameByTag = 0,
    /// By tag and photo name: "Tag<tag>_<photo name>.jpg".
    ImageNameByTagAndPhotoName = 1,
    /// By tag and the extra name, when one is given: "Tag<tag>_<extra name>.jpg", else
    /// "Tag<tag>.jpg".
    ImageNameByTagAndExtraName = 2,
  };
};

/// Takes a photo of `body`, while the model-dump switch named `photoName` is on: the body is
/// saved as a model dump "<record directory>/<log>_<photo name>_<tag>.NOrx" (<log> is the value
/// of the debug variable "Nox_LOG_NAME", followed by "_" and the test scenario's name when the
/// process runs under one, or "_Arbor" without it; the dump is written while the switch
/// "<photo name>_<tag>" is on), read back into a new factory and rendered by the photo library
/// (KyrCreatetfoPhotoDebug) into the image of the record directory that `kind` names, at `size`
/// pixels. With the switch off, or when no dump was written (the switch of the dump off, or the
/// dump refused), nothing is done.
///
/// Errors: the invalid-internal-data error (source "KyrtfoUtilTrace") for a kind other than
/// the three, whatever the switch, and when the photo library is not there; the errors of
/// reading the dump back go on to the caller.
void TFOTraceCreateBodyPhoto(KyrBody& body, const KyrUnicodeString& photoName,
                             KyrtfoUtilTrace::ImageNameType kind,
                             const KyrUnicodeString* extraName, int size);
