#pragma once

#include "KyrListTypes.h"

// The exported creation functions of the recognizer and creator agents of primitive features
// (and of the fillet and draft recognizers that share their frame): each answers a new agent
// owned by the caller, or null when the allocation fails.

class KyrChamferTool;
class KyrDeclarativeManifoldAgent;
class KyrIPGMChamferTool;
class KyrRecognizerContext;

KyrDeclarativeManifoldAgent* KyrCreateButtonManifoldGlobalRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateCanonicRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateCanonicAdvancedRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer();
/// The same with the recognizer context `context` set on it.
KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer(KyrRecognizerContext& context);
/// A chamfer manifold creator on the tool's chamfer type and first and second values (asked in
/// that order); null for a null tool.
KyrDeclarativeManifoldAgent* KyrCreateChamferManifoldCreator(KyrIPGMChamferTool* tool);
KyrDeclarativeManifoldAgent* KyrCreateChamferRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(KyrIPGMChamferTool* tool,
                                                              KyrListPtrKyrFace& first,
                                                              KyrListPtrKyrFace& second,
                                                              KyrListPtrKyrCell& cells);
KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(const KyrChamferTool* tool,
                                                              KyrListPtrKyrFace& first,
                                                              KyrListPtrKyrFace& second,
                                                              KyrListPtrKyrCell& cells);
KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampCreator();
KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampLocalRecognition();
KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampGlobalRecognition();
KyrDeclarativeManifoldAgent* KyrCreateHoleManifoldCreator();
KyrDeclarativeManifoldAgent* KyrCreatePadPocketManifoldCreator();
KyrDeclarativeManifoldAgent* KyrCreateNotchManifoldCreator();
KyrDeclarativeManifoldAgent* KyrCreateLogoRecognizer();
/// Null: the extrusion creator base is made only as the base of the hole, pad-pocket and notch
/// creators.
KyrDeclarativeManifoldAgent* KyrCreateExtrusionManifoldCreatorBase();
KyrDeclarativeManifoldAgent* KyrCreateSubdivisionRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateFilletRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer();
/// The same with the recognizer context `context` set on it.
KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(KyrRecognizerContext& context);
/// The same with the maximum radius `maximumRadius`.
KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(double maximumRadius);
KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer();
/// The same with the recognizer context `context` set on it.
KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(KyrRecognizerContext& context);
/// The name carrier agent with `strict` as its only own field.
KyrDeclarativeManifoldAgent* KyrCreateDRepNameCarrierAgent(unsigned char strict);
