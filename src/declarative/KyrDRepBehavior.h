#pragma once

#include "live/KyrPGMDRepBehavior.h"

class KyrBody;
class KyrDeclarativeContext;
class KyrGeoFactory;
class KyrLiveBodyOrx;
class KyrMathStream;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The library's behaviour of the declarative representation: the recognition context (the
/// behaviour holds one reference on it), the client application (-1: not defined) and the
/// modeler of origin (0 this modeler, 1 Varnak, 2 Morrow, 3 Tollmere).
///
/// Record, inside one stream header of kind 1: Short "DRepBehaviorVersion" 1, Boolean (empty
/// label) whether a context follows, the context's record, Long "DeclarativeAppli", Long
/// "DeclarativeOriginModeler". A version-0 record has no origin modeler.
///
/// Errors: reading a record of a version outside 0 and 1 raises the invalid-internal-data error.
class KyrDRepBehavior : public KyrPGMDRepBehavior {
 public:
  /// Origin modeler 0.
  KyrDRepBehavior(KyrDeclarativeContext* context, int application);
  KyrDRepBehavior(KyrDeclarativeContext* context, int application, int originModeler);
  ~KyrDRepBehavior() override;

  /// The fixed text of an application: "NotDefined" for -1, a name for 0 to 11 and 13 to 16,
  /// null otherwise.
  static const char* GetApplicationName(int application);
  /// "OriginModeler_Orx", "OriginModeler_Varnak", "OriginModeler_Morrow",
  /// "OriginModeler_Tollmere" for 0 to 3, null otherwise.
  static const char* GetOriginModelerName(int originModeler);

  KyrDeclarativeContext* GetDeclarativeContext() const override { return context_; }
  int GetDeclarativeApplication() const override { return application_; }
  int GetDeclarativeOriginModeler() const override { return originModeler_; }
  /// 0.05, whatever the modeler of origin.
  double GetFilletRoundingTolerance() const override { return 0.05; }
  /// Holds `context` (null clears) and lets the former one go.
  void SetDeclarativeContext(KyrDeclarativeContext* context) override;
  /// -1 without context, else the context's industry.
  int GetIndustry() const;

  /// Rounds the first `count` radii to the nearest multiple of the fillet rounding tolerance
  /// of a behaviour made for `liveBody` (halves go up): 0, or 0x80004005 without live body or
  /// configuration, or for a radius that cannot be rounded (see the radius rules in the .cpp).
  static long RoundRadius(KyrSoftwareConfiguration* configuration, KyrLiveBodyOrx* liveBody,
                          double* radii, int count);

  void Stream(KyrMathStream& stream) const override;
  void UnStream(KyrMathStream& stream, KyrSoftwareConfiguration* configuration,
                KyrOrxNoxScaleManager* scaleManager) override;
  /// A Boolean (empty label), true when `behaviour` is given, then its record.
  static void Stream(const KyrPGMDRepBehavior* behaviour, KyrMathStream& stream);
  /// Reads the framed form; the behaviour read is stored in `behaviour` only when that is null
  /// (otherwise it is let go).
  static void UnStream(KyrMathStream& stream, KyrPGMDRepBehavior*& behaviour,
                       KyrSoftwareConfiguration* configuration,
                       KyrOrxNoxScaleManager* scaleManager);

  void Dump(KyrOrxOutput& out) const override;
  /// The dump of `behaviour`, or a line of dashes and "# KyrDRepBehavior = NULL".
  static void Dump(KyrOrxOutput& out, const KyrPGMDRepBehavior* behaviour);
  KyrDRepBehavior* CastToDRepBehaviorImpl() override { return this; }

 protected:
  /// No context, application -1, origin modeler 0.
  KyrDRepBehavior();

 private:
  KyrDeclarativeContext* context_ = nullptr;
  int application_ = -1;
  int originModeler_ = 0;
};

/// A new behaviour, or null when it cannot be made.
KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application);
KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application,
                                          int originModeler);
/// A new declarative context for the industry that `liveBody` reports; null (after a null
/// report) without live body.
KyrDeclarativeContext* KyrCreateDeclarativeContextForPaste(KyrLiveBodyOrx* liveBody,
                                                           KyrSoftwareConfiguration* configuration);

// Copy and paste of a declarative context with bodies: they wait for the copy-paste attribute
// of the face-editing layer, whose class holds only its identifier so far.
/// Puts on `body` a copy-paste attribute holding a duplicate of `context`.
long AttachContextForCopy(KyrBody* body, KyrDeclarativeContext* context,
                          KyrSoftwareConfiguration* configuration);
/// Whether `body` carries a copy-paste attribute.
bool HasCopyPasteAttribut(KyrBody* body);
/// 1 when the body's copy-paste attribute holds a context equal to `context`, else 0.
int CompareContextBeforePaste(KyrBody* body, KyrDeclarativeContext* context,
                              KyrSoftwareConfiguration* configuration);
/// Whether `body` may be pasted into `targetFactory` with `context`.
bool IsAllowedForPaste(KyrGeoFactory* targetFactory, KyrBody* body, KyrDeclarativeContext* context,
                       KyrSoftwareConfiguration* configuration);
