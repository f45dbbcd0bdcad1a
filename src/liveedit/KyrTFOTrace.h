#pragma once

#include <string>

class KyrAdvancedExtTopOperator;
class KyrOrxOutput;

/// The face-editing layer's trace output for trace level `level` and trace operator
/// `traceOperator` (the face analyzer is operator 59, "FaceAnalyzer"): the stream when tracing
/// is enabled for them, else null. This library holds no trace settings of the face-editing
/// layer yet, so tracing is never enabled and the answer is null.
KyrOrxOutput* GetTFOTraceOuput(int level, int traceOperator);
/// Prints the prepared trace `text` on the trace output of `level` and `traceOperator`, when
/// tracing is enabled for them (nothing otherwise).
void TFOTraceLevelN(int level, int traceOperator, const char* text);
/// Writes the interruption message "InterruptionRequest TRUE" on the face-editing trace
/// (level 1, trace operator 79). Called by the progress manager when an interruption is
/// requested. Nothing is written while tracing is not enabled.
void TFOTraceInterruptMessage();
/// The debug temporary folder of the face-editing layer's fixed debug files: "E:\tmp".
std::string GetTFOTmpAddressForDebug();
/// Follows the outermost running advanced operator: called by an advanced operator before its
/// run and again after it. The run-result report of the face-editing layer is off in this
/// library, so the call only keeps track of the first operator: with none recorded, the
/// extension's operator is recorded; with this one recorded, it is forgotten. Nothing for a
/// null extension.
void TFOTraceFollowRunOfFirstOperator(const KyrAdvancedExtTopOperator* extension,
                                      unsigned char success);
/// Whether the extension's operator is the recorded first operator (with a null extension:
/// whether none is recorded).
unsigned char TFOTraceIsFirstOperator(const KyrAdvancedExtTopOperator* extension);
